#include "game/ui/menu_buttons_group.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace ui {

void MenuButtonsGroup::Start() {
  ownScale_ = Rect().localScale;
  started_ = true;
  ChangeScale();
  engine::UiSystem::OnScreenChanged(*this, [this] { StartRoutine(RefitWhenLaidOut()); });
}

void MenuButtonsGroup::OnEnable() {
  // Shown again after the screen changed while the menu was hidden: fitted to the screen of now.
  if (!started_) return;
  Rect().localScale = ownScale_;
  ChangeScale();
}

engine::Routine MenuButtonsGroup::RefitWhenLaidOut() {
  // The canvas takes its new width in this frame's layout.
  co_await engine::EndOfFrame();
  Rect().localScale = ownScale_;
  ChangeScale();
}

void MenuButtonsGroup::ChangeScale() {
  if (!leftButton || !screenData) {
    engine::Log::Error("MenuButtonsGroup on \"{}\" lacks its left button or screen data; the buttons keep their size",
                       Owner().Name());
    return;
  }
  const engine::UiRect& button = leftButton->Rect();
  engine::Vec3& scale = Rect().localScale;
  const float halfCanvas = screenData->Width() / 2;
  auto leftEdge = [&] { return std::fabs((button.anchoredPosition.x - button.Size().x / 2) * scale.x); };
  // A canvas of no width can never hold the button: stop at the smallest step instead of shrinking past zero.
  while (leftEdge() >= halfCanvas && scale.x > 0.015f) scale = {scale.x - 0.01f, scale.y - 0.01f, scale.z - 0.01f};
}

}  // namespace ui
