#include <gtest/gtest.h>

#include "engine/backend/texture.h"

namespace {

using engine::Texture;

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
