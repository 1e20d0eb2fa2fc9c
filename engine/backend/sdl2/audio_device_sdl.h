// The SDL2 audio device: plays the mix on the system's sound card. When there is none (or SDL's
// drivers all fail) it falls back to SDL's dummy driver, which pulls at the real rate in silence,
// so the game keeps running on time.
#pragma once

#include <memory>

#include "engine/backend/audio_device.h"

namespace engine {

/// Opens the default output device (or the dummy driver); null only if even that fails.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

}  // namespace engine
