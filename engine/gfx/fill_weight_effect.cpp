#include "engine/gfx/fill_weight_effect.h"

#include <cmath>

#include "engine/gfx/effect_pixels.h"

namespace engine {

EffectOutput FillWeightEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  const float weight = Clamp01(material.GetFloat(kWeight, 0));
  const int faint = int(Clamp01(material.GetFloat(kFaintAlpha, kDefaultFaintAlpha)) * 256 + 0.5f);
  auto out = effect_pixels::Cut(source, region);
  // Rows below the fill line are whole; the row it crosses is blended by how much of it is filled.
  const float line = weight * float(out->Height());
  auto px = out->Pixels();
  for (int y = 0; y < out->Height(); ++y) {
    const float filled = Clamp01(line - float(y));
    if (filled >= 1) continue;
    const int k = faint + int(float(256 - faint) * filled);
    for (int x = 0; x < out->Width(); ++x) {
      Color32& p = px[std::size_t(y) * out->Width() + x];
      p.a = std::uint8_t((p.a * k) >> 8);
    }
  }
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out));
}

}  // namespace engine
