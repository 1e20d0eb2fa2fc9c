/*
 * Runs the level screen from opening to leaving by tapping, dragging and stepping game time, then
 * reads back the tiles, page dots, arrows, saved page and logged events. Tests open it with
 * ShowLevels, or with ShowLevelsDelay for the timed sequence, and step a few frames before
 * touching anything, because the move to the saved page happens in those frames. Tiles count from
 * 0 across all pages, twelve to a page, while levels count from 1, so tile 43 carries level 44.
 * Exact sounds and events are compared in order, so a change to a delay or to the order of calls
 * shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "game/content/images_manager.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/shell/base/game_type.h"
#include "tests/game/ui/level_screen_fixture.h"

namespace ui_tests {
namespace {

using save::LevelStatusController;

// `pages` holds the index of the last page, not the number of pages: 44 levels fill 12 + 12 + 12 +
// 8 tiles, which is four pages and a value of 3. The dots follow the same rule, so dots 0 to 3
// show and the fifth is hidden.
TEST_F(LevelScreenTest, FortyFourLevelsFillFourPagesWithEightTilesOnTheLast) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  EXPECT_EQ(screen->pages, 3);
  for (int p = 0; p < kPages; ++p) EXPECT_TRUE(screen->snapChildObj[std::size_t(p)]->ActiveSelf()) << "page " << p;
  for (int d = 0; d < 5; ++d) EXPECT_EQ(dots->Child(std::size_t(d)).ActiveSelf(), d <= 3) << "dot " << d;
  EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, 20);
  EXPECT_FALSE(menu->ActiveSelf());

  scroller->SetCurrentPage(3);
  Step();
  EXPECT_EQ(ShownOn(3), 8);
  // The last page owns tiles 36 to 47. Levels 37 to 44 use the first eight, and the four left over
  // must be hidden rather than show an earlier game's content.
  for (int i = 44; i < 48; ++i) EXPECT_FALSE(Shown(i)) << "tile " << i << " has no level";
  EXPECT_EQ(Tile(43).levelText->text, "44");
  EXPECT_EQ(Tile(43).levelNumber, 44);
  EXPECT_EQ(Tile(43).gameIndex, shell::PutIn);
  EXPECT_EQ(ui::LevelItem::GameType, shell::PutIn);
  EXPECT_NE(Tile(43).levelIcon->sprite, nullptr) << "the put-in icon of level 44";
  EXPECT_EQ(controller->GameType(), shell::PutIn);
}

TEST_F(LevelScreenTest, ArrowsAndDotsFollowThePage) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  auto arrows = [&] {
    return std::string(screen->Owner().FindChild("Left")->ActiveSelf() ? "L" : "-") +
           (screen->Owner().FindChild("Left2")->ActiveSelf() ? "L" : "-") +
           (screen->Owner().FindChild("Right")->ActiveSelf() ? "R" : "-") +
           (screen->Owner().FindChild("Right2")->ActiveSelf() ? "R" : "-");
  };
  EXPECT_EQ(arrows(), "--RR") << "page 0";
  EXPECT_EQ(dots->Child(0).GetComponent<engine::Image>()->sprite, selected);
  EXPECT_EQ(dots->Child(1).GetComponent<engine::Image>()->sprite, deselected);

  // The page number, arrows, sound and dots are checked before any time is run, so they have to
  // change with the tap itself and not when the page has finished moving.
  Tap({1850, 540});  // right arrow
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_EQ(arrows(), "LLRR");
  EXPECT_EQ(Started().back(), "PageSwipe");
  EXPECT_EQ(dots->Child(1).GetComponent<engine::Image>()->sprite, selected);
  RunFor(0.5);
  // A tap lower down the same edge turns the page too. Two of them lead from page 1 to page 3,
  // with half a second after each for the page to come to rest.
  Tap({1850, 100});
  RunFor(0.5);
  Tap({1850, 100});
  RunFor(0.5);
  EXPECT_EQ(scroller->CurrentPage(), 3);
  EXPECT_EQ(arrows(), "LL--") << "last page";
  Tap({70, 540});
  EXPECT_EQ(scroller->CurrentPage(), 2);

  // One page only: the right arrows stay.
  screen->PointsManager->SetPagesNum(0);
  screen->PointsManager->ButtonsActive(0);
  EXPECT_EQ(arrows(), "--RR");
}

// Covers which pages keep their tiles loaded: the open page and its direct neighbours. With page 2
// open that gives 12 tiles on page 1, 12 on page 2 and 8 on page 3, while page 0, loaded at first,
// is emptied again.
TEST_F(LevelScreenTest, OpeningPageTwoLoadsItsNeighboursAndSettlingHidesPageZero) {
  LevelStatusController::SetLevelsPageIndex(shell::PutIn, 2);
  manager->ShowLevels(shell::PutIn);
  // These two checks have to stand before Step. ShowLevels loads the first pages at once, and the
  // frames that follow move to the saved page and change which tiles are shown.
  EXPECT_EQ(ShownOn(0), 12) << "the screen opens on page 0, which loads pages 0 and 1";
  EXPECT_EQ(ShownOn(2), 0);
  Step(3);
  EXPECT_EQ(scroller->CurrentPage(), 2) << "the saved page";
  EXPECT_EQ(ShownOn(0), 0);
  EXPECT_EQ(ShownOn(1), 12);
  EXPECT_EQ(ShownOn(2), 12);
  EXPECT_EQ(ShownOn(3), 8);
  EXPECT_EQ(ui::LevelItem::lastActivePage, 2);
}

// Follows one start sequence along its clock. Nothing is logged by about 1.1 s after the tap, the
// blocker and loading screen are up by 1.25 s, the level has not started at 1.85 s, and it has by
// 2.05 s.
TEST_F(LevelScreenTest, ATileTapStartsItsLevelTwoSecondsLaterAndFreezesTheOtherTiles) {
  LevelStatusController::SetLevelsPageIndex(shell::PutIn, 2);
  manager->ShowLevels(shell::PutIn);
  Step(3);
  ASSERT_EQ(scroller->CurrentPage(), 2);
  const double tap = engine::Time::GameTime();
  // Page 2 begins at tile 24, so its second place is tile 25, which is level 26. Tile 30, checked
  // below, lies on the same page and must refuse taps although it was not the one touched.
  Tap(TileCenter(1));  // level 26
  EXPECT_EQ(Started().back(), "MenuBtnClick");
  EXPECT_TRUE(screen->_isTouchDisabled);
  EXPECT_TRUE(Tile(30).IsTouchDisabled);
  Tap(TileCenter(5));
  EXPECT_EQ(Count("MenuBtnClick"), 1) << "a second tap does nothing";

  RunFor(1.1);
  EXPECT_TRUE(EventsSince(tap + 0.01).empty());
  RunFor(0.15);
  // The hundredth of a second added to the tap time leaves out what the tap logs at once, so the
  // list holds only the delayed steps.
  EXPECT_EQ(EventsSince(tap + 0.01), (std::vector<std::string>{"Block(true)", "AsyncLoad(true)"}));
  RunFor(0.6);
  EXPECT_TRUE(started.empty());
  RunFor(0.2);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], std::make_pair(int(shell::PutIn), 26));
  // Counting from 1.5 s skips the first pair of events and leaves the closing group. Its order
  // matters: the game starts while the blocker and loading screen are still up, and they are taken
  // down afterwards.
  EXPECT_EQ(EventsSince(tap + 1.5), (std::vector<std::string>{"MenuLoaded", "StartGame", "Block(false)",
                                                              "AsyncLoad(false)", "ClickAnimFinished"}));
  EXPECT_FALSE(screen->Owner().ActiveSelf()) << "starting the game hides the screen";
  // The drag threshold is shared by the whole event system, so the level screen has to put it back
  // to 1 on leaving; it is 20 only while this screen is open.
  EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, 1);
  EXPECT_FALSE(screen->_isTouchDisabled);
  EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(shell::PutIn), 2);

  // Leaving the game shows the level screen again, on the page the level was started from.
  LevelStatusController::SetLevelsPageIndex(shell::PutIn, 2);
  GameBus::LeaveGameEvent.Invoke(false);
  EXPECT_TRUE(screen->Owner().ActiveSelf());
  Step(3);
  EXPECT_EQ(scroller->CurrentPage(), 2);
  EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, 20);
}

// Going back in the middle of a start would leave the menu open with a level about to begin over
// it, so the back button is dead until the start sequence is over.
TEST_F(LevelScreenTest, TheBackButtonReturnsToTheMenuUnlessATileIsStarting) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  Tap(TileCenter(0));
  Tap({100, 980});
  EXPECT_TRUE(screen->Owner().ActiveSelf()) << "ignored during the start sequence";
  // Longer than the two seconds a start takes, so no start is pending when the second half opens
  // another game and tries the back button again.
  RunFor(2.2);
  manager->ShowLevels(shell::Merge);
  Step(3);
  Tap({100, 980});
  EXPECT_FALSE(screen->Owner().ActiveSelf());
  EXPECT_TRUE(menu->ActiveSelf());
  // The window of a thousandth of a second keeps only what was logged in the current frame, so an
  // older MenuLoaded, such as the one from the start above, cannot satisfy the check.
  EXPECT_EQ(EventsSince(engine::Time::GameTime() - 0.001).back(), "MenuLoaded");
  EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, 1);
}

// The shown dots alone are centred, whatever the number of hidden ones. Dot d of n sits at 960 +
// (d - (n - 1) / 2) * 100: two dots land on 910 and 1010, four on 810, 910, 1010 and 1110.
TEST_F(LevelScreenTest, TheShownDotsAreCentredAndATapOnOneTurnsToItsPage) {
  // The row is centred at the foot of the screen; each dot takes taps.
  dots->Rect().anchorMin = dots->Rect().anchorMax = {0.5f, 0};
  dots->Rect().anchoredPosition = {0, 200};
  screen->PointsManager->dotSpacing = 100;
  for (std::size_t d = 0; d < 5; ++d) {
    SceneObject& dot = dots->Child(d);
    dot.Rect().sizeDelta = {80, 80};
    dot.AddComponent<engine::Button>();
  }
  const float centre = 960;
  struct PagesCase {
    int game;
    std::vector<float> dotX;
  };
  for (const PagesCase& c : {PagesCase{shell::Merge, {centre - 50, centre + 50}},
                             PagesCase{shell::PutIn, {centre - 150, centre - 50, centre + 50, centre + 150}}}) {
    SCOPED_TRACE(c.game);
    manager->ShowLevels(c.game);
    Step(3);
    for (std::size_t d = 0; d < c.dotX.size(); ++d) {
      auto corners = dots->Child(d).Rect().WorldCorners();
      // Corners 0 and 2 are diagonal opposites, so the mean of their x values is the dot's centre
      // whatever its size or pivot.
      EXPECT_NEAR((corners[0].x + corners[2].x) / 2, c.dotX[d], 0.5f) << "dot " << d;
    }
    // The sound log keeps growing through both cases, so the count is taken afresh here and the
    // checks below look only at the difference.
    const long swipes = Count("PageSwipe");
    Tap({c.dotX.back(), 200});
    RunFor(0.6);
    EXPECT_EQ(scroller->CurrentPage(), int(c.dotX.size()) - 1) << "the last dot opens the last page";
    EXPECT_EQ(Count("PageSwipe"), swipes + 1);
    Tap({c.dotX.back(), 200});
    EXPECT_EQ(Count("PageSwipe"), swipes + 1) << "the open page's dot turns nothing";
    Tap({c.dotX.front(), 200});
    RunFor(0.6);
    EXPECT_EQ(scroller->CurrentPage(), 0);
    // Each case has to end on the menu with the screen closed, so the next game opens the way a
    // player would open it and not on top of the last one.
    Tap({100, 980});  // back to the menu
    RunFor(1);
  }
}

// An exact multiple of twelve is the edge case. The last page index is (24 - 1) / 12 = 1, whereas
// 24 / 12 = 2 would bring in a third page with no tiles on it.
TEST_F(LevelScreenTest, TwentyFourLevelsShowTwoPagesNotAnEmptyThird) {
  manager->ShowLevels(shell::Merge);
  Step(3);
  EXPECT_EQ(screen->pages, 1);
  EXPECT_TRUE(screen->snapChildObj[1]->ActiveSelf());
  EXPECT_FALSE(screen->snapChildObj[2]->ActiveSelf());
  EXPECT_FALSE(dots->Child(2).ActiveSelf());
}

// With no levels at all the last page index must stop at 0 and not fall to -1. The container is
// swapped before ShowLevels, which works out the pages from it.
TEST_F(LevelScreenTest, AnEmptyCatalogueShowsOnePageWithNeitherArrow) {
  screen->levelsContainer = std::make_shared<content::SOLevelsContainer>();
  manager->ShowLevels(shell::Merge);
  Step(3);
  EXPECT_EQ(screen->pages, 0);
  for (const char* arrow : {"Left", "Left2", "Right", "Right2"})
    EXPECT_FALSE(screen->Owner().FindChild(arrow)->ActiveSelf()) << arrow;
}

TEST_F(LevelScreenTest, TheOpeningSequenceRunsOnItsTimesAndIgnoresASecondRequest) {
  const double t0 = engine::Time::GameTime();
  manager->ShowLevelsDelay(shell::Jigsaw);
  EXPECT_EQ(Started().back(), "MenuBtnClick");
  EXPECT_FALSE(back->ActiveSelf());
  // A different game is asked for on purpose: if this request were taken up or queued,
  // CurrentGameIndex would end as Painting instead of Jigsaw.
  manager->ShowLevelsDelay(shell::Painting);
  RunFor(1.45);
  EXPECT_TRUE(EventsSince(t0).empty());
  RunFor(0.1);
  EXPECT_EQ(EventsSince(t0), std::vector<std::string>{"AsyncLoad(true)"});
  RunFor(0.8);
  EXPECT_FALSE(screen->Owner().ActiveSelf());
  RunFor(0.1);
  EXPECT_EQ(EventsSince(t0), (std::vector<std::string>{"AsyncLoad(true)", "HideMenu", "AsyncLoad(false)"}));
  EXPECT_TRUE(screen->Owner().ActiveSelf());
  EXPECT_TRUE(back->ActiveSelf());
  EXPECT_EQ(ui::LevelScreen::CurrentGameIndex, shell::Jigsaw);
  EXPECT_EQ(ui::LevelItem::GameType, shell::Jigsaw);
  RunFor(0.4);
  EXPECT_NE(Started().back(), "LoadIcons");
  RunFor(0.1);
  EXPECT_EQ(Started().back(), "LoadIcons");
  EXPECT_EQ(EventsSince(t0).back(), "AnimateBtns");
  EXPECT_EQ(Count("MenuBtnClick"), 1) << "the second request was ignored";
}

// The parameter is a screen width, at a fixed height of 1000, and whether the phone panel is
// expected at that width.
class LevelScreenPanelTest : public LevelScreenTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(LevelScreenPanelTest, ScreensWiderThanOnePointFourUseThePhonePanel) {
  const auto [width, phoneShown] = GetParam();
  // The window and the engine's screen size are changed together, and before ShowLevels, because
  // the panel is checked straight after that call with no frame in between.
  ui.HeadlessWindow()->Resize({float(width), 1000});
  engine::Screen::SetSize(width, 1000);
  Step();
  manager->ShowLevels(shell::PutIn);
  EXPECT_EQ(phone->ActiveSelf(), phoneShown) << width << " x 1000";
  EXPECT_EQ(tablet->ActiveSelf(), !phoneShown);
}

// 1400 and 1401 stand on either side of the limit: a ratio of exactly 1.4 still gets the tablet
// panel, and 1.401 gets the phone one.
INSTANTIATE_TEST_SUITE_P(Aspects, LevelScreenPanelTest,
                         ::testing::Values(std::pair{1333, false}, std::pair{1400, false}, std::pair{1401, true},
                                           std::pair{2000, true}));

}  // namespace
}  // namespace ui_tests

namespace ui_tests {
namespace {

// Fills a square with a single colour, so reading any one pixel is enough to tell which saved
// picture a tile is holding.
std::shared_ptr<engine::Texture> Picture(int size, engine::Color32 colour) {
  auto texture = std::make_shared<engine::Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, colour);
  texture->Apply();
  return texture;
}

// A painting tile has two layers. With a saved picture, levelIcon shows that picture from tempTex
// and the catalogue icon moves to paintingOutline; without one, both layers share the catalogue
// sprite and tempTex stays null. Files are named by level number, so "3" belongs to tile 2.
TEST_F(LevelScreenTest, PaintingTilesShowTheSavedColouringUnderTheLineDrawing) {
  ASSERT_TRUE(content::ImagesManager::Save("3", *Picture(48, {200, 30, 30, 255}), shell::Const::ICONS_PATH));
  manager->ShowLevels(shell::Painting);
  Step(3);
  ui::LevelItem& painted = Tile(2);
  ui::LevelItem& plain = Tile(3);
  ASSERT_TRUE(painted.Owner().ActiveSelf());
  EXPECT_TRUE(painted.paintingOutline->Owner().ActiveSelf());
  EXPECT_TRUE(painted.border->Owner().ActiveSelf());
  ASSERT_NE(painted.tempTex, nullptr);
  EXPECT_EQ(painted.levelIcon->sprite->texture, painted.tempTex);
  EXPECT_EQ(painted.levelIcon->sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
  ASSERT_NE(painted.paintingOutline->sprite, nullptr) << "the catalogue icon moves to the outline";
  EXPECT_NE(painted.paintingOutline->sprite->texture, painted.tempTex);
  EXPECT_EQ(plain.tempTex, nullptr) << "no saved painting: the catalogue icon stays";
  EXPECT_EQ(plain.levelIcon->sprite, plain.paintingOutline->sprite);

  // The painting game saved a new colouring of level 4.
  ASSERT_TRUE(content::ImagesManager::Save("4", *Picture(48, {30, 200, 30, 255}), shell::Const::ICONS_PATH));
  // The event carries the level number, 4, which is tile 3. The picture is expected at once, with
  // no frame stepped, so the tile has to load it inside the event call.
  GameBus::UpdateImages.Invoke(4);
  ASSERT_NE(plain.tempTex, nullptr);
  EXPECT_EQ(plain.levelIcon->sprite->texture, plain.tempTex);
  // Green is 200 in this picture and 30 in the one saved for level 3, so the pixel proves that the
  // tile loaded its own file.
  EXPECT_EQ(plain.tempTex->GetPixel(5, 5).g, 200);

  GameBus::StartGameEvent.Invoke();
  EXPECT_FALSE(painted._isItemLoaded) << "painting tiles reload after a game";
  // While the game runs the tiles hold no pictures, and a painting saved meanwhile waits for the screen.
  for (ui::LevelItem* tile : {&painted, &plain}) {
    EXPECT_EQ(tile->tempTex, nullptr);
    EXPECT_EQ(tile->levelIcon->sprite, nullptr);
    EXPECT_EQ(tile->paintingOutline->sprite, nullptr);
  }
  screen->Owner().SetActive(false);
  // The same event that loaded a picture above must do nothing while the tile is hidden; otherwise
  // textures would pile up behind a running game. The saved file is picked up when the screen is
  // shown again.
  GameBus::UpdateImages.Invoke(4);
  EXPECT_EQ(plain.tempTex, nullptr) << "a hidden tile loads nothing";
  screen->Owner().SetActive(true);
  manager->ShowLevels(shell::Painting);
  Step(3);
  ASSERT_NE(plain.tempTex, nullptr) << "shown again: the saved painting is back";
  EXPECT_EQ(plain.levelIcon->sprite->texture, plain.tempTex);
  ASSERT_NE(painted.paintingOutline->sprite, nullptr);
}

TEST_F(LevelScreenTest, OtherGamesShowTheirIconAndBackgroundWithoutThePaintingFrame) {
  // Four separate sprites let the pointer comparison below tell which background was picked. The
  // tile backgrounds share one sprite instead, so that check passes whichever entry a game uses.
  screen->levelsBg = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>(),
                      std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
  screen->levelBg = screen->Owner().CreateChild("Bg").AddComponent<engine::Image>();
  screen->levelBg->raycastTarget = false;
  screen->levelBg->Owner().SetAsFirstSibling();
  auto tileBg = std::make_shared<engine::Sprite>();
  for (auto& item : screen->levelItems) item->itemsBg = {tileBg, tileBg, tileBg, tileBg};
  manager->ShowLevels(shell::Merge);
  Step(3);
  EXPECT_EQ(screen->levelBg->sprite, screen->levelsBg[0]);
  EXPECT_FALSE(Tile(0).paintingOutline->Owner().ActiveSelf());
  EXPECT_FALSE(Tile(0).border->Owner().ActiveSelf());
  EXPECT_TRUE(Tile(0).levelIcon->Owner().ActiveSelf());
  EXPECT_NE(Tile(0).levelIcon->sprite, nullptr);
  EXPECT_EQ(Tile(0).image->sprite, tileBg);

  // Switches games without closing the screen, so the tiles have to be refilled in place rather
  // than only when they are enabled.
  manager->ShowLevels(shell::Jigsaw);
  Step(3);
  EXPECT_TRUE(Tile(0).levelIcon->Owner().ActiveSelf()) << "jigsaw tiles are framed like the others";
  EXPECT_NE(Tile(0).levelIcon->sprite, nullptr);
  EXPECT_EQ(Tile(0).image->sprite, tileBg);
}

TEST_F(LevelScreenTest, ACompletedLevelShowsItsStarFromTheTaggedProgress) {
  for (auto& item : screen->levelItems) {
    item->doneStar = &item->Owner().CreateChild("Star").AddComponent<engine::Image>();
    item->doneStar->raycastTarget = false;
  }
  // Progress is stored by level number, so level 2 lights the star of tile 1 and its neighbours on
  // both sides stay dark.
  save::SaveManager::SetLevelProgress(shell::Jigsaw, 2);
  manager->ShowLevels(shell::Jigsaw);
  Step(3);
  EXPECT_FALSE(Tile(0).doneStar->Owner().ActiveSelf());
  EXPECT_TRUE(Tile(1).doneStar->Owner().ActiveSelf());
  EXPECT_FALSE(Tile(2).doneStar->Owner().ActiveSelf());

  // Level 3 completed while the screen was away: the star is there when the tiles come back.
  screen->Owner().SetActive(false);
  save::SaveManager::SetLevelProgress(shell::Jigsaw, 3);
  // Only the object is switched on again, with no call to ShowLevels, so the tiles have to reread
  // the progress when they are enabled.
  screen->Owner().SetActive(true);
  Step(3);
  EXPECT_TRUE(Tile(2).doneStar->Owner().ActiveSelf());

  manager->ShowLevels(shell::PutIn);
  Step(3);
  EXPECT_FALSE(Tile(1).doneStar->Owner().ActiveSelf()) << "the progress is per game";
}

TEST_F(LevelScreenTest, TilesIdleWhenShownAndGrowWhenTapped) {
  // The controller lists states without any transitions, so the animator reaches Idle and Big only
  // if the tile asks for them by name. Renaming a state in the tile's code would break this test.
  constexpr std::string_view kTile = R"({"defaultState": "Start", "states": [{"name": "Start"}, {"name": "Idle"}, {"name": "Big"}]})";
  auto& animator = Tile(0).Owner().AddComponent<engine::Animator>();
  animator.SetController(engine::AnimatorController::Parse(kTile, "LevelItem"));
  Tile(0).animator = animator;
  manager->ShowLevels(shell::PutIn);
  Step(3);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  Tap(TileCenter(0));
  EXPECT_EQ(animator.CurrentStateName(), "Big");
}

TEST_F(LevelScreenTest, ASwipeTurnsThePageAndAShakyTapStillOpensALevel) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  std::vector<int> stops;
  // Records each page the scroller reports as its stop; a single swipe must give exactly one
  // report, not one for every page or frame passed.
  GameBus::PageStopEvent.AddListener(*controller, [&](int n) { stops.push_back(n); });
  Pointer().DragFromTo(TileCenter(5), TileCenter(5) - Vec2{800, 0}, 12);
  Step();
  RunFor(0.5);
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_EQ(stops, std::vector<int>{1});
  EXPECT_EQ(ShownOn(2), 12) << "the next page's tiles loaded";
  EXPECT_EQ(Count("MenuBtnClick"), 0) << "a swipe over tiles opens nothing";

  // A finger that moves 15 pixels while tapping is still a tap at the level screen's threshold.
  Pointer().PressAt(TileCenter(0), engine::PointerSource::Touch);
  Step();
  Pointer().MoveTo(TileCenter(0) + Vec2{15, 0});
  Step();
  Pointer().Release();
  Step();
  EXPECT_EQ(Count("MenuBtnClick"), 1);
  EXPECT_TRUE(screen->_isTouchDisabled);
}

TEST_F(LevelScreenTest, ADestroyedTileCancelsItsStartSequence) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  const double tap = engine::Time::GameTime();
  Tap(TileCenter(0));
  // The tile goes while its start sequence is waiting. The 2.5 s that follow outlast the whole
  // sequence, and not even its first step, the blocker, may appear, since nothing would be left to
  // take it down.
  Tile(0).Owner().Destroy();
  RunFor(2.5);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(EventsSince(tap + 0.01).empty());
}

TEST_F(LevelScreenTest, ATileWhoseRecordIsMissingStaysHidden) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  // The second argument counts from 0, so 500 asks for level 501, far beyond the 44 there are. The
  // tile still counts as loaded, but it must stay hidden and leave a message in the log.
  Tile(0).LoadItem(shell::PutIn, 500);
  EXPECT_TRUE(Tile(0)._isItemLoaded);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(log.Contains("LevelItem: no record for level 501 of game 2; the tile stays hidden"));
}

// The open page and the saved page are made to differ, 3 against 1, so the test can tell which one
// the reset returns to and whether it writes over the other.
TEST_F(LevelScreenTest, AnOrientationChangeReshowsTheOpenPageAndKeepsTheSavedOne) {
  LevelStatusController::SetLevelsPageIndex(shell::PutIn, 1);
  manager->ShowLevels(shell::PutIn);
  Step(3);
  scroller->SetCurrentPage(3);
  Step();
  GameBus::ResetLevelScreen.Invoke();
  Step(3);
  EXPECT_EQ(scroller->CurrentPage(), 3) << "the page being looked at";
  RunFor(0.4);
  EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(shell::PutIn), 1);

  // The same event must not bring back a screen that has been closed, as a device can be turned
  // while the menu or a game is showing.
  screen->Hide();
  GameBus::ResetLevelScreen.Invoke();
  EXPECT_FALSE(screen->Owner().ActiveSelf()) << "a hidden screen stays hidden";
}

}  // namespace
}  // namespace ui_tests
