// Saved paintings: where they go, their sizes, the listeners told about them, what a damaged file
// does, and that a failed save never costs the earlier picture.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "game/content/images_manager.h"
#include "game/content/pictures_saver.h"
#include "game/content/so_levels_container.h"
#include "tests/support/temp_data_dir.h"

namespace {

using content::ImagesManager;
using content::PicturesSaver;

// Runs paintings through the real save path in a temporary data folder: ImagesManager sizes them
// and writes PNG files, and PicturesSaver reads them back by level number. The tests also decode
// or damage the files directly, so the result on disk is checked apart from the loader's own
// answer. The captured log is part of the contract, because an absent picture must stay silent
// while a damaged one must report an error. Test pictures encode each pixel's own coordinates, so
// one pixel is enough to show where it was copied from.
class ImagesManagerTest : public ::testing::Test {
 protected:
  ~ImagesManagerTest() override {
    // The events are static and outlive the fixture, while the listeners capture the test's local
    // counters by reference. One left behind would write to a dead variable when a later test
    // loads or saves.
    PicturesSaver::onTextureLoaded.RemoveAllListeners();
    PicturesSaver::onSave.RemoveAllListeners();
  }
  std::filesystem::path File(const char* folder, const char* name) const { return dir.Path() / folder / name; }

  testing_support::TempDataDir dir;
  engine::Log::Capture log;
};

// Red and green hold x and y modulo 256, so x = 300 is stored as 44. Blue 7 and alpha 255 are the
// same everywhere and tell a copied pixel from a transparent one.
engine::Texture Gradient(int w, int h) {
  engine::Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 7, 255});
  return t;
}

TEST_F(ImagesManagerTest, AFreshInstallationGetsItsFourFoldersOnce) {
  ImagesManager::InitFolders();
  const char* folders[] = {"Render_14", "Icons_14", "Images_14", "BgFolder_14"};
  // Asserted rather than expected, because the loop below indexes these lines. It also fixes the
  // order in which the folders are made.
  ASSERT_EQ(log.Lines().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / folders[i]));
    EXPECT_EQ(log.Lines()[std::size_t(i)].text, "Directory " + (dir.Path() / folders[i]).string() + " created");
  }
  log.Clear();
  ImagesManager::InitFolders();
  EXPECT_TRUE(log.Lines().empty()) << "existing folders are left alone";
}

TEST_F(ImagesManagerTest, SavingLevelSevenWritesTheFullPictureAndItsIcon) {
  int loaded = 0;
  PicturesSaver::onTextureLoaded.AddListener([&](std::shared_ptr<engine::Texture>, int) { ++loaded; });
  // The second argument asks for the listeners to be told. A level with no file is a normal state,
  // so it logs no error either.
  EXPECT_FALSE(PicturesSaver::LoadPicture(7, true)) << "nothing saved yet";
  EXPECT_EQ(loaded, 0) << "no listener hears of a picture that is not there";
  EXPECT_EQ(log.Errors(), 0);

  // The last argument asks for the 1024 x 1024 size. The proportions are not kept: 512 x 256 is
  // stretched to a square.
  ImagesManager::SaveImage("7", Gradient(512, 256), true);
  auto full = engine::PngCodec::Load(File("Render_14", "7.png"));
  auto icon = engine::PngCodec::Load(File("Icons_14", "7.png"));
  ASSERT_TRUE(full && icon);
  EXPECT_EQ(full->Width(), 1024);
  EXPECT_EQ(full->Height(), 1024);
  EXPECT_EQ(icon->Width(), 480);
  EXPECT_EQ(icon->Height(), 480);
  // Column 1023 comes from source column 511, which is stored as 255 in a byte, and row 1023 comes
  // from source row 255.
  EXPECT_EQ(full->GetPixel(1023, 1023), (engine::Color32{255, 255, 7, 255})) << "point-sampled, not smoothed";

  auto picture = PicturesSaver::LoadPicture(7, false);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 1024);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(PicturesSaver::LoadPicture(7, true));
  EXPECT_EQ(loaded, 1);
  // A save writes under this temporary name first, so a finished one must leave nothing there.
  EXPECT_FALSE(std::filesystem::exists(File("Render_14", "7.png.tmp")));
}

