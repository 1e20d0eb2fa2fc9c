#include "engine/backend/null/null_window.h"

namespace engine {

void NullWindow::PollEvents(std::vector<InputEvent>& out) {
  for (auto& e : queued_) out.push_back(std::move(e));
  queued_.clear();
}

void NullWindow::PressAt(Vec2 position, PointerSource source, int button) {
  if (down_) Release();
  pointer_ = position;
  source_ = source;
  button_ = button;
  down_ = true;
  Queue({.type = InputEventType::PointerDown, .position = position, .source = source, .button = button});
}

void NullWindow::MoveTo(Vec2 position) {
  pointer_ = position;
  Queue({.type = InputEventType::PointerMove, .position = position, .source = source_, .button = button_});
}

void NullWindow::Release() {
  if (!down_) return;
  down_ = false;
  Queue({.type = InputEventType::PointerUp, .position = pointer_, .source = source_, .button = button_});
}

void NullWindow::DragFromTo(Vec2 from, Vec2 to, int steps) {
  PressAt(from, PointerSource::Touch);
  for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, float(i) / float(steps)));
  Release();
}

}  // namespace engine
