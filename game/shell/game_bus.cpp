/*
 * Gives the bus's static events their single storage and ties the clearing of their listeners to
 * the engine's run state. Components raise and hear the events directly through the class, so the
 * listener lists are state shared by the whole game. One function empties them all, and an object
 * at the end of the code registers it.
 */
#include "game/shell/game_bus.h"

#include "engine/core/run_state.h"

namespace shell {

PlainEvent GameBus::AnimationEndedEvent;
PlainEvent GameBus::DropObjectEvent;
PlainEvent GameBus::ResetGameEvent;
PlainEvent GameBus::GameCompletedEvent;
::shell::InitAnchorsEvent GameBus::InitAnchorsEvent;
::shell::PlayClipEvent GameBus::PlayClipEvent;
BoolEvent GameBus::AsyncLoadEvent;
IntEvent GameBus::PageOpenEvent;
IntEvent GameBus::PageStopEvent;
PlainEvent GameBus::MenuLoaded;
PlainEvent GameBus::HideMenu;
BoolEvent GameBus::LeaveGameEvent;
PlainEvent GameBus::StartGameEvent;
IntEvent GameBus::UpdateImages;
BoolEvent GameBus::BlockEvent;
PlainEvent GameBus::LevelItemClickAnimStartedEvent;
PlainEvent GameBus::LevelItemClickAnimFinishedEvent;
PlainEvent GameBus::AnimateBtns;
IntEvent GameBus::ScaleEvent;
PlainEvent GameBus::ResetLevelScreen;
PlainEvent GameBus::ActivateLevelScreen;

// Clears the events one by one, so an event added to the class needs a line here too, or its
// listeners outlive a reset.
void GameBus::RemoveAllListeners() {
  AnimationEndedEvent.RemoveAllListeners();
  DropObjectEvent.RemoveAllListeners();
  ResetGameEvent.RemoveAllListeners();
  GameCompletedEvent.RemoveAllListeners();
  InitAnchorsEvent.RemoveAllListeners();
  PlayClipEvent.RemoveAllListeners();
  AsyncLoadEvent.RemoveAllListeners();
  PageOpenEvent.RemoveAllListeners();
  PageStopEvent.RemoveAllListeners();
  MenuLoaded.RemoveAllListeners();
  HideMenu.RemoveAllListeners();
  LeaveGameEvent.RemoveAllListeners();
  StartGameEvent.RemoveAllListeners();
  UpdateImages.RemoveAllListeners();
  BlockEvent.RemoveAllListeners();
  LevelItemClickAnimStartedEvent.RemoveAllListeners();
  LevelItemClickAnimFinishedEvent.RemoveAllListeners();
  AnimateBtns.RemoveAllListeners();
  ScaleEvent.RemoveAllListeners();
  ResetLevelScreen.RemoveAllListeners();
  ActivateLevelScreen.RemoveAllListeners();
}

namespace {
// Registers through its constructor during static initialisation. Kept below the events so that
// they are constructed before it and destroyed after it.
const engine::RunState::Reset gameBusReset{&GameBus::RemoveAllListeners};
}  // namespace

}  // namespace shell
