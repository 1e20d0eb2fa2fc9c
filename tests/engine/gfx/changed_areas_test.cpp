// Where a frame must redraw: rectangles grown to whole pixels inside the output, merged when one round
// both costs little more, and the frame's changes found call by call against the frame shown.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/changed_areas.h"
#include "engine/gfx/frame_record.h"

namespace {

using engine::ChangedAreas;
using engine::Rect;

TEST(ChangedAreas, GrowsToWholePixelsKeepsInsideMergesNeighboursAndKeepsFarOnesApart) {
  struct Case {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> expected;
  };
  // Edges go outward to whole pixels and then one pixel further: 10.5 to 15.5 becomes 10 to 16,
  // then 9 to 17, which is 8 wide. The crossing bars cover 1111 and 1100 pixels, but the rectangle
  // round both would cover 10100, so they stay apart.
  const Case cases[] = {
      {"grown a pixel to whole pixels", {{10.5f, 20.2f, 5, 5}}, {{9, 19, 8, 8}}},
      {"kept inside the output", {{-20, 90, 40, 40}}, {{0, 89, 21, 11}}},
      {"outside: nothing", {{300, 300, 5, 5}}, {}},
      {"overlapping ones become one", {{10, 10, 20, 20}, {20, 20, 20, 20}}, {{9, 9, 32, 32}}},
      {"crossing bars stay two: the rectangle round both is far larger",
       {{0, 0, 100, 10}, {0, 0, 10, 100}}, {{0, 0, 101, 11}, {0, 0, 11, 100}}},
      {"far apart stay two", {{0, 0, 5, 5}, {150, 90, 5, 5}}, {{0, 0, 6, 6}, {149, 89, 7, 7}}},
      {"not a number: everything", {{std::numeric_limits<float>::quiet_NaN(), 0, 1, 1}}, {{0, 0, 200, 100}}},
  };
  for (const Case& c : cases) {
    ChangedAreas areas({200, 100});
    for (const Rect& r : c.added) areas.Add(r);
    // The results are compared as a list, so the order of the rectangles counts as well.
    EXPECT_EQ(areas.Rects(), c.expected) << c.what;
  }
}

TEST(ChangedAreas, ManyScatteredChangesBecomeOneRectangleRoundThem) {
  ChangedAreas areas({1600, 1600});
  for (int i = 0; i < 9; ++i) {
    // A 3 x 3 grid with a spacing of 500. Eight rectangles are kept separately; the ninth
    // collapses the list into one, from 0 to 1020 plus the extra pixel.
    areas.Add({float(i % 3 * 500), float(i / 3 * 500), 20, 20});
    if (i == 7) {
      EXPECT_EQ(areas.Rects().size(), 8u) << "far apart, each its own";
    }
  }
  EXPECT_EQ(areas.Rects(), (std::vector<Rect>{{0, 0, 1021, 1021}}));
}

// Two frames of three quads; the second changes what a case says.
struct Frames {
  std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>(4, 4);
  std::vector<std::vector<engine::RenderVertex>> quads;
  // Two triangles that share the edge from corner 0 to corner 2.
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
  engine::Rect clip{0, 0, 300, 300};
  engine::Color clear{0.2f, 0.4f, 0.6f, 1};
  Frames() {
    for (float x : {10.f, 100.f, 250.f})
      quads.push_back({{{x, 10}, {255, 255, 255, 255}, {0, 0}},
                       {{x, 40}, {255, 255, 255, 255}, {0, 1}},
                       {{x + 30, 40}, {255, 255, 255, 255}, {1, 1}},
                       {{x + 30, 10}, {255, 255, 255, 255}, {1, 0}}});
  }
  // The first quad is drawn without a clip and the other two inside it, and the last has no
  // texture, so a change of clip or texture touches only some of the draws. Just three quads are
  // recorded; a fourth must be drawn by the caller.
  void Record(engine::FrameRecord& r) {
    r.Begin(clear, {400, 300});
    r.Draw(texture, quads[0], indices);
    r.SetClip(&clip);
    r.Draw(texture, quads[1], indices);
    r.Draw(nullptr, quads[2], indices);
    r.SetClip(nullptr);
  }
};

TEST(FrameRecordChanges, AChangedDrawMarksWhereItWasAndWhereItIsWithinItsClip) {
  Frames frames;
  engine::FrameRecord shown, next;
  frames.Record(shown);
  // The same vertices are edited after the first recording, so the test counts on shown keeping
  // the old values.
  for (auto& v : frames.quads[0]) v.position.x += 50;  // 10..40 -> 60..90
  frames.quads[2][0].color.a = 10;                      // a corner fades: the whole quad redraws
  frames.Record(next);
  ChangedAreas areas;
  ASSERT_TRUE(next.ChangedFrom(shown, areas));
  // The moved quad's two places grow to 9..41 and 59..91 and merge into 82 x 32, which is 2624
  // pixels against 2048 kept apart. The faded quad is too far away to join them.
  EXPECT_EQ(areas.Rects(), (std::vector<Rect>{{9, 9, 82, 32}, {249, 9, 32, 32}}));
}

TEST(FrameRecordChanges, ADrawThatAppearsOrGoesRedrawsWhereItIsOrWasAndOtherOrdersAreDrawnInFull) {
  auto texture = std::make_shared<engine::Texture>(4, 4), glow = std::make_shared<engine::Texture>(4, 4);
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  auto quad = [](float x) {
    return std::vector<engine::RenderVertex>{{{x, 10}, {255, 255, 255, 255}, {0, 0}},
                                             {{x, 40}, {255, 255, 255, 255}, {0, 1}},
                                             {{x + 30, 40}, {255, 255, 255, 255}, {1, 1}},
                                             {{x + 30, 10}, {255, 255, 255, 255}, {1, 0}}};
  };
  const engine::Rect clip{0, 0, 220, 300};
  // Each letter a call: a/b/c the pictures at 10, 100 and 250; g a glow at 200; [ a clip, ] no clip.
  auto record = [&](engine::FrameRecord& r, const std::string& calls) {
    r.Begin({0, 0, 0, 1}, {400, 300});
    for (char c : calls) {
      if (c == '[') r.SetClip(&clip);
      else if (c == ']') r.SetClip(nullptr);
      else r.Draw(c == 'g' ? glow : texture, quad(c == 'a' ? 10.f : c == 'b' ? 100.f : c == 'c' ? 250.f : 200.f), indices);
    }
  };
  struct Case {
    const char* shown;
    const char* next;
    bool lineUp;
    std::vector<Rect> areas;
  };
  // The glow spans 200 to 230 and grows to 199 to 231. Inside the clip it is cut at 220 first and
  // grown afterwards, so it ends at 221 and is 22 wide.
  const Case cases[] = {
      {"abc", "agbc", true, {{199, 9, 32, 32}}},    // a glow appears under b
      {"agbc", "abc", true, {{199, 9, 32, 32}}},    // and goes again
      {"abc", "ggabc", true, {{199, 9, 32, 32}}},   // two at the start, in one place
      {"abc", "abcg", true, {{199, 9, 32, 32}}},    // one at the end
      {"a[b]c", "a[gb]c", true, {{199, 9, 22, 32}}},  // within a clip it redraws within the clip
      {"a[bg]c", "a[b]c", true, {{199, 9, 22, 32}}},
      {"abc", "ab[c]", false, {}},                  // a clip more: drawn in full
  };
  for (const Case& c : cases) {
    engine::FrameRecord shown, next;
    record(shown, c.shown);
    record(next, c.next);
    ChangedAreas areas;
    EXPECT_EQ(next.ChangedFrom(shown, areas), c.lineUp) << c.shown << " -> " << c.next;
    // When the frames do not line up the whole picture is redrawn, so the areas carry no meaning
    // and are not checked.
    if (c.lineUp) {
      EXPECT_EQ(areas.Rects(), c.areas) << c.shown << " -> " << c.next;
    }
  }
}

TEST(FrameRecordChanges, FramesThatDoNotLineUpOrClearThroughAreDrawnInFull) {
  struct Case {
    const char* what;
    void (*change)(Frames&);
    bool lineUp;
    std::vector<Rect> areas;
  };
  // For the moved clip, the old width 300 and the new 150 together give 301 with the extra pixel,
  // but the height stops at 300 because the frame ends there.
  const Case cases[] = {
      {"nothing changed", [](Frames&) {}, true, {}},
      {"the clip moved: both clips redraw", [](Frames& f) { f.clip.width = 150; }, true, {{0, 0, 301, 300}}},
      {"pixels written to a texture", [](Frames& f) {
         // Both frames use the same texture object, so the change has to be noticed without a
         // different pointer. It touches the two quads drawn with it: 9 to 41 and 99 to 131 merge
         // into a width of 122.
         f.texture->SetPixel(0, 0, {1, 2, 3, 255});
         f.texture->Apply();
       }, true, {{9, 9, 122, 32}}},
      {"a draw more at the end: only it redraws", [](Frames& f) { f.quads.push_back(f.quads[0]); }, true,
       {{9, 9, 32, 32}}},
      {"a see-through clear", [](Frames& f) { f.clear.a = 0.5f; }, false, {}},
  };
  for (const Case& c : cases) {
    Frames frames;
    engine::FrameRecord shown, next;
    frames.Record(shown);
    // The change falls between two recordings of the same Frames, so everything it leaves alone is
    // equal in both.
    c.change(frames);
    frames.Record(next);
    if (frames.quads.size() > 3) next.Draw(frames.texture, frames.quads[3], frames.indices);
    ChangedAreas areas;
    EXPECT_EQ(next.ChangedFrom(shown, areas), c.lineUp) << c.what;
    if (c.lineUp) {
      EXPECT_EQ(areas.Rects(), c.areas) << c.what;
    }
  }
}

}  // namespace
