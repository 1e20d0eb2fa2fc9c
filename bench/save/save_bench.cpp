// What a tagged preference costs against a plain one, measured in the same run: the game reads the
// sound switch on every sound played and records progress on every completed level.
// Run: build/<preset>/bench/save/save_bench   (prints each pair's ratio: tagged / plain)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/support/ratio_reporter.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "game/save/save_manager.h"

namespace {

using save::SaveManager;

// A scratch preference folder for the whole run.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "playroom-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    engine::Application::SetDataDir(path);
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
    engine::Log::SetEcho(false);
  }
  ~Scratch() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};
Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void BM_PlainRead(benchmark::State& state) {
  TheScratch();
  engine::Prefs::SetInt("MuteSoundsPlain", 1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("MuteSoundsPlain", 0));
}
BENCHMARK(BM_PlainRead);

void BM_TaggedRead(benchmark::State& state) {
  TheScratch();
  SaveManager::SetBool(SaveManager::SaveKeys::MuteSounds, true);
  for (auto _ : state) benchmark::DoNotOptimize(SaveManager::GetBool(SaveManager::SaveKeys::MuteSounds, false));
}
BENCHMARK(BM_TaggedRead);

void BM_PlainWrite(benchmark::State& state) {
  TheScratch();
  int i = 0;
  for (auto _ : state) engine::Prefs::SetString("progressPlain", std::to_string(++i));
}
BENCHMARK(BM_PlainWrite);

void BM_RecordCompletion(benchmark::State& state) {
  TheScratch();
  int calls = 0;
  for (auto _ : state) {
    // Every digit stops at 9, after which nothing changes and nothing is written: start again there.
    if (calls == 9 * SaveManager::LEVEL_COUNT) {
      state.PauseTiming();
      engine::Prefs::DeleteKey("_Game3Progress");
      calls = 0;
      state.ResumeTiming();
    }
    SaveManager::SetLevelProgress(3, calls++ % SaveManager::LEVEL_COUNT + 1);
  }
}
BENCHMARK(BM_RecordCompletion);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_PlainRead", "x a plain preference read");
  reporter.Against("BM_RecordCompletion", "BM_PlainWrite", "x a plain preference write");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
