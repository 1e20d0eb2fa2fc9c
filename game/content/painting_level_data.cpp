/*
 * Finds and loads painting boards by level number, using the folder named in the config asset.
 */
#include "game/content/painting_level_data.h"

#include <nlohmann/json.hpp>

#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"

namespace content {

std::shared_ptr<PaintingPuzzleTemplate> PaintingLevelData::GetLevel(int level) {
  auto data = Instance();
  // Without a config instance the default folder serves, so level 3 loads "PaintingPuzzles/3".
  const std::string folder = data ? data->folder : std::string(kDefaultFolder);
  ContentLoaders::Register();
  return engine::Resources::Load<PaintingPuzzleTemplate>(folder + "/" + std::to_string(level));
}

std::shared_ptr<PaintingLevelData> PaintingLevelData::FromJson(const nlohmann::json& doc) {
  auto data = std::make_shared<PaintingLevelData>();
  // An absent "folder" still succeeds and keeps the default; ReadFolder has already logged when
  // this returns null.
  if (!ReadFolder(doc, "folder", "PaintingLevelData", data->folder)) return nullptr;
  return data;
}

}  // namespace content
