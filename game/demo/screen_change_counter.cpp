#include "game/demo/screen_change_counter.h"

#include "engine/ui/ui_system.h"

namespace demo {

ScreenChangeCounter::ScreenChangeCounter() : ui_(engine::UiSystem::Find()) {
  if (ui_) listening_ = ui_->ScreenChanged.AddListener([count = count_] { ++*count; });
}

ScreenChangeCounter::~ScreenChangeCounter() {
  // The UI system may have gone (the engine closing) while a solver waited.
  if (ui_ && engine::UiSystem::Find() == ui_) ui_->ScreenChanged.RemoveListener(listening_);
}

}  // namespace demo
