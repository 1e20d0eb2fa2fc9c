// The parents' window's helpers: the paintings copied into the Pictures folder without ever
// overwriting, the Pictures folder found from the user's folder settings, and the progress summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "engine/backend/texture.h"
#include "game/content/images_manager.h"
#include "game/content/so_levels_container.h"
#include "game/save/encrypt_key.h"
#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/ui/paintings_export.h"
#include "game/ui/progress_summary.h"
#include "game/shell/base/game_type.h"
#include "tests/support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using save::SaveManager;
using ui::PaintingsExport;

// Reads in binary, so two files compare byte for byte. A file that can't be opened gives an empty
// string, because the stream iterators are at their end at once.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces whatever the file held. The parent folder must exist first, as a file stream makes no
// folders.
void WriteAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Each test gets a fresh data folder, a `render` folder made inside the constructor for saved
// paintings, and a `destination` that is only a path. `Painting` fills the first, and `ExportAll`
// reads it and writes to the second.
class PaintingsExportTest : public ::testing::Test {
 protected:
  PaintingsExportTest() {
    // The variable is set before the key instance is dropped, so a key made by an earlier test is
    // not carried into this one. The destructor does the same in reverse.
    setenv("PLAYROOM_PREFS_KEY", "export-test", 1);
    save::EncryptKey::ResetInstance();
    render = content::ImagesManager::FolderPath(shell::Const::RENDER_PATH);
    fs::create_directories(render);
    // Not created here: one test checks that an export with nothing to copy leaves it missing.
    destination = data.Path() / "Pictures" / "Playroom";
  }
  ~PaintingsExportTest() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }
  /// A saved painting of `level`, one colour.
  void Painting(int level, engine::Color32 colour) {
    engine::Texture t(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) t.SetPixel(x, y, colour);
    // The file name is the bare level number, "3.png", while the exported name is padded to two
    // digits. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(engine::PngCodec::Save(t, render / (std::to_string(level) + ".png")));
  }

  // Declared first, so it is built before the constructor body asks for the render folder and
  // destroyed after the other members.
  testing_support::TempDataDir data;
  fs::path render, destination;
  engine::Log::Capture log;
};

TEST_F(PaintingsExportTest, CopiesEveryReadablePaintingAndNeverOverwrites) {
  Painting(1, {255, 0, 0, 255});
  Painting(3, {0, 255, 0, 255});
  Painting(12, {0, 0, 255, 255});
  // A PNG signature takes 8 bytes and its header chunk 25, so 40 bytes keep both (33) and stop
  // inside the next chunk, before any complete picture data.
  WriteAll(render / "7.png", ReadAll(render / "1.png").substr(0, 40));  // cut short
  WriteAll(render / "notes.txt", "not a painting");
  // Neither this file nor the notes may be counted: `failed` is expected to be 1, for level 7
  // alone.
  WriteAll(render / "3.png.tmp", "a save under way");
  // Already in the Pictures folder: painting 1 as the same picture, and someone's own file under 3's name.
  fs::create_directories(destination);
  WriteAll(destination / PaintingsExport::FileName(1), ReadAll(render / "1.png"));
  WriteAll(destination / PaintingsExport::FileName(3), "a parent's own picture");

  const PaintingsExport::Result result = PaintingsExport::ExportAll(destination);
  // The name for 3 is taken by different bytes, so the copy gets the suffix "-2". The list also
  // fixes the order by level: as plain text "12.png" would sort before "3.png".
  EXPECT_EQ(result.written, (std::vector<fs::path>{destination / "playroom-painting-03-2.png",
                                                   destination / "playroom-painting-12.png"}));
  EXPECT_EQ(result.alreadyThere, 1);
  EXPECT_EQ(result.failed, 1) << "the cut-short painting";
  EXPECT_EQ(log.Count("is not a readable picture", engine::LogLevel::Error), 1);
  EXPECT_EQ(ReadAll(destination / PaintingsExport::FileName(3)), "a parent's own picture") << "never overwritten";
  EXPECT_EQ(ReadAll(destination / "playroom-painting-03-2.png"), ReadAll(render / "3.png"));
  EXPECT_EQ(ReadAll(destination / "playroom-painting-12.png"), ReadAll(render / "12.png"));

  const PaintingsExport::Result again = PaintingsExport::ExportAll(destination);
  EXPECT_TRUE(again.written.empty()) << "a second save writes nothing new";
  // Painting 3 must be recognised under its suffixed name too. If only the plain name were
  // compared, each new save would add another copy.
  EXPECT_EQ(again.alreadyThere, 3);
}

