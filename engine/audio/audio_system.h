// AudioSystem: the engine module that owns the mixer and the audio device. It is created on first
// use with a headless device that renders each frame's real time at the end of the frame; the game
// hands it a real device at start-up. Every sound start is raised as an event (and optionally
// logged), and the rendered mix can be recorded.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_start.h"
#include "engine/backend/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  /// The running engine's audio system, created on first use.
  static AudioSystem& Get();
  /// The running engine's audio system if it has been created.
  static AudioSystem* Find();

  /// Plays through `device` from now on (null: the headless device); voices and clips are kept.
  void UseDevice(std::unique_ptr<AudioDevice> device);
  /// Calls `open` on a worker thread — finding no sound card can take a tenth of a second, which would
  /// stall a frame — and plays through its device from the frame after it returns.
  void UseDeviceOpenedOnWorker(std::function<std::unique_ptr<AudioDevice>()> open);
  const AudioDevice& Device() const { return *device_; }
  Mixer& GetMixer() { return mixer_; }

  /// Silences the output (sources keep playing and are still reported).
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  /// Writes one line per sound start to `file`; false with a log line if it cannot be opened.
  bool LogStartsTo(const std::filesystem::path& file);
  /// Writes the rendered mix to a WAV file; false with a log line if it cannot be opened.
  bool RecordTo(const std::filesystem::path& file);
  /// Starts keeping the rendered mix in memory (for tests), dropping what was kept before.
  void StartCapture();
  /// Interleaved stereo frames rendered since StartCapture (or the last TakeCapture).
  std::vector<float> TakeCapture();

  /// Raised each time a source starts a sound.
  Event<const SoundStart&> SoundStarted;

  /// Called by AudioSource::Play.
  void ReportStart(const AudioSource& source);

 private:
  void StartDevice();
  void EndOfFrame();

  Engine& engine_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  AudioRecorder recorder_;
  std::atomic<bool> recording_ = false;  // read on the audio thread
  std::atomic<bool> capturing_ = false;
  bool muted_ = false;
  std::ofstream startLog_;
};

}  // namespace engine
