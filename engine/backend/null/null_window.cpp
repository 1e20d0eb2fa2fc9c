/*
 * Plays a pointer by script: the pointer calls remember position, source and button, pass each
 * event through the press tracker and queue it until PollEvents hands the queue over in order. The
 * system moments give the tracker that same queue to write into, then bring the pressed flag into
 * line.
 */
#include "engine/backend/null/null_window.h"

namespace engine {

void NullWindow::PollEvents(std::vector<InputEvent>& out) {
  for (auto& e : queued_) out.push_back(std::move(e));
  queued_.clear();
}

void NullWindow::PressAt(Vec2 position, PointerSource source, int button) {
  // Only one press is held at a time, so an open one is first released at its old position.
  if (down_) Release();
  pointer_ = position;
  source_ = source;
  button_ = button;
  down_ = true;
  InputEvent e{.type = InputEventType::PointerDown, .position = position, .source = source, .button = button};
  presses_.Press(e);
  Queue(e);
}

void NullWindow::MoveTo(Vec2 position) {
  pointer_ = position;
  InputEvent e{.type = InputEventType::PointerMove, .position = position, .source = source_, .button = button_};
  presses_.Move(e);
  Queue(e);
}

void NullWindow::Release() {
  if (!down_) return;
  down_ = false;
  InputEvent e{.type = InputEventType::PointerUp, .position = pointer_, .source = source_, .button = button_};
  if (presses_.Release(e)) Queue(e);
}

void NullWindow::Interrupt() {
  presses_.CancelAll(queued_);
  down_ = false;
}

void NullWindow::LeaveWindow() {
  presses_.CancelAll(queued_, /*mouseOnly=*/true);
  // Only mouse presses are cancelled here, so a touch stays down and can still be released later.
  down_ = down_ && source_ == PointerSource::Touch;
}

void NullWindow::SendToBackground() {
  presses_.Pause(queued_);
  down_ = false;
}

void NullWindow::ReturnToForeground() { presses_.Resume(queued_); }

void NullWindow::SetFocus(bool focused) {
  presses_.Focus(focused, queued_);
  if (!focused) down_ = false;
}

void NullWindow::DragFromTo(Vec2 from, Vec2 to, int steps) {
  PressAt(from, PointerSource::Touch);
  for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, float(i) / float(steps)));
  Release();
}

}  // namespace engine
