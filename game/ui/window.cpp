/*
 * Toggles a window's object, and on hiding first notifies the window manager, if one resolves, so
 * its open list stays current.
 */
#include "game/ui/window.h"

#include "engine/core/scene_object.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/window_manager.h"

namespace ui {

void Window::Show(flow::ArgumentsPtr /*hashtable*/) { Owner().SetActive(true); }

void Window::Hide() {
  shell::GlobalDIHandler::Resolve(windowManager);
  if (windowManager) windowManager->onWindowHide.Invoke(*this);
  Owner().SetActive(false);
}

}  // namespace ui
