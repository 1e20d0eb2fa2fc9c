#include "game/audio/sound_btn.h"

#include "game/shell/global_di_handler.h"

namespace audio {

void SoundBtn::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener(*this, [this] { Play(); });
}

void SoundBtn::Play() {
  if (!soundsManager) soundsManager = shell::GlobalDIHandler::GetItem<SoundsManager>();
  if (soundsManager && clip) soundsManager->PlaySound(clip->Name(), false, 1, false);
}

}  // namespace audio