TEST_F(ImagesManagerTest, WithoutResizeThePictureKeepsItsSize) {
  ImagesManager::SaveImage("3", Gradient(300, 200), false);
  EXPECT_EQ(engine::PngCodec::Load(File("Render_14", "3.png"))->Width(), 300);
  // The flag concerns the full picture only; the icon is brought to 480 either way.
  EXPECT_EQ(engine::PngCodec::Load(File("Icons_14", "3.png"))->Width(), 480);
  // Backgrounds have a folder of their own, so number 3 can be used again without touching the
  // painting saved above.
  ImagesManager::SaveBgImage("3", Gradient(64, 32));
  auto bg = PicturesSaver::LoadBgPicture(3);
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->GetPixel(5, 6), (engine::Color32{5, 6, 7, 255}));
}

TEST_F(ImagesManagerTest, ADamagedSaveLoadsAsNoneWithOneErrorLine) {
  ImagesManager::InitFolders();
  // The codec writes to a path, so the bytes of a valid picture are obtained by saving one outside
  // the data folder and reading it back.
  const std::string good = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() / "playroom-good.png";
    engine::PngCodec::Save(Gradient(32, 32), f);
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The cases fail at different depths: a valid start with missing data, a wrong signature, and no
  // bytes at all. The empty file still exists, so it counts as damaged, not as absent.
  const std::pair<const char*, std::string> damaged[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"not a PNG", "hello, this is text"},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the load below.
    std::ofstream(File("Render_14", "7.png"), std::ios::binary | std::ios::trunc) << bytes;
    log.Clear();
    EXPECT_FALSE(PicturesSaver::LoadPicture(7, true));
    EXPECT_EQ(log.Errors(), 1);
  }
}

TEST_F(ImagesManagerTest, AFailedSaveLeavesTheEarlierPicture) {
  // The widths tell the pictures apart later: 16 is the one to keep, 8 the one whose save fails.
  ImagesManager::SaveImage("5", Gradient(16, 16), false);
  // A folder where the temporary file would go makes the write fail half-way.
  std::filesystem::create_directory(File("Render_14", "5.png.tmp"));
  EXPECT_FALSE(ImagesManager::Save("5", Gradient(8, 8), "Render_14"));
  auto kept = PicturesSaver::LoadPicture(5, false);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Width(), 16);
}

TEST_F(ImagesManagerTest, ASaveCutOffIsClearedWhenTheFoldersOpenAndNeverReadAsAPicture) {
  ImagesManager::SaveImage("4", Gradient(16, 16), false);
  // A game killed while it saved level 4 again, and level 9 for the first time: their temporary
  // files hold whole pictures or half of one, in every folder.
  const auto whole = File("Render_14", "4.png");
  std::filesystem::copy_file(whole, File("Render_14", "4.png.tmp"));
  std::filesystem::copy_file(whole, File("Render_14", "9.png.tmp"));
  std::filesystem::copy_file(whole, File("Icons_14", "9.png.tmp"));
  // The hex escape ends at P, which is no hex digit, so the file begins like a PNG but breaks off
  // inside the signature.
  std::ofstream(File("BgFolder_14", "9.png.tmp"), std::ios::binary) << "\x89PNG half";
  std::ofstream(File("Render_14", "notes.tmp")) << "not ours";
  // A folder whose name matches the temporary pattern exactly, to show that the clearing looks at
  // the kind of entry as well as its name.
  std::filesystem::create_directory(File("Icons_14", "4.png.tmp"));
  EXPECT_FALSE(PicturesSaver::LoadPicture(9, false)) << "a temporary file is no saved picture";
  EXPECT_FALSE(PicturesSaver::LoadBgPicture(9));

  log.Clear();
  ImagesManager::InitFolders();  // the level screen opens the folders as the game starts
  for (auto [folder, name] : {std::pair{"Render_14", "4.png.tmp"}, {"Render_14", "9.png.tmp"}, {"Icons_14", "9.png.tmp"},
                              {"BgFolder_14", "9.png.tmp"}})
    EXPECT_FALSE(std::filesystem::exists(File(folder, name))) << folder << "/" << name;
  // SaveImage has already made the folders, so no "created" lines are mixed in with these four.
  EXPECT_EQ(log.Lines().size(), 4u) << "one line for each file cleared";
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_TRUE(std::filesystem::exists(File("Render_14", "notes.tmp"))) << "only files of the saves' own naming go";
  EXPECT_TRUE(std::filesystem::is_directory(File("Icons_14", "4.png.tmp"))) << "and only files";
  auto kept = PicturesSaver::LoadPicture(4, false);
  ASSERT_TRUE(kept) << "the picture saved before the cut is kept";
  EXPECT_EQ(kept->GetPixel(3, 5), (engine::Color32{3, 5, 7, 255}));

  // The next save of level 4 replaces the picture whole.
  ImagesManager::SaveImage("4", Gradient(32, 32), false);
  ASSERT_TRUE(PicturesSaver::LoadPicture(4, false));
  EXPECT_EQ(PicturesSaver::LoadPicture(4, false)->Width(), 32);
}

