// SceneInstaller: registers the managers with the engine's service container when the game scene
// becomes active — the application-wide ones (sounds, device, flow) first, then the scene's own list
// (the LocalDIHandler on the same object). It sits on the scene's last root, so every manager is
// active by then.
#pragma once

#include "engine/core/component.h"

namespace scenes {

class SceneInstaller : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace scenes
