// The frame clock. Game time is scaled by TimeScale; real time is not.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of game time this frame (scaled; the fixed step inside FixedUpdate).
  static float DeltaTime();
  /// Seconds of real time this frame.
  static float UnscaledDeltaTime();
  /// Seconds of game time since the engine started.
  static double GameTime();
  /// Seconds of real time since the engine started.
  static double Realtime();
  /// The fixed step, 0.02 s.
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Frames begun since the engine started (the first frame is 1).
  static std::int64_t FrameCount();

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(double dt);
  static void SetInFixedStep(bool inFixed);
};

}  // namespace engine
