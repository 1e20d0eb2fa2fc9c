/*
 * Runs a Put-in level as a loop of turns. Initialize deals the pictures to the targets, whose
 * drop-ins end in ShowMovableObject; the last of them calls NewTurn, which gives the object the
 * picture of an empty target. Each drag report goes through CheckPos and then CheckTurn, and a put
 * comes back through OnPutAnimationComplete to NewTurn, until no target is empty and
 * EndGameRoutine runs. NewTurn reorders the targets, so an index into them holds for one turn
 * only.
 */
#include "game/putin/put_in_board.h"

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "game/audio/sounds_titles.h"
#include "game/flow/scene_controller.h"
#include "game/putin/board_fitter.h"
#include "game/putin/put_in_move_object.h"
#include "game/putin/put_in_target.h"
#include "game/puzzles/hint.h"
#include "game/shell/const.h"
#include "game/shell/extensions.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace putin {

using audio::SoundsTitles;

void PutInBoard::Awake() {
  puzzles::AbstractGameBoard::Awake();
  FindCollaborators();
}

void PutInBoard::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(sceneController);
}

void PutInBoard::OnEnable() { Subscribe(); }

// Also at start: a board made on an active object is enabled before the scene gives it its object.
void PutInBoard::Start() { Subscribe(); }

void PutInBoard::Subscribe() {
  // OnEnable and Start both come here, so listening_ keeps a second pair of listeners out; while
  // the object is not set nothing is marked, and the later call can still subscribe.
  if (!moveObject || listening_) return;
  checkPosListener_ = moveObject->OnDragging.AddListener(*this, [this](engine::Vec2 p) { CheckPos(p); });
  checkTurnListener_ = moveObject->OnDragging.AddListener(*this, [this](engine::Vec2 p) { CheckTurn(p); });
  listening_ = true;
}

void PutInBoard::OnDisable() {
  if (!listening_) return;
  if (moveObject) {
    moveObject->OnDragging.RemoveListener(checkPosListener_);
    moveObject->OnDragging.RemoveListener(checkTurnListener_);
  }
  listening_ = false;
}

void PutInBoard::Play(std::string_view title) {
  FindCollaborators();
  if (soundsManager) soundsManager->PlaySound(title);
}

void PutInBoard::Initialize(std::vector<std::shared_ptr<engine::Sprite>> sprites, int level) {
  FindCollaborators();
  currentLevel = level;
  // Shuffled before dealing, so the pictures land on random targets; when there are more pictures
  // than targets, the surplus at the end goes unused.
  shell::Extensions::ShuffleList(sprites);
  // A new level never inherits the last one's half-counted drop-ins, put or completion (the child may
  // have left in the middle of any of them).
  animationCompletePieces = 0;
  putting_ = ending_ = false;
  // A completion still waiting out its 2.2 s would otherwise report the old level in the middle of
  // the new one.
  if (endGame_) StopRoutine(endGame_);

  if (sprites.size() < targets.size())
    engine::Log::Error("put-in level {} has {} pictures for {} targets; it plays with {}", level, sprites.size(),
                       targets.size(), sprites.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i]) continue;
    const bool inPlay = i < sprites.size();
    targets[i]->Owner().SetActive(inPlay);
    if (inPlay) targets[i]->Initialize(sprites[i], [this] { ShowMovableObject(); });
  }
  nowOnItem = -1;
  if (completeLevelBg) completeLevelBg->StopRotation(false);
  Play(SoundsTitles::MatchemHide);
  // With no target in play no drop-in ever ends, so no turn would start and the child would be
  // left on an empty board.
  if (TargetsInPlay() == 0 && sceneController) sceneController->LoadMenu(false);
}

int PutInBoard::TargetsInPlay() const {
  int n = 0;
  for (auto& target : targets) n += target && target->Owner().ActiveSelf() ? 1 : 0;
  return n;
}

void PutInBoard::ShowMovableObject() {
  // Counted against the targets in play, not the list's length: with two pictures for three
  // targets the second call already starts the turn.
  if (++animationCompletePieces < TargetsInPlay()) return;
  animationCompletePieces = 0;
  NewTurn();
}

void PutInBoard::NewTurn() {
  shell::Extensions::ShuffleList(targets);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    PutInTarget* target = targets[i].Get();
    // The list has just been shuffled, so the first open target found is a random one.
    if (!target || !target->Owner().ActiveSelf() || target->IsComplete()) continue;
    currentIndex = std::int32_t(i);
    if (moveObject) moveObject->Initialize(target->Sprite());
    return;
  }
  if (ending_) return;
  ending_ = true;
  endGame_ = StartRoutine(EndGameRoutine());
}

PutInTarget* PutInBoard::CurrentTarget() const {
  if (currentIndex < 0 || std::size_t(currentIndex) >= targets.size()) return nullptr;
  return targets[std::size_t(currentIndex)].Get();
}

float PutInBoard::ObjectWidth() const { return moveObject ? moveObject->WorldWidth() : 0; }

