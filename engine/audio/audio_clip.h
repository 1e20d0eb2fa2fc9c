// AudioClip: a decoded sound (16-bit PCM, interleaved), loaded from WAV or Ogg Vorbis by resource path:
// engine::Resources::Load<engine::AudioClip>("Sounds/Click"). A missing or damaged file is one log
// line and a null clip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// A clip from interleaved samples; `channels` is 1 or 2.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // Defined out of line: its object file, which registers the Resources loader, is then linked into
  // every program that names the type.
  virtual ~AudioClip();

  /// Decodes a WAV or Ogg Vorbis file; null with a log line if it is missing, unreadable or truncated.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);

  /// The clip's name: its file name without extension ("mixup 1").
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  std::size_t Frames() const { return samples_.size() / std::size_t(channels_); }
  /// Length in seconds.
  double Length() const { return double(Frames()) / sampleRate_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  /// Unique per clip in this run; lets mixers cache their copy of the data.
  std::uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
