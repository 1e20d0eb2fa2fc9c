// Every piece of every baked Mixup board is big enough for a small finger to grab: at least 120 layout
// units across both ways, as drawn (without the transparent margin), at the scale the Mixup game gives
// the board on a 4:3, a 16:9 and a 21:9 screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/mixup_board_template.h"
#include "game/puzzles/mixup/game_manager.h"
#include "tests/game/content/baked_content.h"

namespace {

constexpr float kMinGrab = 120;
constexpr float kPieceMargin = 2;  // transparent pixels the bake leaves around each piece's picture

TEST(MixupPieceSizeTest, EveryPieceIsAFingerWideBothWays) {
  content::ContentLoaders::Register();
  const auto levels = content_tests::LevelPictures(1);
  ASSERT_FALSE(levels.empty());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].empty() || !content_tests::DrawingExists(levels[i].front())) continue;
    const std::string path = "MixupBoards/m" + std::to_string(i + 1);
    auto board = engine::Resources::Load<content::MixupBoardTemplate>(path);
    ASSERT_NE(board, nullptr) << path;
    // The layout is 1080 units high: 1440 wide on 4:3, 1920 on 16:9, 2520 on 21:9.
    for (float width : {1440.0f, 1920.0f, 2520.0f}) {
      const float scale = puzzles::mixup::GameManager::BoardScale(board->scale, width, 1, board->size.x);
      for (const auto& piece : board->pieces) {
        const float w = (piece.size.x - 2 * kPieceMargin) * scale, h = (piece.size.y - 2 * kPieceMargin) * scale;
        EXPECT_TRUE(w >= kMinGrab && h >= kMinGrab)
            << board->picture << " (level " << i + 1 << "): " << piece.name << " is " << w << " x " << h
            << " units on a screen " << width << " units wide";
      }
    }
  }
}

}  // namespace
