/*
 * Drives the painting game from level start through completion to leaving or turning the page.
 * StartLevel loads two records, the level's own and the one after it, and sends the level to the
 * brush page or to a registered view. Next saves, plays the page turn with the second record
 * already on the second page, and ends in LoadLevel. When the next StartLevel finds that page
 * bound to its own level, it takes the page's canvases over instead of loading them again.
 */
#include "game/painting/game_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/resources.h"
#include "game/audio/sounds_titles.h"
#include "game/content/resources_manager.h"
#include "game/content/so_levels_container.h"
#include "game/puzzles/hint.h"
#include "game/save/level_status_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace painting {

// The resting position is read here, before a page turn can move the page; StartLevel puts the
// page back there each time.
void GameManager::Awake() {
  FindCollaborators();
  if (_currentPaintingLevel) _paperContentPosition = _currentPaintingLevel->Rect().anchoredPosition;
  OnMessage("OnLevelChangeAnimationCompleted", [this] { OnLevelChangeAnimationCompleted(); });
}

void GameManager::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(sceneController);
  shell::GlobalDIHandler::Resolve(windowManager);
}

void GameManager::OnEnable() {
  FindCollaborators();
  if (soundsManager) soundsManager->SetBGMusic(audio::SoundsTitles::DrawBG, 0.7f);
}

void GameManager::ShowBlock(bool show) {
  if (blockPanel) blockPanel->SetActive(show);
}

void GameManager::StartLevel(int level) {
  FindCollaborators();
  if (levelChangeAnim) levelChangeAnim->SetEnabled(false);
  ShowBlock(false);
  if (puzzles::Hint::Instance) puzzles::Hint::Instance->Owner().SetActive(false);
  shell::GameBus::ResetGameEvent.Invoke();

  // The page turn bound the next page to this very level: its record and pictures stay, and the page
  // takes its canvases over below.
  std::shared_ptr<content::SOPainting> turned;
  // Three things must agree before the page is reused: the second page exists, the next record
  // carries this level's number, and the page is bound to that very record. After a jump to
  // another level `turned` stays null and both old records are unloaded.
  if (_nextPaintingLevel && _nextData && _nextData->levelNum == level && _nextPaintingLevel->IsBoundTo(_nextData))
    turned = _nextData;
  if (_currentData && _currentData != turned) content::ResourcesManager::Unload(_currentData);
  if (_nextData && _nextData != turned) content::ResourcesManager::Unload(_nextData);
  _currentData.reset();
  _nextData.reset();
  // Runs after both members are reset, so finished records no longer hold their pictures; `turned`
  // still holds the one to be kept.
  engine::Resources::UnloadUnused();  // zone maps and pictures of finished levels that nobody shows any more

  if (applyLayout) applyLayout();
  if (_currentPaintingLevel) _currentPaintingLevel->Rect().anchoredPosition = _paperContentPosition;
  if (_nextPaintingLevel) {
    _nextPaintingLevel->Owner().SetActive(false);
    // A reused page stays bound here, because InitLevel below still takes its canvases.
    if (!turned) _nextPaintingLevel->Unbind();
  }
  _isItemDrawnAnimPlayed = false;

  // Levels count from 1 and the catalogue's records from 0, so level 5 reads record 4.
  _currentData = std::dynamic_pointer_cast<content::SOPainting>(
      content::SOLevelsContainer::GetLevel(shell::Painting, level - 1, false));
  if (!_currentData) {
    engine::Log::Error("Painting level {} has no record; the page stays as it was", level);
    return;
  }
  auto catalogue = content::SOLevelsContainer::Instance();
  const int count = catalogue ? catalogue->GetLevelCount(shell::Painting) : level;
  // The record after this one has index `level`, and the last level wraps to the first. With 30
  // levels, level 29 reads index 29, which is level 30, and level 30 reads index 0. Without a
  // catalogue `count` equals `level`, which also gives index 0.
  _nextData = std::dynamic_pointer_cast<content::SOPainting>(
      content::SOLevelsContainer::GetLevel(shell::Painting, level >= count ? 0 : level, false));
  levelNumber_ = _currentData->levelNum;

  const content::PaintingKind kind = _currentData->kind;
  if (kind != content::PaintingKind::Brush) {
    const PaintingKindView* other = KindViewOf(kind);
    // A view whose starter is not a LevelStarter gives null here and falls through to the brush
    // page, like a kind without a view.
    auto* starter = other ? dynamic_cast<flow::LevelStarter*>(other->starter.Get()) : nullptr;
    if (starter) {
      ShowKind(kind);
      starter->StartLevel(level);
      return;
    }
    engine::Log::Error("Painting level {} is a {} level, which this view cannot show; it opens as a brush page",
                       level, content::PaintingKindName(kind));
  }
  ShowKind(content::PaintingKind::Brush);

  if (_currentPaintingLevel) {
    _currentPaintingLevel->InitLevel(_currentData, turned ? _nextPaintingLevel.Get() : nullptr);
    _currentPaintingLevel->SetItemDrawnAction([this] { onItemDranwn(); });
    _currentPaintingLevel->StartLevel();
  }
  if (colorContainer) colorContainer->Initialize(_currentData->Colors);
  // -1 matches neither 0 nor 1, so the refresh below sets the button whatever it showed before.
  undoShown_ = -1;
  RefreshUndo();
}

void GameManager::SetKindView(content::PaintingKind kind, PaintingKindView view) {
  if (kind == content::PaintingKind::Brush) {
    engine::Log::Error("Painting: the brush page is the manager's own; a view for it is ignored");
    return;
  }
  if (view.view) view.view->SetActive(false);
  kindViews_[std::size_t(kind)] = std::move(view);
}

