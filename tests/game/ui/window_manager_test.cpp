/*
 * Tests the window manager together with a real scene controller: completing a level opens the
 * complete window, which moves on after a pause or by its buttons, and resets or menu loads close
 * it. The fixture's listeners record the levels started and the arguments of the last menu load,
 * so tests judge the flow by what reaches the controller. Every test starts at level 5, which
 * makes 6 the next level and 5 a replay. Window order is read from the child order under the
 * manager, bottom first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/so_levels_container.h"
#include "game/flow/scene_controller.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/hidden_by_complete_window.h"
#include "game/ui/window_manager.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using engine::SceneObject;
using flow::SceneController;
using ui::CompleteLevelWindow;
using ui::Window;
using ui::WindowManager;

// These two add nothing to Window; they exist so that templates and ShowWindow calls can tell
// windows apart by type.
class GateWindow : public Window {};
class InfoWindow : public Window {};

template <class T>
ui::WindowTemplate TemplateOf(const char* name, int* built = nullptr) {
  // The explicit return type matters: without it the lambda would deduce a plain T and try to
  // return the component by value. The counter is captured as a pointer, so it must outlive the
  // template; the fixture passes its own member.
  return {std::type_index(typeid(T)), [name, built](SceneObject& parent) -> Window& {
            if (built) ++*built;
            SceneObject& o = parent.CreateChild(name);
            return o.AddComponent<T>();
          }};
}

class WindowManagerTest : public audio_tests::SoundsTest {
 protected:
  WindowManagerTest() {
    auto catalogue = std::make_shared<content::SOLevelsContainer>();
    // Four games of 24 levels each, so level 5 has a successor in whichever game a test picks.
    for (int g = 1; g <= 4; ++g) {
      content::Level level;
      level.GameType = shell::GameType(g);
      level.levels.resize(24);
      catalogue->levels.push_back(level);
    }
    controller = &scene.CreateObject("SceneController").AddComponent<SceneController>();
    controller->levelsContainer = catalogue;
    controller->onGameSceneLoaded.AddListener([this](int level) { started.push_back(level); });
    controller->onMenuLoad.AddListener([this](flow::ArgumentsPtr map, bool toMain) {
      menuMap = map;
      menuToMain = toMain;
    });
    SceneController::currentLevel = 5;

    SceneObject& holder = scene.CreateObject("Windows");
    // The manager stays inactive until its templates, controller and sounds are set, so its
    // activation finds them all in place.
    holder.SetActive(false);
    windows = &holder.AddComponent<WindowManager>();
    windows->windows = {TemplateOf<CompleteLevelWindow>("LevelComplete", &completeBuilt), TemplateOf<GateWindow>("Gate"),
                        TemplateOf<InfoWindow>("Info")};
    windows->sceneController = controller;
    windows->soundsManager = manager;
    holder.SetActive(true);
    Step();
  }

  std::vector<std::string> ChildNames() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < windows->Owner().ChildCount(); ++i) out.push_back(windows->Owner().Child(i).Name());
    return out;
  }

  // Opens the complete window for a game without reporting a completed level. The game is set both
  // on the controller and in the static index so the two agree, and it decides how long the window
  // waits.
  CompleteLevelWindow* ShowComplete(int gameType) {
    controller->SetGameType(gameType);
    SceneController::currentGameIndex = gameType;
    return windows->ShowWindow<CompleteLevelWindow>(nullptr, WindowManager::Common);
  }

  SceneController* controller;
  WindowManager* windows;
  int completeBuilt = 0;
  std::vector<int> started;
  flow::ArgumentsPtr menuMap;
  // Starts as true so that a false read later can only have come from the menu callback.
  bool menuToMain = true;
};

TEST_F(WindowManagerTest, AWindowIsBuiltOnceAndReshown) {
  controller->CompleteLevel();
  auto* first = windows->ShowWindow<CompleteLevelWindow>(nullptr, WindowManager::Common);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(completeBuilt, 1) << "the level-complete callback built it once";
  EXPECT_TRUE(first->Owner().ActiveSelf());
  // Two shows but one build: the callback's show and the explicit one reach the same window.
  EXPECT_EQ(log.Count("Show LevelComplete"), 2);
}

TEST_F(WindowManagerTest, PrioritiesOrderTheOpenWindows) {
  windows->ShowWindow<InfoWindow>(nullptr, WindowManager::Common);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Info"})) << "no window over others: last child";
  windows->ShowWindow<GateWindow>(nullptr, WindowManager::OpenOverOther);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Info", "Gate"}));
  // A (open, Common), G (open, over others), W (new, Common): m is 1, W goes to 0.
  ShowComplete(shell::PutIn);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"LevelComplete", "Info", "Gate"}));
  // Info is already open, so this moves it below LevelComplete from its place between the other
  // two; nothing is built anew.
  windows->ShowWindow<InfoWindow>(nullptr, WindowManager::Lower);
  EXPECT_EQ(ChildNames().front(), "Info") << "a lower window goes to the bottom";
}

TEST_F(WindowManagerTest, HidingLeavesTheOpenWindowsAndReshowingTakesTheNewPriority) {
  auto* gate = windows->ShowWindow<GateWindow>(nullptr, WindowManager::OpenOverOther);
  // Showing an open window again neither adds a second entry nor changes the stored priority. Only
  // hiding removes the entry, so the show after Hide is recorded with its new priority.
  windows->ShowWindow<GateWindow>(nullptr, WindowManager::Lower);
  ASSERT_EQ(windows->ActiveWindows().size(), 1u);
  EXPECT_EQ(windows->ActiveWindows()[0].second, WindowManager::OpenOverOther) << "an open window keeps its priority";
  gate->Hide();
  EXPECT_TRUE(windows->ActiveWindows().empty());
  EXPECT_FALSE(gate->Owner().ActiveSelf());
  windows->ShowWindow<GateWindow>(nullptr, WindowManager::Common);
  EXPECT_EQ(windows->ActiveWindows()[0].second, WindowManager::Common);
}

TEST_F(WindowManagerTest, InactiveManagerShowsNothing) {
  windows->Owner().SetActive(false);
  // The result is null here, so callers must check it before using the window.
  EXPECT_EQ(windows->ShowWindow<GateWindow>(nullptr, WindowManager::Common), nullptr);
}

TEST_F(WindowManagerTest, BackButtonStopsTheSoundAndReturnsToTheLevelScreen) {
  // Music is started first so that its silence afterwards means something, and the record of
  // starts is cleared so that only the button's click remains.
  manager->SetBGMusic(audio::SoundsTitles::JigsawBG, 1);
  starts.clear();
  windows->BackButtonClick();
  EXPECT_EQ(Started(), std::vector<std::string>{"MenuBtnClick"});
  EXPECT_FALSE(music->IsPlaying());
  ASSERT_TRUE(menuMap);
  EXPECT_EQ(menuMap->GetBool("show_levels"), true);
  EXPECT_FALSE(menuToMain);
}

struct AdvanceCase {
  const char* name;
  int gameType;
  // The two times bracket the moment of the advance: nothing may have started at the first, and
  // exactly one level must have started by the second.
  double notBefore, by;  // seconds after showing
  friend void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }
};

class AutoAdvanceTest : public WindowManagerTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AutoAdvanceTest, MovesOnAfterThePauseOfItsGame) {
  const AdvanceCase& c = GetParam();
  ShowComplete(c.gameType);
  // For Merge this stops at 10.45 seconds, and the second run covers the 0.1 seconds up to 10.55,
  // so a pause of 10.5 passes. Jigsaw runs for 0 and then a single frame, which means it has
  // practically no pause.
  RunFor(c.notBefore);
  EXPECT_TRUE(started.empty());
  RunFor(c.by - c.notBefore);
  EXPECT_EQ(started, std::vector<int>{6});
}

INSTANTIATE_TEST_SUITE_P(Games, AutoAdvanceTest,
                         ::testing::Values(AdvanceCase{"jigsaw_one_frame", shell::Jigsaw, 0, 1.0 / 60},
                                           AdvanceCase{"mixup", shell::Merge, 10.45, 10.55},
                                           AdvanceCase{"putin", shell::PutIn, 3.95, 4.05},
                                           AdvanceCase{"painting_puzzle", shell::Painting, 3.95, 4.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowManagerTest, NextTwiceAdvancesOnceAndClicksTwice) {
  auto* w = ShowComplete(shell::PutIn);
  starts.clear();
  w->OnNextLevelClicked();
  // The second click still sounds but must not start another level, or 6 would be recorded twice
  // or followed by 7.
  w->OnNextLevelClicked();
  EXPECT_EQ(started, std::vector<int>{6});
  EXPECT_EQ(Started(), (std::vector<std::string>{"MenuBtnClick", "MenuBtnClick"}));
  // Sent by name in place of a played animation. It deactivates the window and clears the click
  // guard, without which the reshown window would ignore its next button.
  w->Owner().SendMessage("CheckAnimationComplete");  // the hide animation ends
  EXPECT_FALSE(w->Owner().ActiveSelf());
  EXPECT_FALSE(w->alreadyClick);
}

TEST_F(WindowManagerTest, AgainRaisesResetBeforeReplayingTheSameLevel) {
  auto* w = ShowComplete(shell::Merge);
  Step();  // the window starts listening
  std::vector<std::string> order;
  shell::GameBus::ResetGameEvent.AddListener(*controller, [&] { order.push_back("reset"); });
  // This listener is added beside the fixture's, so the replay is recorded in both lists. Sharing
  // one list with the reset listener is what shows which came first.
  controller->onGameSceneLoaded.AddListener([&](int level) { order.push_back("start " + std::to_string(level)); });
  w->Reload();
  EXPECT_EQ(order, (std::vector<std::string>{"reset", "start 5"}));
  // Eleven seconds outlast Merge's pause of about 10.5, so an advance left running would have
  // added a second level to the list.
  RunFor(11);
  EXPECT_EQ(started, std::vector<int>{5}) << "the reset closed the window and stopped its advance";
}

TEST_F(WindowManagerTest, ReturningToTheMenuHidesTheWindow) {
  auto* w = ShowComplete(shell::PutIn);
  Step();
  shell::GameBus::MenuLoaded.Invoke();
  EXPECT_FALSE(w->Owner().ActiveSelf());
  EXPECT_TRUE(windows->ActiveWindows().empty());
  // Longer than PutIn's pause of about four seconds, so a pending advance would show up here.
  RunFor(5);
  EXPECT_TRUE(started.empty());
}

TEST_F(WindowManagerTest, AGamesOwnCompletionStarsMakeWayForTheWindow) {
  // Built hidden as the games build them, shown at each completion before the level is reported.
  SceneObject& stars = scene.CreateObject("CompleteStars");
  stars.SetActive(false);
  stars.AddComponent<ui::HiddenByCompleteWindow>().sceneController = controller;
  // An unmarked object that must stay visible, as a control for the stars.
  SceneObject& board = scene.CreateObject("Board");
  // Two rounds cover both paths: the first completion builds the window, the second shows the
  // existing one again, and the stars must give way each time.
  for (int completion = 1; completion <= 2; ++completion) {
    stars.SetActive(true);
    Step();
    EXPECT_TRUE(stars.ActiveSelf()) << "completion " << completion << ": shown until the level is reported";
    controller->CompleteLevel();
    // The completion above has already opened the window; this call only fetches it for the
    // checks.
    auto* window = windows->ShowWindow<CompleteLevelWindow>(nullptr, WindowManager::Common);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Owner().ActiveSelf());
    EXPECT_FALSE(stars.ActiveSelf()) << "completion " << completion << ": the window's stars take their place";
    EXPECT_TRUE(board.ActiveSelf()) << "only what is marked makes way";
    // The reset closes the window, so the next round starts with it hidden and the stars can be
    // shown alone again.
    shell::GameBus::ResetGameEvent.Invoke();  // the next level
  }
}

}  // namespace
