/*
 * Hooks the button's click in Awake and resolves the sounds manager at each click, playing nothing
 * without manager or clip.
 */
#include "game/audio/sound_btn.h"

#include "game/shell/global_di_handler.h"

namespace audio {

void SoundBtn::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener(*this, [this] { Play(); });
}

void SoundBtn::Play() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager && clip) soundsManager->PlaySound(clip->Name(), false, 1, false);
}

}  // namespace audio
