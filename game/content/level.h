// Level: one game's entry in the catalogue — its game type and its ordered level records.
#pragma once

#include <memory>
#include <vector>

#include "game/content/so_level.h"
#include "game/shell/base/game_type.h"

namespace content {

struct Level {
  shell::GameType GameType = shell::Merge;
  /// In level order; an empty slot is null and keeps its place.
  std::vector<std::shared_ptr<SOLevel>> levels;
};

}  // namespace content
