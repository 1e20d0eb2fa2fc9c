/*
 * Builds a Mixup board from a parsed JSON document, checking as it goes. Board fields are read
 * first, then the pieces in array order, and the first malformed field or piece that a check
 * catches drops the whole board, so a caller never gets a partly filled one.
 */
#include "game/content/mixup_board_template.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/content/json_fields.h"

namespace content {

std::shared_ptr<MixupBoardTemplate> MixupBoardTemplate::FromJson(const nlohmann::json& doc, std::string_view what) {
  // Returns nullptr so that `return fail(...)` both logs the reason and yields the null pointer.
  auto fail = [&](std::string_view why) {
    engine::Log::Error("Mixup board template {}: {}", what, why);
    return nullptr;
  };
  // Must come first: value() throws on anything but an object.
  if (!doc.is_object()) return fail("not a JSON object");
  auto t = std::make_shared<MixupBoardTemplate>();
  t->name = doc.value("name", "");
  if (!ReadLevelNumber(doc, "level", t->level)) return fail("\"level\" is not a level number");
  t->picture = doc.value("picture", "");
  t->title = doc.value("title", "");
  t->scale = doc.value("scale", 1.0f);
  t->xPositionCorrection = doc.value("xPositionCorrection", 0.0f);
  t->clip = doc.value("clip", "");
  if (!ReadVec2(doc, "size", t->size) || !ReadSprite(doc, "fillImage", t->fillImage) ||
      !ReadSprite(doc, "silhouette", t->silhouette))
    return fail("malformed size or pictures");
  // The contains() test has to precede the lookup, because operator[] on a const document must not
  // be given a missing key.
  if (doc.contains("targetColor") && !ReadColor(doc["targetColor"], t->targetColor))
    return fail("malformed targetColor");
  auto pieces = doc.find("pieces");
  if (pieces == doc.end() || !pieces->is_array() || pieces->empty()) return fail("no pieces");
  for (const nlohmann::json& p : *pieces) {
    MixupPieceTemplate piece;
    // ReadSprite accepts an absent or null sprite, so IsSet() is what makes a picture compulsory
    // for a piece.
    if (!p.is_object() || !ReadSprite(p, "sprite", piece.sprite) || !piece.sprite.IsSet() ||
        !ReadVec2(p, "home", piece.home) || !ReadVec2(p, "size", piece.size))
      return fail("a malformed piece");
    piece.name = p.value("name", "");
    t->pieces.push_back(std::move(piece));
  }
  return t;
}

}  // namespace content
