// GameBus: the game-wide events through which components that do not know each other announce and hear
// moments (a game starts, the menu is back, a page opens, a clip is to be played). Listeners run in
// subscription order; a listener added with an owner is skipped once that owner is destroyed. The events
// are defined in game_bus.cpp, which also registers their reset with engine::RunState.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "game/shell/messages.h"

namespace engine {
class AudioClip;
}

namespace shell {

class BoolEvent : public engine::Event<bool> {};
class IntEvent : public engine::Event<std::int32_t> {};
class PlayClipEvent : public engine::Event<std::shared_ptr<engine::AudioClip>> {};
class InitAnchorsEvent : public engine::Event<const Messages::AnchorsData&> {};
using PlainEvent = engine::Event<>;

class GameBus {
 public:
  /// Drops every listener of every event (tests start each case from an empty bus).
  static void RemoveAllListeners();

  /// A piece's shine ended, or a drop-on-pieces put animation ended.
  static PlainEvent AnimationEndedEvent;
  /// The put-in board checks a turn.
  static PlainEvent DropObjectEvent;
  /// A level (re)starts.
  static PlainEvent ResetGameEvent;
  /// A puzzle board finished, after progress was saved.
  static PlainEvent GameCompletedEvent;
  /// A Mixup board has been built.
  static ::shell::InitAnchorsEvent InitAnchorsEvent;
  /// A voice clip is to be played.
  static ::shell::PlayClipEvent PlayClipEvent;
  /// The loading panel shows (true) or hides (false).
  static BoolEvent AsyncLoadEvent;
  /// The level screen's current page (index).
  static IntEvent PageOpenEvent;
  /// A page change of the level screen ended (index).
  static IntEvent PageStopEvent;
  /// The menu side is back: game views close.
  static PlainEvent MenuLoaded;
  /// The level screen replaces the main menu.
  static PlainEvent HideMenu;
  /// Leaving a game: true to the main menu, false to the level screen.
  static BoolEvent LeaveGameEvent;
  /// A game's view is shown.
  static PlainEvent StartGameEvent;
  /// A painting level's picture changed (level number).
  static IntEvent UpdateImages;
  /// The touch blocker shows (true) or hides (false).
  static BoolEvent BlockEvent;
  static PlainEvent LevelItemClickAnimStartedEvent;
  static PlainEvent LevelItemClickAnimFinishedEvent;
  static PlainEvent AnimateBtns;
  /// Level items take this scale factor.
  static IntEvent ScaleEvent;
  /// The screen orientation changed.
  static PlainEvent ResetLevelScreen;
  static PlainEvent ActivateLevelScreen;
};

}  // namespace shell
