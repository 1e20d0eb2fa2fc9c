// The painting game on its real view and baked levels, without the rest of the game: levels bind with
// the child's saved picture and background (and open blank, with one log line, when a saved picture is
// broken or of another size), Back and Next save (a failed save keeps the earlier picture), the close
// of the game mid-stroke keeps the stroke, the completion plays once per level start, the next level
// wraps from the last to the first, undo takes strokes back, the white spots twinkle when the picture
// is nearly done, and an idle page does no canvas work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/device_locale.h"
#include "engine/ui/canvas.h"
#include "game/audio/sounds_titles.h"
#include "game/content/images_manager.h"
#include "game/localization/localization_manager.h"
#include "game/painting/painting_stack.h"
#include "game/scenes/painting_view.h"
#include "game/save/level_status_controller.h"
#include "game/shell/const.h"
#include "game/shell/base/game_type.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using engine::Color32;
using engine::Vec2;
using painting::PixelData;
using shell::Const;

constexpr Color32 kBlue{40, 90, 230, 255};

class PaintingGameTest : public audio_tests::SoundsUiTest {
 protected:
  PaintingGameTest() {
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& root = canvas.CreateChild("Game");
    root.Rect().Stretch();
    view = scenes::BuildPaintingView(root, {.backButton = nullptr, .onBack = [this] { ++left; }});
    Step();
  }

  void Start(int level) {
    view.manager->StartLevel(level);
    Step(70);  // the palette is in and Next shows
  }
  painting::PaintingLevel& Page() { return *view.page; }
  PixelData& Picture() { return *Page()._mainPixelData; }
  PixelData& Background() { return *Page()._bgPixelData; }
  PixelData& Zones() { return *Page()._filterPixelData; }

  Vec2 ScreenOf(const PixelData& canvas, float x, float y) {
    const engine::UiRect& r = canvas.Rect();
    const Vec2 size = r.Size();
    return r.LocalToScreen({(x + 0.5f) * size.x / float(canvas.TexureWidth()) - r.pivot.x * size.x,
                            (y + 0.5f) * size.y / float(canvas.TextureHeight()) - r.pivot.y * size.y});
  }
  /// The first paintable pixel of the picture whose zone has a clear run of 60 pixels to its right.
  Vec2 PaintableSpot() {
    for (int y = 300; y < 900; y += 7)
      for (int x = 200; x < 700; x += 5) {
        const Color32 z = Zones().GetPixel(x, y);
        if (z.a == 0 || (z.r == 0 && z.g == 0 && z.b == 0)) continue;
        bool run = true;
        for (int k = 0; k <= 60 && run; ++k) run = Zones().GetPixel(x + k, y) == z && Picture().GetPixel(x + k, y).a == 255;
        if (run) return {float(x), float(y)};
      }
    return {-1, -1};
  }
  void ChooseColour(int k) { Tap(view.palette->colorItems[std::size_t(k)]->Owner()); }
  /// A finger stroke over the canvas from pixel `from`, `pixels` to the right, over a few frames.
  void StrokeRight(const PixelData& canvas, Vec2 from, float pixels, bool release = true) {
    Pointer().PressAt(ScreenOf(canvas, from.x, from.y), engine::PointerSource::Touch);
    Step();
    for (int i = 1; i <= 4; ++i) {
      Pointer().MoveTo(ScreenOf(canvas, from.x + pixels * float(i) / 4, from.y));
      Step();
    }
    if (!release) return;
    Pointer().Release();
    Step();
  }
  /// Paints every paintable pixel but `leave` of them with `colour`, directly.
  void PaintAllBut(int leave, Color32 colour) {
    auto px = Picture().Texture()->Pixels();
    for (std::size_t i = 0; i < px.size(); ++i)
      if (PixelData::IsNearWhite(px[i]) && Zones().GetPixel(int(i)).a > 10) {
        if (leave > 0) {
          --leave;
          continue;
        }
        px[i] = colour;
      }
    Picture().SetupTexture(Picture().Texture());
  }
  std::filesystem::path Saved(std::string_view folder, int level) {
    return content::ImagesManager::FolderPath(folder) / (std::to_string(level) + ".png");
  }
  int Count(std::string_view clip) const {
    return int(std::count_if(starts.begin(), starts.end(), [&](auto& s) { return s.clip == clip; }));
  }

