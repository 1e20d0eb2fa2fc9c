/*
 * Plays effects on a growing pool of sources and music on one separate source. PlaySound checks
 * the saved mute flag, finds the clip through the cache and then takes a source from FreeSource,
 * which passes over those held in kept_. Muting effects works by refusing new ones, while muting
 * music acts on its source. The two fades share currentVol and speed, so starting one stops the
 * other.
 */
#include "game/audio/sounds_manager.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/platform/resources.h"
#include "game/save/save_manager.h"

namespace audio {
namespace {

using save::SaveManager;

constexpr std::string_view kSoundsFolder = "Sounds/";

bool EffectsMuted() { return SaveManager::GetBool(SaveManager::SaveKeys::MuteSounds, false); }
bool MusicMuted() { return SaveManager::GetBool(SaveManager::SaveKeys::MuteMusic, false); }

}  // namespace

void SoundsManager::Awake() { PerstitentObject::Awake(); }

void SoundsManager::Start() {
  if (background) background->SetMute(MusicMuted());
  Unmute();
}

void SoundsManager::OnEnable() { Unmute(); }

void SoundsManager::OnApplicationPause(bool) { Unmute(); }

void SoundsManager::OnApplicationFocus(bool) { Unmute(); }

std::shared_ptr<engine::AudioClip> SoundsManager::Clip(std::string_view id) {
  // The first clip with a matching name wins; null entries are skipped.
  for (auto& clip : audioClips)
    if (clip && clip->Name() == id) return clip;
  auto clip = engine::Resources::Load<engine::AudioClip>(std::string(kSoundsFolder) + std::string(id));
  // A failed load is not cached, so the same title is tried again on its next use.
  if (clip) audioClips.push_back(clip);
  return clip;
}

bool SoundsManager::IsKept(const engine::AudioSource& source) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](const auto& k) { return k.Get() == &source; });
}

void SoundsManager::KeepSource(const engine::Ref<engine::AudioSource>& source, bool keep) {
  // Removes this source and also entries whose source is gone, so keeping a source twice still
  // leaves one entry.
  std::erase_if(kept_, [&](const auto& k) { return !k || k.Get() == source.Get(); });
  if (keep && source) kept_.push_back(source);
}

engine::AudioSource& SoundsManager::FreeSource() {
  engine::AudioSource* free = nullptr;
  for (auto& ref : audioSources) {
    engine::AudioSource* source = ref.Get();
    if (!source || IsKept(*source)) continue;
    // An empty clip marks a source as free, so one that has finished must lose its clip before the
    // test below.
    if (!source->IsPlaying()) source->SetClip(nullptr);
    // The loop runs on after the first find, so that the other finished sources drop their clips
    // too.
    if (!free && !source->Clip()) free = source;
  }
  if (!free) {
    // Reached only when each pooled source is gone, kept or playing: with three effects sounding,
    // a fourth adds a source.
    free = &Owner().AddComponent<engine::AudioSource>();
    audioSources.emplace_back(free);
  }
  free->SetLoop(false);
  return *free;
}

engine::Ref<engine::AudioSource> SoundsManager::PlaySound(std::string_view id, bool loop, float volume,
                                                          bool randomPitch) {
  if (EffectsMuted()) return nullptr;
  // Looked up first: a title without a clip (already logged by the resources) must not take a source.
  std::shared_ptr<engine::AudioClip> clip = Clip(id);
  if (!clip) return nullptr;
  engine::AudioSource& source = FreeSource();
  source.Stop();
  source.SetVolume(volume);
  source.SetClip(std::move(clip));
  source.SetLoop(loop);
  // Pitch before Play rather than after: nothing is mixed in between, and the start is reported right.
  source.SetPitch(1);
  source.Play();
  return randomPitch ? engine::Ref<engine::AudioSource>(&source) : nullptr;
}

void SoundsManager::SetBGMusic(std::string_view id, float volume) {
  engine::AudioSource* music = background.Get();
  if (!music) return;
  // The same track goes on undisturbed; after StopMusic it starts again rather than staying silent.
  if (music->Clip() && music->Clip()->Name() == id && music->IsPlaying()) return;
  music->SetVolume(volume);
  music->SetPitch(1);
  music->SetLoop(true);
  std::shared_ptr<engine::AudioClip> clip = Clip(id);
  if (!clip) return;
  music->SetClip(std::move(clip));
  music->Play();
  music->SetMute(MusicMuted());
}

void SoundsManager::Stop() {
  for (auto& ref : audioSources) {
    if (engine::AudioSource* source = ref.Get()) {
      source->SetLoop(false);
      source->SetMute(false);
      source->SetVolume(1);
      // The clip stays on the source until FreeSource clears it. Kept sources are stopped as well,
      // but remain kept.
      source->Stop();
    }
  }
}

void SoundsManager::StopMusic() {
  if (background) background->Stop();
}

// Does not read the saved flag: PlaySound already turns effects away while they are muted.
void SoundsManager::Unmute() {
  for (auto& ref : audioSources) {
    if (engine::AudioSource* source = ref.Get()) {
      source->SetVolume(1);
      source->SetMute(false);
    }
  }
}

bool SoundsManager::IsSoundsMute() const { return EffectsMuted(); }

void SoundsManager::SetIsSoundsMute(bool value) {
  SaveManager::SetBool(SaveManager::SaveKeys::MuteSounds, value);
  Unmute();
}

bool SoundsManager::IsMusicMute() const { return MusicMuted(); }

void SoundsManager::SetIsMusicMute(bool value) {
  SaveManager::SetBool(SaveManager::SaveKeys::MuteMusic, value);
  if (background) background->SetMute(value);
}

void SoundsManager::SetMusicVolume(float volume) {
  if (background) background->SetVolume(volume);
}

void SoundsManager::SetMusicDown() {
  StopRoutine(fade_);  // one fade at a time: two would fight over currentVol
  fade_ = StartRoutine(FadeDown());
}

void SoundsManager::SetMusicUp() {
  StopRoutine(fade_);
  fade_ = StartRoutine(FadeUp());
}

// Each tick takes off 5 * 0.01 = 0.05, so the way from 0.5 to silence is about ten ticks. Only the
// volume falls; the track is not stopped.
engine::Routine SoundsManager::FadeDown() {
  currentVol = 0.5f;
  speed = 5;
  while (currentVol > 0) {
    currentVol -= speed * 0.01f;
    SetMusicVolume(currentVol);
    co_await engine::Wait(0.01f);
  }
}

// Each tick adds 3 * 0.01 = 0.03: 33 ticks reach about 0.99, so the 34th ends the loop.
engine::Routine SoundsManager::FadeUp() {
  currentVol = 0;
  SetMusicVolume(0);
  speed = 3;
  while (currentVol < 1) {
    currentVol += speed * 0.01f;
    SetMusicVolume(currentVol);
    co_await engine::Wait(0.01f);
  }
}

// Titles absent from the new list are loaded by Clip when next played.
void SoundsManager::UpdateClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
  audioClips = std::move(clips);
}

}  // namespace audio
