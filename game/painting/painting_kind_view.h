// PaintingKindView: how the Painting view shows a kind of level other than its own brush page (magic
// colouring, the painting puzzle). The game manager loads each level's record and, for such a kind,
// hides the brush page's parts, shows this view and hands the level to its starter.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace painting {

struct PaintingKindView {
  /// Shown only while one of the kind's levels runs; under the Painting view's root.
  engine::Ref<engine::SceneObject> view;
  /// The kind's manager: a component that is a flow::LevelStarter, given the level number (from 1).
  engine::Ref<engine::Component> starter;
  /// Called when the child presses Back during one of the kind's levels, before the game is left
  /// (a surface that keeps the child's picture saves it here); optional.
  std::function<void()> onLeave;
  /// The sheet the drawing lies on, and the drawing's lines over it: the completion stars go in the
  /// sheet's free band beside the drawing. Optional.
  engine::Ref<engine::SceneObject> sheet;
  engine::Ref<engine::Image> lines;
};

/// Calls `leave` (when set) a frame later: a kind's level that cannot be shown goes back to the level
/// screen, but not from inside its own start, so that the flow that started it finishes first.
inline engine::Routine LeaveAfterFrame(std::function<void()> leave) {
  co_await engine::NextFrame();
  if (leave) leave();
}

}  // namespace painting
