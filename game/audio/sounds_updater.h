// SoundsUpdater: when created, replaces the sound manager's clip cache with a container's clips.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/sound_container.h"
#include "game/audio/sounds_manager.h"

namespace audio {

class SoundsUpdater : public engine::Component {
 public:
  engine::Ref<SoundsManager> soundsManager;
  std::shared_ptr<SoundContainer> soundContainer;

 protected:
  void Awake() override;
};

}  // namespace audio
