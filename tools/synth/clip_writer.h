// ClipWriter: writes a synthesized signal as Ogg Vorbis (through libsndfile) so that the same signal
// always gives the same bytes, and reads it back for measuring.
#pragma once

#include <filesystem>
#include <string>

#include "tools/synth/signal.h"

namespace synth {

/// Writes `signal` to `file` as Ogg Vorbis at `quality` (0..1); false with a message in `error`.
bool WriteOgg(const Signal& signal, const std::filesystem::path& file, double quality, std::string& error);
/// Decodes a clip written by WriteOgg, to measure what the game will play; false with a message in `error`.
bool ReadClip(const std::filesystem::path& file, Signal& signal, std::string& error);

}  // namespace synth
