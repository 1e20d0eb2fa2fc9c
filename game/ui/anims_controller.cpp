/*
 * Plays a one-shot skeleton animation for each activation of the object. Enabling it rewinds track
 * 0 under the clear colour, and a short routine then turns the graphic white. The completion
 * listener added in Awake clears the colour again and deactivates the object, ready for the next
 * activation.
 */
#include "game/ui/anims_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/ui/screen_aspect.h"
#include "game/shell/game_bus.h"

namespace ui {

void AnimsController::Awake() {
  if (!skeletonAnimation) {
    engine::Log::Error("AnimsController on \"{}\" has no skeleton", Owner().Name());
    return;
  }
  skeletonAnimation->startingLoop = false;
  auto& state = skeletonAnimation->AnimationState();
  // Drops an earlier subscription first, so that one completion does not call Completed twice.
  if (subscribed_) state.complete.RemoveListener(completion_);
  completion_ = state.complete.AddListener(*this, [this](const engine::TrackEntry&) { Completed(); });
  subscribed_ = true;
  skeletonAnimation->color = clearColor;
}

void AnimsController::Start() {
  shell::GameBus::ResetGameEvent.AddListener(*this, [this] { Close(); });
  const float aspect = ScreenAspect();
  // An aspect below 1.4, such as 4 : 3 (1.33), sets the vertical scale to 1.15. This is decided
  // once, in Start.
  if (aspect < 1.4f) Rect().localScale.y = 1.15f;
}

void AnimsController::ResetAnim() {
  if (!skeletonAnimation) return;
  skeletonAnimation->color = clearColor;
  skeletonAnimation->startingLoop = false;
  auto& state = skeletonAnimation->AnimationState();
  state.ClearTracks();
  // The skip is a position on the track: with skipTime 0.5 the animation begins half a second in.
  // A null entry is logged as a missing animation.
  if (engine::TrackEntry* entry = state.SetAnimation(0, startingAnimation, false)) entry->trackTime = skipTime;
  else engine::Log::Error("AnimsController on \"{}\": no animation \"{}\"", Owner().Name(), startingAnimation);
  state.timeScale = speed;
  StartRoutine(ShowAfterFirstFrame());
}

engine::Routine AnimsController::ShowAfterFirstFrame() {
  co_await engine::Wait(0.01f);
  if (skeletonAnimation) skeletonAnimation->color = engine::Color::White();
}

void AnimsController::Completed() {
  if (skeletonAnimation) skeletonAnimation->color = clearColor;
  Owner().SetActive(false);
}

void AnimsController::OnDestroy() {
  if (subscribed_ && skeletonAnimation) skeletonAnimation->AnimationState().complete.RemoveListener(completion_);
}

}  // namespace ui
