// The painting puzzle: the palette offers exactly the pieces' colours (a shared colour twice), either
// button of a shared colour fills both its pieces, another colour or white fills nothing (the piece and
// its colour's buttons wiggle instead), a held piece
// counts at 0.8 after 1.6 s and is full 0.4 s later (holding may pause), a piece's colour comes from its
// first opaque pixel or else its centre, transparent corners let the pointer through to the piece
// below, the board records and reports its completion exactly once, and a level without a usable board
// leaves for the level screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/content/painting_level_data.h"
#include "game/flow/scene_controller.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_puzzle.h"
#include "game/painting/painting_puzzle_item.h"
#include "game/painting/painting_puzzle_level.h"
#include "game/save/save_manager.h"
#include "game/scenes/painting_palette.h"
#include "game/shell/base/game_type.h"
#include "tests/game/audio/sounds_test_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Color;
using engine::Color32;
using painting::PaintingPuzzleItem;

constexpr Color32 kPuzzleRed{230, 59, 46, 255};
constexpr Color32 kPuzzleBlue{59, 142, 232, 255};
constexpr int kPiecePixels = 40;

Color Float(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// A round piece: `colour` inside a circle, transparent corners, the rim half transparent.
std::shared_ptr<engine::Sprite> RoundPiece(Color32 colour) {
  auto t = std::make_shared<engine::Texture>(kPiecePixels, kPiecePixels);
  const float r = kPiecePixels / 2.0f;
  for (int y = 0; y < kPiecePixels; ++y)
    for (int x = 0; x < kPiecePixels; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      Color32 c = colour;
      c.a = d < r - 1 ? 255 : d < r ? 128 : 0;
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return engine::Sprite::FromTexture(t, "piece");
}

class PaintingPuzzleTest : public audio_tests::SoundsUiTest {
 protected:
  PaintingPuzzleTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    flow::SceneController::currentGameIndex = shell::Painting;
    flow::SceneController::currentLevel = 37;
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    controller->SetGameType(shell::Painting);
    controller->onLevelComplete.AddListener(*controller, [this](int game, int level) { reports.push_back({game, level}); });
    palette = scenes::BuildPaintingPalette(canvas, "Palette", {-220, 0}).palette.Get();
    engine::SceneObject& boardObject = canvas.CreateChild("Board");
    boardObject.Rect().sizeDelta = {1000, 400};
    board = &boardObject.AddComponent<painting::PaintingPuzzle>();
    board->soundsManager = manager;
  }

  /// A piece of `colour`, 200 units across, its centre `x` units right of the screen's centre.
  PaintingPuzzleItem& AddPiece(Color32 colour, float x) {
    engine::SceneObject& o = board->Owner().CreateChild("Piece" + std::to_string(board->pieces.size() + 1));
    o.Rect().anchoredPosition = {x, 0};
    o.Rect().sizeDelta = {200, 200};
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = RoundPiece(colour);
    auto& item = o.AddComponent<PaintingPuzzleItem>();
    item.image = &image;
    board->pieces.emplace_back(&item);
    return item;
  }
  /// Two red pieces and a blue one, the board started and its palette shown.
  void StartRedRedBlue() {
    AddPiece(kPuzzleRed, -300);
    AddPiece(kPuzzleRed, 0);
    AddPiece(kPuzzleBlue, 300);
    Step();
    board->StartLevel(*palette);
    Step(10);
  }
  PaintingPuzzleItem& Piece(int k) { return *board->pieces[std::size_t(k)]; }
  /// The palette's buttons of `colour`, in palette order.
  std::vector<painting::ColorItem*> ButtonsOf(Color32 colour) {
    std::vector<painting::ColorItem*> out;
    for (std::size_t k = 0; k + 1 < palette->colorItems.size(); ++k)
      if (palette->colorItems[k]->currentColor == Float(colour)) out.push_back(palette->colorItems[k].Get());
    return out;
  }
  /// A finger on `piece`'s centre for `seconds` (frames of `dt`), then lifted.
  void Hold(const PaintingPuzzleItem& piece, double seconds, double dt = kDt) {
    Pointer().PressAt(Center(piece.Owner()), engine::PointerSource::Touch);
    Step(int(seconds / dt + 0.5), dt);
    Pointer().Release();
    Step(1, dt);
  }

  engine::SceneObject& canvas;
  flow::SceneController* controller = nullptr;
  painting::ColorContainer* palette = nullptr;
  painting::PaintingPuzzle* board = nullptr;
  std::vector<std::pair<int, int>> reports;
};

TEST_F(PaintingPuzzleTest, ThePaletteOffersEachPiecesColourOnceAfterTheWhiteButton) {
  StartRedRedBlue();
  ASSERT_EQ(palette->colorItems.size(), 4u) << "three pieces, three buttons, and white";
  EXPECT_EQ(ButtonsOf(kPuzzleRed).size(), 2u);
  EXPECT_EQ(ButtonsOf(kPuzzleBlue).size(), 1u);
  EXPECT_TRUE(palette->colorItems.back()->Owner().GetComponent<painting::TopElement>()) << "white is last in the list";
  EXPECT_LT(palette->colorItems.back()->Owner().SiblingIndex(), palette->colorItems.front()->Owner().SiblingIndex())
      << "and first on screen";
  EXPECT_EQ(board->counter, 3);
}

TEST_F(PaintingPuzzleTest, EitherButtonOfASharedColourFillsBothItsPieces) {
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    reports.clear();
    for (auto& p : board->pieces) p->Owner().Destroy();
    board->pieces.clear();
    Step();
    StartRedRedBlue();
    Tap(ButtonsOf(kPuzzleRed)[std::size_t(which)]->Owner());
    Hold(Piece(0), 2.1);
    Hold(Piece(1), 2.1);
    EXPECT_FLOAT_EQ(Piece(0).weight, 1);
    EXPECT_FLOAT_EQ(Piece(1).weight, 1);
    EXPECT_FLOAT_EQ(Piece(2).weight, 0) << "the blue piece under another finger later";
    EXPECT_EQ(board->counter, 1);
  }
}