  scenes::PaintingView view;
  int left = 0;
};

TEST_F(PaintingGameTest, BackSavesPictureIconAndBackgroundAndTheNextVisitRestoresThem) {
  Start(2);
  const Vec2 spot = PaintableSpot();
  ASSERT_GE(spot.x, 0);
  ChooseColour(0);
  StrokeRight(Picture(), spot, 50);
  const Color32 painted = Picture().GetPixel(int(spot.x) + 25, int(spot.y));
  EXPECT_NE(painted, (Color32{255, 255, 255, 255}));
  StrokeRight(Background(), {30, 30}, 60);
  const Color32 bgPainted = Background().GetPixel(60, 30);

  view.manager->onBtnBackClicked();
  EXPECT_TRUE(std::filesystem::exists(Saved(Const::RENDER_PATH, 2))) << "saved at the tap";
  RunFor(0.3);
  EXPECT_EQ(left, 1) << "then the game is left";
  auto icon = engine::PngCodec::Load(Saved(Const::ICONS_PATH, 2));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width(), 480);
  ASSERT_TRUE(std::filesystem::exists(Saved(Const::BG_PATH, 2)));

  Start(3);
  EXPECT_NE(Picture().GetPixel(int(spot.x) + 25, int(spot.y)), painted);
  Start(2);
  EXPECT_EQ(Picture().GetPixel(int(spot.x) + 25, int(spot.y)), painted) << "the saved colours come back";
  EXPECT_EQ(Background().GetPixel(60, 30), bgPainted);
}

TEST_F(PaintingGameTest, ABrokenOrMisfitSavedPictureOpensTheLevelBlankWithOneLogLine) {
  Start(4);
  content::ImagesManager::InitFolders();
  auto truncated = [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "\x89PNG\r\n\x1a\nshort"; };
  auto otherSize = [](const std::filesystem::path& f) { engine::PngCodec::Save(engine::Texture(100, 80, {9, 9, 9, 255}), f); };
  auto missing = [](const std::filesystem::path& f) { std::filesystem::remove(f); };
  struct Case {
    const char* what;
    std::string_view folder;
    std::function<void(const std::filesystem::path&)> write;
    int errors;
  };
  const Case cases[] = {
      {"truncated picture", Const::RENDER_PATH, truncated, 1},
      {"picture of another size", Const::RENDER_PATH, otherSize, 1},
      {"missing picture (a level never painted)", Const::RENDER_PATH, missing, 0},
      {"truncated background", Const::BG_PATH, truncated, 1},
      {"background of another size", Const::BG_PATH, otherSize, 1},
  };
  const Color32 paper = Page()._bgTexture->GetPixel(60, 30);
  for (const Case& c : cases) {
    std::filesystem::remove(Saved(Const::RENDER_PATH, 5));
    std::filesystem::remove(Saved(Const::BG_PATH, 5));
    c.write(Saved(c.folder, 5));
    log.Clear();
    Start(5);
    Start(4);
    log.Clear();
    Start(5);
    EXPECT_EQ(log.Errors(), c.errors) << c.what;
    EXPECT_EQ(Picture().NearWhiteCount(), Picture().RecountNearWhite());
    EXPECT_GT(Picture().NearWhiteCount(), 10000) << c.what << ": the picture opens blank";
    EXPECT_EQ(Background().GetPixel(60, 30), paper) << c.what << ": the background opens as plain paper";
  }
}

