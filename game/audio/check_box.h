// CheckBox: a two-state toggle picture that a tap flips; the base of the two mute toggles. `state`
// on means the sound is audible. The derived toggle stores the value where it belongs.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace audio {

class CheckBox : public engine::Component, public engine::IPointerClickHandler {
 public:
  /// The toggle's picture, and the sprites it shows for on and off.
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> enable;
  std::shared_ptr<engine::Sprite> disable;
  /// On: the sound is audible.
  bool state = true;

  bool State() const { return state; }
  /// Stores the value and passes it on, leaving the picture as it is.
  void SetState(bool value);

  /// A tap: flips the state, passes it on and shows its picture.
  void OnPointerClick(engine::PointerEventData& data) override;
  /// Stores the toggle's value (`state` on: not muted).
  virtual void ChangeSoundManagerValue(bool state) = 0;
  /// The stored mute flag.
  virtual bool GetSoundManagerValue() = 0;

 protected:
  void Start() override;

 private:
  void ShowState();
};

}  // namespace audio
