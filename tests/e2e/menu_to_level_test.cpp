// The real game, headless, driven only by a finger: the loading bar, the menu's first entry, the
// Put-in level screen with its four pages, a swipe, a level started from the second page, and the way
// back through the level screen (opened again on that page) to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/paged_scroll_view.h"
#include "game/flow/games_handler.h"
#include "game/flow/initial_loading_manager.h"
#include "game/flow/scene_controller.h"
#include "game/shell/game_bus.h"
#include "game/ui/level_item.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "game/ui/points_manager.h"
#include "game/ui/screen_manager.h"
#include "game/ui/selected_point.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::SceneObject;
using shell::GameBus;

class MenuToLevelTest : public testing_support::RealGameFixture {};

TEST_F(MenuToLevelTest, PutInLevelFifteenFromTheSecondPageAndBackToTheMenu) {
  StartGame();

  // The loading bar: below the ready mark until the game scene is active, full at its activation.
  auto* loading = engine.FindObjectOfType<flow::InitialLoadingManager>();
  ASSERT_NE(loading, nullptr);
  float highest = 0, atActivation = -1;
  engine.sceneLoaded.AddListener([&](engine::Scene&) { atActivation = loading->DisplayedRatio(); });
  ASSERT_TRUE(StepUntil(
      [&] {
        if (atActivation < 0) highest = std::max(highest, loading->DisplayedRatio());
        return atActivation >= 0;
      },
      3));
  EXPECT_GT(highest, 0.9f);
  EXPECT_LE(highest, 0.95625f);
  EXPECT_FLOAT_EQ(atActivation, 1);
  const double activatedAt = engine::Time::GameTime();

  // The menu's first entry: the final chord 0.1 s after it appears, the music 1.9 s after that.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("--- loadingFadeOutTween.onComplete"); }, 2));
  EXPECT_EQ(engine.Find("InitialLoadingCanvas"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return FirstStart("MenuBG") >= 0; }, 3));
  const double chord = FirstStart("FinalSound");
  ASSERT_GE(chord, 0);
  EXPECT_NEAR(chord - activatedAt, 1.0 / 60 + 0.1, 0.05);
  EXPECT_NEAR(FirstStart("MenuBG") - chord, 1.9, 0.05);
  auto* menu = engine.FindObjectOfType<ui::MenuAnimation>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(ui::MenuAnimation::_areButtonsEnabled);
  EXPECT_NEAR(ui::ScreenManager::MainCanvasScaleFactor, 1.0f, 1e-4f);

  // The Put-in button opens the Put-in level screen: 44 levels on four pages, the last with 8.
  std::vector<std::string> bus;
  SceneObject& listener = engine.CreateScene("Listener").CreateObject("BusListener");  // the start-up scene goes
  GameBus::HideMenu.AddListener(listener, [&] { bus.push_back("HideMenu"); });
  GameBus::MenuLoaded.AddListener(listener, [&] { bus.push_back("MenuLoaded"); });
  GameBus::StartGameEvent.AddListener(listener, [&] { bus.push_back("StartGame"); });
  GameBus::LeaveGameEvent.AddListener(listener,
                                      [&](bool toMain) { bus.push_back(toMain ? "LeaveGame(main)" : "LeaveGame(levels)"); });
  Tap(*menu->_gameButtonList[0]);
  EXPECT_FALSE(ui::MenuAnimation::_areButtonsEnabled) << "a tap locks the game buttons";
  ui::LevelScreen* screen = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        screen = engine.FindObjectOfType<ui::LevelScreen>();
        return screen && screen->levelItems[0]->Owner().ActiveSelf();
      },
      4));
  EXPECT_EQ(ui::LevelScreen::CurrentGameIndex, shell::PutIn);
  EXPECT_EQ(bus, std::vector<std::string>{"HideMenu"});
  EXPECT_FALSE(menu->Owner().ActiveInHierarchy());
  int pagesShown = 0;
  for (auto& page : screen->snapChildObj) pagesShown += page->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(pagesShown, 4);
  int assigned = 0;
  for (auto& tile : screen->levelItems) assigned += tile->blocked ? 0 : 1;
  EXPECT_EQ(assigned, 44);
  for (int i = 36; i < 48 && i < int(screen->levelItems.size()); ++i)
    EXPECT_EQ(screen->levelItems[std::size_t(i)]->blocked, i >= 44) << "tile " << i + 1;
  ui::PointsManager& points = *screen->PointsManager;
  ui::LevelPageScroller& scroller = *screen->pageScroller;
  EXPECT_EQ(scroller.CurrentPage(), 0);
  EXPECT_FALSE(points.buttonLeft->ActiveInHierarchy());
  EXPECT_TRUE(points.buttonRight->ActiveInHierarchy());
  for (std::size_t i = 0; i < points.selectedPoints.size(); ++i)
    EXPECT_EQ(points.selectedPoints[i]->MyImage->sprite, i == 0 ? points.selectedPoints[i]->selected
                                                                : points.selectedPoints[i]->deselected);

  // A swipe to the left turns to the second page (index 1): both arrows, the second dot. The child
  // waits until the tiles have come up.
  Step(30);
  Swipe({1500, 540}, {500, 540});
  ASSERT_TRUE(StepUntil([&] { return scroller.CurrentPage() == 1 && !scroller.scrollView->IsMoving(); }, 2));
  Step(10);
  EXPECT_TRUE(points.buttonLeft->ActiveInHierarchy());
  EXPECT_TRUE(points.buttonRight->ActiveInHierarchy());
  EXPECT_EQ(points.selectedPoints[1]->MyImage->sprite, points.selectedPoints[1]->selected);

  // Level 15 (the third tile of page 2) starts 2 s after its tap.
  ui::LevelItem& fifteen = *screen->levelItems[14];
  ASSERT_TRUE(fifteen.Owner().ActiveInHierarchy());
  EXPECT_EQ(fifteen.levelNumber, 15);
  bus.clear();
  const double tappedAt = engine::Time::GameTime();
  Tap(fifteen.Owner());
  auto* games = engine.FindObjectOfType<flow::GamesHandler>();
  ASSERT_NE(games, nullptr);
  SceneObject& view = games->putInGameHandler->Owner();
  ASSERT_TRUE(StepUntil([&] { return view.ActiveInHierarchy(); }, 3));
  EXPECT_NEAR(engine::Time::GameTime() - tappedAt, 2.0, 0.1);
  EXPECT_EQ(flow::SceneController::currentGameIndex, shell::PutIn);
  EXPECT_EQ(flow::SceneController::currentLevel, 15);
  EXPECT_EQ(bus, (std::vector<std::string>{"MenuLoaded", "StartGame"}));
  EXPECT_FALSE(screen->Owner().ActiveInHierarchy());

  // The game's back button: the level screen again, on the page the level was started from.
  Step(30);
  bus.clear();
  SceneObject* back = view.FindChild("SafeArea/BackButton");
  ASSERT_NE(back, nullptr);
  Tap(*back);
  ASSERT_TRUE(StepUntil([&] { return screen->Owner().ActiveInHierarchy(); }, 2));
  EXPECT_EQ(bus, (std::vector<std::string>{"MenuLoaded", "LeaveGame(levels)"}));
  EXPECT_FALSE(view.ActiveInHierarchy());
  Step(10);
  EXPECT_EQ(scroller.CurrentPage(), 1);

  // The level screen's back button: the menu, its buttons taking taps again.
  auto* manager = engine.FindObjectOfType<ui::ScreenManager>();
  ASSERT_NE(manager, nullptr);
  Tap(*manager->backButton);
  ASSERT_TRUE(StepUntil([&] { return menu->Owner().ActiveInHierarchy(); }, 2));
  EXPECT_FALSE(screen->Owner().ActiveInHierarchy());
  EXPECT_TRUE(ui::MenuAnimation::_areButtonsEnabled);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
