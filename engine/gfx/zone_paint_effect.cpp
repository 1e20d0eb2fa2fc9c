#include "engine/gfx/zone_paint_effect.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

#include "engine/gfx/pixel_ops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where a build can be picked per processor (as for the vectorised pixel loops), rows also have an AVX2
// path, eight pixels at a time, chosen once at run time.
#if defined(PLAYROOM_CPU_PICK)
#include <immintrin.h>
#endif

namespace engine {

namespace zone_paint_parts {

// The pixels of a source texture under one row of a differently sized target, nearest: for each column
// of the area, the source column under its centre. Sources of the target's own size are read in place.
struct ZoneSource {
  const Texture* texture = nullptr;
  const Color32* pixels = nullptr;  // looked up once: reaching a texture's pixels is not free
  bool direct = false;
  std::vector<int> columns;
  std::vector<Color32> gathered;
  int areaX = 0, targetHeight = 0;

  ZoneSource(const Texture* t, const PixelRect& area, int targetWidth, int targetHeight_)
      : texture(t), areaX(area.x), targetHeight(targetHeight_) {
    if (!texture) return;
    pixels = texture->Pixels().data();
    direct = texture->Width() == targetWidth && texture->Height() == targetHeight;
    if (direct) return;
    columns.resize(std::size_t(area.width));
    gathered.resize(std::size_t(area.width));
    for (int i = 0; i < area.width; ++i)
      columns[std::size_t(i)] = int(std::int64_t(area.x + i) * texture->Width() / targetWidth);
  }
  /// The area's pixels of target row y (null without a texture).
  const Color32* Row(int y) {
    if (!texture) return nullptr;
    const int sy = direct ? y : int(std::int64_t(y) * texture->Height() / targetHeight);
    const Color32* row = pixels + std::size_t(sy) * std::size_t(texture->Width());
    if (direct) return row + areaX;
    for (std::size_t i = 0; i < columns.size(); ++i) gathered[i] = row[columns[i]];
    return gathered.data();
  }
};

// The colour a brush with `color` lays down: an erasing colour (alpha below 0.1) paints white paper.
Color32 ZoneBrushColour(Color color) {
  if (color.a < 0.1f) return {255, 255, 255, 255};
  Color32 c = ToColor32(color);
  c.a = 255;
  return c;
}

// The row kernels, plain loops the compiler vectorises. A weight word holds a pixel's blend weight in
// its r, g and b bytes and 255 in its alpha byte where it is painted at all (0: untouched): the brush's
// alpha where the zone is the stroke's, or all of it for a fill.
void ZoneWeightRun(std::uint32_t* __restrict weight, const Color32* __restrict zone,
                   const std::uint32_t* __restrict brush, std::uint32_t start, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t word;
    std::memcpy(&word, &zone[i], sizeof word);
    weight[i] = word == start ? brush[i] : 0u;
  }
}

void ZoneFillWeightRun(std::uint32_t* __restrict weight, const Color32* __restrict zone, std::uint32_t start, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t word;
    std::memcpy(&word, &zone[i], sizeof word);
    weight[i] = word == start ? 0xFFFFFFFFu : 0u;
  }
}

// Each channel byte moves from its value towards the colour's by its weight, rounded down exactly as
// PixelOps::BlendPaint does ((v + 1 + v / 256) / 256 is v / 255 for v up to 255 * 255); a weight of 0
// leaves the byte as it was. All in 16 bits, so it runs eight bytes at a time.
void ZoneBlendBytes(std::uint8_t* __restrict px, const std::uint8_t* __restrict weight,
                    const std::uint8_t* __restrict colour, int bytes) {
  using u16 = std::uint16_t;
  for (int k = 0; k < bytes; ++k) {
    const u16 a = weight[k], keep = u16(255 - a);
    const u16 v = u16(u16(u16(px[k]) * keep) + u16(u16(colour[k]) * a));
    px[k] = std::uint8_t(u16(u16(v + u16(1) + u16(v >> 8)) >> 8));
  }
}

#if defined(PLAYROOM_CPU_PICK)
// Asked of the processor once.
bool ZoneHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Each byte of `p16` (widened to 16 bits) moved towards the colour's by its weight `w16`, as ZoneBlendBytes.
__attribute__((target("avx2"))) inline __m256i ZoneBlendHalfAvx2(__m256i p16, __m256i w16, __m256i c16) {
  const __m256i full = _mm256_set1_epi16(255), one = _mm256_set1_epi16(1);
  const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(p16, _mm256_sub_epi16(full, w16)), _mm256_mullo_epi16(c16, w16));
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
}

