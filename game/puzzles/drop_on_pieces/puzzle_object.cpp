/*
 * Runs a level as a chain of routines: StartMovePieces leads through PlayStart to StartAnimation,
 * which records the homes, sends the pieces to their slots and waiting places, and only then lets
 * them be touched. Each piece put home raises AnimationEndedEvent, and the listener added in
 * OnBoardCreated starts the end check once piecesTargetPositions is empty. The homes must be
 * recorded before the first piece leaves, since both the end check and RefitPieces rely on them.
 */
#include "game/puzzles/drop_on_pieces/puzzle_object.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/puzzles/hint.h"
#include "game/shell/game_bus.h"
#include "game/shell/yielders.h"

namespace puzzles::drop_on_pieces {

void PuzzleObject::OnBoardCreated() {
  // The core's game-end check after every effect, but a level completes once: a shine ending after the
  // last snap raises the event a second time, and an event before the pieces have left is no completion.
  shell::GameBus::AnimationEndedEvent.AddListener(*this, [this] {
    // The event comes over a bus shared with others, so a board that is switched off must not
    // react to it.
    if (!Owner().ActiveSelf() || !Owner().ActiveInHierarchy()) return;
    // The map is empty before the homes are recorded as well as after the last snap;
    // homesRecorded_ tells the two apart.
    if (!homesRecorded_ || levelCompleted_ || !piecesTargetPositions.empty()) return;
    // Set before the routine starts, so an event raised while the check is under way cannot start
    // another.
    levelCompleted_ = true;
    StartRoutine(CheckGameEnd(true));
  });
}

void PuzzleObject::Start() {
  engine::Log::Error("{}", std::string(240, '+'));
  Rect().anchoredPosition.x += xPositionCorrection;
  engine::Image* fill = fillImage ? fillImage->GetComponent<engine::Image>() : nullptr;
  if (fill) fill->color = engine::Color::White();
  if (fillImage) fillImage->SetActive(false);
  if (backgroundImage) {
    backgroundImage->color = engine::Color::White();
    if (backgroundImage->material) backgroundImage->material->SetColor("_TargetColor", targetColor);
  }
  shell::GameBus::GameCompletedEvent.AddListener(*this, [this] { SetDark(false); });
  shell::GameBus::GameCompletedEvent.AddListener(*this, [this] { PlaySound(); });
  SetDark(false);
  // Comes after the tint above, so the main image takes over a material that already has its
  // _TargetColor.
  if (engine::Image* main = GetMainImage(); main && backgroundImage) {
    main->sprite = backgroundImage->sprite;
    main->material = backgroundImage->material;
    main->Owner().SetAsFirstSibling();
  }
  if (blurPanelTemplate) {
    engine::SceneObject& panel = blurPanelTemplate(Owner());
    panel.SetActive(false);
    blurPanel = &panel;
  }
  StartRoutine(ResetColor());
}

// Changes no colour: every half second it puts the blur panel back behind its siblings. The loop
// ends for good once the board is inactive in the hierarchy.
engine::Routine PuzzleObject::ResetColor() {
  while (Owner().ActiveInHierarchy()) {
    ResetBlur();
    co_await shell::Yielders::Get(0.5f);
  }
}

void PuzzleObject::ResetBlur() {
  if (blurPanel) blurPanel->SetAsFirstSibling();
}

void PuzzleObject::StartMovePieces() {
  if (backgroundImage) backgroundImage->color = engine::Color::White();
  StartRoutine(PlayStart());
}

engine::Routine PuzzleObject::PlayStart() {
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::MixupStart, false, 1, false);
  co_await shell::Yielders::Get(0.1f);
  // Not awaited: PlayStart goes on to ResetBlur while the pieces are still lighting up.
  StartRoutine(StartAnimation());
  ResetBlur();
}

