#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;
// A gain change glides over this many output frames (about 5 ms): a step would click.
constexpr int kGainGlideFrames = 256;
constexpr std::int64_t kNoStop = std::numeric_limits<std::int64_t>::max();

// Catmull-Rom through v1 and v2 at `mu` in [0, 1): exact on the samples, smooth between them, and cheap
// enough for pitched loops (up to 3x) to stay clean.
float MixerCubic(float v0, float v1, float v2, float v3, float mu) {
  const float a0 = -0.5f * v0 + 1.5f * v1 - 1.5f * v2 + 0.5f * v3;
  const float a1 = v0 - 2.5f * v1 + 2.0f * v2 - 0.5f * v3;
  const float a2 = -0.5f * v0 + 0.5f * v2;
  return ((a0 * mu + a1) * mu + a2) * mu + v1;
}

float GlideTowards(float heard, float target) {
  const float step = 1.0f / kGainGlideFrames;
  if (heard < target) return std::min(target, heard + step);
  return std::max(target, heard - step);
}

}  // namespace

Mixer::~Mixer() { Close(); }

bool Mixer::Open(int sampleRate) {
  Close();
  if (sampleRate <= 0) {
    Log::Error("audio: cannot mix at {} Hz; the mix is silent", sampleRate);
    return false;
  }
  std::lock_guard guard(lock_);
  sampleRate_ = sampleRate;
  return true;
}

bool Mixer::SetSampleRate(int sampleRate) {
  if (!IsOpen()) return Open(sampleRate);
  if (sampleRate <= 0) {
    Log::Error("audio: cannot switch the mix to {} Hz", sampleRate);
    return false;
  }
  std::lock_guard guard(lock_);
  sampleRate_ = sampleRate;
  return true;
}

void Mixer::Close() {
  std::lock_guard guard(lock_);
  voices_.clear();
  sampleRate_ = 0;
}

