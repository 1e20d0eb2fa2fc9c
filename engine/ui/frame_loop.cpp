#include "engine/ui/frame_loop.h"

#include <algorithm>

#include "engine/core/inline_executor.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/frame_stats.h"
#include "engine/ui/ui_system.h"

namespace engine {

int FrameLoop::Run(Engine& engine, const FrameLoopOptions& options, const std::function<bool()>& done) {
  UiSystem& ui = UiSystem::Get();
  const bool realtime = ui.GetWindow().HasDisplay();
  // Headless runs repeat exactly: worker jobs run inline, their results arrive in the next frame.
  if (!realtime && !engine.GetTasks().HasExecutor()) engine.GetTasks().UseExecutor(std::make_unique<InlineExecutor>());
  Clock& clock = ui.GetClock();
  // The first frame is due at once: waiting a frame's time before it only delays the first picture.
  double last = clock.Now() - 1.0 / std::max(1, Application::TargetFrameRate());
  int frame = 0;
  FrameStats stats(realtime ? FrameStats::ReportSecondsFromEnvironment() : FrameStats::kReportSeconds);
  while ((options.frames == 0 || frame < options.frames) && !ui.QuitRequested()) {
    double dt = 1.0 / 60.0;
    if (realtime) {
      const double target = 1.0 / std::max(1, Application::TargetFrameRate());
      // A picture that stood still waits for input or for the next thing due instead of running empty
      // frames; the wait counts as game time, so what runs on time stays on time.
      const double wait = ui.GetRenderer().Pacer().WaitBeforeNextFrame(engine.SecondsUntilDue());
      double now = clock.Now();
      if (wait > target) {
        clock.WaitForInput(std::max(0.0, wait - (now - last)));
        now = clock.Now();
      } else if (now - last < target) {
        clock.SleepFor(target - (now - last));
        now = clock.Now();
      }
      dt = std::clamp(now - last, 0.0, std::max(0.1, wait + target));
      last = now;
    } else if (options.frames == 0) {
      Log::Error("frame loop: headless runs need --frames N");
      break;
    }
    const int shownBefore = ui.FramesPresented();
    engine.Frame(dt);
    ++frame;
    if (realtime) {
      const Vec2 size = ui.GetRenderer().OutputSize();
      const bool shown = ui.FramesPresented() > shownBefore;
      const double share = size.x * size.y > 0 ? ui.GetRenderer().PixelsSent() / double(size.x * size.y) : 1.0;
      const double end = clock.Now();
      if (std::string report = stats.Count(end, end - last, shown, share); !report.empty()) Log::Info("{}", report);
    }
    if (done && done()) break;
  }
  if (!options.screenshotDir.empty())
    ui.SaveScreenshot(options.screenshotDir / ("frame_" + std::to_string(frame) + ".png"));
  return frame;
}

}  // namespace engine
