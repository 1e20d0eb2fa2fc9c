#include "engine/gfx/outline_glow_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/effect_pixels.h"

namespace engine {
namespace {
constexpr std::size_t kMaxFields = 64;  // sources kept; beyond that the oldest go
}  // namespace

std::shared_ptr<const std::vector<float>> OutlineGlowEffect::DistanceField(const Texture& padded,
                                                                           const Key& key) const {
  if (auto it = fields_.find(key); it != fields_.end()) return it->second;
  auto field = std::make_shared<const std::vector<float>>(effect_pixels::EdgeDistance(padded, false));
  if (fields_.size() >= kMaxFields) fields_.clear();
  fields_[key] = field;
  ++computed_;
  return field;
}

EffectOutput OutlineGlowEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  const float strength = std::max(0.0f, material.GetFloat(kTouchAlpha, 0));
  const int width = std::max(1, int(std::lround(material.GetFloat(kOutlineWidth, kDefaultWidth))));
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  auto out = effect_pixels::Cut(source, region, width);
  auto field = DistanceField(*out, {&source, source.Version(), region.x, region.y, region.width, region.height, width});
  const Color glow = material.GetColor(kOutlineColor, Color::White());
  const float alpha = Clamp01(material.GetFloat(kAlpha, 1));
  const int fade = int(alpha * 256 + 0.5f);
  auto px = out->Pixels();
  for (std::size_t i = 0; i < px.size(); ++i) {
    const float d = (*field)[i];
    if (d <= 0 || d >= float(width) + 1) {
      if (fade < 256) px[i].a = std::uint8_t((px[i].a * fade) >> 8);
      continue;
    }
    // Full strength at the edge, fading to nothing at the outline's width.
    float t = Clamp01(1 - (d - 1) / float(width));
    float ga = std::min(1.0f, strength * glow.a * t * t * (3 - 2 * t));
    if (ga <= 0) continue;
    Color s = ToColor(px[i]);
    const float a = s.a + ga * (1 - s.a);
    auto mix = [&](float sc, float gc) { return (sc * s.a + gc * ga * (1 - s.a)) / a; };
    px[i] = ToColor32({mix(s.r, glow.r), mix(s.g, glow.g), mix(s.b, glow.b), a * alpha});
  }
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out), width);
}

}  // namespace engine
