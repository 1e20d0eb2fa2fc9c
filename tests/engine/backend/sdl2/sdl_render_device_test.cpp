#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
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

// A large picture from a file goes up from its file a few bands per Prepare: the texture never holds its
// whole pixels, and what the device shows is the picture exactly. A file that stops decoding midway, or
// pixels that come into memory between two calls, make the device write the picture whole instead.
TEST(SdlRenderDeviceTest, ALargePictureGoesUpFromItsFileInBandsAndShowsExactly) {
  constexpr int kW = 1024, kH = 600;  // more than two Prepare calls' worth of rows
  auto pattern = [](int x, int y) {  // y up
    return Color32{std::uint8_t(x), std::uint8_t(y), std::uint8_t((x >> 8) * 16 + (y >> 8)), 255};
  };
  struct Rows : Texture::RowReader {
    Rows(std::function<Color32(int, int)> at, int failAt, int* bands) : at(std::move(at)), failAt(failAt), bands(bands) {}
    bool Read(std::span<Color32> rows) override {
      if (++*bands == failAt) return false;
      for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = at(int(i % kW), kH - 1 - (top + int(i / kW)));
      top += int(rows.size() / kW);
      return true;
    }
    std::function<Color32(int, int)> at;
    int failAt, top = 0;
    int* bands;
  };
  const struct {
    const char* what;
    int failAt;         // the band the reader fails on (0: none)
    bool readBetween;   // a reader needs the pixels after the first call
    int wholeReads;
  } cases[] = {{"read in bands", 0, false, 0}, {"the file stops decoding", 2, false, 1}, {"pixels read back meanwhile", 0, true, 1}};
  for (const auto& c : cases) {
    auto device = engine::sdl::CreateSoftwareDevice(kW, kH);
    ASSERT_NE(device, nullptr);
    int wholeReads = 0, bands = 0;
    Texture picture(kW, kH, std::make_shared<const Texture::PixelSource>([&](int w, int h) {
                      ++wholeReads;
                      std::vector<Color32> p(std::size_t(w) * std::size_t(h));
                      for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) p[std::size_t(y) * w + x] = pattern(x, y);
                      return p;
                    }));
    picture.filter = engine::FilterMode::Point;
    picture.SetRowSource(std::make_shared<const Texture::RowSource>(
        [&]() -> std::unique_ptr<Texture::RowReader> { return std::make_unique<Rows>(pattern, c.failAt, &bands); }));
    int calls = 1;
    bool whole = device->Prepare(picture);
    if (c.readBetween) {
      EXPECT_EQ(picture.GetPixel(3, 5), pattern(3, 5)) << c.what;
    }
    for (; !whole && calls < 10; ++calls) {
      EXPECT_EQ(picture.HasPixels(), c.readBetween) << c.what << ": no whole copy beside the device's";
      whole = device->Prepare(picture);
    }
    EXPECT_TRUE(whole) << c.what;
    if (c.failAt == 0 && !c.readBetween) {
      EXPECT_GE(calls, 2) << "spread over several calls";
    }
    EXPECT_EQ(wholeReads, c.wholeReads) << c.what;
    const Color32 white{255, 255, 255, 255};
    const std::vector<RenderVertex> quad{{{0, 0}, white, {0, 0}}, {{0, kH}, white, {0, 1}}, {{kW, kH}, white, {1, 1}},
                                         {{kW, 0}, white, {1, 0}}};
    device->Begin(engine::Color::Clear());
    device->Draw(&picture, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
    device->Present();
    auto shown = device->ReadPixels();
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) wrong += shown->GetPixel(x, y) != pattern(x, y);
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

}  // namespace
