// SoundContainer: a prepared list of clips (every clip under "Sounds"), so that SoundsUpdater can hand
// them to the manager and no clip has to be loaded on first play.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio {

class SoundContainer {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;

  /// Fills Clips with every clip in the resource folder "Sounds", ordered by name.
  void Load();
};

}  // namespace audio
