// LevelScreen: the levels of one game as tiles, 12 to a page, on a paged view with dots and arrows.
// Opening it assigns the game's levels to the tiles (each loads when its page comes near); a tile's tap
// freezes all tiles until its start sequence is over; starting a game hides the screen.
// Scene fields: levelItems (every tile of every page, in order: tile i shows level i + 1),
// pageScroller, PointsManager, levelsContainer (default: the "Configs/SOLevelsContainer" asset),
// levelBg + levelsBg (one sprite per game, index game - 1), screenManager, phonePanel, tabletPanel,
// snapChildObj (the page objects, in page order), sceneController (default: the service lookup).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"
#include "game/content/so_levels_container.h"
#include "game/flow/scene_controller.h"
#include "game/ui/level_item.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/points_manager.h"

namespace ui {

class ScreenManager;

class LevelScreen : public engine::Component {
 public:
  std::vector<engine::Ref<LevelItem>> levelItems;
  engine::Ref<LevelPageScroller> pageScroller;
  engine::Ref<ui::PointsManager> PointsManager;
  std::shared_ptr<content::SOLevelsContainer> levelsContainer;
  engine::Ref<engine::Image> levelBg;
  std::vector<std::shared_ptr<engine::Sprite>> levelsBg;
  engine::Ref<ScreenManager> screenManager;
  engine::Ref<engine::SceneObject> phonePanel;
  engine::Ref<engine::SceneObject> tabletPanel;
  /// The game whose levels are shown (a GameType value).
  static inline int CurrentGameIndex = 0;
  static constexpr int levelsPerPage = 12;
  /// Index of the last page: levels / 12, rounded down.
  int pages = 0;
  /// Set while a tile's start sequence runs.
  bool _isTouchDisabled = false;
  std::vector<engine::Ref<engine::SceneObject>> snapChildObj;
  engine::Ref<flow::SceneController> sceneController;

  /// Drag threshold 20 px, shows the screen with `gameIndex`'s levels from page 0.
  void OpenLevelScreen(int gameIndex);
  /// Drag threshold back to 1 px; hides the screen.
  void Hide();
  /// Subscribes every tile to its bus events.
  void InitItems();
  /// Bound to the back button: back to the main menu unless a tile's start sequence runs.
  void OnBtnBackClick();
  /// Registers the screen's bus listeners (once; also called by the screen manager, since a screen
  /// that starts hidden is not created before it is first shown).
  void Listen();

 protected:
  void Awake() override;
  void OnEnable() override { CheckScreen(); }

 private:
  void Show(int gameIndex);
  void FindPagesCount(int levels);
  /// The phone panel on screens wider than 1.4 : 1, else the tablet panel.
  void CheckScreen();
  void SetTouchDisabled(bool disabled);
  engine::Routine RestorePage(int page);
  bool listening_ = false;
};

}  // namespace ui
