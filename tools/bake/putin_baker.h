// PutinBaker: one put-in level — its pictures ("PutinImages/<n>/1", "/2", "/3"...), the level-screen
// icon ("PutinIcons/<n>/1", the first picture, small) and the record ("PutInBG/<n>").
#pragma once

#include "tools/bake/bake_context.h"
#include "tools/bake/level_plan.h"

namespace bake {

class PutinBaker {
 public:
  static void Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out);
};

}  // namespace bake
