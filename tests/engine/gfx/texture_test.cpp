#include <gtest/gtest.h>

#include "engine/backend/texture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Texture;

TEST(TextureTest, EveryTextureHasANumberOfItsOwnEvenAtAFreedOnesAddress) {
  // Caches of derived pictures key on the number: a texture made where a freed one lay, at the same
  // version, must not find the freed one's glow or output.
  std::vector<std::uint64_t> seen;
  for (int i = 0; i < 8; ++i) {
    auto t = std::make_shared<engine::Texture>(16, 16);
    seen.push_back(t->Uid());
  }
  engine::Texture original(4, 4);
  engine::Texture copy = original;
  seen.push_back(original.Uid());
  seen.push_back(copy.Uid());
  copy = original;
  EXPECT_NE(copy.Uid(), original.Uid()) << "assigning copies the pixels, not the number";
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(TextureTest, ApplyPublishesOnlyTheWrittenRectangle) {
  Texture t(4, 10);
  EXPECT_EQ(t.TakeUploadRect(), (engine::PixelRect{0, 0, 4, 10})) << "a new texture uploads whole";
  t.SetPixel(1, 3, {1, 2, 3, 4});
  t.SetPixel(2, 6, {1, 2, 3, 4});
  EXPECT_TRUE(t.TakeUploadRect().Empty()) << "nothing published before Apply";
  auto version = t.Version();
  t.Apply();
  EXPECT_GT(t.Version(), version);
  EXPECT_EQ(t.TakeUploadRect(), (engine::PixelRect{1, 3, 2, 4}));
  t.Apply();
  EXPECT_EQ(t.Version(), version + 1) << "an Apply with nothing written changes nothing";

  // Two Applys before an upload add up; areas are clipped to the texture.
  t.MarkDirty({-5, 8, 7, 10});
  t.Apply();
  t.MarkRowsDirty(0, 0);
  t.Apply();
  EXPECT_EQ(t.TakeUploadRect(), (engine::PixelRect{0, 0, 4, 10}));
}

TEST(TextureTest, OutsideReadsAreTransparentAndWritesIgnored) {
  Texture t(2, 2, {9, 9, 9, 255});
  t.SetPixel(-1, 0, {1, 1, 1, 1});
  t.SetPixel(0, 2, {1, 1, 1, 1});
  EXPECT_EQ(t.GetPixel(5, 5), (engine::Color32{}));
  EXPECT_EQ(t.GetPixel(1, 1), (engine::Color32{9, 9, 9, 255}));
}

}  // namespace

namespace {

// A 3x2 picture whose source counts how often it was asked; `broken` makes it give nothing back.
struct CountingSource {
  int reads = 0;
  bool broken = false;
  static engine::Color32 At(int x, int y) { return {std::uint8_t(10 * x), std::uint8_t(10 * y), 7, std::uint8_t(40 * (x + y))}; }
  std::shared_ptr<const Texture::PixelSource> Make() {
    return std::make_shared<const Texture::PixelSource>([this](int w, int h) {
      ++reads;
      std::vector<engine::Color32> out;
      if (broken) return out;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(At(x, y));
      return out;
    });
  }
};

TEST(TextureTest, PixelsFromASourceAreReadOnceAndGivenBackAfterRelease) {
  CountingSource source;
  Texture t(3, 2, source.Make());
  EXPECT_FALSE(t.HasPixels());
  EXPECT_EQ(source.reads, 0) << "nothing is decoded before a reader asks";
  EXPECT_EQ(t.GetPixel(2, 1), CountingSource::At(2, 1));
  EXPECT_EQ(t.GetPixel(0, 0), CountingSource::At(0, 0));
  EXPECT_EQ(source.reads, 1);

  const auto restores = Texture::RestoreCount();
  ASSERT_TRUE(t.ReleasePixels());
  EXPECT_FALSE(t.HasPixels());
  EXPECT_EQ(t.Width(), 3) << "the size stays for layout and the renderer";
  // A tap reads a mask, not the pixels: the picture stays released.
  EXPECT_EQ(t.AlphaAt(1, 1), CountingSource::At(1, 1).a);
  EXPECT_EQ(t.AlphaAt(5, 1), 0);
  EXPECT_FALSE(t.HasPixels());
  EXPECT_EQ(std::as_const(t).Pixels()[5], CountingSource::At(2, 1));
  EXPECT_EQ(Texture::RestoreCount(), restores + 1);
  EXPECT_EQ(source.reads, 3);
}

TEST(TextureTest, AWrittenTextureKeepsItsPixels) {
  // Every way of writing makes the pixels the texture's own: giving them up would lose the writes.
  const std::vector<std::pair<const char*, std::function<void(Texture&)>>> writes = {
      {"SetPixel", [](Texture& t) { t.SetPixel(0, 0, {1, 2, 3, 4}); }},
      {"Pixels", [](Texture& t) { t.Pixels()[0] = {1, 2, 3, 4}; }},
      {"View", [](Texture& t) { t.View().At(0, 0) = {1, 2, 3, 4}; }},
      {"SetPixels", [](Texture& t) { t.SetPixels(std::vector<engine::Color32>(6, {1, 2, 3, 4})); }},
  };
  for (const auto& [name, write] : writes) {
    CountingSource source;
    Texture t(3, 2, source.Make());
    write(t);
    t.Apply();
    EXPECT_FALSE(t.ReleasePixels()) << name;
    EXPECT_EQ(t.GetPixel(0, 0), (engine::Color32{1, 2, 3, 4})) << name;
  }
  Texture plain(2, 2, {9, 9, 9, 9});
  EXPECT_FALSE(plain.ReleasePixels()) << "a texture without a source has nowhere to get them back from";
  EXPECT_TRUE(plain.HasPixels());
}

TEST(TextureTest, ASourceThatFailsGivesATransparentPictureAndOneErrorLine) {
  CountingSource source;
  source.broken = true;
  Texture t(3, 2, source.Make());
  t.name = "gone";
  engine::Log::Capture log;
  EXPECT_EQ(t.GetPixel(1, 1), (engine::Color32{}));
  EXPECT_EQ(t.GetPixel(2, 1), (engine::Color32{}));
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.Count("gone"), 1);
}

}  // namespace
