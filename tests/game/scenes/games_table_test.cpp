// The table of games is in the menu's button order: the menu maps a tapped button to its game by
// position, so a row out of place would open the wrong game.
#include "game/scenes/games_table.h"

#include <gtest/gtest.h>

#include <set>

#include "game/ui/menu_animation.h"

namespace {

TEST(GamesTableTest, RowsFollowTheMenusButtonOrderAndNameEachGameOnce) {
  auto games = scenes::GamesTable();
  ASSERT_EQ(games.size(), 4u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(games[i].type, ui::MenuAnimation::GetGameIndexByButtonIndex(int(i))) << games[i].name;
    EXPECT_TRUE(names.insert(games[i].name).second) << games[i].name;
  }
}

}  // namespace