Mixer::VoiceState* Mixer::Find(Voice voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const Mixer::VoiceState* Mixer::Find(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

bool Mixer::Sample(const VoiceState& v, std::int64_t k, int channel, float& out) {
  out = 0;
  if (k < 0 || k >= v.stopAt) return true;  // before the start (no history yet) or past the end
  const int channels = v.clip->Channels();
  const int c = std::min(channel, channels - 1);  // mono reaches both speakers at its own level
  if (const Stream* s = v.stream.get()) {
    if (k >= s->end) return s->ended;  // not read yet: the voice waits for it
    if (k < s->end - s->held) return true;
    out = float(s->ring[std::size_t((k % s->capacity) * channels + c)]) * kSampleScale;
    return true;
  }
  const auto frames = std::int64_t(v.clip->Frames());
  const std::int64_t at = (v.startFrame + k) % frames;
  out = float(v.clip->Samples()[std::size_t(at * channels + c)]) * kSampleScale;
  return true;
}

bool Mixer::MixVoice(VoiceState& v, float* out, int frames, float master) {
  const double step = double(v.pitch) * v.clip->SampleRate() / sampleRate_;
  float heardMaster = heardMaster_;
  for (int i = 0; i < frames; ++i) {
    if (v.at >= double(v.stopAt)) return false;
    const auto k = std::int64_t(std::floor(v.at));
    const float mu = float(v.at - double(k));
    float taps[2][4];
    bool ready = true;
    for (int c = 0; c < 2 && ready; ++c)
      for (int t = 0; t < 4 && ready; ++t) ready = Sample(v, k - 1 + t, c, taps[c][t]);
    if (!ready) return true;  // a stream that ran dry goes on where it stopped once refilled
    v.heardGain = GlideTowards(v.heardGain, v.gain);
    heardMaster = GlideTowards(heardMaster, master);
    const float gain = v.heardGain * heardMaster;
    out[2 * i] += gain * MixerCubic(taps[0][0], taps[0][1], taps[0][2], taps[0][3], mu);
    out[2 * i + 1] += gain * MixerCubic(taps[1][0], taps[1][1], taps[1][2], taps[1][3], mu);
    v.at += step;
  }
  return v.at < double(v.stopAt);
}

void Mixer::Render(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * 2 * std::size_t(std::max(frames, 0)));
  std::lock_guard guard(lock_);
  if (!IsOpen() || frames <= 0) return;
  for (auto& [id, v] : voices_)
    if (v.playing && v.clip) v.playing = MixVoice(v, out, frames, masterGain_);
  // The master glide runs whether or not anything plays, as each voice's copy of it did.
  for (int i = 0; i < frames && heardMaster_ != masterGain_; ++i) heardMaster_ = GlideTowards(heardMaster_, masterGain_);
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard guard(lock_);
  masterGain_ = std::max(0.0f, gain);
}

Mixer::Voice Mixer::CreateVoice() {
  std::lock_guard guard(lock_);
  if (!IsOpen()) return 0;
  const Voice voice = nextVoice_++;
  voices_[voice];
  return voice;
}

void Mixer::DestroyVoice(Voice voice) {
  std::lock_guard guard(lock_);
  voices_.erase(voice);
}

void Mixer::SetClip(Voice voice, const std::shared_ptr<AudioClip>& clip) {
  std::unique_ptr<Stream> stream;
  if (clip && clip->IsStreamed()) {
    // Opened outside the lock: the mix goes on meanwhile.
    stream = std::make_unique<Stream>();
    stream->reader = std::make_unique<AudioStreamReader>(clip->StreamFile(), clip->Channels());
    stream->capacity = std::int64_t(std::ceil(clip->SampleRate() * (kStreamQueueSeconds + 0.5))) + 4;
    stream->ring.resize(std::size_t(stream->capacity * clip->Channels()));
  }
  std::lock_guard guard(lock_);
  VoiceState* v = Find(voice);
  if (!v) return;
  v->playing = false;
  v->pendingStart = 0;
  const bool playable = clip && clip->Frames() > 0 && (clip->IsStreamed() || !clip->Samples().empty());
  v->clip = playable ? clip : nullptr;
  v->stream = playable ? std::move(stream) : nullptr;
}

void Mixer::UpdateStopAt(VoiceState& v) const {
  if (v.loop || !v.clip) {
    v.stopAt = kNoStop;
    return;
  }
  // The end of the pass now playing: a loop turned off lets it finish.
  const auto frames = std::int64_t(v.clip->Frames());
  const std::int64_t heard = v.startFrame + std::int64_t(std::floor(std::max(0.0, v.at)));
  v.stopAt = (heard / frames + 1) * frames - v.startFrame;
}

void Mixer::Start(VoiceState& v, std::int64_t frame) {
  const auto frames = std::int64_t(v.clip->Frames());
  v.startFrame = std::clamp<std::int64_t>(frame, 0, frames - 1);
  v.at = 0;
  v.heardGain = v.gain;
  UpdateStopAt(v);
  if (Stream* s = v.stream.get()) {
    s->end = s->held = 0;
    s->ended = !s->reader->IsOpen() || !s->reader->Seek(v.startFrame);
  }
}

void Mixer::Refill(VoiceState& v) {
  Stream* s = v.stream.get();
  if (!s || s->ended) return;
  const int channels = v.clip->Channels();
  const auto ahead = std::int64_t(std::ceil(v.clip->SampleRate() * kStreamQueueSeconds));
  while (!s->ended) {
    std::int64_t want = 0;
    {
      std::lock_guard guard(lock_);
      // Frames behind the play point but one are heard no more (the resampler looks one back).
      const std::int64_t oldest = std::max(s->end - s->held, std::int64_t(std::floor(v.at)) - 1);
      s->held = std::max<std::int64_t>(0, s->end - oldest);
      want = std::min(s->capacity - s->held, std::int64_t(std::floor(v.at)) + ahead - s->end);
    }
    if (want <= 0) return;
    // Read outside the lock: only this thread touches the reader and the ring past its end.
    readScratch_.resize(std::size_t(want * channels));
    std::int64_t got = 0;
    bool ended = false, seeked = false;
    while (got < want) {
      const auto n = std::int64_t(s->reader->Read(std::span(readScratch_).subspan(std::size_t(got * channels))));
      got += n;
      if (got == want) break;
      // The file's end: a loop goes on from its start, anything else ends here. A file that gives
      // nothing right after a seek is broken: it ends rather than spinning.
      if (!v.loop || (n == 0 && seeked) || !s->reader->Seek(0)) {
        ended = true;
        break;
      }
      seeked = true;
    }
    std::lock_guard guard(lock_);
    for (std::int64_t i = 0; i < got; ++i)
      std::memcpy(&s->ring[std::size_t(((s->end + i) % s->capacity) * channels)],
                  &readScratch_[std::size_t(i * channels)], sizeof(std::int16_t) * std::size_t(channels));
    s->end += got;
    s->held += got;
    s->ended = ended;
    if (got == 0) return;
  }
}

void Mixer::Play(Voice voice) {
  {
    std::lock_guard guard(lock_);
    VoiceState* v = Find(voice);
    if (!v || !v->clip) return;
    v->playing = false;
    Start(*v, v->pendingStart);
    v->pendingStart = 0;
  }
  VoiceState* v = Find(voice);  // only this thread adds or removes voices
  Refill(*v);
  std::lock_guard guard(lock_);
  v->playing = true;
}

void Mixer::Stop(Voice voice) {
  std::lock_guard guard(lock_);
  if (VoiceState* v = Find(voice)) v->playing = false;
}

void Mixer::SetGain(Voice voice, float gain) {
  std::lock_guard guard(lock_);
  if (VoiceState* v = Find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::SetPitch(Voice voice, float pitch) {
  std::lock_guard guard(lock_);
  if (VoiceState* v = Find(voice)) v->pitch = std::max(pitch, 0.0f);
}

void Mixer::SetLooping(Voice voice, bool loop) {
  std::lock_guard guard(lock_);
  VoiceState* v = Find(voice);
  if (!v) return;
  v->loop = loop;
  UpdateStopAt(*v);
  // A stream that had read to its file's end goes on reading from the start.
  if (Stream* s = v->stream.get(); loop && s && s->ended && s->reader->IsOpen()) s->ended = !s->reader->Seek(0);
}

bool Mixer::IsPlaying(Voice voice) const {
  std::lock_guard guard(lock_);
  const VoiceState* v = Find(voice);
  return v && v->playing;
}

double Mixer::Position(Voice voice) const {
  std::lock_guard guard(lock_);
  const VoiceState* v = Find(voice);
  if (!v || !v->clip) return 0;
  const double rate = v->clip->SampleRate();
  if (!v->playing) return double(v->pendingStart) / rate;
  const double frames = double(v->clip->Frames());
  return std::fmod(double(v->startFrame) + v->at, frames) / rate;
}

void Mixer::SetPosition(Voice voice, double seconds) {
  {
    std::lock_guard guard(lock_);
    VoiceState* v = Find(voice);
    if (!v || !v->clip) return;
    const auto frame = std::int64_t(std::max(0.0, seconds) * v->clip->SampleRate());
    if (!v->playing) {
      v->pendingStart = std::min<std::int64_t>(frame, std::int64_t(v->clip->Frames()) - 1);
      return;
    }
    v->playing = false;
    Start(*v, frame);
  }
  VoiceState* v = Find(voice);
  Refill(*v);
  std::lock_guard guard(lock_);
  v->playing = true;
}

void Mixer::Update() {
  for (auto& [id, v] : voices_) {
    bool playing = false;
    {
      std::lock_guard guard(lock_);
      playing = v.playing && v.stream;
    }
    if (playing) Refill(v);
  }
}

}  // namespace engine
