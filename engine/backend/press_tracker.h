// PressTracker: what both windows remember so that no press is left open and no lifecycle change is
// reported twice. A window tells it of every press and release it sees; when the system takes the
// pointer away (focus lost, app paused, mouse gone from the window) it emits one PointerCancel per open
// press, and a release that arrives afterwards for a cancelled press is swallowed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/backend/window.h"

namespace engine {

class PressTracker {
 public:
  /// A press began; returns false for a duplicate (the event should be dropped).
  bool Press(const InputEvent& e) {
    if (IsHeld(e)) return false;
    held_.push_back({e.source, e.button, e.finger, e.position});
    return true;
  }
  /// A move of an open press (or of the mouse without a press); false: a finger that is no longer held.
  bool Move(const InputEvent& e) {
    if (e.source == PointerSource::Mouse) {
      for (Held& h : held_)
        if (h.source == PointerSource::Mouse) h.position = e.position;
      return true;
    }
    for (Held& h : held_)
      if (h.source == PointerSource::Touch && h.finger == e.finger) {
        h.position = e.position;
        return true;
      }
    return false;
  }
  /// A release; false when its press was cancelled (or never seen), so the event should be dropped.
  bool Release(const InputEvent& e) {
    auto it = Find(e);
    if (it == held_.end()) return false;
    held_.erase(it);
    return true;
  }
  bool AnyHeld() const { return !held_.empty(); }
  bool MouseHeld() const {
    return std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.source == PointerSource::Mouse; });
  }

  /// Ends every open press (only mouse presses with `mouseOnly`) with a PointerCancel.
  void CancelAll(std::vector<InputEvent>& out, bool mouseOnly = false) {
    std::vector<Held> kept;
    for (const Held& h : held_) {
      if (mouseOnly && h.source != PointerSource::Mouse) {
        kept.push_back(h);
        continue;
      }
      out.push_back({.type = InputEventType::PointerCancel, .position = h.position, .source = h.source,
                     .button = h.button, .finger = h.finger});
    }
    held_ = std::move(kept);
  }
  /// The app goes to the background: open presses are cancelled, then Pause (once).
  void Pause(std::vector<InputEvent>& out) {
    CancelAll(out);
    if (paused_) return;
    paused_ = true;
    out.push_back({.type = InputEventType::Pause});
  }
  void Resume(std::vector<InputEvent>& out) {
    if (!paused_) return;
    paused_ = false;
    out.push_back({.type = InputEventType::Resume});
  }
  /// Focus lost cancels open presses first; either change is reported once.
  void Focus(bool focused, std::vector<InputEvent>& out) {
    if (!focused) CancelAll(out);
    if (focused == focused_) return;
    focused_ = focused;
    out.push_back({.type = focused ? InputEventType::FocusGained : InputEventType::FocusLost});
  }
  bool Paused() const { return paused_; }
  bool Focused() const { return focused_; }

 private:
  struct Held {
    PointerSource source;
    int button;
    std::int64_t finger;
    Vec2 position;
  };
  std::vector<Held>::iterator Find(const InputEvent& e) {
    return std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
      return h.source == e.source && (e.source == PointerSource::Touch ? h.finger == e.finger : h.button == e.button);
    });
  }
  bool IsHeld(const InputEvent& e) { return Find(e) != held_.end(); }

  std::vector<Held> held_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace engine
