// The Jigsaw game as the scene builds it: a level's start, a child dragging the four pieces home, the
// celebration and the report 8.5 s after the game-end check, the back button that halts it, and the
// manager's choices of completion animation, background and sound.
#include <gtest/gtest.h>

#include "game/audio/sounds_titles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "game/content/so_jigsaw.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/jigsaw_solver.h"
#include "game/content/so_levels_container.h"
#include "game/flow/scene_controller.h"
#include "tests/game/puzzles/held_point.h"
#include "game/scenes/jigsaw_view.h"
#include "game/puzzles/piece_shining.h"
#include "game/puzzles/puzzle_object.h"
#include "game/save/save_manager.h"
#include "game/shell/device_controller.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using puzzles::jigsaw::GameManager;
using scenes::JigsawView;

class JigsawGameTest : public audio_tests::SoundsUiTest {
 protected:
  JigsawGameTest() {
    GameManager::completeCounter = 0;
    puzzles::PuzzleObject::completeCounter = 0;
    flow::SceneController::currentGameIndex = shell::Jigsaw;
    flow::SceneController::currentLevel = 1;
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    controller->SetGameType(shell::Jigsaw);
    controller->onLevelComplete.AddListener([this](int game, int level) {
      reports.push_back({game, level});
      reportedAt = engine::Time::GameTime();
    });
    device = &scene.CreateObject("DeviceController").AddComponent<shell::DeviceController>();
  }
  void SetUp() override { Build(true); }

  // The view under a canvas; an inactive one is first shown the way the game handler shows it.
  void Build(bool active) {
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& gameView = canvas.CreateChild("JigsawView");
    gameView.Rect().Stretch();
    gameView.SetActive(active);
    view = scenes::BuildJigsawView(gameView, {.onBack = [this] { ++backs; }});
    view.board->OnLevelComplete.AddListener([this] { checkedAt = engine::Time::GameTime(); });
    if (active) Step(3);  // the manager's first start: board fitted and initialised
  }
  ~JigsawGameTest() override { puzzles::Hint::Instance.Reset(); }

  std::vector<std::string> StartedLike(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& title : Started())
      if (title.rfind(prefix, 0) == 0) out.push_back(title);
    return out;
  }

  // The piece's recorded home, in world (screen) coordinates.
  engine::Vec2 HomeOf(const puzzles::jigsaw::PuzzlePiece& piece) const {
    engine::Vec2 anchored = view.board->piecesTargetPositions.at(&piece);
    return piece.Owner().Parent()->Rect().WorldMatrix().Apply(anchored);
  }

  // A child's drag: press on the piece, 20 steps a frame apart to its home, let go.
  void DragHome(const puzzles::jigsaw::PuzzlePiece& piece) {
    engine::Vec2 from = piece.Rect().Position().xy();
    engine::Vec2 to = HomeOf(piece) + engine::Vec2{12, -9};  // near enough, not exactly on it
    Pointer().PressAt(from);
    Step();
    for (int i = 1; i <= 20; ++i) {
      Pointer().MoveTo(engine::Vec2::Lerp(from, to, float(i) / 20));
      Step();
    }
    Pointer().Release();
    Step(10);
  }

  // Starts level 1 and plays it until the board has found every piece home.
  void PlayLevel(bool start = true) {
    if (start) view.manager->StartLevel(1);
    RunFor(5.5);  // slide-in, outlines, flights
    for (auto& piece : view.pieces) DragHome(*piece);
    for (int i = 0; i < 600 && checkedAt < 0; ++i) Step();
    ASSERT_GE(checkedAt, 0) << "the level never completed";
  }

  flow::SceneController* controller = nullptr;
  shell::DeviceController* device = nullptr;
  JigsawView view;
  std::vector<std::pair<int, int>> reports;
  double checkedAt = -1;
  double reportedAt = -1;
  int backs = 0;
};

