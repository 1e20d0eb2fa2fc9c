// LevelItem: one tile of the level screen. It is assigned a level index by the screen, loads that
// level's record when its page or a neighbouring page opens, shows the number, icon and background
// (for painting levels the child's saved colouring under the line drawing), a star in the corner once
// the level has been completed, and on a tap plays "Big" and starts the level 2 s later. Its parent's sibling index is its page index.
// Scene fields: levelText, image, levelIcon, itemsBg (one sprite per game, index game - 1),
// paintingOutline, border, doneStar, kindBadge and kindBadges (one sprite per painting kind), animator
// (states "Idle" and "Big"); iconsContainer (default: the "Configs/IconsContainer" asset); soundsManager,
// sceneController (default: the service lookup).
// A Button on the tile's own object is bound to OnClick when the tile is created.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite.h"
#include "engine/backend/texture.h"
#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "game/audio/sounds_manager.h"
#include "game/content/icons_container.h"
#include "game/content/so_level.h"
#include "game/flow/scene_controller.h"

namespace ui {

class LevelItem : public engine::Component {
 public:
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> levelIcon;
  std::vector<std::shared_ptr<engine::Sprite>> itemsBg;
  engine::Ref<engine::Image> paintingOutline;
  engine::Ref<engine::RawImage> border;
  /// Shown while the tagged progress counts at least one completion of the tile's level.
  engine::Ref<engine::Image> doneStar;
  /// A painting tile's small badge of its level's kind (brush page, magic colouring, painting puzzle);
  /// hidden on the other games' tiles.
  engine::Ref<engine::Image> kindBadge;
  /// The badges' art, index content::PaintingKind.
  std::vector<std::shared_ptr<engine::Sprite>> kindBadges;
  engine::Ref<engine::Animator> animator;
  /// The saved painting shown now; replaced (and released) on every reload.
  std::shared_ptr<engine::Texture> tempTex;
  /// Taps are ignored while set.
  bool IsTouchDisabled = false;
  /// The level's number and game, from the loaded record.
  int levelNumber = 0;
  int gameIndex = 0;
  std::shared_ptr<content::SOLevel> lastLevel;
  /// The game of the most recently loaded tile; the page scroller reads its saved page.
  static inline int GameType = 0;
  /// The tile's page index, refreshed on page events.
  int parentNumber = 0;
  /// The current game has no level for this tile.
  bool blocked = false;
  bool _isItemLoaded = false;
  /// The assigned level (index from 0) and game.
  int itemLevelIndex = 0;
  int itemGameIndex = 0;
  /// The page most recently announced by PageOpenEvent.
  static inline int lastActivePage = 0;
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  std::shared_ptr<content::IconsContainer> iconsContainer;

  /// Subscribes to the bus events the tile follows (the screen manager calls it once for every tile).
  void Subscribe();
  /// Page `n` opened: load or show this tile when it lies on page n - 1, n or n + 1.
  void CheckPage(int n);
  /// A page change ended on `n`: hide this tile when it lies more than one page away.
  void CheckClostBtn(int n);
  /// Level `n`'s saved painting changed: reload it if it is this tile's level.
  void CheckImg(int n);
  /// Loads record `i` of game `gameIndex` and shows it.
  void LoadItem(int gameIndex, int i);
  /// Bound to the tile's button: "Big", then the level starts 2 s later.
  void OnClick();
  /// The tile's page index: its parent's position among its siblings.
  int PageIndex() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void InitLevel(const content::SOLevel& record);
  void LevelDepended(const content::SOLevel& record);
  /// Loads this level's saved painting into tempTex and shows it in levelIcon when there is one.
  void ShowSavedPainting();
  /// Lets go of the painting tile's pictures (loaded again when the tile next shows).
  void ReleasePainting();
  /// Shows doneStar when the loaded level has been completed.
  void ShowDoneStar();
  /// Shows the kind badge of a painting record; hides it for any other.
  void ShowKindBadge(const content::SOLevel& record);
  const std::vector<content::SpriteRef>* IconList(int game) const;
  std::shared_ptr<engine::Sprite> Icon(int game, int index) const;
  void ClickTimersDone();
  bool subscribed_ = false;
};

}  // namespace ui
