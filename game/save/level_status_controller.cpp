/*
 * Remembers one page number per game as a plain integer preference. The setter and the getter both
 * build the key through PageKey and take an empty key as the sign that the number names no game,
 * so neither touches the store then.
 */
#include "game/save/level_status_controller.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/save/warn_once.h"
#include "game/shell/base/game_type.h"

namespace save {

std::string LevelStatusController::PageKey(std::int32_t gameType) {
  const std::string_view name = shell::GameTypeName(gameType);
  return name.empty() ? std::string() : std::string(levelKey) + "_" + std::string(name);
}

void LevelStatusController::SetLevelsPageIndex(std::int32_t gameType, std::int32_t page) {
  const std::string key = PageKey(gameType);
  if (key.empty()) {
    engine::Log::Error("LevelStatusController: {} is no game type; its page is not saved", gameType);
    return;
  }
  if (page < 0) {
    engine::Log::Error("LevelStatusController: page {} of {} is not saved: pages count from 0", page, key);
    return;
  }
  engine::Prefs::SetInt(key, page);
}

std::int32_t LevelStatusController::GetLevelsPageIndex(std::int32_t gameType) {
  const std::string key = PageKey(gameType);
  if (key.empty()) {
    engine::Log::Error("LevelStatusController: {} is no game type; showing its first page", gameType);
    return 0;
  }
  const engine::PrefKind kind = engine::Prefs::KindOf(key);
  if (kind == engine::PrefKind::None) return 0;
  const std::int32_t page = engine::Prefs::GetInt(key, 0);
  // The number was read before its kind was known, so it counts only if the kind is Int. A stored
  // text and a stored -1 both end at page 0.
  if (kind != engine::PrefKind::Int || page < 0) {
    WarnOnce("LevelStatusController: the saved \"" + key + "\" is not a page number; showing the first page");
    return 0;
  }
  return page;
}

}  // namespace save
