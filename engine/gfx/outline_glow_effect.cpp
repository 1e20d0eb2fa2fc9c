#include "engine/gfx/outline_glow_effect.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/gfx/effect_pixels.h"

namespace engine {
namespace {
constexpr std::size_t kMaxGlowBands = 64;  // sources kept; beyond that the oldest go

struct GlowLook {
  float strength;
  int width;
  Color glow;
  float alpha;
  int fade;
};

// Composes the glow under the padded copy of the source, in place. Pixels the glow does not reach fade
// with _Alpha; the band's pixels take the glow under them (and keep their own alpha where it is nil).
void ComposeGlow(std::span<Color32> px, const OutlineGlowEffect::Band& band, const GlowLook& look) {
  std::size_t k = 0;  // the band's indices ascend with the pixels
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (k >= band.index.size() || band.index[k] != i) {
      if (look.fade < 256) px[i].a = std::uint8_t((px[i].a * look.fade) >> 8);
      continue;
    }
    // Full strength at the edge, fading to nothing at the outline's width.
    const float t = Clamp01(1 - (band.distance[k++] - 1) / float(look.width));
    const float ga = std::min(1.0f, look.strength * look.glow.a * t * t * (3 - 2 * t));
    if (ga <= 0) continue;
    Color s = ToColor(px[i]);
    const float a = s.a + ga * (1 - s.a);
    auto mix = [&](float sc, float gc) { return (sc * s.a + gc * ga * (1 - s.a)) / a; };
    px[i] = ToColor32({mix(s.r, look.glow.r), mix(s.g, look.glow.g), mix(s.b, look.glow.b), a * look.alpha});
  }
}
}  // namespace

std::size_t OutlineGlowEffect::KeptBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, band] : bands_)
    bytes += band->index.capacity() * sizeof(std::uint32_t) + band->distance.capacity() * sizeof(float);
  return bytes;
}

std::shared_ptr<const OutlineGlowEffect::Band> OutlineGlowEffect::GlowBand(const Texture& padded, const Key& key,
                                                                          int width) const {
  if (auto it = bands_.find(key); it != bands_.end()) return it->second;
  // The whole field is needed to work the distances out, but only the band is kept.
  const std::vector<float> field = effect_pixels::EdgeDistance(padded, false);
  auto band = std::make_shared<Band>();
  for (std::size_t i = 0; i < field.size(); ++i) {
    const float d = field[i];
    if (d <= 0 || d >= float(width) + 1) continue;
    band->index.push_back(std::uint32_t(i));
    band->distance.push_back(d);
  }
  band->index.shrink_to_fit();
  band->distance.shrink_to_fit();
  if (bands_.size() >= kMaxGlowBands) bands_.clear();
  bands_[key] = band;
  ++computed_;
  return band;
}

EffectOutput OutlineGlowEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  const int width = std::max(1, int(std::lround(material.GetFloat(kOutlineWidth, kDefaultWidth))));
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  const float alpha = Clamp01(material.GetFloat(kAlpha, 1));
  const GlowLook look{.strength = std::max(0.0f, material.GetFloat(kTouchAlpha, 0)),
                      .width = width,
                      .glow = material.GetColor(kOutlineColor, Color::White()),
                      .alpha = alpha,
                      .fade = int(alpha * 256 + 0.5f)};
  auto cut = effect_pixels::Cut(source, region, width);
  auto band = GlowBand(*cut, {source.Uid(), source.Version(), region.x, region.y, region.width, region.height, width},
                       width);
  // The source as it is now, to compose the same pixels again once the renderer let the CPU copy go
  // (on the main thread: no image shows an effect's output, so nothing reads it back on a worker).
  auto compose = [weak = source.weak_from_this(), version = source.Version(), region, band, look](int w, int h) {
    auto from = weak.lock();
    if (!from || from->Version() != version) return std::vector<Color32>{};
    auto again = effect_pixels::Cut(*from, region, look.width);
    if (again->Width() != w || again->Height() != h) return std::vector<Color32>{};
    std::vector<Color32> px(again->Pixels().begin(), again->Pixels().end());
    ComposeGlow(px, *band, look);
    return px;
  };
  std::shared_ptr<Texture> out;
  if (source.weak_from_this().expired()) {
    // A source nobody shares cannot be read again later: the output keeps its pixels.
    out = std::move(cut);
    ComposeGlow(out->Pixels(), *band, look);
    out->MarkRowsDirty(0, out->Height() - 1);
  } else {
    std::vector<Color32> px(cut->Pixels().begin(), cut->Pixels().end());
    ComposeGlow(px, *band, look);
    out = std::make_shared<Texture>(cut->Width(), cut->Height(),
                                    std::make_shared<const Texture::PixelSource>(std::move(compose)));
    out->filter = source.filter;
    out->AdoptPixels(std::move(px));
  }
  out->Apply();
  return effect_pixels::Whole(std::move(out), width);
}

}  // namespace engine
