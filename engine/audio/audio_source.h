// AudioSource: a component that plays one clip at a time with its own volume, pitch, loop and mute.
// Settings apply at once, also while playing. Disabling or destroying it stops its sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kMaxPitch = 3.0f;

  AudioSource();
  ~AudioSource() override;

  /// Stops the sound and sets the clip (null: none).
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  /// 0..1 (clamped).
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// Playback speed, kMinPitch..kMaxPitch (clamped); 2 is an octave up.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  /// Repeat until stopped; turned off while playing, the current pass plays to its end.
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  /// A muted source keeps playing in silence.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

  /// Plays the clip from its start (restarts it if it is playing); nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const;
  /// Playback position in seconds.
  double Time() const;
  void SetTime(double seconds);

  /// "object name#n": how logs and sound events name this source.
  std::string Label() const;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Mixer* GetMixer() const;
  Mixer::Voice EnsureVoice();
  void ApplyGain();
  void ReleaseVoice();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  Mixer::Voice voice_ = 0;
  bool voiceHasClip_ = false;
  std::uint64_t serial_;
};

}  // namespace engine
