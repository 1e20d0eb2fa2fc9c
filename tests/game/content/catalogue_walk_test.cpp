// Walks the whole baked catalogue the way the four games will: every record, and every picture and
// template a record leads to, must load. Levels whose drawing is not in the library yet are listed.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/content/icons_container.h"
#include "game/content/painting_level_data.h"
#include "game/content/put_in_puzzle_level_data.h"
#include "game/content/so_jigsaw.h"
#include "game/content/so_levels_container.h"
#include "game/content/so_painting.h"
#include "tests/game/content/baked_content.h"

namespace {

using content::SOLevelsContainer;
using content_tests::LevelDrawable;
using content_tests::LevelPictures;

// Loads the baked resources through the same lookups for each level of the four game types and
// checks that records, templates and icon lists agree with the level files. The fixture sets the
// resource root before a test touches the catalogue, and drops the shared catalogue on both sides
// of a test so that none inherits another's instance. Both tests run their checks on what is baked
// first and only then look for missing drawings. Levels are numbered from 1 here, while vectors
// and some lookups count from 0.
class CatalogueWalkTest : public ::testing::Test {
 protected:
  CatalogueWalkTest() {
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
    SOLevelsContainer::ResetInstance();
  }
  ~CatalogueWalkTest() override { SOLevelsContainer::ResetInstance(); }