TEST_F(JigsawGameTest, ALevelStartSlidesTheBoardInWithTheLevelsPicturesMusicAndStartSound) {
  engine::SceneObject& holder = *view.manager->posParent;
  float home = holder.Rect().anchoredPosition.x;
  view.manager->StartLevel(1);
  EXPECT_FALSE(view.hint->Owner().ActiveSelf());
  EXPECT_FALSE(view.manager->preImage->Owner().ActiveSelf());
  EXPECT_EQ(holder.Rect().anchoredPosition.x, home);  // the slide begins one frame later
  Step();
  float width = view.gameArea->Rect().Size().x;
  EXPECT_NEAR(holder.Rect().anchoredPosition.x, home + width, 5);

  auto level = std::dynamic_pointer_cast<content::SOJigsaw>(content::SOLevelsContainer::GetLevel(shell::Jigsaw, 0, true));
  ASSERT_TRUE(level);
  auto& changer = *view.board->spritesChanger;
  EXPECT_EQ(changer.Background->sprite, level->AllImage.Get());  // the whole picture, not the scenery
  EXPECT_EQ(changer.TopRight->sprite, level->TopRight.Get());
  EXPECT_EQ(view.board->fillImage->ActiveSelf(), false);

  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().clip, "JigsawBG");
  EXPECT_FLOAT_EQ(starts.back().volume, 0.7f);
  RunFor(0.35);
  EXPECT_TRUE(view.manager->transparentImage->Owner().ActiveSelf());

  RunFor(1.7);  // 2 s of slide
  EXPECT_NEAR(holder.Rect().anchoredPosition.x, home, 0.5);
  EXPECT_TRUE(StartedLike("JigsawStart").empty());
  RunFor(view.manager->startSoundDelay + 0.1);
  EXPECT_EQ(StartedLike("JigsawStart").size(), 1u);
}

TEST_F(JigsawGameTest, AChildsFourSnapsEndInTheCelebrationAndTheReport8Point5SecondsAfterTheCheck) {
  PlayLevel();
  EXPECT_EQ(StartedLike("JigsawCorrect"),
            (std::vector<std::string>{"JigsawCorrect1", "JigsawCorrect2", "JigsawCorrect3", "JigsawCorrect1"}));
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);
  EXPECT_EQ(save::SaveManager::GetInt("PlanetKeys", -1), 1);
  EXPECT_TRUE(view.manager->completeAnimation->ActiveSelf());
  EXPECT_FALSE(view.manager->completeAnimation2->ActiveSelf());
  EXPECT_EQ(StartedLike("JigsawComplete"), (std::vector<std::string>{"JigsawComplete1"}));
  EXPECT_TRUE(view.backdrop->Owner().ActiveSelf());
  EXPECT_TRUE(view.backdrop->rotate);
  Step();
  EXPECT_EQ(view.manager->completeBgAnimator->CurrentStateName(), "Show");

  RunFor(8.3);
  EXPECT_TRUE(reports.empty());
  RunFor(0.5);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], (std::pair<int, int>{shell::Jigsaw, 1}));
  EXPECT_NEAR(reportedAt - checkedAt, 8.5, 0.05);
  EXPECT_NEAR(view.board->Rect().anchoredPosition.y, -view.gameArea->Rect().Size().y, 0.5);
}

