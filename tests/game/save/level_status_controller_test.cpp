/*
 * Stores the levels page last set for each game as a plain integer in Prefs, with no tag beside
 * it, and checks that unusable pages and unknown games read as page 0. A refused read or write
 * leaves one error line, so the running error counts show which calls were refused.
 */
#include "game/save/level_status_controller.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/shell/base/game_type.h"
#include "tests/game/save/save_test_fixture.h"

namespace {

using engine::Prefs;
using save::LevelStatusController;

using LevelStatusControllerTest = save_tests::SaveTest;

TEST_F(LevelStatusControllerTest, EachGamesPageIsAnUntaggedIntegerUnderItsName) {
  const std::pair<shell::GameType, const char*> games[] = {{shell::Merge, "level_Merge"},
                                                           {shell::PutIn, "level_PutIn"},
                                                           {shell::Jigsaw, "level_Jigsaw"},
                                                           {shell::Painting, "level_Painting"}};
  for (auto [game, key] : games) {
    EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(game), 0) << key;
    // The page is derived from the game's number, so a value read under another game's key would
    // not match.
    LevelStatusController::SetLevelsPageIndex(game, int(game) + 1);
    EXPECT_EQ(Prefs::KindOf(key), engine::PrefKind::Int);
    EXPECT_EQ(Prefs::GetInt(key), int(game) + 1);
    EXPECT_FALSE(Prefs::HasKey(std::string(key) + "__encryption_check"));
  }
  // Reading again from the disk shows that the pages survive into a new run.
  Prefs::Reload();
  for (auto [game, key] : games) EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(game), int(game) + 1) << key;
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LevelStatusControllerTest, UnusablePagesAndGamesGiveTheFirstPage) {
  Prefs::SetInt("level_Jigsaw", -3);
  EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(shell::Jigsaw), 0);
  Prefs::SetString("level_Merge", "2");
  EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(shell::Merge), 0);
  // One line for the negative page and one for the page stored as text.
  EXPECT_EQ(log.Errors(), 2);

  LevelStatusController::SetLevelsPageIndex(0, 1);
  LevelStatusController::SetLevelsPageIndex(shell::PutIn, -1);
  EXPECT_EQ(LevelStatusController::GetLevelsPageIndex(7), 0);
  EXPECT_FALSE(Prefs::HasKey("level_"));
  EXPECT_FALSE(Prefs::HasKey("level_PutIn"));
  // Three more refusals on top of the first two: game 0, page -1 and game 7.
  EXPECT_EQ(log.Errors(), 5);
}

}  // namespace
