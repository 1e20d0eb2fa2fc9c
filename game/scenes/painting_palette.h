// BuildPaintingPalette: the column of colour buttons beside a painting (a brush page or a painting
// puzzle): two columns of swatches, the white eraser first, the highlight behind the chosen one, and
// the panel's entrance.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/motion/animator.h"
#include "game/painting/color_container.h"

namespace scenes {

/// The palette panel's size, layout units (before the palette's own scale for squarer screens).
inline constexpr float kPaintingPaletteWidth = 340;
inline constexpr float kPaintingPaletteHeight = 870;

struct PaintingPalette {
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<painting::ColorContainer> palette;
  /// The panel's animator (its entrance, "Hide" at a page turn).
  engine::Ref<engine::Animator> animator;
};

/// Every painting screen's margins, layout units: the edge round the page and the palette, and the column
/// at the left kept for the back button.
inline constexpr float kPaintingEdge = 36;
inline constexpr float kPaintingBackColumn = 210;

/// Lays a painting screen out: the palette `panel` at the right edge, at the scale the palette keeps for
/// itself, the `tools` column (if any, `toolsWidth` wide before that scale) beside it, and `area` in the
/// room left between them and the back button's column. Returns the room's size.
engine::Vec2 LayOutBesidePalette(engine::SceneObject& area, engine::SceneObject& panel, engine::SceneObject* tools,
                                 float toolsWidth);

/// Builds a palette panel under `parent`, its centre at `position` from the middle of the parent's right
/// edge; it sends the chosen colour to no page until one is set on the palette.
PaintingPalette BuildPaintingPalette(engine::SceneObject& parent, std::string name, engine::Vec2 position);

}  // namespace scenes
