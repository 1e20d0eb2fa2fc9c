/*
 * Softens a picture by cutting it out with a transparent margin, averaging it with sliding box
 * windows and writing the result back as bytes. Render converts the pixels to premultiplied
 * floats, has BoxPass filter them in place along rows and columns, then divides the alpha out
 * again.
 */
#include "engine/gfx/blur_effect.h"

#include <cmath>
#include <vector>

#include "engine/gfx/effect_pixels.h"

namespace engine {
namespace {

// One box pass of radius r along rows (stride 1) or columns (stride = width), on premultiplied floats.
void BoxPass(std::vector<float>& px, int width, int height, int r, bool rows) {
  const int n = rows ? width : height, lines = rows ? height : width;
  const std::size_t step = rows ? 4 : std::size_t(width) * 4;
  // The unfiltered copy is needed because base is overwritten while later windows still read the
  // old values.
  std::vector<float> line(std::size_t(n) * 4);
  const float inv = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    float* base = rows ? &px[std::size_t(l) * width * 4] : &px[std::size_t(l) * 4];
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 4; ++c) line[std::size_t(i) * 4 + c] = base[i * step + c];
    float sum[4] = {0, 0, 0, 0};
    // Samples beyond the ends count as transparent, yet the divisor stays 2r + 1, so the picture
    // fades out towards the border.
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < n)
        for (int c = 0; c < 4; ++c) sum[c] += line[std::size_t(i) * 4 + c];
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < 4; ++c) base[i * step + c] = sum[c] * inv;
      // Sliding the window makes the cost per pixel independent of r: with r = 2 at i = 3 it
      // covers 1 to 5, so 6 enters and 1 leaves.
      const int add = i + r + 1, drop = i - r;
      for (int c = 0; c < 4; ++c) {
        if (add < n) sum[c] += line[std::size_t(add) * 4 + c];
        if (drop >= 0) sum[c] -= line[std::size_t(drop) * 4 + c];
      }
    }
  }
}

}  // namespace

EffectOutput BlurEffect::Render(const Texture& source, Rect sourceRect, const Material& material) const {
  // A size of 0.5 with the default radius gives 5; a missing size counts as 0, which yields an
  // empty output.
  const int r = int(std::lround(material.GetFloat(kSize, 0) * material.GetFloat(kBlurRadius, kDefaultBlurRadius)));
  auto region = effect_pixels::ToRegion(source, sourceRect);
  if (r < 1 || region.Empty()) return {};
  const int pad = 2 * r;  // two box passes spread the picture by 2r
  auto out = effect_pixels::Cut(source, region, pad);
  const int w = out->Width(), h = out->Height();
  auto pixels = out->Pixels();
  std::vector<float> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const float a = pixels[i].a / 255.0f;
    // Colour stays on the 0 to 255 scale and alpha on 0 to 1: red 200 at half alpha is stored as
    // about 100.
    px[i * 4 + 0] = pixels[i].r * a;
    px[i * 4 + 1] = pixels[i].g * a;
    px[i * 4 + 2] = pixels[i].b * a;
    px[i * 4 + 3] = a;
  }
  for (int pass = 0; pass < 2; ++pass) {
    BoxPass(px, w, h, r, true);
    BoxPass(px, w, h, r, false);
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const float a = px[i * 4 + 3];
    // Nearly clear pixels are zeroed, since dividing by so small an alpha would magnify rounding
    // errors.
    if (a <= 1e-4f) {
      pixels[i] = {};
      continue;
    }
    // The cap keeps a quotient slightly above 255 from wrapping round to a dark byte.
    auto channel = [&](int c) { return std::uint8_t(std::lround(std::fmin(255.0f, px[i * 4 + c] / a))); };
    pixels[i] = {channel(0), channel(1), channel(2), ToByte(a)};
  }
  out->MarkRowsDirty(0, h - 1);
  out->Apply();
  return effect_pixels::Whole(std::move(out), pad);
}

}  // namespace engine
