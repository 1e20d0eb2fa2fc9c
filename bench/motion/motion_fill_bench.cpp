// What fast motion fills a frame, at 1920 x 1080 scaled to a quarter each way (shares of the screen do not
// change with the scale): a level's celebration (a still backdrop and rays, a burst turning over the whole
// screen, a still board with its picture, veil, stars and home button over it) and a piece dragged over
// a still board, drawn as a window that keeps its picture draws them: once from the renderer's layers (the
// still parts composed once), once drawing every layer every frame as before. Each benchmark's counters
// are the output pixels filled per frame, in screens (what llvmpipe pays for); the exact CPU device's time
// follows the fill. The lines at the end give the fill of each from layers against drawing every layer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/support/ratio_reporter.h"
#include "engine/gfx/renderer.h"
#include "tests/support/kept_picture_device.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr float kScale = 0.25f;
constexpr engine::Vec2 kOutput{1920 * kScale, 1080 * kScale};

/// The exact CPU device, counting the output pixels each draw, clear and layer copy fills (pixels drawn
/// into a layer are counted apart: they are paid once, not every frame).
class FillCountingDevice : public testing_support::KeptPictureDevice {
 public:
  FillCountingDevice() : KeptPictureDevice(kOutput) {}
  void Begin(Color clear) override {
    if (!composing_) filled += double(kOutput.x * kOutput.y);
    KeptPictureDevice::Begin(clear);
  }
  void SetClip(const Rect* pixels) override {
    clip_ = pixels ? engine::ChangedAreas::Intersect(*pixels, {0, 0, kOutput.x, kOutput.y}) : Rect{0, 0, kOutput.x, kOutput.y};
    KeptPictureDevice::SetClip(pixels);
  }
  void Draw(engine::Texture* texture, std::span<const engine::RenderVertex> vertices,
            std::span<const int> indices) override {
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const engine::RenderVertex& v : vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    const Rect reach = engine::ChangedAreas::Intersect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, clip_);
    (composing_ ? composed : filled) += double(reach.width * reach.height);
    KeptPictureDevice::Draw(texture, vertices, indices);
  }
  bool BeginLayer(int slot) override { return composing_ = KeptPictureDevice::BeginLayer(slot); }
  void EndLayer() override {
    composing_ = false;
    KeptPictureDevice::EndLayer();
  }
  void DrawLayer(int slot, bool over) override {
    filled += double(clip_.width * clip_.height);
    KeptPictureDevice::DrawLayer(slot, over);
  }
  double filled = 0, composed = 0;

 private:
  Rect clip_{0, 0, kOutput.x, kOutput.y};
  bool composing_ = false;
};

std::shared_ptr<engine::Texture> Picture(int w, int h, bool seeThrough) {
  auto t = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, {std::uint8_t(x * 3 + y), std::uint8_t(x + y * 5), std::uint8_t(x ^ y),
                         std::uint8_t(seeThrough ? (x / 4 + y / 4) % 2 * 200 : 255)});
  t->Apply();
  return t;
}

struct Scene {
  FillCountingDevice device;
  engine::Renderer renderer{device};
  std::shared_ptr<engine::Texture> backdrop = Picture(630, 270, false), rays = Picture(400, 400, true),
                                   frame = Picture(275, 275, false), picture = Picture(256, 256, false),
                                   stars = Picture(175, 65, true), home = Picture(40, 40, true),
                                   piece = Picture(96, 96, true);
  int frames = 0;

