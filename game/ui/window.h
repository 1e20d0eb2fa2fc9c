// Window: the base of every pop-up window; shown and hidden by activating and deactivating its object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/arguments.h"

namespace ui {

class WindowManager;

class Window : public engine::Component {
 public:
  /// The window's group opacity and touch blocking (scene configuration).
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Found through the service lookup when first needed.
  engine::Ref<WindowManager> windowManager;

  /// Activates the window; windows that override it call this first.
  virtual void Show(flow::ArgumentsPtr hashtable);
  /// Leaves the manager's open windows, then deactivates the window.
  virtual void Hide();

 protected:
  /// The creation step of a window type (runs when the component is created).
  virtual void OnCreate() {}
  void Awake() override { OnCreate(); }
};

}  // namespace ui
