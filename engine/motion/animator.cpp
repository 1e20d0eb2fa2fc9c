/*
 * Runs a controller's state machine and plays the clip of the current state. FrameStep calls
 * Advance, which takes triggered transitions and moves the clip through MoveClip; that samples the
 * pose and then fires the events passed. Event handlers may call back into this class, so Enter
 * counts every state entry in entries_, and code that runs events compares the count to notice
 * that the state was replaced. Ready loads the controller and enters the default state on first
 * use.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/component_stepper.h"

namespace engine {
namespace {
constexpr int kMaxTransitionsPerFrame = 16;  // a ring of empty states must not hang the frame
constexpr float kEpsilon = 1e-6f;
}  // namespace

void Animator::Awake() { AnimatorStepper::Join(*this); }

void Animator::OnDestroy() { AnimatorStepper::Leave(*this); }

void Animator::FrameStep() { Advance(realtime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::OnDisable() {
  // Deactivating the object restarts the machine; disabling only the animator keeps where it is.
  if (!Owner().ActiveInHierarchy() && controller_) {
    Enter(controller_->defaultState, 0);
    triggers_.clear();
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Counts as the load attempt, so even a null controller passed here is not replaced by one from
  // controllerPath.
  loadTried_ = true;
  state_ = -1;
  triggers_.clear();
  Ready();
}

const AnimatorController* Animator::Controller() { return Ready() ? controller_.get() : nullptr; }

// Tries the path once, so a missing controller is logged once and not every frame. A negative
// state_ means no state has been entered yet.
bool Animator::Ready() {
  if (!controller_ && !loadTried_) {
    loadTried_ = true;
    if (!controllerPath.empty()) controller_ = AnimatorController::Load(controllerPath);
    if (!controller_) Log::Error("Animator on \"{}\": no controller \"{}\"", Owner().Name(), controllerPath);
  }
  if (controller_ && state_ < 0) Enter(controller_->defaultState, 0);
  return controller_ && state_ >= 0;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!Ready()) return;
  if (!controller_->HasTrigger(trigger)) {
    Log::Error("Animator on \"{}\": controller {} has no trigger \"{}\"", Owner().Name(), controller_->name, trigger);
    return;
  }
  triggers_.insert(std::string(trigger));
}

void Animator::ResetTrigger(std::string_view trigger) { triggers_.erase(std::string(trigger)); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!Ready()) return;
  if (layer != 0) Log::Error("Animator on \"{}\": only layer 0 exists; playing \"{}\" there", Owner().Name(), state);
  int index = controller_->FindState(state);
  if (index < 0) {
    Log::Error("Animator on \"{}\": controller {} has no state \"{}\"", Owner().Name(), controller_->name, state);
    return;
  }
  Enter(index, normalizedTime);
  const auto& s = controller_->states[state_];
  if (s.clip) {
    float L = s.Length();
    // time_ itself is never wrapped: in a looping clip of length 2, time 5 shows the pose at 1.
    float t = s.loop && L > 0 ? std::fmod(time_, L) : std::min(time_, L);
    s.clip->Sample(Owner(), t, reported_);  // the new pose shows at once; its events wait for the step
  }
}

const std::string& Animator::CurrentStateName() {
  static const std::string kNone;
  return Ready() ? controller_->states[state_].name : kNone;
}

bool Animator::IsInState(std::string_view state, int layer) { return layer == 0 && CurrentStateName() == state; }

float Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  float L = controller_->states[state_].Length();
  return L > 0 ? time_ / L : 1;
}

// Entering the current state again also raises entries_, which comparing state_ would miss.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  time_ = std::max(0.0f, normalizedTime) * controller_->states[state].Length();
  fresh_ = true;
  ++entries_;
}

// Takes at most one transition, the first that fits. A trigger is erased only when its transition
// is taken, so one blocked by an exit time or by toSelf stays set for a later call.
bool Animator::TakeTriggeredTransition() {
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    for (const auto& t : controller_->transitions) {
      if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
      if (t.trigger.empty() || !triggers_.count(t.trigger)) continue;
      if (t.exitTime && NormalizedTime() + kEpsilon < *t.exitTime) continue;
      if (t.from < 0 && !t.toSelf && t.to == state_) continue;
      triggers_.erase(t.trigger);
      Enter(t.to, 0);
      return true;
    }
  }
  return false;
}

// A transition from a state without a trigger must have an exitTime, because Advance dereferences
// it unchecked.
const AnimatorController::Transition* Animator::ExitTransition() const {
  for (const auto& t : controller_->transitions)
    if (t.from == state_ && t.trigger.empty()) return &t;
  return nullptr;
}

void Animator::Advance(float dt) {
  if (!Ready()) return;
  TakeTriggeredTransition();
  float remaining = std::max(0.0f, dt);
  for (int i = 0; i < kMaxTransitionsPerFrame; ++i) {
    const auto& s = controller_->states[state_];
    const float rate = speed * s.speed;
    const float target = time_ + remaining * rate;
    const unsigned entries = entries_;
    const AnimatorController::Transition* exit = ExitTransition();
    // Requiring a positive rate avoids dividing by zero when paused. With time 0.9, exit at 1,
    // rate 1 and 0.3 s to play, 0.1 s is used here and 0.2 s passes to the next state.
    if (exit && rate > 0) {
      const float exitAt = *exit->exitTime * s.Length();
      if (target + kEpsilon >= exitAt) {
        // Play up to the exit, then hand the rest of the frame to the next state.
        const float used = std::max(0.0f, (exitAt - time_) / rate);
        // Play may have started beyond the exit; the max keeps the clip from jumping back.
        MoveClip(std::max(time_, exitAt));
        if (entries_ != entries) return;  // an event moved the machine itself
        remaining = std::max(0.0f, remaining - used);
        Enter(exit->to, 0);
        continue;
      }
    }
    MoveClip(target);
    if (entries_ != entries) return;
    break;
  }
  TakeTriggeredTransition();  // a trigger held back by an exit time that has now passed
}

void Animator::MoveClip(float to) {
  const auto& s = controller_->states[state_];
  const float from = time_;
  time_ = to;
  if (!s.clip) {
    fresh_ = false;
    return;
  }
  const float L = s.Length();
  const float poseTime = s.loop && L > 0 ? std::fmod(to, L) : std::min(to, L);
  s.clip->Sample(Owner(), poseTime, reported_);
  const bool includeFrom = fresh_;
  // Must be cleared before the events run: a handler that enters a state sets fresh_ again, and
  // clearing it afterwards would lose that state's events at its very start.
  fresh_ = false;
  FireEvents(from, to, includeFrom);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  const auto& state = controller_->states[state_];
  const auto clip = state.clip;  // keeps the clip alive while events run
  const unsigned entries = entries_;
  clip->SendEvents(
      Owner(), from, to, includeFrom, state.loop, [&] { return entries_ == entries && IsActiveAndEnabled(); },
      "Animator");
}

}  // namespace engine
