// SoundsManager: plays every sound of the game — one music track at a time on `background`, and any
// number of short effects on a pool of audio sources that lives on the manager's own object. Clips are
// found by title in the cache, or loaded from "Sounds/<title>" on first use and kept. The mute flags
// live in the saved preferences and are read at every effect and every music start.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/shell/perstitent_object.h"

namespace audio {

class SoundsManager : public shell::PerstitentObject<SoundsManager> {
 public:
  /// The music source; from the scene configuration.
  engine::Ref<engine::AudioSource> background;
  /// The clip cache, searched in order by clip name; SoundsUpdater may fill it in advance.
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  /// The effect sources; the pool grows on demand and never shrinks.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  /// The music volume during a fade.
  float currentVol = 1;
  /// The music fade step per tick, in hundredths.
  float speed = 0.7f;
  /// Set and cleared by the painting views around a stroke; nothing in the manager reads it.
  bool Block = false;

  /// Plays effect `id` at `volume` (0..1), repeating if `loop`. Returns the playing source when
  /// `randomPitch` is set (the caller then controls it), else none; none also when effects are muted
  /// or the title has no clip.
  engine::Ref<engine::AudioSource> PlaySound(std::string_view id, bool loop = false, float volume = 1,
                                             bool randomPitch = false);
  /// Plays music track `id` at `volume`, looping; a track that is already playing goes on undisturbed.
  void SetBGMusic(std::string_view id, float volume);
  /// Stops every effect and resets its source (loop off, unmuted, volume 1).
  void Stop();
  void StopMusic();
  /// Volume 1 and unmuted for every effect source that still exists.
  void Unmute();
  /// While kept, `source` is never handed to another effect, even when it is stopped (a stroke's
  /// pencil keeps its source for the whole touch); `keep` false gives it back to the pool.
  void KeepSource(const engine::Ref<engine::AudioSource>& source, bool keep);

  /// Whether effects are muted (saved); setting it also resets the effect sources.
  bool IsSoundsMute() const;
  void SetIsSoundsMute(bool value);
  /// Whether music is muted (saved); setting it mutes or unmutes the music at once.
  bool IsMusicMute() const;
  void SetIsMusicMute(bool value);

  /// Fades the music out from half volume (about 0.1 s).
  void SetMusicDown();
  /// Fades the music in from silence (about 0.33 s).
  void SetMusicUp();
  /// Replaces the clip cache.
  void UpdateClips(std::vector<std::shared_ptr<engine::AudioClip>> clips);

  /// The platform layer calls these when the application is paused or resumed, or gains or loses focus.
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  engine::AudioSource& FreeSource();
  bool IsKept(const engine::AudioSource& source) const;
  /// The cached clip titled `id`, else loaded and cached; null (the resources log it) if there is none.
  std::shared_ptr<engine::AudioClip> Clip(std::string_view id);
  engine::Routine FadeDown();
  engine::Routine FadeUp();
  void SetMusicVolume(float volume);

  engine::RoutineHandle fade_;
  std::vector<engine::Ref<engine::AudioSource>> kept_;
};

}  // namespace audio
