// MixupBaker: one Mixup level — the board template ("MixupBoards/m<n>": the pieces with their homes,
// the silhouette, the whole picture, the target colour and the voice line's clip name), its pictures
// under "MixupPieces/<n>/", the level icon ("Icons/<n>") and the record ("MergeBG/<n>").
#pragma once

#include "tools/bake/bake_context.h"
#include "tools/bake/level_plan.h"

namespace bake {

class MixupBaker {
 public:
  static void Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out);
};

}  // namespace bake
