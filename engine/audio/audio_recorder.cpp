#include "engine/audio/audio_recorder.h"

#include <sndfile.h>

#include "engine/core/log.h"

namespace engine {

AudioRecorder::~AudioRecorder() {
  Flush();
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
}

bool AudioRecorder::WriteTo(const std::filesystem::path& file, int sampleRate) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) {
    Log::Error("audio: cannot write the mix to {} ({})", file.string(), sf_strerror(nullptr));
    return false;
  }
  // Clip rather than wrap if the mix ever exceeds full scale.
  sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The header stays valid after every write, so a run that is killed still leaves a playable file.
  sf_command(sf, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  std::lock_guard lock(mutex_);
  if (file_) sf_close(static_cast<SNDFILE*>(file_));
  file_ = sf;
  return true;
}

void AudioRecorder::Push(const float* samples, int frames) {
  std::lock_guard lock(mutex_);
  pending_.insert(pending_.end(), samples, samples + 2 * std::size_t(frames));
}

void AudioRecorder::Flush() {
  std::vector<float> chunk;
  {
    std::lock_guard lock(mutex_);
    if (!file_ || pending_.empty()) return;
    chunk.swap(pending_);
  }
  sf_writef_float(static_cast<SNDFILE*>(file_), chunk.data(), sf_count_t(chunk.size() / 2));
}

std::vector<float> AudioRecorder::Take() {
  std::lock_guard lock(mutex_);
  std::vector<float> out;
  out.swap(pending_);
  return out;
}

}  // namespace engine
