#include "engine/gfx/outline_glow_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/effect_pixels.h"

namespace engine {
namespace {
constexpr std::size_t kMaxFields = 64;  // sources kept; beyond that the oldest go
constexpr std::uint8_t kOpaque = 128;
}  // namespace

std::shared_ptr<const std::vector<float>> OutlineGlowEffect::DistanceField(const Texture& padded,
                                                                           const Key& key) const {
  if (auto it = fields_.find(key); it != fields_.end()) return it->second;
  // Two-pass chamfer distance (weights 1 and sqrt 2): exact enough for a glow's falloff.
  const int w = padded.Width(), h = padded.Height();
  constexpr float kFar = 1e9f, kDiag = 1.41421356f;
  auto field = std::make_shared<std::vector<float>>(std::size_t(w) * h, kFar);
  auto& d = *field;
  auto px = padded.Pixels();
  for (std::size_t i = 0; i < d.size(); ++i)
    if (px[i].a >= kOpaque) d[i] = 0;
  auto at = [&](int x, int y) -> float& { return d[std::size_t(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + 1);
      if (y > 0) {
        v = std::min(v, at(x, y - 1) + 1);
        if (x > 0) v = std::min(v, at(x - 1, y - 1) + kDiag);
        if (x < w - 1) v = std::min(v, at(x + 1, y - 1) + kDiag);
      }
      at(x, y) = v;
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      float v = at(x, y);
      if (x < w - 1) v = std::min(v, at(x + 1, y) + 1);
      if (y < h - 1) {
        v = std::min(v, at(x, y + 1) + 1);
        if (x < w - 1) v = std::min(v, at(x + 1, y + 1) + kDiag);
        if (x > 0) v = std::min(v, at(x - 1, y + 1) + kDiag);
      }
      at(x, y) = v;
    }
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
