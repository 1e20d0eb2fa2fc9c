// Graphic: a component that draws something in its object's rectangle, tinted by `color`.
// A graphic describes itself as textured triangles in its local layout space (PopulateMesh); the renderer
// places them with the object's world transform, applies colour, canvas-group alpha and the material's
// effect, and draws them in tree order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/material.h"
#include "engine/gfx/ui_mesh.h"
#include "engine/backend/texture.h"

namespace engine {

class Graphic : public Component {
 public:
  /// Multiplies what is drawn; its alpha fades it.
  Color color = Color::White();
  /// Whether the pointer can hit this graphic.
  bool raycastTarget = true;
  /// Draws through this material's effect when set (null: plain drawing).
  std::shared_ptr<Material> material;

  /// Set by a Button's press answer; multiplies `color` when drawn, so tweens of `color` are not disturbed.
  Color transitionTint = Color::White();

  /// Appends what this graphic draws, in local layout units; `color` is not yet applied.
  virtual void PopulateMesh(std::vector<UiMesh>& out) const { (void)out; }
  /// Whether a pointer at `local` (layout units from the pivot, inside the rectangle) hits what is drawn.
  virtual bool HitTest(Vec2 local) const {
    (void)local;
    return true;
  }
};

}  // namespace engine