TEST_F(PaintingPuzzleTest, AnotherColourOrWhiteFillsNothing) {
  StartRedRedBlue();
  Hold(Piece(0), 1);
  EXPECT_FLOAT_EQ(Piece(0).weight, 0) << "no colour chosen yet";
  Tap(ButtonsOf(kPuzzleBlue)[0]->Owner());
  starts.clear();
  Pointer().PressAt(Center(Piece(0).Owner()), engine::PointerSource::Touch);
  Step(6);
  // Not this colour: still an answer — the piece and both red buttons wiggle, with the soft low sound.
  EXPECT_NE(Piece(0).Rect().localEulerAngles.z, 0);
  for (auto* red : ButtonsOf(kPuzzleRed)) EXPECT_NE(red->Rect().localEulerAngles.z, 0);
  EXPECT_EQ(ButtonsOf(kPuzzleBlue)[0]->Rect().localEulerAngles.z, 0);
  ASSERT_EQ(Started(), std::vector<std::string>{"MatchemInCorrect1"});
  Step(int(2.5 / kDt));
  Pointer().Release();
  Step();
  EXPECT_FLOAT_EQ(Piece(0).weight, 0) << "blue on a red piece";
  EXPECT_NEAR(Piece(0).Rect().localEulerAngles.z, 0, 1e-3) << "the wiggle settles upright";
  Tap(palette->colorItems.back()->Owner());
  ASSERT_TRUE(palette->Color());
  EXPECT_EQ(*palette->Color(), Color(1, 1, 1, 1));
  Hold(Piece(0), 2.5);
  EXPECT_FLOAT_EQ(Piece(0).weight, 0) << "white on a red piece";
  EXPECT_FALSE(Piece(0).isReady);
  EXPECT_EQ(board->counter, 3);
}

TEST_F(PaintingPuzzleTest, HeldForOnePointSixSecondsThePieceCountsAndFourTenthsMoreFillIt) {
  // Whatever the frame rate: within a frame of 1.6 s it counts, within a frame of 2 s it is full.
  for (double dt : {1.0 / 60, 1.0 / 30, 0.02}) {
    SCOPED_TRACE(dt);
    for (auto& p : board->pieces) p->Owner().Destroy();
    board->pieces.clear();
    Step();
    StartRedRedBlue();
    Tap(ButtonsOf(kPuzzleBlue)[0]->Owner());
    PaintingPuzzleItem& blue = Piece(2);
    Pointer().PressAt(Center(blue.Owner()), engine::PointerSource::Touch);
    Step(1, dt);  // the press reaches the piece
    Step(int(std::lround(1.6 / dt)) - 2, dt);
    EXPECT_FALSE(blue.isReady) << "weight " << blue.weight;
    Step(2, dt);
    EXPECT_TRUE(blue.isReady) << "weight " << blue.weight;
    EXPECT_NEAR(blue.weight, 0.8, dt * 0.5 + 1e-4);
    EXPECT_EQ(board->counter, 2);
    Step(int(std::lround(0.4 / dt)) - 2, dt);
    EXPECT_LT(blue.weight, 1);
    Step(2, dt);
    EXPECT_FLOAT_EQ(blue.weight, 1);
    Pointer().Release();
    Step(1, dt);
  }
}

