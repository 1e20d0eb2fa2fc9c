// On SDL's OpenGL renderer (llvmpipe here, through the offscreen driver), a picture copied one texel to
// one pixel is sampled nearest, which llvmpipe fills in less than half the time: it must still show every
// texel in its own place, and a picture drawn larger must still be smoothed. Layers, composed once and
// copied back the same way, must show what their draws show drawn directly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/sdl2/sdl_render_device.h"
#include "tests/support/shown_null_window.h"

namespace {

using engine::Color32;
using engine::Texture;

constexpr int kW = 64, kH = 32;

// A GL window of the offscreen driver for one test; the dummy driver the other tests use comes back after.
class GlCopyTest : public ::testing::Test {
 protected:
  // SDL_VideoInit swaps the video driver under the subsystem's count, which the other tests' windows
  // share: the count stays as it was, only the driver changes for this test and comes back after.
  void SetUp() override {
    if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    window = SDL_CreateWindow("copy", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
      GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    device = std::make_unique<engine::sdl::SdlRenderDevice>(renderer, nullptr, "test");
    device->SetOutputSize(kW, kH);
  }
  void TearDown() override {
    device.reset();  // the renderer goes before its window
    if (window) SDL_DestroyWindow(window);
    // Back to the driver the environment names (dummy): a later test's window needs a live driver, which
    // a count still above zero would not bring back by itself.
    if (SDL_VideoInit(nullptr) != 0) ADD_FAILURE() << "the default video driver did not come back: " << SDL_GetError();
  }
  // Draws `picture` over the pixels [x0, x1) x [y0, y1) (y up) and reads the output back.
  std::shared_ptr<Texture> Show(Texture& picture, float x0, float y0, float x1, float y1) {
    const Color32 white{255, 255, 255, 255};
    const std::vector<engine::RenderVertex> quad{
        {{x0, y0}, white, {0, 0}}, {{x0, y1}, white, {0, 1}}, {{x1, y1}, white, {1, 1}}, {{x1, y0}, white, {1, 0}}};
    device->Begin(engine::Color{0, 0, 0, 1});
    device->Draw(&picture, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
    device->Present();
    return device->ReadPixels();
  }

  // Draws `picture` tinted over the pixels [x0, x1) x [y0, y1) (y up), tilted by `turn` degrees.
  void Put(Texture& picture, float x0, float y0, float x1, float y1, Color32 tint, float turn = 0) {
    const engine::Affine around = engine::Affine::Translate({(x0 + x1) / 2, (y0 + y1) / 2}) *
                                  engine::Affine::Rotate(turn) *
                                  engine::Affine::Translate({-(x0 + x1) / 2, -(y0 + y1) / 2});
    const std::vector<engine::RenderVertex> quad{{around.Apply({x0, y0}), tint, {0, 0}},
                                                 {around.Apply({x0, y1}), tint, {0, 1}},
                                                 {around.Apply({x1, y1}), tint, {1, 1}},
                                                 {around.Apply({x1, y0}), tint, {1, 0}}};
    device->Draw(&picture, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<engine::sdl::SdlRenderDevice> device;
};

// Every texel different from its neighbours: a copy off by a pixel, or smoothed, shows at once.
Texture Noise(int w, int h) {
  Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.SetPixel(x, y, {Uint8(x * 37 + y * 11), Uint8(x * 5 + y * 71), Uint8((x ^ y) * 29), 255});
  t.Apply();
  return t;
}

TEST_F(GlCopyTest, AOneToOneCopyShowsEveryTexelInItsPlace) {
  Texture picture = Noise(40, 20);  // smoothed by default
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {7, 5}, {24, 12}}) {
    auto shown = Show(picture, float(x), float(y), float(x + 40), float(y + 20));
    ASSERT_NE(shown, nullptr);
    for (int ty = 0; ty < 20; ++ty)
      for (int tx = 0; tx < 40 && x + tx < kW && y + ty < kH; ++tx)
        ASSERT_EQ(shown->GetPixel(x + tx, y + ty), picture.GetPixel(tx, ty))
            << "texel " << tx << "," << ty << " at " << x << "," << y;
  }
}

TEST_F(GlCopyTest, APictureDrawnLargerIsStillSmoothed) {
  Texture picture(2, 1);
  picture.SetPixel(0, 0, {0, 0, 0, 255});
  picture.SetPixel(1, 0, {255, 255, 255, 255});
  picture.Apply();
  auto shown = Show(picture, 0, 0, kW, kH);
  ASSERT_NE(shown, nullptr);
  int between = 0;
  for (int x = 0; x < kW; ++x) between += shown->GetPixel(x, kH / 2).r % 255 != 0;
  EXPECT_GT(between, kW / 4) << "a two-texel picture over the window blends from black to white";
  // After a smoothed draw, a one-to-one one of the same picture is exact again.
  auto copy = Show(picture, 10, 10, 12, 11);
  EXPECT_EQ(copy->GetPixel(10, 10), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(copy->GetPixel(11, 10), (Color32{255, 255, 255, 255}));
}

TEST_F(GlCopyTest, LayersCopiedBackShowWhatTheirDrawsShowDrawnDirectly) {
  if (!device->LayersUsable()) GTEST_SKIP() << "this renderer keeps no layers";
  Texture backdrop = Noise(64, 32), picture = Noise(24, 16);
  for (Color32& p : picture.Pixels()) p.a = Uint8(p.r / 2 + 60);  // see-through, unevenly
  picture.MarkRowsDirty(0, 15);
  picture.Apply();
  const Color32 white{255, 255, 255, 255}, faint{255, 255, 255, 150};
  const engine::Color clear{0.2f, 0.3f, 0.4f, 1};
  auto bottom = [&] {
    Put(backdrop, 0, 0, 64, 32, white);
    Put(picture, 5, 3, 45, 28, faint, 20);
  };
  auto top = [&] { Put(picture, 20, 6, 60, 30, white, -10); };
  device->Begin(clear);
  bottom();
  device->Present();
  auto directBottom = device->ReadPixels();
  top();
  device->Present();
  auto direct = device->ReadPixels();

  ASSERT_TRUE(device->BeginLayer(0));
  device->Begin(clear);
  bottom();
  device->EndLayer();
  ASSERT_TRUE(device->BeginLayer(1));
  device->Begin({0, 0, 0, 0});
  top();
  device->EndLayer();
  device->Begin({1, 0, 1, 1});  // whatever the output held before
  device->DrawLayer(0, false);
  device->Present();
  auto fromBottom = device->ReadPixels();
  device->DrawLayer(1, true);
  device->Present();
  auto fromLayers = device->ReadPixels();
  ASSERT_TRUE(directBottom && direct && fromBottom && fromLayers);
  EXPECT_EQ(testing_support::LargestDifference(*fromBottom, *directBottom), 0) << "an opaque layer copies back exactly";
  // Composed on transparent, a see-through pixel of the top rounds once more than drawn directly.
  EXPECT_LE(testing_support::LargestDifference(*fromLayers, *direct), 2) << "a layer laid over looks like its draws";
  EXPECT_GT(testing_support::LargestDifference(*fromLayers, *fromBottom), 20) << "the top layer was laid over at all";
}

}  // namespace
