/*
 * Fills triangles by testing each pixel centre in a clipped bounding box against three edge
 * functions. Draw takes the indices three at a time, DrawOneTriangle puts the corners in
 * counter-clockwise order, and the edge values that decide coverage also become the weights for
 * colour and texture coordinates. Index order matters, because each pixel is blended over what is
 * already there.
 */
#include "engine/backend/null/triangle_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/pixel_ops.h"

namespace engine {
namespace {

struct RasterEdge {
  float a, b, c;  // a·x + b·y + c >= 0 inside
  bool topLeft;
  float At(float x, float y) const { return a * x + b * y + c; }
  bool Inside(float x, float y) const {
    const float w = At(x, y);
    return w > 0 || (w == 0 && topLeft);
  }
};

// From (0,0) to (4,0) this gives a 0, b 4, c 0: a point at y 1 scores 4 and is inside, while one
// at y 0 scores 0 and is left to the neighbour below, as a bottom edge is not top-left.
RasterEdge EdgeBetween(Vec2 p, Vec2 q) {
  // Counter-clockwise triangles (y up) have their inside on the left of each edge.
  RasterEdge e{-(q.y - p.y), q.x - p.x, 0, false};
  e.c = -(e.a * p.x + e.b * p.y);
  // Top edge (horizontal, inside below) or left edge (going down): pixels on it belong to this triangle.
  e.topLeft = (p.y == q.y && q.x < p.x) || q.y < p.y;
  return e;
}

Color32 SampleTexel(const Texture& t, float u, float v) {
  if (t.filter == FilterMode::Bilinear) return ToColor32(t.GetPixelBilinear(u, v));
  // Floor and clamp hold outside coordinates at the border texel: with width 4, u 1.0 gives 4 and
  // is held at 3.
  const int x = std::clamp(int(std::floor(u * t.Width())), 0, t.Width() - 1);
  const int y = std::clamp(int(std::floor(v * t.Height())), 0, t.Height() - 1);
  return t.GetPixel(x, y);
}

void DrawOneTriangle(PixelView target, const Texture* texture, RenderVertex v0, RenderVertex v1, RenderVertex v2,
                     PixelRect clip) {
  float area = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
               (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y);
  // A triangle without area covers nothing and would divide by zero in the weights.
  if (area == 0) return;
  if (area < 0) {
    // Swapping two corners reverses the winding, so triangles of either winding are drawn and the
    // edges face inward.
    std::swap(v1, v2);
    area = -area;
  }
  const RasterEdge e0 = EdgeBetween(v1.position, v2.position), e1 = EdgeBetween(v2.position, v0.position),
                   e2 = EdgeBetween(v0.position, v1.position);
  const float minX = std::min({v0.position.x, v1.position.x, v2.position.x});
  const float maxX = std::max({v0.position.x, v1.position.x, v2.position.x});
  const float minY = std::min({v0.position.y, v1.position.y, v2.position.y});
  const float maxY = std::max({v0.position.y, v1.position.y, v2.position.y});
  PixelRect box{int(std::floor(minX)), int(std::floor(minY)), 0, 0};
  box.width = int(std::ceil(maxX)) - box.x + 1;
  box.height = int(std::ceil(maxY)) - box.y + 1;
  // Also bounds the writes below, since row[x] is not checked.
  box = PixelRect::Intersect(PixelRect::Intersect(box, clip), target.Bounds());
  const bool textured = texture && texture->Width() > 0 && texture->Height() > 0;
  for (int y = box.y; y < box.Top(); ++y) {
    Color32* row = target.Row(y);
    for (int x = box.x; x < box.Right(); ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      if (!e0.Inside(px, py) || !e1.Inside(px, py) || !e2.Inside(px, py)) continue;
      // Each edge value over the doubled area weighs the corner opposite that edge; the third is
      // the rest, so they sum to one.
      const float w0 = e0.At(px, py) / area, w1 = e1.At(px, py) / area, w2 = 1 - w0 - w1;
      auto mix = [&](float a, float b, float c) { return a * w0 + b * w1 + c * w2; };
      Color c{mix(v0.color.r, v1.color.r, v2.color.r) / 255, mix(v0.color.g, v1.color.g, v2.color.g) / 255,
              mix(v0.color.b, v1.color.b, v2.color.b) / 255, mix(v0.color.a, v1.color.a, v2.color.a) / 255};
      if (textured) {
        const Color t = ToColor(SampleTexel(*texture, mix(v0.uv.x, v1.uv.x, v2.uv.x), mix(v0.uv.y, v1.uv.y, v2.uv.y)));
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
      }
      row[x] = PixelOps::BlendOver(row[x], ToColor32(c));
    }
  }
}

}  // namespace

void TriangleRasterizer::Draw(PixelView target, const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, PixelRect clip) {
  const int n = int(vertices.size());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A bad index drops its own triangle only.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    DrawOneTriangle(target, texture, vertices[std::size_t(a)], vertices[std::size_t(b)], vertices[std::size_t(c)], clip);
  }
}

}  // namespace engine
