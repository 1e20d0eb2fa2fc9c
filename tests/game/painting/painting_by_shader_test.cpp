#include "tests/game/painting/painting_by_shader_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/inline_executor.h"
#include "engine/core/tasks.h"
#include "engine/core/time.h"

namespace painting_by_shader_tests {

TEST_F(PaintingByShaderTest, StrokeLeavingItsZoneRendersNothingThereAndResumesOnReturn) {
  Start();
  ASSERT_TRUE(surface->StartedChecking());
  surface->SetColor(kRed);
  // From zone A across the line into B, along B, and back into A.
  Stroke({{200, 250}, {760, 250}, {760, 150}, {200, 150}}, 12);
  EXPECT_EQ(At(200, 250), engine::ToColor32(kRed));
  EXPECT_EQ(At(200, 150), engine::ToColor32(kRed));
  EXPECT_EQ(At(300, 150), engine::ToColor32(kRed));  // painted again after the return
  EXPECT_TRUE(Unchanged(kBoxB));
  EXPECT_EQ(At(510, 250), kInkLine);  // the line stays drawn
  EXPECT_EQ(Started().front(), "Draw3");
}

// A quick second press, while the first stroke still waits for its physics step, is a stroke of its
// own: it takes the zone under its own first point (and takes one at all: the old stroke would see no
// press in the frames it resumes in).
TEST_F(PaintingByShaderTest, QuickSecondPressTakesItsOwnZone) {
  Start();
  surface->SetColor(kRed);
  Pointer().PressAt(ScreenOf(100, 300), engine::PointerSource::Touch);
  Step(3);
  Pointer().MoveTo(ScreenOf(200, 300));
  Step(3);
  Pointer().Release();
  Step(1, 0.0);  // a frame without a physics step: the stroke's routine is still waiting
  surface->SetColor(kBlue);
  Pointer().PressAt(ScreenOf(700, 300), engine::PointerSource::Touch);
  Step(1, 0.0);  // and the press lands in another such frame
  Pointer().MoveTo(ScreenOf(800, 300));
  Step(4);
  Pointer().Release();
  Step(2);
  EXPECT_EQ(At(750, 300), engine::ToColor32(kBlue));
  EXPECT_EQ(At(150, 300), engine::ToColor32(kRed));
  EXPECT_EQ(At(350, 300), original->GetPixel(350, 300));  // zone A took no blue on the way
}

TEST_F(PaintingByShaderTest, NoColourOrBlackPaintsNothing) {
  for (const std::optional<Color>& colour : {std::optional<Color>{}, std::optional<Color>{Color::Black()}}) {
    SCOPED_TRACE(colour ? "black" : "no colour");
    Start();
    if (colour) surface->SetColor(*colour);
    Stroke({{200, 250}, {400, 250}}, 6);
    EXPECT_FALSE(surface->ResultTexture());
    EXPECT_TRUE(Unchanged(kBoxA));
  }
}

TEST_F(PaintingByShaderTest, StrokeBeforeTheZonesAreKnownPaintsNothing) {
  surface->StartLevel(nullptr, nullptr, nullptr, 25, {kRed}, {engine::ToColor(kZoneA)});
  surface->Reset();
  surface->SetColor(kRed);
  Pointer().PressAt(ScreenOf(200, 200), engine::PointerSource::Touch);
  Step(3);
  Pointer().Release();
  Step();
  EXPECT_TRUE(log.Contains("Level not ready"));
  EXPECT_TRUE(log.Contains("no picture to paint"));
  EXPECT_FALSE(surface->StartedChecking());
}

// The whole road: scribbles in every zone, a check on the worker, then each zone evened out to the
// palette colour nearest its dominant colour (zone A is red with a blue stroke through it).
TEST_F(PaintingByShaderTest, ColouredPictureIsEvenedOutZoneByZone) {
  Start();
  ASSERT_EQ(surface->Zones().Count(), 4);
  PaintEverything();
  surface->SetColor(kBlue);
  Stroke({{60, 300}, {460, 300}}, 6);  // a few blue strokes in the red zone
  ASSERT_FALSE(ZoneIs(kZoneA, kRed));
  ASSERT_TRUE(WaitForPresentation());
  EXPECT_TRUE(surface->LevelCompleted());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Contains("Level completed"));
  EXPECT_TRUE(ZoneIs(kZoneA, kRed));
  EXPECT_TRUE(ZoneIs(kZoneB, kBlue));
  EXPECT_TRUE(ZoneIs(kZoneC, kGreen));
  EXPECT_TRUE(ZoneIs(kZoneD, kYellow));
  EXPECT_EQ(At(510, 700), kInkLine);
  EXPECT_EQ(At(5, 5), (Color32{}));  // the outside stays see-through
  // Painting goes on after the presentation, and the check does not run again.
  surface->SetColor(kGreen);
  Stroke({{200, 250}, {300, 250}});
  EXPECT_EQ(At(250, 250), engine::ToColor32(kGreen));
  RunFor(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(PaintingByShaderTest, ErasingLastPressBlocksCompletion) {
  Start();
  PaintEverything();
  surface->SetColor({1, 1, 1, 0});  // an erasing colour
  Stroke({{40, 40}, {41, 41}}, 1);  // a dab in a corner of zone A, hardly any white
  RunFor(2);
  EXPECT_GE(surface->ChecksStarted(), 1);
  EXPECT_FALSE(surface->LevelCompleted());
  EXPECT_EQ(Started().back(), "Erase");
  EXPECT_EQ(completions, 0);
}

// Pixels of no listed zone are never checked: an unlisted top-right area left white does not hold
// the picture back; with only that area white everywhere else coloured, it completes.
TEST_F(PaintingByShaderTest, UnlistedZonePixelsAreNeverChecked) {
  Start(kUnlisted, {engine::ToColor(kZoneA), engine::ToColor(kZoneB), engine::ToColor(kZoneC)});
  EXPECT_EQ(surface->Zones().Count(), 3);
  for (auto [box, colour] : {std::pair{kBoxA, kRed}, {kBoxB, kBlue}, {kBoxC, kGreen}}) {
    surface->SetColor(colour);
    Scribble(box);
  }
  ASSERT_TRUE(WaitForPresentation());
  EXPECT_TRUE(Unchanged(kBoxD));
}

TEST_F(PaintingByShaderTest, ZoneMapMatchingNoZoneColourStaysPlayableAndNeverCompletes) {
  Start(kZoneD, {{0.5f, 0.1f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1}});
  EXPECT_EQ(log.Count("shows none of its 2 zone colours"), 1);
  EXPECT_TRUE(surface->StartedChecking());
  PaintEverything();
  EXPECT_EQ(At(200, 250), engine::ToColor32(kRed));  // still paints, inside the lines
  RunFor(2);
  EXPECT_EQ(surface->ChecksStarted(), 0);
  EXPECT_FALSE(surface->LevelCompleted());
}

TEST_F(PaintingByShaderTest, FailedReadBackIsSaidOnceAndTheLevelStaysPlayable) {
  Start();
  surface->readBack = [](const engine::Texture&, engine::PixelView) { return false; };
  PaintEverything();
  RunFor(1.5);
  surface->SetColor(kBlue);
  Stroke({{200, 250}, {300, 250}});
  RunFor(1.5);
  EXPECT_EQ(log.Count("could not be read back"), 1);
  EXPECT_EQ(surface->ChecksStarted(), 0);
  EXPECT_FALSE(surface->LevelCompleted());
  EXPECT_EQ(At(250, 250), engine::ToColor32(kBlue));
}

// A check runs on its worker: while it is held there, the main thread goes on stepping and painting,
// and no second check starts until the first has finished.
TEST_F(PaintingByShaderTest, HeldCheckNeitherStopsTheMainThreadNorLetsASecondStart) {
  auto held = std::make_unique<engine::InlineExecutor>(engine::InlineExecutor::Mode::Deferred);
  engine::InlineExecutor* worker = held.get();
  engine.GetTasks().UseExecutor(std::move(held));
  Start();
  while (!surface->StartedChecking()) {
    worker->RunPending();
    Step();
  }
  surface->SetColor(kRed);
  Scribble(kBoxA);
  ASSERT_TRUE(StepUntil([this] { return surface->CheckRunning(); }, 2));
  EXPECT_EQ(worker->PendingCount(), 1u);
  const auto frame = engine::Time::FrameCount();
  Scribble(kBoxB);  // another stroke ends while the first check is held
  RunFor(1.5);
  EXPECT_GT(engine::Time::FrameCount(), frame + 90);
  EXPECT_TRUE(surface->CheckRunning());
  EXPECT_EQ(surface->ChecksStarted(), 1);
  EXPECT_EQ(worker->PendingCount(), 1u);
  EXPECT_TRUE(log.Contains("Wait prev count"));
  EXPECT_EQ(At(700, 250), engine::ToColor32(kRed));  // the second stroke painted meanwhile
  worker->RunPending();
  ASSERT_TRUE(StepUntil([this] { return !surface->CheckRunning(); }, 1));
  ASSERT_TRUE(StepUntil([this] { return surface->ChecksStarted() == 2; }, 2));
}

}  // namespace painting_by_shader_tests
