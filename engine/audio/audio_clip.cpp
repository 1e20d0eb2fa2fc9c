#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> gNextClipId{1};

const bool gLoaderRegistered = [] {
  Resources::RegisterLoader<AudioClip>({".ogg", ".wav"}, &AudioClip::FromFile);
  return true;
}();

std::uint32_t ReadLe32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// libsndfile quietly plays what is left of a cut-off file; a clip that ends early is a broken build or
// copy, so it is refused. WAV: the data chunk must be as long as its header says. Ogg: the last page
// must close the stream.
bool IsComplete(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = FileReader::ReadAll(file).value_or(std::vector<unsigned char>{});
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
      std::uint32_t size = ReadLe32(&bytes[at + 4]);
      if (std::memcmp(&bytes[at], "data", 4) == 0) return at + 8 + std::size_t(size) <= bytes.size();
      at += 8 + std::size_t(size) + (size & 1);
    }
    return false;
  }
  if (bytes.size() >= 27 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    for (std::size_t at = bytes.size() - 27 + 1; at-- > 0;)
      if (std::memcmp(&bytes[at], "OggS", 4) == 0) return (bytes[at + 5] & 0x04) != 0;
  }
  return true;
}

// Reads all of an opened file (and closes it); empty with a log line when it is truncated or damaged.
std::vector<std::int16_t> DecodeWholeClip(SNDFILE* sf, const SF_INFO& info, const std::filesystem::path& file) {
  // Floats, not shorts: libsndfile then clamps Vorbis overshoot instead of wrapping it. Read in
  // chunks: a damaged header can claim any length.
  sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  constexpr sf_count_t kChunk = 16384;
  std::vector<float> buffer;
  sf_count_t got = 0;
  for (sf_count_t n = 1; n > 0 && got <= info.frames;) {
    buffer.resize(std::size_t(got + kChunk) * std::size_t(info.channels));
    n = sf_readf_float(sf, buffer.data() + std::size_t(got) * std::size_t(info.channels), kChunk);
    got += std::max<sf_count_t>(n, 0);
  }
  buffer.resize(std::size_t(got) * std::size_t(info.channels));
  int error = sf_error(sf);
  sf_close(sf);
  if (!IsComplete(file)) {
    Log::Error("audio clip {}: cut off (the file ends before its stream does)", file.string());
    return {};
  }
  if (got != info.frames || error != SF_ERR_NO_ERROR) {
    Log::Error("audio clip {}: truncated or damaged (read {} of {} frames)", file.string(), static_cast<long long>(got),
               static_cast<long long>(info.frames));
    return {};
  }
  std::vector<std::int16_t> samples(buffer.size());
  std::transform(buffer.begin(), buffer.end(), samples.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      id_(gNextClipId++) {
  PLAYROOM_ASSERT(channels == 1 || channels == 2, "a clip is mono or stereo");
  PLAYROOM_ASSERT(sampleRate > 0, "a clip needs a sample rate");
  samples_.resize(samples_.size() - samples_.size() % std::size_t(channels));
}

AudioClip::~AudioClip() { (void)gLoaderRegistered; }

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    Log::Error("audio clip {}: cannot open ({})", file.string(), sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
    Log::Error("audio clip {}: unsupported ({} channels, {} Hz, {} frames)", file.string(), info.channels,
               info.samplerate, static_cast<long long>(info.frames));
    sf_close(sf);
    return nullptr;
  }
  // A cut-off Ogg file reports no length at all (the largest count): decoded whole, it is found out.
  const double seconds = double(info.frames) / info.samplerate;
  if (seconds >= kStreamFromSeconds && seconds <= kStreamUpToSeconds) {
    sf_close(sf);
    if (!IsComplete(file)) {
      Log::Error("audio clip {}: cut off (the file ends before its stream does)", file.string());
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file.stem().string(), info.samplerate, info.channels,
                                            std::vector<std::int16_t>{});
    clip->streamed_ = true;
    clip->streamFrames_ = std::size_t(info.frames);
    clip->streamFile_ = file;
    return clip;
  }
  std::vector<std::int16_t> samples = DecodeWholeClip(sf, info, file);
  if (samples.empty()) return nullptr;
  return std::make_shared<AudioClip>(file.stem().string(), info.samplerate, info.channels, std::move(samples));
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
  if (streamed_ && samples_.empty()) {
    SF_INFO info{};
    if (SNDFILE* sf = sf_open(streamFile_.c_str(), SFM_READ, &info)) samples_ = DecodeWholeClip(sf, info, streamFile_);
  }
  return samples_;
}

}  // namespace engine
