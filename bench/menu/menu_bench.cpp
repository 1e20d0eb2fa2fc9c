// The real main menu left alone (drifting clouds, wobbling buttons) at 1920 x 1080 on the software
// renderer: one second of frames as a shown window draws them (slow motion every other frame, a draw
// creeping by less than a pixel not until it has moved one, a still picture not at all), also on a device
// that keeps its picture (only changed parts redrawn), against the same second redrawn in full every
// frame, as a window did before. Five iterations are five seconds: one whole wobble of the buttons. The
// ratios are the menu's cost per second (simulation included); the counters are what reaches the
// screen, and Mpixels_per_s is what a pixel-bound driver (llvmpipe) pays for.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "bench/support/ratio_reporter.h"
#include "engine/backend/null/null_window.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/resources.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/startup_scene.h"
#include "engine/ui/ui_system.h"
#include "game/ui/menu_animation.h"

namespace {

/// The headless window with a display: frames go through the shown window's paced drawing.
class ShownWindow : public engine::NullWindow {
 public:
  bool HasDisplay() const override { return true; }
};

/// The software renderer as a window whose picture survives being shown, so frames redraw only their
/// changed parts (its clipped scaled copies may land a pixel off: this measures cost, not pixels).
class KeptSoftwareDevice : public engine::RenderDevice {
 public:
  explicit KeptSoftwareDevice(std::unique_ptr<engine::RenderDevice> inner) : inner_(std::move(inner)) {}
  std::string Name() const override { return inner_->Name(); }
  engine::Vec2 OutputSize() const override { return inner_->OutputSize(); }
  void SetOutputSize(int width, int height) override { inner_->SetOutputSize(width, height); }
  void Begin(engine::Color clear) override { inner_->Begin(clear); }
  void SetClip(const engine::Rect* pixels) override { inner_->SetClip(pixels); }
  void Draw(engine::Texture* texture, std::span<const engine::RenderVertex> vertices,
            std::span<const int> indices) override {
    inner_->Draw(texture, vertices, indices);
  }
  void SetVSync(bool on) override { inner_->SetVSync(on); }
  void Present() override { inner_->Present(); }
  bool KeepsPicture() const override { return true; }
  std::shared_ptr<engine::Texture> ReadPixels() override { return inner_->ReadPixels(); }
  bool BeginTarget(int width, int height) override { return inner_->BeginTarget(width, height); }
  void EndTarget(engine::Texture& into) override { inner_->EndTarget(into); }

 private:
  std::unique_ptr<engine::RenderDevice> inner_;
};

/// The game started headless up to its idle menu, drawn by the software renderer.
struct MenuBench {
  MenuBench() : ui(engine::UiSystem::Get()) {
    engine::Log::SetEcho(false);
    // A folder of its own: the menu's start writes picture folders and preferences.
    char folder[] = "/tmp/playroom-menu-bench-XXXXXX";
    if (::mkdtemp(folder)) engine::Application::SetDataDir(folder);
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
    ui.UseDevice(engine::sdl::CreateSoftwareDevice(1920, 1080));
    ui.UseFonts(engine::sdl::CreateFontRasterizer());
    scenes::BuildStartupScene(engine.CreateScene("Startup"), scenes::BuildGameScene);
    for (int frame = 0; frame < 60 * 20; ++frame) {
      engine.Frame(1.0 / 60);
      if (ui::MenuAnimation::_areButtonsEnabled && !engine.Find("InitialLoadingCanvas")) break;
    }
    for (int frame = 0; frame < 120; ++frame) engine.Frame(1.0 / 60);  // the entry animation settles
  }
  engine::Engine engine;
  engine::UiSystem& ui;
};

/// This thread's CPU seconds: the machine is shared, so the ratios compare CPU, not wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

MenuBench& Menu() {
  static MenuBench menu;
  return menu;
}

void BM_MenuFullRedraw(benchmark::State& state) {
  MenuBench& menu = Menu();
  menu.ui.UseDevice(engine::sdl::CreateSoftwareDevice(1920, 1080));
  menu.ui.UseWindow(std::make_unique<engine::NullWindow>());
  for (auto _ : state) {
    const double start = CpuSeconds();
    for (int frame = 0; frame < 60; ++frame) {
      menu.engine.Frame(1.0 / 60);
      menu.ui.Draw();
      menu.ui.Device().Present();
    }
    state.SetIterationTime(CpuSeconds() - start);
  }
  state.counters["presents_per_s"] = 60;
  state.counters["Mpixels_per_s"] = 60 * 1920 * 1080 / 1e6;
}
BENCHMARK(BM_MenuFullRedraw)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

/// One second of the idle menu through the shown window's paced drawing; counts presents and pixels.
void RunShown(benchmark::State& state, std::unique_ptr<engine::RenderDevice> device) {
  MenuBench& menu = Menu();
  menu.ui.UseDevice(std::move(device));
  menu.ui.UseWindow(std::make_unique<ShownWindow>());
  menu.engine.Frame(1.0 / 60);
  const int before = menu.ui.FramesPresented();
  double pixels = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    for (int frame = 0; frame < 60; ++frame) {
      const int presented = menu.ui.FramesPresented();
      menu.engine.Frame(1.0 / 60);
      if (menu.ui.FramesPresented() > presented) pixels += menu.ui.GetRenderer().PixelsSent();
    }
    state.SetIterationTime(CpuSeconds() - start);
  }
  const double seconds = double(state.iterations());
  state.counters["presents_per_s"] = double(menu.ui.FramesPresented() - before) / seconds;
  state.counters["Mpixels_per_s"] = pixels / seconds / 1e6;
}

void BM_MenuPaced(benchmark::State& state) { RunShown(state, engine::sdl::CreateSoftwareDevice(1920, 1080)); }
BENCHMARK(BM_MenuPaced)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_MenuPacedInParts(benchmark::State& state) {
  RunShown(state, std::make_unique<KeptSoftwareDevice>(engine::sdl::CreateSoftwareDevice(1920, 1080)));
}
BENCHMARK(BM_MenuPacedInParts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_MenuFullRedraw/iterations:5/manual_time",
                                        "x the menu's second redrawn in full every frame");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
