/*
 * Runs one Mixup level at a time as a chain of coroutines. StartLevel starts RunGame, which clears
 * the last level, builds a board under characterSpawnParent, drops it in and listens for its
 * completion; that event starts AnimateLevelComplete, which ends by dropping the container out of
 * view through FallOut. The handles gameRunner and celebration_ let a new level cut off whatever
 * the previous one was still doing. Screen changes come in from the side through FitToScreen,
 * which relies on templateScale_ and outOfView_ to know what to lay out again.
 */
#include "game/puzzles/mixup/game_manager.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sounds_titles.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/content/so_levels_container.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/mixup/mixup_board_builder.h"
#include "game/shell/const.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/messages.h"
#include "game/shell/yielders.h"
#include "game/ui/metrics/screen_metrics.h"

namespace puzzles::mixup {

namespace {
std::string Vec3Text(engine::Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
}  // namespace

// With c 1.5, a screen 1900 wide, canvas factor 1 and a board 800 wide, s is 1900 / 1.9 / 800 =
// 1.25; 1.5 is above that, so the result is (1 + 0.5 * 0.25) * 1.25 = 1.40625. With a board 500
// wide s is 2 and c stays 1.5. A canvas factor or width of zero leaves c as it is instead of
// dividing by it.
float GameManager::BoardScale(float c, float screenWidth, float canvasScale, float boardWidth) {
  engine::Log::Info("puzzleObject.transform.localScale.x = {}", c);
  float result = c;
  if (c > 1 && canvasScale > 0 && boardWidth > 0) {
    const float s = screenWidth / canvasScale / 1.9f / boardWidth;
    if (c > s) result = (1 + (c - 1) * 0.25f) * s;
  }
  engine::Log::Info("targetScaleX = {}", result);
  return result;
}

float GameManager::GetCharacterAnimScaleForCurrentResolution(float screenHeight) {
  engine::Log::Info("screenHeight = {}", screenHeight);
  // The limits are tested from the highest down and belong to the smaller scale: a height of 1200
  // gives 0.8, 1199 gives 0.9, and anything below 1000 gives 1.
  const float scale = screenHeight >= 1400 ? 0.75f : screenHeight >= 1200 ? 0.8f : screenHeight >= 1000 ? 0.9f : 1.0f;
  engine::Log::Info("targetScale = {}", scale);
  return scale;
}

// Runs in Awake, in Start and at each level start, so a service that appears late is still picked
// up; the code that uses these references tests them for null.
void GameManager::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(deviceController);
  shell::GlobalDIHandler::Resolve(sceneController);
}

void GameManager::Awake() {
  FindCollaborators();
  shell::GameBus::PlayClipEvent.AddListener(*this, [this](std::shared_ptr<engine::AudioClip> clip) { Play(clip); });
  // RunGame raises this event itself, so a voice line left over from the last level stops before
  // the new board is built.
  shell::GameBus::ResetGameEvent.AddListener(*this, [this] {
    if (audioPlayer) audioPlayer->Stop();
  });
  currentCompleteAnimation = 0;
}

void GameManager::Start() {
  // The managers may be made after this view: look again, once, before the first level.
  FindCollaborators();
  FitPointsToDevice();
  // A resized window (or F11, or a turn) gets the board and its pieces laid out as if the level had
  // started on it, keeping what the child has done.
  engine::UiSystem::OnScreenChanged(*this, [this] { StartRoutine(RefitWhenLaidOut()); });
}

void GameManager::FitPointsToDevice() {
  if (!pointParent) return;
  // Without a device controller the screen is treated as not being a tablet.
  const bool tablet = deviceController && deviceController->DeviceScreen() == shell::DeviceScreen::Tablet;
  pointParent->Rect().localScale = tablet ? engine::Vec3{TabletSize.x, TabletSize.y, 0} : engine::Vec3{1, 1, 1};
}

engine::Routine GameManager::RefitWhenLaidOut() {
  // The waiting places and the board's place have their new rectangles after this frame's layout.
  co_await engine::EndOfFrame();
  FitToScreen();
}

void GameManager::FitToScreen() {
  FitPointsToDevice();
  // Done before the board test, because a fallen container has to follow a new height whether or
  // not there is a board to scale.
  KeepOutOfView();
  if (!puzzleObject) return;
  // The board keeps its place: it and its place marker are anchored alike in the same container.
  const float scale = BoardScale(templateScale_, float(engine::Screen::Width()), ui::ScreenMetrics::MainCanvasScaleFactor,
                                 puzzleObject->Rect().Size().x);
  // The scale comes from templateScale_ and not from the present localScale, so repeated resizes
  // do not build on each other's results.
  puzzleObject->Rect().localScale = {scale, scale, 1};
  puzzleObject->RefitPieces();
}

void GameManager::OnDisable() {
  if (audioPlayer) audioPlayer->Stop();
}

void GameManager::StartLevel(int level) {
  // The old build is stopped before the visibility test, so a request that arrives while the
  // manager is hidden still ends a half-built level.
  if (gameRunner.IsRunning()) StopRoutine(gameRunner);
  gameRunner = {};
  // Level starts meant for another game on screen build no Mixup board.
  if (!Owner().ActiveInHierarchy()) return;
  gameRunner = StartRoutine(RunGame(level));
}

void GameManager::Play(std::shared_ptr<engine::AudioClip> clip) {
  if (!audioPlayer) return;
  if (soundsManager && soundsManager->IsSoundsMute()) return;
  // A run started muted plays no voice either.
  if (engine::Engine::Exists() && engine::Engine::Current().GetModule<engine::AudioSystem>().Muted()) return;
  // The line being spoken is cut off even when the new clip is null; in that case nothing follows
  // it.
  audioPlayer->Stop();
  audioPlayer->SetClip(std::move(clip));
  if (audioPlayer->Clip()) audioPlayer->Play();
}

// Works in a fixed order: clear the last level, swap the level record and background, wait for the
// end of the frame, build and scale the board, play the drop-in, and then hand the board over for
// play. StopRoutine can end it at any of the waits, so the next run must be able to clean up from
// each of them.
engine::Routine GameManager::RunGame(int level) {
  FindCollaborators();
  if (hint) Hint::Instance = hint;
  if (Hint::Instance) Hint::Instance->Owner().SetActive(false);
  // puzzleObject is set as soon as a board is built, previous only once it has been initialized,
  // so this also removes a board whose level was stopped during the drop-in.
  if (puzzleObject) puzzleObject->Owner().Destroy();
  // A bounce or fall still under way would go on moving the container that the new board is about
  // to drop in with.
  if (characterSpawnParent) engine::Tween::KillTarget(*characterSpawnParent);
  // A level started from the window before the last celebration ended (its Next or Again) ends it.
  if (celebration_.IsRunning()) StopRoutine(celebration_);
  // The old record is held here until the new one has been fetched, so the two can be compared
  // below; on a replay of the same level they are equal and the pictures are kept.
  const std::shared_ptr<content::SOLevel> finished = std::move(levelSO_);
  levelSO_ = content::SOLevelsContainer::GetLevel(shell::Merge, level - 1, false);
  if (levelBg) {
    // A record without a background and a background that fails to load both end in defaultBG.
    std::shared_ptr<engine::Sprite> bg = levelSO_ && levelSO_->LevelBG.IsSet() ? levelSO_->LevelBG.Get() : nullptr;
    levelBg->sprite = bg ? bg : defaultBG;
  }
  if (finished && finished != levelSO_) finished->ReleasePictures();  // the cache lets go below
  for (auto& character : completeAnimations)
    if (character) character->Owner().SetActive(false);
  shell::GameBus::ResetGameEvent.Invoke();
  if (previous) {
    previous->Owner().Destroy();
    previous = nullptr;
    engine::Resources::UnloadUnused();
  }
  co_await shell::Yielders::EndOfFrame();

  auto boardTemplate = content::DropOnPiecesLevelData::GetLevel(level + 1);
  if (!boardTemplate || !characterSpawnParent) {
    // The loader has named the missing or broken file.
    engine::Log::Error("Mixup level {} has no board to play; back to the levels", level);
    if (sceneController) sceneController->LoadMenu(false);
    co_return;
  }
  Board* board = MixupBoardBuilder::Build(*characterSpawnParent, *boardTemplate);
  if (!board) {
    engine::Log::Error("Mixup level {}: board template m{} has no usable piece; back to the levels", level, level);
    if (sceneController) sceneController->LoadMenu(false);
    co_return;
  }
  puzzleObject = board;
  // Cleared before the drop-in, otherwise a resize during it would make KeepOutOfView push the
  // container back below the screen.
  outOfView_ = false;

  // Has to be read before the fitted scale overwrites localScale further down, since FitToScreen
  // starts from it.
  templateScale_ = board->Rect().localScale.x;
  const float scale = BoardScale(templateScale_, float(engine::Screen::Width()),
                                 ui::ScreenMetrics::MainCanvasScaleFactor, board->Rect().Size().x);
  // Without characterParent the distance is 0 and the container bounces in place instead of
  // dropping.
  const float h = characterParent ? characterParent->Rect().Size().y : 0;
  board->Rect().localScale = {scale, scale, 1};
  // The marker shares the container with the board, so copying its world position is right even
  // while the container still sits where the last level's fall left it.
  if (specialAnchor) board->Rect().SetPosition(specialAnchor->Rect().Position());
  engine::Log::Info("___puzzleObject.transform.position = {}", Vec3Text(board->Rect().Position()));

  engine::UiRect& spawn = characterSpawnParent->Rect();
  spawn.anchoredPosition = {0, h};
  spawn.localScale = {0.95f, 0.95f, 1};
  engine::Tween::AnchorMove(spawn, {.to = {0, 0}, .duration = 1, .ease = engine::Ease::OutBack});
  engine::Tween::Scale(spawn, {.to = {1.05f, 0.95f, 1}, .duration = 0.4f, .delay = 0.6f});
  // This tween ends last, at 0.8 + 0.3 = 1.1 s, against 1 s for both the drop and the squash, so
  // waiting for it alone covers the whole entrance.
  engine::Tween last = engine::Tween::Scale(spawn, {.to = {1, 1, 1}, .duration = 0.3f, .delay = 0.8f});
  while (last.IsActive()) co_await engine::NextFrame();

  const shell::Messages::AnchorsData anchors(bounds, max, min, specialAnchor);
  if (completeBgAnimator) {
    // An animator that is already on may still be turning from the last celebration and gets the
    // stop trigger; one that is off is merely switched on.
    if (completeBgAnimator->Enabled()) completeBgAnimator->SetTrigger(shell::Const::STOP_ROTATION);
    else completeBgAnimator->SetEnabled(true);
  }
  if (!puzzleObject) co_return;  // destroyed while it dropped in
  puzzleObject->Initialize(piecePositions, bounds, true, pieceFinalPositions);
  previous = puzzleObject;
  // The id is kept so that AnimateLevelComplete can take the listener off again, which keeps one
  // board from starting a second celebration.
  completeListener_ = puzzleObject->OnLevelComplete.AddListener(*this, [this] { OnLevelComplete(); });
  completeListening_ = true;
  shell::GameBus::InitAnchorsEvent.Invoke(anchors);
  if (soundsManager) soundsManager->SetBGMusic(audio::SoundsTitles::MixupBG, 0.7f);
}

// The handle is stored so that RunGame can stop a celebration that the next level interrupts.
void GameManager::OnLevelComplete() { celebration_ = StartRoutine(AnimateLevelComplete()); }

void GameManager::FallOut(engine::Ref<engine::SkeletonGraphic> character, float h) {
  if (character) character->Owner().SetActive(false);
  ++currentCompleteAnimation;
  // Wraps round to the first character: with three of them the index goes 0, 1, 2, 0. An empty
  // list keeps it at 0.
  if (std::size_t(currentCompleteAnimation) >= completeAnimations.size()) currentCompleteAnimation = 0;
  if (!characterSpawnParent) return;
  // The tween's callback can run after the manager is gone, so it holds a Ref that it tests
  // instead of a bare this.
  engine::Ref<GameManager> self = this;
  fall_ = engine::Tween::AnchorMove(characterSpawnParent->Rect(), {.to = {0, -h}, .duration = 1, .onComplete = [self] {
                                      if (!self) return;
                                      self->outOfView_ = true;
                                      self->KeepOutOfView();  // the screen may have grown on the way down
                                    }});
}

void GameManager::KeepOutOfView() {
  if (!outOfView_ || !characterSpawnParent) return;
  // The height is measured again on each call, because the one FallOut was given may date from
  // before a resize.
  const float h = characterParent ? characterParent->Rect().Size().y : 0;
  characterSpawnParent->Rect().anchoredPosition = {0, -h};
}

// Takes about 10.75 s in full: a hop of 0.5 s, a pause of 1 s, the dance of 8 s, a rise of 0.25 s
// and the fall of 1 s. The hop and the rise reach a tenth of characterParent's height, so 100
// units for a height of 1000.
engine::Routine GameManager::AnimateLevelComplete() {
  if (previous && completeListening_) previous->OnLevelComplete.RemoveListener(completeListener_);
  completeListening_ = false;
  if (!characterSpawnParent) co_return;
  const float h = characterParent ? characterParent->Rect().Size().y : 0;
  engine::UiRect& spawn = characterSpawnParent->Rect();

  engine::Tween::Scale(spawn, {.to = {0.95f, 1, 1}, .duration = 0.25f});
  engine::Tween back = engine::Tween::Scale(spawn, {.to = {1, 1, 1}, .duration = 0.25f, .delay = 0.25f});
  engine::Tween::AnchorMove(spawn, {.to = {0, h / 10}, .duration = 0.25f});
  engine::Tween::AnchorMove(spawn, {.to = {0, 0}, .duration = 0.25f, .delay = 0.25f});
  while (back.IsActive()) co_await engine::NextFrame();
  co_await shell::Yielders::Get(1);

  engine::Ref<engine::SkeletonGraphic> character;
  if (currentCompleteAnimation >= 0 && std::size_t(currentCompleteAnimation) < completeAnimations.size())
    character = completeAnimations[std::size_t(currentCompleteAnimation)];
  if (soundsManager)
    soundsManager->PlaySound(completeCounter == 0 ? audio::SoundsTitles::MixupComplete1 : audio::SoundsTitles::MixupComplete2);
  // Advances even when no sound manager was there to play the sound.
  completeCounter = (completeCounter + 1) % 2;
  if (character) {
    const float s = GetCharacterAnimScaleForCurrentResolution(float(engine::Screen::Height()));
    character->Rect().localScale = {s, s, s};
    character->Owner().SetActive(true);
  } else {
    engine::Log::Error("Mixup celebration: no character {} to dance; the celebration goes on without one",
                       currentCompleteAnimation + 1);
  }
  co_await shell::Yielders::Get(8);

  engine::Tween::Scale(spawn, {.to = {0.95f, 1, 1}, .duration = 0.25f});
  engine::Ref<GameManager> self = this;
  // Emptied first, so that the wait below cannot be held up by the fall of an earlier level.
  fall_ = {};
  // The fall is started from the end of the rise, and the loop therefore watches both tweens;
  // watching the rise alone would start the background turning while the container is still
  // falling.
  engine::Tween rise = engine::Tween::AnchorMove(spawn, {.to = {0, h / 10}, .duration = 0.25f, .onComplete = [self, character, h] {
                                                           if (self) self->FallOut(character, h);
                                                         }});
  while (rise.IsActive() || fall_.IsActive()) co_await engine::NextFrame();
  if (completeBgAnimator) completeBgAnimator->SetTrigger(shell::Const::START_ROTATION);
}

namespace {
// Counters that live for the whole run; tests put them back between cases.
const engine::RunState::Keep mixupManagerRunState{GameManager::completeCounter};
}  // namespace

}  // namespace puzzles::mixup
