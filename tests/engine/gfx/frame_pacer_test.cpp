// The pacer draws slow motion every other frame and everything else at once, and lets the loop wait
// only once the picture has stood still for a while.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "engine/gfx/frame_pacer.h"

namespace {

using engine::FrameMotion;
using engine::FramePacer;

// Runs frames described by `script`, one letter a frame, and returns which were drawn ("d") or
// skipped ("."). The letter is what a drawn frame shows against the last shown: s still, l slow,
// f fast; upper case: the user touches the screen in that frame.
std::string PlayFrames(FramePacer& pacer, const std::string& script) {
  std::string drawn;
  for (char c : script) {
    const bool input = std::isupper(static_cast<unsigned char>(c));
    if (!pacer.ShouldDraw(input)) {
      drawn += '.';
      continue;
    }
    const char kind = char(std::tolower(static_cast<unsigned char>(c)));
    pacer.Drawn(kind == 's' ? FrameMotion::Still : kind == 'l' ? FrameMotion::Slow : FrameMotion::Fast);
    drawn += 'd';
  }
  return drawn;
}

struct PaceCase {
  const char* name;
  const char* script;
  const char* drawn;
  friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
};

class PaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceTest, DrawsSlowMotionEveryOtherFrame) {
  FramePacer pacer;
  EXPECT_EQ(PlayFrames(pacer, GetParam().script), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PaceTest,
    ::testing::Values(PaceCase{"still_frames_are_all_looked_at", "sssss", "ddddd"},
                      PaceCase{"slow_motion_at_half_rate", "llllll", "d.d.d."},
                      PaceCase{"fast_motion_every_frame", "ffffff", "dddddd"},
                      PaceCase{"slow_then_fast_catches_up_next_frame", "llfff", "d.ddd"},
                      PaceCase{"a_touch_is_drawn_at_once", "lLlL", "dd.d"},
                      PaceCase{"after_a_pause_the_first_change_is_immediate", "lssl", "d.dd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, SlowMeansOneFramesDriftAfterAStillSpellAndTwoFramesAfterASkippedFrame) {
  FramePacer pacer;
  PlayFrames(pacer, "sssss");
  ASSERT_TRUE(pacer.ShouldDraw(false));
  EXPECT_EQ(pacer.SlowPixels(), FramePacer::kSlowPixelsPerFrame) << "a jump after a pause is no drift";
  pacer.Drawn(FrameMotion::Slow);
  ASSERT_FALSE(pacer.ShouldDraw(false));
  ASSERT_TRUE(pacer.ShouldDraw(false));
  EXPECT_EQ(pacer.SlowPixels(), 2 * FramePacer::kSlowPixelsPerFrame);
}

TEST(FramePacer, TheLoopWaitsOnlyAfterHalfASecondStillAndNoLongerThanTheNextThingDue) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  FramePacer pacer;
  PlayFrames(pacer, std::string(FramePacer::kStillFramesBeforeWaiting - 1, 's'));
  EXPECT_EQ(pacer.WaitBeforeNextFrame(kNever), 0) << "not still long enough";
  PlayFrames(pacer, "s");
  EXPECT_EQ(pacer.WaitBeforeNextFrame(kNever), FramePacer::kLongestWait);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.1), 0.1) << "a timer due sooner";
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0), 0) << "a tween playing";
  PlayFrames(pacer, "l");
  EXPECT_EQ(pacer.WaitBeforeNextFrame(kNever), 0) << "moving again";
  PlayFrames(pacer, std::string(FramePacer::kStillFramesBeforeWaiting + 1, 's'));
  EXPECT_GT(pacer.WaitBeforeNextFrame(kNever), 0);
  PlayFrames(pacer, "L");
  EXPECT_EQ(pacer.WaitBeforeNextFrame(kNever), 0) << "a touch that changed the picture";
}

TEST(FramePacer, ALostPictureIsDrawnInTheNextFrameEvenAfterSlowMotionAndNoCreepWaitsUnderAFinger) {
  FramePacer pacer;
  PlayFrames(pacer, "l");
  pacer.PictureLost();
  EXPECT_TRUE(pacer.ShouldDraw(false)) << "the window shows nothing worth keeping";
  EXPECT_EQ(pacer.CreepPixels(), FramePacer::kCreepPixels);
  ASSERT_TRUE(pacer.ShouldDraw(true));
  EXPECT_EQ(pacer.CreepPixels(), 0) << "a touch draws everything where it is";
}

}  // namespace
