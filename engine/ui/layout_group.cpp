/*
 * Gives layout groups their shared arithmetic: which children count, the padded area, the
 * alignment shares and the placing of a child.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"

namespace engine {

std::vector<SceneObject*> LayoutGroup::LayoutChildren() const {
  std::vector<SceneObject*> out;
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
    if (Owner().Child(i).ActiveSelf()) out.push_back(&Owner().Child(i));
  return out;
}

engine::Rect LayoutGroup::InnerArea() const {
  Vec2 size = Rect().Size();
  return {padding.left, padding.bottom, std::max(0.0f, size.x - padding.left - padding.right),
          std::max(0.0f, size.y - padding.top - padding.bottom)};
}

Vec2 LayoutGroup::AlignmentFraction() const {
  int i = int(childAlignment);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(SceneObject& child, engine::Rect cell) const {
  UiRect& r = child.Rect();
  const float parentHeight = Rect().Size().y;
  r.anchorMin = r.anchorMax = {0, 1};
  r.sizeDelta = {cell.width, cell.height};
  // Anchored at the top, y counts from the parent's upper edge: a cell at y 60, 40 high, with
  // pivot 0.5 in a parent 100 high gives 60 + 20 - 100 = -20.
  r.anchoredPosition = {cell.x + r.pivot.x * cell.width, cell.y + r.pivot.y * cell.height - parentHeight};
}

}  // namespace engine
