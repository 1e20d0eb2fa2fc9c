/*
 * Turns the device's back key into a click on the frontmost usable back control. Press searches
 * the loaded scenes afresh each time, so screens need not report when they open or close.
 */
#include "game/ui/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ui/back_control.h"

namespace ui {

void BackKey::Awake() {
  engine::UiSystem::Get().BackPressed.AddListener(*this, [] { Press(); });
}

engine::Button* BackKey::FrontBackControl() {
  engine::Engine& engine = engine::Engine::Current();
  engine::Button* front = nullptr;
  // Scenes and their objects are drawn in this order, so the last one found is in front.
  for (std::size_t i = 0; i < engine.SceneCount(); ++i)
    for (BackControl* control : engine.SceneAt(i).FindObjectsOfType<BackControl>()) {
      auto* button = control->Owner().GetComponent<engine::Button>();
      // Later matches replace earlier ones: with usable controls in scenes 0 and 1, scene 1's
      // wins. A disabled or non-interactable button is passed over, so one drawn behind it can be
      // chosen.
      if (button && button->Enabled() && button->IsInteractable()) front = button;
    }
  return front;
}

bool BackKey::Press() {
  engine::Button* button = FrontBackControl();
  if (!button) return false;
  engine::Log::Info("back key: {}", button->Owner().Name());
  button->onClick.Invoke();
  return true;
}

}  // namespace ui
