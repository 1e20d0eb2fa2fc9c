// The five music loops (menu, put-in, Mixup, jigsaw, painting): each its own key, tempo and instruments.
#pragma once

#include <vector>

#include "tools/synth/sound_effects.h"

namespace synth {

std::vector<Recipe> MusicTracks();

}  // namespace synth
