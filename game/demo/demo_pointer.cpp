/*
 * Turns gestures into touch events on the window's queue. Tap and Swipe are built from Press,
 * MoveTo and Release, which update the stored position and down flag before Send reads them.
 */
#include "game/demo/demo_pointer.h"

namespace demo {

engine::Vec2 DemoPointer::CenterOf(const engine::SceneObject& object) {
  auto corners = object.Rect().WorldCorners();
  // Averaging the four corners gives the centre even when the rectangle is rotated.
  engine::Vec2 sum{};
  for (engine::Vec2 c : corners) sum = {sum.x + c.x, sum.y + c.y};
  return {sum.x / 4, sum.y / 4};
}

void DemoPointer::Send(engine::InputEventType type) {
  window_.Queue({.type = type, .position = at_, .source = engine::PointerSource::Touch});
}

void DemoPointer::Press(engine::Vec2 at) {
  // A finger still down is lifted at its old position first, so downs and ups stay paired.
  if (down_) Release();
  at_ = at;
  down_ = true;
  Send(engine::InputEventType::PointerDown);
}

void DemoPointer::MoveTo(engine::Vec2 at) {
  at_ = at;
  Send(engine::InputEventType::PointerMove);
}

void DemoPointer::Release() {
  if (!down_) return;
  down_ = false;
  Send(engine::InputEventType::PointerUp);
}

engine::Routine DemoPointer::Tap(engine::Vec2 at) {
  Press(at);
  for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
  Release();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
}

engine::Routine DemoPointer::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
  Press(from);
  co_await engine::NextFrame();
  for (int i = 1; i <= frames; ++i) {
    // With 18 frames t runs from 1/18 to 1, so the last move lands exactly on `to`.
    const float t = float(i) / float(frames);
    MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    co_await engine::NextFrame();
  }
  Release();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
}

}  // namespace demo