  void Draw(const std::shared_ptr<engine::Texture>& texture, Rect pixels, const engine::Affine& world = {},
            Color tint = Color::White()) {
    engine::UiMesh mesh;
    mesh.texture = texture;
    mesh.AddQuad({pixels.x * kScale, pixels.y * kScale, pixels.width * kScale, pixels.height * kScale}, {0, 0, 1, 1},
                 Color::White());
    renderer.Draw(mesh, world, tint);
  }
  // The board as a Jigsaw level shows it: its frame, its picture and the veil over it.
  void Board() {
    Draw(frame, {538, 118, 845, 845});
    Draw(picture, {576, 156, 768, 768});
    Draw(nullptr, {576, 156, 768, 768}, {}, {1, 1, 1, 0.65f});
  }
  void Celebration() {
    Draw(backdrop, {-300, 0, 2520, 1080});
    Draw(rays, {160, -260, 1600, 1600}, {}, {1, 1, 1, 0.85f});
    const engine::Affine turn = engine::Affine::Translate({960 * kScale, 540 * kScale}) *
                                engine::Affine::Rotate(float(frames) * 1.0f) *
                                engine::Affine::Translate({-960 * kScale, -540 * kScale});
    Draw(rays, {10, -410, 1900, 1900}, turn, {1, 1, 1, 0.42f});
    Board();
    Draw(stars, {610, 810, 700, 260});
    Draw(home, {40, 890, 160, 160});
  }
  void Drag() {
    Draw(backdrop, {-300, 0, 2520, 1080});
    Board();
    for (int i = 0; i < 3; ++i) Draw(piece, {576 + 384 * float(i % 2), 156 + 384 * float(i / 2), 384, 384});
    Draw(home, {40, 890, 160, 160});
    // The carried piece, 12 pixels a frame to and fro, with its glow under it.
    const float x = 200 + float((frames * 12) % 1200);
    Draw(nullptr, {x - 20, 380, 424, 424}, {}, {1, 0.86f, 0.3f, 0.5f});
    Draw(piece, {x, 400, 384, 384});
  }
  void Frame(bool celebration) {
    renderer.BeginRecorded({0, 0, 0, 1});
    if (celebration) Celebration();
    else Drag();
    renderer.SubmitRecorded();
    renderer.End();
    ++frames;
  }
};

std::map<std::string, double> fillPerFrame;

void Run(benchmark::State& state, const std::string& name, bool celebration, bool layers) {
  Scene scene;
  scene.device.layersUsable = layers;
  for (int i = 0; i < 30; ++i) scene.Frame(celebration);  // the layers are made
  scene.device.filled = scene.device.composed = 0;
  long frames = 0;
  for (auto _ : state) {
    scene.Frame(celebration);
    ++frames;
  }
  const double screen = double(kOutput.x * kOutput.y);
  state.counters["screens_filled_per_frame"] = scene.device.filled / screen / double(frames);
  state.counters["screens_composed_per_frame"] = scene.device.composed / screen / double(frames);
  fillPerFrame[name] = scene.device.filled / double(frames);
}

void BM_CelebrationEveryLayer(benchmark::State& state) { Run(state, "CelebrationEveryLayer", true, false); }
void BM_CelebrationFromLayers(benchmark::State& state) { Run(state, "CelebrationFromLayers", true, true); }
void BM_DragEveryLayer(benchmark::State& state) { Run(state, "DragEveryLayer", false, false); }
void BM_DragFromLayers(benchmark::State& state) { Run(state, "DragFromLayers", false, true); }
BENCHMARK(BM_CelebrationEveryLayer);
BENCHMARK(BM_CelebrationFromLayers);
BENCHMARK(BM_DragEveryLayer);
BENCHMARK(BM_DragFromLayers);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_CelebrationEveryLayer", "x the time drawing every layer");
  reporter.Against("BM_DragFromLayers", "BM_DragEveryLayer", "x the time drawing every layer");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* kind : {"Celebration", "Drag"}) {
    const auto from = fillPerFrame.find(std::string(kind) + "FromLayers");
    const auto every = fillPerFrame.find(std::string(kind) + "EveryLayer");
    if (from != fillPerFrame.end() && every != fillPerFrame.end() && every->second > 0)
      std::printf("%s fill per frame from layers: %.2f x drawing every layer\n", kind, from->second / every->second);
  }
  return 0;
}
