/*
 * Exercises tweens and sequences by running frames and reading back the properties they write. The
 * factories take a target and a set of options and return a handle that stays usable after the
 * tween has ended. Every test starts from the same fresh object and checks values at chosen times,
 * along with callbacks and the count of active tweens. Early tests cover one tween's life: delay,
 * loops, completion, killing and pausing. Later ones cover sequences, the individual factories,
 * and when the engine needs a frame at all.
 */
#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/motion/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Tween;

// Frames of 1/8 s: binary-exact, so timings land on the frames they name.
constexpr double kFrame = 0.125;

// Holds a piece and a reference to its rect. The rect member is initialised from piece, so it has
// to stay declared after it.
class TweenTest : public testing_support::EngineFixture {
 protected:
  engine::SceneObject& piece = scene.CreateObject("Piece");
  engine::UiRect& rect = piece.Rect();
  // Whole eighths of a second should be passed in, so that a run ends exactly on a frame.
  void Run(double seconds) { RunFor(seconds, kFrame); }
};

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  Tween::Scale(rect, {.to = {2, 2, 1}, .duration = 1, .delay = 0.5f, .ease = Ease::Linear});
  Run(0.25);
  EXPECT_EQ(rect.localScale.x, 1) << "nothing moves during the delay";
  rect.localScale = {1.5f, 1.5f, 1};  // changed before the tween starts
  // At 1 s the tween is halfway through its second, going from the changed 1.5 to 2, hence 1.75. A
  // start taken at creation would give 1.5.
  Run(0.75);
  EXPECT_FLOAT_EQ(rect.localScale.x, 1.75f);
  Run(1);
  EXPECT_FLOAT_EQ(rect.localScale.x, 2);
  // A finished tween leaves the active list without being killed.
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutExpoAndCompletionRunsOnce) {
  int completions = 0;
  Tween t = Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .onComplete = [&] { ++completions; }});
  Run(0.5);
  // The ease gives 1 - 2^-5 = 0.96875 at half time.
  EXPECT_NEAR(rect.anchoredPosition.x, 96.875f, 1e-3f);
  Run(2);
  // Compared exactly: the last step must write the end value itself, not a rounded approximation
  // of it.
  EXPECT_EQ(rect.anchoredPosition.x, 100);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
  // The value -1 lies outside the tween's range, so a missing onValue call would be noticed.
  float value = -1;
  Tween::Float({.start = 0,
                .to = 10,
                .duration = 1,
                .ease = Ease::Linear,
                .loops = 2,
                .loopType = engine::LoopType::Yoyo,
                .onValue = [&](float v) { value = v; }});
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  // At 1.25 s the second loop is a quarter done, running from 10 back to 0.
  Run(0.75);
  EXPECT_FLOAT_EQ(value, 7.5f) << "at 1.25 s, on the way back";
  Run(1);
  EXPECT_FLOAT_EQ(value, 0) << "an even number of yoyo loops ends where it started";
  EXPECT_EQ(Tween::ActiveCount(), 0u);

  Tween forever = Tween::Rotate(rect, {.to = 10,
                                       .duration = 1,
                                       .ease = Ease::Linear,
                                       .loops = engine::kLoopForever,
                                       .loopType = engine::LoopType::Yoyo});
  // At 3.25 s the fourth loop is a quarter done. Loops two and four run backwards, so the angle is
  // 10 * 0.75 = 7.5.
  Run(3.25);
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 7.5f);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, TweenStartedOnCompletionTakesTheLeftoverTime) {
  // A pulse chained by completion: up in 0.5 s, then down in 0.5 s, in frames of 0.2 s.
  bool down = false;
  Tween::ScaleXY(
      rect, {.to = {2, 2}, .duration = 0.5f, .ease = Ease::Linear, .onComplete = [&] {
               // Made inside the completion callback, so it starts from the scale of 2 that the
               // first tween has just written. The time left in that frame must be passed on to
               // it.
               Tween::ScaleXY(
                   rect, {.to = {1, 1}, .duration = 0.5f, .ease = Ease::Linear, .onComplete = [&] { down = true; }});
             }});
  // The third frame ends at 0.6 s, and the first tween ended at 0.5 s. The remaining 0.1 s is a
  // fifth of the way from 2 to 1.
  Step(3, 0.2);
  EXPECT_FLOAT_EQ(rect.localScale.x, 1.8f) << "0.1 s into the way down at 0.6 s";
  // Five frames make 1 s, exactly the two durations together. A chain that dropped the leftover
  // 0.1 s would still be running.
  Step(2, 0.2);
  EXPECT_TRUE(down) << "the chain ends at 1.0 s, not a frame later";
}

