// A shown window's frame report: one line per ten seconds of real time with the frames run and shown,
// the share of the screen the shown ones redrew and the longest frame; nothing in between.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "engine/core/log.h"

#include "engine/ui/frame_stats.h"

namespace {

TEST(FrameStats, ReportsEveryTenSecondsWhatWasShownAndTheLongestFrameThenStartsAfresh) {
  engine::FrameStats stats;
  std::string report;
  int reports = 0;
  // 10 s at 60 frames a second: every other frame shown, redrawing a quarter of the screen; one frame
  // of 40 ms among frames of 5 ms.
  // Frame k starts at (k - 1) / 60 s: the 601st is the first to end past ten seconds.
  for (int frame = 1; frame <= 601; ++frame) {
    const double work = frame == 300 ? 0.040 : 0.005;
    const std::string line = stats.Count((frame - 1) / 60.0 + work, work, frame % 2 == 0, 0.25);
    if (!line.empty()) {
      report = line;
      ++reports;
    }
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(report, "frames: 10.0 s ran 601 frames, showed 300 (30.0 a second) redrawing 25.0 % of the screen "
                    "each; longest frame 40.0 ms");
  // The next stretch counts only its own frames; a share out of range counts as at most the screen.
  report.clear();
  for (int frame = 602; frame <= 1202; ++frame) {
    const std::string line = stats.Count((frame - 1) / 60.0 + 0.002, 0.002, frame == 700, 7);
    if (!line.empty()) report = line;
  }
  EXPECT_EQ(report, "frames: 10.0 s ran 601 frames, showed 1 (0.1 a second) redrawing 100.0 % of the screen "
                    "each; longest frame 2.0 ms");
}

TEST(FrameStats, TheReportStretchComesFromTheEnvironmentAndAnythingButSecondsIsLoggedAndIgnored) {
  struct Case {
    const char* value;  // null: unset
    double seconds;
    int errors;
  };
  const Case cases[] = {{nullptr, engine::FrameStats::kReportSeconds, 0},
                        {"0.5", 0.5, 0},
                        {"fast", engine::FrameStats::kReportSeconds, 1},
                        {"2s", engine::FrameStats::kReportSeconds, 1},
                        {"0", engine::FrameStats::kReportSeconds, 1},
                        {"nan", engine::FrameStats::kReportSeconds, 1},
                        {"1e9", engine::FrameStats::kReportSeconds, 1}};
  for (const Case& c : cases) {
    if (c.value) ::setenv("PLAYROOM_FRAME_REPORT", c.value, 1);
    else ::unsetenv("PLAYROOM_FRAME_REPORT");
    engine::Log::Capture log;
    EXPECT_EQ(engine::FrameStats::ReportSecondsFromEnvironment(), c.seconds) << (c.value ? c.value : "unset");
    EXPECT_EQ(log.Errors(), c.errors) << (c.value ? c.value : "unset");
  }
  ::unsetenv("PLAYROOM_FRAME_REPORT");
}

}  // namespace