  // The ASSERTs return from this helper only, so after a bad reference the calling test goes on to
  // its next check. They also keep the width check from reading through a null sprite or texture.
  void ExpectSprite(const content::SpriteRef& ref, const std::string& what) {
    ASSERT_TRUE(ref.IsSet()) << what << " names no picture";
    auto sprite = ref.Get();
    ASSERT_TRUE(sprite && sprite->texture) << what << " (" << ref.Path() << ") does not load";
    EXPECT_GT(sprite->texture->Width(), 0) << what;
  }
};

TEST_F(CatalogueWalkTest, EveryRecordAndEveryResourceItNamesLoads) {
  auto catalogue = SOLevelsContainer::Instance();
  ASSERT_TRUE(catalogue) << "Configs/SOLevelsContainer is not baked";
  ASSERT_EQ(catalogue->levels.size(), 4u);
  const int expectedCounts[4] = {24, 44, 24, 48};

  // The game type doubles as an index: game - 1 picks the entry in expectedCounts and, further
  // down, in lists, so the types must run from 1 to 4 in the order of those arrays.
  for (int game = shell::Merge; game <= shell::Painting; ++game) {
    SCOPED_TRACE(shell::GameTypeName(game));
    const auto planned = LevelPictures(game);
    ASSERT_EQ(catalogue->GetLevelCount(game), expectedCounts[game - 1]);
    // LevelPictures returns an empty list when the level file does not parse, so this stops the
    // test before planned[n - 1] could read past the end.
    ASSERT_EQ(planned.size(), std::size_t(expectedCounts[game - 1]));
    const auto& records = catalogue->GetAllLevels(game);
    for (int n = 1; n <= int(records.size()); ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const auto& record = records[std::size_t(n - 1)];
      // An undrawn level keeps its place as a null record, so later levels keep their numbers. The
      // continue comes before anything dereferences the record.
      if (!LevelDrawable(planned[std::size_t(n - 1)])) {
        EXPECT_FALSE(record) << "a level without its drawing must be an empty slot";
        continue;
      }
      ASSERT_TRUE(record);
      EXPECT_EQ(record->levelNum, n);
      EXPECT_EQ(record->GameType, game);
      EXPECT_EQ(record->Name(), std::to_string(n));
      // GetLevel counts from 0, so level 1 is asked for as index 0. The comparison is of pointers:
      // an equal copy would not pass, it must be the same object.
      EXPECT_EQ(SOLevelsContainer::GetLevel(game, n - 1, false), record) << "the catalogue's record is the BG/ one";
      ExpectSprite(record->levelIcon, "levelIcon");

      switch (game) {
        case shell::Painting: {
          auto painting = std::dynamic_pointer_cast<content::SOPainting>(record);
          ASSERT_TRUE(painting);
          // Levels 1-24 are brush pages, 25-36 magic colouring, 37-48 painting puzzles.
          const auto kind = n <= 24 ? content::PaintingKind::Brush
                                    : n <= 36 ? content::PaintingKind::Magic : content::PaintingKind::Puzzle;
          EXPECT_EQ(painting->kind, kind);
          EXPECT_FALSE(painting->Colors.empty()) << "the palette needs at least one colour";
          // A puzzle has a board of pieces and no zone map, so this branch leaves the switch
          // before the zone checks below.
          if (kind == content::PaintingKind::Puzzle) {
            auto board = content::PaintingLevelData::GetLevel(n);
            ASSERT_TRUE(board) << "board template of level " << n;
            EXPECT_EQ(board->level, n);
            EXPECT_GE(board->pieces.size(), 4u);
            EXPECT_LE(board->pieces.size(), 8u);
            ExpectSprite(board->lines, "the board's lines");
            for (const auto& piece : board->pieces) ExpectSprite(piece.sprite, piece.name);
            EXPECT_TRUE(painting->GetLevelIcon(false)) << "small icon";
            board->ReleasePictures();
            painting->Clean();
            break;
          }
          EXPECT_GE(painting->Zones.size(), 1u);
          auto picture = painting->GetPicture(true);
          auto zones = painting->GetZones();
          ASSERT_TRUE(picture && zones);
          EXPECT_EQ(picture->Width(), zones->Width()) << "the zone map is read at the picture's positions";
          EXPECT_EQ(picture->Height(), zones->Height());
          EXPECT_TRUE(painting->GetLevelIcon(false)) << "small icon";
          ExpectSprite(painting->linesOnly, "lines-only overlay");
          painting->Clean();
          break;
        }
        case shell::Jigsaw: {
          // Passing true asks for the playable record instead of the catalogue's one, again by
          // index from 0: level 3 is index 2.
          auto play = std::dynamic_pointer_cast<content::SOJigsaw>(SOLevelsContainer::GetLevel(game, n - 1, true));
          ASSERT_TRUE(play) << "JigsawLevels/" << n;
          for (auto* ref : {&play->Background, &play->TopLeft, &play->TopRight, &play->BottomLeft, &play->BottomRight,
                            &play->AllImage})
            ExpectSprite(*ref, "jigsaw picture");
          break;
        }
        case shell::Merge: {
          // This lookup takes the level number plus one: level 1 is requested as 2, and the board
          // that comes back must still say level 1. The painting lookup above takes n itself.
          auto board = content::DropOnPiecesLevelData::GetLevel(n + 1);
          ASSERT_TRUE(board) << "board template of level " << n;
          EXPECT_EQ(board->level, n);
          EXPECT_GE(board->pieces.size(), 2u);
          EXPECT_FALSE(board->clip.empty());
          ExpectSprite(board->fillImage, "whole picture");
          ExpectSprite(board->silhouette, "silhouette");
          for (const auto& piece : board->pieces) ExpectSprite(piece.sprite, piece.name);
          EXPECT_TRUE(record->GetLevelIcon(false)) << "Mixup icon";
          record->Clean();
          break;
        }
        case shell::PutIn: {
          auto data = content::PutInPuzzleLevelData::Instance();
          ASSERT_TRUE(data);
          EXPECT_GE(data->GetLevelData(n).size(), 3u) << "three targets need three pictures";
          EXPECT_TRUE(record->GetLevelIcon(false)) << "put-in icon";
          record->Clean();
          break;
        }
      }
      // Runs once per drawn level, after the switch, when the handles declared inside its cases
      // have gone out of scope and no longer hold their pictures.
      engine::Resources::UnloadUnused();
    }
  }

  auto icons = content::IconsContainer::Instance();
  ASSERT_TRUE(icons) << "Configs/IconsContainer is not baked";
  const std::vector<content::SpriteRef>* lists[4] = {&icons->MixupIcons, &icons->MatchemIcons, &icons->JigsawIcons,
                                                     &icons->DrawIcons};
  for (int game = shell::Merge; game <= shell::Painting; ++game) {
    const auto planned = LevelPictures(game);
    // Equal sizes keep index i valid in both lists, and mean that an undrawn level still takes up
    // an icon slot, which the loop skips.
    ASSERT_EQ(lists[game - 1]->size(), planned.size()) << "icons are indexed by level number - 1";
    for (std::size_t i = 0; i < planned.size(); ++i)
      if (LevelDrawable(planned[i])) ExpectSprite((*lists[game - 1])[i], "icon " + std::to_string(i + 1));
  }

  // Kept last because it returns from the test when drawings are missing. By then the baked levels
  // have been checked, and failures already recorded still count. It fails instead of skipping
  // only when CI is exactly "true".
  SKIP_OR_FAIL_WHILE_DRAWINGS_MISSING();
}

// The baked icon lists are what Load would build from the icon folders, in the same order.
TEST_F(CatalogueWalkTest, BakedIconListsMatchWhatLoadFindsInTheFolders) {
  auto baked = content::IconsContainer::Instance();
  ASSERT_TRUE(baked);
  content::IconsContainer loaded;
  // The capture has to exist before Load runs, or the line checked below would be missed.
  engine::Log::Capture log;
  loaded.Load();
  EXPECT_TRUE(log.Contains("---Load"));
  // With dropUnset, entries that give no sprite are left out and the rest keep their order: a,
  // unset, c becomes a, c. That lets a baked list with empty slots be compared with one built from
  // the files found.
  auto paths = [](const std::vector<content::SpriteRef>& list, bool dropUnset) {
    std::vector<std::string> out;
    for (const auto& r : list)
      if (!dropUnset || r.Get()) out.push_back(r.Path());
    return out;
  };
  // Vectors compare element by element, so order counts: icons found as 1, 10, 2 would not match a
  // baked 1, 2, 10.
  EXPECT_EQ(paths(loaded.MixupIcons, true), paths(baked->MixupIcons, true));
  EXPECT_EQ(paths(loaded.JigsawIcons, true), paths(baked->JigsawIcons, true));
  EXPECT_EQ(paths(loaded.DrawIcons, true), paths(baked->DrawIcons, true));
  EXPECT_EQ(paths(loaded.MatchemIcons, true), paths(baked->MatchemIcons, true));
  SKIP_OR_FAIL_WHILE_DRAWINGS_MISSING();
}

}  // namespace