engine::Routine PuzzleObject::StartAnimation() {
  if (pieces.empty() || !pieces[0]) {
    engine::Log::Error("Mixup board {}: no pieces to start", Owner().Name());
    co_return;
  }
  const std::size_t n = pieces.size();
  // Taken while the first piece still lies in the picture; the hint needs this home at the end,
  // when the piece is at its waiting place.
  const HomeMark hintTarget = HomeOf(*pieces[0]);
  for (std::size_t i = 0; i < n; ++i) {
    if (pieces[i]) {
      pieces[i]->Owner().SetActive(true);
      pieces[i]->EnableOutline();
      // A missing piece gets no entry, as one could never be cleared and the level would not
      // complete.
      piecesTargetPositions[pieces[i].Get()] = pieces[i]->Position();
    }
    // No wait after the last piece: four pieces at 0.15 s light up over 0.45 s.
    if (i + 1 < n) co_await shell::Yielders::Get(delayShowOutline);
  }
  homesRecorded_ = true;
  if (fillImage) fillImage->SetActive(false);
  if (coverImage) coverImage->color.a = 0;
  SetDark(true);
  if (backgroundImage) backgroundImage->color = m_BackgroundColor;

  if (piecesPosition.size() < n)
    engine::Log::Error("Mixup board {}: {} slots for {} pieces; the rest stay home", Owner().Name(),
                       piecesPosition.size(), n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) co_await shell::Yielders::Get(nextPiece);
    auto* piece = dynamic_cast<PuzzlePiece*>(pieces[i].Get());
    if (piece && i < piecesPosition.size() && piecesPosition[i]) piece->Animate(*piecesPosition[i]);
  }
  // Counted from the last departure. With the default values that piece wobbles for 0.4 s and
  // flies for 2 / 10 = 0.2 s, which makes exactly 0.6 s. A shorter delay would cut its flight off,
  // because ResetPosition kills the running tweens.
  co_await shell::Yielders::Get(resetPositionDelay);

  for (std::size_t j = 0; j < n; ++j) {
    auto* piece = dynamic_cast<PuzzlePiece*>(pieces[j].Get());
    if (!piece) continue;
    if (j >= finalPosition.size() || !finalPosition[j]) {
      engine::Log::Error("Mixup board {}: no waiting place for piece {}; it stays on its slot", Owner().Name(), j + 1);
      continue;
    }
    piece->ResetPosition(finalPosition[j]->Rect().Position().xy(), WaitingScale(*piece, *finalPosition[j]));
  }
  co_await shell::Yielders::Get(0.5f);
  for (auto& p : pieces)
    if (auto* piece = dynamic_cast<PuzzlePiece*>(p.Get())) piece->Activate();
  co_await shell::Yielders::Get(1);
  if (Hint::Instance && pieces[0]) Hint::Instance->StartHint(&pieces[0]->Owner(), hintTarget.frame, hintTarget.local);
  ResetBlur();
}

void PuzzleObject::RefitPieces() {
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    auto* piece = dynamic_cast<PuzzlePiece*>(pieces[j].Get());
    // A piece home stays home: it lies on the board, which has been refitted.
    if (!piece || !piece->Owner().ActiveInHierarchy() || !piecesTargetPositions.contains(piece)) continue;
    // Tested before the waiting place: a piece pressed but not yet dragged still counts as being
    // there, and would otherwise be pulled from under the finger.
    if (piece->Held()) {
      piece->KeepUnderFinger();
    } else if (piece->AtWaitingPlace() && j < finalPosition.size() && finalPosition[j]) {
      piece->FollowWaitingPlace(finalPosition[j]->Rect().Position().xy(), WaitingScale(*piece, *finalPosition[j]));
    } else {
      piece->KeepInScreen();  // let go elsewhere: it keeps its place on the board, inside the screen
    }
  }
}

float PuzzleObject::WaitingScale(const puzzles::PuzzlePiece& piece, const engine::SceneObject& place) {
  // The waiting place's rectangle is the room the piece has there; both are measured on screen, the
  // piece at full size (it may be waiting smaller already).
  const engine::Vec3 placeScale = place.Rect().LossyScale();
  const engine::Vec2 room{place.Rect().Size().x * placeScale.x, place.Rect().Size().y * placeScale.y};
  // The parent's scale is used, not the piece's own, so a piece already shrunk is still measured
  // at full size.
  const engine::SceneObject* layer = piece.Owner().Parent();
  const engine::Vec3 pieceScale = layer ? layer->Rect().LossyScale() : engine::Vec3::One();
  const engine::Vec2 size = piece.Rect().Size();
  const float w = size.x * pieceScale.x, h = size.y * pieceScale.y;
  // A rectangle without area gives no usable ratio, and a piece without size would divide by zero;
  // both keep full size.
  if (room.x <= 0 || room.y <= 0 || w <= 0 || h <= 0) return 1;
  // A 200 by 100 piece in a 100 by 80 room gives min(1, 0.5, 0.8) = 0.5; a larger room never
  // enlarges the piece.
  return std::min({1.0f, room.x / w, room.y / h});
}

void PuzzleObject::PutPuzle(puzzles::PuzzlePiece& puzzlePiece) {
  // Has to come before the routine below, whose event makes the listener look at the homes still
  // open.
  puzzles::PuzzleObject::PutPuzle(puzzlePiece);
  if (Hint::Instance) Hint::Instance->StopHint();
  StartRoutine(PutObjectAnimation());
}

engine::Routine PuzzleObject::PutObjectAnimation() {
  shell::GameBus::AnimationEndedEvent.Invoke();
  // One frame later, so that changes of sibling order made during the snap are done before the
  // panel goes to the back.
  co_await engine::NextFrame();
  ResetBlur();
}

void PuzzleObject::PlaySound() {
  // The completion event can also reach a board that is not showing; that one stays silent.
  if (Owner().ActiveSelf() && Owner().ActiveInHierarchy()) StartRoutine(PlayDelay());
}

engine::Routine PuzzleObject::PlayDelay() {
  if (audio::SoundsManager* sounds = Sounds())
    sounds->PlaySound(audio::SoundsTitles::MixupCompleted1, false, 0.2f, false);
  shell::GameBus::PlayClipEvent.Invoke(clip);
  co_await shell::Yielders::Get(1);
  ResetBlur();
}

}  // namespace puzzles::drop_on_pieces
