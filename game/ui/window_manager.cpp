/*
 * Keeps one instance per window type, built on first request and reused afterwards, next to a
 * separate list of the windows now open. Showing a window activates it, records it as open and
 * then places it among its siblings, where a later sibling draws on top. Hiding comes back through
 * the hide event, which only removes the open entry, so the instance stays available.
 */
#include "game/ui/window_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/flow/scene_controller.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/parent_control_window.h"

namespace ui {

void WindowManager::Start() {
  onWindowHide.AddListener(*this, [this](Window& w) { RemoveWindowFromActive(w); });
  if (sceneController)
    levelCompleteListener_ =
        sceneController->onLevelComplete.AddListener(*this, [this](int game, int level) { ShowLevelComplete(game, level); });
}

void WindowManager::OnDestroy() {
  if (sceneController) sceneController->onLevelComplete.RemoveListener(levelCompleteListener_);
}

Window* WindowManager::Show(std::type_index type, flow::ArgumentsPtr hashtable, WindowPriority priority) {
  if (!Owner().ActiveInHierarchy()) return nullptr;
  Window* window = nullptr;
  // The last match wins: if an earlier reference has gone null, the window is built again and
  // appended after it.
  for (auto& [t, w] : windowsContainer_)
    if (t == type) window = w.Get();
  if (!window) {
    auto tmpl = std::find_if(windows.begin(), windows.end(), [&](const WindowTemplate& w) { return w.type == type; });
    if (tmpl == windows.end()) {
      engine::Log::Error("WindowManager has no template for the window type {}", type.name());
      return nullptr;
    }
    window = &tmpl->build(Owner());
    windowsContainer_.emplace_back(type, window);
  }
  window->Show(std::move(hashtable));
  // A window that is already open keeps its recorded priority and its place in the list; only the
  // placement below uses the new priority.
  bool open = std::any_of(activeWindows_.begin(), activeWindows_.end(), [&](auto& a) { return a.first == window; });
  if (!open) activeWindows_.emplace_back(window, priority);
  Place(*window, priority);
  return window;
}

void WindowManager::Place(Window& window, WindowPriority priority) {
  if (priority == OpenOverOther) {
    window.Owner().SetAsLastSibling();
    return;
  }
  // Other windows must stay under the lowest one opened over others: if that one is at index 3,
  // this window goes to index 2.
  int m = INT_MAX;
  for (auto& [w, p] : activeWindows_)
    if (w && p == OpenOverOther) m = std::min(m, w->Owner().SiblingIndex());
  // Remove, then insert before the child then at m - 1 (past the end: last).
  window.Owner().SetSiblingIndex(m == INT_MAX ? INT_MAX : m - 1);
  // Overrides the index just set, putting the window behind all its siblings.
  if (priority == Lower) window.Owner().SetAsFirstSibling();
}

void WindowManager::ShowLevelComplete(int /*game*/, int /*level*/) {
  if (Owner().ActiveInHierarchy()) ShowWindow<CompleteLevelWindow>(nullptr, Common);
}

ParentControlWindow* WindowManager::ShowParentZone() { return ShowWindow<ParentControlWindow>(nullptr, OpenOverOther); }

void WindowManager::BackButtonClick() {
  if (soundsManager) {
    // Stopping comes before the click, which would otherwise be cut off with the other sounds.
    soundsManager->Stop();
    soundsManager->StopMusic();
    soundsManager->PlaySound(audio::SoundsTitles::MenuBtnClick);
  }
  auto map = std::make_shared<flow::Arguments>();
  map->Set("show_levels", true);
  if (sceneController) sceneController->onMenuLoad.Invoke(map, false);
}

void WindowManager::RemoveWindowFromActive(Window& window) {
  // Entries whose window no longer exists are dropped in the same pass.
  std::erase_if(activeWindows_, [&](auto& a) { return a.first == &window || !a.first; });
}

}  // namespace ui
