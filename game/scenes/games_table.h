// The table of the four games, in the menu's button order. Everything that treats the games alike loops
// over it: the menu builds a button for each, the game scene builds each view and its handler, the flow reaches each handler, the demo
// learns each game's plan name and solver. Adding a game is a row here and its folders.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/demo/level_solver.h"

namespace scenes {

/// What the game scene gives a game's view builder.
struct GameViewParts {
  /// The view's game area (the whole screen under the view's controls).
  engine::SceneObject& content;
  /// The view's back button, at the top-left of the safe area; the builder binds its manager to it.
  engine::Button* backButton;
};

struct GameRow {
  /// A GameType value.
  int type;
  /// The game's word in demo plans ("jigsaw:1-3") and logs.
  std::string_view name;
  /// The menu's button: its object name and its art.
  std::string_view buttonName, buttonArt;
  /// The view's object name and its background art.
  std::string_view viewName, backdrop;
  /// Builds the board and manager into the view and returns the manager (a flow::LevelStarter); null
  /// for a game whose view stays empty.
  engine::Component* (*buildView)(const GameViewParts&);
  /// The demo's way to finish a level; null when the demo cannot play the game.
  std::unique_ptr<demo::LevelSolver> (*makeSolver)();
};

/// The four games, in the menu's button order.
std::span<const GameRow> GamesTable();

/// Tells the demo every game's plan name and solver.
void RegisterDemoGames();

}  // namespace scenes
