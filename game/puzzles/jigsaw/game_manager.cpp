/*
 * Runs each Jigsaw level around a single reused board. Start resolves the services and launches a
 * routine that waits one fixed update, fits and initialises the board, then subscribes to its
 * completion and to screen changes. StartLevel swaps the record shared by all managers and hands
 * it to the board, which calls back when its slide-in ends so that the start sound can follow.
 * Completion comes back as an event and sets off the celebration. Every fit is worked out from the
 * scale saved before the first one.
 */
#include "game/puzzles/jigsaw/game_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sound_changer.h"
#include "game/audio/sounds_titles.h"
#include "game/content/so_jigsaw.h"
#include "game/content/resources_manager.h"
#include "game/content/so_levels_container.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"
#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"
#include "game/ui/metrics/screen_metrics.h"

namespace puzzles::jigsaw {

using audio::SoundsTitles;

float GameManager::MinScaleFor(engine::Vec2 screen) {
  // An aspect below 1.9 gives the larger scale: 1024x768 is 1.33, so 0.7, while 2400x1080 is 2.22,
  // so 0.65. A zero height skips the division and gives 0.65.
  return screen.y > 0 && screen.x / screen.y < 1.9f ? 0.7f : 0.65f;
}

// Dividing by the canvas factor turns screen pixels into layout units. For 1920x1080 the aspect is
// 1.78, so the divisor is 2.5; with canvas factor 1 and a board 800 wide the fit is 1920 / 2.5 /
// 800 = 0.96. At width 700 it would be 1.097, but a current scale of 1 caps the result at 1.015.
float GameManager::BoardScale(engine::Vec2 screen, float canvasScale, float boardWidth, float currentScale) {
  float aspect = screen.y > 0 ? screen.x / screen.y : 0;
  float divisor = aspect < 1.75f ? 2.4f : aspect < 2.0f ? 2.5f : 2.8f;
  if (canvasScale <= 0 || boardWidth <= 0) {
    engine::Log::Error("Jigsaw board scale: no canvas scale or board width, keeping {}", currentScale);
    return currentScale;
  }
  float fit = screen.x / canvasScale / divisor / boardWidth;
  return std::min(currentScale * 1.015f, fit);
}

void GameManager::Awake() { FindCollaborators(); }

void GameManager::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(deviceController);
}

void GameManager::Start() {
  FindCollaborators();
  StartRoutine(FirstStart());
}

engine::Routine GameManager::FirstStart() {
  if (deviceController && deviceController->DeviceScreen() == shell::DeviceScreen::Tablet && posParent && tabletAnchor)
    posParent->Rect().SetPosition(tabletAnchor->Rect().Position());
  co_await shell::Yielders::FixedUpdate();

  if (!puzzleObject) {
    // The minimum scale is static on the piece class, so it is set even when there is no board to
    // fit.
    PuzzlePiece::MIN_SCALE = MinScaleFor(engine::Screen::Size());
    engine::Log::Error("Jigsaw GameManager has no board");
    co_return;
  }
  // Must be read before FitBoard overwrites it. Taking the last fitted scale instead would let the
  // 1.5 % allowance build up with each resize: 1, 1.015, 1.030.
  configuredScale_ = puzzleObject->Rect().localScale.x;
  FitBoard();
  if (baseLayout) puzzleObject->Rect().SetPosition(baseLayout->Rect().Position());

  puzzleObject->Initialize(piecePositions, draggingArea, false, {});
  puzzleObject->OnLevelComplete.AddListener(*this, [this] { OnLevelComplete(); });
  // A resized window gets a board fitted to it, and the pieces follow their slots onto the new screen.
  engine::UiSystem::OnScreenChanged(*this, [this] {
    // Recorded at once, before the layout moves the slots; the routine uses it only after the
    // refit.
    waitingForSlots_ = puzzleObject ? puzzleObject->PiecesWaitingForSlots() : std::vector<bool>{};
    StartRoutine(RefitWhenLaidOut());
  });
}

// Needs a board: both callers test for one first.
void GameManager::FitBoard() {
  const engine::Vec2 screen = engine::Screen::Size();
  PuzzlePiece::MIN_SCALE = MinScaleFor(screen);
  engine::UiRect& board = puzzleObject->Rect();
  const float scale = BoardScale(screen, ui::ScreenMetrics::MainCanvasScaleFactor, board.Size().x, configuredScale_);
  board.localScale = {scale, scale, 1};
  if (preImage) preImage->Rect().localScale = {scale, scale, 1};
}

