/*
 * Moves the board through a level as a chain of tweens, each started by the end of the one before.
 * StartGame sets the pictures and schedules the slide-in, whose end runs the caller's callback and
 * the start animation. The completion event starts the glide to the centre, which leads to the
 * rest, the slide out and the report to the flow. The two stored tween handles let the back button
 * break that chain and let a screen change redirect the glide.
 */
#include "game/puzzles/jigsaw/puzzle_object.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_system.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/piece_shining.h"
#include "game/shell/yielders.h"

namespace puzzles::jigsaw {

void PuzzleObject::OnBoardCreated() {
  // The Jigsaw board has no animator of its own: its game-end check never fires one.
  ListenAnimationEnded(false);
  engine::UiSystem::OnScreenChanged(*this, [this] { StartRoutine(FollowCentreWhenLaidOut()); });
}

engine::Routine PuzzleObject::FollowCentreWhenLaidOut() {
  co_await engine::EndOfFrame();  // the centre has its new place after this frame's layout
  // Only a glide in progress is redirected; one that has not begun or has already finished is left
  // alone.
  if (!moveCenterTweener.IsPlaying() || !gameCenter) co_return;
  moveCenterTweener.Kill();
  // The replacement must carry LevelComplete again, because the slide out and the report to the
  // flow hang on it. It takes 0.6 s however much of the old glide was left.
  moveCenterTweener = engine::Tween::Move(Rect(), {.to = gameCenter->Rect().Position(),
                                                   .duration = 0.6f,
                                                   .ease = engine::Ease::OutSine,
                                                   .onComplete = [this] { LevelComplete(); }});
}

void PuzzleObject::OnEnable() {
  engine::Tween::KillTarget(Owner());
  // The flag keeps a single subscription. A second one would run OutAnimation twice for one
  // completion and so report the level twice.
  if (!outAnimationListening_) {
    outAnimationListener_ = OnLevelComplete.AddListener(*this, [this] { OutAnimation(); });
    outAnimationListening_ = true;
  }
}

void PuzzleObject::OnDisable() {
  if (outAnimationListening_) OnLevelComplete.RemoveListener(outAnimationListener_);
  outAnimationListening_ = false;
}

void PuzzleObject::StartGame(std::shared_ptr<const content::SOJigsaw> jigsaw, std::function<void()> onAnimationEnd) {
  if (gameCenter) startPos = gameCenter->Rect().Position();
  engine::Ref<engine::Image> overlay = spritesChanger ? spritesChanger->AllImage : engine::Ref<engine::Image>();
  auto onEnd = [this, onAnimationEnd = std::move(onAnimationEnd)] {
    // The slide tween lives on the grand-parent and ends even if the child left the game meanwhile.
    if (!Owner().ActiveInHierarchy()) return;
    if (onAnimationEnd) onAnimationEnd();
    StartRoutine(StartAnimation());
  };
  // The slide waits about a frame, while the pieces and pictures below are dealt with in this
  // call, so the board comes in already showing the new level.
  StartRoutine(shell::Yielders::WaitAndDo(engine::Time::DeltaTime(),
                                          [this, overlay, onEnd = std::move(onEnd)] { InAnimation(overlay, onEnd); }));
  StartMovePieces();
  if (jigsaw && spritesChanger) spritesChanger->SetLevelSpriles(*jigsaw);
}

void PuzzleObject::InAnimation(engine::Ref<engine::Image> baseImage, std::function<void()> onEnd) {
  engine::SceneObject* parent = Owner().Parent();
  engine::SceneObject* holder = parent ? parent->Parent() : nullptr;
  // Falls back to the parent, then to the board itself, when the hierarchy is too shallow for a
  // grand-parent.
  if (!holder) holder = parent ? parent : &Owner();
  engine::UiRect& slide = holder->Rect();
  // Read before the shift, since it is where the slide must end. With home 0 and a game area 1200
  // wide, the holder jumps to 1200 and travels back to 0.
  float homeX = slide.anchoredPosition.x;
  slide.anchoredPosition.x = gameLayoutHolder ? gameLayoutHolder->Rect().Size().x : 0;
  // A finished level leaves the board below the view, so it goes back to its anchor before sliding
  // in.
  Rect().anchoredPosition = {0, 0};
  engine::Tween::AnchorMoveX(slide, {.to = homeX,
                                     .duration = 2,
                                     .ease = engine::Ease::InSine,
                                     .onComplete = [onEnd = std::move(onEnd)] {
                                       if (onEnd) onEnd();
                                     }});
  // The last completion faded this overlay in; left opaque it would cover the pieces.
  if (baseImage) baseImage->color.a = 0;
}

void PuzzleObject::OutAnimation() {
  if (spritesChanger && spritesChanger->AllImage) engine::Tween::Fade(*spritesChanger->AllImage, {.to = 1, .duration = 1});
  // Without a centre object the target is the board's own position: it stays put for the 2 s, and
  // LevelComplete still follows.
  engine::Vec3 centre = gameCenter ? gameCenter->Rect().Position() : Rect().Position();
  moveCenterTweener = engine::Tween::Move(
      Rect(), {.to = centre, .duration = 2, .ease = engine::Ease::InSine, .onComplete = [this] { LevelComplete(); }});
}

void PuzzleObject::LevelComplete() {
  float x = Rect().anchoredPosition.x;
  float h = gameLayoutHolder ? gameLayoutHolder->Rect().Size().y : 0;
  // Keeping x makes the exit straight down: with a game area 800 high, the board ends at (x,
  // -800).
  moveOutOfScreenTweener = engine::Tween::AnchorMove(Rect(), {.to = {x, -h},
                                                              .duration = 1.5f,
                                                              .delay = 5,
                                                              .ease = engine::Ease::InSine,
                                                              .onComplete = [this] {
                                                                if (flow::SceneController* flow = Flow())
                                                                  flow->CompleteLevel();
                                                              }});
}

void PuzzleObject::StopLevelCompleteTweeners() {
  for (const engine::Tween* tween : {&moveCenterTweener, &moveOutOfScreenTweener}) {
    if (!tween->IsActive()) continue;
    tween->Pause();
    // Dropping the action breaks the chain: a halted glide can't start the slide out, and a halted
    // slide out can't report the level.
    tween->OnComplete(nullptr);
  }
}

void PuzzleObject::OnBtnBackClick() {
  if (pieceShining) pieceShining->OnBtnBackClick();
  StopLevelCompleteTweeners();
}

}  // namespace puzzles::jigsaw
