/*
 * Requests each motion module by type; the component headers are included because ComponentStepper
 * calls methods on types that motion_modules.h only forward-declares.
 */
#include "engine/motion/motion_modules.h"

#include "engine/core/engine.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/component_stepper.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/motion/tween_manager.h"

namespace engine {

void EnsureMotionModules(Engine& engine) {
  engine.GetModule<TweenManager>();
  engine.GetModule<AnimatorStepper>();
  engine.GetModule<ClipPlayerStepper>();
  engine.GetModule<SkeletonStepper>();
}

}  // namespace engine
