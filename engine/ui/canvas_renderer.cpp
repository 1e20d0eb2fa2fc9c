#include "engine/ui/canvas_renderer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

void Draw(SceneObject& o, Renderer& renderer, float groupAlpha, std::vector<UiMesh>& meshes) {
  if (!o.ActiveInHierarchy()) return;
  bool clipped = false;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(&c)) {
      groupAlpha = g->ignoreParentGroups ? g->alpha : groupAlpha * g->alpha;
    } else if (dynamic_cast<RectMask*>(&c) && !clipped) {
      auto corners = o.Rect().WorldCorners();
      Vec2 lo = corners[0], hi = corners[0];
      for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      renderer.PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
      clipped = true;
    }
  }
  if (groupAlpha > 0) {
    Affine world;
    bool haveWorld = false;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
      if (!g || !g->Enabled()) continue;
      Color tint = g->color * g->transitionTint;
      tint.a *= groupAlpha;
      if (tint.a <= 0) continue;
      meshes.clear();
      g->PopulateMesh(meshes);
      if (meshes.empty()) continue;
      if (!haveWorld) world = o.Rect().WorldMatrix(), haveWorld = true;
      for (const UiMesh& m : meshes) renderer.Draw(m, world, tint, g->material.get());
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Draw(o.Child(i), renderer, groupAlpha, meshes);
  }
  if (clipped) renderer.PopClip();
}

}  // namespace

void CanvasRenderer::DrawTree(SceneObject& root, Renderer& renderer) {
  std::vector<UiMesh> meshes;
  Draw(root, renderer, 1, meshes);
}

void CanvasRenderer::DrawScenes(Engine& engine, Renderer& renderer) {
  std::vector<UiMesh> meshes;
  for (std::size_t s = 0; s < engine.SceneCount(); ++s) {
    Scene& scene = engine.SceneAt(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) Draw(scene.Root(r), renderer, 1, meshes);
  }
}

}  // namespace engine
