/*
 * Lays children out along one axis in two passes: the first settles sizes and slots and adds them
 * up, the second walks a cursor through the slots and places each child.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/core/scene_object.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) {
  std::vector<SceneObject*> children = LayoutChildren();
  if (children.empty()) return;
  const int cross = 1 - axis;
  const engine::Rect inner = InnerArea();
  const float along[2] = {inner.width, inner.height};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const Vec2 align = AlignmentFraction();
  // The vertical fraction counts from the bottom while the cursor runs down from the top, hence
  // the flip.
  const float alignAlong = axis == 0 ? align.x : 1 - align.y;  // columns run top to bottom
  const float alignCross = cross == 0 ? align.x : align.y;
  const float n = float(children.size());
  // An inner width of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
  const float evenSlot = std::max(0.0f, (along[axis] - spacing * (n - 1)) / n);

  auto sizeOf = [](SceneObject* c, int a) { return a == 0 ? c->Rect().Size().x : c->Rect().Size().y; };
  std::vector<float> slot(children.size()), size(children.size()), crossSize(children.size());
  float total = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    size[i] = control[axis] && expand[axis] ? evenSlot : sizeOf(children[i], axis);
    slot[i] = expand[axis] ? std::max(evenSlot, size[i]) : size[i];
    crossSize[i] = control[cross] ? along[cross] : sizeOf(children[i], cross);
    total += slot[i];
  }
  total += spacing * (n - 1);
  float cursor = (along[axis] - total) * alignAlong;
  // Expanded children that overflow start at the leading edge; without expansion, the overflow is
  // shared out by the alignment.
  if (expand[axis]) cursor = std::max(0.0f, cursor);
  for (std::size_t i = 0; i < children.size(); ++i) {
    float main = cursor + (slot[i] - size[i]) * alignAlong;
    float across = (along[cross] - crossSize[i]) * alignCross;
    engine::Rect cell;
    if (axis == 0) cell = {inner.x + main, inner.y + across, size[i], crossSize[i]};
    else cell = {inner.x + across, inner.y + inner.height - main - size[i], crossSize[i], size[i]};
    PlaceChild(*children[i], cell);
    cursor += slot[i] + spacing;
  }
}

}  // namespace engine
