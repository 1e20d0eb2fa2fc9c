// BuildZonePaintingView: magic colouring as the Painting view shows it — the picture on a sheet of paper
// in the middle (the child scribbles, each stroke stays in the zone it starts in), the lines above it,
// the frozen copy shown while the zones are evened out, the palette at the side (on the left in
// right-to-left languages) with the Next button beside it, and the block panel. The Painting view's
// manager shows it for the magic-colouring levels.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_by_shader.h"
#include "game/painting/zone_painting_level.h"

namespace scenes {

/// The parts of a built magic-colouring view that the host, the demo and tests reach for.
struct ZonePaintingView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<painting::ZonePaintingLevel> level;
  engine::Ref<painting::PaintingByShader> surface;
  engine::Ref<painting::ColorContainer> palette;
  engine::Ref<engine::Button> nextButton;
  /// The sheet of paper, and the drawing's lines over the picture.
  engine::Ref<engine::SceneObject> sheet;
  engine::Ref<engine::Image> lines;
};

struct ZonePaintingViewOptions {
  /// Called when a picture is found coloured (the host's celebration); optional.
  std::function<void()> onCompleted;
  /// Leaves the game for the level screen (a level that cannot be shown); optional.
  std::function<void()> leave;
};

/// The sheet the picture lies on, layout units (the picture is 1024 units before fitting).
inline constexpr float kZonePaintingSheetSize = 1100;

/// Builds the view under `parent` (an object filling the game's area).
ZonePaintingView BuildZonePaintingView(engine::SceneObject& parent, ZonePaintingViewOptions options = {});

}  // namespace scenes
