// SOJigsaw: a jigsaw level's record — its background, the whole picture and the four quarters.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/content/so_level.h"

namespace content {

class SOJigsaw : public SOLevel {
 public:
  /// The soft scenery behind the subject (the board itself shows AllImage as its background).
  SpriteRef Background;
  /// The four quarters, each transparent outside its piece.
  SpriteRef TopLeft;
  SpriteRef TopRight;
  SpriteRef BottomLeft;
  SpriteRef BottomRight;
  /// The whole picture: the subject over its scenery, opaque.
  SpriteRef AllImage;
  /// Where each quarter's picture lies on the whole picture, in its pixels, y up from the bottom-left
  /// corner, in the order TopLeft, TopRight, BottomLeft, BottomRight. A quarter's picture reaches past
  /// its quarter by the depth of its tabs and is transparent outside the piece.
  std::array<engine::Rect, 4> pieceRects{};

  void ReleasePictures() override;

 protected:
  bool ReadFields(const nlohmann::json& doc) override;
};

}  // namespace content
