// The motion phase's modules — tweens, then animators and clip players, then skeletons — made together
// the first time any of them is needed. A phase hook added while a phase runs can shift the hooks that
// come after it in the list, so they are all in place before the first motion step.
#pragma once

namespace engine {

class Engine;
class Animator;
class ClipPlayer;
class SkeletonGraphic;
template <class T, int Order>
class ComponentStepper;

/// Orders within FramePhase::Motion.
inline constexpr int kTweenPhaseOrder = 0;
inline constexpr int kAnimatorPhaseOrder = 100;
inline constexpr int kSkeletonPhaseOrder = 200;

using AnimatorStepper = ComponentStepper<Animator, kAnimatorPhaseOrder>;
using ClipPlayerStepper = ComponentStepper<ClipPlayer, kAnimatorPhaseOrder>;
using SkeletonStepper = ComponentStepper<SkeletonGraphic, kSkeletonPhaseOrder>;

/// Makes every motion module of `engine` that does not exist yet.
void EnsureMotionModules(Engine& engine);

}  // namespace engine
