// The software renderer's cost for a busy game frame at 1920 x 1080: 300 textured, rotated sprites
// and 20 labels, against a plain full-screen copy measured in the same run (the ratio is printed
// at the end), and the same frame when nothing on it changed (not drawn again). The headless path
// serves tests and screenshots; play uses the accelerated renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "engine/backend/null/null_window.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace {

std::shared_ptr<engine::Texture> Pattern(int w, int h) {
  auto t = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, {std::uint8_t(x * 255 / w), std::uint8_t(y * 255 / h), std::uint8_t(((x / 16 + y / 16) % 2) * 200),
                         std::uint8_t(x < w / 8 ? 0 : 255)});
  t->Apply();
  return t;
}

/// One engine with the software device; the scene is built once per benchmark.
struct Bench {
  Bench() : ui(engine::UiSystem::Get()) {
    engine::Log::SetEcho(false);
    ui.UseDevice(engine::sdl::CreateSoftwareDevice(1920, 1080));
    ui.UseFonts(engine::sdl::CreateFontRasterizer());
  }
  engine::Engine engine;
  engine::UiSystem& ui;
};

void BM_FullScreenCopy(benchmark::State& state) {
  Bench b;
  engine::Scene& scene = b.engine.CreateScene("Copy");
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& picture = canvas.CreateChild("Picture");
  picture.Rect().Stretch();
  picture.AddComponent<engine::Image>().sprite = engine::Sprite::FromTexture(Pattern(1920, 1080));
  b.engine.Frame(1.0 / 60);
  for (auto _ : state) {
    b.ui.Draw();
    b.ui.Device().Present();
  }
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond);

/// 300 textured sprites, turned, scaled and some translucent, and 20 labels in three scripts.
void BuildBusyScene(engine::Engine& engine) {
  engine::Scene& scene = engine.CreateScene("Busy");
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto sprite = engine::Sprite::FromTexture(Pattern(256, 256));
  for (int i = 0; i < 300; ++i) {
    engine::SceneObject& o = canvas.CreateChild("Sprite");
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = {float(80 + (i * 137) % 1760), float(80 + (i * 71) % 920)};
    o.Rect().sizeDelta = {160, 160};
    o.Rect().localEulerAngles = {0, 0, float(i * 7 % 360)};
    o.Rect().localScale = {0.8f + (i % 5) * 0.1f, 0.8f + (i % 5) * 0.1f, 1};
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1};
  }
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject& o = canvas.CreateChild("Label");
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = {float(300 + (i % 4) * 440), float(100 + (i / 4) * 200)};
    o.Rect().sizeDelta = {420, 120};
    auto& label = o.AddComponent<engine::Label>();
    label.text = i % 3 == 0 ? "مرحبا بالعالم" : i % 3 == 1 ? "שלום עולם" : "Level " + std::to_string(i + 1);
    label.fontSize = 56;
    label.color = engine::Color::Black();
  }
  engine.Frame(1.0 / 60);
}

void BM_SpritesAndLabels(benchmark::State& state) {
  Bench b;
  BuildBusyScene(b.engine);
  for (auto _ : state) {
    b.ui.Draw();
    b.ui.Device().Present();
  }
}
BENCHMARK(BM_SpritesAndLabels)->Unit(benchmark::kMillisecond);

/// The headless window as a shown one: its frames are drawn and presented as a display's are.
class RenderBenchShownWindow : public engine::NullWindow {
 public:
  bool HasDisplay() const override { return true; }
};

// The same busy frame in a shown window while nothing on it changes: a whole engine frame (update,
// layout, the tree walked and compared with the frame on screen) with nothing drawn.
void BM_SpritesAndLabelsStill(benchmark::State& state) {
  Bench b;
  b.ui.UseWindow(std::make_unique<RenderBenchShownWindow>());
  BuildBusyScene(b.engine);
  const int presented = b.ui.FramesPresented();
  for (auto _ : state) b.engine.Frame(1.0 / 60);
  state.counters["presented"] = double(b.ui.FramesPresented() - presented);
}
BENCHMARK(BM_SpritesAndLabelsStill)->Unit(benchmark::kMillisecond);

// The same frame on SDL's accelerated renderer without a display (the offscreen video driver: OpenGL
// through Mesa), as play draws it; read back each frame so the time includes the GPU's work.
void BM_SpritesAndLabelsAccelerated(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Engine engine;
  engine::Log::SetEcho(false);
  auto window = engine::sdl::OpenWindow({.width = 1920, .height = 1080});
  if (!window) {
    state.SkipWithError("no accelerated renderer here");
    return;
  }
  auto& ui = engine::UiSystem::Get();
  ui.UseWindow(std::move(window->window));
  ui.UseDevice(std::move(window->device));
  ui.UseFonts(engine::sdl::CreateFontRasterizer());
  BuildBusyScene(engine);
  state.SetLabel(ui.Device().Name());
  for (auto _ : state) {
    ui.Draw();
    benchmark::DoNotOptimize(ui.Device().ReadPixels());
    ui.Device().Present();
  }
}
BENCHMARK(BM_SpritesAndLabelsAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_FullScreenCopy", "x a full-screen copy");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
