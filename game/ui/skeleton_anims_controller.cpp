/*
 * Alternates two animations through a shared counter: enabling picks one and listens for its
 * completion, completion closes the object, and disabling hides both graphics.
 */
#include "game/ui/skeleton_anims_controller.h"

#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace ui {

void SkeletonAnimsController::Awake() { engine::Log::Info("Init animator"); }

void SkeletonAnimsController::ResetAnim() {
  engine::Ref<engine::SkeletonGraphic> pick = animsCounter != 0 ? skeletonAnimation2 : skeletonAnimation;
  // Drops the previous activation's listener first; otherwise listeners would pile up and one
  // completion would call Close several times.
  if (subscribedTo_) subscribedTo_->AnimationState().complete.RemoveListener(completion_);
  subscribedTo_.Reset();
  if (pick) {
    pick->Owner().SetActive(true);
    completion_ = pick->AnimationState().complete.AddListener(*this, [this](const engine::TrackEntry&) { Close(); });
    subscribedTo_ = pick;
  }
  // Flips even when the picked graphic is missing, so the turn passes to the other one regardless.
  animsCounter = animsCounter != 0 ? 0 : 1;
  onEnableEvent.Invoke();
}

void SkeletonAnimsController::Close() {
  engine::Log::Info("Closing");
  Owner().SetActive(false);
  onCloseEvent.Invoke();
}

void SkeletonAnimsController::OnDisable() {
  if (skeletonAnimation) skeletonAnimation->Owner().SetActive(false);
  if (skeletonAnimation2) skeletonAnimation2->Owner().SetActive(false);
  Owner().SetActive(false);
  onCloseEvent.Invoke();
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep skeletonAnimsRunState{SkeletonAnimsController::animsCounter};
}  // namespace

}  // namespace ui
