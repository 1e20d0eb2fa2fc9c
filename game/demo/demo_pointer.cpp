#include "game/demo/demo_pointer.h"

namespace demo {

engine::Vec2 DemoPointer::CenterOf(const engine::SceneObject& object) {
  auto corners = object.Rect().WorldCorners();
  engine::Vec2 sum{};
  for (engine::Vec2 c : corners) sum = {sum.x + c.x, sum.y + c.y};
  return {sum.x / 4, sum.y / 4};
}

engine::Routine DemoPointer::Tap(engine::Vec2 at) {
  window_.PressAt(at, engine::PointerSource::Touch);
  for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
  window_.Release();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
}

engine::Routine DemoPointer::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
  window_.PressAt(from, engine::PointerSource::Touch);
  co_await engine::NextFrame();
  for (int i = 1; i <= frames; ++i) {
    const float t = float(i) / float(frames);
    window_.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    co_await engine::NextFrame();
  }
  window_.Release();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
}

}  // namespace demo