TEST_F(JigsawGameTest, TheBackButtonDuringTheCelebrationHaltsItSoNothingIsReported) {
  PlayLevel();
  RunFor(6.0);  // resting in the centre
  engine::Vec2 back = view.backButton->Rect().Position().xy();
  Pointer().Tap(back);
  Step();
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(view.backdrop->Owner().ActiveSelf());
  RunFor(10.0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(JigsawGameTest, OnFirstPlayTheHandComesThreeSecondsAfterThePiecesWakeAndTheFirstSnapEndsItForGood) {
  view.manager->StartLevel(1);
  RunFor(1.0 / 60 + 2.0 + 0.4 + 1.0 + 2.9);  // slide-in, outlines, 1 s to activation, nearly 3 s more
  EXPECT_FALSE(view.hint->Owner().ActiveSelf());
  RunFor(0.25);
  ASSERT_TRUE(view.hint->Owner().ActiveSelf());
  EXPECT_TRUE(view.hint->myImage->Enabled());
  EXPECT_EQ(view.hint->fromPos.Get(), &view.pieces[0]->Owner());  // the board's first piece
  DragHome(*view.pieces[1]);
  EXPECT_FALSE(view.hint->myImage->Enabled());
  EXPECT_EQ(engine::Prefs::GetInt("Jigsaw_needHint", 0), 1);
  view.manager->StartLevel(2);
  RunFor(8.0);
  EXPECT_FALSE(view.hint->Owner().ActiveSelf());
}

TEST_F(JigsawGameTest, APlacedPieceStaysInViewBehindThePiecesStillInPlayNotUnderTheBoard) {
  view.manager->StartLevel(1);
  RunFor(5.5);
  auto& piece = *view.pieces[3];
  DragHome(piece);
  RunFor(2.5);  // pulse and shine over
  EXPECT_EQ(piece.Owner().SiblingIndex(), 0);
  Capture();
  // Points a quarter of the way in from the piece's centre, compared with the piece's own picture.
  const auto& sprite = *piece.pieceImage->sprite;
  int same = 0, points = 0;
  for (float fx : {0.35f, 0.5f, 0.65f})
    for (float fy : {0.35f, 0.5f, 0.65f}) {
      engine::Vec2 local{(fx - 0.5f) * piece.Rect().Size().x, (fy - 0.5f) * piece.Rect().Size().y};
      engine::Vec2 screen = piece.Rect().LocalToScreen(local);
      engine::Color32 expected = sprite.texture->GetPixel(int(sprite.rect.x + fx * sprite.rect.width),
                                                          int(sprite.rect.y + fy * sprite.rect.height));
      if (expected.a < 250) continue;
      ++points;
      same += testing_support::Near(Pixel(int(screen.x), int(screen.y)), expected, 24) ? 1 : 0;
    }
  ASSERT_GT(points, 3);
  EXPECT_GE(same, points - 1) << "the placed piece is hidden or veiled";
}

// The board places each piece where the bake cut it from: its picture's rectangle, tabs included.
TEST_F(JigsawGameTest, EveryPieceSitsOnTheBoardWhereItsBakedRectangleSays) {
  auto level = std::dynamic_pointer_cast<content::SOJigsaw>(content::SOLevelsContainer::GetLevel(shell::Jigsaw, 0, true));
  ASSERT_TRUE(level);
  const float k = scenes::kJigsawBoardSize / 1024.0f;  // board units per picture pixel
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::Rect r = level->pieceRects[i];
    const auto& piece = *view.pieces[i];
    SCOPED_TRACE(piece.Owner().Name());
    EXPECT_NEAR(piece.Rect().Size().x, r.width * k, 0.01);
    EXPECT_NEAR(piece.Rect().Size().y, r.height * k, 0.01);
    const engine::Vec2 home = piece.Rect().anchoredPosition;  // the built board has every piece at home
    EXPECT_NEAR(home.x, (r.x + r.width / 2 - 512) * k, 0.01);
    EXPECT_NEAR(home.y, (r.y + r.height / 2 - 512) * k, 0.01);
  }
}

// The shine after a snap lights the snapped piece along its own outline; every pixel of the piece
// next to it (its tab reaching into the snapped piece's picture included) stays as it was.
TEST_F(JigsawGameTest, TheSnapShineLightsThePieceAlongItsOutlineAndLeavesItsNeighbourAlone) {
  view.manager->StartLevel(1);
  RunFor(5.5);
  auto& neighbour = *view.pieces[1];  // top right
  auto& snapped = *view.pieces[0];    // top left
  DragHome(neighbour);
  RunFor(2.5);
  const auto& shineImage = *view.board->pieceShining->myImage;
  ASSERT_EQ(shineImage.color.a, 0) << "the first shine is over";
  DragHome(snapped);
  // While the shine is still bright, once the snap's pulse is over (so the piece is back at full size).
  ASSERT_TRUE(StepUntil([&] { return shineImage.color.a > 0.8f; }, 1.5));
  ASSERT_TRUE(StepUntil([&] { return snapped.Rect().localScale.x == 1.0f; }, 1.5));
  ASSERT_GT(shineImage.color.a, 0.4f);
  Capture();
  const auto during = frame;
  ASSERT_TRUE(StepUntil([&] { return shineImage.color.a == 0; }, 3));
  Step(2);
  Capture();
  const auto after = frame;

  // Sprite pixels well inside a piece's own shape (3 pixels from any transparent one), on screen.
  struct Point {
    int x, y;
    bool nearEdge;
  };
  auto inside = [](const puzzles::jigsaw::PuzzlePiece& piece) {
    const auto& sprite = *piece.pieceImage->sprite;
    const engine::Texture& t = *sprite.texture;
    auto opaque = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < t.Width() && y < t.Height() && t.GetPixel(x, y).a == 255;
    };
    std::vector<Point> points;
    for (int y = 0; y < t.Height(); y += 4)
      for (int x = 0; x < t.Width(); x += 4) {
        if (!opaque(x, y) || !opaque(x - 3, y) || !opaque(x + 3, y) || !opaque(x, y - 3) || !opaque(x, y + 3)) continue;
        const bool nearEdge = !opaque(x - 8, y) || !opaque(x + 8, y) || !opaque(x, y - 8) || !opaque(x, y + 8);
        engine::Vec2 local{((x + 0.5f) / t.Width() - 0.5f) * piece.Rect().Size().x,
                           ((y + 0.5f) / t.Height() - 0.5f) * piece.Rect().Size().y};
        const engine::Vec2 screen = piece.Rect().LocalToScreen(local);
        points.push_back({int(screen.x), int(screen.y), nearEdge});
      }
    return points;
  };
  auto luminance = [](engine::Color32 c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };

  int neighbourPoints = 0, changed = 0;
  for (const Point& p : inside(neighbour)) {
    ++neighbourPoints;
    changed += testing_support::Near(during->GetPixel(p.x, p.y), after->GetPixel(p.x, p.y), 3) ? 0 : 1;
  }
  ASSERT_GT(neighbourPoints, 1000);
  EXPECT_EQ(changed, 0) << "the shine spilled over the neighbouring piece";

  double rimGain = 0, innerGain = 0;
  int rim = 0, inner = 0;
  for (const Point& p : inside(snapped)) {
    const double gain = luminance(during->GetPixel(p.x, p.y)) - luminance(after->GetPixel(p.x, p.y));
    (p.nearEdge ? rimGain : innerGain) += gain;
    ++(p.nearEdge ? rim : inner);
  }
  ASSERT_GT(rim, 50);
  ASSERT_GT(inner, 1000);
  EXPECT_GT(rimGain / rim, 30) << "the piece's outline lights up";
  EXPECT_GT(rimGain / rim, 2 * innerGain / inner) << "the light follows the edge, brightest there";
}

