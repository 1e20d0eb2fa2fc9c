/*
 * Shows and hides the level tiles of one game in answer to bus events and direct calls.
 * OpenLevelScreen activates the object, then Show assigns levels to the tiles and sets the page
 * count before the scroller is laid out. Opening raises the event system's drag threshold, and
 * Hide or a starting game lowers it again. A page reset takes a detour through the stored page
 * index, which the scroller reads after it is enabled.
 */
#include "game/ui/level_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "game/ui/screen_aspect.h"
#include "engine/ui/event_system.h"
#include "game/save/level_status_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/screen_manager.h"

namespace ui {

using shell::GameBus;

namespace {
// A touch must travel this far before it drags the pages, so that a slightly moving tap still opens a level.
constexpr int kLevelScreenDragThreshold = 20;

void SetDragThreshold(int pixels) { engine::EventSystem::Current().pixelDragThreshold = pixels; }
}  // namespace

void LevelScreen::Awake() { Listen(); }

void LevelScreen::Listen() {
  // A second registration would run each handler twice, so one reset would swap the stored page
  // index twice.
  if (listening_) return;
  listening_ = true;
  GameBus::StartGameEvent.AddListener(*this, [this] {
    Owner().SetActive(false);
    SetDragThreshold(1);
  });
  GameBus::LeaveGameEvent.AddListener(*this, [this](bool toMain) {
    if (toMain) {
      if (screenManager) screenManager->ShowMainScreen(false);
    } else {
      SetDragThreshold(kLevelScreenDragThreshold);
    }
    Owner().SetActive(true);
  });
  GameBus::ResetLevelScreen.AddListener(*this, [this] {
    // Only a screen in view is re-laid out; a hidden one must not pop up over the menu or a game.
    if (!Owner().ActiveSelf()) return;
    const int saved = save::LevelStatusController::GetLevelsPageIndex(LevelItem::GameType);
    // The scroller takes its page from the stored index, so lastActivePage is put there for the
    // moment. With 0 stored and lastActivePage at 2, switching off and on reopens page 2, and
    // RestorePage then puts 0 back.
    save::LevelStatusController::SetLevelsPageIndex(LevelItem::GameType, LevelItem::lastActivePage);
    Owner().SetActive(false);
    Owner().SetActive(true);
    StartRoutine(RestorePage(saved));
  });
  GameBus::ActivateLevelScreen.AddListener(*this, [this] { Owner().SetActive(true); });
  GameBus::LevelItemClickAnimStartedEvent.AddListener(*this, [this] { SetTouchDisabled(true); });
  GameBus::LevelItemClickAnimFinishedEvent.AddListener(*this, [this] { SetTouchDisabled(false); });
}

engine::Routine LevelScreen::RestorePage(int page) {
  // Must outlast the two frames the scroller waits before reading the index; restoring sooner
  // would undo the swap.
  co_await engine::Wait(0.3f);
  save::LevelStatusController::SetLevelsPageIndex(LevelItem::GameType, page);
}

void LevelScreen::SetTouchDisabled(bool disabled) {
  _isTouchDisabled = disabled;
  for (auto& item : levelItems)
    if (item) item->IsTouchDisabled = disabled;
}

void LevelScreen::InitItems() {
  for (auto& item : levelItems)
    if (item) item->Subscribe();
}

void LevelScreen::OpenLevelScreen(int gameIndex) {
  SetDragThreshold(kLevelScreenDragThreshold);
  GameBus::AsyncLoadEvent.Invoke(false);
  Owner().SetActive(true);
  CurrentGameIndex = gameIndex;
  Show(gameIndex);
  // Layout comes after Show, because FindPagesCount has just switched page objects on or off.
  if (pageScroller) {
    pageScroller->SetCurrentPage(0);
    pageScroller->UpdateLayout();
  }
  if (PointsManager) PointsManager->PageChanged();
}

void LevelScreen::Show(int gameIndex) {
  shell::GlobalDIHandler::Resolve(sceneController);
  if (sceneController) sceneController->SetGameType(gameIndex);
  if (!levelsContainer) levelsContainer = content::SOLevelsContainer::Instance();
  const int count = levelsContainer ? levelsContainer->GetLevelCount(gameIndex) : 0;
  if (!levelsContainer) engine::Log::Error("LevelScreen: no level catalogue; game {} shows no levels", gameIndex);
  FindPagesCount(count);
  // Game numbers start at 1, so game 3 uses levelsBg[2]; a number outside the list keeps the
  // former background.
  if (levelBg && gameIndex >= 1 && gameIndex <= int(levelsBg.size())) levelBg->sprite = levelsBg[std::size_t(gameIndex - 1)];
  for (std::size_t i = 0; i < levelItems.size(); ++i) {
    LevelItem* item = levelItems[i].Get();
    if (!item) continue;
    item->Owner().SetActive(false);
    if (int(i) < count) {
      item->itemLevelIndex = int(i);
      item->itemGameIndex = gameIndex;
      item->blocked = false;
      item->_isItemLoaded = false;
    } else {
      item->blocked = true;
    }
  }
}

void LevelScreen::FindPagesCount(int levels) {
  // The index of the last page that holds a level: 24 levels fill pages 0 and 1, not a third empty one.
  pages = levels > 0 ? (levels - 1) / levelsPerPage : 0;
  // The last page index is 0 for no levels and for 1 to 12 levels alike, so SetNoLevels tells the
  // two apart.
  if (PointsManager) {
    PointsManager->SetNoLevels(levels <= 0);
    PointsManager->SetPagesNum(pages);
  }
  // 25 levels give (25 - 1) / 12 = 2, so page objects 0, 1 and 2 are on. Page 0 stays on even
  // without levels.
  for (std::size_t i = 0; i < snapChildObj.size(); ++i)
    if (snapChildObj[i]) snapChildObj[i]->SetActive(int(i) <= pages);
}

void LevelScreen::Hide() {
  SetDragThreshold(1);
  Owner().SetActive(false);
}

void LevelScreen::CheckScreen() {
  if (phonePanel) phonePanel->SetActive(false);
  if (tabletPanel) tabletPanel->SetActive(false);
  const float aspect = ScreenAspect();
  // A ratio of exactly 1.4 takes the tablet panel; 16:9 (about 1.78) takes the phone panel and 4:3
  // (about 1.33) the tablet one.
  engine::Ref<engine::SceneObject>& panel = aspect > 1.4f ? phonePanel : tabletPanel;
  if (panel) panel->SetActive(true);
}

void LevelScreen::OnBtnBackClick() {
  if (_isTouchDisabled) return;
  if (screenManager) screenManager->ShowMainScreen(true);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep levelScreenRunState{LevelScreen::CurrentGameIndex};
}  // namespace

}  // namespace ui
