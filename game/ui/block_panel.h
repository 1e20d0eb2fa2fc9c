// BlockPanel: a full-screen touch blocker shown and hidden by BlockEvent. Build it active (with a
// raycast-target image over the screen): it subscribes and hides itself when created.
#pragma once

#include "engine/core/component.h"

namespace ui {

class BlockPanel : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace ui
