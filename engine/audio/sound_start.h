// SoundStart: what the audio system reports each time a source starts a sound.
#pragma once

#include <string>

namespace engine {

struct SoundStart {
  double time = 0;     // game time, seconds
  std::string source;  // AudioSource::Label()
  std::string clip;    // the clip's name
  float volume = 1;
  bool loop = false;
  float pitch = 1;
};

}  // namespace engine
