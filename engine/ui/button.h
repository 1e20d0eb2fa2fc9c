// Button: raises onClick when tapped (pressed and released on it with no drag taking over). While held
// its graphic darkens as a press answer; when not interactable (itself or a CanvasGroup above) it is
// dimmed and ignores taps.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler,
               public IPointerEnterHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  /// The graphic that answers presses; default: the first graphic on this object.
  Ref<Graphic> targetGraphic;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Interactable, and every CanvasGroup above lets it be.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_ && inside_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Update() override { ApplyTint(); }
  void OnDisable() override;

 private:
  void ApplyTint();
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace engine
