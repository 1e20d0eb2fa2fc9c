// FrameLoop: runs the engine's frames for the game. With a display, frames follow real time, paced to
// Application::TargetFrameRate() (a long stall counts as at most 0.1 s of game time), and a picture that
// stands still waits for input or the next thing due (FramePacer); headless, every
// frame is exactly 1/60 s, nothing waits and worker jobs run inline unless an executor was installed,
// so a headless run repeats exactly. Ends after `frames` frames (0: when the window closes), when the
// window closes, or once `done` holds, and can save the last frame as a PNG. With a display, every ten
// seconds (or PLAYROOM_FRAME_REPORT seconds) a log line tells how many frames were shown, how much of the screen they redrew and the longest frame.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/engine.h"

namespace engine {

struct FrameLoopOptions {
  /// Frames to run; 0: until the window is closed.
  int frames = 0;
  /// When set, the last frame is saved there as "frame_<N>.png".
  std::filesystem::path screenshotDir;
};

class FrameLoop {
 public:
  /// Runs frames until done; returns the number of frames run. `done`, when given, is checked after every
  /// frame and ends the run when it holds (a demo that finished its plan).
  static int Run(Engine& engine, const FrameLoopOptions& options, const std::function<bool()>& done = {});
};

}  // namespace engine
