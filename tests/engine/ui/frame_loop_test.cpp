// The frame loop in a shown window: the first frame runs the moment the loop starts, and the frames
// after it keep the frame rate's pace.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/clock.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_loop.h"
#include "tests/support/shown_null_window.h"
#include "tests/support/ui_fixture.h"

namespace {

/// Time that passes only when the loop waits.
class WaitingClock : public engine::Clock {
 public:
  double Now() const override { return now; }
  void SleepFor(double seconds) override { now += seconds; }
  double now = 100.0;
};

class FrameLoopTest : public testing_support::UiFixture {
 protected:
  FrameLoopTest() {
    ui.UseWindow(std::make_unique<testing_support::ShownNullWindow>());
    auto owned = std::make_unique<WaitingClock>();
    clock = owned.get();
    ui.UseClock(std::move(owned));
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Something that moves every frame, so that no frame is held back for being still.
    engine::Image& box = ImageBox(canvas, "Box", {300, 300}, {200, 200});
    box.color = {0.9f, 0.3f, 0.2f, 1};
    engine.AddPhaseHook(engine::FramePhase::Render, 100, [this, &box] {
      renderedAt.push_back(clock->now);
      box.Owner().Rect().anchoredPosition.x += 7;
    });
  }

  WaitingClock* clock = nullptr;
  std::vector<double> renderedAt;
};

TEST_F(FrameLoopTest, TheFirstFrameIsShownWithoutWaitingAndTheNextOnesKeepThePace) {
  const double start = clock->now;
  const double period = 1.0 / engine::Application::TargetFrameRate();
  engine::FrameLoop::Run(engine, {.frames = 3, .screenshotDir = {}});
  ASSERT_EQ(renderedAt.size(), 3u);
  EXPECT_DOUBLE_EQ(renderedAt[0], start) << "the first frame waited";
  EXPECT_EQ(ui.FramesPresented(), 3);
  for (std::size_t i = 1; i < renderedAt.size(); ++i)
    EXPECT_NEAR(renderedAt[i] - renderedAt[i - 1], period, 1e-9) << "frame " << i;
}

}  // namespace
