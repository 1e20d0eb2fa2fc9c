// GameBus: the game-wide events through which components that do not know each other announce and hear
// moments (a game starts, the menu is back, a page opens, a clip is to be played). Listeners run in
// subscription order; a listener added with an owner is skipped once that owner is destroyed.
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
  /// A piece's shine ended, or a drop-on-pieces put animation ended.
  static inline PlainEvent AnimationEndedEvent;
  /// The put-in board checks a turn.
  static inline PlainEvent DropObjectEvent;
  /// A level (re)starts.
  static inline PlainEvent ResetGameEvent;
  /// A puzzle board finished, after progress was saved.
  static inline PlainEvent GameCompletedEvent;
  /// A Mixup board has been built.
  static inline ::shell::InitAnchorsEvent InitAnchorsEvent;
  /// A voice clip is to be played.
  static inline ::shell::PlayClipEvent PlayClipEvent;
  /// The loading panel shows (true) or hides (false).
  static inline BoolEvent AsyncLoadEvent;
  /// The level screen's current page (index).
  static inline IntEvent PageOpenEvent;
  /// A page change of the level screen ended (index).
  static inline IntEvent PageStopEvent;
  /// The menu side is back: game views close.
  static inline PlainEvent MenuLoaded;
  /// The level screen replaces the main menu.
  static inline PlainEvent HideMenu;
  /// Leaving a game: true to the main menu, false to the level screen.
  static inline BoolEvent LeaveGameEvent;
  /// A game's view is shown.
  static inline PlainEvent StartGameEvent;
  /// A painting level's picture changed (level number).
  static inline IntEvent UpdateImages;
  /// The touch blocker shows (true) or hides (false).
  static inline BoolEvent BlockEvent;
  static inline PlainEvent LevelItemClickAnimStartedEvent;
  static inline PlainEvent LevelItemClickAnimFinishedEvent;
  static inline PlainEvent AnimateBtns;
  /// Level items take this scale factor.
  static inline IntEvent ScaleEvent;
  /// The screen orientation changed.
  static inline PlainEvent ResetLevelScreen;
  static inline PlainEvent ActivateLevelScreen;
};

}  // namespace shell
