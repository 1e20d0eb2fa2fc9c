// Graphic: a component that draws something in its object's rectangle, tinted by `color`.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/material.h"

namespace engine {

class Graphic : public Component {
 public:
  /// Multiplies what is drawn; its alpha fades it.
  Color color = Color::White();
  /// Whether the pointer can hit this graphic.
  bool raycastTarget = true;
  /// Draws through this material's effect when set (null: plain drawing).
  std::shared_ptr<Material> material;
};

}  // namespace engine
