// The completion backdrop: full-rate spin, the stepped slow-down, and what stopping it does when.
#include "game/celebration/bg_complete.h"

#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

using celebration::BgComplete;

class BgCompleteTest : public testing_support::EngineFixture {
 protected:
  BgCompleteTest() {
    backdrop = &scene.CreateObject("BgComplete");
    salut = &backdrop->CreateChild("Salut");
    animator = &backdrop->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(R"({
      "states": [{"name": "Hidden"}, {"name": "Spin"}, {"name": "Slow"}],
      "transitions": [{"to": "Spin", "trigger": "StartRotation"}, {"to": "Slow", "trigger": "StopRotation"}]
    })", "Backdrop"));
    bg = &backdrop->AddComponent<BgComplete>();
    bg->animator = animator;
    bg->salut = salut;
    Step();  // starts: remembers the rate and hides itself
  }
  float Angle() const { return salut->Rect().localEulerAngles.z; }

  engine::SceneObject* backdrop = nullptr;
  engine::SceneObject* salut = nullptr;
  engine::Animator* animator = nullptr;
  BgComplete* bg = nullptr;
};

TEST_F(BgCompleteTest, SpinsOneSecondAtFullRateThenStepsDownToAStopAndHides) {
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(bg->startSpeed, 10);

  bg->StartRotation();
  EXPECT_TRUE(backdrop->ActiveSelf());
  EXPECT_TRUE(bg->rotate);
  EXPECT_TRUE(animator->Enabled());
  RunFor(0.5);
  EXPECT_EQ(animator->CurrentStateName(), "Spin");
  EXPECT_NEAR(Angle(), 30, 1.5);  // 10 turns a minute are 60 degrees a second
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);

  RunFor(0.55);  // the spin's time is up: the slow-down has begun
  EXPECT_FALSE(bg->rotationCorutine);
  EXPECT_EQ(animator->CurrentStateName(), "Slow");
  EXPECT_LT(bg->rotationsPerMinute, 10);

  // 0.15 less every 0.1 s: about half a turn a minute lost per 0.3 s.
  float before = bg->rotationsPerMinute;
  RunFor(1.0);
  EXPECT_NEAR(before - bg->rotationsPerMinute, 1.5f, 0.16f);

  // 10 / 0.15 = 67 steps, about 6.7 s from the start of the slow-down.
  RunFor(5.0);
  EXPECT_TRUE(backdrop->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_FALSE(bg->rotate);
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
  EXPECT_FALSE(animator->Enabled());
}

TEST_F(BgCompleteTest, StopAfterTheAutomaticSlowDownOnlyHidesTheBurstWhenAsked) {
  bg->StartRotation();
  RunFor(1.5);
  float rate = bg->rotationsPerMinute;
  bg->StopRotation(false);  // no spin routine is recorded any more: no second slow-down
  RunFor(1.0);
  EXPECT_NEAR(rate - bg->rotationsPerMinute, 1.5f, 0.16f);
  EXPECT_TRUE(salut->ActiveSelf());
  bg->StopRotation(true);
  EXPECT_FALSE(salut->ActiveSelf());
  RunFor(6.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(BgCompleteTest, StopOnAHiddenBackdropStartsNothing) {
  bg->StopRotation(true);
  EXPECT_FALSE(salut->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
  // The next start shows the burst again.
  bg->StartRotation();
  EXPECT_TRUE(salut->ActiveSelf());
}

TEST_F(BgCompleteTest, WithoutATimeItSpinsUntilStopped) {
  bg->time = 0;
  bg->StartRotation();
  RunFor(10.0);
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
  EXPECT_TRUE(bg->rotate);
  EXPECT_NEAR(Angle(), 600, 10);
  bg->StopRotation(false);
  RunFor(0.5);
  EXPECT_LT(bg->rotationsPerMinute, 10);
  RunFor(7.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(BgCompleteTest, StoppingAtALevelStartHaltsTheSpinAndSlowsDown) {
  bg->StartRotation();
  RunFor(0.5);
  bg->StopRotation(true);
  EXPECT_FALSE(salut->ActiveSelf());
  EXPECT_FALSE(bg->rotationCorutine);
  RunFor(0.6);  // the cancelled spin's own slow-down never comes: one step every 0.1 s only
  EXPECT_NEAR(10 - bg->rotationsPerMinute, 0.9f, 0.16f);
  RunFor(7.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
}

TEST_F(BgCompleteTest, ASecondStartReplacesTheRecordedSpinButTheFirstStillSlowsItDownOnTime) {
  bg->StartRotation();
  RunFor(0.5);
  engine::RoutineHandle first = bg->rotationCorutine;
  bg->StartRotation();
  EXPECT_NE(bg->rotationCorutine, first);
  RunFor(0.55);  // the first spin's second is up
  EXPECT_LT(bg->rotationsPerMinute, 10);
  RunFor(8.0);
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
}

TEST_F(BgCompleteTest, HiddenFromOutsideMidwayTheNextCelebrationSpinsAtTheFullRate) {
  bg->StartRotation();
  RunFor(3.0);
  backdrop->SetActive(false);  // the back button
  bg->StartRotation();
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(bg->rotationsPerMinute, 10);
  EXPECT_TRUE(bg->rotate);
}

TEST_F(BgCompleteTest, ShownBeforeItsFirstFrameItStillCelebrates) {
  engine::SceneObject& other = scene.CreateObject("Other");
  auto& fresh = other.AddComponent<BgComplete>();
  fresh.StartRotation();
  Step();
  EXPECT_TRUE(other.ActiveSelf());
  EXPECT_TRUE(fresh.rotate);
}

}  // namespace
