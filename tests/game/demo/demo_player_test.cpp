// The self-playing demo on the real scenes: the menu tour finishes by touch alone, and a game that stops
// answering (a menu button that no longer reacts) leaves it stuck with a line saying where.
#include "game/demo/demo_player.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/base/game_type.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/games_table.h"
#include "game/ui/menu_animation.h"
#include "tests/support/real_game_fixture.h"

namespace {

class DemoPlayerTest : public testing_support::RealGameFixture {
 protected:
  DemoPlayerTest() {
    scenes::RegisterDemoGames();
    StartGame();
  }

  demo::DemoPlayer& Player(std::filesystem::path shots = {}, std::string plan = "menu-tour") {
    engine::SceneObject& o = engine.CreateScene("Demo").CreateObject("DemoPlayer");
    o.SetActive(false);
    auto& player = o.AddComponent<demo::DemoPlayer>();
    player.plan = std::move(plan);
    player.window = &Pointer();
    player.screenshotDir = std::move(shots);
    o.SetActive(true);
    return player;
  }
  /// Frames until the player is no longer running (at most `seconds` of game time).
  void RunWhile(demo::DemoPlayer& player, double seconds) {
    for (int i = 0; i < int(seconds * 60) && player.GetState() == demo::DemoPlayer::State::Running; ++i) Step();
  }
};

TEST_F(DemoPlayerTest, MenuTourVisitsEveryGameAndReturnsToTheMenu) {
  auto& player = Player();
  RunWhile(player, 90);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  for (const char* game : {"putin", "mixup", "jigsaw", "painting"})
    EXPECT_TRUE(log.Contains(std::string("demo: ") + game + " level 1")) << game;
  EXPECT_TRUE(ui::MenuAnimation::_areButtonsEnabled);
}

TEST_F(DemoPlayerTest, AGameThatStopsAnsweringLeavesItStuckSayingWhere) {
  auto& player = Player();
  RunFor(4);  // the menu is up
  auto* menu = engine.FindObjectOfType<ui::MenuAnimation>();
  ASSERT_NE(menu, nullptr);
  menu->_gameButtonList[0]->GetComponent<engine::Button>()->interactable = false;
  RunWhile(player, 30);
  EXPECT_EQ(player.GetState(), demo::DemoPlayer::State::Stuck);
  EXPECT_EQ(player.Where(), "the putin level screen after its button");
  EXPECT_TRUE(log.Contains("demo: stuck at the putin level screen after its button"));
}

TEST_F(DemoPlayerTest, ATapTheGameNeverSawWholeIsTriedAgain) {
  // The system takes the first press away before it is let go (another window took the focus), at the
  // menu's game button and then at the level's tile: each is tapped again and the plan goes on.
  auto& player = Player({}, "jigsaw:1-1");
  struct Step {
    const char* line;  // the demo's line just before its tap
    const char* what;
  };
  for (const Step& step : {Step{"demo: jigsaw button", "the jigsaw button"}, Step{"demo: jigsaw level 1", "the tile of jigsaw level 1"}}) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(StepUntil([&] { return log.Contains(step.line); }, 20));
    ASSERT_TRUE(StepUntil([&] { return engine::Input::GetMouseButton(0); }, 1)) << "the demo's press";
    Pointer().Queue({.type = engine::InputEventType::PointerCancel, .source = engine::PointerSource::Touch});
    ASSERT_TRUE(StepUntil([&] { return log.Contains(std::string("demo: ") + step.what + " did not answer a tap"); }, 2));
    EXPECT_EQ(player.GetState(), demo::DemoPlayer::State::Running);
  }
  EXPECT_TRUE(log.Contains("tapping again"));
  RunWhile(player, 60);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);
}

TEST_F(DemoPlayerTest, AJigsawPlanSolvesItsLevelsByTouchAndTheGameMovesOn) {
  auto& player = Player({}, "jigsaw:1-2");
  RunWhile(player, 120);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_TRUE(log.Contains("demo: jigsaw level 1 complete, on to level 2"));
  EXPECT_TRUE(log.Contains("demo: jigsaw level 2 complete, on to level 3"));
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 2), 1);
}

TEST_F(DemoPlayerTest, APlanPastTheLastLevelFollowsTheWrapToTheFirst) {
  auto& player = Player({}, "jigsaw:24-25");
  RunWhile(player, 120);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_TRUE(log.Contains("demo: jigsaw level 24 complete, on to level 1"));
  EXPECT_TRUE(log.Contains("demo: jigsaw level 1 complete, on to level 2"));
}

TEST_F(DemoPlayerTest, ASavedPagePastTheFirstLevelsPageIsPagedBack) {
  save::LevelStatusController::SetLevelsPageIndex(shell::Jigsaw, 1);
  auto& player = Player({}, "jigsaw:1-1");
  RunWhile(player, 60);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);
}

TEST_F(DemoPlayerTest, ALevelScreenSavedOnAFarPageIsFoundOpen) {
  // The screen opens on the last page; the first page's tiles are not even loaded there.
  save::LevelStatusController::SetLevelsPageIndex(shell::Painting, 3);
  auto& player = Player({}, "painting:37-37");
  RunWhile(player, 90);
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_TRUE(save::SaveManager::IsLevelComplete(shell::Painting, 37));
}

TEST(DemoPlansTest, KnownPlansAreTheTourAndLevelRangesOfGamesThatCanBeSolved) {
  struct Case {
    const char* plan;
    bool known;
  };
  scenes::RegisterDemoGames();
  for (Case c : {Case{"menu-tour", true}, {"jigsaw:1-3", true}, {"jigsaw:5-5", true}, {"jigsaw:3-1", false},
                 {"jigsaw:0-2", false}, {"jigsaw:1-", false}, {"jigsaw", false}, {"dragons:1-2", false},
                 {"painting:1-2", true}, {"", false}})
    EXPECT_EQ(demo::DemoPlayer::IsKnownPlan(c.plan), c.known) << c.plan;
}

}  // namespace
