// BackControl: marks a button as its screen's back control (a game's back arrow, the level screen's
// home button, a window's close button), the one the device's back key stands for.
#pragma once

#include "engine/core/component.h"

namespace ui {

class BackControl : public engine::Component {};

}  // namespace ui