TEST_F(JigsawGameTest, APressLiftsThePieceAtOnceWithThePickUpSoundAndALetGoSettlesIt) {
  view.manager->StartLevel(1);
  RunFor(5.5);
  auto& piece = *view.pieces[1];
  const float rest = piece.Rect().localScale.x;
  const auto picks = [&] { return StartedLike(audio::SoundsTitles::PiecePick).size(); };
  Pointer().PressAt(piece.Rect().Position().xy());
  RunFor(0.3);  // held still: no move yet
  EXPECT_NEAR(piece.Rect().localScale.x, rest * puzzles::jigsaw::PuzzlePiece::LIFT_SCALE, 0.01f);
  EXPECT_EQ(picks(), 1u);
  Pointer().Release();
  RunFor(0.4);
  EXPECT_NEAR(piece.Rect().localScale.x, rest, 0.01f) << "let go where it waits: back to its resting size";

  DragHome(piece);
  RunFor(1.0);
  ASSERT_FALSE(piece.isPuzzleActive);
  EXPECT_NEAR(piece.Rect().localScale.x, 1, 0.01f) << "home at full size";
  const auto before = picks();
  Pointer().PressAt(piece.Rect().Position().xy());
  Step();
  Pointer().Release();
  Step();
  EXPECT_EQ(picks(), before) << "a placed piece is not picked up";
}

