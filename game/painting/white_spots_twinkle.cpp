/*
 * Watches the canvas's near-white count each frame and shows a pulsing overlay once few white
 * pixels remain and painting has paused. Update drives it all: it rebinds when the canvas has
 * another texture, then shows, pulses or hides the glow. The painter's event restarts the wait and
 * hides a visible glow, which can return after another idle period.
 */
#include "game/painting/white_spots_twinkle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace painting {

namespace twinkle_parts {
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
    // Adds 1 for each pixel that IsPixelInPaintArea accepts. This full scan runs per picture, not
    // per frame; without a zone map the total stays 0 and Update stops early.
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
  // The glow texture is reused while the canvas size stays the same. Pixels that do not glow are
  // written as well, so nothing remains from an earlier showing.
  if (!glow_ || glow_->Width() != w || glow_->Height() != h) glow_ = std::make_shared<engine::Texture>(w, h);
  // The glow covers the white spots themselves and nothing else: never the paint or the lines beside them.
  auto out = glow_->Pixels();
  for (int i = 0; i < w * h; ++i)
    out[std::size_t(i)] = PixelData::IsNearWhite(c.GetPixel(i)) && zones->IsPixelInPaintArea(i) ? twinkle_parts::kGlowColour
                                                                                                 : engine::Color32{};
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
  // With 10000 paintable pixels the glow needs 1 to 199 white ones; at 0 there is nothing left to
  // find.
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
  // Alpha starts at 0.55 - 0.3 = 0.25, peaks at 0.85 after 0.625 s and is back at 0.25 after 1.25
  // s.
  if (overlay) overlay->color.a = float(0.55 - 0.3 * std::cos(phase));
}

}  // namespace painting
