// BuildPaintingView: the Painting game's view as the game scene shows it — the page (a paper background
// the child can colour, the picture, the lines above the paint, the white-spot glow), the incoming page
// of the page turn, the palette at the right of the page (in every language: the back button keeps the
// top left, as on every screen), the undo and Next buttons, the completion backdrop and stars, and the
// back button, wired to the game manager; and the views of the other kinds of painting level (the
// painting puzzle), which the manager shows in its place.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/backend/texture.h"
#include "engine/ui/button.h"
#include "game/celebration/bg_complete.h"
#include "game/painting/color_container.h"
#include "game/painting/game_manager.h"
#include "game/painting/painting_level.h"
#include "game/painting/white_spots_twinkle.h"
#include "game/scenes/painting_puzzle_view.h"
#include "game/scenes/zone_painting_view.h"

namespace scenes {

/// The parts of a built Painting view that the scene, the demo and tests reach for.
struct PaintingView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<painting::GameManager> manager;
  engine::Ref<painting::PaintingLevel> page;
  engine::Ref<painting::PaintingLevel> nextPage;
  engine::Ref<painting::ColorContainer> palette;
  engine::Ref<painting::WhiteSpotsTwinkle> twinkle;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> undoButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<celebration::BgComplete> backdrop;
  /// The painting puzzle's levels.
  PaintingPuzzleView puzzle;
  /// The magic-colouring levels.
  ZonePaintingView magic;
};

/// Layout size (units, before fitting) of a page: the background canvas is this many pixels.
inline constexpr float kPaintingPageWidth = 1100;
inline constexpr float kPaintingPageHeight = 1000;

struct PaintingViewOptions {
  /// The scene's back button: hidden, and replaced by the view's own, which saves before it leaves
  /// through `onBack` 0.2 s later. None: the view's own button only.
  engine::Button* backButton = nullptr;
  /// The window manager's back action (leaving the game); none: the manager finds the window manager.
  std::function<void()> onBack;
};

/// The default paper of a page: warm white, rounded corners transparent (paint stays on the paper).
std::shared_ptr<engine::Texture> PaintingPaper();

/// Builds the view under `parent` (an object filling the game's area).
PaintingView BuildPaintingView(engine::SceneObject& parent, PaintingViewOptions options = {});

}  // namespace scenes