// Taken off its centre, a piece keeps the pressed point under the finger from the first move on, while
// it swells from its waiting size to the lift and after the finger stops: it does not trail the finger by
// the distance the drag took to be recognised.
TEST_F(JigsawGameTest, ACarriedPieceKeepsThePointTheFingerWentDownOnUnderTheFinger) {
  view.manager->StartLevel(1);
  RunFor(5.5);
  for (int i : {0, 3}) {
    auto& piece = *view.pieces[std::size_t(i)];
    SCOPED_TRACE(piece.Owner().Name());
    ASSERT_TRUE(piece.isPuzzleActive);
    EXPECT_LT(puzzle_tests::LargestSlip(piece, Pointer(), [this] { Step(); }, 40, 20, 40), 0.05f);
    EXPECT_TRUE(piece.isPuzzleActive) << "carried alongside the picture, not home";
  }
}

TEST_F(JigsawGameTest, AGrabbedPieceIsCarriedByItsFlightUntilTheFlightEnds) {
  view.manager->StartLevel(1);
  RunFor(2.0 + 0.4 + 1.1);  // slide-in, outlines, and the pieces active 1 s into their 2.5 s flight
  auto& piece = *view.pieces[0];
  ASSERT_TRUE(piece.isPuzzleActive);
  ASSERT_TRUE(piece._moveTweener.IsActive());
  engine::Vec2 grab = piece.Rect().Position().xy();
  engine::Vec2 pointer = grab + engine::Vec2{0, -150};
  Pointer().PressAt(grab);
  Step();
  for (int i = 1; i <= 10; ++i) {
    Pointer().MoveTo(engine::Vec2::Lerp(grab, pointer, float(i) / 10));
    Step();
  }
  RunFor(1.0);  // still flying: the flight, not the finger, places it
  EXPECT_TRUE(piece._moveTweener.IsActive());
  EXPECT_GT(engine::Vec2::Distance(piece.Rect().Position().xy(), pointer - piece.dragOffset.xy()), 30);
  RunFor(0.5);  // the flight is over: it follows the finger
  EXPECT_FALSE(piece._moveTweener.IsActive());
  EXPECT_LT(engine::Vec2::Distance(piece.Rect().Position().xy(), pointer - piece.dragOffset.xy()), 1);
  Pointer().Release();
  Step();
}

TEST_F(JigsawGameTest, TheNextLevelShowsThePiecesBackHomeAndSendsThemToTheSameSlots) {
  PlayLevel();
  std::vector<engine::Vec3> slots;
  for (auto& piece : view.pieces) slots.push_back(piece->movePosition);
  RunFor(9.0);
  view.manager->StartLevel(2);
  Step();
  for (std::size_t i = 0; i < 4; ++i) {
    auto& piece = *view.pieces[i];
    EXPECT_TRUE(piece.Owner().ActiveSelf());
    EXPECT_EQ(piece.Rect().LocalPosition(), piece.startPos);  // back on its home, upright and full size
    EXPECT_EQ(piece.Rect().localScale, (engine::Vec3{1, 1, 1}));
  }
  RunFor(2.0 + 0.5);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(view.pieces[i]->movePosition, slots[i]);
}

TEST_F(JigsawGameTest, ANewLevelLetsGoOfTheLastLevelsPicturesSoTheCacheStaysFlat) {
  auto first = std::dynamic_pointer_cast<content::SOJigsaw>(content::SOLevelsContainer::GetLevel(shell::Jigsaw, 0, true));
  ASSERT_TRUE(first);
  view.manager->StartLevel(1);
  Step();
  ASSERT_TRUE(first->AllImage.IsLoaded());
  view.manager->StartLevel(2);
  Step();
  EXPECT_FALSE(first->AllImage.IsLoaded());
  EXPECT_FALSE(first->TopLeft.IsLoaded());

  std::vector<std::size_t> cached;
  for (int level = 3; level <= 9; ++level) {
    view.manager->StartLevel(level);
    Step();
    cached.push_back(engine::Resources::CachedCount());
  }
  EXPECT_LE(cached.back(), cached.front()) << "every level added to the cache";
}

