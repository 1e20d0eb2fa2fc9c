// The painting game's costs on a 1024 x 1024 canvas, as ratios to work measured in the same run:
// one frame of a fast stroke through the painter (20 stamps of the largest brush through the zone
// filter, then the upload of what changed) and an idle frame of the page (no touch) against a memcpy
// of the whole canvas, and the completion check after a touch against a plain scan of the canvas's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/canvas_memcpy.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/painting/brush.h"
#include "game/painting/drawing_filter_texture.h"
#include "game/painting/painter.h"
#include "game/painting/painting_completion_checker.h"
#include "game/painting/painting_stack.h"
#include "game/painting/pixel_data.h"

namespace {

constexpr int kCanvas = 1024;
// The view's brush on a picture shown at its own scale: the largest the game uses.
constexpr int kBrush = 56;

// A painter on a 1024 canvas shown 1:1 at the screen's origin, with a zone map of 256-pixel bands.
struct Page {
  Page() : scene(engine.CreateScene("Bench")) {
    engine::SceneObject& zonesObject = scene.CreateObject("Zones");
    zones = &zonesObject.AddComponent<painting::PixelData>();
    auto map = std::make_shared<engine::Texture>(kCanvas, kCanvas);
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x) map->SetPixel(x, y, {std::uint8_t(40 + (x / 256) * 50), 120, 200, 255});
    zones->SetupTexture(map);

    engine::SceneObject& o = scene.CreateObject("Picture");
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().pivot = {0, 0};
    o.Rect().sizeDelta = {kCanvas, kCanvas};
    canvas = &o.AddComponent<painting::PixelData>();
    canvas->SetupTexture(std::make_shared<engine::Texture>(kCanvas, kCanvas, engine::Color32{255, 255, 255, 255}));
    o.AddComponent<painting::DrawingFilterTexture>()._filterPixelData = zones;
    o.AddComponent<painting::Brush>()._thickness = kBrush;
    painter = &o.AddComponent<painting::Painter>();
    painter->_pixelData = canvas;
    painter->Init(1);
    painter->SetBrushColor({200, 30, 60, 255});
    stack = &o.AddComponent<painting::PaintingStack>();
    stack->_painters.push_back(painter);
  }
  engine::Engine engine;
  engine::Scene& scene;
  painting::PixelData* zones = nullptr;
  painting::PixelData* canvas = nullptr;
  painting::Painter* painter = nullptr;
  painting::PaintingStack* stack = nullptr;
};

Page& ThePage() {
  static Page page;
  return page;
}

void BM_CanvasMemcpy(benchmark::State& state) { bench_support::CanvasMemcpy(state, kCanvas, kCanvas); }
BENCHMARK(BM_CanvasMemcpy);

// One frame of a fast drag: 100 pixels in a frame (20 stamps), inside one band, then what the
// renderer's upload copies: the published rectangle, row by row, into a staging buffer.
void BM_StrokeFrame(benchmark::State& state) {
  Page& page = ThePage();
  std::vector<engine::Color32> staging(std::size_t(kCanvas) * kCanvas);
  page.painter->OnTouchStart({130, 100});
  page.painter->OnTouch({130, 100});
  int frame = 0;
  for (auto _ : state) {
    // Back and forth across the first band, 100 pixels a frame and drifting up and down.
    const float x = (frame % 4 == 0 || frame % 4 == 2) ? 130.0f : frame % 4 == 1 ? 230.0f : 30.0f;
    page.painter->OnTouch({x, float(100 + (frame * 37) % 800)});
    const engine::PixelRect up = page.canvas->Texture()->TakeUploadRect();
    for (int row = up.y; row < up.Top(); ++row)
      std::memcpy(&staging[std::size_t(row) * kCanvas], &page.canvas->Pixels()[std::size_t(row) * kCanvas + std::size_t(up.x)],
                  std::size_t(up.width) * sizeof(engine::Color32));
    benchmark::DoNotOptimize(staging.data());
    ++frame;
  }
  page.painter->OnTouchEnd();
  state.counters["frames"] = frame;
}
BENCHMARK(BM_StrokeFrame);

// A frame of the page while nobody touches it: the engine's frame with the stack taking touches.
// It must publish nothing, so there is no upload either.
void BM_IdleFrame(benchmark::State& state) {
  Page& page = ThePage();
  page.stack->SetIsTouchActive(true);
  const auto version = page.canvas->Texture()->Version();
  for (auto _ : state) page.engine.Frame(1.0 / 60);
  page.stack->SetIsTouchActive(false);
  if (page.canvas->Texture()->Version() != version) state.SkipWithError("an idle frame published the canvas");
}
BENCHMARK(BM_IdleFrame);

void BM_CanvasScan(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) {
    int white = 0;
    for (engine::Color32 c : page.canvas->Pixels())
      white += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > painting::PixelData::kNearWhiteLuminance;
    benchmark::DoNotOptimize(white);
  }
}
BENCHMARK(BM_CanvasScan);

void BM_CompletionCheck(benchmark::State& state) {
  Page& page = ThePage();
  auto* checker = page.painter->CompletionChecker();
  for (auto _ : state) benchmark::DoNotOptimize(checker->IsColored());
}
BENCHMARK(BM_CompletionCheck);

// The memcpy ratios, then the completion check against the scan.
class PaintingReporter : public bench_support::RatioReporter {
 public:
  PaintingReporter() : RatioReporter("BM_CanvasMemcpy", "x a memcpy of the whole canvas") {}
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    RatioReporter::Finalize();
    if (times_.count("BM_CanvasScan") && times_["BM_CanvasScan"] > 0)
      std::printf("BM_CompletionCheck: %.6f x a plain scan of the canvas\n", times_["BM_CompletionCheck"] / times_["BM_CanvasScan"]);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  PaintingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
