// UiMesh: textured triangles in a graphic's local layout space — what every drawable hands the renderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/texture.h"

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

}  // namespace engine
