// The piece effects over time: the outline's "_TouchAlpha", the shine's fades, placement and end event,
// and the glide along a slot's path.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gfx/effect_registry.h"
#include "engine/ui/image.h"
#include "game/puzzles/piece_animation.h"
#include "game/puzzles/piece_shining.h"
#include "game/puzzles/puzzle_piece.h"
#include "game/puzzles/sprite_outline.h"
#include "game/shell/game_bus.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Steps scenes frame by frame and checks how three piece effects change over time: an outline
// fade, a shine and a glide along a path. The shared base makes the outline material and counts
// the animation-ended event, which the shine tests use to see a run finish once, or not at all
// when stopped. Each effect is started by one call and then advanced by stepping, so expected
// values are written in frame times, with a few frames of tolerance.
class PieceEffectsTest : public testing_support::EngineFixture {
 protected:
  PieceEffectsTest() {
    mat = engine::EffectRegistry::MakeMaterial("Outline", "OutlineGlow");
    // The listener is tied to a component in the test's scene, and its count is how the shine
    // tests tell that a run has ended.
    shell::GameBus::AnimationEndedEvent.AddListener(*scene.CreateObject("Listener").AddComponent<Counter>().self,
                                                    [this] { ++ended; });
  }
  struct Counter : engine::Component {
    Counter* self = this;
  };

  // Starts at scale 0.7 so that a return to full scale shows; `widthDelta` is the width the piece
  // gains when its outline is switched on.
  puzzles::PuzzlePiece& MakePiece(const char* name, float widthDelta = 0) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.Rect().sizeDelta = {200, 100};
    o.Rect().localScale = {0.7f, 0.7f, 1};
    auto& image = o.AddComponent<engine::Image>();
    image.material = mat;  // what the scene gave it: cleared until the outline is switched on
    o.AddComponent<puzzles::SpriteOutline>().mat = mat;
    auto& piece = o.AddComponent<puzzles::PuzzlePiece>();
    piece.widthDelta = widthDelta;
    return piece;
  }
  static float TouchAlpha(const puzzles::PuzzlePiece& p) {
    auto& m = p.GetComponent<engine::Image>()->material;
    // -1 stands both for no material and for a material on which the value was never set.
    return m ? m->GetFloat("_TouchAlpha", -1) : -1;
  }

  std::shared_ptr<engine::Material> mat;
  int ended = 0;
};

TEST_F(PieceEffectsTest, TheOutlineFadesInFromHalfToFullOverHalfASecondOnEachPiecesOwnMaterial) {
  auto& a = MakePiece("A", 12);
  auto& b = MakePiece("B");
  Step();
  EXPECT_EQ(a.GetComponent<engine::Image>()->material, nullptr) << "no outline before it is switched on";
  a.EnableOutline();
  b.EnableOutline();
  // 200 + 12 from widthDelta, and the scale goes from 0.7 to 1 in the same call.
  EXPECT_EQ(a.Rect().Size().x, 212);
  EXPECT_EQ(a.Rect().localScale, Vec3::One());
  auto aMat = a.GetComponent<engine::Image>()->material;
  ASSERT_TRUE(aMat);
  // Each piece needs a material of its own: with a shared one, fading one outline would fade the
  // others too.
  EXPECT_NE(aMat, mat);
  EXPECT_NE(aMat, b.GetComponent<engine::Image>()->material);
  EXPECT_NEAR(TouchAlpha(a), 0.5 + kDt, 1e-4) << "the first step runs at once";
  RunFor(0.25);
  // The value rises by one per second, so 0.25 s adds 0.25 to the first step's 0.5 + kDt.
  EXPECT_NEAR(TouchAlpha(a), 0.75 + kDt, 1e-3);
  RunFor(1.0);
  const float last = TouchAlpha(a);
  EXPECT_GE(last, 1.0f);
  // The last step may overshoot 1 because the value is not cut back, so a small excess is allowed.
  EXPECT_LE(last, 1.0f + 2.5f * float(kDt));
  RunFor(0.5);
  EXPECT_EQ(TouchAlpha(a), last) << "the routine has ended";
  EXPECT_EQ(mat->GetFloat("_TouchAlpha", -1), -1) << "the shared material is left alone";
  // The same piece lights up again at the next level without growing again.
  a.EnableOutline();
  // Still 212, not 224: the width is added once per piece, however often the outline is switched
  // on.
  EXPECT_EQ(a.Rect().Size().x, 212);
}

