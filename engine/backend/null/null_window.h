// The headless window: no display, a fixed size, and a scripted pointer for tests and headless runs
// ("press at, move to, release") and scripted system moments (interruptions, background, focus).
// Each call queues the events the real window would report.
#pragma once

#include <vector>

#include "engine/backend/press_tracker.h"
#include "engine/backend/window.h"

namespace engine {

class NullWindow : public Window {
 public:
  explicit NullWindow(Vec2 size = {1920, 1080}) : size_(size) {}

  Vec2 Size() const override { return size_; }
  void PollEvents(std::vector<InputEvent>& out) override;
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool Fullscreen() const override { return fullscreen_; }
  void SetTextInput(bool active) override { textInput_ = active; }
  bool HasDisplay() const override { return false; }

  /// Resizes the "screen" (a rotation swaps the sides).
  void Resize(Vec2 size) { size_ = size; }
  bool TextInputActive() const { return textInput_; }

  // --- scripted input (pixels, y up) ---
  void PressAt(Vec2 position, PointerSource source = PointerSource::Mouse, int button = 0);
  void MoveTo(Vec2 position);
  void Release();
  /// Press, move in `steps` equal steps, release: a drag as a finger would make it.
  void DragFromTo(Vec2 from, Vec2 to, int steps = 10);
  void Tap(Vec2 position) { PressAt(position); Release(); }
  void PressBack() { Queue({.type = InputEventType::Back}); }
  void TypeText(std::string utf8) { Queue({.type = InputEventType::TextInput, .text = std::move(utf8)}); }
  void PressKey(EditKey key) { Queue({.type = InputEventType::Key, .key = key}); }
  /// The system takes the pointer away mid-press (a call comes in): PointerCancel, no release.
  void Interrupt();
  /// The mouse leaves the window while pressed.
  void LeaveWindow();
  /// The app goes to the background (open presses are cancelled) and comes back.
  void SendToBackground();
  void ReturnToForeground();
  void SetFocus(bool focused);
  void Queue(InputEvent e) override { queued_.push_back(std::move(e)); }

 private:
  Vec2 size_;
  bool fullscreen_ = false;
  bool textInput_ = false;
  Vec2 pointer_;
  PointerSource source_ = PointerSource::Mouse;
  int button_ = 0;
  bool down_ = false;
  PressTracker presses_;
  std::vector<InputEvent> queued_;
};

}  // namespace engine
