/*
 * Drives the flow from a chosen level to a running game and back to the menu, using recording
 * managers in place of real games. Level starts and bus events go into one shared list, so a test
 * can check their order across objects. Restarts and next levels travel separately, through
 * onGameSceneLoaded, and are collected in the fixture. The fixture steps one frame before each
 * test, because the controller registers its own listeners only when it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "game/content/so_levels_container.h"
#include "game/flow/game_handler.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace {

using engine::SceneObject;
using flow::SceneController;

// Shared by the managers and the bus listeners so that their relative order can be seen. It
// outlives a single test, which is why the fixture's constructor clears it.
std::vector<std::string> events;

// A game manager that records the levels it is asked to start.
class RecordingManager : public engine::Component, public flow::LevelStarter {
 public:
  std::vector<int> started;
  void StartLevel(int level) override {
    started.push_back(level);
    events.push_back("StartLevel " + std::to_string(level));
  }
};

// A catalogue with `counts[g - 1]` slots for game g (empty slots count, as in the real catalogue).
std::shared_ptr<content::SOLevelsContainer> Catalogue(std::array<int, 4> counts) {
  // Games are numbered from 1 and the array from 0, so counts[2] = 30 gives game 3 its thirty
  // levels. Only the number of slots matters here; none is filled.
  auto c = std::make_shared<content::SOLevelsContainer>();
  for (int g = 0; g < 4; ++g) {
    content::Level level;
    level.GameType = shell::GameType(g + 1);
    level.levels.resize(std::size_t(counts[g]));
    c->levels.push_back(level);
  }
  return c;
}

class SceneControllerTest : public testing_support::EngineFixture {
 protected:
  SceneControllerTest() {
    events.clear();
    SceneObject& listener = scene.CreateObject("BusListener");
    for (auto* e : {&shell::GameBus::MenuLoaded, &shell::GameBus::ResetGameEvent, &shell::GameBus::StartGameEvent}) {
      // The names are static, so the listener can use them without capturing them; the index is
      // captured by value because it ends with each pass of the loop.
      static const char* names[] = {"MenuLoaded", "ResetGameEvent", "StartGameEvent"};
      int i = e == &shell::GameBus::MenuLoaded ? 0 : e == &shell::GameBus::ResetGameEvent ? 1 : 2;
      e->AddListener(listener, [i] { events.push_back(names[i]); });
    }
    shell::GameBus::LeaveGameEvent.AddListener(
        listener, [](bool toMain) { events.push_back(toMain ? "LeaveGame(main)" : "LeaveGame(levels)"); });

    SceneObject& games = scene.CreateObject("Games");
    auto& handlers = games.AddComponent<flow::GamesHandler>();
    // Only two games get a view, which is enough to see one shown while the other is closed.
    putIn = &games.CreateChild("PutInGame").AddComponent<flow::PutInGameHandler>();
    jigsaw = &games.CreateChild("JigsawGame").AddComponent<flow::JigsawGameHandler>();
    putInManager = &scene.CreateObject("PutInManager").AddComponent<RecordingManager>();
    jigsawManager = &scene.CreateObject("JigsawManager").AddComponent<RecordingManager>();
    putIn->gameManager = putInManager;
    jigsaw->gameManager = jigsawManager;
    handlers.putInGameHandler = putIn;
    handlers.jigsawGameHandler = jigsaw;

    controller = &scene.CreateObject("SceneController").AddComponent<SceneController>();
    controller->levelsContainer = Catalogue({24, 44, 30, 24});
    controller->gamesHandler = &handlers;
    controller->onGameSceneLoaded.AddListener([this](int level) { restarted.push_back(level); });
    Step();  // Start registers LoadScene and LoadMenu
  }

  // As a member it is in place before the constructor's body runs. The completion count checked
  // below relies on starting with no saved completions.
  testing_support::TempDataDir data;
  flow::PutInGameHandler* putIn;
  flow::JigsawGameHandler* jigsaw;
  RecordingManager* putInManager;
  RecordingManager* jigsawManager;
  SceneController* controller;
  // Levels sent through onGameSceneLoaded, the path taken by NextLevel and ReloadLevel.
  std::vector<int> restarted;
};

TEST_F(SceneControllerTest, LoadLevelShowsTheGameAfterTheThreeEventsAndStartsTheLevel) {
  controller->LoadLevel(2, 5);
  EXPECT_EQ(SceneController::currentGameIndex, 2);
  EXPECT_EQ(SceneController::currentLevel, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"MenuLoaded", "ResetGameEvent", "StartGameEvent", "StartLevel 5"}));
  EXPECT_TRUE(putIn->Owner().ActiveInHierarchy());
  EXPECT_FALSE(jigsaw->Owner().ActiveInHierarchy()) << "MenuLoaded closed the other game views";
  // PutInGame was created first and so began at index 0; with two children, index 1 is the last
  // and is drawn on top.
  EXPECT_EQ(putIn->Owner().SiblingIndex(), 1) << "the shown game is drawn above its siblings";
}

// One step of NextLevel: the level it leaves, the level it must reach and the zero-based page that
// must be stored.
struct NextCase {
  const char* name;
  int game, from, expected, page;
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
};

class NextLevelTest : public SceneControllerTest, public ::testing::WithParamInterface<NextCase> {};

// A page holds twelve levels, so the page is (level - 1) / 12 rounded down: level 12 gives 0, 13
// gives 1 and 37 gives 3. Level 30 is the last jigsaw, so it wraps to level 1 on page 0.
TEST_P(NextLevelTest, AdvancesWrapsAndStoresThePageOfTheNewLevel) {
  const NextCase& c = GetParam();
  controller->SetGameType(c.game);
  SceneController::currentGameIndex = c.game;
  SceneController::currentLevel = c.from;
  // Page 7 is not expected in any case, so a page that was never stored cannot pass by chance.
  save::LevelStatusController::SetLevelsPageIndex(c.game, 7);
  int closed = 0;
  controller->NextLevel([&] { ++closed; });
  EXPECT_EQ(SceneController::currentLevel, c.expected);
  EXPECT_EQ(restarted, std::vector<int>{c.expected});
  EXPECT_EQ(save::LevelStatusController::GetLevelsPageIndex(c.game), c.page);
  EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         ::testing::Values(NextCase{"last_of_thirty_wraps", shell::Jigsaw, 30, 1, 0},
                                           NextCase{"twelve_to_thirteen", shell::Jigsaw, 12, 13, 1},
                                           NextCase{"eleven_to_twelve", shell::Jigsaw, 11, 12, 0},
                                           NextCase{"putin_past_page_three", shell::PutIn, 36, 37, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneControllerTest, LevelPastTheEndReturnsToTheMenuTwice) {
  // The level count comes from the last game set, so this makes 30 the limit that level 31
  // exceeds.
  controller->SetGameType(shell::Jigsaw);
  controller->LoadLevel(3, 31);
  EXPECT_EQ(log.Count("To main menu"), 1);
  EXPECT_TRUE(events.empty()) << "nothing happens before the 0.3 s wait";
  EXPECT_TRUE(jigsawManager->started.empty());
  RunFor(0.25);
  EXPECT_TRUE(events.empty());
  // The total is now 0.35 s, past the 0.3 s wait; the check at 0.25 s fell just before it.
  RunFor(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"MenuLoaded", "LeaveGame(main)", "MenuLoaded", "LeaveGame(levels)"}));
}

TEST_F(SceneControllerTest, LoadMenuAddsTheCurrentGameToTheArguments) {
  SceneController::currentGameIndex = shell::Painting;
  auto map = std::make_shared<flow::Arguments>();
  map->Set("show_levels", true);
  flow::ArgumentsPtr delivered;
  controller->onMenuLoaded.AddListener([&](flow::ArgumentsPtr a) { delivered = a; });
  controller->onMenuLoad.Invoke(map, false);
  // The game is written into the caller's own map, beside the entries already there.
  EXPECT_EQ(map->GetInt("current_game"), shell::Painting);
  EXPECT_EQ(map->GetBool("show_levels"), true);
  engine.sceneLoaded.Invoke(scene);  // the next finished scene load hands the arguments on, once
  EXPECT_EQ(delivered, map);
  EXPECT_EQ(controller->hashtable, nullptr);
  // Cleared so that a second delivery of the same arguments would show.
  delivered.reset();
  engine.sceneLoaded.Invoke(scene);
  EXPECT_EQ(delivered, nullptr);
}

TEST_F(SceneControllerTest, LevelCountsFollowTheLastShownGameNotTheArgument) {
  controller->SetGameType(shell::Painting);
  // Game 3 has 30 levels, but the answer is 24, the count of the painting game set just before.
  EXPECT_EQ(controller->GetLevelSize(3), 24);
  controller->SetGameType(shell::PutIn);
  EXPECT_EQ(controller->GetLevelSize(4), 44);
  EXPECT_TRUE(controller->IsLastLevel(44));
  EXPECT_FALSE(controller->IsLastLevel(43));
}

TEST_F(SceneControllerTest, ShowGameOfNoGameRaisesTheEventsAndStartsNothing) {
  // No handler matches game 0, yet the three events still go out, as they do not depend on finding
  // one.
  controller->gamesHandler->ShowGame(0, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"MenuLoaded", "ResetGameEvent", "StartGameEvent"}));
}

TEST_F(SceneControllerTest, SaveCountsACompletionAndCompleteLevelReportsIt) {
  SceneController::currentGameIndex = shell::Jigsaw;
  SceneController::currentLevel = 3;
  std::vector<std::pair<int, int>> completed;
  controller->onLevelComplete.AddListener([&](int g, int l) { completed.emplace_back(g, l); });
  controller->Save();
  controller->Save();
  // Only the two Save calls raise the stored count to 2; CompleteLevel tells its listeners about
  // the level and adds nothing.
  controller->CompleteLevel();
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 3), 2);
  EXPECT_EQ(completed, (std::vector<std::pair<int, int>>{{shell::Jigsaw, 3}}));
  controller->ReloadLevel();
  EXPECT_EQ(restarted, std::vector<int>{3});
}

TEST_F(SceneControllerTest, StartingSetsTheOnePixelDragThreshold) {
  // The fixture's own controller has already started, so the value is changed first and a second
  // controller must set it again.
  engine::EventSystem::Current().pixelDragThreshold = 20;
  scene.CreateObject("second").AddComponent<SceneController>();
  Step();
  EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, 1);
}

TEST_F(SceneControllerTest, GameWithoutAManagerShowsItsViewAndLogs) {
  // A missing manager must not stop the view from opening; it costs one log line and no level
  // starts.
  jigsaw->gameManager.Reset();
  controller->LoadLevel(shell::Jigsaw, 1);
  EXPECT_TRUE(jigsaw->Owner().ActiveInHierarchy());
  EXPECT_EQ(log.Count("has no game manager"), 1);
}

}  // namespace
