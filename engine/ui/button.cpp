/*
 * Tracks presses from pointer events and turns them, with the interactable state, into a tint on
 * the target graphic and an onClick event. Enter and exit only set a flag; the tint follows on the
 * next Update, which also picks up changes in the groups above.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (SceneObject* o = &Owner(); o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->interactable) return false;
      // Acted on after the loop, so other groups on the same object still count.
      stop |= g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  g->transitionTint = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : Color::White();
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = inside_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Button::OnPointerExit(PointerEventData&) { inside_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  // Checked here as well, because the state can change between press and release.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnDisable() {
  // Without the reset, a button disabled in mid-press could come back pressed.
  pressed_ = inside_ = false;
  if (Graphic* g = targetGraphic.Get()) g->transitionTint = Color::White();
}

}  // namespace engine
