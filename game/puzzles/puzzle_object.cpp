/*
 * Runs a picture board from setup to completion around one shared record, piecesTargetPositions,
 * which holds the home of each piece still away. Initialize stores and shuffles the start slots
 * and follows the pieces' drags; StartAnimation then records the homes and sends the pieces out.
 * Drag reports compare a piece with its home, and a snap erases its entry. Each
 * AnimationEndedEvent starts CheckGameEnd, which goes on only once the record is empty. The
 * board's animations call back into StartMovePieces, ShowLevelComplete and ResetPos by name.
 */
#include "game/puzzles/puzzle_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/content/so_jigsaw.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/piece_shining.h"
#include "game/puzzles/puzzle_piece.h"
#include "game/shell/const.h"
#include "game/shell/extensions.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace puzzles {

void PuzzleObject::Awake() {
  AbstractGameBoard::Awake();
  shell::GlobalDIHandler::Inject(soundsManager);
  shell::GlobalDIHandler::Inject(sceneController);
  // The board's animations call these by name.
  OnMessage("StartMovePieces", [this] { StartMovePieces(); });
  OnMessage("ShowLevelComplete", [this] { ShowLevelComplete(); });
  OnMessage("ResetPos", [this] { ResetPos(); });
  // Runs last, so a derived board's hook finds the services already looked up and the named
  // messages registered.
  OnBoardCreated();
}

audio::SoundsManager* PuzzleObject::Sounds() {
  return shell::GlobalDIHandler::Inject(soundsManager);
}

flow::SceneController* PuzzleObject::Flow() {
  return shell::GlobalDIHandler::Inject(sceneController);
}

void PuzzleObject::ListenAnimationEnded(bool runAnimator) {
  // The event belongs to the bus, not to this board, so a board that is not active ignores it.
  shell::GameBus::AnimationEndedEvent.AddListener(*this, [this, runAnimator] {
    if (Owner().ActiveSelf() && Owner().ActiveInHierarchy()) StartRoutine(CheckGameEnd(runAnimator));
  });
}

void PuzzleObject::Initialize(const RectList& piecesPosition_, engine::Ref<engine::SceneObject> draggingArea,
                              bool startGame, const RectList& finalPosition_) {
  piecesTargetPositions.clear();
  completeCounter = 0;
  // Taken before StartGame, which compares the current position with it: a start from inside
  // Initialize therefore sets no Restart trigger, while a later start of a board that has moved
  // does.
  startPos = Rect().Position();
  piecesPosition = piecesPosition_;
  finalPosition = finalPosition_;
  UpdateShuffledPositions();
  if (startGame) StartGame(nullptr);
  for (auto& piece : pieces) {
    if (!piece) continue;
    piece->Setup(draggingArea);
    // A board is initialised again for every level with the same pieces: one listener each is enough.
    if (std::any_of(listenedPieces_.begin(), listenedPieces_.end(), [&](auto& p) { return p == piece; })) continue;
    listenedPieces_.push_back(piece);
    piece->OnPieceDrag.AddListener(*this, [this](PuzzlePiece& p) { CheckPiecePutPosition(p); });
    piece->OnPieceDragEnd.AddListener(*this, [this](PuzzlePiece& p) { CheckPieceEndDrag(p); });
  }
}

void PuzzleObject::UpdateShuffledPositions() {
  // Only the copy is shuffled. StartAnimation needs both lists: the shuffled one for each piece's
  // start slot, the ordered one for the second argument of Move.
  shuffledRectList = piecesPosition;
  shell::Extensions::ShuffleList(shuffledRectList);
}

void PuzzleObject::StartGame(std::shared_ptr<const content::SOJigsaw>) {
  if (!animator) return;
  if (!(Rect().Position() == startPos)) animator->SetTrigger(shell::Const::RESTART_ANIMATION_TRIGGER);
  animator->SetTrigger(shell::Const::START_ANIMATION_TRIGGER);
}

void PuzzleObject::SetDark(bool dark) {
  if (outlineMaterial) outlineMaterial->SetFloat("_DarkMode", dark ? 1.0f : 0.0f);
}

engine::Image* PuzzleObject::GetMainImage() {
  if (!fillImage) return nullptr;
  fillImage->SetAsFirstSibling();
  return fillImage->GetComponent<engine::Image>();
}

void PuzzleObject::ResetPos() {
  engine::Log::Info("Rest fill image pos");
  if (fillImage) fillImage->Rect().anchoredPosition = {0, 0};
}

void PuzzleObject::EnablePieces(bool enable) {
  for (auto& piece : pieces)
    if (piece) piece->Owner().SetActive(enable);
}

std::vector<bool> PuzzleObject::PiecesWaitingForSlots() const {
  std::vector<bool> waiting(pieces.size());
  // The result has one entry per piece, in the same order, and an empty reference counts as not
  // waiting. KeepPiecesInScreen relies on these indexes matching.
  for (std::size_t i = 0; i < pieces.size(); ++i) waiting[i] = pieces[i] && pieces[i]->WaitsForSlot();
  return waiting;
}

void PuzzleObject::KeepPiecesInScreen(const std::vector<bool>& waiting) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) continue;
    // Piece i was sent to shuffled slot i.
    if (i < waiting.size() && waiting[i] && i < shuffledRectList.size() && shuffledRectList[i])
      pieces[i]->FollowSlot(shuffledRectList[i]->Rect().Position());
    else
      pieces[i]->KeepInScreen();
  }
}

void PuzzleObject::StartMovePieces() {
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  if (fillImage) fillImage->SetActive(false);
  EnablePieces(true);
}

