/*
 * Walks object trees depth first and sends their meshes to the renderer, parents before children,
 * so later ones land on top. Transform and group alpha pass down as arguments, while a clip is
 * pushed and popped around a masked subtree. Roots are sorted by canvas order before the walk.
 */
#include "engine/ui/canvas_renderer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

// `parentWorld`: the parent's local-to-pixels transform, passed down so each object composes it once.
void Draw(SceneObject& o, const Affine& parentWorld, Renderer& renderer, float groupAlpha,
          std::vector<UiMesh>& meshes) {
  if (!o.ActiveInHierarchy()) return;
  const Affine world = parentWorld * o.Rect().LocalMatrix();
  // Allows one push per object: further masks on it are not applied, and the single pop at the end
  // stays balanced.
  bool clipped = false;
  // Groups get a pass of their own, since one may sit after a graphic in the component list and
  // must still fade it.
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(&c)) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner one ignores its
      // parents.
      groupAlpha = g->ignoreParentGroups ? g->alpha : groupAlpha * g->alpha;
    } else if (auto* mask = dynamic_cast<RectMask*>(&c); mask && !clipped) {
      renderer.PushClip(mask->ScreenRect());
      clipped = true;
    }
  }
  if (groupAlpha > 0) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
      if (!g || !g->Enabled()) continue;
      Color tint = g->color * g->transitionTint;
      tint.a *= groupAlpha;
      if (tint.a <= 0) continue;
      // One buffer serves the whole walk to reuse its memory; a graphic's meshes are drawn before
      // a child clears it.
      meshes.clear();
      g->PopulateMesh(meshes);
      if (meshes.empty()) continue;
      for (const UiMesh& m : meshes) renderer.Draw(m, world, tint, g->material.get());
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Draw(o.Child(i), world, renderer, groupAlpha, meshes);
  }
  if (clipped) renderer.PopClip();
}

}  // namespace

void CanvasRenderer::DrawTree(SceneObject& root, Renderer& renderer) {
  std::vector<UiMesh> meshes;
  SceneObject* parent = root.Parent();
  // Starting from the parent's world transform puts the subtree where the full scene has it;
  // groups and masks above `root` are not applied.
  Draw(root, parent ? parent->Rect().WorldMatrix() : Affine{}, renderer, 1, meshes);
}

std::vector<SceneObject*> CanvasRenderer::RootsInDrawOrder(const Engine& engine) {
  std::vector<std::pair<int, SceneObject*>> roots;
  for (std::size_t s = 0; s < engine.SceneCount(); ++s) {
    Scene& scene = engine.SceneAt(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      SceneObject& root = scene.Root(r);
      const Canvas* canvas = root.GetComponent<Canvas>();
      roots.emplace_back(canvas ? canvas->sortingOrder : 0, &root);
    }
  }
  // Must be stable: roots of equal order, including those without a canvas at 0, keep their scene
  // and root order.
  std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<SceneObject*> out;
  for (auto& [order, root] : roots) out.push_back(root);
  return out;
}

void CanvasRenderer::DrawScenes(Engine& engine, Renderer& renderer) {
  std::vector<UiMesh> meshes;
  for (SceneObject* root : RootsInDrawOrder(engine)) Draw(*root, Affine{}, renderer, 1, meshes);
}

}  // namespace engine
