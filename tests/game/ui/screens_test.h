// The base of the menu and level-screen tests: the sounds test scene on the UI fixture, a tap by touch
// and a count of the sounds started.
#pragma once

#include <algorithm>
#include <string>

#include "tests/game/audio/sounds_test_fixture.h"

namespace ui_tests {

class ScreensTest : public audio_tests::SoundsUiTest {
 protected:
  /// Touches `at` (pixels, y up), lets go and runs a frame.
  void Tap(engine::Vec2 at) {
    Pointer().PressAt(at, engine::PointerSource::Touch);
    Pointer().Release();
    Step();
  }
  /// How often the sound `title` was started.
  long Count(const std::string& title) const {
    auto titles = Started();
    return std::count(titles.begin(), titles.end(), title);
  }
};

}  // namespace ui_tests
