// The level screen in a right-to-left language: the first page on the right, the next page to its
// left (reached by the left arrows and by a swipe to the right), the first page's dot rightmost; and a
// language switched while the screen is open turns the layout round on the same page.
#include <gtest/gtest.h>

#include "engine/platform/device_locale.h"
#include "game/localization/localization_manager.h"
#include "tests/game/ui/level_screen_fixture.h"

namespace ui_tests {
namespace {

class LevelScreenRtlTest : public LevelScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  LevelScreenRtlTest() {
    engine::DeviceLocale::SetOverride(GetParam());
    SceneObject& object = scene.CreateObject("LocalizationManager");
    object.SetActive(false);
    languages = &object.AddComponent<localization::LocalizationManager>();
    languages->m_LanguagesContainer = localization::SOLanguageContainer::InstanceOrEmpty();
    object.SetActive(true);
    // The dots side by side about the row's centre, as the game lays them out.
    for (std::size_t d = 0; d < dots->ChildCount(); ++d) dots->Child(d).Rect().anchoredPosition = {float(d) * 70 - 140, 0};
  }
  ~LevelScreenRtlTest() override { engine::DeviceLocale::SetOverride({}); }

  float PageX(int page) const { return Center(*screen->snapChildObj[std::size_t(page)]).x; }
  std::string Arrows() const {
    auto shown = [&](const char* name, const char* mark) {
      return std::string(screen->Owner().FindChild(name)->ActiveSelf() ? mark : "-");
    };
    return shown("Left", "L") + shown("Left2", "L") + shown("Right", "R") + shown("Right2", "R");
  }
  float DotX(int d) const { return Center(dots->Child(std::size_t(d))).x; }

  localization::LocalizationManager* languages = nullptr;
};

TEST_P(LevelScreenRtlTest, PagesDotsAndArrowsRunFromTheRight) {
  ASSERT_TRUE(languages->OnRTL());
  manager->ShowLevels(shell::PutIn);
  Step(3);
  ASSERT_EQ(scroller->CurrentPage(), 0);
  EXPECT_NEAR(PageX(0), 960, 1) << "the first page in view";
  EXPECT_NEAR(PageX(1), 960 - 1920, 1) << "the next page waits on the left";
  EXPECT_EQ(Arrows(), "LL--") << "nothing before the first page, on its right";
  EXPECT_GT(DotX(0), DotX(1));
  EXPECT_GT(DotX(1), DotX(3));

  Tap({70, 540});  // the left arrow leads on
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_EQ(Started().back(), "PageSwipe");
  RunFor(0.5);
  EXPECT_NEAR(PageX(1), 960, 1);
  EXPECT_EQ(Arrows(), "LLRR");
  EXPECT_EQ(dots->Child(1).GetComponent<engine::Image>()->sprite, selected);

  // A swipe to the right pulls the page on the left into view: the next one.
  Pointer().DragFromTo(TileCenter(0), TileCenter(0) + Vec2{800, 0}, 12);
  Step();
  RunFor(0.5);
  EXPECT_EQ(scroller->CurrentPage(), 2);
  Tap({1850, 540});  // the right arrow goes back
  RunFor(0.5);
  EXPECT_EQ(scroller->CurrentPage(), 1);

  scroller->SetCurrentPage(3);
  Step();
  EXPECT_EQ(Arrows(), "--RR") << "nothing after the last page, on its left";
}

TEST_P(LevelScreenRtlTest, SwitchingLanguageTurnsTheLayoutRoundOnTheSamePage) {
  manager->ShowLevels(shell::PutIn);
  Step(3);
  scroller->SetCurrentPage(1);
  Step();
  ASSERT_NEAR(PageX(2), 960 - 1920, 1);

  languages->SetLanguage(engine::SystemLanguage::English);
  Step();
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_NEAR(PageX(1), 960, 1);
  EXPECT_NEAR(PageX(2), 960 + 1920, 1) << "left to right, the next page is on the right";
  EXPECT_LT(DotX(0), DotX(1));
  Tap({1850, 540});
  EXPECT_EQ(scroller->CurrentPage(), 2);

  languages->SetLanguage(engine::SystemLanguageFromLocale(GetParam()));
  Step();
  EXPECT_EQ(scroller->CurrentPage(), 2);
  EXPECT_GT(DotX(0), DotX(1));
  EXPECT_NEAR(PageX(3), 960 - 1920, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelScreenRtlTest, ::testing::Values("ar", "he_IL"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace ui_tests
