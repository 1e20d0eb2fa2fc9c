// ScreenAspect: the screen's width over its height, in single precision as the layouts compare it.
#pragma once

#include <algorithm>

#include "engine/platform/screen.h"

namespace ui {

/// Screen width / height (pixels); a zero height counts as 1.
inline float ScreenAspect() { return float(engine::Screen::Width()) / float(std::max(1, engine::Screen::Height())); }

}  // namespace ui
