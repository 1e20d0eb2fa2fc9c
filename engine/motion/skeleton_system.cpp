/*
 * Holds references to skeletons and steps the enabled ones from an engine phase hook; references
 * that have died or been removed are dropped after the stepping loop.
 */
#include "engine/motion/skeleton_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/motion/skeleton_graphic.h"

namespace engine {

SkeletonSystem::SkeletonSystem(Engine& engine) {
  engine.AddPhaseHook(FramePhase::Motion, kPhaseOrder, [this] { Step(); });
}

void SkeletonSystem::Add(SkeletonGraphic& skeleton) { skeletons_.emplace_back(&skeleton); }

void SkeletonSystem::Remove(SkeletonGraphic& skeleton) {
  // Entries are emptied, not erased, so the indices Step may be looping over stay valid.
  for (auto& s : skeletons_)
    if (s.Get() == &skeleton) s.Reset();
}

void SkeletonSystem::Step() {
  const std::size_t n = skeletons_.size();  // completion handlers may show new skeletons
  for (std::size_t i = 0; i < n; ++i) {
    SkeletonGraphic* s = skeletons_[i].Get();
    if (s && s->IsActiveAndEnabled()) s->Step(Time::DeltaTime());
  }
  std::erase_if(skeletons_, [](const Ref<SkeletonGraphic>& s) { return !s; });
}

}  // namespace engine
