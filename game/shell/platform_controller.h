// PlatformController: fixes the frame pacing when the game starts — no vertical synchronisation,
// 60 frames a second.
#pragma once

#include "game/shell/perstitent_object.h"

namespace shell {

class PlatformController : public PerstitentObject<PlatformController> {
 protected:
  void Start() override;
};

}  // namespace shell
