/*
 * Turns a component's state flags into its lifecycle callbacks. Each Call method checks its flag
 * and sets it before the callback runs, so a repeated or nested call does nothing. Routines are
 * handed to the scheduler with the component as their owner, which lets them all be stopped
 * together.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

Component::~Component() {
  // The scheduler may already be gone when a component dies, hence the null check.
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOf(*this);
}

UiRect& Component::Rect() const { return owner_->Rect(); }
const std::string& Component::Name() const { return owner_->Name(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the object is active and awoken only the flag changes; CallEnable reads it later.
  if (!owner_->ActiveInHierarchy() || !awoken_) return;
  if (enabled) CallEnable();
  else CallDisable(false);  // disabling a component keeps its routines, deactivating its object does not
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->ActiveInHierarchy()) {
    Log::Error("routine not started: object \"{}\" is inactive", owner_->Name());
    return {};
  }
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Component::StopAllRoutines() {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOf(*this);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
  messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name) {
  bool handled = false;
  // Indexed, with the size read anew each turn, because a handler that registers another may
  // reallocate the vector; a new one of the same name runs in this same pass.
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first != name) continue;
    auto handler = messages_[i].second;  // a handler may register more handlers
    handler();
    handled = true;
  }
  return handled;
}

void Component::CallAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::CallEnable() {
  if (live_ || !enabled_ || destroyed_) return;
  live_ = true;
  OnEnable();
}

void Component::CallDisable(bool stopRoutines) {
  // Comes before the live_ check because a disabled component may still have routines running.
  if (stopRoutines) StopAllRoutines();
  if (!live_) return;
  live_ = false;
  OnDisable();
}

void Component::CallStart() {
  if (started_) return;
  started_ = true;
  Start();
}

void Component::CallDestroy() {
  if (destroyed_) return;
  // Disabling first keeps OnDisable ahead of OnDestroy.
  CallDisable(true);
  destroyed_ = true;
  if (awoken_) OnDestroy();
}

}  // namespace engine