// Starts, from its first Update, a tween and a routine wait of the same length and notes the frame each ends.
class TimerPair : public engine::Component {
 public:
  engine::UiRect* rect = nullptr;
  // The value -1 means the timer has not ended yet.
  std::int64_t tweenEnd = -1, waitEnd = -1;

 protected:
  void Update() override {
    // Update runs each frame, while the pair must be started just once.
    if (started_) return;
    started_ = true;
    Tween::AnchorMoveX(*rect, {.to = 10, .duration = 1, .onComplete = [this] { tweenEnd = engine::Time::FrameCount(); }});
    // The pointer is passed as a parameter because a coroutine keeps copies of its parameters but
    // not of a lambda's captures. The lambda object is a temporary and would be gone when the wait
    // resumes.
    StartRoutine([](TimerPair* self) -> engine::Routine {
      co_await engine::Wait(1);
      self->waitEnd = engine::Time::FrameCount();
    }(this));
  }

 private:
  bool started_ = false;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameEndsOnTheSameFrameAsARoutineWaitOfItsLength) {
  auto& pair = piece.AddComponent<TimerPair>();
  pair.rect = &rect;
  Run(2);
  // Without this check the comparison below would also pass if neither timer had ended and both
  // were still -1.
  ASSERT_GT(pair.waitEnd, 0);
  EXPECT_EQ(pair.tweenEnd, pair.waitEnd) << "a tween-built timer lost a frame";
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  engine::SceneObject& other = scene.CreateObject("Other");
  auto& image = piece.AddComponent<engine::Image>();
  bool completed = false, killed = false;
  Tween::Scale(rect, {.to = {2, 2, 2}, .onComplete = [&] { completed = true; }, .onKill = [&] { killed = true; }});
  Tween::Fade(image, {.to = 0});
  // This tween belongs to another object, so it has to survive KillTarget and be ended by KillAll.
  Tween keep = Tween::Rotate(other.Rect(), {.to = 90, .duration = 5});
  Run(0.25);

  EXPECT_TRUE(Tween::IsTweening(piece));
  // The fade targets the image component, yet it counts for the object that carries it.
  EXPECT_EQ(Tween::KillTarget(piece), 2) << "the object's own tweens and its image's fade";
  // A plain kill calls onKill but not onComplete, and leaves the property where it was.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  float frozen = rect.localScale.x;
  Run(1);
  EXPECT_EQ(rect.localScale.x, frozen);
  EXPECT_TRUE(keep.IsActive());

  Tween::Scale(rect, {.to = {3, 3, 3}, .duration = 1});
  // The two are the new scale tween and the rotation of the other object. Both must write their
  // end values, though no frame has run since the scale tween was made.
  EXPECT_EQ(Tween::KillAll(/*complete=*/true), 2);
  EXPECT_EQ(rect.localScale.x, 3) << "killing with completion jumps to the end";
  EXPECT_EQ(other.Rect().localEulerAngles.z, 90);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, IndependentTweenOutlivesKillByTarget) {
  // A piece's flight goes on when its other tweens are stopped by a drag.
  Tween flight = Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .independent = true});
  Tween::Scale(rect, {.to = {2, 2, 2}});
  // An independent tween is skipped by KillTarget and also by IsTweening, so an object can report
  // no tweening while it is still moving.
  EXPECT_EQ(Tween::KillTarget(piece), 1);
  EXPECT_TRUE(flight.IsActive());
  EXPECT_FALSE(Tween::IsTweening(piece));
  Run(1);
  EXPECT_EQ(rect.anchoredPosition.x, 100);
}

