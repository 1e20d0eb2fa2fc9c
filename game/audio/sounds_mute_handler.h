// SoundsMuteHandler: the sound-effects toggle of the settings screen.
#pragma once

#include "engine/core/ref.h"
#include "game/audio/check_box.h"
#include "game/audio/sounds_manager.h"

namespace audio {

class SoundsMuteHandler : public CheckBox {
 public:
  /// Injected by the scene, or found through the service lookup when created.
  engine::Ref<SoundsManager> soundsManager;

  /// Stores MuteSounds = not `state` and resets the effect sources.
  void ChangeSoundManagerValue(bool state) override;
  /// MuteSounds.
  bool GetSoundManagerValue() override;

 protected:
  void Awake() override;
};

}  // namespace audio
