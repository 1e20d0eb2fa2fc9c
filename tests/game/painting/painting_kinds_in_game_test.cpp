// The Painting game's 48 levels inside the real game scene, by a finger: the tiles carry the badge of
// their level's kind, a painting-puzzle tile opens the board in place of the brush page, the demo's
// solver fills it by holding each piece with its colour (half way the screen shows the filled piece in
// its colour and the others only faintly), the level is recorded complete with the painting completion
// sound, the level-complete window moves on to the next puzzle, and Back shows the level's star on the
// level screen; the last level wraps to the first brush page, and Next on the last brush page opens
// level 25.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/content/so_painting.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/painting_puzzle_solver.h"
#include "game/flow/game_handler.h"
#include "game/flow/scene_controller.h"
#include "game/painting/game_manager.h"
#include "game/painting/painting_level.h"
#include "game/painting/painting_puzzle_level.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/base/game_type.h"
#include "tests/support/real_game_fixture.h"

namespace {

using content::PaintingKind;

class PuzzleFinger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](PuzzleFinger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::PaintingPuzzleSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class PaintingKindsInGameTest : public testing_support::RealGameFixture {
 protected:
  painting::GameManager* Manager() { return engine.FindObjectOfType<painting::GameManager>(); }
  painting::PaintingPuzzleLevel* Puzzle() { return engine.FindObjectOfType<painting::PaintingPuzzleLevel>(); }
  bool PuzzleRunning(int level) {
    auto* m = Manager();
    auto* p = Puzzle();
    return m && p && m->CurrentKind() == PaintingKind::Puzzle && flow::SceneController::currentLevel == level &&
           p->Template() && p->Template()->level == level && p->board && !p->board->pieces.empty();
  }
  bool BrushRunning(int level) {
    auto* m = Manager();
    return m && m->CurrentKind() == PaintingKind::Brush && painting::GameManager::LevelNumber() == level &&
           m->_currentPaintingLevel && m->_currentPaintingLevel->IsRunning() && m->btnNext &&
           m->btnNext->ActiveInHierarchy();
  }
  ui::LevelScreen* OpenPaintingLevels(int page) {
    save::LevelStatusController::SetLevelsPageIndex(shell::Painting, page);
    StartGame();
    ui::MenuAnimation* menu = WaitForMenu();
    if (!menu) return nullptr;
    Step(30);
    Tap(*MenuButtonOf(*menu, shell::Painting));
    // The screen opens on the saved page: its tiles are the ones loaded.
    ui::LevelScreen* screen = nullptr;
    const bool shown = StepUntil(
        [&] {
          screen = engine.FindObjectOfType<ui::LevelScreen>();
          const std::size_t first = std::size_t(page * 12);
          return screen && ui::LevelScreen::CurrentGameIndex == shell::Painting && screen->levelItems.size() > first &&
                 screen->levelItems[first] && screen->levelItems[first]->Owner().ActiveInHierarchy();
        },
        5);
    Step(30);
    return shown ? screen : nullptr;
  }
  // The share of the points of a grid over `piece` where it is the piece a finger would touch and the
  // screen shows `colour` (the lines above the pieces take the rest).
  double ShareShowing(const painting::PaintingPuzzleItem& piece, engine::Color32 colour) {
    const engine::UiRect& r = piece.Owner().Rect();
    const engine::Vec2 size = r.Size();
    int hits = 0, showing = 0;
    for (int i = 1; i < 16; ++i)
      for (int j = 1; j < 16; ++j) {
        const engine::Vec2 at = r.LocalToScreen({(i / 16.0f - r.pivot.x) * size.x, (j / 16.0f - r.pivot.y) * size.y});
        const engine::Graphic* hit = engine::EventSystem::Current().Raycast(at);
        if (!hit || &hit->Owner() != &piece.Owner()) continue;
        ++hits;
        showing += testing_support::Near(Pixel(int(at.x), int(at.y)), colour, 12) ? 1 : 0;
      }
    return hits ? double(showing) / hits : 0;
  }
  PuzzleFinger& Finger() {
    if (!finger_) finger_ = &engine.CreateScene("Demo").CreateObject("Finger").AddComponent<PuzzleFinger>();
    return *finger_;
  }
  demo::DemoPointer pointer_{Pointer()};
  PuzzleFinger* finger_ = nullptr;
};

TEST_F(PaintingKindsInGameTest, APuzzleTileOpensTheBoardAndHoldingEachPieceCompletesIt) {
  ui::LevelScreen* screen = OpenPaintingLevels(3);
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->levelItems.size(), 48u);
  // Each kind's badge on its tiles (the saved page and its neighbours are loaded).
  const struct {
    int level;
    const char* badge;
  } badges[] = {{25, "kind_magic"}, {36, "kind_magic"}, {37, "kind_puzzle"}, {48, "kind_puzzle"}};
  for (const auto& b : badges) {
    SCOPED_TRACE(b.level);
    ui::LevelItem& tile = *screen->levelItems[std::size_t(b.level - 1)];
    ASSERT_TRUE(tile.kindBadge);
    EXPECT_TRUE(tile.kindBadge->Owner().ActiveSelf());
    EXPECT_EQ(tile.kindBadge->sprite, scenes::UiArt(b.badge));
  }

  Tap(screen->levelItems[36]->Owner());
  ASSERT_TRUE(StepUntil([&] { return PuzzleRunning(37); }, 8));
  auto* m = Manager();
  EXPECT_FALSE(m->brushParts.front()->ActiveInHierarchy()) << "the brush page makes way";
  EXPECT_FALSE(save::SaveManager::IsLevelComplete(shell::Painting, 37));

  Finger().Solve(pointer_);
  // Half way: a filled piece shows in its colour on screen, an empty one faintly.
  auto& pieces = Puzzle()->board->pieces;
  ASSERT_TRUE(StepUntil([&] { return pieces.front()->weight >= 1 || Finger().done; }, 10));
  ASSERT_FALSE(Finger().done) << Finger().stuck;
  Capture();
  const painting::PaintingPuzzleItem& filled = *pieces.front();
  EXPECT_GT(ShareShowing(filled, engine::ToColor32(filled.Color())), 0.5) << "the filled piece in its colour";
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    const painting::PaintingPuzzleItem& empty = *pieces[k];
    if (empty.weight > 0) continue;
    SCOPED_TRACE(empty.Owner().Name());
    EXPECT_LT(ShareShowing(empty, engine::ToColor32(empty.Color())), 0.1) << "an empty piece only faintly";
  }
  ASSERT_TRUE(StepUntil([&] { return Finger().done; }, 40));
  EXPECT_EQ(Finger().stuck, "");
  EXPECT_TRUE(save::SaveManager::IsLevelComplete(shell::Painting, 37));
  EXPECT_EQ(Count("PaintingComplete"), 1) << "the painting pages' completion";
  {
    // Its stars stay off the drawing: clear of the rows where the board's lines have ink.
    engine::SceneObject* stars = m->Owner().FindChild("Pages/CompleteStars");
    ASSERT_TRUE(stars && stars->ActiveInHierarchy());
    const engine::Image& lines = *Puzzle()->lines;
    ASSERT_TRUE(lines.sprite && lines.sprite->texture);
    const engine::Texture& t = *lines.sprite->texture;
    int first = t.Height(), last = -1;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); x += 2)
        if (t.AlphaAt(x, y) > 0) {
          first = std::min(first, y);
          last = y;
          break;
        }
    const auto l = lines.Owner().Rect().WorldCorners(), c = stars->Rect().WorldCorners();
    const float row = (l[2].y - l[0].y) / float(t.Height());
    EXPECT_TRUE(c[0].y >= l[0].y + float(last + 1) * row || c[2].y <= l[0].y + float(first) * row);
  }
  // The level-complete window moves on to the next puzzle by itself.
  ASSERT_TRUE(StepUntil([&] { return PuzzleRunning(38); }, 8));
  EXPECT_EQ(Count("PaintingComplete"), 1);

  // Back leaves the board for the level screen, where the finished level carries its star.
  auto* handler = engine.FindObjectOfType<flow::PaintingGameHandler>();
  ASSERT_TRUE(handler);
  engine::SceneObject* back = handler->Owner().FindChild("SafeArea/BackButton");
  ASSERT_TRUE(back);
  Tap(*back);
  ASSERT_TRUE(StepUntil([&] { return screen->Owner().ActiveInHierarchy() && !handler->Owner().ActiveSelf(); }, 5));
  Step(30);
  ui::LevelItem& tile = *screen->levelItems[36];
  ASSERT_TRUE(tile.doneStar);
  EXPECT_TRUE(tile.doneStar->Owner().ActiveInHierarchy());
  EXPECT_FALSE(screen->levelItems[37]->doneStar->Owner().ActiveInHierarchy()) << "level 38 was left unfinished";
}

