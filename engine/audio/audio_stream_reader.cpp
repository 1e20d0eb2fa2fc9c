/*
 * Feeds the mixer's stream buffer from a sound file through libsndfile. file_ is set only after
 * the open and the channel check succeed, so a reader that failed yields no frames and refuses to
 * seek, which the mixer takes as the end of the stream.
 */
#include "engine/audio/audio_stream_reader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioStreamReader::AudioStreamReader(const std::filesystem::path& file, int channels)
    : channels_(channels), path_(file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    Log::Error("audio stream {}: cannot open ({})", file.string(), sf_strerror(nullptr));
    return;
  }
  // The mixer lays out its buffer by the clip's channel count, so a file that has changed since
  // the clip was loaded can't be used.
  if (info.channels != channels) {
    Log::Error("audio stream {}: has {} channels now, not {}", file.string(), info.channels, channels);
    sf_close(sf);
    return;
  }
  // As for decoded clips: Vorbis overshoot is clamped, not wrapped.
  sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  file_ = sf;
}

AudioStreamReader::~AudioStreamReader() {
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

std::size_t AudioStreamReader::Read(std::span<std::int16_t> out) {
  if (!file_) return 0;
  // Rounds down to whole frames: room for 7 stereo samples reads 3 frames and leaves the last
  // sample untouched.
  const std::size_t frames = out.size() / std::size_t(channels_);
  scratch_.resize(frames * std::size_t(channels_));
  const sf_count_t got = std::max<sf_count_t>(0, sf_readf_float(static_cast<SNDFILE*>(file_), scratch_.data(), sf_count_t(frames)));
  // The same rounding as a decoded clip, so a streamed loop sounds exactly like one held whole.
  std::transform(scratch_.begin(), scratch_.begin() + got * channels_, out.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return std::size_t(got);
}

bool AudioStreamReader::Seek(std::int64_t frame) {
  if (!file_) return false;
  if (sf_seek(static_cast<SNDFILE*>(file_), sf_count_t(frame), SEEK_SET) < 0) {
    Log::Error("audio stream {}: cannot seek to frame {}", path_.string(), frame);
    return false;
  }
  return true;
}

}  // namespace engine
