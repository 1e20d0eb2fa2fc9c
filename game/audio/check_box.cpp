/*
 * Flips a two-state toggle and passes each new state to the derived class; Start reads the stored
 * mute flag, so state is its inverse.
 */
#include "game/audio/check_box.h"

namespace audio {

void CheckBox::Start() {
  state = !GetSoundManagerValue();
  ChangeSoundManagerValue(state);
  ShowState();
}

void CheckBox::OnPointerClick(engine::PointerEventData&) {
  state = !state;
  ChangeSoundManagerValue(state);
  ShowState();
}

void CheckBox::SetState(bool value) {
  state = value;
  ChangeSoundManagerValue(state);
}

void CheckBox::ShowState() {
  if (image) image->sprite = state ? enable : disable;
}

}  // namespace audio
