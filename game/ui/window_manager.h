// WindowManager: creates each pop-up window once from its template, re-shows it, and orders the open
// windows on screen by the priority they were opened with. Also carries the games' back button.
#pragma once

#include <climits>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/flow/arguments.h"
#include "game/shell/perstitent_object.h"
#include "game/ui/window.h"

namespace audio {
class SoundsManager;
}
namespace flow {
class SceneController;
}

namespace ui {

class ParentControlWindow;

/// How a window builds itself under a parent: one per window type.
struct WindowTemplate {
  std::type_index type;
  std::function<Window&(engine::SceneObject& parent)> build;
};

class WindowManager : public shell::PerstitentObject<WindowManager> {
 public:
  enum WindowPriority { Common = 0, OpenOverOther = 1, Lower = 2 };

  /// The window templates, one per window type (scene configuration).
  std::vector<WindowTemplate> windows;
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  /// Called by a window when it hides.
  engine::Event<Window&> onWindowHide;

  /// Shows the window of type T (created once from its template); none while this object is inactive.
  template <class T>
  T* ShowWindow(flow::ArgumentsPtr hashtable, WindowPriority priority) {
    return dynamic_cast<T*>(Show(std::type_index(typeid(T)), std::move(hashtable), priority));
  }
  /// Registered on the level-complete callbacks: shows the level-complete window.
  void ShowLevelComplete(int game, int level);
  /// Shows the parental gate over every other window; null while this object is inactive.
  ParentControlWindow* ShowParentZone();
  /// Stops sounds and music, clicks, and returns to the game's level screen.
  void BackButtonClick();
  void RemoveWindowFromActive(Window& window);
  /// The open windows with the priority each was opened with, in opening order.
  const std::vector<std::pair<engine::Ref<Window>, WindowPriority>>& ActiveWindows() const { return activeWindows_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Window* Show(std::type_index type, flow::ArgumentsPtr hashtable, WindowPriority priority);
  void Place(Window& window, WindowPriority priority);

  std::vector<std::pair<std::type_index, engine::Ref<Window>>> windowsContainer_;
  std::vector<std::pair<engine::Ref<Window>, WindowPriority>> activeWindows_;
  engine::ListenerId levelCompleteListener_{};
};

}  // namespace ui
