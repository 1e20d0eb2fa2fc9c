// SoundBtn: gives a button its click sound, played by the sound manager on every tap.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/audio/sounds_manager.h"

namespace audio {

class SoundBtn : public engine::Component {
 public:
  /// The sound to play; its name is the sound title.
  std::shared_ptr<engine::AudioClip> clip;
  /// The button; default: the one on this object.
  engine::Ref<engine::Button> btn;
  /// Injected by the scene, or found through the service lookup at the first tap.
  engine::Ref<SoundsManager> soundsManager;

 protected:
  void Awake() override;

 private:
  void Play();
};

}  // namespace audio
