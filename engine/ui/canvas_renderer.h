// CanvasRenderer: draws every loaded scene's UI tree in tree order (roots in order, then children in
// sibling order): each active graphic's mesh placed by its world transform, tinted by its colour and
// the alpha of the CanvasGroups above it, clipped by the RectMasks above it.
#pragma once

#include "engine/core/engine.h"
#include "engine/gfx/renderer.h"

namespace engine {

class CanvasRenderer {
 public:
  /// Draws all scenes of `engine` with `renderer` (between its Begin and End).
  static void DrawScenes(Engine& engine, Renderer& renderer);
  /// Draws `root` and its subtree.
  static void DrawTree(SceneObject& root, Renderer& renderer);
  /// Every scene's roots, bottom first: by their Canvas's sortingOrder, then scene and root order.
  static std::vector<SceneObject*> RootsInDrawOrder(const Engine& engine);
};

}  // namespace engine
