// The real game in a shown window: the Jigsaw level screen, left alone, stops drawing once it settles
// and stays so for 10 s; a swipe (a drag and the page's glide) and a tap on a level draw again, and
// what stays on screen is exactly a full redraw.
#include <gtest/gtest.h>

#include <memory>

#include "game/shell/base/game_type.h"
#include "game/ui/level_page_scroller.h"
#include "tests/support/real_game_fixture.h"
#include "tests/support/shown_null_window.h"

namespace {

using testing_support::FirstDifference;

class StillLevelScreenTest : public testing_support::RealGameFixture {
 protected:
  /// Frames presented while stepping `frames` frames.
  int PresentsOver(int frames) {
    const int before = ui.FramesPresented();
    Step(frames);
    return ui.FramesPresented() - before;
  }
  /// Steps until a whole second passes without a frame shown; false after `seconds`.
  bool Settle(double seconds) {
    return StepUntil([&] { return PresentsOver(60) == 0; }, seconds);
  }
  void ExpectShownIsFullRedraw(const char* when) {
    auto shownPixels = ui.Device().ReadPixels();
    auto full = ui.Capture();
    ASSERT_TRUE(shownPixels && full);
    EXPECT_EQ(FirstDifference(*shownPixels, *full), "") << when << ": the kept picture differs from a full redraw";
    Step();  // the draw on demand replaced the output: this frame is drawn in full again
  }
};

TEST_F(StillLevelScreenTest, LeftAloneItDrawsNothingAndASwipeOrATapDrawsAgain) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_TRUE(menu);
  engine::SceneObject* button = MenuButtonOf(*menu, shell::Jigsaw);
  ASSERT_TRUE(button);
  Tap(*button);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::Jigsaw);
  ASSERT_TRUE(screen);
  // From here the window shows its frames: each one is drawn only when it would look different.
  ui.UseWindow(std::make_unique<testing_support::ShownNullWindow>());
  EXPECT_GE(PresentsOver(1), 1) << "the first shown frame is drawn";
  ASSERT_TRUE(Settle(5)) << "the level screen settles";
  EXPECT_EQ(PresentsOver(600), 0) << "10 s left alone";
  ExpectShownIsFullRedraw("settled");

  const int page = screen->pageScroller->CurrentPage();
  Swipe({1500, 540}, {400, 540});
  EXPECT_GE(ui.FramesPresented(), 1);
  EXPECT_GE(PresentsOver(20), 1) << "the page glides on after the finger";
  ASSERT_TRUE(Settle(5));
  EXPECT_NE(screen->pageScroller->CurrentPage(), page) << "the swipe turned the page";
  ExpectShownIsFullRedraw("after the swipe");

  auto& level = screen->levelItems[std::size_t(screen->pageScroller->CurrentPage()) * 12]->Owner();
  const int before = ui.FramesPresented();
  Tap(level);
  Step(10);
  EXPECT_GE(ui.FramesPresented() - before, 5) << "the tap starts the level's opening";
}

}  // namespace
