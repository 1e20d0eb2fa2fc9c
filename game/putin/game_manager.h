// GameManager: starts the levels of the Put-in game on its board — hides the hint, fits the board's
// spacing to the screen's shape, gives the board the level's pictures, plays the music and switches
// to the other of two backgrounds whenever a different level starts. The board itself reports the
// finished level to the flow.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/audio/sounds_manager.h"
#include "game/flow/level_starter.h"

namespace putin {

class PutInBoard;

class GameManager : public engine::Component, public flow::LevelStarter {
 public:
  /// The board. Scene.
  engine::Ref<PutInBoard> board;
  /// Shows the level's background. Scene.
  engine::Ref<engine::Image> levelBg;
  /// The two backgrounds, used alternately. Scene.
  std::vector<std::shared_ptr<engine::Sprite>> bgSprites;
  /// Part of the completion decoration; hidden at every level start. Scene.
  engine::Ref<engine::SceneObject> anim1;
  /// The board's column and its row of targets, spaced by the screen's shape. Scene.
  engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;
  engine::Ref<engine::HorizontalLayoutGroup> topHorizontalLayoutGroup;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// Index in bgSprites of the current background (0 or 1); shared for the whole run.
  static inline std::int32_t lastLevel = 0;
  /// The level started last; -1 before the first. Shared for the whole run.
  static inline std::int32_t lastContainer = -1;

  /// Starts Put-in level `level` (1-based).
  void StartLevel(int level) override;
  /// The game's back button: the board's completion backdrop goes away.
  void OnBtnBackClick();
  /// Sets both spacings for the current screen.
  void UpdateLayoutSpacingForCurrentResolution();

  /// The (column, row) spacings for a screen of `width` x `height` pixels.
  static std::pair<float, float> SpacingFor(float width, float height);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindCollaborators();
  engine::Routine FitBoardWhenLaidOut();
};

}  // namespace putin