TEST_F(JigsawGameTest, ANewLevelTakesTheLastLevelsPicturesOffTheRendererBeforeItsOwnAreMade) {
  auto shownPictures = [this] {
    std::vector<std::shared_ptr<engine::Texture>> shown{view.board->backgroundImage->sprite->texture};
    for (const auto& piece : view.pieces) shown.push_back(piece->pieceImage->sprite->texture);
    return shown;
  };
  view.manager->StartLevel(1);
  RunFor(3);
  Capture();  // the board drawn: the renderer holds its pictures
  // Held here as the frame shown last holds them: only the renderer's copies can go at once.
  const auto first = shownPictures();
  ASSERT_NE(first.front()->rendererData, nullptr);

  view.manager->StartLevel(2);
  for (const auto& picture : first) {
    EXPECT_EQ(picture->rendererData, nullptr) << picture->name;
    EXPECT_FALSE(picture->HasPixels()) << picture->name;
  }
  RunFor(3);
  Capture();
  const auto second = shownPictures();
  ASSERT_NE(second.front()->rendererData, nullptr);
  EXPECT_NE(second.front(), first.front());
  // The same level again keeps what it shows.
  view.manager->StartLevel(2);
  EXPECT_EQ(shownPictures(), second);
  EXPECT_NE(second.front()->rendererData, nullptr);
}

TEST_F(JigsawGameTest, EveryFourthCompletionShowsTheSecondAnimationAndALevelsFourthTheSecondBackground) {
  view.manager->StartLevel(1);
  Step();
  struct Expect {
    bool second;
    const char* background;
    const char* sound;
  };
  // The board saves each completion before the manager hears of it: completion i of level 1 counts i.
  const Expect expected[] = {{false, "Show", "JigsawComplete1"},       {false, "Show", "JigsawComplete2"},
                             {false, "Show", "JigsawComplete3"},       {true, "Show_second", "JigsawComplete1"},
                             {false, "Show_second", "JigsawComplete2"}, {false, "Show_second", "JigsawComplete3"},
                             {false, "Show_second", "JigsawComplete1"}, {true, "Show_second", "JigsawComplete2"}};
  int i = 0;
  for (const Expect& e : expected) {
    SCOPED_TRACE(++i);
    view.manager->completeAnimation->SetActive(false);
    view.manager->completeAnimation2->SetActive(false);
    std::size_t soundsBefore = starts.size();
    save::SaveManager::SetLevelProgress(shell::Jigsaw, 1);
    view.manager->OnLevelComplete();
    EXPECT_EQ(view.manager->completeAnimation->ActiveSelf(), !e.second);
    EXPECT_FALSE(view.manager->completeAnimation2->ActiveSelf());  // not before the end of the frame
    Step();
    EXPECT_EQ(view.manager->completeAnimation2->ActiveSelf(), e.second);
    EXPECT_EQ(view.manager->completeBgAnimator->CurrentStateName(), e.background);
    ASSERT_GT(starts.size(), soundsBefore);
    EXPECT_EQ(starts[soundsBefore].clip, e.sound);
    EXPECT_EQ(save::SaveManager::GetInt("PlanetKeys", -1), e.second ? 0 : (i % 4));
  }
}

TEST_F(JigsawGameTest, TheAnimationCounterLivesInThePreferencesAcrossRuns) {
  save::SaveManager::SetInt("PlanetKeys", 2);
  view.manager->StartLevel(1);
  Step();
  view.manager->OnLevelComplete();
  EXPECT_TRUE(view.manager->completeAnimation->ActiveSelf());
  view.manager->OnLevelComplete();
  Step();
  EXPECT_TRUE(view.manager->completeAnimation2->ActiveSelf());
  EXPECT_EQ(save::SaveManager::GetInt("PlanetKeys", -1), 0);
}

// Runs a solver the way the demo player does: as a routine of a component of its own.
class SolverRunner : public engine::Component {
 public:
  void Run(demo::LevelSolver& solver, demo::DemoPointer& pointer) {
    StartRoutine([](SolverRunner* self, demo::LevelSolver& s, demo::DemoPointer& p) -> engine::Routine {
      co_await s.Solve(p, self->stuck);
      self->done = true;
    }(this, solver, pointer));
  }
  std::string stuck;
  bool done = false;
};

