// CatalogueBaker: the configuration assets that tie the levels together — the level catalogue
// ("Configs/SOLevelsContainer": per game the ordered record paths, null for an empty or unbaked
// slot), the level-screen icon lists ("Configs/IconsContainer") and the two level data assets.
#pragma once

#include <functional>

#include "tools/bake/bake_context.h"
#include "tools/bake/level_plan.h"

namespace bake {

class CatalogueBaker {
 public:
  /// `baked(level)` tells whether a level's files are in place; the others get null slots.
  static void Bake(const LevelPlan& plan, const std::function<bool(const LevelEntry&)>& baked, UnitWriter& out);
  /// The name of the folder that holds the Mixup board templates.
  static constexpr const char* kMixupBoardFolder = "MixupBoards";
};

}  // namespace bake