TEST_F(ImagesManagerTest, ResizeTakesTheNearestPixel) {
  engine::Texture source = Gradient(4, 4);
  auto half = ImagesManager::Resize(source, 2, 2);
  // Each target pixel samples at its centre: (0 + 0.5) * 4 / 2 = 1, and for target 1, 1.5 * 2 = 3.
  EXPECT_EQ(half->GetPixel(0, 0), source.GetPixel(1, 1));
  EXPECT_EQ(half->GetPixel(1, 1), source.GetPixel(3, 3));
  auto twice = ImagesManager::Resize(source, 8, 8);
  EXPECT_EQ(twice->GetPixel(0, 0), source.GetPixel(0, 0));
  EXPECT_EQ(twice->GetPixel(1, 1), source.GetPixel(0, 0));
  // Enlarging uses the same rule: 2.5 * 4 / 8 = 1.25 gives column 1, and 7.5 / 2 = 3.75 gives row
  // 3.
  EXPECT_EQ(twice->GetPixel(2, 7), source.GetPixel(1, 3));
}

TEST_F(ImagesManagerTest, AFinishedZonePaintingBecomesTheLevelsSavedIcon) {
  int saves = 0;
  PicturesSaver::onSave.AddListener([&] { ++saves; });
  // The event is raised even for a null texture, because the call only announces a save.
  PicturesSaver::SavePicture(nullptr, 4);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(std::filesystem::exists(File("Render_14", "4.png"))) << "SavePicture writes nothing itself";

  content::SOLevelsContainer catalogue;
  catalogue.ReplacePaintingSprite(Gradient(1024, 1024), 4);
  auto icon = engine::PngCodec::Load(File("Icons_14", "4.png"));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width(), 480);
  // The source is already 1024 square, so the stored picture matches it pixel for pixel.
  EXPECT_EQ(PicturesSaver::LoadPicture(4, false)->GetPixel(100, 50), (engine::Color32{100, 50, 7, 255}));
}

TEST_F(ImagesManagerTest, CopyTextureMakesA1024SquareCopyFromTheCorner) {
  auto small = content::SOLevelsContainer::CopyTexture(Gradient(10, 20));
  EXPECT_EQ(small->Width(), 1024);
  EXPECT_EQ(small->Height(), 1024);
  EXPECT_EQ(small->GetPixel(9, 19), (engine::Color32{9, 19, 7, 255}));
  EXPECT_EQ(small->GetPixel(10, 0).a, 0) << "beyond the source: transparent";
  engine::Texture big(1100, 1030, {1, 2, 3, 255});
  // Marks the last pixel that fits. A copy taken from the opposite corner would put source pixel
  // (1099, 1029) here, which has the fill colour.
  big.SetPixel(1023, 1023, {9, 9, 9, 255});
  auto clipped = content::SOLevelsContainer::CopyTexture(big);
  EXPECT_EQ(clipped->GetPixel(1023, 1023), (engine::Color32{9, 9, 9, 255}));
}

}  // namespace
