#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "engine/core/inline_executor.h"
#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "tests/support/engine_fixture.h"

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

// Packed for speed or for size, a picture reads back exactly (rows that a filter would have changed:
// gradients, noise, see-through edges), and the fast file is the larger one.
TEST_F(PngCodecTest, BothPackingsKeepEveryPixel) {
  Texture t(200, 120);
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      t.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y * 2), std::uint8_t((x * 7 + y * 13) % 251), std::uint8_t(x < 100 ? 255 : y)});
  for (auto packing : {PngCodec::Packing::Small, PngCodec::Packing::Fast}) {
    const auto file = dir / (packing == PngCodec::Packing::Fast ? "fast.png" : "small.png");
    ASSERT_TRUE(PngCodec::SaveAtomically(t, file, PngCodec::FolderFlush::No, packing));
    auto back = PngCodec::Load(file);
    ASSERT_TRUE(back) << file;
    ASSERT_EQ(back->Width(), t.Width());
    ASSERT_EQ(back->Height(), t.Height());
    EXPECT_TRUE(std::equal(t.Pixels().begin(), t.Pixels().end(), back->Pixels().begin())) << file;
  }
  EXPECT_GT(std::filesystem::file_size(dir / "fast.png"), std::filesystem::file_size(dir / "small.png"));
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

// A picture asset decoded off the main thread or on first read: the texture has its size at once, and
// whoever reads it first — the worker or a reader on the main thread — gets the same pixels.
class PngAssetDecodeTest : public testing_support::EngineFixture {
 protected:
  PngAssetDecodeTest() {
    auto executor = std::make_unique<engine::InlineExecutor>(engine::InlineExecutor::Mode::Deferred);
    jobs = executor.get();
    engine.GetTasks().UseExecutor(std::move(executor));
    std::filesystem::create_directories(dir);
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    picture.SetPixel(4, 2, {0, 0, 255, 128});
    EXPECT_TRUE(PngCodec::Save(picture, dir / "p.png"));
  }
  ~PngAssetDecodeTest() override { std::filesystem::remove_all(dir); }

  void ExpectThePicture(const Texture& t, const char* how) {
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{255, 0, 0, 255})) << how;
    EXPECT_EQ(t.GetPixel(4, 2), (Color32{0, 0, 255, 128})) << how;
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{0, 0, 0, 0})) << how;
  }

  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("playroom_png_asset_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::InlineExecutor* jobs = nullptr;
  Texture picture{5, 3};
};

TEST_F(PngAssetDecodeTest, EveryWayOfDecodingGivesThePicture) {
  // Order of events after the load: the worker first, a reader first, or a reader while nobody worked.
  enum class First { Worker, Reader };
  const struct {
    const char* how;
    PngCodec::AssetDecode mode;
    First first;
  } cases[] = {
      {"decoded now", PngCodec::AssetDecode::Now, First::Reader},
      {"on a worker, handed over in the next frame", PngCodec::AssetDecode::OnWorkers, First::Worker},
      {"on a worker, read before the job started", PngCodec::AssetDecode::OnWorkers, First::Reader},
      {"held for the workers, read before the release", PngCodec::AssetDecode::OnWorkersWhenReleased, First::Reader},
      {"when read", PngCodec::AssetDecode::WhenRead, First::Reader},
  };
  for (const auto& c : cases) {
    std::shared_ptr<Texture> t;
    {
      PngCodec::DecodeScope scope(c.mode);
      t = PngCodec::LoadAsset(dir / "p.png");
    }
    ASSERT_TRUE(t) << c.how;
    EXPECT_EQ(t->Width(), 5) << c.how;
    EXPECT_EQ(t->Height(), 3) << c.how;
    EXPECT_EQ(t->HasPixels(), c.mode == PngCodec::AssetDecode::Now) << c.how;
    const bool onWorkers =
        c.mode == PngCodec::AssetDecode::OnWorkers || c.mode == PngCodec::AssetDecode::OnWorkersWhenReleased;
    EXPECT_EQ(PngCodec::PendingDecodes(), onWorkers ? 1 : 0) << c.how;
    if (c.first == First::Worker) {
      jobs->RunPending();
      EXPECT_EQ(PngCodec::PendingDecodes(), 0) << c.how;
      Step();
      EXPECT_TRUE(t->HasPixels()) << c.how << ": the worker's pixels are adopted in the frame's drain";
    }
    ExpectThePicture(*t, c.how);
    PngCodec::ReleaseHeldDecodes();
    jobs->RunPending();  // a job that finds its picture taken does nothing
    Step();
    EXPECT_EQ(PngCodec::PendingDecodes(), 0) << c.how;
    // Given up after an upload, the pixels come back from the file.
    EXPECT_TRUE(t->ReleasePixels()) << c.how;
    ExpectThePicture(*t, c.how);
  }
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PngAssetDecodeTest, ADamagedPictureOnAWorkerShowsTransparentWithErrorLines) {
  std::filesystem::copy_file(dir / "p.png", dir / "cut.png");
  std::filesystem::resize_file(dir / "cut.png", std::filesystem::file_size(dir / "p.png") - 20);
  std::shared_ptr<Texture> t;
  {
    PngCodec::DecodeScope scope(PngCodec::AssetDecode::OnWorkers);
    t = PngCodec::LoadAsset(dir / "cut.png");  // the header is whole: the damage shows in the decode
  }
  ASSERT_TRUE(t);
  jobs->RunPending();
  Step();
  EXPECT_EQ(t->GetPixel(0, 0), (Color32{})) << "a safe picture instead of a crash";
  EXPECT_GE(log.Errors(), 1);
  EXPECT_EQ(log.Count("cut"), log.Errors()) << "every line names the picture";
  // Decoded at once, the same file is refused as before.
  EXPECT_EQ(PngCodec::LoadAsset(dir / "cut.png"), nullptr);
}

