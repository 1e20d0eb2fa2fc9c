// The game's sound effects: one recipe per sound title.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/signal.h"

namespace synth {

enum class Kind { Effect, Loop, Music };

struct Recipe {
  std::string title;
  Kind kind;
  std::function<Signal()> render;
};

/// Every effect and effect loop, by title.
std::vector<Recipe> SoundEffects();

}  // namespace synth
