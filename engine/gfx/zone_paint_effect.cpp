#include "engine/gfx/zone_paint_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/pixel_ops.h"

namespace engine {

namespace zone_paint_parts {

// Nearest sampling of a source texture at the pixels of a differently sized target: for each target
// column of the area, the source column under its centre (the identity when the sizes agree).
struct ZoneSource {
  const Texture* texture = nullptr;
  std::vector<int> columns;
  int targetHeight = 0;

  ZoneSource(const Texture* t, const PixelRect& area, int targetWidth, int targetHeight_)
      : texture(t), targetHeight(targetHeight_) {
    if (!texture) return;
    columns.resize(std::size_t(area.width));
    for (int i = 0; i < area.width; ++i)
      columns[std::size_t(i)] = int(std::int64_t(area.x + i) * texture->Width() / targetWidth);
  }
  const Color32* Row(int y) const {
    if (!texture) return nullptr;
    const int sy = int(std::int64_t(y) * texture->Height() / targetHeight);
    return texture->Pixels().data() + std::size_t(sy) * std::size_t(texture->Width());
  }
};

// The colour a brush with `color` lays down: an erasing colour (alpha below 0.1) paints white paper.
Color32 ZoneBrushColour(Color color) {
  if (color.a < 0.1f) return {255, 255, 255, 255};
  Color32 c = ToColor32(color);
  c.a = 255;
  return c;
}

}  // namespace zone_paint_parts

ZonePaintEffect::ZonePaintEffect(ZoneBrushShape brush)
    : shape_(brush), stamp_(BrushStamp::Disc(std::max(1, brush.diameter), brush.softness)) {}

PixelRect ZonePaintEffect::Reach(const Material& material, int width, int height,
                                 std::optional<PixelRect> zoneBounds) const {
  const PixelRect all{0, 0, width, height};
  if (material.GetFloat(kFillEmtpy, 0) >= 0.5f) return PixelRect::Intersect(zoneBounds.value_or(all), all);
  const int d = stamp_.Size();
  const int cx = int(std::floor(material.GetFloat(kTouchX, 0) * float(width)));
  const int cy = int(std::floor(material.GetFloat(kTouchY, 0) * float(height)));
  return PixelRect::Intersect({cx - d / 2, cy - d / 2, d, d}, all);
}

PixelRect ZonePaintEffect::RenderInto(const Material& material, Texture& target, PixelRect area) const {
  using namespace zone_paint_parts;
  const int w = target.Width(), h = target.Height();
  area = PixelRect::Intersect(area, {0, 0, w, h});
  if (area.Empty()) return {};
  const auto main = material.GetTexture(kMainTex), zones = material.GetTexture(kZoneTex),
             lines = material.GetTexture(kOutTex);
  const Texture* base = main ? main.get() : &target;
  const ZoneSource mainSource(base, area, w, h), zoneSource(zones.get(), area, w, h),
      lineSource(lines.get(), area, w, h);

  const bool fill = material.GetFloat(kFillEmtpy, 0) >= 0.5f;
  const Color32 start = ToColor32(material.GetColor(kStartColor, Color::Clear()));
  Color32 fillColour = ToColor32(material.GetColor(kFillColor, Color::White()));
  fillColour.a = 255;
  const Color32 brush = ZoneBrushColour(material.GetColor(kColor2, Color::White()));
  const int d = stamp_.Size();
  const int left = int(std::floor(material.GetFloat(kTouchX, 0) * float(w))) - d / 2;
  const int bottom = int(std::floor(material.GetFloat(kTouchY, 0) * float(h))) - d / 2;
  // Only opaque zone colours are zones: the see-through outside of a drawing is never painted.
  const bool paintable = start.a == 255 && zones;
  const std::uint32_t startWord = start.Word();

  std::vector<Color32> row(std::size_t(area.width));
  auto out = target.Pixels();
  for (int y = area.y; y < area.Top(); ++y) {
    const Color32* mainRow = mainSource.Row(y);
    const Color32* zoneRow = zoneSource.Row(y);
    const Color32* lineRow = lineSource.Row(y);
    Color32* dst = out.data() + std::size_t(y) * std::size_t(w) + std::size_t(area.x);
    const int j = y - bottom;
    const bool brushRow = !fill && j >= 0 && j < d;
    for (int i = 0; i < area.width; ++i) {
      const Color32 was = mainRow[mainSource.columns[std::size_t(i)]];
      row[std::size_t(i)] = was;
      if (!paintable || zoneRow[zoneSource.columns[std::size_t(i)]].Word() != startWord) continue;
      Color32 c;
      if (fill) {
        c = fillColour;
      } else {
        const int s = area.x + i - left;
        if (!brushRow || s < 0 || s >= d) continue;
        const std::uint8_t a = stamp_.AlphaAt(s, j);
        if (a == 0) continue;
        c = PixelOps::BlendPaint(was, brush, a);
      }
      if (lineRow) {
        const Color32 line = lineRow[lineSource.columns[std::size_t(i)]];
        if (line.a) c = PixelOps::BlendOver(c, line);
      }
      row[std::size_t(i)] = c;
    }
    // In place, the row read is the row written: its unchanged pixels go back as they were.
    std::copy(row.begin(), row.end(), dst);
  }
  target.MarkDirty(area);
  return area;
}

EffectOutput ZonePaintEffect::Render(const Texture& source, Rect /*sourceRect*/, const Material& material) const {
  const auto main = material.GetTexture(kMainTex);
  const Texture& shape = main ? *main : source;
  auto out = std::make_shared<Texture>(shape.Width(), shape.Height());
  out->filter = FilterMode::Point;
  if (!main) out->SetPixels(source.Pixels());
  RenderInto(material, *out, {0, 0, out->Width(), out->Height()});
  out->Apply();
  EffectOutput result;
  result.texture = std::move(out);
  result.sourceRect = {0, 0, float(shape.Width()), float(shape.Height())};
  return result;
}

std::map<std::uint32_t, PixelRect> ZonePaintEffect::ZoneBounds(ConstPixelView zones) {
  struct Box {
    int x0, y0, x1, y1;
  };
  std::map<std::uint32_t, Box> boxes;
  for (int y = 0; y < zones.height; ++y) {
    const Color32* r = zones.Row(y);
    int x = 0;
    while (x < zones.width) {
      // One run of a colour at a time: a map look-up per run, not per pixel.
      const std::uint32_t word = r[x].Word();
      int end = x + 1;
      while (end < zones.width && r[end].Word() == word) ++end;
      auto [it, added] = boxes.try_emplace(word, Box{x, y, end, y + 1});
      if (!added) {
        Box& b = it->second;
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, end), b.y1 = y + 1;
      }
      x = end;
    }
  }
  std::map<std::uint32_t, PixelRect> out;
  for (const auto& [word, b] : boxes) out[word] = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
  return out;
}

}  // namespace engine
