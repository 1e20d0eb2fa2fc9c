// LevelStatusController: which page of the level screen each game showed last, kept untagged in the
// preference store under "level_" + the game's name ("level_Painting"), so that the screen reopens there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace save {

class LevelStatusController {
 public:
  static constexpr std::string_view levelKey = "level";

  /// The preference key of `gameType`'s page ("level_Merge"...); empty for a value that is no game.
  static std::string PageKey(std::int32_t gameType);
  /// Stores `page` (0-based) as the page of `gameType`.
  static void SetLevelsPageIndex(std::int32_t gameType, std::int32_t page);
  /// The stored page of `gameType`; 0 when none (or an unusable one) is stored.
  static std::int32_t GetLevelsPageIndex(std::int32_t gameType);
};

}  // namespace save
