/*
 * Passes the container's clips to the manager at creation, provided both references are set.
 */
#include "game/audio/sounds_updater.h"

namespace audio {

void SoundsUpdater::Awake() {
  if (soundsManager && soundContainer) soundsManager->UpdateClips(soundContainer->Clips);
}

}  // namespace audio