TEST_F(PaintingGameTest, AFailedSaveKeepsTheEarlierPicture) {
  Start(6);
  const Vec2 spot = PaintableSpot();
  ChooseColour(1);
  StrokeRight(Picture(), spot, 40);
  view.manager->onBtnBackClicked();
  RunFor(0.3);
  const auto before = std::filesystem::file_size(Saved(Const::RENDER_PATH, 6));
  // The temporary file's place is taken: the save cannot be written.
  std::filesystem::create_directories(Saved(Const::RENDER_PATH, 6).string() + ".tmp/x");
  Start(6);
  ChooseColour(2);
  StrokeRight(Picture(), {spot.x, spot.y}, 60);
  log.Clear();
  view.manager->onBtnBackClicked();
  RunFor(0.3);
  EXPECT_GE(log.Errors(), 1) << "the failed save is told in the log";
  auto kept = engine::PngCodec::Load(Saved(Const::RENDER_PATH, 6));
  ASSERT_TRUE(kept) << "the earlier picture is still readable";
  EXPECT_EQ(std::filesystem::file_size(Saved(Const::RENDER_PATH, 6)), before);
}

TEST_F(PaintingGameTest, ClosingTheGameMidStrokeKeepsTheStroke) {
  Start(7);
  const Vec2 spot = PaintableSpot();
  ChooseColour(0);
  StrokeRight(Picture(), spot, 50, /*release=*/false);
  const Color32 painted = Picture().GetPixel(int(spot.x) + 40, int(spot.y));
  engine.UnloadScene(scene);
  auto saved = engine::PngCodec::Load(Saved(Const::RENDER_PATH, 7));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetPixel(int(spot.x) + 40, int(spot.y)), painted);
}

TEST_F(PaintingGameTest, TheCompletionPlaysOncePerLevelStartAndNotWhenMuted) {
  Start(8);
  const Vec2 spot = PaintableSpot();
  ChooseColour(0);
  PaintAllBut(30, kBlue);
  StrokeRight(Picture(), spot, 20);
  RunFor(0.6);
  EXPECT_EQ(Count(audio::SoundsTitles::PaintingComplete), 1);
  EXPECT_TRUE(view.manager->_isItemDrawnAnimPlayed);

  ChooseColour(int(view.palette->colorItems.size()) - 1);  // the eraser
  StrokeRight(Picture(), spot, 60);
  ChooseColour(1);
  StrokeRight(Picture(), spot, 60);
  RunFor(0.6);
  EXPECT_EQ(Count(audio::SoundsTitles::PaintingComplete), 1) << "coloured again after erasing: no second sound";

  int raised = 0;
  view.manager->gameCompleteEvent.AddListener(*view.manager, [&] { ++raised; });
  manager->SetIsSoundsMute(true);
  view.manager->onBtnBackClicked();
  RunFor(0.3);
  Start(8);  // opens with the saved, finished picture; one stroke completes it
  ChooseColour(2);
  StrokeRight(Picture(), spot, 20);
  RunFor(0.6);
  EXPECT_EQ(raised, 1) << "reopened: the completion again";
  EXPECT_EQ(Count(audio::SoundsTitles::PaintingComplete), 1) << "muted: no sound";
}

TEST_F(PaintingGameTest, TheCompletionStarsStayOffTheDrawing) {
  // The house reaches high, the cupcake higher still, the turtle leaves wide bands.
  for (int level : {2, 14, 9}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Start(level);
    ChooseColour(0);
    PaintAllBut(30, kBlue);
    StrokeRight(Picture(), PaintableSpot(), 20);
    engine::SceneObject* stars = view.manager->Owner().FindChild("Pages/CompleteStars");
    ASSERT_TRUE(stars);
    const auto [first, last] = Picture().OpaqueRows();
    const auto picture = Picture().Rect().WorldCorners();
    const float row = (picture[2].y - picture[0].y) / float(Picture().TextureHeight());
    const float drawingBottom = picture[0].y + float(first) * row, drawingTop = picture[0].y + float(last + 1) * row;
    bool shown = false;
    for (int frame = 0; frame < 90; ++frame) {  // through the swell
      Step();
      if (!stars->ActiveInHierarchy()) continue;
      shown = true;
      const auto c = stars->Rect().WorldCorners();
      EXPECT_TRUE(c[0].y >= drawingTop || c[2].y <= drawingBottom) << "frame " << frame;
      if (frame >= 40) {  // grown in
        EXPECT_GT(c[2].y - c[0].y, 0.05f * (picture[2].y - picture[0].y)) << "still big enough to see";
      }
    }
    EXPECT_TRUE(shown);
    view.manager->onBtnBackClicked();
    RunFor(0.3);
  }
}

