// ScreenChangeCounter: counts the screen's changes (a resize, F11, a turn) while it lives, so that a
// solver whose finger was on its way when the screen changed can tell and try again, as a child would.
#pragma once

#include <memory>

#include "engine/core/event.h"

namespace engine {
class UiSystem;
}

namespace demo {

class ScreenChangeCounter {
 public:
  /// Starts counting the running UI system's changes (none without one).
  ScreenChangeCounter();
  ~ScreenChangeCounter();
  ScreenChangeCounter(const ScreenChangeCounter&) = delete;
  ScreenChangeCounter& operator=(const ScreenChangeCounter&) = delete;

  /// Changes seen so far.
  int Count() const { return *count_; }

 private:
  std::shared_ptr<int> count_ = std::make_shared<int>(0);
  engine::UiSystem* ui_ = nullptr;
  engine::ListenerId listening_{};
};

}  // namespace demo
