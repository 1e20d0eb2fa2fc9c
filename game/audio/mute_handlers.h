// The settings screen's two mute toggles, sound effects and music: check boxes over the sounds manager
// (injected by the scene, or found through the service lookup when created). They differ only in the
// flag they store and what a change does at once.
#pragma once

#include "engine/core/ref.h"
#include "game/audio/check_box.h"
#include "game/audio/sounds_manager.h"

namespace audio {

/// The part both toggles share: the manager they act on.
class MuteHandler : public CheckBox {
 public:
  engine::Ref<SoundsManager> soundsManager;

 protected:
  void Awake() override;
};

/// The sound-effects toggle.
class SoundsMuteHandler : public MuteHandler {
 public:
  /// Stores MuteSounds = not `state` and resets the effect sources.
  void ChangeSoundManagerValue(bool state) override;
  /// MuteSounds.
  bool GetSoundManagerValue() override;
};

/// The music toggle.
class MusicMuteHandler : public MuteHandler {
 public:
  /// The manager's IsMusicMute = not `state`: stored, and the music muted or unmuted at once.
  void ChangeSoundManagerValue(bool state) override;
  /// The manager's IsMusicMute.
  bool GetSoundManagerValue() override;
};

}  // namespace audio
