// Yielders: shared wait objects for delayed routines, and WaitAndDo.
#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace shell {

class Yielders {
 public:
  /// The wait for `seconds`, created on first request and the same object for every later one.
  static const engine::Wait& Get(float seconds);
  /// The shared wait until the end of the current frame.
  static const engine::EndOfFrame& EndOfFrame();
  /// The shared wait until the next fixed step.
  static const engine::FixedStep& FixedUpdate();
  /// A routine (started by the caller on one of its components) that waits `delay`, then calls
  /// `onComplete` if it is set.
  static engine::Routine WaitAndDo(float delay, std::function<void()> onComplete);
};

}  // namespace shell