// The SSE2 loop below, eight pixels at a time; returns how many pixels it did. (Unpacking and packing
// both work within each 128-bit half, so the pixels come back in their order.)
__attribute__((target("avx2"))) int ZoneWeightAndBlendAvx2(Color32* px, std::uint32_t* weight, const Color32* zone,
                                                           const std::uint32_t* brush, std::uint32_t start,
                                                           std::uint32_t colour, int n) {
  const __m256i zero = _mm256_setzero_si256(), starts = _mm256_set1_epi32(int(start));
  const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(zone + i));
    const __m256i w = _mm256_and_si256(_mm256_cmpeq_epi32(z, starts),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(brush + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(weight + i), w);
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
    const __m256i lo = ZoneBlendHalfAvx2(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(w, zero), c16);
    const __m256i hi = ZoneBlendHalfAvx2(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(w, zero), c16);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

// The weights and the blend in one pass over the row, four pixels at a time, where the processor has
// SSE2 (every x86-64), eight with AVX2; the plain loops above give the same pixels elsewhere.
void ZoneWeightAndBlendRun(Color32* px, std::uint32_t* weight, const Color32* zone, const std::uint32_t* brush,
                           std::uint32_t start, Color32 colour, int n) {
  int i = 0;
#if defined(PLAYROOM_CPU_PICK)
  if (ZoneHasAvx2()) {
    std::uint32_t word;
    std::memcpy(&word, &colour, sizeof word);
    i = ZoneWeightAndBlendAvx2(px, weight, zone, brush, start, word, n);
  }
#endif
#if defined(__SSE2__)
  std::uint32_t c;
  std::memcpy(&c, &colour, sizeof c);
  const __m128i zero = _mm_setzero_si128(), starts = _mm_set1_epi32(int(start)), colours = _mm_set1_epi32(int(c));
  const __m128i cLo = _mm_unpacklo_epi8(colours, zero), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zone + i));
    const __m128i w = _mm_and_si128(_mm_cmpeq_epi32(z, starts), _mm_loadu_si128(reinterpret_cast<const __m128i*>(brush + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(weight + i), w);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    auto half = [&](__m128i p16, __m128i w16) {
      const __m128i v = _mm_add_epi16(_mm_mullo_epi16(p16, _mm_sub_epi16(full, w16)), _mm_mullo_epi16(cLo, w16));
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(w, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(w, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
  }
#endif
  if (i < n) {
    ZoneWeightRun(weight + i, zone + i, brush + i, start, n - i);
    std::uint8_t colours[16];
    for (int k = 0; k < 4; ++k) std::memcpy(colours + 4 * k, &colour, 4);
    for (; i < n; ++i)
      ZoneBlendBytes(reinterpret_cast<std::uint8_t*>(px + i), reinterpret_cast<const std::uint8_t*>(weight + i), colours, 4);
  }
}

#if defined(PLAYROOM_CPU_PICK)
// Whether any changed pixel (weight not 0) has line art with some alpha, eight pixels at a time.
__attribute__((target("avx2"))) bool ZoneLinesUnderAvx2(const std::uint32_t* weight, const Color32* lines, int n) {
  __m256i any = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8)
    any = _mm256_or_si256(any, _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lines + i)),
                                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + i))));
  std::uint32_t words[8];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(words), any);
  std::uint32_t all = 0;
  for (std::uint32_t w : words) all |= w;
  for (; i < n; ++i) {
    std::uint32_t word;
    std::memcpy(&word, &lines[i], sizeof word);
    all |= word & weight[i];
  }
  return all & 0xFF000000u;
}
#endif

// The lines over the changed pixels; most rows of a brush hold no line art, and are passed at once.
void ZoneLinesRun(Color32* px, const std::uint32_t* weight, const Color32* lines, int n) {
#if defined(PLAYROOM_CPU_PICK)
  if (ZoneHasAvx2()) {
    if (!ZoneLinesUnderAvx2(weight, lines, n)) return;
    for (int i = 0; i < n; ++i)
      if (weight[i] && lines[i].a) px[i] = PixelOps::BlendOver(px[i], lines[i]);
    return;
  }
#endif
  std::uint32_t any = 0;
  for (int i = 0; i < n; ++i) {
    std::uint32_t word;
    std::memcpy(&word, &lines[i], sizeof word);
    any |= word & weight[i];
  }
  if (!(any & 0xFF000000u)) return;
  for (int i = 0; i < n; ++i)
    if (weight[i] && lines[i].a) px[i] = PixelOps::BlendOver(px[i], lines[i]);
}

}  // namespace zone_paint_parts

