// AudioStreamReader: reads a streamed clip's file a piece at a time as 16-bit interleaved PCM, so a long
// music loop is never held decoded whole. One reader per playing voice; main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioStreamReader {
 public:
  /// Opens `file` expecting `channels` channels; IsOpen() tells whether that worked (with a log line if not).
  AudioStreamReader(const std::filesystem::path& file, int channels);
  ~AudioStreamReader();
  AudioStreamReader(const AudioStreamReader&) = delete;
  AudioStreamReader& operator=(const AudioStreamReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  /// Fills `out` (whole frames) from the current position; returns the frames read, fewer at the end.
  std::size_t Read(std::span<std::int16_t> out);
  /// Moves to sample frame `frame` from the start; false if the file cannot seek there.
  bool Seek(std::int64_t frame);

 private:
  void* file_ = nullptr;  // SNDFILE*
  int channels_;
  std::vector<float> scratch_;
  std::filesystem::path path_;
};

}  // namespace engine
