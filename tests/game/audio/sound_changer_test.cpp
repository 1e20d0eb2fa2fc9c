/*
 * Checks that ChooseSound picks one of three titles by the caller's counter and moves that counter
 * on, wrapping after the third.
 */
#include "game/audio/sound_changer.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundChangerTest, CyclesThroughTheThreeSounds) {
  int counter = 0;
  std::vector<std::string_view> got;
  for (int i = 0; i < 7; ++i) got.push_back(audio::SoundChanger::ChooseSound(counter, "a", "b", "c"));
  EXPECT_EQ(got, (std::vector<std::string_view>{"a", "b", "c", "a", "b", "c", "a"}));
  // Seven calls from 0 wrap twice: 7 - 6 = 1.
  EXPECT_EQ(counter, 1);

  int stray = 5;  // outside the cycle: it is brought back into it
  EXPECT_EQ(audio::SoundChanger::ChooseSound(stray, "a", "b", "c"), "c");
  EXPECT_EQ(stray, 0);
}

}  // namespace
