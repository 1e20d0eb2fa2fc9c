// The pointing hand: its trips, the stop until the next release, and the never-again key per game.
#include "game/puzzles/hint.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/motion/tween.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using puzzles::Hint;

// Every test begins with a piece at (200, 300), a Jigsaw hint that has had one frame, and a target
// 600 units to the piece's right at the same height.
class HintTest : public testing_support::UiFixture {
 protected:
  HintTest() {
    piece = &scene.CreateObject("Piece");
    piece->Rect().SetPosition({200, 300, 0});
    hint = MakeHint("Hint", shell::Jigsaw);
    Step();
  }
  // The instance is static and outlives the fixture, so it is reset to keep the next test from
  // finding a hint of a scene that is gone.
  ~HintTest() override { Hint::Instance.Reset(); }

  // The game has to be set before StartHint, because the preference key is built from it. After a
  // frame the newest hint is the one in Hint::Instance.
  Hint* MakeHint(const char* name, shell::GameType game) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.AddComponent<engine::Image>();
    Hint& h = o.AddComponent<Hint>();
    h.currentGame = game;
    return &h;
  }
  engine::Vec3 HandAt() const { return hint->Rect().Position(); }
  bool Showing() const { return hint->myImage->Enabled(); }
  float Distance(engine::Vec3 a, engine::Vec3 b) const { return engine::Vec3::Distance(a, b); }
  /// Seconds of frames until the hand is within 1 unit of `where()` (at most `limit`).
  template <class Where>
  double SecondsUntilAt(Where where, double limit = 10) {
    double t = 0;
    // where() is asked again each frame, so the goal may move. A hand already there gives 0, and
    // one that does not arrive gives about the limit, far over the two-second bounds used below.
    while (Distance(HandAt(), where()) > 1 && t < limit) {
      Step();
      t += kDt;
    }
    return t;
  }

  testing_support::TempDataDir dir;
  engine::SceneObject* piece = nullptr;
  Hint* hint = nullptr;
  const engine::Vec3 target{800, 300, 0};
};

TEST_F(HintTest, FadesInOverThePieceGlidesToItsHomeInTwoSecondsAndBackAgainAndAgain) {
  EXPECT_EQ(Hint::Instance.Get(), hint);
  EXPECT_FALSE(Showing());
  hint->StartHint(piece, target);
  EXPECT_EQ(Distance(HandAt(), piece->Rect().Position()), 0);
  Step();
  EXPECT_TRUE(Showing());
  RunFor(0.6);
  EXPECT_NEAR(hint->myImage->color.a, 1, 0.01);

  // The glide runs during the fade, so the 0.6 s already played count towards its 2 s and 1.4 s
  // remain; the tolerance absorbs the one extra frame.
  EXPECT_NEAR(SecondsUntilAt([&] { return target; }), 2.0 - 0.6, 0.05);
  EXPECT_NEAR(hint->Rect().localEulerAngles.z, -5, 0.5);

  // Back over the piece within about 2 s, tilting the other way.
  EXPECT_NEAR(SecondsUntilAt([&] { return piece->Rect().Position(); }), 2.0, 0.05);
  RunFor(0.3);
  EXPECT_GT(hint->Rect().localEulerAngles.z, 0);
  RunFor(1.0);  // and out again
  EXPECT_GT(Distance(HandAt(), piece->Rect().Position()), 100);
}

TEST_F(HintTest, TheWayBackEndsWhereThePieceIsNow) {
  hint->StartHint(piece, target);
  SecondsUntilAt([&] { return target; });
  piece->Rect().SetPosition({400, 600, 0});
  // The piece moved just as the hand reached the target. A position remembered from StartHint
  // would send the hand to (200, 300), and this wait would run to its 10 s limit.
  EXPECT_LT(SecondsUntilAt([&] { return engine::Vec3{400, 600, 0}; }), 2.05);
}

TEST_F(HintTest, AimedAtAPointOfABoardItFindsThePointWhereverTheBoardGoes) {
  // A home 100 units right of a half-size board's centre: 50 pixels on screen.
  engine::SceneObject& board = scene.CreateObject("Board");
  board.Rect().SetPosition({700, 300, 0});
  board.Rect().localScale = {0.5f, 0.5f, 1};
  hint->StartHint(piece, &board, {100, 0});
  // The offset is in the board's own units and takes its scale: 700 + 100 * 0.5 = 750.
  EXPECT_EQ(hint->Destination(), (engine::Vec3{750, 300, 0}));
  RunFor(1);
  // Refitted to a changed screen half-way: the hand goes on to the home's new place, and back.
  board.Rect().SetPosition({600, 500, 0});
  board.Rect().localScale = {1, 1, 1};
  // Now 600 + 100 * 1 = 700. The trip keeps its timing when the goal moves, so less than 2 s
  // remain.
  EXPECT_LT(SecondsUntilAt([&] { return engine::Vec3{700, 500, 0}; }), 2);
  EXPECT_EQ(hint->toPos, (engine::Vec3{700, 500, 0}));
  EXPECT_LT(SecondsUntilAt([&] { return piece->Rect().Position(); }), 2.05);
  board.Destroy();
  Step();
  EXPECT_EQ(hint->Destination(), (engine::Vec3{700, 500, 0})) << "a board gone leaves the last place";
}

