/*
 * Joins the mixer to an output device and taps the mix for recording. The device's callback pulls
 * audio from the mixer and may pass it to the recorder, while a hook late in each frame refills
 * streams, moves the device on and writes the recording. The device is stopped before it or the
 * recording file is replaced, and started again afterwards.
 */
#include "engine/audio/audio_system.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/backend/null/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/tasks.h"
#include "engine/core/time.h"

namespace engine {
namespace {
constexpr int kHeadlessRate = 48000;
// After everything else of the frame has run, so sounds started this frame are heard this frame.
constexpr int kRenderOrder = 1000;
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  mixer_.Open(kHeadlessRate);
  device_ = std::make_unique<NullAudioDevice>(kHeadlessRate);
  StartDevice();
  engine.AddPhaseHook(FramePhase::Render, kRenderOrder, [this] { EndOfFrame(); });
}

AudioSystem::~AudioSystem() {
  // The callback uses recorder_, which is declared after device_ and so destroyed before it; the
  // device has to stop first.
  device_->Stop();
  recorder_.Flush();
}

AudioSystem& AudioSystem::Get() { return Engine::Current().GetModule<AudioSystem>(); }

AudioSystem* AudioSystem::Find() { return Engine::Exists() ? Engine::Current().FindModule<AudioSystem>() : nullptr; }

void AudioSystem::StartDevice() {
  device_->Start([this](float* out, int frames) {
    mixer_.Render(out, frames);
    // Pushed only when wanted: with no file open, Flush leaves the samples in place and they would
    // pile up.
    if (recording_ || capturing_) recorder_.Push(out, frames);
  });
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  device_->Stop();
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>(kHeadlessRate);
  // Set before the device starts, because the rate decides how fast clips advance: at pitch 1, a
  // 44100 Hz clip moves 0.91875 frames per output frame at 48000 Hz, but exactly 1 at 44100 Hz.
  mixer_.SetSampleRate(device_->SampleRate());
  Log::Info("audio: playing on {} at {} Hz", device_->Name(), device_->SampleRate());
  StartDevice();
}

void AudioSystem::UseDeviceOpenedOnWorker(std::function<std::unique_ptr<AudioDevice>()> open) {
  if (!open) return;
  Tasks& tasks = engine_.GetTasks();
  // Held in a shared slot: the calls the queue carries must be copyable. Dropped unopened at shutdown.
  auto opened = std::make_shared<std::unique_ptr<AudioDevice>>();
  tasks.Executor().Post([this, &tasks, opened, open = std::move(open)] {
    *opened = open();
    // The device is swapped on the main thread; if open returned null, UseDevice falls back to the
    // headless one.
    tasks.PostToMain([this, opened] { UseDevice(std::move(*opened)); });
  });
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  mixer_.SetMasterGain(muted ? 0.0f : 1.0f);
}

bool AudioSystem::LogStartsTo(const std::filesystem::path& file) {
  startLog_.open(file, std::ios::out | std::ios::trunc);
  if (!startLog_) {
    Log::Error("audio: cannot write the sound log {}", file.string());
    return false;
  }
  return true;
}

bool AudioSystem::RecordTo(const std::filesystem::path& file) {
  // Stop the device while the recorder changes, so no callback sees it half set up.
  device_->Stop();
  recording_ = recorder_.WriteTo(file, device_->SampleRate());
  StartDevice();
  return recording_;
}

void AudioSystem::StartCapture() {
  capturing_ = true;
  recorder_.Take();
}

std::vector<float> AudioSystem::TakeCapture() { return recorder_.Take(); }

void AudioSystem::ReportStart(const AudioSource& source) {
  SoundStart start{.time = Time::GameTime(),
                   .source = source.Label(),
                   .clip = source.Clip() ? source.Clip()->Name() : std::string(),
                   .volume = source.Volume(),
                   .loop = source.Loop(),
                   .pitch = source.Pitch()};
  if (startLog_.is_open()) {
    startLog_ << fmt::format("{:.3f} source={} clip=\"{}\" volume={:.2f} loop={} pitch={:.2f}\n", start.time,
                             start.source, start.clip, start.volume, start.loop ? "on" : "off", start.pitch);
    // Flushed per line, so the log is up to date even if the run is killed.
    startLog_.flush();
  }
  SoundStarted.Invoke(start);
}

// Streams are refilled before the device advances, so a device that renders in Advance finds their
// data ready. Unscaled time keeps the sound at real speed when game time is slowed, and flushing
// last includes this frame's mix.
void AudioSystem::EndOfFrame() {
  mixer_.Update();
  device_->Advance(Time::UnscaledDeltaTime());
  if (recording_) recorder_.Flush();
}

}  // namespace engine