ZonePaintEffect::ZonePaintEffect(ZoneBrushShape brush)
    : shape_(brush), stamp_(BrushStamp::Disc(std::max(1, brush.diameter), brush.softness)) {
  const int d = stamp_.Size();
  weights_.resize(std::size_t(d) * std::size_t(d));
  for (int j = 0; j < d; ++j)
    for (int i = 0; i < d; ++i) {
      const std::uint32_t a = stamp_.AlphaAt(i, j);
      weights_[std::size_t(j) * std::size_t(d) + std::size_t(i)] = a ? a | a << 8 | a << 16 | 0xFF000000u : 0u;
    }
  spans_.assign(std::size_t(d), {0, 0});
  for (int j = 0; j < d; ++j) {
    int begin = 0, end = d;
    while (begin < d && stamp_.AlphaAt(begin, j) == 0) ++begin;
    while (end > begin && stamp_.AlphaAt(end - 1, j) == 0) --end;
    spans_[std::size_t(j)] = {begin, end};
  }
}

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
  const bool fill = material.GetFloat(kFillEmtpy, 0) >= 0.5f;
  const int d = stamp_.Size();
  const int left = int(std::floor(material.GetFloat(kTouchX, 0) * float(w))) - d / 2;
  const int bottom = int(std::floor(material.GetFloat(kTouchY, 0) * float(h))) - d / 2;
  if (!fill) area = PixelRect::Intersect(area, {left, bottom, d, d});  // beyond the brush nothing changes

  const Texture* base = main ? main.get() : &target;
  ZoneSource mainSource(base, area, w, h), zoneSource(zones.get(), area, w, h), lineSource(lines.get(), area, w, h);
  const Color32 start = ToColor32(material.GetColor(kStartColor, Color::Clear()));
  Color32 fillColour = ToColor32(material.GetColor(kFillColor, Color::White()));
  fillColour.a = 255;
  const Color32 colour = fill ? fillColour : ZoneBrushColour(material.GetColor(kColor2, Color::White()));
  // Only opaque zone colours are zones: the see-through outside of a drawing is never painted.
  const bool paintable = start.a == 255 && zones;

  const std::size_t n = std::size_t(area.width);
  std::vector<std::uint32_t> weight(n);
  std::vector<std::uint8_t> colours(4 * n);
  for (std::size_t i = 0; i < n; ++i) std::memcpy(&colours[4 * i], &colour, 4);
  auto out = target.Pixels();
  for (int y = area.y; y < area.Top(); ++y) {
    Color32* dst = out.data() + std::size_t(y) * std::size_t(w) + std::size_t(area.x);
    const Color32* from = mainSource.Row(y);
    if (from != dst) std::copy(from, from + area.width, dst);  // in place the row is already there
    if (!paintable) continue;
    const Color32* zoneRow = zoneSource.Row(y);
    if (fill) {
      ZoneFillWeightRun(weight.data(), zoneRow, start.Word(), area.width);
      ZoneBlendBytes(reinterpret_cast<std::uint8_t*>(dst), reinterpret_cast<const std::uint8_t*>(weight.data()),
                     colours.data(), 4 * area.width);
      if (const Color32* lineRow = lineSource.Row(y)) ZoneLinesRun(dst, weight.data(), lineRow, area.width);
    } else {
      // Only the row's part under the disc: the square's corners hold no brush.
      const auto [spanBegin, spanEnd] = spans_[std::size_t(y - bottom)];
      const int x0 = std::max(area.x, left + spanBegin) - area.x;
      int x1 = std::min(area.Right(), left + spanEnd) - area.x;
      if (x1 <= x0) continue;
      // Widened to whole steps of eight within the brush's square: past the disc the brush weighs 0 and
      // leaves the pixels as they are, and no row ends in a one-by-one tail.
      x1 = std::min(x0 + (x1 - x0 + 7) / 8 * 8, area.width);
      ZoneWeightAndBlendRun(dst + x0, weight.data(), zoneRow + x0,
                            &weights_[std::size_t(y - bottom) * std::size_t(d) + std::size_t(area.x + x0 - left)],
                            start.Word(), colour, x1 - x0);
      if (const Color32* lineRow = lineSource.Row(y)) ZoneLinesRun(dst + x0, weight.data(), lineRow + x0, x1 - x0);
    }
  }
  target.MarkDirty(area);
  return area;
}

EffectOutput ZonePaintEffect::Render(const Texture& source, Rect /*sourceRect*/, const Material& material) const {
  const auto main = material.GetTexture(kMainTex);
  const Texture& shape = main ? *main : source;
  auto out = std::make_shared<Texture>(shape.Width(), shape.Height());
  out->filter = FilterMode::Point;
  out->SetPixels(shape.Pixels());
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
