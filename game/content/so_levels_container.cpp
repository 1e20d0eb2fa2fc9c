/*
 * Builds the level catalogue from JSON and looks levels up by game. FromJson loads the listed
 * records through Resources, then has OnEnable number them. GetLevelCount and GetAllLevels find a
 * game by its place in `levels`, so the entries must stand in game-type order. GetLevel and
 * GetLevelAsync bypass these lists and load one record by its path.
 */
#include "game/content/so_levels_container.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_int.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/images_manager.h"
#include "game/shell/const.h"

namespace content {

int SOLevelsContainer::GetLevelCount(int gameType) const { return int(GetAllLevels(gameType).size()); }

const std::vector<std::shared_ptr<SOLevel>>& SOLevelsContainer::GetAllLevels(int gameType) const {
  // Static because a reference to it is returned: the empty list has to outlive the call.
  static const std::vector<std::shared_ptr<SOLevel>> none;
  if (gameType < 1 || gameType > int(levels.size())) return none;
  return levels[std::size_t(gameType - 1)].levels;
}

std::string SOLevelsContainer::RecordPath(int gameType, int lvl, bool jig) {
  // `lvl` counts from 0 and the files from 1, so game type 3 with `lvl` 0 and `jig` gives
  // "JigsawLevels/1".
  return std::string(shell::GameTypeName(gameType)) + (jig ? "Levels/" : "BG/") + std::to_string(lvl + 1);
}

std::shared_ptr<SOLevel> SOLevelsContainer::GetLevel(int gameType, int lvl, bool jig) {
  ContentLoaders::Register();
  return engine::Resources::Load<SOLevel>(RecordPath(gameType, lvl, jig));
}

std::shared_ptr<LevelLoadRequest> SOLevelsContainer::GetLevelAsync(int gameType, int lvl, bool jig) {
  return LevelLoadRequest::Start(RecordPath(gameType, lvl, jig));
}

void SOLevelsContainer::ReplacePaintingSprite(const engine::Texture& picture, int level) {
  auto copy = CopyTexture(picture);
  // `level` names the picture as it stands, without the + 1 that RecordPath adds.
  ImagesManager::SaveImage(std::to_string(level), *copy, true);
}

std::shared_ptr<engine::Texture> SOLevelsContainer::CopyTexture(const engine::Texture& picture) {
  const int size = int(shell::Const::size.x);
  auto copy = std::make_shared<engine::Texture>(size, int(shell::Const::size.y));
  const int w = std::min(picture.Width(), copy->Width()), h = std::min(picture.Height(), copy->Height());
  auto src = picture.Pixels();
  auto dst = copy->Pixels();
  // Copied row by row because the widths may differ: in a picture 2048 wide, row 1 starts at index
  // 2048, but at 1024 in the copy.
  for (int y = 0; y < h; ++y)
    std::copy_n(src.begin() + std::ptrdiff_t(y) * picture.Width(), w, dst.begin() + std::ptrdiff_t(y) * copy->Width());
  copy->MarkRowsDirty(0, copy->Height() - 1);
  copy->Apply();
  return copy;
}

void SOLevelsContainer::OnEnable() {
  for (Level& entry : levels)
    for (std::size_t i = 0; i < entry.levels.size(); ++i)
      if (entry.levels[i]) entry.levels[i]->levelNum = int(i) + 1;
}

std::shared_ptr<SOLevelsContainer> SOLevelsContainer::FromJson(const nlohmann::json& doc) {
  auto list = doc.find("levels");
  if (list == doc.end() || !list->is_array()) {
    engine::Log::Error("SOLevelsContainer has no \"levels\" list");
    return nullptr;
  }
  ContentLoaders::Register();
  auto container = std::make_shared<SOLevelsContainer>();
  for (const nlohmann::json& game : *list) {
    Level entry;
    // A broken entry still takes its place; skipping it would move every later game to the wrong
    // type.
    if (!game.is_object()) {
      engine::Log::Error("SOLevelsContainer: entry {} is not an object", container->levels.size());
      entry.GameType = shell::GameType(container->levels.size() + 1);
      container->levels.push_back(std::move(entry));
      continue;
    }
    const int expected = int(container->levels.size()) + 1;
    // A missing GameType silently counts as the expected one; an unreadable one is logged first.
    const auto stored = game.contains("GameType") ? engine::JsonInt(game["GameType"]) : std::optional<int>(expected);
    const int type = stored.value_or(expected);
    if (!stored) engine::Log::Error("SOLevelsContainer: entry {} has a GameType that is not a whole number", expected - 1);
    entry.GameType = shell::GameType(type);
    // A mismatch is only logged. The entry stays where it is, so a second entry holding 4 still
    // answers for type 2.
    if (type != int(container->levels.size()) + 1)
      engine::Log::Error("SOLevelsContainer: entry {} holds GameType {}", container->levels.size(), type);
    for (const nlohmann::json& path : game.value("levels", nlohmann::json::array()))
      entry.levels.push_back(path.is_string() ? engine::Resources::Load<SOLevel>(path.get<std::string>()) : nullptr);
    container->levels.push_back(std::move(entry));
  }
  container->OnEnable();
  return container;
}

}  // namespace content
