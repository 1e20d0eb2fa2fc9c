#include "game/ui/gated_link.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/window_manager.h"

namespace ui {

bool GatedLink::Open(WindowManager* windows, std::string url, std::function<void()> onPassed) {
  ParentControlWindow* gate = windows ? windows->ShowParentZone() : nullptr;
  if (!gate) {
    engine::Log::Error("The parental gate could not be shown, so {} stays closed", url);
    return false;
  }
  // Bound to the gate: the gate drops it when it closes or asks a new question.
  gate->OnComplete.AddListener(*gate, [url = std::move(url), onPassed = std::move(onPassed)] {
    if (onPassed) onPassed();
    engine::Application::OpenURL(url);
  });
  return true;
}

}  // namespace ui
