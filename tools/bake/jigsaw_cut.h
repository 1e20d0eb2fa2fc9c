// JigsawCut: how a 1024 x 1024 picture is cut into four interlocking quarters. The two cut lines
// cross at the centre; each of the four half-cuts carries a round tab that points into one
// neighbour or the other. Every pixel belongs to exactly one piece, so the pieces tile the picture.
#pragma once

#include <array>

#include "tools/bake/image.h"

namespace bake {

class JigsawCut {
 public:
  enum Piece { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  static constexpr int kCanvas = 1024;
  /// How far a piece's picture reaches past its quarter, room for its tabs.
  static constexpr int kMargin = 96;
  static constexpr int kPieceSize = kCanvas / 2 + kMargin;

  /// The tabs of level `number`: their directions vary from level to level.
  explicit JigsawCut(int number);

  /// The piece that owns canvas pixel (x, y) (y down).
  Piece Owner(int x, int y) const;
  /// The piece's picture rectangle on the canvas (y down): x, y of its top-left corner.
  static std::array<int, 2> Origin(Piece piece);
  /// The piece's picture: `whole` inside the piece, transparent elsewhere.
  Image Cut(const Image& whole, Piece piece) const;

 private:
  std::array<int, 4> directions_;
};

}  // namespace bake
