// ClipWriter: writes a synthesized signal as Ogg Vorbis (through libsndfile) so that the same signal
// always gives the same bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tools/synth/signal.h"

namespace synth {

/// Writes `signal` to `file` as Ogg Vorbis at `quality` (0..1); false with a message in `error`.
bool WriteOgg(const Signal& signal, const std::filesystem::path& file, double quality, std::string& error);

}  // namespace synth
