// The Jigsaw game inside the real game scene, played by a finger only: the menu's Jigsaw button, the
// first tile, the pieces dragged home by the demo's solver, the celebration, and the level-complete
// window moving on to level 2 by itself, with the board sliding in again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/jigsaw_solver.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/jigsaw/game_manager.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/save/encrypt_key.h"
#include "game/save/save_manager.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/startup_scene.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

// Runs the solver as the demo player does: a routine of a component of its own.
class Finger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](Finger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::JigsawSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class JigsawInGameTest : public testing_support::UiFixture {
 protected:
  JigsawInGameTest() {
    setenv("PLAYROOM_PREFS_KEY", "jigsaw-e2e", 1);
    save::EncryptKey::ResetInstance();
    engine::AudioSystem::Get().SoundStarted.AddListener([this](const engine::SoundStart& s) { sounds.push_back(s.clip); });
  }
  ~JigsawInGameTest() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }
  int Count(const std::string& clip) const { return int(std::count(sounds.begin(), sounds.end(), clip)); }

  testing_support::TempDataDir dir;
  std::vector<std::string> sounds;
};

TEST_F(JigsawInGameTest, FromTheMenuThroughLevelOneToLevelTwo) {
  scenes::BuildStartupScene(scene, scenes::BuildGameScene);
  ui::MenuAnimation* menu = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        menu = engine.FindObjectOfType<ui::MenuAnimation>();
        return menu && ui::MenuAnimation::_areButtonsEnabled && !engine.Find("InitialLoadingCanvas");
      },
      8));
  int button = 0;
  while (button < 4 && ui::MenuAnimation::GetGameIndexByButtonIndex(button) != shell::Jigsaw) ++button;
  ASSERT_LT(button, 4);
  Step(30);
  Tap(*menu->_gameButtonList[std::size_t(button)]);

  ui::LevelScreen* screen = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        screen = engine.FindObjectOfType<ui::LevelScreen>();
        return screen && ui::LevelScreen::CurrentGameIndex == shell::Jigsaw && !screen->levelItems.empty() &&
               screen->levelItems[0]->Owner().ActiveInHierarchy();
      },
      5));
  Step(40);
  Tap(screen->levelItems[0]->Owner());
  auto* board = static_cast<puzzles::jigsaw::PuzzleObject*>(nullptr);
  ASSERT_TRUE(StepUntil(
      [&] {
        board = engine.FindObjectOfType<puzzles::jigsaw::PuzzleObject>();
        return board != nullptr;
      },
      4));
  EXPECT_EQ(flow::SceneController::currentGameIndex, shell::Jigsaw);
  EXPECT_EQ(flow::SceneController::currentLevel, 1);
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawBG") > 0; }, 1));

  demo::DemoPointer pointer(Pointer());
  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<Finger>();  // the start-up scene is gone
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 30));
  EXPECT_EQ(finger.stuck, "");
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawComplete1") == 1; }, 5));
  EXPECT_EQ(Count("JigsawCorrect1"), 2);
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);

  // The board reports the level; the level-complete window moves on to level 2 by itself.
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 2; }, 20));
  auto level = puzzles::jigsaw::GameManager::LevelSO();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->levelNum, 2);
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawStart") == 2; }, 5));
  EXPECT_TRUE(board->Owner().ActiveInHierarchy());
}

}  // namespace
