// The magic-colouring surface with its zone detection and completion checks on a real worker pool:
// the main thread steps and paints while the jobs run on their own threads (what the tsan preset
// watches), and the picture still completes exactly once and is evened out.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/tasks.h"
#include "engine/core/worker_pool.h"
#include "tests/game/painting/painting_by_shader_fixture.h"

namespace painting_by_shader_worker_tests {

using namespace painting_by_shader_tests;

class PaintingByShaderWorkerTest : public PaintingByShaderTest {
 protected:
  PaintingByShaderWorkerTest() { engine.GetTasks().UseExecutor(std::make_unique<engine::WorkerPool>(2)); }
  /// Steps frames until `done` holds, giving the workers real time between frames; false after
  /// `seconds` of wall time (the outcome does not depend on how fast the workers are).
  template <class Pred>
  bool StepUntilReal(Pred done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(PaintingByShaderWorkerTest, ChecksOnWorkerThreadsCompleteThePictureOnce) {
  Start();
  ASSERT_TRUE(StepUntilReal([this] { return surface->StartedChecking(); }, 30));
  ASSERT_EQ(surface->Zones().Count(), 4);
  PaintEverything();
  ASSERT_TRUE(StepUntilReal([this] { return surface->PresentationDone(); }, 60));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(ZoneIs(kZoneA, kRed));
  EXPECT_TRUE(ZoneIs(kZoneD, kYellow));
  // More strokes after the presentation start no further checks.
  const int checks = surface->ChecksStarted();
  surface->SetColor(kBlue);
  Stroke({{200, 250}, {300, 250}});
  StepUntilReal([] { return false; }, 0.5);
  EXPECT_EQ(surface->ChecksStarted(), checks);
}

// A level started again while a check of the last one is still on its worker: the old check's answer
// reaches only its own level's flags, and the new level is not completed by it.
TEST_F(PaintingByShaderWorkerTest, CheckOfTheLastLevelNeverCompletesTheNextOne) {
  Start();
  ASSERT_TRUE(StepUntilReal([this] { return surface->StartedChecking(); }, 30));
  PaintEverything();
  ASSERT_TRUE(StepUntilReal([this] { return surface->CheckRunning() || surface->LevelCompleted(); }, 30));
  Start();  // the same picture again, unpainted
  ASSERT_TRUE(StepUntilReal([this] { return surface->StartedChecking(); }, 30));
  StepUntilReal([] { return false; }, 1);
  EXPECT_FALSE(surface->LevelCompleted());
  EXPECT_EQ(surface->ChecksStarted(), 0);
}

}  // namespace painting_by_shader_worker_tests
