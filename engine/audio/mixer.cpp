#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <stdlib.h>

#include <algorithm>
#include <span>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

std::vector<ALCint> Attributes(int sampleRate) {
  // No HRTF and no limiter: the mix stays linear, which the levels of our clips are made for.
  return {ALC_FORMAT_CHANNELS_SOFT,
          ALC_STEREO_SOFT,
          ALC_FORMAT_TYPE_SOFT,
          ALC_FLOAT_SOFT,
          ALC_FREQUENCY,
          sampleRate,
          ALC_HRTF_SOFT,
          ALC_FALSE,
          ALC_OUTPUT_LIMITER_SOFT,
          ALC_FALSE,
          0};
}

// Cubic resampling keeps pitched loops (up to 3x) clean at a small cost.
int FindResampler(std::string_view name) {
  if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
  ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
  for (ALint i = 0; i < count; ++i)
    if (const ALchar* n = alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i); n && name == n) return i;
  return -1;
}

}  // namespace

Mixer::~Mixer() { Close(); }

void Mixer::UseLoopbackOnly() { ::setenv("ALSOFT_DRIVERS", "null", 0); }

bool Mixer::Open(int sampleRate) {
  Close();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Error("audio: OpenAL has no loopback rendering; the mix is silent");
    return false;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    Log::Error("audio: cannot open OpenAL's loopback device; the mix is silent");
    return false;
  }
  if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    Log::Error("audio: OpenAL cannot render stereo float at {} Hz; the mix is silent", sampleRate);
    alcCloseDevice(device);
    return false;
  }
  std::vector<ALCint> attributes = Attributes(sampleRate);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Error("audio: cannot create an OpenAL context; the mix is silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  sampleRate_ = sampleRate;
  alDistanceModel(AL_NONE);
  resampler_ = FindResampler("Cubic");
  return true;
}

bool Mixer::SetSampleRate(int sampleRate) {
  if (!device_) return Open(sampleRate);
  if (sampleRate == sampleRate_) return true;
  std::vector<ALCint> attributes = Attributes(sampleRate);
  if (!alcIsExtensionPresent(Dev(device_), "ALC_SOFT_HRTF") || !alcResetDeviceSOFT(Dev(device_), attributes.data())) {
    Log::Error("audio: cannot switch the mix to {} Hz", sampleRate);
    return false;
  }
  sampleRate_ = sampleRate;
  return true;
}

