// Mixer: the game's own software mix, rendered on demand into a buffer (by the audio device's thread, or
// by the headless device inside the frame). Voices play clips at a gain and a pitch (cubic resampling),
// once or looping, reading the clip's samples where they are: nothing is copied per mixer. Streamed clips
// (music) are read from their file into a small ring per voice that Update refills every frame. Everything
// but Render runs on the main thread; Render and the main thread's calls take turns on one lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream_reader.h"

namespace engine {

class Mixer {
 public:
  /// Identifies a voice; 0 is none, and every operation on it is a no-op.
  using Voice = unsigned;

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Opens the mix at `sampleRate` frames per second (stereo float); false with a log line for a rate
  /// no device plays, and the mixer then renders silence.
  bool Open(int sampleRate);
  /// Changes the output rate, keeping voices and clips.
  bool SetSampleRate(int sampleRate);
  void Close();
  bool IsOpen() const { return sampleRate_ > 0; }
  int SampleRate() const { return sampleRate_; }

  /// Mixes `frames` frames of interleaved stereo float into `out`; safe on the audio thread.
  void Render(float* out, int frames);
  /// Gain applied to the whole mix (0 silences the output, voices keep playing).
  void SetMasterGain(float gain);

  /// A new stopped voice (0 when the mixer is closed).
  Voice CreateVoice();
  void DestroyVoice(Voice voice);
  /// Stops the voice and gives it `clip` (null: no clip).
  void SetClip(Voice voice, const std::shared_ptr<AudioClip>& clip);
  /// Plays the voice's clip from its start (or from where SetPosition put it while stopped).
  void Play(Voice voice);
  void Stop(Voice voice);
  /// 0..1; a change glides over a few milliseconds, so it does not click.
  void SetGain(Voice voice, float gain);
  /// Playback speed; 2 plays an octave higher and twice as fast.
  void SetPitch(Voice voice, float pitch);
  /// May change while playing: turned off, the current pass plays to its end.
  void SetLooping(Voice voice, bool loop);
  bool IsPlaying(Voice voice) const;
  /// Playback position in seconds of the clip.
  double Position(Voice voice) const;
  void SetPosition(Voice voice, double seconds);
  /// Refills the rings of playing streamed clips; once a frame (the audio system calls it).
  void Update();

  /// Seconds of a streamed clip queued ahead of what is heard: how long a frame may stall.
  static constexpr double kStreamQueueSeconds = 1.0;

 private:
  // A streamed clip's frames around the play point, in the voice's own count (0 is where it started).
  struct Stream {
    std::unique_ptr<AudioStreamReader> reader;
    std::vector<std::int16_t> ring;  // capacity frames x channels
    std::int64_t capacity = 0;       // frames
    std::int64_t end = 0;            // frames [end - held, end) are in the ring
    std::int64_t held = 0;
    bool ended = false;  // the reader has nothing more to give
  };
  struct VoiceState {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<Stream> stream;
    float gain = 1, heardGain = 1, pitch = 1;
    bool loop = false, playing = false;
    std::int64_t startFrame = 0;  // the clip frame where this pass of playing began
    std::int64_t pendingStart = 0;  // where the next Play begins
    double at = 0;                  // frames played since startFrame, fractional
    std::int64_t stopAt = 0;        // frames since startFrame where it falls silent (not looping)
  };

  VoiceState* Find(Voice voice);
  const VoiceState* Find(Voice voice) const;
  void Start(VoiceState& v, std::int64_t frame);
  void UpdateStopAt(VoiceState& v) const;
  /// Reads the stream on until it holds kStreamQueueSeconds ahead of the play point (main thread, locked).
  void Refill(VoiceState& v);
  /// The clip's sample of `channel` at frame `k` counted from startFrame (0 where nothing is heard);
  /// false when a stream has not read that far yet.
  static bool Sample(const VoiceState& v, std::int64_t k, int channel, float& out);
  /// Adds the voice to `out`; false once it has played to its end.
  bool MixVoice(VoiceState& v, float* out, int frames, float master);

  mutable std::mutex lock_;
  int sampleRate_ = 0;
  float masterGain_ = 1, heardMaster_ = 1;
  Voice nextVoice_ = 1;
  std::unordered_map<Voice, VoiceState> voices_;
  std::vector<std::int16_t> readScratch_;
};

}  // namespace engine