TEST_F(PaintingPuzzleTest, HoldingMayStopAndResume) {
  StartRedRedBlue();
  Tap(ButtonsOf(kPuzzleBlue)[0]->Owner());
  Hold(Piece(2), 1.0);
  const float after = Piece(2).weight;
  EXPECT_NEAR(after, 0.5, 0.02);
  Step(60);
  EXPECT_FLOAT_EQ(Piece(2).weight, after) << "lifted, it keeps its fill";
  Hold(Piece(2), 0.7);
  EXPECT_TRUE(Piece(2).isReady);
}

TEST_F(PaintingPuzzleTest, APieceTakesItsColourFromItsFirstOpaquePixelElseItsCentre) {
  struct Case {
    const char* what;
    Color32 bottomLeft, centre, rest;
    Color expected;
  };
  const Color32 half{10, 20, 30, 128}, opaqueRed = kPuzzleRed, faintBlue{59, 142, 232, 200};
  const Case cases[] = {
      {"the bottom row's first opaque pixel", opaqueRed, half, half, Float(kPuzzleRed)},
      {"no opaque pixel: the centre, alpha and all", half, faintBlue, half, Float(faintBlue)},
      {"an opaque centre is found scanning rows", half, opaqueRed, half, Float(kPuzzleRed)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = std::make_shared<engine::Texture>(9, 7, c.rest);
    t->SetPixel(0, 0, c.bottomLeft);
    t->SetPixel(4, 3, c.centre);
    auto sprite = engine::Sprite::FromTexture(t, "p");
    EXPECT_EQ(PaintingPuzzleItem::FindColor(sprite.get()), c.expected);
  }
  // A sprite's own rectangle, not the whole texture: (1, 1) of its 3 x 3 is the texture's (5, 5).
  auto sheet = std::make_shared<engine::Texture>(8, 8, half);
  sheet->SetPixel(0, 0, opaqueRed);
  sheet->SetPixel(5, 5, faintBlue);
  engine::Sprite inner;
  inner.texture = sheet;
  inner.rect = {4, 4, 3, 3};
  EXPECT_EQ(PaintingPuzzleItem::FindColor(&inner), Float(faintBlue));
  EXPECT_EQ(PaintingPuzzleItem::FindColor(nullptr), Color(0, 0, 0, 0));
}

TEST_F(PaintingPuzzleTest, TransparentCornersLetThePointerThroughToThePieceBelow) {
  // The blue piece overlaps the red one's corner: a finger on that corner is over the red piece only.
  AddPiece(kPuzzleRed, 0);
  AddPiece(kPuzzleBlue, 170);
  Step();
  board->StartLevel(*palette);
  Step(10);
  Tap(ButtonsOf(kPuzzleRed)[0]->Owner());
  // Inside the red circle (90 from its centre), inside the blue piece's rectangle but outside its circle
  // (112 from its centre).
  const engine::Vec2 centre = Center(Piece(0).Owner());
  Pointer().PressAt({centre.x + 72, centre.y + 55}, engine::PointerSource::Touch);
  Step(30);
  EXPECT_TRUE(Piece(0).isEnter);
  EXPECT_FALSE(Piece(1).isEnter);
  EXPECT_GT(Piece(0).weight, 0.2f);
  Pointer().Release();
  Step();
  EXPECT_FALSE(Piece(0).isEnter) << "a lifted finger leaves";
}

TEST_F(PaintingPuzzleTest, TheBoardIsRecordedAndReportedCompleteExactlyOnce) {
  StartRedRedBlue();
  Tap(ButtonsOf(kPuzzleRed)[0]->Owner());
  Hold(Piece(0), 2.2);
  Hold(Piece(1), 2.2);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(save::SaveManager::IsLevelComplete(shell::Painting, 37));
  int completed = 0;
  board->onBoardCompleted.AddListener(*board, [&] { ++completed; });
  Tap(ButtonsOf(kPuzzleBlue)[0]->Owner());
  Pointer().PressAt(Center(Piece(2).Owner()), engine::PointerSource::Touch);
  ASSERT_TRUE(StepUntil([&] { return Piece(2).isReady; }, 2));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(save::SaveManager::IsLevelComplete(shell::Painting, 37)) << "recorded when the last piece counts";
  EXPECT_TRUE(reports.empty()) << "the finished picture shows before the window covers it";
  Pointer().Release();
  Step(60);
  EXPECT_EQ(Piece(2).weight, 1.0f) << "the last piece fills in by itself";
  Step(60);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{shell::Painting, 37}}));
  Tap(ButtonsOf(kPuzzleRed)[1]->Owner());
  Hold(Piece(0), 1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(board->counter, 0);
  EXPECT_TRUE(board->IsComplete());
}

