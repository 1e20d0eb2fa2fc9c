// Start-up figures of the real game in a window, as ratios measured in the same run:
//  - the game's first frame (its own log line) against opening a 1920x1080 window with its renderer and
//    showing one cleared frame (what any program pays before it can draw);
//  - the longest frame after the first one until the menu has taken over, against that same baseline;
//  - the peak resident memory of the run (which ends on the menu) against the bytes of the screen's pixels.
// Needs a display: run it under Xvfb, e.g.
//   xvfb-run -s "-screen 0 1920x1080x24" build/release/bench/startup/startup_bench
// PLAYROOM_BENCH_EARLIER_GAME=<another build's game binary> also runs that game in every round, for
// figures of a change against the build before it on a machine that others load.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/backend/sdl2/sdl_backends.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Enough frames for the bar (up to 1.8 s), the hand-over and the 1.2 s fade at 60 frames a second.
constexpr int kGameFrames = 260;
constexpr int kRuns = 5;

struct GameRun {
  double firstFrameMs = -1, longestFrameMs = -1, peakMiB = -1;
};
std::vector<GameRun> gRuns, gEarlierRuns;
std::vector<double> gBaselineMs;

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  return x11 && *x11;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double FindMs(const std::string& log, const std::regex& pattern) {
  std::smatch m;
  return std::regex_search(log, m, pattern) ? std::stod(m[1]) : -1;
}

// Starts the game, lets it run to the menu and reads its log and its peak memory (the child's maxrss).
GameRun RunGame(const char* binary) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("playroom_startup_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string logFile = (dir / "log.txt").string(), data = (dir / "data").string();
  const std::string frames = std::to_string(kGameFrames), window = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  GameRun run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(binary, binary, "--window", window.c_str(), "--frames", frames.c_str(), "--data",
            data.c_str(), "--log", logFile.c_str(), "--mute", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::ifstream in(logFile);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.firstFrameMs = FindMs(log, std::regex("first frame shown ([0-9.]+) ms"));
    run.longestFrameMs = FindMs(log, std::regex("longest frame since: ([0-9.]+) ms"));
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

double OpenWindowAndShowOneFrame() {
  const auto start = std::chrono::steady_clock::now();
  auto backends = engine::sdl::OpenWindow({.width = kWidth, .height = kHeight});
  if (!backends) return -1;
  backends->device->Begin(engine::Color{0.5f, 0.7f, 0.9f, 1});
  backends->device->Present();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  backends->device.reset();
  backends->window.reset();
  return ms;
}

// One iteration of each, interleaved, so both see the same load of the machine.
void Measure() {
  if (!gRuns.empty()) return;
  const char* earlier = std::getenv("PLAYROOM_BENCH_EARLIER_GAME");
  for (int i = 0; i < kRuns; ++i) {
    gBaselineMs.push_back(OpenWindowAndShowOneFrame());
    gRuns.push_back(RunGame(PLAYROOM_GAME_BINARY));
    if (earlier && *earlier) gEarlierRuns.push_back(RunGame(earlier));
  }
}

// Reports the measured runs as the iterations of `state`: `ms(i)` is run i's figure, negative when it
// has none.
template <class Ms>
void ReportRuns(benchmark::State& state, Ms ms) {
  if (!HasDisplay()) {
    state.SkipWithError("no display: run under Xvfb (xvfb-run -s \"-screen 0 1920x1080x24\" ...)");
    return;
  }
  Measure();
  std::size_t i = 0;
  for (auto _ : state) {
    const double figure = ms(i++ % std::size_t(kRuns));
    if (figure < 0) {
      state.SkipWithError("the run gave no figure (the window or the game did not come up)");
      return;
    }
    state.SetIterationTime(figure / 1000.0);
  }
}

void WindowAndFirstFrame(benchmark::State& state) {
  ReportRuns(state, [](std::size_t i) { return gBaselineMs[i]; });
}
void GameFirstFrame(benchmark::State& state) {
  ReportRuns(state, [](std::size_t i) { return gRuns[i].firstFrameMs; });
}
void GameLongestLoadingFrame(benchmark::State& state) {
  ReportRuns(state, [](std::size_t i) { return gRuns[i].longestFrameMs; });
}
void EarlierGameFirstFrame(benchmark::State& state) {
  if (!std::getenv("PLAYROOM_BENCH_EARLIER_GAME")) {
    state.SkipWithError("PLAYROOM_BENCH_EARLIER_GAME is not set");
    return;
  }
  ReportRuns(state, [](std::size_t i) { return gEarlierRuns[i].firstFrameMs; });
}

BENCHMARK(WindowAndFirstFrame)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(GameFirstFrame)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(GameLongestLoadingFrame)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(EarlierGameFirstFrame)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Google Benchmark names a run after its settings.
  const std::string suffix = "/iterations:" + std::to_string(kRuns) + "/manual_time";
  bench_support::RatioReporter reporter("WindowAndFirstFrame" + suffix, "x opening the window and showing one frame");
  if (std::getenv("PLAYROOM_BENCH_EARLIER_GAME"))
    reporter.Against("GameFirstFrame" + suffix, "EarlierGameFirstFrame" + suffix, "x the earlier game's first frame");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (gRuns.empty()) return 0;
  const double screenMiB = double(kWidth) * kHeight * 4 / (1024.0 * 1024.0);
  auto report = [&](const char* what, const std::vector<GameRun>& runs) {
    std::vector<double> first, longest, peak;
    for (const GameRun& r : runs) {
      first.push_back(r.firstFrameMs);
      longest.push_back(r.longestFrameMs);
      peak.push_back(r.peakMiB);
    }
    std::printf("%s, medians of %zu runs: first frame %.0f ms; longest loading frame %.1f ms; peak memory %.0f MiB = "
                "%.1f x the screen's pixel bytes (%.1f MiB)\n",
                what, runs.size(), Median(first), Median(longest), Median(peak), Median(peak) / screenMiB, screenMiB);
    return Median(peak);
  };
  std::printf("window and first frame, median of %d runs: %.0f ms\n", kRuns, Median(gBaselineMs));
  const double peak = report("this game", gRuns);
  if (!gEarlierRuns.empty()) {
    const double earlierPeak = report("the earlier game", gEarlierRuns);
    if (earlierPeak > 0) std::printf("GamePeakMemory: %.2f x the earlier game's\n", peak / earlierPeak);
  }
  return 0;
}
