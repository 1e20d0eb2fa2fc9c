// ScreenChecker: asks the level screen to lay itself out again (ResetLevelScreen) whenever the screen
// changed — turned, resized, made fullscreen — as the UI system reports it, instead of polling. The first
// check, when it starts, always asks once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace shell {

class ScreenChecker : public engine::Component {
 public:
  /// The orientation last seen; Unknown until the first check.
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Unknown;
  /// The screen size last seen, pixels; zero until the first check.
  engine::Vec2 lastSize{};

  /// One check: compares orientation and size with the last seen, stores and logs them and raises the
  /// bus event when either changed.
  void Check();

 protected:
  void Awake() override { Owner().DontDestroyOnLoad(); }
  void Start() override;
};

}  // namespace shell
