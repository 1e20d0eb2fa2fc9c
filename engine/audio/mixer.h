// Mixer: OpenAL Soft run as a loopback device, so the mix is rendered on demand into a buffer (by
// the audio device's thread, or by the headless device inside the frame) instead of by a thread of
// its own. Voices are OpenAL sources; clips are uploaded once per mixer and shared by voices, except
// streamed clips (music), which a voice reads from their file into a few queued buffers that Update
// refills every frame. Everything but Render runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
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

  /// Tells OpenAL that it needs no sound server of its own: the mix only renders through its loopback
  /// device (the platform's device plays it), and the search for PulseAudio and JACK costs a sixtieth of
  /// a second at start. A driver list the user set is kept. Call first in main, before any thread runs.
  static void UseLoopbackOnly();
  /// Opens the loopback mix at `sampleRate` frames per second (stereo float); false with a log line
  /// if OpenAL cannot, and the mixer then renders silence.
  bool Open(int sampleRate);
  /// Changes the output rate, keeping voices and clips.
  bool SetSampleRate(int sampleRate);
  void Close();
  bool IsOpen() const { return device_ != nullptr; }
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
  /// Plays the voice's clip from its start.
  void Play(Voice voice);
  void Stop(Voice voice);
  /// 0..1.
  void SetGain(Voice voice, float gain);
  /// Playback speed; 2 plays an octave higher and twice as fast.
  void SetPitch(Voice voice, float pitch);
  /// May change while playing: turned off, the current pass plays to its end.
  void SetLooping(Voice voice, bool loop);
  bool IsPlaying(Voice voice) const;
  /// Playback position in seconds of the clip.
  double Position(Voice voice) const;
  void SetPosition(Voice voice, double seconds);
  /// Refills the buffers of playing streamed clips; once a frame (the audio system calls it).
  void Update();

  /// Seconds of a streamed clip queued ahead of what is heard: how long a frame may stall.
  static constexpr double kStreamQueueSeconds = 1.0;

 private:
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  void PruneBuffers();

  static constexpr int kStreamBuffers = 4;
  struct Stream {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<AudioStreamReader> reader;
    std::array<unsigned, kStreamBuffers> buffers{};
    std::deque<std::size_t> queuedFrames;  // frames of each queued buffer, the one heard first at the front
    std::int64_t headFrame = 0;            // clip frame where the front buffer starts
    std::int64_t startFrame = 0;           // where the next Play starts
    bool loop = false, playing = false, ended = false;
  };
  void StartStream(Voice voice, Stream& stream);
  void DropStream(Voice voice);
  /// Queues one more buffer of the stream; false once it has nothing more to give.
  bool QueueStreamBuffer(Voice voice, Stream& stream, unsigned buffer);

  struct ClipBuffer {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer;
  };
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  int sampleRate_ = 0;
  int resampler_ = -1;
  std::unordered_map<std::uint64_t, ClipBuffer> buffers_;
  std::unordered_map<Voice, Stream> streams_;
  std::vector<std::int16_t> streamScratch_;
};

}  // namespace engine
