// ParentsTour: the demo's visit to the parents' corner, from the main menu and by pointer alone: the
// parents' button, a wrong answer (the gate closes with its error sound), the button again and the right
// answer, the privacy text scrolled and closed, the parents' window closed, the music switched off and
// on again, back on the menu. It never asks for a link, and it checks that none was opened.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/demo/demo_pointer.h"

namespace demo {

class ParentsTour {
 public:
  /// `owner` holds the tour's listeners; `shot` saves a screenshot under a name.
  ParentsTour(engine::Component& owner, DemoPointer& pointer, std::function<void(const std::string&)> shot)
      : owner_(owner), pointer_(pointer), shot_(std::move(shot)) {}

  /// Plays the tour from the main menu; sets `stuck` to what it waited for in vain.
  engine::Routine Run(std::string& stuck);

 private:
  /// Waits until `done` holds, at most `seconds` of game time; else sets `stuck` to `what`.
  engine::Routine WaitFor(std::function<bool()> done, float seconds, std::string what, std::string& stuck);
  /// Taps the object at `path` (from the scene's roots) when it is on screen; else sets `stuck`.
  engine::Routine TapObject(const std::string& path, std::string& stuck);

  engine::Component& owner_;
  DemoPointer& pointer_;
  std::function<void(const std::string&)> shot_;
};

}  // namespace demo
