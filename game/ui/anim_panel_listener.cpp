/*
 * Drives the loading overlay from AsyncLoadEvent through a single routine handle. Show(true)
 * restarts the fade-in, which then idles until Show(false) clears isActive. The same routine
 * function next runs as the fade-out, which deactivates the object.
 */
#include "game/ui/anim_panel_listener.h"

#include "engine/core/time.h"
#include "game/shell/game_bus.h"

namespace ui {

void AnimPanelListener::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  shell::GameBus::AsyncLoadEvent.AddListener(*this, [this](bool show) { Show(show); });
  Owner().SetActive(false);
}

void AnimPanelListener::Show(bool show) {
  const bool fading = fadeRoutine.IsRunning();
  Owner().SetActive(true);
  isActive = show;
  if (show) {
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine(true, 0.2f));
  } else if (!fading) {
    // Nothing to fade out of: an overlay shown only now would stay up over the screen and swallow its taps.
    Close();
  }
}

engine::Routine AnimPanelListener::FadeRoutine(bool fade, float duration) {
  const float target = fade ? 1.f : 0.f;
  if (image) {
    image->raycastTarget = fade;
    image->color.a = 1 - target;
  }
  auto alpha = [this] { return image ? image->color.a : 0.f; };
  while (image && ((fade && alpha() <= target - 0.01f) || (!fade && alpha() >= target + 0.01f))) {
    co_await engine::EndOfFrame();
    if (!image) break;
    // Each frame covers a share of the remaining gap, so duration sets the rate, not the length:
    // at 60 frames a second and 0.2 s the share is 1/12, and about 53 frames bring alpha within
    // 0.01.
    image->color.a = alpha() + (target - alpha()) * engine::Time::DeltaTime() / duration;
  }
  while (isActive) co_await engine::NextFrame();
  if (image) image->color.a = target;
  if (!fade) Owner().SetActive(false);
  StopRoutine(fadeRoutine);
  // Only a fade-in gets past this check; a fade-out has just deactivated the object, which ends
  // the chain.
  if (Owner().ActiveInHierarchy()) fadeRoutine = StartRoutine(FadeRoutine(false, 0.2f));
}

}  // namespace ui
