// ComponentStepper<T, Order>: an engine module that calls FrameStep() on every live, active and enabled
// T in the motion phase at `Order` (motion_modules.h names them). Components join with Join(*this) when
// they wake and leave with Leave(*this) when destroyed.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/motion/motion_modules.h"

namespace engine {

template <class T, int Order>
class ComponentStepper : public EngineModule {
 public:
  explicit ComponentStepper(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Motion, Order, [this] { Step(); });
  }

  static void Join(T& component) {
    Engine& engine = Engine::Current();
    EnsureMotionModules(engine);
    engine.GetModule<ComponentStepper>().items_.emplace_back(&component);
  }
  static void Leave(T& component) {
    if (!Engine::Exists()) return;
    if (auto* self = Engine::Current().FindModule<ComponentStepper>())
      for (auto& item : self->items_)
        if (item.Get() == &component) item.Reset();
  }

  void Step() {
    // Steps may make new components (they start next frame) or destroy them: an index loop, pruned after.
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (T* item = items_[i].Get(); item && item->IsActiveAndEnabled()) item->FrameStep();
    std::erase_if(items_, [](const Ref<T>& item) { return !item; });
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