TEST_F(PaintingGameTest, TheLastLevelLeadsToTheFirstAndThePageTurnSetsTheLevelScreensPage) {
  Start(48);
  ASSERT_TRUE(view.manager->_nextData);
  EXPECT_EQ(view.manager->_nextData->levelNum, 1);
  Start(24);
  ASSERT_TRUE(view.manager->_nextData);
  EXPECT_EQ(view.manager->_nextData->levelNum, 25) << "the last brush page leads on to the next kind";
  Start(13);
  EXPECT_EQ(view.manager->_nextData->levelNum, 14);
  // The end of the page turn from level 13: level 14 lies on the second page (index 1).
  save::LevelStatusController::SetLevelsPageIndex(shell::Painting, 0);
  view.manager->OnLevelChangeAnimationCompleted();
  EXPECT_EQ(save::LevelStatusController::GetLevelsPageIndex(shell::Painting), 1);
}

TEST_F(PaintingGameTest, TheIncomingPageHandsItsCanvasesToTheShownPageOnceThePageTurnIsOver) {
  // The turn's end starts the level the incoming page shows: its canvases are taken, not copied again
  // beside it. Any other level (none the turn bound) is made afresh and the incoming page's are let go.
  struct Case {
    int started;
    bool takenOver;
  };
  for (const Case& c : {Case{4, true}, Case{7, false}}) {
    SCOPED_TRACE(c.started);
    Start(3);
    painting::PaintingLevel& incoming = *view.manager->_nextPaintingLevel;
    incoming.Owner().SetActive(true);
    incoming.InitLevel(view.manager->_nextData);  // as the page turn binds it
    const std::weak_ptr<engine::Texture> incomingPicture = incoming._mainImage->texture;
    const std::weak_ptr<engine::Texture> incomingBg = incoming._bgPixelData->Texture();
    ASSERT_FALSE(incomingPicture.expired());
    ASSERT_FALSE(incomingBg.expired());
    EXPECT_FALSE(Page()._bgTexture->HasPixels()) << "the paper is drawn again for a copy rather than kept";

    view.manager->StartLevel(c.started);  // where the page turn ends
    Step();
    EXPECT_FALSE(incoming.Owner().ActiveSelf());
    EXPECT_EQ(incoming._mainImage->texture, nullptr);
    EXPECT_EQ(incoming._bgImage->texture, nullptr);
    EXPECT_EQ(incoming._outlineImage->sprite, nullptr);
    EXPECT_FALSE(incoming.IsBoundTo(view.manager->_currentData));
    for (PixelData* canvas : {incoming._mainPixelData.Get(), incoming._filterPixelData.Get(), incoming._bgPixelData.Get()})
      EXPECT_EQ(canvas->Texture(), nullptr);
    // The page shown carries the level started, on the incoming page's very canvases after a turn.
    EXPECT_EQ(Page()._paintingData->levelNum, c.started);
    ASSERT_NE(Picture().Texture(), nullptr);
    EXPECT_EQ(Picture().Texture() == incomingPicture.lock(), c.takenOver);
    EXPECT_EQ(Background().Texture() == incomingBg.lock(), c.takenOver);
    if (!c.takenOver) {
      EXPECT_TRUE(incomingPicture.expired()) << "nobody holds the canvases of a level not started";
    }
    EXPECT_EQ(Picture().Texture()->Width(), Zones().TexureWidth());
    EXPECT_NE(Page()._outlineImage->sprite, nullptr);
    EXPECT_TRUE(Page().IsRunning());
    // The next turn binds the incoming page again.
    incoming.InitLevel(view.manager->_nextData);
    EXPECT_NE(incoming._mainPixelData->Texture(), nullptr);
    EXPECT_EQ(incoming._paintingData->levelNum, c.started + 1);
  }
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PaintingGameTest, UndoTakesBackTheLastTenStrokesOnPictureAndBackground) {
  Start(9);
  const Vec2 spot = PaintableSpot();
  EXPECT_FALSE(view.undoButton->interactable) << "nothing to take back before the first stroke";
  const std::vector<Color32> picture(Picture().Pixels().begin(), Picture().Pixels().end());
  // Twelve strokes: the first two on the background, then picture and background in turn.
  std::vector<Color32> background;
  for (int i = 0; i < 12; ++i) {
    ChooseColour(i % 3);
    const bool onBackground = i < 2 || i % 2 == 0;
    StrokeRight(onBackground ? Background() : Picture(), onBackground ? Vec2{30, 30 + 4.0f * i} : spot, 40);
    if (i == 1) background.assign(Background().Pixels().begin(), Background().Pixels().end());
  }
  EXPECT_TRUE(view.undoButton->interactable);
  for (int i = 0; i < 11; ++i) Tap(view.undoButton->Owner());
  EXPECT_FALSE(view.undoButton->interactable) << "ten strokes back, and no more";
  EXPECT_EQ(std::vector<Color32>(Picture().Pixels().begin(), Picture().Pixels().end()), picture);
  EXPECT_EQ(std::vector<Color32>(Background().Pixels().begin(), Background().Pixels().end()), background)
      << "the two oldest strokes stay";
  EXPECT_EQ(Picture().NearWhiteCount(), Picture().RecountNearWhite());
}