engine::Routine GameManager::RefitWhenLaidOut() {
  // The slots take their new places in this frame's layout.
  co_await engine::EndOfFrame();
  if (!puzzleObject) co_return;
  // The fit comes first so that the pieces are placed against the new board scale and minimum
  // scale.
  FitBoard();
  puzzleObject->KeepPiecesInScreen(waitingForSlots_);
}

void GameManager::StartLevel(int level) {
  FindCollaborators();
  if (Hint::Instance) Hint::Instance->Owner().SetActive(false);
  shell::GameBus::ResetGameEvent.Invoke();
  // Holding the old record here keeps it alive until the board has taken the new pictures; it is
  // offered for release only after StartGame.
  std::shared_ptr<content::SOLevel> finished = std::move(levelSO_);
  levelSO_ = content::SOLevelsContainer::GetLevel(shell::Jigsaw, level - 1, true);
  // Null both for a missing level and for a record of another type. StartGame still runs then, and
  // the board slides in with its previous pictures.
  auto jigsaw = std::dynamic_pointer_cast<content::SOJigsaw>(levelSO_);
  if (!jigsaw) engine::Log::Error("Jigsaw level {} has no jigsaw record; the board keeps its pictures", level);
  if (puzzleObject) puzzleObject->StartGame(jigsaw, [this] { StartRoutine(PlayStartSound()); });
  content::ResourcesManager::ReleaseUnused(finished, levelSO_);  // the board holds the new pictures now
  if (preImage) preImage->Owner().SetActive(false);
  if (soundsManager) soundsManager->SetBGMusic(SoundsTitles::JigsawBG, 0.7f);
  if (completeLevelBg) completeLevelBg->StopRotation(true);
  StartRoutine(shell::Yielders::WaitAndDo(0.33f, [this] {
    if (transparentImage) transparentImage->Owner().SetActive(true);
  }));
}

engine::Routine GameManager::PlayStartSound() {
  co_await shell::Yielders::Get(startSoundDelay);
  if (soundsManager) soundsManager->PlaySound(SoundsTitles::JigsawStart);
}

void GameManager::OnBtnBackClick() {
  if (completeLevelBg) completeLevelBg->Owner().SetActive(false);
  if (puzzleObject) puzzleObject->OnBtnBackClick();
}

void GameManager::OnLevelComplete() {
  // The board has saved this completion already, so the count includes it.
  int completes = levelSO_ ? save::SaveManager::NumberOfCompletes(levelSO_->GameType, levelSO_->levelNum) : 0;
  // Completions one to three of this level use the first trigger, the fourth and later ones the
  // second. Without a record the count is 0, which also picks the first.
  if (completeBgAnimator)
    completeBgAnimator->SetTrigger(completes < 4 ? shell::Const::SHOW_TRIGGER : shell::Const::SHOW_SECOND_TRIGGER);

  // This counter spans all levels, unlike the count above. Stored values 0, 1 and 2 play the usual
  // animation and become 1, 2 and 3; a stored 3 gives (3 + 1) % 4 == 0, so the second animation
  // plays and the counter returns to 0.
  int count = save::SaveManager::GetInt(AnimCounterKey, 0);
  bool second = (count + 1) % 4 == 0;
  save::SaveManager::SetInt(AnimCounterKey, second ? 0 : count + 1);
  if (!second && completeAnimation) completeAnimation->SetActive(true);

  if (completeLevelBg) completeLevelBg->StartRotation();
  std::string_view sound = audio::SoundChanger::ChooseSound(completeCounter, SoundsTitles::JigsawComplete1,
                                                            SoundsTitles::JigsawComplete2, SoundsTitles::JigsawComplete3);
  if (soundsManager) soundsManager->PlaySound(sound);
  if (second) StartRoutine(ShowSecondAnimation());
}

engine::Routine GameManager::ShowSecondAnimation() {
  co_await shell::Yielders::EndOfFrame();
  if (completeAnimation2) completeAnimation2->SetActive(true);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep jigsawManagerRunState{GameManager::completeCounter};
}  // namespace

}  // namespace puzzles::jigsaw