TEST_F(JigsawGameTest, TheDemoDragsEveryPieceHomeThroughThePointer) {
  demo::JigsawSolver solver;
  EXPECT_EQ(solver.Game(), shell::Jigsaw);
  demo::DemoPointer pointer(Pointer());
  auto& runner = scene.CreateObject("Demo").AddComponent<SolverRunner>();
  view.manager->StartLevel(1);
  runner.Run(solver, pointer);
  for (int i = 0; i < 60 * 30 && !runner.done; ++i) Step();
  ASSERT_TRUE(runner.done);
  EXPECT_EQ(runner.stuck, "");
  EXPECT_TRUE(view.board->piecesTargetPositions.empty());
  EXPECT_EQ(StartedLike("JigsawCorrect").size(), 4u);
  RunFor(2.0);
  EXPECT_GE(checkedAt, 0);
}

TEST_F(JigsawGameTest, TheDemoSaysSoWhenThereIsNoLevelToPlay) {
  demo::JigsawSolver solver;
  demo::DemoPointer pointer(Pointer());
  auto& runner = scene.CreateObject("Demo").AddComponent<SolverRunner>();
  runner.Run(solver, pointer);  // no level started: the pieces never take off
  RunFor(16.0);
  EXPECT_TRUE(runner.done);
  EXPECT_EQ(runner.stuck, "Jigsaw pieces never became draggable");
}

class JigsawFirstOpenTest : public JigsawGameTest {
 protected:
  void SetUp() override { Build(false); }
};

TEST_F(JigsawFirstOpenTest, TheFirstLevelStartedInTheFrameTheViewFirstShowsPlaysThrough) {
  view.root->Parent()->SetActive(true);  // as the game handler does, then StartLevel at once
  view.manager->StartLevel(1);
  Step();
  EXPECT_FALSE(view.backdrop->Owner().ActiveSelf());
  PlayLevel(false);
  EXPECT_EQ(view.board->shuffledRectList.size(), 4u);
  RunFor(8.6);
  EXPECT_EQ(reports.size(), 1u);
}

class JigsawTabletTest : public JigsawGameTest {
 protected:
  void SetUp() override {
    Pointer().Resize({2048, 1536});  // the screen follows the window from the next frame on
    Build(true);
  }
};

TEST_F(JigsawTabletTest, OnATabletTheBoardsContainerMovesToTheTabletAnchor) {
  ASSERT_EQ(device->DeviceScreen(), shell::DeviceScreen::Tablet);
  EXPECT_EQ(view.manager->posParent->Rect().Position(), view.manager->tabletAnchor->Rect().Position());
}

TEST_F(JigsawGameTest, OnAPhoneTheBoardsContainerStaysWhereTheScenePutIt) {
  ASSERT_EQ(device->DeviceScreen(), shell::DeviceScreen::Phone);
  EXPECT_NE(view.manager->posParent->Rect().Position(), view.manager->tabletAnchor->Rect().Position());
  EXPECT_EQ(view.manager->posParent->Rect().anchoredPosition, (engine::Vec2{0, 0}));
}

struct ScreenCase {
  engine::Vec2 screen;
  float divisor;
  float minScale;
};

class JigsawBoardScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(JigsawBoardScaleTest, TheBoardTakesItsShareOfTheScreenWidthNeverGrowingPastItsScale) {
  const ScreenCase& c = GetParam();
  EXPECT_FLOAT_EQ(GameManager::BoardScale(c.screen, 1, 800, 10), c.screen.x / c.divisor / 800);
  EXPECT_FLOAT_EQ(GameManager::BoardScale(c.screen, 2, 800, 10), c.screen.x / 2 / c.divisor / 800);
  EXPECT_FLOAT_EQ(GameManager::BoardScale(c.screen, 1, 800, 0.5f), 0.5f * 1.015f);
  EXPECT_FLOAT_EQ(GameManager::MinScaleFor(c.screen), c.minScale);
}

INSTANTIATE_TEST_SUITE_P(Screens, JigsawBoardScaleTest,
                         ::testing::Values(ScreenCase{{2048, 1536}, 2.4f, 0.7f}, ScreenCase{{1920, 1080}, 2.5f, 0.7f},
                                           ScreenCase{{2400, 1080}, 2.8f, 0.65f}));

}  // namespace
