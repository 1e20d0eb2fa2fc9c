/*
 * Keeps a sound's settings on the component and mirrors them into one mixer voice, which the first
 * Play creates and destruction gives back. Setters store the value before passing it on, so
 * whatever was set while no voice existed still reaches the voice when it is created. Only Play
 * can bring the audio system into being; the other methods look it up and do without it if there
 * is none.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextSerial{1};
}  // namespace

AudioSource::AudioSource() : serial_(gNextSerial++) {}

AudioSource::~AudioSource() { ReleaseVoice(); }

Mixer* AudioSource::GetMixer() const {
  AudioSystem* system = AudioSystem::Find();
  return system ? &system->GetMixer() : nullptr;
}

Mixer::Voice AudioSource::EnsureVoice() {
  if (voice_) return voice_;
  Mixer& mixer = AudioSystem::Get().GetMixer();
  voice_ = mixer.CreateVoice();
  voiceHasClip_ = false;
  mixer.SetPitch(voice_, pitch_);
  mixer.SetLooping(voice_, loop_);
  ApplyGain();
  return voice_;
}

// Runs from both OnDestroy and the destructor; zeroing voice_ makes the second call do nothing.
void AudioSource::ReleaseVoice() {
  if (!voice_) return;
  if (Mixer* mixer = GetMixer()) mixer->DestroyVoice(voice_);
  voice_ = 0;
}

void AudioSource::ApplyGain() {
  if (Mixer* mixer = GetMixer()) mixer->SetGain(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  voiceHasClip_ = false;
  // Clearing the voice's clip stops it at once. The new clip is handed over at the next Play, so a
  // streamed file isn't opened before then.
  if (Mixer* mixer = GetMixer(); mixer && voice_) mixer->SetClip(voice_, nullptr);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (Mixer* mixer = GetMixer()) mixer->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (Mixer* mixer = GetMixer()) mixer->SetLooping(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::Play() {
  if (!clip_) return;
  Mixer::Voice voice = EnsureVoice();
  Mixer& mixer = AudioSystem::Get().GetMixer();
  // A replay skips this: setting the clip again would reopen a streamed file and drop a start
  // position set while stopped.
  if (!voiceHasClip_) {
    mixer.SetClip(voice, clip_);
    voiceHasClip_ = true;
  }
  mixer.Play(voice);
  AudioSystem::Get().ReportStart(*this);
}

void AudioSource::Stop() {
  if (Mixer* mixer = GetMixer()) mixer->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  Mixer* mixer = GetMixer();
  return mixer && mixer->IsPlaying(voice_);
}

double AudioSource::Time() const {
  Mixer* mixer = GetMixer();
  return mixer ? mixer->Position(voice_) : 0.0;
}

void AudioSource::SetTime(double seconds) {
  if (Mixer* mixer = GetMixer()) mixer->SetPosition(voice_, seconds);
}

std::string AudioSource::Label() const { return Owner().Name() + "#" + std::to_string(serial_); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine
