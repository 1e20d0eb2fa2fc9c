#include "engine/gfx/flash_effect.h"

#include "engine/gfx/effect_pixels.h"

namespace engine {

EffectOutput FlashEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  const float k = Clamp01(material.GetFloat(kIntensity, 0));
  if (k <= 0) return {};  // nothing to wash: the renderer draws the source itself
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  auto out = effect_pixels::Cut(source, region);
  const int m = int(k * 256 + 0.5f);
  for (Color32& p : out->Pixels()) {
    p.r = std::uint8_t(p.r + (((255 - p.r) * m) >> 8));
    p.g = std::uint8_t(p.g + (((255 - p.g) * m) >> 8));
    p.b = std::uint8_t(p.b + (((255 - p.b) * m) >> 8));
  }
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out));
}

}  // namespace engine