TEST_F(PaintingGameTest, UndoRestoresTheCanvasExactly) {
  Start(10);
  const Vec2 spot = PaintableSpot();
  ChooseColour(0);
  const std::vector<Color32> before(Picture().Pixels().begin(), Picture().Pixels().end());
  const int white = Picture().NearWhiteCount();
  StrokeRight(Picture(), spot, 60);
  StrokeRight(Picture(), {spot.x, spot.y + 10}, 60);
  Tap(view.undoButton->Owner());
  Tap(view.undoButton->Owner());
  EXPECT_EQ(std::vector<Color32>(Picture().Pixels().begin(), Picture().Pixels().end()), before);
  EXPECT_EQ(Picture().NearWhiteCount(), white);
}

TEST_F(PaintingGameTest, WhiteSpotsTwinkleGentlyWhenNearlyDoneAndIdle) {
  Start(11);
  ChooseColour(0);
  PaintAllBut(400, kBlue);  // well under 2 % of the paintable pixels, well over 50
  const Vec2 spot = PaintableSpot();
  StrokeRight(Picture(), spot, 10);  // over the blue: the child is painting
  ASSERT_GT(Picture().NearWhiteCount(), 50);
  EXPECT_FALSE(view.twinkle->IsShowing());
  RunFor(2.5);
  EXPECT_FALSE(view.twinkle->IsShowing()) << "not before 3 s without painting";
  RunFor(1);
  ASSERT_TRUE(view.twinkle->IsShowing());
  // The glow lies on exactly the white paintable pixels: never over the paint or the lines beside them.
  const auto glowTexture = view.twinkle->overlay->texture;
  ASSERT_TRUE(glowTexture);
  const auto glowPixels = glowTexture->Pixels();
  const PixelData& zoneMap = *view.twinkle->zones->FilterPixelData();
  ASSERT_EQ(glowPixels.size(), Picture().Pixels().size());
  int glowing = 0;
  for (std::size_t i = 0; i < glowPixels.size(); ++i) {
    const bool white = PixelData::IsNearWhite(Picture().Pixels()[i]) && view.twinkle->zones->IsPixelInPaintArea(int(i));
    ASSERT_EQ(glowPixels[i].a > 0, white) << "pixel " << i % std::size_t(zoneMap.TexureWidth()) << ","
                                          << i / std::size_t(zoneMap.TexureWidth());
    glowing += white;
  }
  EXPECT_GT(glowing, 50);
  // The glow's strength over three seconds: rises and falls no more than three times a second.
  auto& glow = *view.twinkle->overlay;
  std::vector<float> alpha;
  for (int i = 0; i < 180; ++i) {
    Step();
    alpha.push_back(glow.color.a);
  }
  int peaks = 0;
  for (std::size_t i = 1; i + 1 < alpha.size(); ++i) peaks += alpha[i] > alpha[i - 1] && alpha[i] >= alpha[i + 1];
  EXPECT_GE(peaks, 1);
  EXPECT_LE(peaks, 9);
  EXPECT_GT(*std::max_element(alpha.begin(), alpha.end()) - *std::min_element(alpha.begin(), alpha.end()), 0.2f);

  StrokeRight(Picture(), spot, 10);
  EXPECT_FALSE(view.twinkle->IsShowing()) << "painting hides it";
}

