// SkeletonSystem: steps every active skeleton graphic in the motion phase, after animators.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class SkeletonGraphic;

class SkeletonSystem : public EngineModule {
 public:
  static constexpr int kPhaseOrder = 200;

  explicit SkeletonSystem(Engine& engine);

  void Add(SkeletonGraphic& skeleton);
  void Remove(SkeletonGraphic& skeleton);
  void Step();

 private:
  std::vector<Ref<SkeletonGraphic>> skeletons_;
};

}  // namespace engine