TEST_F(PaintingKindsInGameTest, TheLastLevelWrapsToTheFirstAndNextOnTheLastBrushPageOpensTheNextKind) {
  ui::LevelScreen* screen = OpenPaintingLevels(3);
  ASSERT_TRUE(screen);
  Tap(screen->levelItems[47]->Owner());
  ASSERT_TRUE(StepUntil([&] { return PuzzleRunning(48); }, 8));
  engine::Ref<painting::PaintingPuzzleLevel> puzzle = Puzzle();
  Finger().Solve(pointer_);
  ASSERT_TRUE(StepUntil([&] { return Finger().done; }, 40));
  EXPECT_EQ(Finger().stuck, "");
  ASSERT_TRUE(StepUntil([&] { return BrushRunning(1); }, 8)) << "after 48 comes 1";
  EXPECT_TRUE(Manager()->brushParts.front()->ActiveInHierarchy());
  ASSERT_TRUE(puzzle);
  EXPECT_FALSE(puzzle->Owner().ActiveInHierarchy()) << "the board makes way";

  auto* controller = engine.FindObjectOfType<flow::SceneController>();
  ASSERT_TRUE(controller);
  controller->LoadLevel(shell::Painting, 24);
  ASSERT_TRUE(StepUntil([&] { return BrushRunning(24); }, 8));
  Tap(*Manager()->btnNext);
  ASSERT_TRUE(StepUntil([&] { return painting::GameManager::LevelNumber() == 25 && flow::SceneController::currentLevel == 25; }, 8));
}

}  // namespace
