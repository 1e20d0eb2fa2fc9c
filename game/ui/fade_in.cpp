/*
 * Runs a per-frame routine that blends the image's alpha from its current value toward 1.
 */
#include "game/ui/fade_in.h"

#include "engine/core/time.h"

namespace ui {

void FadeIn::Fade() {
  if (!img) img = GetComponent<engine::Image>();
  if (img) StartRoutine(FadeRoutine());
}

engine::Routine FadeIn::FadeRoutine() {
  const float from = img ? img->color.a : 1;
  float t = 0;
  while (t < 1 && img) {
    // Starting from alpha 0.2, t = 0.5 gives 0.6.
    img->color = {1, 1, 1, from + (1 - from) * t};
    t += engine::Time::DeltaTime() / 4;
    co_await engine::NextFrame();
  }
}

}  // namespace ui
