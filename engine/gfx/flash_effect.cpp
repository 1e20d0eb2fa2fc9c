#include "engine/gfx/flash_effect.h"

#include <algorithm>

#include "engine/gfx/effect_pixels.h"

namespace engine {
namespace {

void WashTowardsWhite(Color32& p, int m) {
  p.r = std::uint8_t(p.r + (((255 - p.r) * m) >> 8));
  p.g = std::uint8_t(p.g + (((255 - p.g) * m) >> 8));
  p.b = std::uint8_t(p.b + (((255 - p.b) * m) >> 8));
}

}  // namespace

EffectOutput FlashEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  const float k = Clamp01(material.GetFloat(kIntensity, 0));
  const float edge = material.GetFloat(kEdgeWidth, 0);
  const float inner = Clamp01(material.GetFloat(kInnerIntensity, 0));
  if (k <= 0 && (edge <= 0 || inner <= 0)) return {};  // nothing to wash: the renderer draws the source itself
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  if (!(edge > 0)) {
    auto out = effect_pixels::Cut(source, region);
    const int m = int(k * 256 + 0.5f);
    for (Color32& p : out->Pixels()) WashTowardsWhite(p, m);
    out->MarkRowsDirty(0, out->Height() - 1);
    out->Apply();
    return effect_pixels::Whole(std::move(out));
  }
  // One transparent pixel around the region, so that the picture's own border counts as an edge.
  auto out = effect_pixels::Cut(source, region, 1);
  const std::vector<float> depth = effect_pixels::EdgeDistance(*out, true);
  auto px = out->Pixels();
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (px[i].a == 0) continue;
    // Full at the edge, a smooth step down to the inner wash at `edge` pixels in.
    const float t = Clamp01((depth[i] - 1) / edge);
    const float s = 1 - t * t * (3 - 2 * t);
    WashTowardsWhite(px[i], int((inner + (k - inner) * s) * 256 + 0.5f));
  }
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out), 1);
}

}  // namespace engine
