// DemoPlayer: plays the game by itself through pointer input, following a plan, and says where it got
// stuck when the game does not answer as a child would expect. It reads where things are from the scene
// but acts only by tapping and swiping. Plans:
//   "menu-tour": from the menu, each game's level screen: page through it, start its first level,
//                back to the level screen, back to the menu.
//   "<game>:<first>-<last>" (e.g. "jigsaw:1-3"): from the menu, open the game's level screen, start level
//                <first> and solve every level up to <last> as the game moves on by itself; the game needs a
//                LevelSolver, registered with its name by the table of games.
//   "parents": from the menu, the parents' corner (see ParentsTour); it opens no link.
// With a screenshot folder it saves a picture of every screen it passes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/demo/demo_pointer.h"

namespace ui {
class LevelScreen;
class MenuAnimation;
}  // namespace ui

namespace demo {

class DemoPlayer : public engine::Component {
 public:
  enum class State { Running, Done, Stuck };

  /// The plan to play; set before the object is activated.
  std::string plan;
  /// Where the screenshots go (empty: none).
  std::filesystem::path screenshotDir;
  /// The window the pointer acts through (headless or real).
  engine::Window* window = nullptr;

  State GetState() const { return state_; }
  /// What it was waiting for when it got stuck.
  const std::string& Where() const { return where_; }
  /// Whether `name` is a plan it knows.
  static bool IsKnownPlan(std::string_view name);

 protected:
  void Start() override;

 private:
  engine::Routine Run();
  engine::Routine EnterMenu();
  engine::Routine MenuTour();
  // `game` is a GameType value.
  engine::Routine PlayLevels(int game, int first, int last);
  engine::Routine OpenLevelScreen(int game);
  engine::Routine TourGame(int game);
  engine::Routine PageThrough(ui::LevelScreen& screen, const std::string& game);
  /// Taps the arrow that leads on (`forward`) or back and waits for that page.
  engine::Routine TurnPage(ui::LevelScreen& screen, const std::string& game, bool forward);
  /// Taps the centre of `target` until the game answers (`answered` holds within a second), at most
  /// twice: a tap the game never saw whole (the press taken away before it was let go, as when another
  /// window takes the focus) is tried again, as a child would, with a line naming what was under the
  /// finger. A second unanswered tap is left to the caller's wait, which says where it got stuck.
  engine::Routine TapAnswered(engine::Ref<engine::SceneObject> target, std::function<bool()> answered, std::string what);
  /// Waits until `done` holds, at most `seconds` of game time; else stuck at `what`.
  engine::Routine WaitFor(std::function<bool()> done, float seconds, std::string what);
  void Stuck(std::string what);
  bool Failed() const { return state_ == State::Stuck; }
  void Shot(const std::string& name);

  std::unique_ptr<DemoPointer> pointer_;
  engine::Ref<ui::MenuAnimation> menu_;
  engine::Ref<ui::LevelScreen> screen_;
  State state_ = State::Running;
  std::string where_;
  int shots_ = 0;
};

}  // namespace demo
