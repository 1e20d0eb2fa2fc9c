/*
 * Adds the jigsaw's pictures and piece rectangles to the reading and releasing that SOLevel does.
 * Both overrides run the base version first, then handle the jigsaw's own fields.
 */
#include "game/content/so_jigsaw.h"

#include <nlohmann/json.hpp>

#include "game/content/json_fields.h"

namespace content {

bool SOJigsaw::ReadFields(const nlohmann::json& doc) {
  if (!SOLevel::ReadFields(doc)) return false;
  if (!(ReadSprite(doc, "Background", Background) && ReadSprite(doc, "TopLeft", TopLeft) &&
        ReadSprite(doc, "TopRight", TopRight) && ReadSprite(doc, "BottomLeft", BottomLeft) &&
        ReadSprite(doc, "BottomRight", BottomRight) && ReadSprite(doc, "AllImage", AllImage)))
    return false;
  auto rects = doc.find("pieceRects");
  if (rects == doc.end()) return true;
  if (!rects->is_object()) return false;
  // The order must match the indices of `pieceRects`: "BottomLeft" is third here and fills
  // pieceRects[2].
  static constexpr const char* kFields[4] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
  for (std::size_t i = 0; i < 4; ++i) {
    auto r = rects->find(kFields[i]);
    // A quarter without a rectangle keeps its default one; only a present but malformed entry
    // fails the record.
    if (r == rects->end()) continue;
    if (!r->is_array() || r->size() != 4) return false;
    for (const auto& v : *r)
      if (!v.is_number()) return false;
    pieceRects[i] = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
  }
  return true;
}

void SOJigsaw::ReleasePictures() {
  SOLevel::ReleasePictures();
  // This list is kept by hand, so a new SpriteRef field must be added here to be released.
  for (SpriteRef* ref : {&Background, &TopLeft, &TopRight, &BottomLeft, &BottomRight, &AllImage})
    if (ref->IsLoaded()) ref->Unload();
}

}  // namespace content