TEST_F(TweenTest, KillById) {
  Tween::Scale(rect, {.to = {2, 2, 2}, .id = "ButtonFeedback"});
  Tween::Rotate(rect, {.to = 10, .id = "Other"});
  // The id selects one of two tweens on the same target.
  EXPECT_EQ(Tween::KillId("ButtonFeedback"), 1);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsSilently) {
  bool called = false;
  Tween t =
      Tween::AnchorMove(rect, {.to = {50, 50}, .onComplete = [&] { called = true; }, .onKill = [&] { called = true; }});
  Run(0.25);
  // Destroying the object ends its tween with neither onComplete nor onKill, unlike an explicit
  // kill.
  piece.Destroy();
  Run(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // operations on the dead handle are no-ops
  t.Complete();
  t.Pause();
  // A handle whose tween is gone reports a duration of 0.
  EXPECT_EQ(t.Duration(), 0);
}

TEST_F(TweenTest, RealtimeTweensIgnoreTheTimeScale) {
  engine::SceneObject& other = scene.CreateObject("Other");
  engine::Time::SetTimeScale(0.5f);
  Tween real = Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .ease = Ease::Linear, .realtime = true});
  Tween::AnchorMoveX(other.Rect(), {.to = 100, .duration = 1, .ease = Ease::Linear});
  // Run counts unscaled time: the realtime tween gets its full second, while the other gets half a
  // second and stops at 50.
  Run(1);
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(rect.anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(other.Rect().anchoredPosition.x, 50);
  // The time scale is global, so it is put back for the tests that follow. EXPECT does not leave
  // the function on failure, so this line is still reached.
  engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, PauseCompleteAndRemovingTheCompletionAction) {
  bool done = false;
  Tween t = Tween::AnchorMoveY(rect, {.to = -300, .duration = 1.5f, .delay = 5, .onComplete = [&] { done = true; }});
  Run(1);
  // Paused 1 s into its delay of 5 s. The ten seconds below must not count, so 4 s of delay are
  // left.
  t.Pause();
  t.OnComplete(nullptr);  // halting a completion sequence
  Run(10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(rect.anchoredPosition.y, 0);
  t.Play();
  // The remaining delay of 4 s plus the duration of 1.5 s make 5.5 s, which fits into these 6 s.
  Run(6);
  EXPECT_EQ(rect.anchoredPosition.y, -300);
  EXPECT_FALSE(done);

  bool completed = false;
  Tween c = Tween::Scale(rect, {.to = {4, 4, 4}, .delay = 1, .onComplete = [&] { completed = true; }});
  // Applies the end value and calls onComplete within the call itself, with no frame needed.
  c.Complete();
  EXPECT_TRUE(completed);
  EXPECT_EQ(rect.localScale.x, 4) << "completing during the delay still applies the end value";
}

TEST_F(TweenTest, FromRelativeJumpsAtOnceAndComesBack) {
  rect.anchoredPosition = {10, 20};
  // With from and relative together, the offset is added to the current position to get the start,
  // (10, 20 - 1000), and the tween runs back to the original position.
  Tween::AnchorMove(rect, {.to = {0, -1000}, .duration = 1, .relative = true, .from = true});
  EXPECT_EQ(rect.anchoredPosition.y, -980) << "a from tween shows its start at once";
  Run(1);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{10, 20}));
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnTheStartRotation) {
  rect.localEulerAngles.z = 5;
  float maxSwing = 0;
  Tween::PunchRotation(rect, {.punch = 15, .duration = 0.5f, .onUpdate = [&] {
                                maxSwing = std::max(maxSwing, std::abs(rect.localEulerAngles.z - 5));
                              }});
  // Frames of 1/64 s give 32 samples of the swing. The usual 1/8 s would give just four and could
  // miss its peaks.
  RunFor(0.5, 1.0 / 64);
  EXPECT_GT(maxSwing, 5);
  EXPECT_LE(maxSwing, 15);
  // An exact comparison: the tween has to restore the start angle, not merely fade out close to
  // it.
  EXPECT_EQ(rect.localEulerAngles.z, 5);
}

