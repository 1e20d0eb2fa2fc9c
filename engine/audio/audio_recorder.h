// AudioRecorder: collects what the mixer rendered (on any thread) and hands it to the main thread,
// which writes it to a WAV file (--audio-out) or keeps it for a test.
#pragma once

#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {

class AudioRecorder {
 public:
  AudioRecorder() = default;
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  /// Also streams everything recorded to a 16-bit stereo WAV at `sampleRate`; false with a log line on failure.
  bool WriteTo(const std::filesystem::path& file, int sampleRate);
  /// Appends `frames` interleaved stereo frames; safe on the audio thread.
  void Push(const float* samples, int frames);
  /// Moves what was pushed so far to the file, if one is open.
  void Flush();
  /// Takes the samples pushed so far (when no file is open), leaving the recorder empty.
  std::vector<float> Take();

 private:
  std::mutex mutex_;
  std::vector<float> pending_;
  void* file_ = nullptr;  // SNDFILE*
};

}  // namespace engine
