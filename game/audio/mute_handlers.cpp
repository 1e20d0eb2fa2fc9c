#include "game/audio/mute_handlers.h"

#include "game/save/save_manager.h"
#include "game/shell/global_di_handler.h"

namespace audio {

using MuteFlags = save::SaveManager;

void MuteHandler::Awake() { shell::GlobalDIHandler::Resolve(soundsManager); }

void SoundsMuteHandler::ChangeSoundManagerValue(bool state) {
  MuteFlags::SetBool(MuteFlags::SaveKeys::MuteSounds, !state);
  if (soundsManager) soundsManager->Unmute();
}

bool SoundsMuteHandler::GetSoundManagerValue() { return MuteFlags::GetBool(MuteFlags::SaveKeys::MuteSounds, false); }

// Without a manager the flag is still stored, so the choice holds when the music next starts.
void MusicMuteHandler::ChangeSoundManagerValue(bool state) {
  if (soundsManager)
    soundsManager->SetIsMusicMute(!state);
  else
    MuteFlags::SetBool(MuteFlags::SaveKeys::MuteMusic, !state);
}

bool MusicMuteHandler::GetSoundManagerValue() {
  return soundsManager ? soundsManager->IsMusicMute() : MuteFlags::GetBool(MuteFlags::SaveKeys::MuteMusic, false);
}

}  // namespace audio
