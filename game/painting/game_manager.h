// GameManager: runs the Painting game. Each level's record says its kind: a brush page runs here, another
// kind (magic colouring, the painting puzzle) in the view registered for it (SetKindView), with the
// brush page's parts hidden. It starts a brush level on the current page with a fresh palette,
// presents the completion once per level start (the sound and the scene's completion event), saves the
// child's work on Back and Next, and turns the page to the next picture ("Switch", whose end calls
// OnLevelChangeAnimationCompleted). The painting game records no level completion: the saved picture
// is its progress.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/animator.h"
#include "engine/ui/button.h"
#include "game/audio/sounds_manager.h"
#include "game/content/so_painting.h"
#include "game/flow/level_starter.h"
#include "game/flow/scene_controller.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_kind_view.h"
#include "game/painting/painting_level.h"
#include "game/ui/window_manager.h"

namespace painting {

class GameManager : public engine::Component, public flow::LevelStarter {
 public:
  engine::Ref<ColorContainer> colorContainer;
  /// The page turn ("Switch"); disabled while no page turn runs. On this manager's object. Scene.
  engine::Ref<engine::Animator> levelChangeAnim;
  /// The palette's animator ("Hide" at a page turn). Scene.
  engine::Ref<engine::Animator> colorContainerAnim;
  engine::Ref<engine::SceneObject> btnNext;
  /// Swallows taps while shown. Scene.
  engine::Ref<engine::SceneObject> blockPanel;
  /// Plays the picture-completed sound. Scene.
  engine::Ref<engine::AudioSource> audioSource;
  /// Raised once per level start when the picture is coloured.
  engine::Event<> gameCompleteEvent;
  /// Takes back the last stroke; dimmed while there is none. Scene.
  engine::Ref<engine::Button> undoButton;
  /// Lays the screen out (the palette at the right edge, the page in the room left by it and the back
  /// button, in every language); run at every level start. Scene.
  std::function<void()> applyLayout;
  /// Leaves the game after Back has saved; none: the window manager's back action. Scene.
  std::function<void()> leave;
  engine::Ref<PaintingLevel> _currentPaintingLevel;
  engine::Ref<PaintingLevel> _nextPaintingLevel;
  std::shared_ptr<content::SOPainting> _currentData;
  std::shared_ptr<content::SOPainting> _nextData;
  /// The current page's anchored position, captured when the manager is created.
  engine::Vec2 _paperContentPosition{};
  bool _isItemDrawnAnimPlayed = false;
  /// The brush page's own parts (pages, palette, tools), hidden while a level of another kind runs. Scene.
  std::vector<engine::Ref<engine::SceneObject>> brushParts;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  engine::Ref<ui::WindowManager> windowManager;

  /// The number of the level being painted.
  static int LevelNumber() { return levelNumber_; }

  /// Starts painting level `level` (from 1): on the current page, or in its kind's view.
  void StartLevel(int level) override;
  /// Makes `view` the one that plays levels of `kind` (not the brush kind, which is this manager's page).
  void SetKindView(content::PaintingKind kind, PaintingKindView view);
  /// The kind of the level running now: the brush page also when a level's kind has no view.
  content::PaintingKind CurrentKind() const { return currentKind_; }
  /// The view registered for `kind`, or null (always null for the brush kind).
  const PaintingKindView* KindViewOf(content::PaintingKind kind) const;
  /// The Back control: saves, then leaves the game 0.2 s later.
  void onBtnBackClicked();
  /// The Next control: saves and turns the page to the next picture.
  void OnBtnPaintingDoneClicked();
  /// The end of the page turn: the level screen's page follows, and the next level starts.
  void OnLevelChangeAnimationCompleted();
  /// The picture counts as coloured: the completion, once per level start.
  void onItemDranwn();
  /// The undo control.
  void OnUndoClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void FindCollaborators();
  void SaveLevelPageIndexAndLoadNextLevel();
  engine::Routine CloseAfterDelay();
  engine::Routine PrepareAndShowLevelChanging();
  engine::Routine PrepareAndShowPaintItemCompleteAnim();
  void ShowBlock(bool show);
  void RefreshUndo();
  /// Shows the parts of `kind` and hides those of every other kind.
  void ShowKind(content::PaintingKind kind);
  static inline int levelNumber_ = 0;
  std::array<PaintingKindView, 3> kindViews_{};
  content::PaintingKind currentKind_ = content::PaintingKind::Brush;
  int undoShown_ = -1;
};

}  // namespace painting