TEST_F(PaintingsExportTest, NothingSavedWritesNoFolderAndAnUnwritableFolderIsReported) {
  EXPECT_TRUE(PaintingsExport::ExportAll(destination).written.empty());
  EXPECT_FALSE(fs::exists(destination));
  Painting(2, {1, 2, 3, 255});
  // An ordinary file named "Pictures" makes it impossible to create "Pictures/Playroom" below it.
  // This works only because the first export made no folder there.
  WriteAll(data.Path() / "Pictures", "a file where the folder should be");
  const auto result = PaintingsExport::ExportAll(destination);
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(log.Count("cannot be made", engine::LogLevel::Error), 1);
}

struct FolderCase {
  const char* dirsFile;  // null: no such file
  const char* expected;  // relative to home, or absolute
};

TEST_F(PaintingsExportTest, ThePicturesFolderComesFromTheUsersFolderSettings) {
  const fs::path home = data.Path() / "home", config = home / ".config";
  fs::create_directories(config);
  // `$HOME` is replaced by the home folder and an absolute path is taken as it stands. A relative
  // path or a shell command falls back to "Pictures", as does a missing file.
  const FolderCase cases[] = {
      {nullptr, "Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"../../etc\"\n", "Pictures"},
      {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", "Pictures"},
  };
  for (const FolderCase& c : cases) {
    // Each case starts without a settings file. Removing one that isn't there is no error.
    fs::remove(config / "user-dirs.dirs");
    if (c.dirsFile) WriteAll(config / "user-dirs.dirs", c.dirsFile);
    const fs::path expected = fs::path(c.expected).is_absolute() ? fs::path(c.expected) : home / c.expected;
    EXPECT_EQ(PaintingsExport::PicturesFolder(home, config), expected) << (c.dirsFile ? c.dirsFile : "(no file)");
  }
}

TEST_F(PaintingsExportTest, TheProgressSummaryCountsLevelsAndCompletionsPerGame) {
  auto catalogue = std::make_shared<content::SOLevelsContainer>();
  for (int g : {shell::Merge, shell::PutIn, shell::Jigsaw}) {  // no painting levels in this catalogue
    content::Level level;
    level.GameType = shell::GameType(g);
    level.levels.resize(g == shell::Jigsaw ? 10 : 20);
    catalogue->levels.push_back(level);
  }
  // Each call adds one completion: three for level 2 and one for level 10 give `completions` 4 but
  // `completed` 2, as a level counts once there.
  for (int i = 0; i < 3; ++i) SaveManager::SetLevelProgress(shell::Jigsaw, 2);
  SaveManager::SetLevelProgress(shell::Jigsaw, 10);
  SaveManager::SetLevelProgress(shell::Jigsaw, 11);  // beyond the game's levels: not counted
  SaveManager::SetLevelProgress(shell::PutIn, 1);
  const auto games = ui::ProgressSummary::Read(catalogue.get());
  // An ASSERT, because the lines below index up to entry 3.
  ASSERT_EQ(games.size(), 4u);
  EXPECT_EQ(games[2].game, shell::Jigsaw);
  EXPECT_EQ(games[2].levels, 10);
  EXPECT_EQ(games[2].completed, 2);
  EXPECT_EQ(games[2].completions, 4);
  EXPECT_EQ(games[1].completed, 1);
  EXPECT_EQ(games[0].completed, 0);
  // A game with no levels in the catalogue still gets its entry, with zero levels.
  EXPECT_EQ(games[3].levels, 0);
}

}  // namespace
