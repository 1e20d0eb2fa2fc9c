// PaintingPuzzleTemplate: a painting-puzzle board as baked data ("PaintingPuzzles/<n>"): the pieces, each
// a flat picture in its one colour with its place on the board, and the lines drawn above them. The
// puzzle's level builds the board's scene objects from it; this is only the data.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/content/sprite_ref.h"

namespace content {

struct PaintingPuzzlePieceTemplate {
  /// The drawing's part ("part-roof").
  std::string name;
  SpriteRef sprite;
  /// Anchored position of the piece's centre: from the board's centre, y up, layout units.
  engine::Vec2 home;
  /// Size of the piece's picture, layout units.
  engine::Vec2 size;
};

struct PaintingPuzzleTemplate {
  /// The level number, as baked.
  int level = 0;
  /// The drawing it shows, and its name as a child would say it.
  std::string picture, title;
  /// The board's rectangle, layout units; pieces and lines are at 1 unit a pixel.
  engine::Vec2 size{1024, 1024};
  /// The outlines and details, drawn above the pieces (optional).
  SpriteRef lines;
  /// Back to front.
  std::vector<PaintingPuzzlePieceTemplate> pieces;

  /// The template in `doc`; null (with a log line naming `what`) when it is malformed or has no pieces.
  static std::shared_ptr<PaintingPuzzleTemplate> FromJson(const nlohmann::json& doc, std::string_view what);
  /// Unloads the pieces' and lines' pictures; the paths stay, so a later use loads them again.
  void ReleasePictures();
};

}  // namespace content
