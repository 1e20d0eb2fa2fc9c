#include "game/shell/const.h"

#include <gtest/gtest.h>

namespace {

using shell::Const;

// These texts name saved files, preference keys and animation triggers outside the code: a change
// would lose saved data or silence an animation.
TEST(ConstTest, NamesThatLeaveTheCodeAreExact) {
  EXPECT_EQ(Const::SavedLanguage, "SavedLanguage");
  EXPECT_EQ(Const::HintSave, "_needHint");
  EXPECT_EQ(Const::ICONS_PATH, "Icons_14");
  EXPECT_EQ(Const::RENDER_PATH, "Render_14");
  EXPECT_EQ(Const::IMAGES_PATH, "Images_14");
  EXPECT_EQ(Const::BG_PATH, "BgFolder_14");
  EXPECT_EQ(Const::SHOW_SECOND_TRIGGER, "Show_second");
  EXPECT_EQ(Const::START_ROTATION, "StartRotation");
  EXPECT_EQ(Const::STOP_ROTATION, "StopRotation");
  EXPECT_EQ(Const::rateGameLink, "market://details?id=" + std::string(Const::applicationIdentifier));
}

TEST(ConstTest, TheWideScreenRatioIsSixteenToNine) {
  EXPECT_FLOAT_EQ(Const::fullRatio, 16.0f / 9.0f);
  EXPECT_EQ(Const::whiteWithoutAlpha, (engine::Color{1, 1, 1, 0}));
}

}  // namespace
