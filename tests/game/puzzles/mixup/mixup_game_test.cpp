// The Mixup game: a board's timeline from lighting up to the hand, the board and character scales, the
// characters and sounds taking turns across levels, level starts that overlap or come while the game is
// hidden, the voice line, a level completing once, the piece's lift, and missing content.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/mixup_solver.h"
#include "game/demo/solver_steps.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/mixup/game_manager.h"
#include "game/puzzles/mixup/voice_clips.h"
#include "game/puzzles/piece_animation.h"
#include "game/puzzles/piece_shining.h"
#include "game/save/save_manager.h"
#include "tests/game/puzzles/held_point.h"
#include "tests/game/puzzles/mixup/mixup_game_fixture.h"
#include "tests/support/solver_finger.h"

namespace {

using mixup_tests::MixupGameTest;
using puzzles::mixup::GameManager;
using Piece = puzzles::drop_on_pieces::PuzzlePiece;

constexpr double kFrame = 1.0 / 60;

TEST_F(MixupGameTest, AThreePieceBoardLightsUpLeavesGlidesWakesAndShowsTheHandOnTime) {
  Build();
  auto level = content::DropOnPiecesLevelData::GetLevel(12);  // the snail: three pieces
  ASSERT_TRUE(level);
  ASSERT_EQ(level->pieces.size(), 3u);
  view.manager->StartLevel(11);
  // First time each thing is seen, per piece.
  std::map<std::string, double> seen;
  auto note = [&](const std::string& what, bool now) {
    if (now && !seen.count(what)) seen[what] = engine::Time::GameTime();
  };
  ASSERT_TRUE(StepUntil([&] { return board() != nullptr; }, 1));
  const std::vector<engine::Vec3> slots = {view.manager->piecePositions[0]->Rect().Position(),
                                           view.manager->piecePositions[1]->Rect().Position(),
                                           view.manager->piecePositions[2]->Rect().Position()};
  for (int frame = 0; frame < 60 * 9; ++frame) {
    Step();
    Board* b = board();
    for (std::size_t i = 0; i < 3; ++i) {
      auto* piece = dynamic_cast<Piece*>(b->pieces[i].Get());
      const std::string n = std::to_string(i);
      note("light " + n, piece->Owner().ActiveSelf());
      note("leave " + n, piece->movePosition == slots[i]);
      note("glide " + n, piece->pieceAnimation && piece->pieceAnimation->isAnimating());
      note("drag " + n, piece->isPuzzleActive);
    }
    note("hint", view.hint->Owner().ActiveSelf());
  }
  const double start = StartTime("MixupStart");
  ASSERT_GE(start, 0) << "the start sound never played";
  const double begins = start + 0.1;  // the start animation begins 0.1 s after the start sound
  const std::pair<const char*, double> expected[] = {
      {"light 0", 0},    {"light 1", 0.15}, {"light 2", 0.3}, {"leave 0", 0.3}, {"leave 1", 0.5},
      {"leave 2", 0.7},  {"glide 0", 1.3},  {"glide 1", 1.3}, {"glide 2", 1.3}, {"drag 0", 1.8},
      {"drag 1", 1.8},   {"drag 2", 1.8},   {"hint", 2.8}};
  for (auto& [what, at] : expected) {
    ASSERT_TRUE(seen.count(what)) << what << " never happened";
    EXPECT_NEAR(seen[what] - begins, at, 2.5 * kFrame) << what;
  }
  // The hand demonstrates the first piece, from its waiting place.
  EXPECT_EQ(view.hint->fromPos.Get(), &board()->pieces[0]->Owner());
  EXPECT_EQ(StartedLike("MixupCorrect").size(), 0u);
}

TEST(MixupBoardScale, ALargeTemplateIsBroughtDownToTheScreenAndASmallOneStays) {
  struct Case {
    float c, screenWidth, canvasScale, boardWidth, expected;
  };
  const Case cases[] = {
      {1.3f, 1920, 1, 1200, 0.905f},     // s = 1920 / 1.9 / 1200 = 0.842; (1 + 0.3 / 4) * s
      {0.8f, 1920, 1, 1200, 0.8f},       // 1 or less: never resized
      {0.8f, 640, 1, 1200, 0.8f},
      {1.0f, 640, 1, 1200, 1.0f},
      {1.3f, 5760, 1, 1200, 1.3f},       // already within the screen-width limit
      {1.3f, 3840, 2, 1200, 0.905f},     // the same screen at twice the pixels
  };
  for (const Case& k : cases)
    EXPECT_NEAR(GameManager::BoardScale(k.c, k.screenWidth, k.canvasScale, k.boardWidth), k.expected, 0.001f)
        << k.c << " at " << k.screenWidth << " px";
}

TEST(MixupCharacterScale, FollowsTheScreenHeight) {
  const std::pair<float, float> cases[] = {{1400, 0.75f}, {1399, 0.8f}, {1200, 0.8f}, {1199, 0.9f},
                                           {1000, 0.9f},  {999, 1.0f},  {720, 1.0f}};
  for (auto [height, scale] : cases)
    EXPECT_FLOAT_EQ(GameManager::GetCharacterAnimScaleForCurrentResolution(height), scale) << height;
}

TEST_F(MixupGameTest, CharactersAndCompletionSoundsTakeTurnsAcrossLevels) {
  scenes::MixupViewOptions options;
  options.characters = {scenes::kMixupCharacters[0], scenes::kMixupCharacters[1], scenes::kMixupCharacters[2]};
  Build(true, std::move(options));  // three characters: the fourth level shows the first again
  std::vector<int> shown;
  for (int level = 1; level <= 4; ++level) {
    StartAndWait(level);
    // Each board has dropped all the way in, whatever the last celebration left.
    EXPECT_EQ(view.manager->characterSpawnParent->Rect().anchoredPosition, (engine::Vec2{0, 0})) << level;
    EXPECT_LT(engine::Vec3::Distance(board()->Rect().Position(), view.manager->specialAnchor->Rect().Position()), 0.5f)
        << "board " << level << " is not in its place";
    const engine::Vec3 centre = board()->Rect().Position();
    EXPECT_TRUE(centre.x > 0 && centre.x < 1920 && centre.y > 0 && centre.y < 1080) << "board " << level << " is off screen";
    SnapAll();
    int character = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
          for (std::size_t i = 0; i < view.manager->completeAnimations.size(); ++i)
            if (view.manager->completeAnimations[i]->Owner().ActiveSelf()) character = int(i);
          return character >= 0;
        },
        3))
        << "no character danced after level " << level;
    shown.push_back(character);
    RunFor(9.5);  // the rest of the celebration
    EXPECT_FALSE(view.manager->completeAnimations[std::size_t(character)]->Owner().ActiveSelf());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(StartedLike("mixup"), (std::vector<std::string>{"mixup 1", "mixup22", "mixup 1", "mixup22"}));
  EXPECT_EQ(StartedLike("MixupCorrect").size(), StartedLike("MixupCorrect1").size());  // no rotation
  EXPECT_EQ(CountStarted("MixupCompleted1"), 4);
  // The celebration ends with the container out of view and the completion background turning.
  EXPECT_NEAR(view.manager->characterSpawnParent->Rect().anchoredPosition.y,
              -view.manager->characterParent->Rect().Size().y, 0.5);
  RunFor(1);
  EXPECT_EQ(view.manager->completeBgAnimator->CurrentStateName(), "Spinning");
}

