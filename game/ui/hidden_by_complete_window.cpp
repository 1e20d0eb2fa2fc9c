#include "game/ui/hidden_by_complete_window.h"

#include "engine/core/scene_object.h"
#include "game/flow/scene_controller.h"
#include "game/shell/global_di_handler.h"

namespace ui {

void HiddenByCompleteWindow::OnEnable() {
  // Built hidden, the object first wakes at its game's first completion, before the level is reported.
  if (listening_ || !shell::GlobalDIHandler::Resolve(sceneController)) return;
  listening_ = true;
  sceneController->onLevelComplete.AddListener(*this, [this](int, int) { Owner().SetActive(false); });
}

}  // namespace ui
