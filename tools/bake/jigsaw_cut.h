// JigsawCut: how a 1024 x 1024 picture is cut into four interlocking quarters. The two cut lines
// cross at the centre; each of the four half-cuts carries a classic tab — a round knob a quarter of
// the edge across, on a narrower neck that flares into the edge — pointing into one neighbour or the
// other. Every pixel belongs to exactly one piece, so the pieces tile the picture, and the socket a
// tab fills is transparent in the piece it bites into.
#pragma once

#include <array>

#include "tools/bake/image.h"

namespace bake {

class JigsawCut {
 public:
  enum Piece { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  static constexpr int kCanvas = 1024;
  /// A piece's edge along one half-cut.
  static constexpr int kEdge = kCanvas / 2;
  /// The knob's diameter: a quarter of the edge, big enough for a child to read the shape.
  static constexpr double kKnobRadius = kEdge / 8.0;
  /// How far the knob's centre sits past the cut (the neck's length).
  static constexpr double kKnobOffset = 92;
  /// Half the neck's width where it is narrowest: clearly narrower than the knob.
  static constexpr double kNeckHalfWidth = 36;
  /// The radius of the rounded shoulder where the neck meets the edge.
  static constexpr double kShoulderRadius = 22;
  /// How far a piece's picture reaches past its quarter, room for its tabs.
  static constexpr int kMargin = 160;
  static constexpr int kPieceSize = kCanvas / 2 + kMargin;
  static_assert(kKnobOffset + kKnobRadius < kMargin, "a tab must fit inside its piece's picture");

  /// The tabs of level `number`: their directions vary from level to level.
  explicit JigsawCut(int number);

  /// The piece that owns canvas pixel (x, y) (y down).
  Piece Owner(int x, int y) const;
  /// The piece's picture rectangle on the canvas (y down): x, y of its top-left corner.
  static std::array<int, 2> Origin(Piece piece);
  /// The piece's picture: `whole` inside the piece, transparent (alpha 0) elsewhere.
  Image Cut(const Image& whole, Piece piece) const;
  /// Whether the tab of a half-cut covers the point `along` the cut from its middle and `across`
  /// it from the cut, towards the side the tab points to (both in canvas pixels).
  static bool InTab(double along, double across);

 private:
  std::array<int, 4> directions_;
};

}  // namespace bake