const PaintingKindView* GameManager::KindViewOf(content::PaintingKind kind) const {
  const PaintingKindView& v = kindViews_[std::size_t(kind)];
  return v.starter ? &v : nullptr;
}

void GameManager::ShowKind(content::PaintingKind kind) {
  currentKind_ = kind;
  for (auto& part : brushParts)
    if (part) part->SetActive(kind == content::PaintingKind::Brush);
  for (std::size_t k = 0; k < kindViews_.size(); ++k)
    if (kindViews_[k].view) kindViews_[k].view->SetActive(k == std::size_t(kind));
}

// The flag is set before the routine starts and cleared only in StartLevel, so further strokes on
// a finished picture do not repeat the presentation.
void GameManager::onItemDranwn() {
  if (_isItemDrawnAnimPlayed) return;
  _isItemDrawnAnimPlayed = true;
  StartRoutine(PrepareAndShowPaintItemCompleteAnim());
}

engine::Routine GameManager::PrepareAndShowPaintItemCompleteAnim() {
  ShowBlock(true);
  co_await shell::Yielders::Get(0.1f);
  if (audioSource && !(soundsManager && soundsManager->IsSoundsMute())) audioSource->Play();
  gameCompleteEvent.Invoke();
  co_await shell::Yielders::Get(0.1f);
  co_await shell::Yielders::Get(0.3f);
  ShowBlock(false);
}

// The block goes up first and is not lifted here, so it covers the delay before the game is left.
void GameManager::onBtnBackClicked() {
  ShowBlock(true);
  if (currentKind_ != content::PaintingKind::Brush) {
    if (const PaintingKindView* other = KindViewOf(currentKind_); other && other->onLeave) other->onLeave();
  } else if (_currentPaintingLevel) {
    _currentPaintingLevel->EndLevel();
  }
  StartRoutine(CloseAfterDelay());
}

engine::Routine GameManager::CloseAfterDelay() {
  co_await shell::Yielders::Get(0.2f);
  FindCollaborators();
  if (leave) leave();
  else if (windowManager) windowManager->BackButtonClick();
  else engine::Log::Error("Painting: no window manager to leave the game");
}

void GameManager::OnBtnPaintingDoneClicked() {
  if (!_currentPaintingLevel || !_currentPaintingLevel->IsRunning()) return;  // a second tap during the turn
  _currentPaintingLevel->EndLevel();
  FindCollaborators();
  if (!_nextData || !sceneController) {
    engine::Log::Error("Painting: no next level or flow controller; the page stays");
    return;
  }
  if (sceneController->CheckLevel(shell::Painting, _nextData->levelNum) != 1) return;
  sceneController->UpdateCurrentLevel(_nextData->levelNum);
  // The page turn shows the next brush page coming in; another kind of level opens in its own view.
  if (_nextData->kind != content::PaintingKind::Brush && KindViewOf(_nextData->kind)) {
    if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::PageSwipe);
    SaveLevelPageIndexAndLoadNextLevel();
    return;
  }
  StartRoutine(PrepareAndShowLevelChanging());
}

// The next page is shown and bound to `_nextData` before the animation, so its picture is there as
// the page comes in. That binding is what StartLevel later looks for. Without an animator nothing
// would report the end of the turn, so the handler is called directly.
engine::Routine GameManager::PrepareAndShowLevelChanging() {
  if (_nextPaintingLevel) {
    _nextPaintingLevel->Owner().SetActive(true);
    _nextPaintingLevel->InitLevel(_nextData);
  }
  if (soundsManager) {
    soundsManager->Block = false;
    soundsManager->PlaySound(audio::SoundsTitles::PageSwipe);
  }
  ShowBlock(true);
  co_await shell::Yielders::Get(0.3f);
  if (colorContainerAnim) colorContainerAnim->Play("Hide");
  if (btnNext) btnNext->SetActive(false);
  if (levelChangeAnim) {
    levelChangeAnim->SetEnabled(true);
    levelChangeAnim->Play("Switch");
  } else {
    OnLevelChangeAnimationCompleted();
  }
}

void GameManager::OnLevelChangeAnimationCompleted() { SaveLevelPageIndexAndLoadNextLevel(); }

void GameManager::SaveLevelPageIndexAndLoadNextLevel() {
  if (!_nextData) return;
  const int n = _nextData->levelNum;
  // Twelve levels to a page, pages from 0: level 12 gives ceil(1.0) - 1 = 0, level 13 gives
  // ceil(1.08) - 1 = 1. The division must be in float, as integer division would round down before
  // ceil sees the value.
  save::LevelStatusController::SetLevelsPageIndex(shell::Painting, int(std::ceil(float(n) / 12.0f)) - 1);
  FindCollaborators();
  if (sceneController) sceneController->LoadLevel(shell::Painting, n);
}

void GameManager::OnUndoClicked() {
  if (_currentPaintingLevel && _currentPaintingLevel->IsRunning() && _currentPaintingLevel->Undo() && soundsManager)
    soundsManager->PlaySound(audio::SoundsTitles::Erase);
  RefreshUndo();
}

void GameManager::Update() { RefreshUndo(); }

// Runs every frame from Update, so it touches the button only when the answer changes;
// `undoShown_` keeps the last answer shown.
void GameManager::RefreshUndo() {
  if (!undoButton) return;
  const int can = _currentPaintingLevel && _currentPaintingLevel->history->CanUndo() ? 1 : 0;
  if (can == undoShown_) return;
  undoShown_ = can;
  undoButton->interactable = can == 1;
  if (auto* g = undoButton->targetGraphic.Get()) g->color.a = can ? 1.0f : 0.4f;
}

}  // namespace painting
