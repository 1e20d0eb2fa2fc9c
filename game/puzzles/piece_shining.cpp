#include "game/puzzles/piece_shining.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/shell/game_bus.h"
#include "game/shell/yielders.h"

namespace puzzles {

void PieceShining::Start() {
  if (myImage && myImage->color.a != 0) myImage->color.a = 0;
  rotation = Rect().localEulerAngles;
}

void PieceShining::Shine(engine::SceneObject& gameObject) {
  if (myImage) myImage->raycastTarget = false;
  if (shineCorutine.IsRunning()) StopRoutine(shineCorutine);
  if (myImage && myImage->color.a != 0) myImage->color.a = 0;
  // The shine takes the piece's own picture and rectangle, so that its light follows the piece's outline
  // (the material draws only inside that shape) instead of veiling the neighbours.
  shinedPiece = &gameObject;
  if (auto* pieceImage = gameObject.GetComponent<engine::Image>(); myImage && pieceImage && pieceImage->sprite) {
    myImage->sprite = pieceImage->sprite;
    Rect().sizeDelta = gameObject.Rect().sizeDelta;
    Rect().pivot = gameObject.Rect().pivot;
  }
  auto entry = std::find_if(pieces.begin(), pieces.end(), [&](const JigsawPiece& p) { return p.piece == &gameObject; });
  if (entry != pieces.end()) {
    Rect().anchoredPosition = entry->position;
    rotation.z = entry->z;
    Rect().localEulerAngles = rotation;
  } else {
    // Still shine and still raise the end, or the board would never check for completion.
    engine::Log::Error("PieceShining: no placement for piece {}", gameObject.Name());
  }
  shineCorutine = StartRoutine(ShineRoutine());
}

void PieceShining::FollowPieceScale() {
  // The snapped piece pulses while it shines; the light keeps to its edge.
  if (shinedPiece) Rect().localScale = shinedPiece->Rect().localScale;
}

void PieceShining::OnBtnBackClick() {
  if (shineCorutine.IsRunning()) StopRoutine(shineCorutine);
  shineCorutine = {};
}

engine::Routine PieceShining::ShineRoutine() {
  co_await shell::Yielders::Get(0.33f);
  Owner().SetAsLastSibling();
  float rate = speed;
  if (!(rate > 0)) {
    // A fade that never moves would hold the level's completion back for good.
    engine::Log::Error("PieceShining: speed {} is not above 0, using 1", speed);
    rate = 1;
  }
  if (myImage) {
    engine::Color target = myImage->color;
    target.a = 1;
    while (myImage && myImage->color.a < 0.9f) {
      FollowPieceScale();
      myImage->color = engine::Color::Lerp(myImage->color, target, rate * 5 * engine::Time::DeltaTime());
      co_await engine::NextFrame();
    }
    target.a = 0;
    while (myImage && myImage->color.a > 0.1f) {
      FollowPieceScale();
      myImage->color = engine::Color::Lerp(myImage->color, target, rate * engine::Time::DeltaTime() * 2);
      co_await engine::NextFrame();
    }
    if (myImage) myImage->color = target;
  }
  shell::GameBus::AnimationEndedEvent.Invoke();
}

}  // namespace puzzles