TEST_F(PaintingGameTest, AnIdlePageDoesNoCanvasWork) {
  Start(12);
  const auto picture = Picture().Texture()->Version(), background = Background().Texture()->Version();
  Step(120);
  EXPECT_EQ(Picture().Texture()->Version(), picture);
  EXPECT_EQ(Background().Texture()->Version(), background);
  EXPECT_TRUE(Picture().Dirty().Empty());
}

}  // namespace

namespace {

// In a right-to-left language the painting screen keeps the back button at the top left, as every other
// screen does, and so the palette keeps the right edge: on each kind the board (the page's parent) lies
// between them, clear of both.
class PaintingRightToLeftTest : public PaintingGameTest {
 protected:
  PaintingRightToLeftTest() {
    engine::DeviceLocale::SetOverride("ar");
    engine::SceneObject& object = scene.CreateObject("LocalizationManager");
    object.SetActive(false);
    auto& languages = object.AddComponent<localization::LocalizationManager>();
    languages.m_LanguagesContainer = localization::SOLanguageContainer::InstanceOrEmpty();
    object.SetActive(true);
  }
  ~PaintingRightToLeftTest() override { engine::DeviceLocale::SetOverride({}); }
};

TEST_F(PaintingRightToLeftTest, TheBackButtonStaysTopLeftAndThePaletteRightOnEveryKind) {
  ASSERT_TRUE(localization::IsRightToLeft());
  struct Kind {
    int level;
    std::function<const engine::SceneObject&()> palette, board;
  };
  const Kind kinds[] = {
      {1, [&]() -> const engine::SceneObject& { return view.palette->Owner(); },
       [&]() -> const engine::SceneObject& { return *view.page->Owner().Parent(); }},
      {25, [&]() -> const engine::SceneObject& { return view.magic.palette->Owner(); },
       [&]() -> const engine::SceneObject& { return *view.magic.sheet; }},
      {37, [&]() -> const engine::SceneObject& { return view.puzzle.palette->Owner(); },
       [&]() -> const engine::SceneObject& { return *view.puzzle.board->Owner().Parent(); }},
  };
  const engine::Vec2 screen = engine::Engine::Current().ScreenSize();
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(testing::Message() << "level " << kind.level);
    Start(kind.level);
    const auto back = view.backButton->Owner().Rect().WorldCorners();
    const auto palette = kind.palette().Rect().WorldCorners();
    const auto board = kind.board().Rect().WorldCorners();
    EXPECT_LT(back[2].x, screen.x / 4) << "back at the left";
    EXPECT_GT(back[0].y, screen.y * 3 / 4) << "back at the top";
    EXPECT_GT(palette[0].x, screen.x / 2) << "the palette at the right";
    EXPECT_LE(back[2].x, board[0].x) << "the board clear of the back button";
    EXPECT_LE(board[2].x, palette[0].x) << "the board clear of the palette";
  }
}

}  // namespace
