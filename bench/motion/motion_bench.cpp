// The cost of stepping 1,000 concurrent tweens for one frame (scale tweens on 1,000 objects, looping
// yoyo so none ends), against a plain loop that computes and writes the same eased values, measured in
// the same run. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_manager.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kDt = 1.0 / 60;

struct Bench {
  Bench() : scene(engine.CreateScene("Bench")) {
    engine::Log::SetEcho(false);
    for (int i = 0; i < kTweens; ++i) rects.push_back(&scene.CreateObject("Piece " + std::to_string(i)).Rect());
    engine.Frame(kDt);  // sets the frame time the steps read
  }
  engine::Engine engine;
  engine::Scene& scene;
  std::vector<engine::UiRect*> rects;
};

void BM_PlainLoop(benchmark::State& state) {
  Bench b;
  std::vector<double> elapsed(kTweens, 0);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      // What a yoyo tween from 1 to 1.1 over 1 s does, written out by hand.
      elapsed[i] += kDt;
      double cycle = std::floor(elapsed[i]);
      float t = float(elapsed[i] - cycle);
      if (int(cycle) & 1) t = 1 - t;
      float s = 1 + 0.1f * engine::ApplyEase(engine::Ease::InOutBack, t);
      b.rects[i]->localScale = {s, s, 1};
    }
    benchmark::DoNotOptimize(b.rects[0]->localScale);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoop);

void BM_TweenStep(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < kTweens; ++i)
    engine::Tween::Scale(*b.rects[i], {.to = {1.1f, 1.1f, 1},
                                       .duration = 1,
                                       .ease = engine::Ease::InOutBack,
                                       .loops = engine::kLoopForever,
                                       .loopType = engine::LoopType::Yoyo});
  auto& manager = engine::TweenManager::Get();
  for (auto _ : state) {
    manager.Step();
    benchmark::DoNotOptimize(b.rects[0]->localScale);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStep);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_PlainLoop", "x a plain loop writing the same values");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