class ShineTest : public PieceEffectsTest {
 protected:
  ShineTest() {
    engine::SceneObject& board = scene.CreateObject("Board");
    first = &board.CreateChild("First");
    second = &board.CreateChild("Second");
    engine::SceneObject& s = board.CreateChild("Shine");
    // The tilt on x and y must survive; only z is replaced by the angle of the piece's entry.
    s.Rect().localEulerAngles = {5, 6, 0};
    // A sibling after the shine, so that moving it to the front changes its index from 2 to 3.
    board.CreateChild("Later");
    shine = &s.AddComponent<puzzles::PieceShining>();
    shine->myImage = &s.AddComponent<engine::Image>();
    shine->myImage->color = {1, 0.9f, 0.5f, 1};
    shine->speed = 2;
    // Each entry holds the piece's object, the shine's anchored position over it and its z
    // rotation.
    shine->pieces = {{first, {10, 20}, 30}, {second, {-40, 50}, -15}};
    Step();
  }
  float Alpha() const { return shine->myImage->color.a; }
  engine::SceneObject* first = nullptr;
  engine::SceneObject* second = nullptr;
  puzzles::PieceShining* shine = nullptr;
};

TEST_F(ShineTest, ShinesOverThePieceFadesInFastOutSlowAndThenRaisesAnimationEnded) {
  EXPECT_EQ(Alpha(), 0) << "hidden at start";
  shine->Shine(*second);
  EXPECT_EQ(shine->Rect().anchoredPosition, (Vec2{-40, 50}));
  EXPECT_EQ(shine->Rect().localEulerAngles, (Vec3{5, 6, -15}));
  EXPECT_FALSE(shine->myImage->raycastTarget);
  RunFor(0.3);
  // The shine waits about 0.33 s before fading in, so it is still invisible at 0.3 s.
  EXPECT_EQ(Alpha(), 0);
  // Fade-in: each frame a share speed * 5 * dt of the way to 1, until 0.9 (13 frames at speed 2).
  double t = 0, peakAt = 0;
  float peak = 0;
  // The 3 s limit ends the loop if the event never comes; the checks below then fail instead of
  // the test hanging.
  while (ended == 0 && t < 3) {
    Step();
    t += kDt;
    if (Alpha() > peak) peak = Alpha(), peakAt = t;
  }
  EXPECT_EQ(shine->Owner().SiblingIndex(), 3) << "moved in front";
  EXPECT_GE(peak, 0.9f);
  // Time is counted from 0.3 s after the call, so 0.03 of the initial wait is left before the 13
  // frames of fade-in.
  EXPECT_NEAR(peakAt, 0.03 + 13 * kDt, 2.5 * kDt);
  // Fade-out at 2.5 times less speed: from above 0.9 to 0.1, about 32 frames.
  EXPECT_NEAR(t - peakAt, 32 * kDt, 3 * kDt);
  EXPECT_EQ(ended, 1);
  // The fade-out stops near 0.1, then alpha is set to exactly 0 while the colour itself is kept.
  EXPECT_EQ(shine->myImage->color, (engine::Color{1, 0.9f, 0.5f, 0}));
  RunFor(1);
  EXPECT_EQ(ended, 1);
}

TEST_F(ShineTest, ASecondSnapRestartsTheShineOnThatPieceWithOnlyOneEndEvent) {
  shine->Shine(*first);
  RunFor(0.2);
  shine->Shine(*second);
  EXPECT_EQ(shine->Rect().anchoredPosition, (Vec2{-40, 50}));
  RunFor(0.33 + 0.2);
  EXPECT_EQ(ended, 0);
  RunFor(1.5);
  // By now both runs would have had time to finish, so a count of one shows that the second call
  // replaced the first run.
  EXPECT_EQ(ended, 1);
}

