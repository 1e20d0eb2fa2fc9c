// The painting game's per-frame pixel work on a 1024 x 1024 canvas, against a memcpy of the whole
// canvas measured in the same run (ratios printed at the end): one frame of a fast stroke (20 stamps of
// a 64-pixel brush, with and without the zone filter), and the upload that follows it, of the dirty
// rectangle only and of the whole canvas, through SDL's software device.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/canvas_memcpy.h"
#include "bench/support/ratio_reporter.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/log.h"
#include "engine/gfx/brush_stamp.h"
#include "engine/backend/texture.h"
#include "engine/gfx/zone_match_filter.h"

namespace {

constexpr int kCanvas = 1024, kBrush = 64, kStamps = 20;

// A zone map of vertical bands 256 pixels wide, so the filter has real work on every row.
std::vector<engine::Color32> Bands() {
  std::vector<engine::Color32> zones(std::size_t(kCanvas) * kCanvas);
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas; ++x)
      zones[std::size_t(y) * kCanvas + x] = {std::uint8_t((x / 256) * 60 + 20), 100, 100, 255};
  return zones;
}

// One frame of a stroke: 20 stamps along a 300-pixel segment, as the painter samples a fast drag.
engine::PixelRect StrokeFrame(engine::Texture& canvas, const engine::BrushStamp& brush, const engine::PixelFilter* filter,
                              int frame) {
  const engine::StampOptions options{.filter = filter, .clip = engine::PixelRect{1, 1, kCanvas - 1, kCanvas - 1}};
  engine::PixelRect dirty;
  const int y = 100 + (frame * 37) % 800;
  for (int i = 0; i < kStamps; ++i) {
    const int x = 100 + i * 15;
    dirty = engine::PixelRect::Union(dirty, brush.Stamp(canvas.View(), x, y, {200, 30, 60, 255}, options));
  }
  return dirty;
}

void BM_CanvasMemcpy(benchmark::State& state) { bench_support::CanvasMemcpy(state, kCanvas, kCanvas); }
BENCHMARK(BM_CanvasMemcpy);

void BM_StampStrokeFrame(benchmark::State& state) {
  engine::Texture canvas(kCanvas, kCanvas, {255, 255, 255, 255});
  const engine::BrushStamp brush = engine::BrushStamp::Disc(kBrush, 0.3f);
  int frame = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrokeFrame(canvas, brush, nullptr, frame++));
}
BENCHMARK(BM_StampStrokeFrame);

void BM_StampStrokeFrameZoneFilter(benchmark::State& state) {
  engine::Texture canvas(kCanvas, kCanvas, {255, 255, 255, 255});
  const engine::BrushStamp brush = engine::BrushStamp::Disc(kBrush, 0.3f);
  const std::vector<engine::Color32> zones = Bands();
  const engine::ZoneMatchFilter filter({zones.data(), kCanvas, kCanvas}, zones[std::size_t(300) * kCanvas + 300], 34);
  int frame = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrokeFrame(canvas, brush, &filter, frame++));
}
BENCHMARK(BM_StampStrokeFrameZoneFilter);

// Draws the canvas into a tiny output, so the time is the upload and not the drawing.
void Upload(benchmark::State& state, bool wholeCanvas) {
  engine::Log::SetEcho(false);
  auto device = engine::sdl::CreateSoftwareDevice(16, 16);
  if (!device) {
    state.SkipWithError("no software renderer");
    return;
  }
  engine::Texture canvas(kCanvas, kCanvas, {255, 255, 255, 255});
  const engine::BrushStamp brush = engine::BrushStamp::Disc(kBrush, 0.3f);
  const engine::Color32 white{255, 255, 255, 255};
  const std::vector<engine::RenderVertex> quad{
      {{0, 0}, white, {0, 0}}, {{0, 16}, white, {0, 1}}, {{16, 16}, white, {1, 1}}, {{16, 0}, white, {1, 0}}};
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  device->Begin(engine::Color::Clear());
  device->Draw(&canvas, quad, indices);  // the first upload is always whole
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const engine::PixelRect dirty = StrokeFrame(canvas, brush, nullptr, frame++);
    if (wholeCanvas) canvas.MarkRowsDirty(0, kCanvas - 1);
    else canvas.MarkDirty(dirty);
    canvas.Apply();
    state.ResumeTiming();
    device->Draw(&canvas, quad, indices);
  }
}

void BM_UploadDirtyRect(benchmark::State& state) { Upload(state, false); }
BENCHMARK(BM_UploadDirtyRect);

void BM_UploadWholeCanvas(benchmark::State& state) { Upload(state, true); }
BENCHMARK(BM_UploadWholeCanvas);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_CanvasMemcpy", "x a memcpy of the whole 1024x1024 canvas");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
