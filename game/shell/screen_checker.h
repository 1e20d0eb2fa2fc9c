// ScreenChecker: watches the screen orientation every 0.1 s and asks the level screen to lay itself
// out again (ResetLevelScreen) when it changed. The first check after start always asks once.
#pragma once

#include "engine/core/component.h"
#include "engine/platform/screen.h"

namespace shell {

class ScreenChecker : public engine::Component {
 public:
  /// The orientation last seen; Unknown until the first check.
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Unknown;

  /// One check: compares, stores, logs and raises the bus event on a change.
  void Check();

 protected:
  void Awake() override { Owner().DontDestroyOnLoad(); }
  void Start() override { StartRoutine(Watch()); }

 private:
  engine::Routine Watch();
};

}  // namespace shell
