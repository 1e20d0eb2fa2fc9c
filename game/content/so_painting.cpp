#include "game/content/so_painting.h"

#include <nlohmann/json.hpp>

#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"

namespace content {

std::shared_ptr<engine::Texture> SOPainting::GetPicture(bool full) {
  auto sprite = GetLevelIcon(full);
  return sprite ? sprite->texture : nullptr;
}

std::shared_ptr<engine::Texture> SOPainting::GetZones() const {
  ContentLoaders::Register();
  return engine::Resources::Load<engine::Texture>("ColorZones/" + Name() + "_color");
}

bool SOPainting::ReadFields(const nlohmann::json& doc) {
  if (!SOLevel::ReadFields(doc)) return false;
  if (auto it = doc.find("mainImageScale"); it != doc.end()) {
    if (!it->is_number()) return false;
    mainImageScale = it->get<float>();
  }
  return ReadSprite(doc, "linesOnly", linesOnly) && ReadVec2(doc, "offset", offset) && ReadVec2(doc, "Scale", Scale) && ReadColors(doc, "Colors", Colors) &&
         ReadColors(doc, "Zones", Zones);
}

void SOPainting::ReleasePictures() {
  SOLevel::ReleasePictures();
  if (linesOnly.IsLoaded()) linesOnly.Unload();
}

}  // namespace content