TEST_F(TweenTest, SequenceTimingAndCallbacks) {
  std::vector<std::string> events;
  auto s = engine::Sequence::Create({.onComplete = [&] { events.push_back("done"); }});
  // The move takes 0 to 1 s with the scale joined at its start, the interval lasts until 1.5 s,
  // the callback fires there, and the last move ends at 2.5 s.
  s.Append(Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .ease = Ease::Linear}))
      .Join(Tween::Scale(rect, {.to = {2, 2, 2}, .duration = 0.5f, .ease = Ease::Linear}))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(Tween::AnchorMoveX(rect, {.to = 0, .duration = 1, .ease = Ease::Linear}));
  EXPECT_DOUBLE_EQ(s.Duration(), 2.5);
  Run(0.5);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
  EXPECT_FLOAT_EQ(rect.localScale.x, 2);
  // At 1.5 s the callback is exactly due and must fire in this frame.
  Run(1);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100) << "resting in the interval";
  EXPECT_EQ(events, std::vector<std::string>{"callback"});
  // The last move has done half its second from 100 to 0. A start read when it was built would
  // have been 0, leaving nothing to move.
  Run(0.5);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50) << "the last tween took its start when it began";
  Run(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceAcrossOneLargeFrameFiresEachCallbackOnce) {
  int calls = 0;
  bool done = false;
  auto s = engine::Sequence::Create({.onComplete = [&] { done = true; }});
  s.Append(Tween::AnchorMoveX(rect, {.to = 100, .duration = 1}))
      .AppendCallback([&] { ++calls; })
      .Append(Tween::AnchorMoveX(rect, {.to = -50, .duration = 1}));
  // One frame covers the whole two-second timeline, so the parts must still be applied in order
  // for x to end at -50.
  Step(1, 5.0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(done);
  EXPECT_EQ(rect.anchoredPosition.x, -50);
}

TEST_F(TweenTest, CurveAsEaseAndInsertAtATime) {
  // A pulse: the curve goes up to 1 and back to 0, so the tween ends where it started.
  engine::Curve pulse;
  pulse.AddKey(0, 0);
  pulse.AddKey(0.5f, 1);
  pulse.AddKey(1, 0);
  // A curve takes the place of a named ease, and the angle is its value times 30.
  Tween::Rotate(rect, {.to = 30, .duration = 1, .curve = pulse});
  Run(0.5);
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 30);
  Run(0.5);
  // The end of a tween with a curve is the curve's value at 1, here 0, and not the target of 30.
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 0);

  auto s = engine::Sequence::Create();
  // Insert places the tween at an absolute time, so the sequence lasts 1.5 + 1 = 2.5 s, although
  // nothing else fills the time before it.
  s.Insert(1.5f, Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .ease = Ease::Linear})).InsertCallback(0.25f, [&] {
    rect.anchoredPosition.y = 7;
  });
  EXPECT_DOUBLE_EQ(s.Duration(), 2.5);
  // At 1.25 s the callback has set y, and x has not moved because its tween begins at 1.5 s. After
  // another 0.75 s it is half done.
  Run(1.25);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{0, 7}));
  Run(0.75);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
}

