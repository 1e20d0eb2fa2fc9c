// A scene test's engine: one scene, a fixed frame time, and a captured log. Run-wide state (static
// events and counters, see engine::RunState) is put back before and after each case, so cases pass
// alone, together and in any order. Worker jobs run inline on the test's thread (a test that wants
// real threads installs a WorkerPool).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/inline_executor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_state.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  EngineFixture() : scene(engine.CreateScene("Test")) {
    engine::RunState::ResetAll();
    engine::Random::InitState(1234);
    engine.GetTasks().UseExecutor(std::make_unique<engine::InlineExecutor>());
  }
  ~EngineFixture() override { engine::RunState::ResetAll(); }

  /// Runs `frames` frames of `dt` seconds.
  void Step(int frames = 1, double dt = kDt) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  /// Runs frames of `dt` until `seconds` of real time have passed.
  void RunFor(double seconds, double dt = kDt) {
    int frames = int(seconds / dt + 0.5);
    Step(frames, dt);
  }

  engine::Log::Capture log;
  engine::Engine engine;
  engine::Scene& scene;
};

}  // namespace testing_support