TEST_F(MixupGameTest, ASecondLevelStartDuringTheDropInLeavesOnlyTheNewBoard) {
  Build();
  view.manager->StartLevel(1);
  RunFor(0.5);
  ASSERT_NE(board(), nullptr);
  engine::Ref<Board> first = board();
  view.manager->StartLevel(2);
  RunFor(0.1);
  EXPECT_FALSE(first) << "the first board is still there";
  RunFor(1.5);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->Owner().Name(), "Board m2");
  int boards = 0;
  for (std::size_t i = 0; i < view.manager->characterSpawnParent->ChildCount(); ++i)
    boards += view.manager->characterSpawnParent->Child(i).GetComponent<Board>() != nullptr;
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(view.manager->characterSpawnParent->Rect().anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_EQ(view.manager->characterSpawnParent->Rect().localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(GameManager::LevelSO()->levelNum, 2);
  RunFor(3);
  for (auto& p : board()->pieces) EXPECT_TRUE(p->isPuzzleActive);
}

TEST_F(MixupGameTest, ALevelStartWhileTheGameIsHiddenBuildsNothing) {
  Build(false);
  view.manager->StartLevel(1);
  RunFor(2);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(CountStarted("MixupBG"), 0);
  gameView->SetActive(true);
  view.manager->StartLevel(1);
  RunFor(2);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(CountStarted("MixupBG"), 1);
}

TEST_F(MixupGameTest, TheVoiceLineIsSilentWhileSoundsAreMutedAndStopsWhenTheNextLevelStarts) {
  Build();
  auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/MixupStart");  // any clip will do
  ASSERT_TRUE(clip);
  manager->SetIsSoundsMute(true);
  shell::GameBus::PlayClipEvent.Invoke(clip);
  EXPECT_FALSE(view.voicePlayer->IsPlaying());
  manager->SetIsSoundsMute(false);
  shell::GameBus::PlayClipEvent.Invoke(clip);
  EXPECT_TRUE(view.voicePlayer->IsPlaying());
  EXPECT_EQ(view.voicePlayer->Clip(), clip);
  view.manager->StartLevel(2);
  Step(2);
  EXPECT_FALSE(view.voicePlayer->IsPlaying());
  shell::GameBus::PlayClipEvent.Invoke(nullptr);  // a level without its voice line
  EXPECT_FALSE(view.voicePlayer->IsPlaying());
}

TEST_F(MixupGameTest, ALevelCompletesOnceEvenWhenAShineEndsAfterTheLastSnap) {
  Build();
  StartAndWait(1);
  // A shine on the board raises the end event a second time after each snap.
  Board* b = board();
  engine::SceneObject& shineObject = b->Owner().CreateChild("Shine");
  auto& shine = shineObject.AddComponent<puzzles::PieceShining>();
  shine.myImage = &shineObject.AddComponent<engine::Image>();
  shine.speed = 3;
  for (auto& p : b->pieces) shine.pieces.push_back({&p->Owner(), p->Position(), 0});
  b->pieceShining = &shine;
  int completions = 0;
  b->OnLevelComplete.AddListener(*controller, [&] { ++completions; });
  SnapAll();
  RunFor(12);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(gameCompleted, 1);
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Merge, 1), 1);
  EXPECT_EQ(CountStarted("MixupCompleted1"), 1);
  EXPECT_EQ(CountStarted("mixup 1") + CountStarted("mixup22"), 1);
  ASSERT_EQ(reports.size(), 1u);  // the board's end animation reports the level, once
  EXPECT_EQ(reports[0], (std::pair<int, int>{shell::Merge, 1}));
}

