#include "tools/bake/jigsaw_cut.h"

#include <cmath>

namespace bake {
namespace {

struct HalfCut {
  int first, second;  // the pieces on either side; the normal points from first to second
  double midX, midY;
  double normalX, normalY;
};

constexpr double kHalf = JigsawCut::kCanvas / 2.0;
constexpr HalfCut kCuts[4] = {
    {JigsawCut::TopLeft, JigsawCut::TopRight, kHalf, kHalf / 2, 1, 0},
    {JigsawCut::BottomLeft, JigsawCut::BottomRight, kHalf, kHalf * 1.5, 1, 0},
    {JigsawCut::TopLeft, JigsawCut::BottomLeft, kHalf / 2, kHalf, 0, 1},
    {JigsawCut::TopRight, JigsawCut::BottomRight, kHalf * 1.5, kHalf, 0, 1},
};
}  // namespace

bool JigsawCut::InTab(double along, double across) {
  if (across < 0) return false;
  const double dx = across - kKnobOffset;
  if (dx * dx + along * along <= kKnobRadius * kKnobRadius) return true;
  if (across > kKnobOffset) return false;
  // The neck: narrowest along its length, widening into the edge on a quarter-circle shoulder so that
  // the outline has no sharp inner corner.
  double half = kNeckHalfWidth;
  if (across < kShoulderRadius) {
    const double r = kShoulderRadius, s = r - across;
    half += r - std::sqrt(r * r - s * s);
  }
  return std::fabs(along) <= half;
}

JigsawCut::JigsawCut(int number) {
  for (int i = 0; i < 4; ++i) directions_[std::size_t(i)] = ((number * 5 + 3) >> i) & 1 ? 1 : -1;
}

JigsawCut::Piece JigsawCut::Owner(int x, int y) const {
  const double px = x + 0.5, py = y + 0.5;
  for (int i = 0; i < 4; ++i) {
    const HalfCut& c = kCuts[i];
    const int dir = directions_[std::size_t(i)];
    const double dx = px - c.midX, dy = py - c.midY;
    const double across = (dx * c.normalX + dy * c.normalY) * dir;
    const double along = dx * c.normalY - dy * c.normalX;
    // A tab pointing from first to second belongs to first, and the other way round.
    if (InTab(along, across)) return Piece(dir > 0 ? c.first : c.second);
  }
  return Piece((py < kHalf ? 0 : 2) + (px < kHalf ? 0 : 1));
}

std::array<int, 2> JigsawCut::Origin(Piece piece) {
  const int low = kCanvas / 2 - kMargin;
  return {piece == TopRight || piece == BottomRight ? low : 0, piece == BottomLeft || piece == BottomRight ? low : 0};
}

Image JigsawCut::Cut(const Image& whole, Piece piece) const {
  const auto [ox, oy] = Origin(piece);
  Image out(kPieceSize, kPieceSize);
  for (int y = 0; y < kPieceSize; ++y)
    for (int x = 0; x < kPieceSize; ++x)
      if (Owner(ox + x, oy + y) == piece) out.At(x, y) = whole.At(ox + x, oy + y);
  return out;
}

}  // namespace bake
