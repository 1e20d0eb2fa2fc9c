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
      myImage->color = engine::Color::Lerp(myImage->color, target, rate * 5 * engine::Time::DeltaTime());
      co_await engine::NextFrame();
    }
    target.a = 0;
    while (myImage && myImage->color.a > 0.1f) {
      myImage->color = engine::Color::Lerp(myImage->color, target, rate * engine::Time::DeltaTime() * 2);
      co_await engine::NextFrame();
    }
    if (myImage) myImage->color = target;
  }
  shell::GameBus::AnimationEndedEvent.Invoke();
}

}  // namespace puzzles
