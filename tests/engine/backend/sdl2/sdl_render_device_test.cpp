#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl2/sdl_backends.h"

namespace {

using engine::Color32;
using engine::RenderVertex;
using engine::Texture;

// Draws `texture` over the whole 8x8 output, one texel per pixel.
void DrawWhole(engine::RenderDevice& device, Texture& texture) {
  const Color32 white{255, 255, 255, 255};
  const std::vector<RenderVertex> quad{{{0, 0}, white, {0, 0}}, {{0, 8}, white, {0, 1}}, {{8, 8}, white, {1, 1}},
                                       {{8, 0}, white, {1, 0}}};
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  device.Begin(engine::Color::Clear());
  device.Draw(&texture, quad, indices);
  device.Present();
}

// The device copies only the applied rectangle: a pixel changed outside it keeps its old copy, and
// the rectangle lands where it is in the texture (rows flipped to the device's order).
TEST(SdlRenderDeviceTest, UploadsOnlyTheAppliedRectangleInPlace) {
  auto device = engine::sdl::CreateSoftwareDevice(8, 8);
  ASSERT_NE(device, nullptr);
  Texture texture(8, 8, {10, 10, 10, 255});
  texture.filter = engine::FilterMode::Point;
  DrawWhole(*device, texture);

  const Color32 red{250, 0, 0, 255}, blue{0, 0, 250, 255};
  texture.Pixels()[std::size_t(6) * 8 + 1] = blue;  // written, never marked
  for (int y = 1; y <= 2; ++y)
    for (int x = 4; x <= 6; ++x) texture.Pixels()[std::size_t(y) * 8 + x] = red;
  texture.MarkDirty({4, 1, 3, 2});
  texture.Apply();
  DrawWhole(*device, texture);

  auto pixels = device->ReadPixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inRect = x >= 4 && x <= 6 && y >= 1 && y <= 2;
      const Color32 want = inRect ? red : Color32{10, 10, 10, 255};
      ASSERT_EQ(pixels->GetPixel(x, y), want) << x << "," << y;
    }
}

}  // namespace
