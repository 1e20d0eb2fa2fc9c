// A frame is told apart from the one shown before it: the same calls only moved a little or faded a
// little are slow motion (drawn at half rate), anything else is fast or new (drawn every frame).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/gfx/frame_record.h"

namespace {

using engine::FrameMotion;
using engine::RenderVertex;

struct Quad {
  std::vector<RenderVertex> vertices{{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                                     {{10, 50}, {255, 255, 255, 255}, {0, 1}},
                                     {{50, 50}, {255, 255, 255, 255}, {1, 1}},
                                     {{50, 10}, {255, 255, 255, 255}, {1, 0}}};
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
};

struct MotionCase {
  const char* name;
  std::function<void(Quad&, std::shared_ptr<engine::Texture>&, engine::Rect&)> change;
  FrameMotion expected;
  friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

class FrameMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(FrameMotionTest, TellsStillSlowAndFastApart) {
  auto texture = std::make_shared<engine::Texture>(4, 4);
  engine::Rect clip{0, 0, 100, 100};
  Quad quad;
  auto record = [&](engine::FrameRecord& r) {
    r.Begin({0, 0, 0, 1}, {200, 200});
    r.SetClip(&clip);
    r.Draw(texture, quad.vertices, quad.indices);
  };
  engine::FrameRecord shown, next;
  record(shown);
  GetParam().change(quad, texture, clip);
  record(next);
  EXPECT_EQ(next.MotionFrom(shown, 2), GetParam().expected);
}

const auto kNoChange = [](Quad&, std::shared_ptr<engine::Texture>&, engine::Rect&) {};
auto MoveBy(float dx) {
  return [dx](Quad& q, std::shared_ptr<engine::Texture>&, engine::Rect&) {
    for (auto& v : q.vertices) v.position.x += dx;
  };
}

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

}  // namespace
