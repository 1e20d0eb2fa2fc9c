/*
 * Reads a painting level's own fields from its JSON record and gives access to its textures.
 * ReadFields runs the base reader first and then fills the fields in place. GetPicture goes
 * through the base class's icon loading, while GetZones loads by the record's name and stores the
 * result in no field.
 */
#include "game/content/so_painting.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"

namespace content {

std::string_view PaintingKindName(PaintingKind kind) {
  switch (kind) {
    case PaintingKind::Magic: return "magic";
    case PaintingKind::Puzzle: return "puzzle";
    default: return "brush";
  }
}

std::optional<PaintingKind> PaintingKindNamed(std::string_view name) {
  // Compares against PaintingKindName, so each word is spelled in one place; a new kind must be
  // added there and to this list.
  for (PaintingKind k : {PaintingKind::Brush, PaintingKind::Magic, PaintingKind::Puzzle})
    if (PaintingKindName(k) == name) return k;
  return std::nullopt;
}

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
  if (auto it = doc.find("kind"); it != doc.end()) {
    // An unknown kind (a newer record, a typo) still opens: as the page every painting level can be.
    const auto named = it->is_string() ? PaintingKindNamed(it->get<std::string>()) : std::nullopt;
    if (!named) engine::Log::Error("Painting record {}: unknown kind {}; it plays as a brush page", Name(), it->dump());
    kind = named.value_or(PaintingKind::Brush);
  }
  if (auto it = doc.find("mainImageScale"); it != doc.end()) {
    // Unlike an unknown kind, a scale that is not a number rejects the whole record.
    if (!it->is_number()) return false;
    mainImageScale = it->get<float>();
  }
  return ReadSprite(doc, "linesOnly", linesOnly) && ReadVec2(doc, "offset", offset) && ReadVec2(doc, "Scale", Scale) && ReadColors(doc, "Colors", Colors) &&
         ReadColors(doc, "Zones", Zones);
}

void SOPainting::ReleasePictures() {
  SOLevel::ReleasePictures();
  // Unload also clears the path from the resource cache, so it runs only if this record loaded the
  // drawing.
  if (linesOnly.IsLoaded()) linesOnly.Unload();
}

}  // namespace content
