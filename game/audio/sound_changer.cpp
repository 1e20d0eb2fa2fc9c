#include "game/audio/sound_changer.h"

namespace audio {

std::string_view SoundChanger::ChooseSound(int& counter, std::string_view a, std::string_view b, std::string_view c) {
  // A counter that was never reset (or set from outside) still lands in the cycle.
  const int at = ((counter % 3) + 3) % 3;
  counter = (at + 1) % 3;
  return at == 0 ? a : at == 1 ? b : c;
}

}  // namespace audio