TEST_F(MixupGameTest, APressLiftsAWaitingPieceWithASoftSoundBeforeAnyMove) {
  Build();
  StartAndWait(1);
  RunFor(1);
  auto& piece = *board()->pieces[1];
  const float waiting = piece.Rect().localScale.x;
  const engine::Vec2 at = piece.Rect().Position().xy();
  ASSERT_TRUE(piece.GetComponent<engine::Image>()->HitTest({0, 0})) << "the piece's centre is not on its picture";
  Pointer().PressAt(at, engine::PointerSource::Touch);
  Step();
  EXPECT_EQ(CountStarted("PiecePick"), 1);
  RunFor(0.15);
  EXPECT_NEAR(piece.Rect().localScale.x, Piece::LIFT_SCALE, 0.01);
  EXPECT_GT(piece.Rect().localScale.x, waiting);
  EXPECT_EQ(piece.Rect().Position().xy(), at);  // lifted where it lay
  Pointer().Release();
  RunFor(0.3);
  EXPECT_NEAR(piece.Rect().localScale.x, 1, 0.01);  // let go off its home: full size, where it was
  EXPECT_TRUE(piece.isPuzzleActive);
}

// Taken off its centre, a piece keeps the pressed point under the finger from the first move on, through
// its lift and after the finger stops.
TEST_F(MixupGameTest, ACarriedPieceKeepsThePointTheFingerWentDownOnUnderTheFinger) {
  Build();
  StartAndWait(1);
  RunFor(1);
  // The first piece: small enough to swell without meeting the screen's edge, which would stop it.
  auto& piece = *board()->pieces[0];
  EXPECT_LT(puzzle_tests::LargestSlip(piece, Pointer(), [this] { Step(); }, 30, 20, 40), 0.05f);
  EXPECT_TRUE(piece.isPuzzleActive) << "carried alongside the picture, not home";
}