TEST_F(HintTest, AStartWhileShowingIsIgnored) {
  hint->StartHint(piece, target);
  engine::SceneObject& other = scene.CreateObject("Other");
  hint->StartHint(&other, {0, 0, 0});
  EXPECT_EQ(hint->fromPos.Get(), piece);
  EXPECT_EQ(hint->toPos, target);
}

TEST_F(HintTest, StoppedItStartsAgainTwoSecondsOfRealTimeAfterTheNextRelease) {
  hint->StartHint(piece, target);
  RunFor(1.0);
  engine::SceneObject& busy = scene.CreateObject("Busy");
  // Lasts 10 s, so it is still playing when StopHint is called; stopping every tween would leave a
  // count of 0, not 1.
  engine::Tween other = engine::Tween::AnchorMoveX(busy.Rect(), {.to = 500, .duration = 10});
  hint->StopHint();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(engine::Tween::ActiveCount(), 1u) << "the hand's tweens stop; another screen's keeps playing";
  EXPECT_TRUE(other.IsActive());
  EXPECT_FALSE(hint->hintCorutine.IsRunning());

  // Longer than the two-second delay, which shows that the delay counts from the release and not
  // from StopHint.
  RunFor(5.0);  // no release yet: it stays hidden
  EXPECT_FALSE(Showing());
  Pointer().PressAt({1000, 900});
  Step();
  Pointer().Release();
  engine::Time::SetTimeScale(0.5f);  // real time counts, not game time
  // At half speed the 1.9 + 0.2 = 2.1 s are only 1.05 s of game time, so a wait on game time would
  // still be hidden at the second check.
  RunFor(1.9);
  EXPECT_FALSE(Showing());
  RunFor(0.2);
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(Showing());
  EXPECT_TRUE(hint->hintCorutine.IsRunning());
  EXPECT_LT(Distance(HandAt(), piece->Rect().Position()), 20);  // the same piece and target again
  EXPECT_LT(SecondsUntilAt([&] { return target; }), 2.05);
}

TEST_F(HintTest, TheFirstCorrectMoveSilencesTheGamesHintForGood) {
  hint->StartHint(piece, target);
  RunFor(1.0);
  engine::SceneObject& busy = scene.CreateObject("Busy");
  engine::Tween other = engine::Tween::AnchorMoveX(busy.Rect(), {.to = 500, .duration = 10});
  hint->NotShowAgain();
  // Despite the key's name, 1 means the hint is no longer wanted.
  EXPECT_EQ(engine::Prefs::GetInt("Jigsaw_needHint", 0), 1);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(engine::Tween::IsTweening(hint->Owner())) << "the hand's own tweens stop";
  EXPECT_TRUE(other.IsActive()) << "other screens' animations play on";

  // Later correct moves leave other tweens alone too, and the hand never comes back.
  hint->NotShowAgain();
  EXPECT_TRUE(other.IsActive());
  // A release is what restarts a stopped hint, and 3 s outlasts its two-second delay.
  Pointer().Tap({1000, 900});
  RunFor(3.0);
  hint->StartHint(piece, target);
  hint->StopHint();
  RunFor(3.0);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(hint->hintCorutine.IsRunning());
  // With the key set, StopHint does not begin waiting for a release either.
  EXPECT_FALSE(hint->waitCorutine.IsRunning());

  // Also after the program starts again.
  engine::Prefs::Reload();
  EXPECT_TRUE(engine::Prefs::HasKey("Jigsaw_needHint"));
}

TEST_F(HintTest, TheKeyIsPerGameAndDeletingItBringsTheHintBack) {
  engine::Prefs::SetInt("Jigsaw_needHint", 1);
  hint->StartHint(piece, target);
  EXPECT_FALSE(hint->hintCorutine.IsRunning());

  Hint* mixup = MakeHint("MixupHint", shell::Merge);
  Step();
  EXPECT_EQ(Hint::Instance.Get(), mixup);
  EXPECT_EQ(mixup->SaveKey(), "Merge_needHint");
  mixup->StartHint(piece, target);
  EXPECT_TRUE(mixup->hintCorutine.IsRunning());

  engine::Prefs::DeleteKey("Jigsaw_needHint");
  // The same hint was refused above; it starts now because StartHint looks the key up on each
  // call.
  hint->StartHint(piece, target);
  EXPECT_TRUE(hint->hintCorutine.IsRunning());
}

TEST_F(HintTest, DeactivatedAtALevelStartItIsIdleAndCanStartAgain) {
  hint->StartHint(piece, target);
  RunFor(1.0);
  hint->Owner().SetActive(false);
  EXPECT_FALSE(hint->hintCorutine);
  RunFor(1.0);
  hint->StartHint(piece, target);
  // StartHint reactivates the hint's own object, so callers need not do it first.
  EXPECT_TRUE(hint->Owner().ActiveSelf());
  EXPECT_TRUE(hint->hintCorutine.IsRunning());
  EXPECT_LE(Distance(HandAt(), piece->Rect().Position()), 1);
}

}  // namespace
