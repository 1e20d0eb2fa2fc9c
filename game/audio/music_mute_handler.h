// MusicMuteHandler: the music toggle of the settings screen.
#pragma once

#include "engine/core/ref.h"
#include "game/audio/check_box.h"
#include "game/audio/sounds_manager.h"

namespace audio {

class MusicMuteHandler : public CheckBox {
 public:
  /// Injected by the scene, or found through the service lookup when created.
  engine::Ref<SoundsManager> soundsManager;

  /// The manager's IsMusicMute = not `state`: stored, and the music muted or unmuted at once.
  void ChangeSoundManagerValue(bool state) override;
  /// The manager's IsMusicMute.
  bool GetSoundManagerValue() override;

 protected:
  void Awake() override;
};

}  // namespace audio
