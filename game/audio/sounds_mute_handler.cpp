/*
 * Keeps the sound-effects toggle in the saved settings and notifies the sounds manager after each
 * change; with no manager, only the saved flag changes.
 */
#include "game/audio/sounds_mute_handler.h"

#include "game/save/save_manager.h"
#include "game/shell/global_di_handler.h"

namespace audio {

using save::SaveManager;

void SoundsMuteHandler::Awake() {
  shell::GlobalDIHandler::Resolve(soundsManager);
}

void SoundsMuteHandler::ChangeSoundManagerValue(bool state) {
  // Stored before the manager is called, so anything reading the flag from then on sees the new
  // value.
  SaveManager::SetBool(SaveManager::SaveKeys::MuteSounds, !state);
  if (soundsManager) soundsManager->Unmute();
}

bool SoundsMuteHandler::GetSoundManagerValue() {
  return SaveManager::GetBool(SaveManager::SaveKeys::MuteSounds, false);
}

}  // namespace audio
