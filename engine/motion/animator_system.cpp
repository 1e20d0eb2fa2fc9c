#include "engine/motion/animator_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/motion/animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) {
  engine.AddPhaseHook(FramePhase::Motion, kPhaseOrder, [this] { Step(); });
}

void AnimatorSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimatorSystem::Remove(Animator& animator) {
  for (auto& a : animators_)
    if (a.Get() == &animator) a.Reset();
}

void AnimatorSystem::Step() {
  // Events may add animators (new objects) or destroy them: index loop over a list that only grows here.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->IsActiveAndEnabled()) a->Advance(a->realtime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
