/*
 * Assembles the level-complete window as a tree of objects under one root and returns its window
 * component with the root still inactive. The dim, the rays and the panel are created back to
 * front, and the stars and buttons are children of the panel. Clicks go from the buttons to the
 * window component, which also receives the canvas group and the animator.
 */
#include "game/scenes/complete_level_window_template.h"

#include "engine/motion/animator.h"
#include "engine/ui/canvas_group.h"
#include "game/celebration/mirrored_image.h"
#include "game/scenes/layout_blocks.h"

namespace scenes {

ui::CompleteLevelWindow& BuildCompleteLevelWindow(engine::SceneObject& parent) {
  engine::SceneObject& root = Fill(parent, "CompleteLevelWindow");
  root.SetActive(false);
  auto& window = root.AddComponent<ui::CompleteLevelWindow>();
  window.canvasGroup = &root.AddComponent<engine::CanvasGroup>();

  // The dimmed screen takes every touch that misses the buttons.
  engine::SceneObject& dim = Fill(root, "Dim");
  dim.Rect().sizeDelta = {1200, 0};  // wider than any screen shape
  auto& shade = dim.AddComponent<engine::Image>();
  shade.color = {0.08f, 0.1f, 0.2f, 0.45f};
  celebration::MirroredImage::Add(Place(root, "Rays", {0.5f, 0.5f}, {0, 40}, {1600, 1600}), UiArt("complete_rays_quarter"),
                                  {1, 1, 1, 0.8f});

  engine::SceneObject& panel = Place(root, "Panel", {0.5f, 0.5f}, {0, -20}, {1000, 700});
  Picture(panel, "complete_panel");
  Picture(Place(panel, "Stars", {0.5f, 1}, {0, -190}, {700, 260}), "complete_stars");
  // Both buttons hang from the panel's bottom centre, at x -200 and 200; being 220 wide, they
  // leave a gap of 180 between them.
  auto& again = ArtButton(panel, "AgainButton", "button_again", {0.5f, 0}, {-200, 200}, {220, 220});
  auto& next = ArtButton(panel, "NextButton", "button_next", {0.5f, 0}, {200, 200}, {220, 220});
  // The listeners capture a Ref and test it at each click, so a click does nothing once the Ref is
  // empty.
  engine::Ref<ui::CompleteLevelWindow> self = &window;
  again.onClick.AddListener(again, [self] {
    if (self) self->Reload();
  });
  next.onClick.AddListener(next, [self] {
    if (self) self->OnNextLevelClicked();
  });

  auto& animator = root.AddComponent<engine::Animator>();
  animator.controllerPath = "Animations/Windows/CompleteLevelWindow";
  window.animator = &animator;
  return window;
}

}  // namespace scenes