// A child puts one piece home, then the demo takes over: it carries the others home and the level ends.
TEST_F(MixupGameTest, TheDemoFinishesALevelInWhichAChildHasPutAPieceHome) {
  Build();
  StartAndWait(1);
  RunFor(1);
  auto& first = *board()->pieces[0];
  const engine::Vec2 from = first.Rect().Position().xy();
  const engine::Vec2 home = demo::HomeOnScreen(first, board()->piecesTargetPositions.at(&first));
  Pointer().PressAt(from, engine::PointerSource::Touch);
  Step();
  for (int i = 1; i <= 20; ++i) {
    Pointer().MoveTo(engine::Vec2::Lerp(from, home, float(i) / 20));
    Step();
  }
  Pointer().Release();
  RunFor(1);
  ASSERT_FALSE(board()->piecesTargetPositions.contains(&first)) << "the child's piece did not go home";
  ASSERT_FALSE(board()->piecesTargetPositions.empty());

  demo::DemoPointer pointer(Pointer());
  auto& finger = scene.CreateObject("Demo").AddComponent<testing_support::SolverFinger<demo::MixupSolver>>();
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 40));
  EXPECT_EQ(finger.stuck, "");
  EXPECT_TRUE(board()->piecesTargetPositions.empty());
  EXPECT_EQ(CountStarted("MixupCorrect1"), int(board()->pieces.size()));
  EXPECT_TRUE(StepUntil([&] { return gameCompleted == 1; }, 3));
}

TEST_F(MixupGameTest, AMissingCharacterOrVoiceLineCostsOneLineAndTheLevelStillEnds) {
  scenes::MixupViewOptions options;
  options.characters = {"Animations/Characters/Nobody"};
  Build(true, std::move(options));
  StartAndWait(1);
  SnapAll();
  RunFor(12);
  // The loader's line and the skeleton's, once each: not again every frame or every level.
  EXPECT_GE(log.Count("Animations/Characters/Nobody"), 1);
  EXPECT_LE(log.Count("Animations/Characters/Nobody"), 2);
  EXPECT_EQ(view.manager->completeBgAnimator->CurrentStateName(), "Spinning");
  EXPECT_EQ(reports.size(), 1u);

  log.Clear();
  EXPECT_EQ(puzzles::mixup::VoiceClips::Load("Voice_nothing", "de"), nullptr);
  EXPECT_EQ(log.Count("Voice_nothing"), 1);
  EXPECT_EQ(puzzles::mixup::VoiceClips::Load("../Configs/Config"), nullptr);
  EXPECT_EQ(log.Count("not a clip name"), 1);
}

TEST_F(MixupGameTest, AMissingBoardTemplateCostsOneLineAndTheNextLevelStillPlays) {
  Build();
  view.manager->StartLevel(99);
  RunFor(1);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(log.Count("MixupBoards/m99", engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Count("Mixup level 99", engine::LogLevel::Error), 1);
  StartAndWait(2);
  EXPECT_EQ(board()->Owner().Name(), "Board m2");
}

}  // namespace

namespace {

TEST_F(MixupGameTest, LeavingDuringTheCelebrationReportsNothingAndTheNextVisitStartsClean) {
  Build();
  StartAndWait(1);
  SnapAll();
  RunFor(3);  // a character dances
  auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/MixupStart");
  shell::GameBus::PlayClipEvent.Invoke(clip);
  ASSERT_TRUE(view.voicePlayer->IsPlaying());
  gameView->SetActive(false);  // the back button: the menu comes back and the game's view closes
  EXPECT_FALSE(view.voicePlayer->IsPlaying());
  RunFor(15);
  EXPECT_TRUE(reports.empty()) << "a level left by the back button was reported";
  gameView->SetActive(true);
  StartAndWait(2);
  for (auto& character : view.manager->completeAnimations) EXPECT_FALSE(character->Owner().ActiveSelf());
  EXPECT_EQ(board()->Owner().Name(), "Board m2");
}

}  // namespace

namespace {

TEST_F(MixupGameTest, ANextLevelStartedDuringTheCelebrationEndsIt) {
  Build();
  StartAndWait(1);
  SnapAll();
  RunFor(9.8);  // the character has gone, the container is falling
  StartAndWait(2);
  RunFor(3);
  EXPECT_EQ(view.manager->characterSpawnParent->Rect().anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_NE(view.manager->completeBgAnimator->CurrentStateName(), "Spinning") << "the last celebration went on";
  EXPECT_NE(view.manager->completeBgAnimator->CurrentStateName(), "Appear");
  // The next celebration's rays turn on: no stop left over from the level start that found them still.
  SnapAll();
  RunFor(12);
  EXPECT_EQ(view.manager->completeBgAnimator->CurrentStateName(), "Spinning");
}

}  // namespace
