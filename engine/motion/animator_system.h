// AnimatorSystem: steps every active animator in the motion phase, after tweens and before skeletons.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineModule {
 public:
  static constexpr int kPhaseOrder = 100;

  explicit AnimatorSystem(Engine& engine);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Step();

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
