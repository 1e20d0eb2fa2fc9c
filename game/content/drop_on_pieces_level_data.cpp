/*
 * Finds and loads a Mixup board template by number, and reads the folder they lie in from the
 * config's JSON.
 */
#include "game/content/drop_on_pieces_level_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"

namespace content {

std::shared_ptr<MixupBoardTemplate> DropOnPiecesLevelData::GetLevel(int index) {
  auto data = Instance();
  // Without a config instance the default folder applies, so boards can still be looked up.
  const std::string folder = data ? data->folder : std::string(kDefaultFolder);
  ContentLoaders::Register();
  // With the default folder, index 5 loads "MixupBoards/m4".
  return engine::Resources::Load<MixupBoardTemplate>(folder + "/m" + std::to_string(index - 1));
}

std::shared_ptr<DropOnPiecesLevelData> DropOnPiecesLevelData::FromJson(const nlohmann::json& doc) {
  auto data = std::make_shared<DropOnPiecesLevelData>();
  if (!ReadFolder(doc, "folder", "DropOnPiecesLevelData", data->folder)) return nullptr;
  return data;
}

}  // namespace content
