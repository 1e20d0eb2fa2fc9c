/*
 * Builds a painting board from parsed JSON and later lets its pictures go. FromJson reads the
 * board fields, then appends the pieces in array order, which is their drawing order, and gives up
 * on the whole board at the first failed check. ReleasePictures works on the finished template and
 * keeps its pieces.
 */
#include "game/content/painting_puzzle_template.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/content/json_fields.h"

namespace content {

std::shared_ptr<PaintingPuzzleTemplate> PaintingPuzzleTemplate::FromJson(const nlohmann::json& doc,
                                                                         std::string_view what) {
  auto fail = [&](std::string_view why) {
    engine::Log::Error("Painting puzzle board {}: {}", what, why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto t = std::make_shared<PaintingPuzzleTemplate>();
  if (!ReadLevelNumber(doc, "level", t->level)) return fail("\"level\" is not a level number");
  t->picture = doc.value("picture", "");
  t->title = doc.value("title", "");
  // An absent "lines" passes and leaves the sprite unset, while an absent "size" keeps the 1024 by
  // 1024 default.
  if (!ReadVec2(doc, "size", t->size) || !ReadSprite(doc, "lines", t->lines)) return fail("malformed size or lines");
  auto pieces = doc.find("pieces");
  if (pieces == doc.end() || !pieces->is_array() || pieces->empty()) return fail("no pieces");
  for (const nlohmann::json& p : *pieces) {
    PaintingPuzzlePieceTemplate piece;
    // ReadVec2 checks only the shape, so [120, 0] passes it and is refused by the test for a
    // positive width and height.
    if (!p.is_object() || !ReadSprite(p, "sprite", piece.sprite) || !piece.sprite.IsSet() ||
        !ReadVec2(p, "home", piece.home) || !ReadVec2(p, "size", piece.size) || piece.size.x <= 0 ||
        piece.size.y <= 0)
      return fail("a malformed piece");
    piece.name = p.value("name", "");
    t->pieces.push_back(std::move(piece));
  }
  return t;
}

void PaintingPuzzleTemplate::ReleasePictures() {
  // Sprites that aren't loaded are skipped, so calling this again does no harm.
  for (PaintingPuzzlePieceTemplate& p : pieces)
    if (p.sprite.IsLoaded()) p.sprite.Unload();
  if (lines.IsLoaded()) lines.Unload();
}

}  // namespace content