void Mixer::Close() {
  if (!device_) return;
  // Voices have been destroyed by their owners by now, so no buffer is attached any more.
  for (auto& [voice, stream] : streams_) alDeleteBuffers(kStreamBuffers, stream.buffers.data());
  streams_.clear();
  for (auto& [id, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
  device_ = context_ = nullptr;
  sampleRate_ = 0;
}

void Mixer::Render(float* out, int frames) {
  if (!device_) {
    std::memset(out, 0, sizeof(float) * 2 * std::size_t(frames));
    return;
  }
  alcRenderSamplesSOFT(Dev(device_), out, frames);
}

void Mixer::SetMasterGain(float gain) {
  if (device_) alListenerf(AL_GAIN, std::max(0.0f, gain));
}

Mixer::Voice Mixer::CreateVoice() {
  if (!device_) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) {
    Log::Error("audio: OpenAL has no more voices");
    return 0;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  if (resampler_ >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler_);
  return source;
}

void Mixer::DestroyVoice(Voice voice) {
  if (!device_ || !voice) return;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  DropStream(voice);
  alDeleteSources(1, &voice);
}

unsigned Mixer::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = buffers_.find(clip->Id()); it != buffers_.end()) return it->second.buffer;
  PruneBuffers();
  // Mono clips go in as two equal channels: played as direct channels they reach both speakers at
  // full level, where OpenAL's panner would lower a centred mono source by about 4.5 dB.
  std::vector<std::int16_t> stereo;
  const std::vector<std::int16_t>* data = &clip->Samples();
  if (clip->Channels() == 1) {
    stereo.resize(clip->Samples().size() * 2);
    for (std::size_t i = 0; i < clip->Samples().size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = clip->Samples()[i];
    data = &stereo;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_STEREO16, data->data(), ALsizei(data->size() * sizeof(std::int16_t)),
               clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("audio: cannot upload the clip \"{}\"", clip->Name());
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip->Id()] = {clip, buffer};
  return buffer;
}

// A clip that nobody holds any more is attached to no voice, so its buffer can go.
void Mixer::PruneBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Mixer::SetClip(Voice voice, const std::shared_ptr<AudioClip>& clip) {
  if (!device_ || !voice) return;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  // The loop flag lives in the stream while one plays (a queue must not loop in OpenAL), else in the source.
  ALint looping = AL_FALSE;
  alGetSourcei(voice, AL_LOOPING, &looping);
  if (auto it = streams_.find(voice); it != streams_.end()) looping = it->second.loop ? AL_TRUE : AL_FALSE;
  DropStream(voice);
  if (clip && clip->IsStreamed()) {
    Stream& stream = streams_[voice];
    stream.clip = clip;
    stream.loop = looping == AL_TRUE;
    stream.reader = std::make_unique<AudioStreamReader>(clip->StreamFile(), clip->Channels());
    alGenBuffers(kStreamBuffers, stream.buffers.data());
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    return;
  }
  alSourcei(voice, AL_LOOPING, looping);
  alSourcei(voice, AL_BUFFER, ALint(clip && !clip->Samples().empty() ? BufferFor(clip) : 0));
}

void Mixer::DropStream(Voice voice) {
  auto it = streams_.find(voice);
  if (it == streams_.end()) return;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteBuffers(kStreamBuffers, it->second.buffers.data());
  streams_.erase(it);
}

bool Mixer::QueueStreamBuffer(Voice voice, Stream& stream, unsigned buffer) {
  if (stream.ended || !stream.reader) return false;
  const int channels = stream.clip->Channels();
  const auto want = std::size_t(stream.clip->SampleRate() * kStreamQueueSeconds / kStreamBuffers);
  std::vector<std::int16_t> read(want * std::size_t(channels));
  std::size_t got = 0;
  bool seeked = false;
  while (got < want) {
    const std::size_t n = stream.reader->Read(std::span(read).subspan(got * std::size_t(channels)));
    got += n;
    if (got == want) break;
    // The file's end: a loop goes on from its start, anything else ends here. A file that gives
    // nothing right after a seek is broken: it ends rather than spinning.
    if (!stream.loop || (n == 0 && seeked) || !stream.reader->Seek(0)) {
      stream.ended = true;
      break;
    }
    seeked = true;
  }
  if (got == 0) return false;
  // Mono goes in as two equal channels, as for clips held whole.
  streamScratch_.resize(got * 2);
  for (std::size_t i = 0; i < got; ++i) {
    streamScratch_[2 * i] = read[i * std::size_t(channels)];
    streamScratch_[2 * i + 1] = read[i * std::size_t(channels) + std::size_t(channels - 1)];
  }
  alBufferData(buffer, AL_FORMAT_STEREO16, streamScratch_.data(), ALsizei(streamScratch_.size() * sizeof(std::int16_t)),
               stream.clip->SampleRate());
  alSourceQueueBuffers(voice, 1, &buffer);
  stream.queuedFrames.push_back(got);
  return true;
}

void Mixer::StartStream(Voice voice, Stream& stream) {
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  stream.queuedFrames.clear();
  const auto frames = std::int64_t(stream.clip->Frames());
  stream.headFrame = frames > 0 ? std::clamp<std::int64_t>(stream.startFrame, 0, frames - 1) : 0;
  stream.startFrame = 0;
  stream.ended = !stream.reader || !stream.reader->IsOpen() || !stream.reader->Seek(stream.headFrame);
  for (unsigned buffer : stream.buffers)
    if (!QueueStreamBuffer(voice, stream, buffer)) break;
  stream.playing = !stream.queuedFrames.empty();
  if (stream.playing) alSourcePlay(voice);
}

void Mixer::Update() {
  if (!device_) return;
  for (auto& [voice, stream] : streams_) {
    if (!stream.playing) continue;
    ALint processed = 0;
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
    const auto frames = std::int64_t(stream.clip->Frames());
    for (; processed > 0 && !stream.queuedFrames.empty(); --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(voice, 1, &buffer);
      stream.headFrame = (stream.headFrame + std::int64_t(stream.queuedFrames.front())) % std::max<std::int64_t>(frames, 1);
      stream.queuedFrames.pop_front();
      QueueStreamBuffer(voice, stream, buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // A frame that stalled longer than the queue lets the source run dry: it goes on where it stopped.
    if (state != AL_PLAYING && state != AL_PAUSED) {
      if (stream.queuedFrames.empty()) stream.playing = false;
      else alSourcePlay(voice);
    }
  }
}

void Mixer::Play(Voice voice) {
  if (!device_ || !voice) return;
  if (auto it = streams_.find(voice); it != streams_.end()) StartStream(voice, it->second);
  else alSourcePlay(voice);
}

void Mixer::Stop(Voice voice) {
  if (!device_ || !voice) return;
  alSourceStop(voice);
  if (auto it = streams_.find(voice); it != streams_.end()) {
    alSourcei(voice, AL_BUFFER, 0);
    it->second.queuedFrames.clear();
    it->second.playing = false;
  }
}

void Mixer::SetGain(Voice voice, float gain) {
  if (device_ && voice) alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void Mixer::SetPitch(Voice voice, float pitch) {
  if (device_ && voice) alSourcef(voice, AL_PITCH, pitch);
}

void Mixer::SetLooping(Voice voice, bool loop) {
  if (!device_ || !voice) return;
  if (auto it = streams_.find(voice); it != streams_.end()) it->second.loop = loop;
  else alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool Mixer::IsPlaying(Voice voice) const {
  if (!device_ || !voice) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (auto it = streams_.find(voice); it != streams_.end())
    return it->second.playing && (state == AL_PLAYING || !it->second.queuedFrames.empty());
  return state == AL_PLAYING;
}

double Mixer::Position(Voice voice) const {
  if (!device_ || !voice) return 0;
  if (auto it = streams_.find(voice); it != streams_.end()) {
    const Stream& stream = it->second;
    const double rate = stream.clip->SampleRate();
    if (!stream.playing) return double(stream.startFrame) / rate;
    ALint offset = 0;  // frames into the queue
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    const auto frames = std::max<std::int64_t>(std::int64_t(stream.clip->Frames()), 1);
    return double((stream.headFrame + offset) % frames) / rate;
  }
  ALfloat seconds = 0;
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void Mixer::SetPosition(Voice voice, double seconds) {
  if (!device_ || !voice) return;
  if (auto it = streams_.find(voice); it != streams_.end()) {
    Stream& stream = it->second;
    stream.startFrame = std::int64_t(std::max(0.0, seconds) * stream.clip->SampleRate());
    if (stream.playing) StartStream(voice, stream);
    return;
  }
  alSourcef(voice, AL_SEC_OFFSET, ALfloat(std::max(0.0, seconds)));
}

}  // namespace engine
