#include "game/audio/music_mute_handler.h"

#include "game/save/save_manager.h"
#include "game/shell/global_di_handler.h"

namespace audio {

using save::SaveManager;

void MusicMuteHandler::Awake() {
  shell::GlobalDIHandler::Resolve(soundsManager);
}

// Without a manager the flag is still stored, so the choice holds when the music next starts.
void MusicMuteHandler::ChangeSoundManagerValue(bool state) {
  if (soundsManager)
    soundsManager->SetIsMusicMute(!state);
  else
    SaveManager::SetBool(SaveManager::SaveKeys::MuteMusic, !state);
}

bool MusicMuteHandler::GetSoundManagerValue() {
  return soundsManager ? soundsManager->IsMusicMute() : SaveManager::GetBool(SaveManager::SaveKeys::MuteMusic, false);
}

}  // namespace audio
