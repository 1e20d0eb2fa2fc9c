// Magic colouring's costs on its 1024 x 1024 picture, as ratios to a copy of the whole target measured
// in the same run: one bake of a stroke point (the paint pass over the brush's square, in place, and
// the dirty mark the upload reads), the same pass over the whole canvas (what a bake would cost
// without the rectangle), the fill of one zone over its bounds, and the completion check on the
// 128 x 128 copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/canvas_memcpy.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/zone_paint_effect.h"
#include "game/painting/zone_analysis.h"

namespace {

constexpr int kTarget = 1024;
constexpr engine::Color32 kInk{25, 25, 40, 255};

// A picture of 16 zones (a 4 x 4 grid of 256-pixel cells parted by 12-pixel lines), its zone map and
// its line art, bound to a zone paint material as the surface binds them.
struct ZonePage {
  ZonePage()
      : result(std::make_shared<engine::Texture>(kTarget, kTarget)),
        zones(std::make_shared<engine::Texture>(kTarget, kTarget)),
        lines(std::make_shared<engine::Texture>(kTarget, kTarget)),
        material("ZonePaint") {
    for (int y = 0; y < kTarget; ++y)
      for (int x = 0; x < kTarget; ++x) {
        const bool ink = x % 256 < 12 || y % 256 < 12;
        const engine::Color32 zone{std::uint8_t(60 + (x / 256) * 40), std::uint8_t(60 + (y / 256) * 40), 200, 255};
        zones->SetPixel(x, y, ink ? engine::Color32{0, 0, 0, 255} : zone);
        lines->SetPixel(x, y, ink ? kInk : engine::Color32{});
        result->SetPixel(x, y, ink ? kInk : engine::Color32{255, 255, 255, 255});
      }
    material.SetTexture(engine::ZonePaintEffect::kMainTex, result);
    material.SetTexture(engine::ZonePaintEffect::kZoneTex, zones);
    material.SetTexture(engine::ZonePaintEffect::kOutTex, lines);
    material.SetColor(engine::ZonePaintEffect::kColor2, {0.9f, 0.2f, 0.3f, 1});
    material.SetColor(engine::ZonePaintEffect::kFillColor, {0.2f, 0.5f, 0.9f, 1});
    material.SetColor(engine::ZonePaintEffect::kStartColor, engine::ToColor(zones->GetPixel(400, 400)));
  }
  std::shared_ptr<engine::Texture> result, zones, lines;
  engine::Material material;
  engine::ZonePaintEffect effect;  // the surface's brush
};

ZonePage& ThePage() {
  static ZonePage page;
  return page;
}

void BM_TargetCopy(benchmark::State& state) { bench_support::CanvasMemcpy(state, kTarget, kTarget); }
BENCHMARK(BM_TargetCopy);

// One stroke point in zone (1, 1), the touch wandering inside it and across its edges.
void BM_BakeStrokePoint(benchmark::State& state) {
  ZonePage& page = ThePage();
  page.material.SetFloat(engine::ZonePaintEffect::kFillEmtpy, 0);
  int i = 0;
  for (auto _ : state) {
    page.material.SetFloat(engine::ZonePaintEffect::kTouchX, (260.0f + float((i * 37) % 256)) / kTarget);
    page.material.SetFloat(engine::ZonePaintEffect::kTouchY, (260.0f + float((i * 91) % 256)) / kTarget);
    const engine::PixelRect reach = page.effect.Reach(page.material, kTarget, kTarget);
    benchmark::DoNotOptimize(page.effect.RenderInto(page.material, *page.result, reach));
    page.result->Apply();
    ++i;
  }
}
BENCHMARK(BM_BakeStrokePoint);

// The same point evaluated over the whole canvas, into a new target.
void BM_WholeCanvasPass(benchmark::State& state) {
  ZonePage& page = ThePage();
  page.material.SetFloat(engine::ZonePaintEffect::kFillEmtpy, 0);
  page.material.SetFloat(engine::ZonePaintEffect::kTouchX, 0.4f);
  page.material.SetFloat(engine::ZonePaintEffect::kTouchY, 0.4f);
  for (auto _ : state) benchmark::DoNotOptimize(page.effect.Render(*page.result, {}, page.material).texture);
}
BENCHMARK(BM_WholeCanvasPass);

// The evening-out of one zone over its bounds.
void BM_ZoneFill(benchmark::State& state) {
  ZonePage& page = ThePage();
  const auto bounds = engine::ZonePaintEffect::ZoneBounds(page.zones->View());
  const engine::PixelRect zone = bounds.at(page.zones->GetPixel(400, 400).Word());
  page.material.SetFloat(engine::ZonePaintEffect::kFillEmtpy, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(page.effect.RenderInto(page.material, *page.result, page.effect.Reach(page.material, kTarget, kTarget, zone)));
    page.result->Apply();
  }
  page.material.SetFloat(engine::ZonePaintEffect::kFillEmtpy, 0);
}
BENCHMARK(BM_ZoneFill);

// A completion check on the worker: every zone's dominant colour on the 128 x 128 copies.
void BM_CompletionCheck(benchmark::State& state) {
  ZonePage& page = ThePage();
  constexpr int side = painting::ZoneAnalysis::kSmallSize;
  std::vector<engine::Color32> zones(side * side), picture(side * side);
  engine::PixelOps::ResizeNearest(page.zones->View(), engine::PixelView(zones.data(), side, side));
  engine::PixelOps::ResizeNearest(page.result->View(), engine::PixelView(picture.data(), side, side));
  std::vector<engine::Color> listed;
  for (int gx = 0; gx < 4; ++gx)
    for (int gy = 0; gy < 4; ++gy) listed.push_back(engine::ToColor(page.zones->GetPixel(gx * 256 + 128, gy * 256 + 128)));
  const painting::DetectedZones detected = painting::ZoneAnalysis::Detect(zones, listed);
  const std::vector<engine::Color> palette{{0.9f, 0.2f, 0.3f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.1f, 0.7f, 0.2f, 1}};
  for (auto _ : state) benchmark::DoNotOptimize(painting::ZoneAnalysis::Check(detected, picture, palette));
}
BENCHMARK(BM_CompletionCheck);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_TargetCopy", "x a copy of the whole 1024 x 1024 target");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
