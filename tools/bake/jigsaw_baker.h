// JigsawBaker: one jigsaw level — the background scenery, the whole picture (the drawing over that
// scenery), its four interlocking quarters, the small icon ("JigsawSmall/<nn>", zero-padded so that
// the folder's name order is the level order) and the SOJigsaw record at both record paths
// ("JigsawBG/<n>" for the level screen, "JigsawLevels/<n>" for play).
#pragma once

#include <string>

#include "tools/bake/bake_context.h"
#include "tools/bake/level_plan.h"

namespace bake {

class JigsawBaker {
 public:
  static void Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out);
  /// "JigsawSmall/07" for level 7.
  static std::string IconPath(int number);
};

}  // namespace bake