TEST_F(ShineTest, TheBackButtonStopsTheShineAndNothingIsRaised) {
  shine->Shine(*first);
  // Half a second is past the initial wait, so the shine is stopped in the middle of its fade-in.
  RunFor(0.5);
  shine->OnBtnBackClick();
  RunFor(2);
  EXPECT_EQ(ended, 0);
}

TEST_F(ShineTest, APieceWithoutPlacementOrAStillFadeStillEndsTheShine) {
  engine::SceneObject& stranger = scene.CreateObject("Stranger");
  // With speed 0 the fade's share per frame is 0, so alpha alone could never reach its limits; the
  // run must still end, or whatever waits for the event would wait forever.
  shine->speed = 0;
  shine->Shine(stranger);
  RunFor(3);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(log.Errors(), 2);
}

class GlideTest : public PieceEffectsTest {
 protected:
  GlideTest() {
    slot = &scene.CreateObject("Slot").AddComponent<puzzles::PieceAnimation>();
    piece = &scene.CreateObject("Piece");
    piece->Rect().SetPosition({100, 100, 0});
    piece->Rect().localZ = 0;
    Step();
  }
  puzzles::PieceAnimation* slot = nullptr;
  engine::SceneObject* piece = nullptr;
};

TEST_F(GlideTest, WithoutWaypointsThePieceStaysOnTheSlot) {
  slot->StartMoving(*piece, {900, 500});
  RunFor(1);
  EXPECT_EQ(piece->Rect().Position(), (Vec3{100, 100, 0}));
  EXPECT_FALSE(slot->isAnimating());
  // An empty path is a normal case: nothing moves and nothing is logged.
  EXPECT_EQ(log.Count("PieceAnimation > StartMoving"), 0);
}

TEST_F(GlideTest, OneWaypointGivesKeysAtTheStartTheWaypointAndTheTargetAndTheGlideEndsOnTheTarget) {
  engine::SceneObject& w = scene.CreateObject("Waypoint");
  w.Rect().SetPosition({400, 700, 0});
  slot->gameObjects = {&w};
  slot->StartMoving(*piece, {900, 500});
  EXPECT_EQ(log.Count("PieceAnimation > StartMoving", engine::LogLevel::Error), 1);
  ASSERT_EQ(slot->curveX1.Length(), 3u);
  const auto& kx = slot->curveX1.Keys();
  const auto& ky = slot->curveY1.Keys();
  EXPECT_FLOAT_EQ(kx[0].time, -0.5f);
  EXPECT_FLOAT_EQ(kx[1].time, 0);
  // Curve time runs from -0.5 through 0 at the waypoint to 0.9 at the target. Reaching 0 after
  // 0.25 s means about two units a second, so the whole 1.4 takes about 0.7 s, just inside the
  // 0.75 s run below.
  EXPECT_FLOAT_EQ(kx[2].time, 0.9f);
  EXPECT_EQ((Vec2{kx[0].value, ky[0].value}), (Vec2{100, 100}));
  EXPECT_EQ((Vec2{kx[1].value, ky[1].value}), (Vec2{400, 700}));
  EXPECT_EQ((Vec2{kx[2].value, ky[2].value}), (Vec2{900, 500}));
  EXPECT_TRUE(slot->isAnimating());
  RunFor(0.25);
  EXPECT_LT(Vec3::Distance(piece->Rect().Position(), {400, 700, 0}), 30) << "about at the waypoint after 0.25 s";
  RunFor(0.5);
  EXPECT_FALSE(slot->isAnimating());
  // The end is held to a far tighter tolerance than the waypoint, as the piece must finish on the
  // target itself.
  EXPECT_LT(Vec3::Distance(piece->Rect().Position(), {900, 500, 0}), 0.01f);
}

}  // namespace