TEST_F(PngAssetDecodeTest, HeldDecodesReachTheWorkersOnlyOnceReleased) {
  std::vector<std::shared_ptr<Texture>> textures;
  {
    PngCodec::DecodeScope scope(PngCodec::AssetDecode::OnWorkersWhenReleased);
    for (int i = 0; i < 2; ++i) textures.push_back(PngCodec::LoadAsset(dir / "p.png"));
  }
  jobs->RunPending();
  Step();
  EXPECT_EQ(PngCodec::PendingDecodes(), 2) << "no worker was given them yet";
  for (const auto& t : textures) EXPECT_FALSE(t->HasPixels());
  PngCodec::ReleaseHeldDecodes();
  jobs->RunPending();
  Step();
  EXPECT_EQ(PngCodec::PendingDecodes(), 0);
  for (const auto& t : textures) {
    EXPECT_TRUE(t->HasPixels()) << "decoded on a worker and adopted in the frame's drain";
    ExpectThePicture(*t, "held, then released");
  }
  PngCodec::ReleaseHeldDecodes();  // nothing left to hand over
  EXPECT_EQ(jobs->RunPending(), 0);
}

// A large held picture is not decoded ahead: a device reads it from its file a band of rows at a time,
// top row first, and gets exactly the pixels of the whole decode (a saved picture, a real backdrop);
// a file cut short stops with one error line instead of giving rows it does not have.
TEST_F(PngAssetDecodeTest, ALargeHeldPictureReadsItsRowsFromTheFileAsTheWholeDecodeDoes) {
  Texture large(1024, 1024);
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x)
      large.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t((x >> 8) * 16 + (y >> 8)), std::uint8_t(255 - x % 7)});
  ASSERT_TRUE(PngCodec::Save(large, dir / "large.png"));
  std::filesystem::copy_file(dir / "large.png", dir / "cut.png");
  std::filesystem::resize_file(dir / "cut.png", std::filesystem::file_size(dir / "large.png") / 2);
  const std::filesystem::path backdrop = std::filesystem::path(PLAYROOM_RES_DIR) / "UI" / "menu_background.png";
  for (const std::filesystem::path& file : {dir / "large.png", backdrop, dir / "cut.png"}) {
    const bool cut = file.filename() == "cut.png";
    std::shared_ptr<Texture> t;
    {
      PngCodec::DecodeScope scope(PngCodec::AssetDecode::OnWorkersWhenReleased);
      t = PngCodec::LoadAsset(file);
    }
    ASSERT_TRUE(t) << file;
    EXPECT_EQ(PngCodec::PendingDecodes(), 0) << file << ": no decode is queued for it";
    ASSERT_TRUE(t->CanReadRows()) << file;
    std::unique_ptr<Texture::RowReader> rows = t->ReadRows();
    ASSERT_TRUE(rows) << file;
    const int w = t->Width(), h = t->Height();
    std::vector<Color32> band(std::size_t(w) * 100);
    int readTo = 0;  // rows from the top
    for (; readTo < h; readTo += 100) {
      const int count = std::min(100, h - readTo);
      if (!rows->Read(std::span(band).first(std::size_t(count) * std::size_t(w)))) break;
      if (cut) continue;
      for (int i = 0; i < count; i += 37)
        for (int x = 0; x < w; x += 13)
          ASSERT_EQ(band[std::size_t(i) * w + x], t->GetPixel(x, h - 1 - (readTo + i))) << file << " " << x << "," << readTo + i;
    }
    EXPECT_EQ(readTo < h, cut) << file;
    EXPECT_EQ(log.Errors(), cut ? 1 : 0) << file;
    if (cut) break;
    EXPECT_FALSE(t->CanReadRows()) << "once its pixels are in memory, a device takes those";
  }
}

TEST_F(PngAssetDecodeTest, PendingDecodesFinishOnTheMainThreadWhenNoWorkerGetsToThem) {
  std::vector<std::shared_ptr<Texture>> textures;
  {
    PngCodec::DecodeScope scope(PngCodec::AssetDecode::OnWorkers);
    for (int i = 0; i < 3; ++i) textures.push_back(PngCodec::LoadAsset(dir / "p.png"));
  }
  EXPECT_EQ(PngCodec::PendingDecodes(), 3);
  PngCodec::FinishPendingDecodes();
  EXPECT_EQ(PngCodec::PendingDecodes(), 0);
  for (const auto& t : textures) ExpectThePicture(*t, "finished on the main thread");
  jobs->RunPending();
  Step();
}

}  // namespace
