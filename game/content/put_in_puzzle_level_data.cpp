/*
 * Loads the pictures of one put-in level at a time, remembering their paths so that the next call
 * can unload them.
 */
#include "game/content/put_in_puzzle_level_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"

namespace content {

std::vector<std::shared_ptr<engine::Sprite>> PutInPuzzleLevelData::GetLevelData(int index) {
  // The old pictures go before the new ones load, even when the same level is asked for again.
  if (!tempList.empty()) {
    for (const std::string& path : tempPaths_) engine::Resources::Unload(path);
    tempList.clear();
    tempPaths_.clear();
  }
  ContentLoaders::Register();
  const std::string folder = folder_ + "/" + std::to_string(index);
  tempList = engine::Resources::LoadAll<engine::Sprite>(folder);
  // Unload needs full paths: a sprite named "2" of level 5 is kept as "PutinImages/5/2" with the
  // default folder.
  for (const auto& sprite : tempList) tempPaths_.push_back(folder + "/" + sprite->name);
  if (tempList.empty()) engine::Log::Error("put-in level {} has no pictures in \"{}\"", index, folder);
  // The caller gets its own list of shared pointers, which the next call doesn't clear.
  return tempList;
}

std::shared_ptr<PutInPuzzleLevelData> PutInPuzzleLevelData::FromJson(const nlohmann::json& doc) {
  auto data = std::make_shared<PutInPuzzleLevelData>();
  if (!ReadFolder(doc, "folder", "PutInPuzzleLevelData", data->folder_)) return nullptr;
  return data;
}

}  // namespace content
