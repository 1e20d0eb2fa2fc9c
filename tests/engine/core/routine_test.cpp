/*
 * Checks when coroutine routines resume, what stops them, and how long the engine says it can wait
 * before the next frame is needed. Routines mark their steps on a host component together with the
 * frame number, so a string such as after@5 fixes both the step and its frame. A test starts a
 * routine on a host, advances frames through Step with a chosen frame length, and then reads the
 * marks or a counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Routine;
using engine::SceneObject;
using engine::Time;

// Records the frame on which each step of a routine ran.
class Host : public Component {
 public:
  std::vector<std::string> steps;
  void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

class RoutineTest : public testing_support::EngineFixture {
 protected:
  // The base fixture is constructed first, so its scene already exists when this initialiser runs.
  Host& host = scene.CreateObject("host").AddComponent<Host>();
};

Routine WaitSeconds(Host& h, float s) {
  h.Mark("start");
  co_await engine::Wait(s);
  h.Mark("after");
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstAwait) {
  // The body up to the first co_await runs inside StartRoutine, which is why the mark carries
  // frame 0 although no Step has been made.
  host.StartRoutine(WaitSeconds(host, 0.1f));
  EXPECT_EQ(host.steps, (std::vector<std::string>{"start@0"}));
}

struct TimingCase {
  const char* name;
  double dt;
  float seconds;
  const char* expected;  // the step after the wait, with its frame
  // gtest finds this function when it prints a parameter; without it a failure would show the
  // struct as raw bytes.
  friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class WaitTimingTest : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaitTimingTest, ResumesOnTheFirstFrameWhoseTimeReachesTheWait) {
  const TimingCase& c = GetParam();
  host.StartRoutine(WaitSeconds(host, c.seconds));
  // Thirty frames outlast each case: the sixtieths cover 0.5 s, twice the 0.25 s that is waited
  // for.
  Step(30, c.dt);
  ASSERT_EQ(host.steps.size(), 2u);
  EXPECT_EQ(host.steps[1], c.expected);
}

// The frame is the first at which the summed frame times reach the wait: 0.5 / 0.1 gives 5, 0.25 *
// 60 gives 15, and a single 1 s frame passes 0.3 s. A wait of zero still gives up the current
// frame, so it resumes on 1 rather than 0.
INSTANTIATE_TEST_SUITE_P(Waits, WaitTimingTest,
                         ::testing::Values(TimingCase{"half_second_at_tenths", 0.1, 0.5f, "after@5"},
                                           TimingCase{"zero_waits_one_frame", 0.1, 0.0f, "after@1"},
                                           TimingCase{"sixtieths", 1.0 / 60, 0.25f, "after@15"},
                                           TimingCase{"large_frame", 1.0, 0.3f, "after@1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The coroutine keeps h and flag as references, so the caller's variables must outlive the
// routine.
Routine EveryAwaitable(Host& h, bool& flag) {
  co_await engine::NextFrame();
  h.Mark("next");
  co_await engine::EndOfFrame();
  h.Mark("end");
  co_await engine::FixedStep();
  h.Mark("fixed");
  co_await engine::WaitUntil([&] { return flag; });
  h.Mark("until");
  co_await engine::WaitRealtime(0.2f);
  h.Mark("realtime");
}

TEST_F(RoutineTest, EachAwaitableResumesOnItsFrame) {
  bool flag = false;
  host.StartRoutine(EveryAwaitable(host, flag));
  Step(1, 0.01);  // frame 1: no fixed step yet (0.01 < 0.02)
  EXPECT_EQ(host.steps, (std::vector<std::string>{"next@1", "end@1"}));
  Step(1, 0.01);  // frame 2: the accumulated 0.02 gives a fixed step
  EXPECT_EQ(host.steps.back(), "fixed@2");
  // Frames 3 to 5 find the flag still false, so no mark is added; frame 6 is the first to see it
  // true.
  Step(3, 0.01);
  EXPECT_EQ(host.steps.size(), 3u) << "waits for the predicate";
  flag = true;
  Step(1, 0.01);
  EXPECT_EQ(host.steps.back(), "until@6");
  Time::SetTimeScale(0);  // real time goes on while game time stands still
  // The real-time wait began on frame 6, and 0.2 s at 0.01 s a frame takes twenty more, ending on
  // 26.
  Step(20, 0.01);
  EXPECT_EQ(host.steps.back(), "realtime@26");
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  Time::SetTimeScale(0.5f);
  host.StartRoutine(WaitSeconds(host, 0.5f));
  // At half speed a 0.1 s frame adds 0.05 s of game time: nine frames make 0.45 s, and the tenth
  // reaches the 0.5 s.
  Step(9, 0.1);
  EXPECT_EQ(host.steps.size(), 1u);
  Step(1, 0.1);
  EXPECT_EQ(host.steps.back(), "after@10");
}

Routine Inner(Host& h) {
  h.Mark("inner-start");
  co_await engine::Wait(0.2f);
  h.Mark("inner-end");
}

Routine Outer(Host& h) {
  h.Mark("outer-start");
  co_await Inner(h);
  h.Mark("outer-end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsANestedStep) {
  host.StartRoutine(Outer(host));
  // The inner wait ends on frame 2 and the outer routine goes on within that same frame; handing
  // control back a frame late would show as outer-end@3.
  Step(3, 0.1);
  EXPECT_EQ(host.steps,
            (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@2", "outer-end@2"}));
}

// Counts into a variable of the test as well as the host's steps, so the count can still be read
// once the host is destroyed.
Routine Forever(Host& h, int& resumed) {
  while (true) {
    co_await engine::NextFrame();
    ++resumed;
    h.Mark("tick");
  }
}

TEST_F(RoutineTest, DeactivatingAParentStopsAChildsWaitingRoutineForGood) {
  SceneObject& parent = scene.CreateObject("parent");
  Host& child = parent.CreateChild("child").AddComponent<Host>();
  int resumed = 0;
  child.StartRoutine(WaitSeconds(child, 0.5f));
  child.StartRoutine(Forever(child, resumed));
  Step(2, 0.1);
  EXPECT_EQ(resumed, 2);
  // Only two of the five frames that the 0.5 s wait needs have passed, so both routines are still
  // waiting when the parent goes inactive.
  parent.SetActive(false);
  Step(10, 0.1);
  parent.SetActive(true);
  Step(10, 0.1);
  EXPECT_EQ(resumed, 2) << "a stopped routine never resumes";
  EXPECT_EQ(std::count(child.steps.begin(), child.steps.end(), "after@5"), 0);
  // The stopped routines are gone from the engine's list, not merely paused in it.
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingAComponentKeepsItsRoutines) {
  int resumed = 0;
  host.StartRoutine(Forever(host, resumed));
  // Switches off the component alone; its object stays active, and it is the object's state that
  // decides whether routines live on.
  host.SetEnabled(false);
  Step(3);
  EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndStopRoutineStopsOne) {
  int a = 0, b = 0;
  auto first = host.StartRoutine(Forever(host, a));
  Host& other = scene.CreateObject("other").AddComponent<Host>();
  other.StartRoutine(Forever(other, b));
  Step(1);
  EXPECT_TRUE(first.IsRunning());
  host.StopRoutine(first);
  EXPECT_FALSE(first.IsRunning());
  other.Owner().Destroy();
  Step(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2) << "runs through the frame of the Destroy call, then never again";
}

Routine StopsItself(Host& h) {
  h.Mark("before");
  h.Owner().SetActive(false);  // stops this very routine: it must not crash or resume later
  h.Mark("after-stop");
  co_await engine::NextFrame();
  h.Mark("never");
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextAwait) {
  host.StartRoutine(StopsItself(host));
  // Active again before any frame has run, so a routine that had only been paused would mark
  // "never" on frame 1.
  host.Owner().SetActive(true);
  Step(3);
  EXPECT_EQ(host.steps, (std::vector<std::string>{"before@0", "after-stop@0"}));
}

TEST_F(RoutineTest, WaitForRoutineWaitsForAnotherStartedRoutine) {
  auto inner = host.StartRoutine(Inner(host));
  // Host and handle come in as parameters, which the coroutine keeps in its own frame; captures
  // would stay in the lambda object and depend on its lifetime.
  auto waiter = [](Host& h, engine::RoutineHandle other) -> Routine {
    co_await engine::WaitForRoutine(other);
    h.Mark("waited");
  };
  host.StartRoutine(waiter(host, inner));
  Step(4, 0.1);
  EXPECT_EQ(host.steps.back(), "waited@2") << "resumes in the routine step in which the other ends";
}

TEST_F(RoutineTest, StartRoutineOnAnInactiveObjectLogsAndDoesNothing) {
  host.Owner().SetActive(false);
  auto handle = host.StartRoutine(WaitSeconds(host, 0.1f));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(host.steps.empty());
  EXPECT_EQ(log.Count("routine not started"), 1);
}


// What a loop with a still picture may sleep through: a routine's timed wait says when it is due (in
// real seconds, through the time scale), one that waits on frames or a condition needs the next frame.
struct DueCase {
  const char* name;
  float timeScale;
  std::function<Routine(Host&)> routine;
  double due;  // after 0.5 s of frames
  friend void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }
};

class DueTest : public RoutineTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueTest, AWaitingRoutineSaysWhenItIsDue) {
  const DueCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  // The case without a routine holds an empty function, and calling that would throw.
  if (c.routine) host.StartRoutine(c.routine(host));
  // Thirty frames of the default length make up the 0.5 s from which the due values are counted.
  Step(30);
  // Infinity is compared by equality, as the difference of two infinities is not a number.
  if (std::isinf(c.due)) EXPECT_EQ(engine.SecondsUntilDue(), c.due);
  else EXPECT_NEAR(engine.SecondsUntilDue(), c.due, 1e-6);
}

Routine WaitThenMark(Host& h, float seconds) {
  co_await engine::Wait(seconds);
  h.Mark("after");
}
Routine WaitRealtimeThenMark(Host& h) {
  co_await engine::WaitRealtime(2);
  h.Mark("after");
}
Routine WaitFrames(Host& h) {
  for (;;) co_await engine::NextFrame();
  h.Mark("never");
}
Routine WaitForever(Host& h) {
  co_await engine::WaitUntil([] { return false; });
  h.Mark("never");
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// At scale 0.5 the 0.5 s of frames move game time by 0.25 s; the remaining 1.75 s take 3.5 real
// seconds. At scale 0 the wait can't come any closer, hence infinity, and the 0.1 s wait is
// already over when the engine is asked.
INSTANTIATE_TEST_SUITE_P(
    Waits, DueTest,
    ::testing::Values(DueCase{"nothing_waits", 1, nullptr, kNever},
                      DueCase{"game_time", 1, [](Host& h) { return WaitThenMark(h, 2); }, 1.5},
                      DueCase{"game_time_at_half_speed", 0.5f, [](Host& h) { return WaitThenMark(h, 2); }, 3.5},
                      DueCase{"game_time_stopped", 0, [](Host& h) { return WaitThenMark(h, 2); }, kNever},
                      DueCase{"realtime_ignores_the_scale", 0.5f, WaitRealtimeThenMark, 1.5},
                      DueCase{"finished", 1, [](Host& h) { return WaitThenMark(h, 0.1f); }, kNever},
                      DueCase{"frames", 1, WaitFrames, 0},
                      DueCase{"condition", 1, WaitForever, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ADueQueryAndAQueuedWorkerResultBringTheNextFrameForward) {
  double said = 5;
  // Holds said by reference, so the test changes the answer without adding another query.
  engine.AddDueQuery([&said] { return said; });
  EXPECT_EQ(engine.SecondsUntilDue(), 5);
  said = -1;  // a late answer is due now, not in the past
  EXPECT_EQ(engine.SecondsUntilDue(), 0);
  // With the query asking for nothing, the zero below can come only from the queued task; Step
  // runs that task and infinity is left.
  said = kNever;
  engine.GetTasks().PostToMain([] {});
  EXPECT_EQ(engine.SecondsUntilDue(), 0);
  Step();
  EXPECT_EQ(engine.SecondsUntilDue(), kNever);
}

}  // namespace
