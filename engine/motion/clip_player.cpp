/*
 * Moves a clock through one clip, poses the owner at the new time, then sends the clip's events
 * for that span. Awake joins the stepper that calls FrameStep, Play rewinds the clock and Advance
 * moves it.
 */
#include "engine/motion/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/component_stepper.h"

namespace engine {

void ClipPlayer::Awake() { ClipPlayerStepper::Join(*this); }

void ClipPlayer::OnDestroy() { ClipPlayerStepper::Leave(*this); }

void ClipPlayer::OnEnable() {
  if (playOnEnable) Play();
}

bool ClipPlayer::Ready() {
  // A failed load is remembered, so a missing clip logs once rather than on every Play.
  if (!clip && !loadTried_) {
    loadTried_ = true;
    if (!clipPath.empty()) clip = AnimationClip::Load(clipPath);
    if (!clip) Log::Error("Clip player on \"{}\": no clip \"{}\"", Owner().Name(), clipPath);
  }
  return clip != nullptr;
}

void ClipPlayer::Play() {
  if (!Ready()) return;
  playing_ = true;
  fresh_ = true;
  time_ = 0;
  ++plays_;
  clip->Sample(Owner(), 0, reported_);
}

void ClipPlayer::FrameStep() { Advance(realtime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ClipPlayer::Advance(float dt) {
  if (!playing_ || !Ready()) return;
  const float from = time_;
  const float L = clip->length;
  float to = time_ + std::max(0.0f, dt) * speed;
  if (!loop && to >= L) {
    to = L;
    playing_ = false;  // ends on its last pose
  }
  time_ = to;
  // When looping, time_ itself is not wrapped: with length 2 and time 5 the pose is sampled at 1.
  clip->Sample(Owner(), loop && L > 0 ? std::fmod(to, L) : to, reported_);
  const bool includeFrom = fresh_;
  fresh_ = false;
  // Event handlers may replace the clip or call Play: this copy keeps the clip alive, and a
  // changed plays_ makes the callback return false.
  const auto keep = clip;
  const unsigned plays = plays_;
  keep->SendEvents(
      Owner(), from, to, includeFrom, loop, [&] { return plays_ == plays && IsActiveAndEnabled(); }, "Clip player");
}

}  // namespace engine
