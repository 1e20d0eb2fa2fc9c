// MixupBoardTemplate: a Mixup level's board as baked data ("MixupBoards/m<n>"): the pieces with their
// pictures and homes, the silhouette, the whole picture, the target colour and the voice line. The
// Mixup game builds its board's scene objects from it; this is only the data.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/sprite_ref.h"

namespace content {

struct MixupPieceTemplate {
  /// The drawing's part ("part-wheel-front").
  std::string name;
  SpriteRef sprite;
  /// Anchored position of the piece's centre on the board: from the board's centre, y up, layout units.
  engine::Vec2 home;
  /// Size of the piece's picture, layout units.
  engine::Vec2 size;
};

struct MixupBoardTemplate {
  std::string name;  // "m3"
  int level = 0;
  /// The drawing it shows, and its name as a child would say it.
  std::string picture, title;
  /// The board's rectangle, layout units; pieces and pictures are at 1 unit a pixel.
  engine::Vec2 size{1024, 1024};
  /// The board's scale in its template (the Mixup game fits it to the screen from here).
  float scale = 1;
  float xPositionCorrection = 0;
  SpriteRef fillImage;
  SpriteRef silhouette;
  /// The silhouette material's "_TargetColor".
  engine::Color targetColor = engine::Color::White();
  /// The level's voice line: the clip "Sounds/" + clip.
  std::string clip;
  /// Back to front; index 0 is the piece the hint demonstrates.
  std::vector<MixupPieceTemplate> pieces;

  /// The template in `doc`; null (with a log line naming `what`) when it is malformed or has no pieces.
  static std::shared_ptr<MixupBoardTemplate> FromJson(const nlohmann::json& doc, std::string_view what);
};

}  // namespace content