TEST_F(TweenTest, LoopingSequenceRestartsFromItsStartValues) {
  // A button's idle wobble: lean to 7 degrees and back, forever.
  auto idle = engine::Sequence::Create({.loops = engine::kLoopForever, .paused = true});
  idle.Append(Tween::Rotate(rect, {.to = 7, .duration = 2.5f, .ease = Ease::Linear}))
      .Append(Tween::Rotate(rect, {.to = 0, .duration = 2.5f, .ease = Ease::Linear}));
  Run(1);
  EXPECT_EQ(rect.localEulerAngles.z, 0) << "made paused";
  idle.Restart();
  // One loop takes 5 s. A further 1.25 s is half of the first lean in the second loop, so the
  // angle is 3.5, provided the restart began again from 0.
  Run(5 + 1.25);
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 3.5f);
  // Now 3.75 s into the loop, which is 1.25 s into the way back from 7, so the same 3.5 is reached
  // from the other side.
  Run(2.5);
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 3.5f) << "on the way back in the second loop";
  idle.Pause();
  Run(1);
  EXPECT_FLOAT_EQ(rect.localEulerAngles.z, 3.5f);
  // A paused sequence is not counted as playing, although it has not ended.
  EXPECT_EQ(Tween::PlayingCount(), 0u);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
  auto s = engine::Sequence::Create({.loops = 2, .loopType = engine::LoopType::Yoyo});
  s.Append(Tween::AnchorMoveX(rect, {.to = 100, .duration = 1, .ease = Ease::Linear}))
      .Append(Tween::AnchorMoveY(rect, {.to = 40, .duration = 1, .ease = Ease::Linear}));
  // Forward playback takes 2 s. At 2.5 s the sequence is 0.5 s into the way back, the same pose as
  // at 1.5 s forward: y is half of 40 and x is still 100.
  Run(2.5);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 20);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
  // At 3.5 s the pose is that of 0.5 s forward, so the second tween must be undone completely
  // while the first is half undone.
  Run(1);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0);
  Run(1);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, EveryTransformTweenWritesItsOwnProperty) {
  // Each factory, halfway through a linear second: the property it names has moved halfway, no other.
  struct Case {
    // A factory to start and a reader for the property it should write. The name is used for the
    // object and failure messages, and its first letter also selects the expected size of the
    // change.
    const char* name;
    std::function<void(engine::UiRect&)> start;
    std::function<float(const engine::UiRect&)> read;
  };
  // No case sets a duration, so the halfway point at 0.5 s also relies on the default of one
  // second.
  const Case cases[] = {
      {"Move",
       [](engine::UiRect& r) {
         // Relative, so the object's own starting position does not matter.
         Tween::Move(r, {.to = {100, 0, 0}, .ease = Ease::Linear, .relative = true});
       },
       [](const engine::UiRect& r) { return r.Position().x; }},
      {"LocalMove",
       [](engine::UiRect& r) {
         Tween::LocalMove(r, {.to = {100, 0, 0}, .ease = Ease::Linear, .relative = true});
       },
       [](const engine::UiRect& r) { return r.LocalPosition().x; }},
      {"AnchorMove",
       [](engine::UiRect& r) {
         Tween::AnchorMove(r, {.to = {100, 0}, .ease = Ease::Linear});
       },
       [](const engine::UiRect& r) { return r.anchoredPosition.x; }},
      {"AnchorMoveY", [](engine::UiRect& r) { Tween::AnchorMoveY(r, {.to = 100, .ease = Ease::Linear}); },
       [](const engine::UiRect& r) { return r.anchoredPosition.y; }},
      {"Scale",
       [](engine::UiRect& r) {
         Tween::Scale(r, {.to = {3, 1, 1}, .ease = Ease::Linear});
       },
       [](const engine::UiRect& r) { return r.localScale.x; }},
      {"ScaleXY",
       [](engine::UiRect& r) {
         Tween::ScaleXY(r, {.to = {1, 3}, .ease = Ease::Linear});
       },
       [](const engine::UiRect& r) { return r.localScale.y; }},
      {"Rotate", [](engine::UiRect& r) { Tween::Rotate(r, {.to = 100, .ease = Ease::Linear}); },
       [](const engine::UiRect& r) { return r.localEulerAngles.z; }},
      {"RotateEuler",
       [](engine::UiRect& r) {
         Tween::RotateEuler(r, {.to = {100, 0, 0}, .ease = Ease::Linear});
       },
       [](const engine::UiRect& r) { return r.localEulerAngles.x; }},
  };
  for (const Case& c : cases) {
    engine::SceneObject& o = scene.CreateObject(c.name);
    // The change is measured against the value before the start, since scales begin at 1 and not
    // at 0.
    const float before = c.read(o.Rect());
    c.start(o.Rect());
    Run(0.5);
    // Names with a capital S are the scale cases: they go from 1 to 3, so half is 1, which is 50 *
    // 0.02. The others cover 100 and have moved 50.
    EXPECT_FLOAT_EQ(c.read(o.Rect()) - before, 50 * (c.name[0] == 'S' ? 0.02f : 1)) << c.name;
    EXPECT_EQ(o.Rect().localScale.z, 1) << c.name;
    // Half-finished tweens are dropped so that they do not run on into the next case.
    Tween::KillAll();
  }
}

TEST_F(TweenTest, ColourAndCanvasGroupFades) {
  auto& image = piece.AddComponent<engine::Image>();
  auto& group = piece.AddComponent<engine::CanvasGroup>();
  // The start colour is given, so the image's own colour has no influence: red goes from 1 to 0
  // and alpha from 1 to 0.5, which makes 0.5 and 0.75 halfway.
  Tween::Tint(image, {.start = engine::Color{1, 1, 1, 1}, .to = {0, 0, 1, 0.5f}, .duration = 1, .ease = Ease::Linear});
  Tween::Fade(group, {.to = 0, .duration = 1, .ease = Ease::Linear});
  Run(0.5);
  EXPECT_FLOAT_EQ(image.color.r, 0.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
}

TEST_F(TweenTest, APlayingTweenEvenInItsDelayNeedsEveryFrameAndAPausedOrFinishedOneNone) {
  // Infinity is the answer when nothing is scheduled, and 0 means that a frame is wanted at once.
  const double never = std::numeric_limits<double>::infinity();
  Tween t = Tween::Scale(rect, {.to = {2, 2, 1}, .duration = 1, .delay = 0.5f});
  EXPECT_EQ(engine.SecondsUntilDue(), 0) << "in its delay";
  // At 0.75 s the delay of 0.5 s is over and the scale is a quarter done.
  Run(0.75);
  EXPECT_EQ(engine.SecondsUntilDue(), 0) << "moving";
  t.Pause();
  EXPECT_EQ(engine.SecondsUntilDue(), never) << "paused";
  t.Play();
  // Another second brings the tween to 1.75 s, past its end at 1.5 s.
  Run(1);
  EXPECT_EQ(engine.SecondsUntilDue(), never) << "finished";
}

}  // namespace
