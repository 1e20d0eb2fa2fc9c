#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"

namespace {

using engine::Color32;
using engine::PngCodec;
using engine::Texture;

class PngCodecTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("playroom_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  PngCodecTest() { std::filesystem::create_directories(dir); }
  ~PngCodecTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(PngCodecTest, RoundTripKeepsPixelsAndTheBottomRowFirst) {
  Texture t(3, 2);
  t.SetPixel(0, 0, {255, 0, 0, 255});    // bottom-left
  t.SetPixel(2, 1, {0, 0, 255, 128});    // top-right, half transparent
  ASSERT_TRUE(PngCodec::SaveAtomically(t, dir / "t.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "t.png.tmp"));
  auto back = PngCodec::Load(dir / "t.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(back->GetPixel(2, 1), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(back->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
}

TEST_F(PngCodecTest, TruncatedOrForeignFilesLoadAsNoneWithOneErrorLine) {
  Texture t(16, 16, {10, 20, 30, 255});
  ASSERT_TRUE(PngCodec::Save(t, dir / "whole.png"));
  auto size = std::filesystem::file_size(dir / "whole.png");
  std::filesystem::copy_file(dir / "whole.png", dir / "cut.png");
  std::filesystem::resize_file(dir / "cut.png", size / 2);
  std::ofstream(dir / "text.png") << "not a picture";
  for (const char* name : {"cut.png", "text.png", "missing.png"}) {
    engine::Log::Capture log;
    EXPECT_EQ(PngCodec::Load(dir / name), nullptr) << name;
    EXPECT_EQ(log.Errors(), 1) << name;
  }
}

}  // namespace
