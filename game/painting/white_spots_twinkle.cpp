#include "game/painting/white_spots_twinkle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace painting {

namespace twinkle_parts {
// The glow reaches this many pixels around each white pixel, so that a thin sliver still shows.
constexpr int kGlowRadius = 6;
constexpr engine::Color32 kGlowColour{255, 150, 20, 255};
}  // namespace twinkle_parts

void WhiteSpotsTwinkle::Start() {
  if (painter) painter->onPainted.AddListener(*this, [this] {
    lastPaint_ = engine::Time::GameTime();
    if (showing_) Hide();
  });
  if (overlay) overlay->Owner().SetActive(false);
}

void WhiteSpotsTwinkle::Rebind() {
  bound_ = canvas ? canvas->Texture().get() : nullptr;
  paintable_ = 0;
  if (zones && zones->FilterPixelData()) {
    const int n = zones->FilterPixelData()->TexureWidth() * zones->FilterPixelData()->TextureHeight();
    for (int i = 0; i < n; ++i) paintable_ += zones->IsPixelInPaintArea(i);
  }
  lastPaint_ = engine::Time::GameTime();
  Hide();
}

void WhiteSpotsTwinkle::Hide() {
  showing_ = false;
  if (overlay) overlay->Owner().SetActive(false);
}

void WhiteSpotsTwinkle::Show() {
  const PixelData& c = *canvas;
  const int w = c.TexureWidth(), h = c.TextureHeight();
  if (!glow_ || glow_->Width() != w || glow_->Height() != h) glow_ = std::make_shared<engine::Texture>(w, h);
  auto out = glow_->Pixels();
  std::fill(out.begin(), out.end(), engine::Color32{});
  // Two passes of a square spread (rows, then columns) mark everything near a white paintable pixel.
  std::vector<std::uint8_t> near(std::size_t(w) * std::size_t(h), 0), spread(near.size(), 0);
  for (int i = 0; i < w * h; ++i) near[std::size_t(i)] = PixelData::IsNearWhite(c.GetPixel(i)) && zones->IsPixelInPaintArea(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0, last = -1000000; x < w; ++x) {
      if (near[std::size_t(y * w + x)]) {
        for (int k = std::max(last + 1, x - twinkle_parts::kGlowRadius); k <= std::min(w - 1, x + twinkle_parts::kGlowRadius); ++k) spread[std::size_t(y * w + k)] = 1;
        last = std::min(w - 1, x + twinkle_parts::kGlowRadius);
      }
    }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (spread[std::size_t(y * w + x)])
        for (int k = std::max(0, y - twinkle_parts::kGlowRadius); k <= std::min(h - 1, y + twinkle_parts::kGlowRadius); ++k) near[std::size_t(k * w + x)] = 2;
  for (int i = 0; i < w * h; ++i)
    if (near[std::size_t(i)] == 2) out[std::size_t(i)] = twinkle_parts::kGlowColour;
  glow_->MarkRowsDirty(0, h - 1);
  glow_->Apply();
  if (overlay) {
    overlay->texture = glow_;
    overlay->Owner().SetActive(true);
  }
  shownAt_ = engine::Time::GameTime();
  showing_ = true;
}

void WhiteSpotsTwinkle::Update() {
  if (!canvas || !zones) return;
  if (canvas->Texture().get() != bound_) Rebind();
  if (paintable_ == 0) return;
  const int white = canvas->NearWhiteCount();
  const bool nearlyDone = white > 0 && float(white) < kNearlyDoneShare * float(paintable_);
  if (!nearlyDone) {
    if (showing_) Hide();
    return;
  }
  if (!showing_) {
    if (engine::Time::GameTime() - lastPaint_ >= kIdleSeconds) Show();
    return;
  }
  // A soft pulse between faint and strong.
  const double phase = (engine::Time::GameTime() - shownAt_) * kCyclesPerSecond * 2 * std::numbers::pi;
  if (overlay) overlay->color.a = float(0.55 - 0.3 * std::cos(phase));
}

}  // namespace painting
