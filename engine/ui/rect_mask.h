// RectMask: clips the drawing and the pointer hits of everything below its object to its rectangle
// (the axis-aligned bounds of the rectangle on screen, as masks are not rotated in this game).
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
