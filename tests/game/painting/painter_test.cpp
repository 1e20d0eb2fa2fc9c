// The brush painter on a small page: stroke sampling (3 to 20 stamps between frames), the zone filter
// (a stroke stays in the zone it began in, and one begun on an outline or outside paints nothing), the
// touch routing (a press over the picture's clear outside paints the background), the completion check
// at the end of a touch that painted, and the pencil sound.
#include <gtest/gtest.h>

#include <vector>

#include "game/audio/sounds_titles.h"
#include "tests/game/painting/painting_fixture.h"

namespace {

using engine::Vec2;
using painting::Painter;
using namespace painting_tests;

TEST(PaintingStep, SamplesBetweenFramesRunFromThreeToTwenty) {
  struct Case {
    float distance;
    int samples;
  };
  // The lower bound holds even for no movement at all. A distance of 100 already reaches the upper
  // one, so 500 gives no more samples.
  for (Case c : {Case{0, 3}, Case{10, 3}, Case{14, 3}, Case{20, 5}, Case{100, 20}, Case{500, 20}}) {
    std::vector<Vec2> at;
    const int n = Painter::ForEachSample({0, 0}, {c.distance, 0}, [&](Vec2 p) { at.push_back(p); });
    EXPECT_EQ(n, c.samples) << c.distance;
    EXPECT_EQ(int(at.size()), n);
    EXPECT_LE(at.back().x, c.distance) << "never past the new position";
  }
  std::vector<float> ten;
  Painter::ForEachSample({0, 0}, {10, 0}, [&](Vec2 p) { ten.push_back(p.x); });
  EXPECT_EQ(ten, (std::vector<float>{0, 5, 10}));
  std::vector<float> hundred;
  Painter::ForEachSample({0, 0}, {100, 0}, [&](Vec2 p) { hundred.push_back(p.x); });
  EXPECT_NEAR(hundred.back(), 95, 1e-3) << "a quick move stops short of its far end";
}

class PainterTest : public PaintingTest {
 protected:
  // Both canvases get the same red, so paint that lands on the wrong one shows up there.
  PainterTest() {
    picture.painter->SetBrushColor(kRed);
    background.painter->SetBrushColor(kRed);
  }
  // Counts exact matches over the whole canvas, the clear outside included, so a stray stamp
  // anywhere changes the number.
  int RedCount(const Canvas& c) const {
    int n = 0;
    for (auto p : c.pixels->Pixels()) n += p == kRed;
    return n;
  }
};

TEST_F(PainterTest, AMoveInOneFrameIsStampedAlongItsSegmentAndTheFarEndNextFrame) {
  // Ten pixels take three samples, at 10, 15 and 20. The columns between must stay unpainted, so a
  // stamp here is one pixel wide.
  Stroke(picture, {{10, 20}, {20, 20}});
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(IsRed(picture, x, 20), x == 10 || x == 15 || x == 20) << x;

  // 20 pixels in one frame, across the outline: stamps at 20, 25, 30 in zone A; 35 and 40 in zone B stay white.
  Stroke(picture, {{20, 30}, {40, 30}});
  for (int x = 20; x <= 40; ++x) EXPECT_EQ(IsRed(picture, x, 30), x == 20 || x == 25 || x == 30) << x;
}

TEST_F(PainterTest, AStrokeStaysInTheZoneWhereItBegan) {
  // The middle leg runs along column 50, wholly in zone B, and adds nothing. The red comes from
  // rows 10 and 40, so the count also shows that painting resumes when the stroke returns to its
  // zone.
  Stroke(picture, {{20, 10}, {50, 10}, {50, 40}, {20, 40}});
  for (int y = 1; y < kSize; ++y)
    for (int x = 33; x < kSize; ++x) ASSERT_FALSE(IsRed(picture, x, y)) << "zone B at " << x << "," << y;
  EXPECT_EQ(RedCount(picture), 8) << "the zone A samples of the first and last legs";
}

TEST_F(PainterTest, AStrokeBegunOnAnOutlineOrOutsideTheDrawingPaintsNothing) {
  // Column 32 is the outline and 4 the clear outside. Each stroke then visits both zones, at 20,
  // 40 and 25, so it would leave red if a zone were picked up after the start.
  for (float startX : {32.0f, 4.0f}) {
    // Called directly, without the touch routing, which would hand a press at column 4 to the
    // background.
    picture.painter->OnTouchStart(ScreenOf(picture, startX, 20));
    for (float x : {startX, 20.0f, 40.0f, 25.0f}) picture.painter->OnTouch(ScreenOf(picture, x, 20));
    picture.painter->OnTouchEnd();
    EXPECT_EQ(RedCount(picture), 0) << "begun at column " << startX;
  }
}

TEST_F(PainterTest, NoColourChosenPaintsNothing) {
  // The fixture has already chosen red, so Init is needed to get back to a painter with no colour.
  picture.painter->Init(1);
  Stroke(picture, {{20, 20}, {25, 25}});
  EXPECT_EQ(RedCount(picture), 0);
}

TEST_F(PainterTest, APressOverTheClearOutsideOfThePictureGoesToTheBackground) {
  stack->SetIsTouchActive(true);
  PointerStroke(picture, {{4, 20}, {5, 22}, {20, 22}});
  EXPECT_EQ(RedCount(picture), 0) << "the picture keeps the touch away";
  EXPECT_TRUE(IsRed(background, 4, 20));
  // Stamps are spaced out, so red in any column from 8 to 31 will do; which ones are hit does not
  // matter here.
  bool overPicture = false;
  for (int x = 8; x < 32; ++x) overPicture = overPicture || IsRed(background, x, 22);
  EXPECT_TRUE(overPicture) << "the background keeps the touch over the picture";

  PointerStroke(picture, {{20, 20}, {22, 24}});
  EXPECT_TRUE(IsRed(picture, 20, 20)) << "over the picture's white the picture takes it";
  // The first stroke got no further than row 22, so red at row 24 of the background could only
  // come from this one.
  EXPECT_FALSE(IsRed(background, 22, 24));
}

TEST_F(PainterTest, ColouredAtTheEndOfATouchThatPaintedWithFewerThanFiftyWhitePixels) {
  int calls = 0;
  picture.painter->SetItemDrawnAction([&] { ++calls; });
  // Leave exactly 51 white pixels, then paint one and another.
  auto px = picture.pixels->Texture()->Pixels();
  int white = 0;
  // Walks back from the last pixel, keeping the first 51 drawn ones in columns 10 to 30 and
  // turning the other drawn ones blue. At 21 columns a row, that is two rows and nine pixels of a
  // third. Clear pixels are skipped, so the outside stays clear.
  for (int i = int(px.size()) - 1; i >= 0; --i) {
    if (px[std::size_t(i)].a == 0) continue;
    if (white < 51 && i % kSize >= 10 && i % kSize <= 30 && i / kSize > 5) {
      ++white;
      continue;
    }
    px[std::size_t(i)] = {30, 30, 200, 255};
  }
  // The pixels were edited directly, so the texture is set up again to bring the white count in
  // line with them.
  picture.pixels->SetupTexture(picture.pixels->Texture());
  ASSERT_EQ(picture.pixels->NearWhiteCount(), 51);

  Stroke(picture, {{12, 63}});
  ASSERT_EQ(picture.pixels->NearWhiteCount(), 50);
  EXPECT_EQ(calls, 0) << "50 white pixels left: not yet";
  Stroke(picture, {{13, 63}});
  EXPECT_EQ(calls, 1) << "49 left: coloured";

  // Starts on the outline at column 32, so no stamp lands. The count is already under the limit,
  // so a check here would raise calls to 2.
  Stroke(picture, {{32, 30}, {40, 30}});
  EXPECT_EQ(calls, 1) << "a touch that painted nothing is not checked, coloured or not";
}

TEST_F(PainterTest, WhiteIsTheEraserAndAStillFingerSilencesThePencil) {
  picture.painter->SetBrushColor(kWhite);
  EXPECT_TRUE(picture.painter->IsInEraserMode());
  picture.painter->OnTouchStart(ScreenOf(picture, 20, 20));
  ASSERT_TRUE(sound->pencilSource);
  EXPECT_EQ(sound->pencilSource->Clip()->Name(), audio::SoundsTitles::Erase);
  picture.painter->OnTouchEnd();

  picture.painter->SetBrushColor(kRed);
  EXPECT_FALSE(picture.painter->IsInEraserMode());
  picture.painter->OnTouchStart(ScreenOf(picture, 10, 20));
  // Kept to recognise the same source later, when other sounds are asked for.
  engine::AudioSource* pencil = sound->pencilSource.Get();
  ASSERT_TRUE(pencil);
  EXPECT_EQ(pencil->Clip()->Name(), audio::SoundsTitles::Draw3);
  EXPECT_FALSE(pencil->IsPlaying()) << "taken stopped at the touch's start";
  picture.painter->OnTouch(ScreenOf(picture, 10, 20));
  picture.painter->OnTouch(ScreenOf(picture, 30, 20));  // 20 pixels in a frame: pitch 0.07 * 20 = 1.4
  EXPECT_TRUE(pencil->IsPlaying());
  EXPECT_TRUE(pencil->Loop());
  EXPECT_NEAR(pencil->Pitch(), 1.4f, 1e-4);
  EXPECT_FALSE(manager->Block);

  // Another effect during the stroke takes another source.
  auto chime = manager->PlaySound(audio::SoundsTitles::ChooseColor, false, 1, true);
  EXPECT_NE(chime.Get(), pencil);

  picture.painter->OnTouch(ScreenOf(picture, 30, 20));  // held still
  EXPECT_FLOAT_EQ(pencil->Pitch(), 1);
  EXPECT_FALSE(pencil->Loop()) << "plays out its pass, then falls silent";
  EXPECT_TRUE(manager->Block);
  // Gives the state after the clip has played out: an idle source that must still not go to
  // another sound while the finger is down.
  pencil->Stop();
  auto other = manager->PlaySound(audio::SoundsTitles::ChooseColor, false, 1, true);
  EXPECT_NE(other.Get(), pencil) << "a stopped pencil still keeps its source during the touch";
  EXPECT_EQ(pencil->Clip()->Name(), audio::SoundsTitles::Draw3);
  picture.painter->OnTouchEnd();
}

}  // namespace
