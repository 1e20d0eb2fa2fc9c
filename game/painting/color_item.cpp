/*
 * Runs a palette button from its entrance to its taps. Initialize hides the image and starts a
 * routine that later has the grid place the buttons, records the position and shows the image,
 * after which Update settles the scale. Taps reach the palette through colorContainer, and the
 * static ActiveColor, shared by the buttons, filters out repeated choices.
 */
#include "game/painting/color_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "game/audio/sounds_titles.h"
#include "game/painting/color_bg.h"
#include "game/painting/color_container.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace painting {

void ColorItem::Awake() {
  // The lambda calls the virtual OnClick, so a TopElement reacts in its own way.
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { OnClick(); });
  shell::GlobalDIHandler::Resolve(soundsManager);
}

void ColorItem::Initialize(engine::Color color, ColorContainer& container, float animDelay) {
  // Clears the shared choice, so that a tap after a rebuild is not taken for a repeat.
  ActiveColor = {0, 0, 0, 0};
  currentColor = color;
  if (image) {
    image->color = color;
    image->Owner().SetActive(false);
  }
  colorContainer = &container;
  if (Owner().ActiveInHierarchy()) StartRoutine(StartAnimationCorutine(animDelay));
}

void TopElement::Initialize(engine::Color /*color*/, ColorContainer& container, float animDelay) {
  colorContainer = &container;
  if (image) image->Owner().SetActive(false);
  StartRoutine(StartAnimationCorutine(animDelay));
}

engine::Routine ColorItem::StartAnimationCorutine(float /*delay*/) {
  // Every button enters on the next frame: the palette's own animation carries the entrance.
  co_await shell::Yielders::Get(0);
  // The grid places the buttons once (this may run before the frame's layout), then lets them be.
  if (colorContainer && colorContainer->layoutGroup && colorContainer->layoutGroup->Enabled()) {
    // The first button to get here does this for the whole grid; the others find it off.
    // targetPosition must be read afterwards.
    colorContainer->layoutGroup->SetLayout();
    colorContainer->layoutGroup->SetEnabled(false);
  }
  targetPosition = Rect().anchoredPosition;
  Rect().localScale = startScale;
  if (image) image->Owner().SetActive(true);
  entering_ = true;
}

void ColorItem::Update() {
  if (!entering_) return;
  engine::Vec3& s = Rect().localScale;
  // speed / 4 is 15, clamped to 1, so a single Update takes (0.9, 1.1, 1) to exactly 1 and the
  // exact comparison below ends the entrance.
  const float k = std::min(speed / 4, 1.0f);
  s = {s.x + (1 - s.x) * k, s.y + (1 - s.y) * k, s.z + (1 - s.z) * k};
  if (s.x == 1 && s.y == 1 && s.z == 1) entering_ = false;
}

void ColorItem::BringForward() {
  // Highlight last, then the button, which leaves the highlight just behind it. The entrance has
  // turned the grid off, so the new order moves no button.
  if (colorContainer && colorContainer->colorBg) colorContainer->colorBg->Owner().SetAsLastSibling();
  Owner().SetAsLastSibling();
}

void ColorItem::PlayChooseSound() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::ChooseColor);
}

void ColorItem::OnClick() {
  // Compared by value: two buttons of equal colour count as one choice.
  if (currentColor == ActiveColor || !colorContainer) return;
  ActiveColor = currentColor;
  // Comes before the grow tween, because ResetState kills the tweens of this button too.
  colorContainer->ResetContainers();
  colorContainer->onColorChanged.Invoke(currentColor);
  if (colorContainer->colorBg) colorContainer->colorBg->SetPosition(Rect().anchoredPosition);
  engine::Tween::Scale(Rect(), {.to = bigScale, .duration = scaleTime});
  PlayChooseSound();
  BringForward();
}

void TopElement::OnClick() {
  const engine::Color white{1, 1, 1, 1};
  if (ActiveColor == white || !colorContainer) return;
  ActiveColor = white;
  colorContainer->onColorChanged.Invoke(white);
  if (colorContainer->colorBg) colorContainer->colorBg->SetPosition(Rect().anchoredPosition);
  BringForward();
  PlayChooseSound();
}

void ColorItem::ResetState() {
  // Otherwise Update could go on setting the scale against the tween.
  entering_ = false;
  engine::Tween::KillTarget(Owner());
  engine::Tween::Scale(Rect(), {.to = {1, 1, 1}, .duration = scaleTime});
}

void ColorItem::MarkAsSelected() { StartRoutine(MarkAsSelectedAfterDelay()); }

engine::Routine ColorItem::MarkAsSelectedAfterDelay() {
  // Lets the entrance finish first; earlier, the button might not be placed yet and Update could
  // overwrite bigScale.
  co_await shell::Yielders::Get(0.1f);
  engine::Log::Info("+++MarkAsSelectedAfterDelay");
  Rect().localScale = bigScale;
  if (colorContainer && colorContainer->colorBg) colorContainer->colorBg->SetPosition(Rect().anchoredPosition);
  BringForward();
}

}  // namespace painting
