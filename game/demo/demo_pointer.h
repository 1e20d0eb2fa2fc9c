// DemoPointer: the demo's finger. Taps and swipes go through the window's input queue (the headless
// window's or a real one's), the same path a real touch takes (event system, raycasts, buttons, drags); positions are read from where
// objects are on screen. Each gesture is a routine that spans the frames a child's touch would.
#pragma once

#include "engine/backend/window.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace demo {

class DemoPointer {
 public:
  explicit DemoPointer(engine::Window& window) : window_(window) {}

  /// The centre of `object`'s rectangle on screen, in pixels (y up).
  static engine::Vec2 CenterOf(const engine::SceneObject& object);

  /// Press, hold for a few frames, release at `at` (pixels).
  engine::Routine Tap(engine::Vec2 at);
  /// Press at `from`, move to `to` over `frames` frames, release: a finger's swipe.
  engine::Routine Swipe(engine::Vec2 from, engine::Vec2 to, int frames = 18);

  /// The parts of a longer gesture (a drag with turns and pauses): finger down, moved, lifted.
  void Press(engine::Vec2 at);
  void MoveTo(engine::Vec2 at);
  void Release();

 private:
  void Send(engine::InputEventType type);

  engine::Window& window_;
  engine::Vec2 at_{};
  bool down_ = false;
};

}  // namespace demo
