// A window's device keeps a picture from a file that is larger than the window at the size that
// still covers it, and a picture the game writes to at full size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/backend/sdl2/sdl_render_device.h"

namespace {

using engine::Color32;
using engine::Texture;

constexpr int kWindowW = 64, kWindowH = 32;
constexpr int kPictureW = 256, kPictureH = 64;  // twice the window's cover size both ways
const Color32 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// Columns of one texel alternating black and white: averaged in pairs they are an even grey, point
// sampled at full size they stay black or white.
std::vector<Color32> StripedPixels(int w, int h) {
  std::vector<Color32> pixels(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = x % 2 ? kWhite : kBlack;
  return pixels;
}

std::shared_ptr<Texture> StripedPicture(int* reads) {
  auto source = std::make_shared<const Texture::PixelSource>([reads](int w, int h) {
    ++*reads;
    return StripedPixels(w, h);
  });
  auto texture = std::make_shared<Texture>(kPictureW, kPictureH, std::move(source));
  texture->filter = engine::FilterMode::Point;
  return texture;
}

struct PictureWindow {
  PictureWindow() {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdl = SDL_CreateWindow("upload", 0, 0, kWindowW, kWindowH, SDL_WINDOW_HIDDEN);
    device = std::make_unique<engine::sdl::SdlRenderDevice>(SDL_CreateRenderer(sdl, -1, SDL_RENDERER_SOFTWARE),
                                                            nullptr, "test");
    device->SetOutputSize(kWindowW, kWindowH);
  }
  ~PictureWindow() {
    device.reset();  // the renderer goes before its window
    SDL_DestroyWindow(sdl);
  }
  /// Draws the picture's middle window-sized part one texel per pixel at the picture's cover size
  /// (a quad over the window whose uvs span half the picture each way) and reads the window back.
  std::shared_ptr<Texture> Show(Texture& picture) {
    const Color32 white{255, 255, 255, 255};
    const std::vector<engine::RenderVertex> quad{{{0, 0}, white, {0.25f, 0.25f}},
                                                 {{0, kWindowH}, white, {0.25f, 0.75f}},
                                                 {{kWindowW, kWindowH}, white, {0.75f, 0.75f}},
                                                 {{kWindowW, 0}, white, {0.75f, 0.25f}}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    device->Begin(engine::Color::Clear());
    device->Draw(&picture, quad, indices);
    device->Present();
    return device->ReadPixels();
  }
  SDL_Window* sdl = nullptr;
  std::unique_ptr<engine::sdl::SdlRenderDevice> device;
};

TEST(SdlPictureUpload, AFilePictureLargerThanTheWindowIsKeptAtCoverSizeAndAWrittenOneInFull) {
  PictureWindow win;
  int reads = 0;
  auto picture = StripedPicture(&reads);
  auto shown = win.Show(*picture);
  ASSERT_NE(shown, nullptr);
  for (int x = 0; x < kWindowW; ++x) {
    const Color32 c = shown->GetPixel(x, kWindowH / 2);
    ASSERT_NEAR(c.r, 128, 1) << x;  // each pair of columns averaged once, on upload
  }
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(picture->HasPixels()) << "the device's copy is the only one";

  // A picture the game draws into is no longer its file: it is kept texel for texel.
  picture->SetPixel(0, 0, kBlack);
  picture->Apply();
  shown = win.Show(*picture);
  ASSERT_NE(shown, nullptr);
  for (int x = 0; x < kWindowW; ++x) {
    const Color32 c = shown->GetPixel(x, kWindowH / 2);
    ASSERT_TRUE(c == kBlack || c == kWhite) << x << ": " << int(c.r);
  }
}

// A picture the window's size or only a little larger is uploaded as it is.
TEST(SdlPictureUpload, APictureNearTheWindowsSizeKeepsEveryTexel) {
  PictureWindow win;
  auto source = std::make_shared<const Texture::PixelSource>([](int w, int h) { return StripedPixels(w, h); });
  Texture picture(kWindowW + 4, kWindowH + 2, std::move(source));
  picture.filter = engine::FilterMode::Point;
  auto shown = win.Show(picture);
  ASSERT_NE(shown, nullptr);
  int grey = 0;
  for (int x = 0; x < kWindowW; ++x) grey += shown->GetPixel(x, kWindowH / 2).r % 255 != 0;
  EXPECT_EQ(grey, 0);
}

// A texture last drawn by another device (a test's exact CPU device, or a window's renderer replaced by
// another) carries that device's copy: this one makes its own instead of reading the other's as its own.
TEST(SdlPictureUpload, ACopyLeftByAnotherDeviceIsReplacedNotRead) {
  struct OtherDevicesCopy : engine::DeviceCopy {
    int small = 0;  // smaller than this device's own record: reading it as one reads past its end
  };
  PictureWindow win;
  auto source = std::make_shared<const Texture::PixelSource>([](int w, int h) { return StripedPixels(w, h); });
  Texture picture(kWindowW, kWindowH, std::move(source));
  picture.filter = engine::FilterMode::Point;
  picture.rendererData = std::make_shared<OtherDevicesCopy>();
  auto shown = win.Show(picture);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<OtherDevicesCopy>(picture.rendererData), nullptr);
  EXPECT_NE(picture.rendererData, nullptr);
  int black = 0, white = 0;
  for (int x = 0; x < kWindowW; ++x) {
    const Color32 c = shown->GetPixel(x, kWindowH / 2);
    black += c == kBlack;
    white += c == kWhite;
  }
  EXPECT_EQ(black, kWindowW / 2);  // the stripes, from this device's own upload
  EXPECT_EQ(white, kWindowW / 2);
}

// A picture that goes up from its file row by row is shrunk as its rows come, to exactly what the whole
// picture shrinks to, and is never held whole.
TEST(SdlPictureUpload, APictureReadInRowsIsKeptAtCoverSizeAsTheWholeOneIs) {
  struct Rows : Texture::RowReader {
    bool Read(std::span<Color32> rows) override {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const int x = int(i % kPictureW), y = top + int(i / kPictureW);
        rows[i] = Color32{std::uint8_t(x % 2 ? 255 : 0), std::uint8_t(y * 4), std::uint8_t(x), 255};
      }
      top += int(rows.size() / kPictureW);
      return true;
    }
    int top = 0;
  };
  auto pattern = [](int w, int h) {  // the same picture, bottom row first
    std::vector<Color32> p(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p[std::size_t(y) * w + x] = {std::uint8_t(x % 2 ? 255 : 0), std::uint8_t((h - 1 - y) * 4), std::uint8_t(x), 255};
    return p;
  };
  PictureWindow win;
  int wholeReads = 0;
  auto source = std::make_shared<const Texture::PixelSource>([&](int w, int h) {
    ++wholeReads;
    return pattern(w, h);
  });
  constexpr int kRowsH = 48;  // kept at 2/3: each kept row covers one and a half of the file's
  Texture whole(kPictureW, kRowsH, source), rows(kPictureW, kRowsH, source);
  rows.SetRowSource(std::make_shared<const Texture::RowSource>([]() -> std::unique_ptr<Texture::RowReader> {
    return std::make_unique<Rows>();
  }));
  EXPECT_TRUE(win.device->Prepare(rows));
  EXPECT_EQ(wholeReads, 0);
  EXPECT_FALSE(rows.HasPixels());
  auto fromRows = win.Show(rows);
  auto fromWhole = win.Show(whole);
  ASSERT_TRUE(fromRows && fromWhole);
  EXPECT_EQ(wholeReads, 1) << "only the whole one was decoded";
  int differ = 0;
  for (int y = 0; y < kWindowH; ++y)
    for (int x = 0; x < kWindowW; ++x) differ += fromRows->GetPixel(x, y) != fromWhole->GetPixel(x, y);
  EXPECT_EQ(differ, 0);
}

}  // namespace