TEST_F(PaintingPuzzleTest, ABoardStartedAgainBeginsEmptyAndCanCompleteAgain) {
  StartRedRedBlue();
  Tap(ButtonsOf(kPuzzleRed)[0]->Owner());
  Hold(Piece(0), 2.2);
  ASSERT_TRUE(Piece(0).isReady);
  board->StartLevel(*palette);
  Step(10);
  EXPECT_FALSE(Piece(0).isReady);
  EXPECT_FLOAT_EQ(Piece(0).weight, 0);
  EXPECT_EQ(board->counter, 3);
  EXPECT_FLOAT_EQ(Piece(0).image->material->GetFloat("_Weight", -1), 0);
  EXPECT_NE(Piece(0).image->material, Piece(1).image->material) << "each piece its own \"_Weight\"";
}

TEST_F(PaintingPuzzleTest, FillingPlaysASoftLoopAndEachCountedPieceAChime) {
  StartRedRedBlue();
  Tap(ButtonsOf(kPuzzleBlue)[0]->Owner());
  starts.clear();
  Pointer().PressAt(Center(Piece(2).Owner()), engine::PointerSource::Touch);
  Step(10);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front().clip, "Draw3");
  EXPECT_TRUE(starts.front().loop);
  EXPECT_LT(starts.front().volume, 1);
  ASSERT_TRUE(StepUntil([&] { return Piece(2).isReady; }, 2));
  Step();
  EXPECT_EQ(std::count_if(starts.begin(), starts.end(), [](auto& s) { return s.clip == "JigsawCorrect1"; }), 1);
  Pointer().Release();
  Step();
}

// A level whose board template is missing or unusable: one line in the log naming the level, no piece,
// and the view leaves for the level screen on the next frame (not from inside the level start).
TEST_F(PaintingPuzzleTest, ALevelWithoutAUsableBoardSaysSoOnceAndGoesBackToTheLevelScreen) {
  testing_support::TempFolder root{"puzzle-boards"};
  const std::filesystem::path previous = engine::Resources::Root();
  auto write = [&](const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root.Path() / path).parent_path());
    std::ofstream(root.Path() / path) << text;
  };
  write("Configs/PaintingLevelData.json", R"({"folder": "Boards"})");
  write("Boards/2.json", "{ not json");
  write("Boards/3.json", R"({"pieces": []})");
  write("Boards/4.json", R"({"pieces": [{"sprite": "Boards/nowhere", "home": [0, 0], "size": [200, 200]}]})");
  engine::Resources::SetRoot(root.Path());
  content::PaintingLevelData::ResetInstance();

  auto& level = board->Owner().AddComponent<painting::PaintingPuzzleLevel>();
  level.board = board;
  level.palette = palette;
  int left = 0;
  level.leave = [&] { ++left; };
  const struct {
    int level;
    const char* what;
  } cases[] = {{1, "no template"}, {2, "not JSON"}, {3, "no pieces"}, {4, "a piece without its picture"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    left = 0;
    level.StartLevel(c.level);
    EXPECT_EQ(left, 0) << "not from inside the level start";
    Step(2);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(board->pieces.empty());
    EXPECT_EQ(log.Count("Painting puzzle level " + std::to_string(c.level)), 1);
  }
  engine::Resources::SetRoot(previous);
  content::PaintingLevelData::ResetInstance();
}

}  // namespace
