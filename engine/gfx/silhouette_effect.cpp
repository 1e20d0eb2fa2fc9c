/*
 * Turns a cut-out of the source into a flat shape: every pixel takes one colour and keeps only its
 * own alpha, scaled by the material's.
 */
#include "engine/gfx/silhouette_effect.h"

#include "engine/gfx/effect_pixels.h"

namespace engine {

EffectOutput SilhouetteEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (region.Empty()) return {};
  Color c = material.GetColor(kTargetColor, Color{0.5f, 0.5f, 0.5f, 1});
  const float dark = Clamp01(material.GetFloat(kDarkMode, 0));
  // Runs linearly from 1 down to kDarkFactor, so a dark mode of 0.5 gives 0.675.
  const float f = 1 - dark * (1 - kDarkFactor);
  const Color32 fill = ToColor32({c.r * f, c.g * f, c.b * f, 1});
  // Scaled to 0..256 rather than 255 so the shift by 8 keeps full opacity exact: 255 * 256 >> 8 is
  // 255, while 0.5 gives 128 and turns 255 into 127.
  const int alpha = int(Clamp01(c.a) * 256 + 0.5f);
  auto out = effect_pixels::Cut(source, region);
  for (Color32& p : out->Pixels()) p = {fill.r, fill.g, fill.b, std::uint8_t((p.a * alpha) >> 8)};
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out));
}

}  // namespace engine
