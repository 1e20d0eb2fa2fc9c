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
#include "engine/gfx/texture.h"

namespace engine {

struct UiVertex {
  Vec2 position;  // local layout units, relative to the pivot
  Color color = Color::White();
  Vec2 uv;        // normalised texture coordinates, v up from the bottom row
};

struct UiMesh {
  std::shared_ptr<Texture> texture;  // null: solid colour
  std::vector<UiVertex> vertices;
  std::vector<int> indices;          // triangles

  /// Appends a quad: corners bottom-left, top-left, top-right, bottom-right with their uvs.
  void AddQuad(const Rect& local, const Rect& uv, Color color);
};

class Graphic : public Component {
 public:
  /// Multiplies what is drawn; its alpha fades it.
  Color color = Color::White();
  /// Whether the pointer can hit this graphic.
  bool raycastTarget = true;
  /// Draws through this material's effect when set (null: plain drawing).
  std::shared_ptr<Material> material;

  /// Appends what this graphic draws, in local layout units; `color` is not yet applied.
  virtual void PopulateMesh(std::vector<UiMesh>& out) const { (void)out; }
};

}  // namespace engine