// Needs a valid index of a set target and does not check it; both drag tests make sure of that
// before they call.
float PutInBoard::SquaredDistanceTo(engine::Vec2 position, int index) const {
  const PutInTarget* target = targets[std::size_t(index)].Get();
  const engine::Vec2 d = position - target->Rect().Position().xy();
  return d.x * d.x + d.y * d.y;
}

void PutInBoard::CheckPos(engine::Vec2 position) {
  if (!CurrentTarget()) return;
  const float s = ObjectWidth();
  // Compared with squared distances: an object 200 wide gives 20000, a reach of about 141 around a
  // target.
  const float bound = s * s / 2;
  if (SquaredDistanceTo(position, currentIndex) <= bound) return;
  for (int i = 0; i < int(targets.size()); ++i) {
    PutInTarget* target = targets[std::size_t(i)].Get();
    if (i == currentIndex || i == nowOnItem) {
      if (nowOnItem != -1) nowOnItem = -1;
      continue;
    }
    if (!target || !target->Owner().ActiveSelf()) continue;
    if (SquaredDistanceTo(position, i) <= bound) {
      nowOnItem = i;
      target->WrongChoice();
      return;
    }
    target->block = false;
  }
}

void PutInBoard::CheckTurn(engine::Vec2 position) {
  PutInTarget* target = CurrentTarget();
  if (!target || !moveObject || putting_) return;
  const float s = ObjectWidth();
  // Much tighter than the wrong-target reach: at a width of 200 the limit is 500, about 22 from
  // the target.
  if (SquaredDistanceTo(position, currentIndex) > s * s / 80) return;
  putting_ = true;
  Play(SoundsTitles::MatchemCorrect1);
  // Raised before the object is placed: its DropObject ends the drag and kills the lift, which
  // would otherwise go on during the landing.
  shell::GameBus::DropObjectEvent.Invoke();
  moveObject->Rect().SetPosition(target->Rect().Position());
  target->Hide();
  // The landing ends about a second later, so the callback holds references it can test then
  // instead of bare pointers.
  engine::Ref<PutInBoard> self = this;
  engine::Ref<PutInTarget> filled = target;
  moveObject->PutImage([self, filled] {
    if (self) self->OnPutAnimationComplete(filled);
  });
  if (puzzles::Hint* hand = Hand()) hand->NotShowAgain();
  nowOnItem = -1;
  OnPut.Invoke();
}

void PutInBoard::OnPutAnimationComplete(engine::Ref<PutInTarget> target) {
  putting_ = false;
  if (target) {
    // Marked before NewTurn, which would otherwise draw this target again.
    target->IsComplete(true);
    target->Show();
  }
  NewTurn();
}

void PutInBoard::ShowHint() {
  PutInTarget* target = CurrentTarget();
  puzzles::Hint* hand = Hand();
  if (!hand || !target || !moveObject) return;
  // Aimed at the target itself, so that the hand finds it where a refitted board has put it.
  hand->StartHint(&moveObject->Owner(), &target->Owner(), {0, 0});
}

void PutInBoard::FitToScreen() {
  // The fitter of this frame's late update saw the canvas before its new scale; fitted again now, the
  // board stands where the next frames keep it, and the object is placed on it for good.
  if (auto* fitter = GetComponent<BoardFitter>()) fitter->Fit();
  if (!moveObject) return;
  // Landing: the object stays on its target, which the layout has moved.
  if (moveObject->isAnimate) {
    if (PutInTarget* target = CurrentTarget()) moveObject->Rect().SetPosition(target->Rect().Position());
    return;
  }
  moveObject->FollowScreen();
}

void PutInBoard::OnBtnBackClick() {
  if (completeLevelBg) completeLevelBg->Owner().SetActive(false);
}

engine::Routine PutInBoard::EndGameRoutine() {
  for (auto& target : targets)
    if (target && target->Owner().ActiveSelf()) target->Show();
  co_await shell::Yielders::EndOfFrame();

  FindCollaborators();
  // Saved ahead of the celebration, because a new Initialize may stop this routine during the wait
  // below.
  if (sceneController) sceneController->Save();
  engine::Ref<engine::SceneObject> animation = animState ? completeLevelAnimator2 : completeLevelAnimator;
  if (animation) animation->SetActive(true);
  if (completeLevelBg) completeLevelBg->StartRotation();
  animState = !animState;
  co_await shell::Yielders::EndOfFrame();

  for (auto& target : targets)
    if (target && target->Owner().ActiveSelf()) target->Complete(shell::Const::SHOW_SECOND_TRIGGER);
  // animState has been flipped by now, so the test reads the other way round: a run that began
  // with false shows completeLevelAnimator and plays MatchemComplete1, the next shows
  // completeLevelAnimator2 and plays MatchemComplete2.
  Play(animState ? SoundsTitles::MatchemComplete1 : SoundsTitles::MatchemComplete2);
  co_await shell::Yielders::Get(2.2f);

  ending_ = false;
  if (sceneController) sceneController->CompleteLevel();
}

namespace {
// Which completion comes next lives for the whole run; tests put it back between cases.
const engine::RunState::Keep putInBoardRunState{PutInBoard::animState};
}  // namespace

}  // namespace putin
