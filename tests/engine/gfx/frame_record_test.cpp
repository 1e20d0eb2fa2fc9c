// A frame is told apart from the one shown before it: the same calls only moved a little or faded a
// little are slow motion (drawn at half rate), anything else is fast or new (drawn every frame).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/frame_record.h"

namespace {

using engine::FrameMotion;
using engine::RenderVertex;

// Records small hand-built frames and checks two judgements made between them: how far a frame
// moved from the one shown, and which draws are held back at the place they were last shown. The
// first group records one quad, applies a single change to the quad, the texture or the clip,
// records again and compares. The second builds its frames from two quads, so a creeping one can
// be checked beside one that moves or fades. Both groups run as tables of named cases, with plain
// tests beside them for frames that cannot be matched.
struct Quad {
  std::vector<RenderVertex> vertices{{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                                     {{10, 50}, {255, 255, 255, 255}, {0, 1}},
                                     {{50, 50}, {255, 255, 255, 255}, {1, 1}},
                                     {{50, 10}, {255, 255, 255, 255}, {1, 0}}};
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
};

// One change and the motion it should give. The change gets the texture pointer by reference, so a
// case can swap in another texture as well as write to the current one.
struct MotionCase {
  const char* name;
  std::function<void(Quad&, std::shared_ptr<engine::Texture>&, engine::Rect&)> change;
  FrameMotion expected;
  // GoogleTest finds this friend through argument-dependent lookup and prints a failing case by
  // name instead of as raw bytes.
  friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

class FrameMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(FrameMotionTest, TellsStillSlowAndFastApart) {
  auto texture = std::make_shared<engine::Texture>(4, 4);
  engine::Rect clip{0, 0, 100, 100};
  Quad quad;
  // Captures by reference, so the second call records whatever the case changed. Both calls pass
  // the same clip object, so a record that kept only the pointer would compare the clip with
  // itself and the two clip cases would come out as Still.
  auto record = [&](engine::FrameRecord& r) {
    r.Begin({0, 0, 0, 1}, {200, 200});
    r.SetClip(&clip);
    r.Draw(texture, quad.vertices, quad.indices);
  };
  engine::FrameRecord shown, next;
  record(shown);
  GetParam().change(quad, texture, clip);
  record(next);
  // The limit is 2 pixels and is inclusive: a drift of exactly 2 is Slow, 2.5 is Fast.
  EXPECT_EQ(next.MotionFrom(shown, 2), GetParam().expected);
}

const auto kNoChange = [](Quad&, std::shared_ptr<engine::Texture>&, engine::Rect&) {};
auto MoveBy(float dx) {
  return [dx](Quad& q, std::shared_ptr<engine::Texture>&, engine::Rect&) {
    for (auto& v : q.vertices) v.position.x += dx;
  };
}

// Each case changes one thing. Alpha going from 255 to 240 is 15 levels and Slow, while green
// going from 255 to 100 is 155 levels and Fast. The NaN case matters because every ordered
// comparison with NaN is false, so a check for "distance above the limit" alone would let it
// through. The replacement texture has the same size as the first, so identity counts, not just
// dimensions.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameMotionTest,
    ::testing::Values(
        MotionCase{"unchanged", kNoChange, FrameMotion::Still},
        MotionCase{"drift_within_the_limit", MoveBy(2), FrameMotion::Slow},
        MotionCase{"move_past_the_limit", MoveBy(2.5f), FrameMotion::Fast},
        MotionCase{"one_corner_jumps",
                   [](Quad& q, auto&, auto&) { q.vertices[2].position.y += 30; }, FrameMotion::Fast},
        MotionCase{"not_a_number",
                   [](Quad& q, auto&, auto&) { q.vertices[0].position.x = std::numeric_limits<float>::quiet_NaN(); },
                   FrameMotion::Fast},
        MotionCase{"gentle_fade", [](Quad& q, auto&, auto&) { for (auto& v : q.vertices) v.color.a = 240; },
                   FrameMotion::Slow},
        MotionCase{"flash", [](Quad& q, auto&, auto&) { for (auto& v : q.vertices) v.color.g = 100; },
                   FrameMotion::Fast},
        MotionCase{"texture_coordinates", [](Quad& q, auto&, auto&) { q.vertices[1].uv.y = 0.5f; },
                   FrameMotion::Fast},
        MotionCase{"pixels_written",
                   [](Quad&, std::shared_ptr<engine::Texture>& t, auto&) {
                     t->SetPixel(1, 1, {9, 9, 9, 255});
                     t->Apply();
                   },
                   FrameMotion::Fast},
        MotionCase{"another_texture",
                   [](Quad&, std::shared_ptr<engine::Texture>& t, auto&) { t = std::make_shared<engine::Texture>(4, 4); },
                   FrameMotion::Fast},
        MotionCase{"another_shape", [](Quad& q, auto&, auto&) { q.indices = {0, 1, 2}; }, FrameMotion::Fast},
        MotionCase{"clip_slides", [](Quad&, auto&, engine::Rect& c) { c.x += 1; }, FrameMotion::Slow},
        MotionCase{"clip_grows", [](Quad&, auto&, engine::Rect& c) { c.width += 40; }, FrameMotion::Fast}),
    [](const auto& info) { return std::string(info.param.name); });

// The draws are identical in both frames, so the second check can fail only on the clear colour,
// whose blue goes from 0.5 to 0.
TEST(FrameMotion, AFrameAfterNothingShownOrAnotherClearIsNew) {
  Quad quad;
  engine::FrameRecord shown, next;
  next.Begin({0, 0, 0, 1}, {200, 200});
  next.Draw(nullptr, quad.vertices, quad.indices);
  EXPECT_EQ(next.MotionFrom(shown, 2), FrameMotion::Fast) << "nothing shown yet";
  shown.Begin({0, 0, 0.5f, 1}, {200, 200});
  shown.Draw(nullptr, quad.vertices, quad.indices);
  EXPECT_EQ(next.MotionFrom(shown, 2), FrameMotion::Fast) << "another clear colour";
}

// A frame of two quads, the first at `first`'s offset and the second at `second`'s.
void RecordTwo(engine::FrameRecord& r, engine::Vec2 first, engine::Vec2 second, std::uint8_t alpha = 255) {
  Quad a, b;
  for (auto& v : a.vertices) v.position = {v.position.x + first.x, v.position.y + first.y};
  for (auto& v : b.vertices) {
    // The extra 100 puts the second quad at x 110 to 150, clear of the first at 10 to 50, so the
    // two overlap only when a case moves one onto the other.
    v.position = {v.position.x + 100 + second.x, v.position.y + second.y};
    v.color.a = alpha;
  }
  r.Begin({0, 0, 0, 1}, {300, 200});
  r.Draw(nullptr, a.vertices, a.indices);
  r.Draw(nullptr, b.vertices, b.indices);
}

struct HoldCase {
  const char* name;
  engine::Vec2 shownFirst, previousFirst, nowFirst;  // where the first quad was shown, recorded last, is now
  engine::Vec2 nowSecond;                            // the second quad, shown and recorded last at 0
  std::uint8_t nowAlpha;                              // the second quad's alpha now (255 before)
  // How many draws should be held. A quad that has not moved at all is not counted, so the first
  // case expects 1 and not 2.
  int held;
  engine::Vec2 firstRecorded;                         // where the first quad is recorded after the hold
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HoldCreepTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldCreepTest, KeepsWhereACreepingDrawWasShownUntilItMovedAPixelOrStops) {
  const HoldCase& c = GetParam();
  engine::FrameRecord shown, previous, now, expected;
  RecordTwo(shown, c.shownFirst, {});
  RecordTwo(previous, c.previousFirst, {});
  RecordTwo(now, c.nowFirst, c.nowSecond, c.nowAlpha);
  // HoldCreep rewrites the frame it is called on, so its result is compared with a fresh recording
  // that has the first quad at its expected place and the second exactly as it is now.
  EXPECT_EQ(now.HoldCreep(shown, previous, 1), c.held);
  RecordTwo(expected, c.firstRecorded, c.nowSecond, c.nowAlpha);
  // (A NaN equals nothing, not even itself: that case checks only that nothing was held.)
  if (!std::isnan(c.firstRecorded.x)) {
    EXPECT_TRUE(now.SameAs(expected)) << "the first quad is recorded where it should be drawn";
  }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// With a limit of 1, a quad shown at 0, recorded last at 0.4 and now at 0.8 is held at 0. At
// exactly 1 it is drawn, and at 0.5 twice running it has stopped, so it is drawn there. Moving the
// second quad by -80 puts it at x 30 to 70, over the creeping one, which then must not be held.
INSTANTIATE_TEST_SUITE_P(
    Creeps, HoldCreepTest,
    ::testing::Values(
        HoldCase{"under_a_pixel_and_moving_is_held", {0, 0}, {0.4f, 0}, {0.8f, 0.3f}, {}, 255, 1, {0, 0}},
        HoldCase{"a_whole_pixel_is_drawn", {0, 0}, {0.5f, 0}, {1, 0}, {}, 255, 0, {1, 0}},
        HoldCase{"a_whole_pixel_downwards_is_drawn", {0, 0}, {0, -0.5f}, {0, -1}, {}, 255, 0, {0, -1}},
        HoldCase{"at_rest_it_is_drawn_where_it_rests", {0, 0}, {0.5f, 0}, {0.5f, 0}, {}, 255, 0, {0.5f, 0}},
        HoldCase{"not_a_number_is_drawn", {0, 0}, {0.5f, 0}, {kNaN, 0}, {}, 255, 0, {kNaN, 0}},
        HoldCase{"a_creep_far_from_a_fast_move_is_held", {0, 0}, {0.4f, 0}, {0.8f, 0}, {50, 0}, 255, 1, {0, 0}},
        HoldCase{"a_creep_overlapped_by_a_fast_move_is_drawn_with_it",
                 {0, 0}, {0.4f, 0}, {0.8f, 0}, {-80, 0}, 255, 0, {0.8f, 0}},
        HoldCase{"a_creep_far_from_a_fade_is_held", {0, 0}, {0.4f, 0}, {0.8f, 0}, {}, 128, 1, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoldCreep, NothingIsHeldAgainstAFrameThatDoesNotLineUpOrAColourChange) {
  engine::FrameRecord shown, previous, now;
  RecordTwo(previous, {0.2f, 0}, {});
  RecordTwo(now, {0.4f, 0}, {});
  EXPECT_EQ(now.HoldCreep(shown, previous, 1), 0) << "nothing shown yet";
  // Begin without any Draw gives a frame that has been started but has no calls to pair with the
  // two in the current one.
  shown.Begin({0, 0, 0, 1}, {300, 200});
  EXPECT_EQ(now.HoldCreep(shown, previous, 1), 0) << "another set of calls";
  Quad q;
  // The first quad stands exactly where it was shown and 0.2 away from the previous recording, so
  // only its green, 200 against 255, keeps it from being held.
  for (auto& v : q.vertices) v.color.g = 200;
  RecordTwo(shown, {0, 0}, {});
  engine::FrameRecord faded;
  faded.Begin({0, 0, 0, 1}, {300, 200});
  faded.Draw(nullptr, q.vertices, q.indices);
  Quad second;
  for (auto& v : second.vertices) v.position.x += 100;
  faded.Draw(nullptr, second.vertices, second.indices);
  EXPECT_EQ(faded.HoldCreep(shown, previous, 1), 0) << "a colour that changed is drawn";
  // These are the same frames that would qualify under a limit of 1: shown at 0, then 0.2, now
  // 0.4.
  EXPECT_EQ(now.HoldCreep(shown, previous, 0), 0) << "no creep allowed (a finger on the screen)";
}

}  // namespace