engine::Routine PuzzleObject::StartAnimation() {
  if (fillImage) fillImage->SetActive(false);
  EnablePieces(true);
  if (pieces.empty() || !pieces[0]) {
    engine::Log::Error("PuzzleObject {}: no pieces to start", Owner().Name());
    co_return;
  }
  // Taken before anything moves, because the hint at the end needs the first piece's home after
  // that piece has flown to its slot.
  const HomeMark hintTarget = HomeOf(*pieces[0]);
  piecesTargetPositions.clear();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The wait is spent for an empty entry too, so the phase lasts the piece count times the
    // delay: ten entries at 0.1 s take one second.
    co_await shell::Yielders::Get(delayShowOutline);
    if (!pieces[i]) continue;
    pieces[i]->EnableOutline();
    // The home is wherever the piece lies at this moment, so each one must be recorded before the
    // loop below sends any piece away.
    piecesTargetPositions[pieces[i].Get()] = pieces[i]->Position();
  }
  if (shuffledRectList.size() < pieces.size())
    engine::Log::Error("PuzzleObject {}: {} start slots for {} pieces; the rest stay home", Owner().Name(),
                       shuffledRectList.size(), pieces.size());
  for (std::size_t i = 0; i < pieces.size() && i < shuffledRectList.size(); ++i) {
    if (!pieces[i] || !shuffledRectList[i]) continue;
    pieces[i]->Move(shuffledRectList[i]->Rect().Position(), i < piecesPosition.size() ? piecesPosition[i] : nullptr);
  }
  co_await shell::Yielders::Get(oneSecond);
  for (auto& piece : pieces)
    if (piece) piece->SetActive();
  co_await shell::Yielders::Get(3);
  // The first piece is tested again, since its reference may have emptied during the waits.
  if (Hint::Instance && pieces[0]) Hint::Instance->StartHint(&pieces[0]->Owner(), hintTarget.frame, hintTarget.local);
}

PuzzleObject::HomeMark PuzzleObject::HomeOf(const PuzzlePiece& piece) {
  return {piece.Owner().Parent(), piece.Rect().LocalPosition().xy()};
}

void PuzzleObject::CheckPiecePutPosition(PuzzlePiece& puzzlePiece) {
  auto it = piecesTargetPositions.find(&puzzlePiece);
  // A piece already home has no entry. Both drag and drag-end reports arrive here, so this return
  // keeps a second report from repeating the sound and the snap.
  if (it == piecesTargetPositions.end()) return;
  if (!IsPuzzlePutRight(puzzlePiece.Position(), it->second)) return;
  if (Hint::Instance) Hint::Instance->NotShowAgain();
  flow::SceneController* flowController = Flow();
  if (flowController && flowController->GameType() == shell::Jigsaw) {
    static constexpr std::string_view kCorrect[] = {audio::SoundsTitles::JigsawCorrect1,
                                                    audio::SoundsTitles::JigsawCorrect2,
                                                    audio::SoundsTitles::JigsawCorrect3};
    // The counter runs 0, 1, 2 and back to 0, so the third correct piece plays JigsawCorrect3 and
    // the fourth starts over with JigsawCorrect1.
    if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(kCorrect[completeCounter % 3], false, 1, false);
    completeCounter = (completeCounter + 1) % 3;
  }
  PutPuzle(puzzlePiece);
}

void PuzzleObject::PutPuzle(PuzzlePiece& puzzlePiece) {
  auto it = piecesTargetPositions.find(&puzzlePiece);
  if (it == piecesTargetPositions.end()) return;
  // Copied out of the map, so the value does not depend on the entry, which is erased below.
  const engine::Vec2 home = it->second;
  // The end of the shine raises AnimationEndedEvent, which leads to CheckGameEnd. The shine first
  // waits 0.33 s, so the erase below is done by then and the last piece leaves the map empty.
  if (pieceShining) pieceShining->Shine(puzzlePiece.Owner());
  puzzlePiece.PutPuzzle(home);
  piecesTargetPositions.erase(&puzzlePiece);
}

engine::Routine PuzzleObject::CheckGameEnd(bool runAnimator) {
  // An empty map is the only test for completion, and it is also empty between Initialize and the
  // recording in StartAnimation. AnimationEndedEvent must not reach an active board in that span.
  if (!piecesTargetPositions.empty()) co_return;
  SetDark(false);
  flow::SceneController* flowController = Flow();
  if (flowController) flowController->Save();
  // The whole picture takes the place of the separate pieces, which are hidden next; the
  // background turns transparent so that it does not show as well.
  if (fillImage) fillImage->SetActive(true);
  EnablePieces(false);
  if (backgroundImage) backgroundImage->color = shell::Const::whiteWithoutAlpha;
  if (flowController && flowController->GameType() == shell::Merge) co_await shell::Yielders::Get(0.3f);
  // With runAnimator false the End animation is not triggered here, and neither is the
  // ShowLevelComplete call it makes. The two completion events below are raised either way.
  if (runAnimator && animator) animator->SetTrigger(shell::Const::END_ANIMATION_TRIGGER);
  shell::GameBus::GameCompletedEvent.Invoke();
  OnLevelComplete.Invoke();
}

void PuzzleObject::ShowLevelComplete() {
  if (transparentImage) transparentImage->Owner().SetActive(false);
  if (preImage) preImage->Owner().SetActive(true);
  // Reporting the finished level is left to this step, apart from the save and the events of
  // CheckGameEnd, so that the End animation decides when it happens.
  if (flow::SceneController* flowController = Flow()) flowController->CompleteLevel();
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep puzzleObjectRunState{PuzzleObject::completeCounter};
}  // namespace

}  // namespace puzzles
