/*
 * Draws a label as one textured quad. PopulateMesh builds a style in screen pixels, lays the text
 * out again only if its cache key differs, and converts the block's size back to layout units to
 * align it.
 */
#include "engine/ui/label.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Horizontal (x) and vertical (y) share of the free space before the text: 0, 0.5 or 1.
Vec2 AlignmentFractions(TextAlignment a) {
  // Relies on the enum running row by row: MiddleRight is 5, so x is 2 * 0.5 = 1 and y is 1 - 1 *
  // 0.5 = 0.5.
  int i = int(a);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

}  // namespace

void Label::PopulateMesh(std::vector<UiMesh>& out) const {
  UiSystem* ui = UiSystem::Find();
  FontRasterizer* fonts = ui ? ui->Fonts() : nullptr;
  if (text.empty() || !fonts) return;
  const float pixelsPerUnit = std::fabs(Rect().LossyScale().y);
  // A zero scale would divide by zero below.
  if (pixelsPerUnit <= 0 || fontSize <= 0) return;
  const engine::Rect r = Rect().LocalRect();
  const Vec2 align = AlignmentFractions(alignment);

  TextStyle style{.font = font,
                  .pixelSize = int(std::lround(fontSize * pixelsPerUnit)),
                  .maxWidth = wrap ? std::max(1, int(std::floor(r.width * pixelsPerUnit))) : 0,
                  .lineSpacing = lineSpacing,
                  .align = align.x,
                  .rightToLeft = rightToLeft};
  // Every style field belongs in the key, or changing it would keep the old block. The separators
  // keep neighbours apart: 12 and 3 must not read like 1 and 23.
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", text, style.font, style.pixelSize,
                                style.maxWidth, style.lineSpacing, style.align, style.rightToLeft);
  if (key != cache_.key) {
    cache_.key = std::move(key);
    cache_.block = TextLayout::Layout(*fonts, text, style);
    cache_.size = Vec2{float(cache_.block.width), float(cache_.block.height)} / pixelsPerUnit;
  }
  if (!cache_.block.texture) return;
  const Vec2 size = cache_.size;
  UiMesh mesh;
  mesh.texture = cache_.block.texture;
  mesh.AddQuad({r.x + (r.width - size.x) * align.x, r.y + (r.height - size.y) * align.y, size.x, size.y}, {0, 0, 1, 1},
               Color::White());
  out.push_back(std::move(mesh));
}

}  // namespace engine
