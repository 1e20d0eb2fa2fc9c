/*
 * Runs jobs through the engine's task queue and checks when their outcomes reach the main thread.
 * A job goes to an executor, and its outcome reaches Then, Finally and awaiting routines while a
 * later frame is stepped. The immediate fixture serves tests about frame order; the deferred one
 * holds jobs until RunPending, so a test can cancel, stop or destroy something between the stages.
 * The tracer component owns callbacks and routines and also records the order of the phases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/inline_executor.h"
#include "engine/core/tasks.h"
#include "engine/core/time.h"
#include "engine/core/worker_pool.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::CancelToken;
using engine::InlineExecutor;
using engine::Routine;
using engine::Task;
using engine::TaskStatus;
using engine::Time;

// Writes what happens in each frame phase into one trace, so the order of phases shows.
class PhaseTracer : public engine::Component {
 public:
  std::vector<std::string> trace;
  // The frame number is part of each entry, so an event in the right order but one frame late
  // still fails the comparison.
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::FrameCount())); }

 protected:
  void Update() override { Mark("update"); }
  void LateUpdate() override { Mark("late"); }
};

class TaskTest : public testing_support::EngineFixture {
 protected:
  explicit TaskTest(InlineExecutor::Mode mode = InlineExecutor::Mode::Immediate) {
    auto executor = std::make_unique<InlineExecutor>(mode);
    inlineExecutor = executor.get();
    engine.GetTasks().UseExecutor(std::move(executor));
  }
  engine::Tasks& tasks() { return engine.GetTasks(); }

  // Not owned: the tasks hold the executor, so a test that installs another one must not use this
  // pointer afterwards.
  InlineExecutor* inlineExecutor = nullptr;
  PhaseTracer& tracer = scene.CreateObject("tracer").AddComponent<PhaseTracer>();
};

class DeferredTaskTest : public TaskTest {
 protected:
  DeferredTaskTest() : TaskTest(InlineExecutor::Mode::Deferred) {}
};

// The await comes before the mark, so starting the routine traces nothing; with frames = 2 it
// marks frames 1 and 2.
Routine AwaitEveryFrame(PhaseTracer& t, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await engine::NextFrame();
    t.Mark("routine");
  }
}

TEST_F(TaskTest, ContinuationsRunAfterUpdateAndBeforeRoutinesInTheOrderTheJobsFinished) {
  tracer.StartRoutine(AwaitEveryFrame(tracer, 2));
  for (int i = 0; i < 3; ++i) {
    Task<int> t = tasks().Run([i] { return i * 10; });
    t.Then(tracer, [this](int& v) { tracer.Mark("then" + std::to_string(v)); });
    EXPECT_EQ(t.Status(), TaskStatus::Pending) << "even an inline job's result waits for the drain";
  }
  EXPECT_TRUE(tracer.trace.empty());
  Step(2);
  // The first step is frame 1: its drain hands over 0, 10 and 20, then the routine resumes. Frame
  // 2 has no continuations left, so each ran once.
  EXPECT_EQ(tracer.trace, (std::vector<std::string>{"update@1", "then0@1", "then10@1", "then20@1", "routine@1",
                                                    "late@1", "update@2", "routine@2", "late@2"}));
}

TEST_F(TaskTest, ThenOnAFinishedTaskRunsAtTheNextDrain) {
  Task<int> t = tasks().Run([] { return 7; });
  Step();
  ASSERT_EQ(t.Status(), TaskStatus::Done);
  int seen = 0;
  t.Then(tracer, [&](int& v) { seen = v; });
  EXPECT_EQ(seen, 0) << "never inside the call that adds it";
  Step();
  EXPECT_EQ(seen, 7);
}

TEST_F(DeferredTaskTest, ContinuationsOfADestroyedOwnerAreSkipped) {
  auto& gone = scene.CreateObject("gone").AddComponent<PhaseTracer>();
  Task<int> u = tasks().Run([] { return 8; });
  bool called = false;
  u.Then(gone, [&](int&) { called = true; });
  u.Finally(gone, [&](TaskStatus) { called = true; });
  // The owner goes while the job is still waiting, and a frame passes before the job runs. The
  // owner gates its callbacks only; the task itself still ends as Done.
  gone.Owner().Destroy();
  Step();
  inlineExecutor->RunPending();
  Step();
  EXPECT_FALSE(called);
  EXPECT_EQ(u.Status(), TaskStatus::Done);
}

// When the token is cancelled, relative to the job's run and the hand-over to the main thread.
enum class CancelAt { Never, BeforeStart, DuringJob, AfterJobBeforeDrain, AfterDrain };

// One moment of cancelling and what must follow from it: whether the job body runs, how the task
// ends and whether Then is called. GoogleTest finds PrintTo by its argument type and prints the
// name instead of raw bytes.
struct CancelCase {
  const char* name;
  CancelAt when;
  bool jobRuns;
  TaskStatus status;
  bool thenRuns;
  friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelTest : public DeferredTaskTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ACancelledTaskKeepsNoResultAndRunsOnlyFinally) {
  const CancelCase& c = GetParam();
  bool ran = false, sawCancel = false, thenRan = false;
  TaskStatus finalStatus = TaskStatus::Pending;
  // Declared before it is assigned so that the job can cancel its own task through the captured
  // reference. This needs the deferred executor: an immediate one would run the job inside Run,
  // before the assignment.
  Task<int> task;
  task = tasks().Run([&](const CancelToken& token) {
    ran = true;
    if (c.when == CancelAt::DuringJob) task.Cancel();
    sawCancel = token.IsCancelled();
    return 42;
  });
  task.Then(tracer, [&](int&) { thenRan = true; });
  task.Finally(tracer, [&](TaskStatus s) { finalStatus = s; });

  if (c.when == CancelAt::BeforeStart) task.Cancel();
  inlineExecutor->RunPending();
  if (c.when == CancelAt::AfterJobBeforeDrain) task.Cancel();
  Step();
  if (c.when == CancelAt::AfterDrain) task.Cancel();
  // A second frame shows that a late cancel changes nothing: another Finally call would overwrite
  // finalStatus with Cancelled.
  Step();

  EXPECT_EQ(ran, c.jobRuns);
  if (c.when == CancelAt::DuringJob) {
    EXPECT_TRUE(sawCancel) << "the job sees its token cancelled";
  }
  EXPECT_EQ(task.Status(), c.status);
  EXPECT_EQ(finalStatus, c.status);
  EXPECT_EQ(thenRan, c.thenRuns);
  EXPECT_EQ(task.Result() != nullptr, c.status == TaskStatus::Done);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, CancelTest,
    ::testing::Values(CancelCase{"never", CancelAt::Never, true, TaskStatus::Done, true},
                      CancelCase{"before_start", CancelAt::BeforeStart, false, TaskStatus::Cancelled, false},
                      CancelCase{"during_job", CancelAt::DuringJob, true, TaskStatus::Cancelled, false},
                      CancelCase{"after_job", CancelAt::AfterJobBeforeDrain, true, TaskStatus::Cancelled, false},
                      CancelCase{"after_drain", CancelAt::AfterDrain, true, TaskStatus::Done, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The task handle is taken by value and so lives in the coroutine, but t and out are references
// and must outlive the routine. A task that fails or is cancelled yields an empty optional.
Routine AwaitTask(PhaseTracer& t, Task<std::string> task, std::optional<std::string>& out) {
  t.Mark("await");
  out = co_await task;
  t.Mark("resumed");
}

TEST_F(DeferredTaskTest, AnAwaitingRoutineResumesInTheFrameTheResultArrives) {
  Task<std::string> task = tasks().Run([] { return std::string("zones"); });
  std::optional<std::string> got;
  tracer.StartRoutine(AwaitTask(tracer, task, got));
  Step(3);
  EXPECT_FALSE(got) << "nothing resumes while the job has not run";
  inlineExecutor->RunPending();
  // Step(3) used up frames 1 to 3, so the result arrives in frame 4.
  Step();
  EXPECT_EQ(got, "zones");
  // Resumed after the drain of its frame, before LateUpdate.
  ASSERT_GE(tracer.trace.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(tracer.trace.end() - 3, tracer.trace.end()),
            (std::vector<std::string>{"update@4", "resumed@4", "late@4"}));
}

Routine AwaitVoid(Task<void> task, int& result) {
  result = (co_await task) ? 1 : 0;
}

TEST_F(TaskTest, AwaitingAFailedOrCancelledTaskYieldsNothing) {
  // The return type is spelled out because a body that only throws would deduce void and make this
  // a Task<void>.
  Task<std::string> failing = tasks().Run([]() -> std::string { throw std::runtime_error("bad zone map"); });
  std::optional<std::string> got = "unset";
  tracer.StartRoutine(AwaitTask(tracer, failing, got));
  // The inner lambda is called on the spot, so Run receives a token that is already cancelled.
  Task<void> cancelled = tasks().Run([] {}, [] {
    CancelToken t;
    t.Cancel();
    return t;
  }());
  // Starts at neither possible answer: 0 proves that the routine resumed, while -1 would mean it
  // never did.
  int voidResult = -1;
  tracer.StartRoutine(AwaitVoid(cancelled, voidResult));
  Step(2);
  EXPECT_EQ(failing.Status(), TaskStatus::Failed);
  EXPECT_FALSE(got.has_value());
  EXPECT_EQ(voidResult, 0);
  EXPECT_EQ(log.Count("task failed: bad zone map", engine::LogLevel::Error), 1);
}

TEST_F(DeferredTaskTest, ARoutineStoppedWhileAwaitingIsNeverResumed) {
  Task<std::string> first = tasks().Run([] { return std::string("a"); });
  Task<std::string> second = tasks().Run([] { return std::string("b"); });
  std::optional<std::string> a, b;
  auto& other = scene.CreateObject("other").AddComponent<PhaseTracer>();
  engine::RoutineHandle stopped = tracer.StartRoutine(AwaitTask(tracer, first, a));
  other.StartRoutine(AwaitTask(other, second, b));
  Step();
  // Two ways to end a waiting routine: stopping its handle and destroying its owner. Both happen
  // before the jobs run, so a wrong resume would fill a or b.
  tracer.StopRoutine(stopped);
  other.Owner().Destroy();
  Step();
  inlineExecutor->RunPending();
  Step(3);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(first.Status(), TaskStatus::Done) << "the job itself still finished";
}

// The worker pool runs jobs on other threads; the main thread still sees results only in the drain.
TEST_F(TaskTest, AWorkerPoolRunsJobsOffTheMainThreadAndLogsFromThemSafely) {
  tasks().UseExecutor(std::make_unique<engine::WorkerPool>(3));
  const auto mainThread = std::this_thread::get_id();
  std::vector<Task<bool>> running;
  for (int i = 0; i < 40; ++i)
    running.push_back(tasks().Run([mainThread, i] {
      engine::Log::Info("worker line {}", i);
      return std::this_thread::get_id() != mainThread;
    }));
  auto allDone = [&] {
    return std::all_of(running.begin(), running.end(), [](auto& t) { return t.IsFinished(); });
  };
  // A stuck pool fails the assertion below after ten seconds instead of hanging the run.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
    // A job done on a worker is not yet finished for the main thread; the loop must keep stepping
    // frames so that the results are drained.
    Step();
    std::this_thread::yield();
  }
  ASSERT_TRUE(allDone());
  for (auto& t : running) EXPECT_TRUE(*t.Result());
  EXPECT_EQ(log.Count("worker line"), 40);
}

}  // namespace
