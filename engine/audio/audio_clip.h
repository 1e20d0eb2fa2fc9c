// AudioClip: a sound as 16-bit interleaved PCM, loaded from WAV or Ogg Vorbis by resource path:
// engine::Resources::Load<engine::AudioClip>("Sounds/Click"). A missing or damaged file is one log
// line and a null clip. Long files (music loops) are streamed: the clip keeps the file, and the mixer
// reads it a piece at a time while it plays, so no copy of the whole loop stays decoded.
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

  /// Decodes a WAV or Ogg Vorbis file (streams it when it lasts kStreamFromSeconds or more); null with a
  /// log line if it is missing, unreadable or truncated.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  /// Clips this long or longer are streamed from their file (up to a length no real clip has).
  static constexpr double kStreamFromSeconds = 10;
  static constexpr double kStreamUpToSeconds = 3600;

  /// The clip's name: its file name without extension ("mixup 1").
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  std::size_t Frames() const { return streamed_ ? streamFrames_ : samples_.size() / std::size_t(channels_); }
  /// Length in seconds.
  double Length() const { return double(Frames()) / sampleRate_; }
  /// Every sample; a streamed clip decodes its whole file for this (for analysis, never for playing).
  const std::vector<std::int16_t>& Samples() const;
  /// Whether the mixer plays it from its file.
  bool IsStreamed() const { return streamed_; }
  const std::filesystem::path& StreamFile() const { return streamFile_; }
  /// Unique per clip in this run; lets mixers cache their copy of the data.
  std::uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::vector<std::int16_t> samples_;
  std::uint64_t id_;
  bool streamed_ = false;
  std::size_t streamFrames_ = 0;
  std::filesystem::path streamFile_;
};

}  // namespace engine
