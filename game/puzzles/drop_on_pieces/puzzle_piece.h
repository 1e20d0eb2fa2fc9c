// The drop-on-pieces piece (the Mixup game): one whole part of a picture. It wobbles out of the picture
// to its slot, glides along the slot's curved path to its waiting place, and once activated follows the
// finger. It lifts the moment a finger lands on it (a small swell and a soft sound) and snaps home with
// a chime, back in its own place among its siblings.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "game/puzzles/puzzle_piece.h"

namespace audio {
class SoundsManager;
}

namespace puzzles {
class PieceAnimation;
}

namespace puzzles::drop_on_pieces {

class PuzzlePiece : public puzzles::PuzzlePiece, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /// Names of the push-out and push-back operations the board's animations may run.
  static constexpr std::string_view PUNCH_POSITION = "PunchPositionShuffle";
  static constexpr std::string_view PUNCH = "Punch";
  static constexpr float START_ROTATE_TIME = 0.5f;
  static constexpr float RESET_TIME = 0.5f;
  /// The lift on a finger's press: the scale over the piece's scale at that moment.
  static constexpr float LIFT_SCALE = 1.08f;
  /// Seconds of the lift and of the settle after a release.
  static constexpr float LIFT_TIME = 0.08f;

  /// The flight to the slot lasts 2 / flyAwaySpeed seconds.
  float flyAwaySpeed = 10;
  /// The piece's place among its siblings when it started; restored when it snaps home.
  std::int32_t siblingsIndex = 0;
  /// Set to 0 whenever a piece starts; not read.
  static inline std::int32_t completeCounter = 0;
  /// From the services unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// The path of the slot the piece was sent to.
  engine::Ref<PieceAnimation> pieceAnimation;
  /// The scale the piece waits at (below 1 when it would not fit its waiting place at full size).
  float waitingScale = 1;

  /// Sends the piece to `slot` (world position) and keeps the slot's path for the glide.
  void Animate(engine::SceneObject& slot);
  /// Stops the tweens, scales back to full size, wobbles, then flies to `position` (world).
  void Animate(engine::Vec3 position) override;
  /// The flight to movePosition (out-sine), then the piece goes behind its siblings.
  void StartMove() override;
  /// Glides along the slot's path to the world point `lastPos`, shrinking to `scale` on the way when the
  /// waiting place is smaller than the piece.
  void ResetPosition(engine::Vec2 lastPos, float scale = 1);
  /// The piece takes touches and can be dragged.
  void Activate();
  /// Home at the anchored `position` for good: the chime, its own sibling place, full size.
  void PutPuzzle(engine::Vec2 position) override;
  /// Back to the parent's origin in 1 s (out-back).
  void MoveToCentre() override;
  /// Pushes the piece away from the parent's origin (0.22 s), then Punch.
  void PunchPositionShuffle();
  /// Back to where PunchPositionShuffle found it (0.12 s), then MoveToCentre.
  void Punch();

  /// Sent to its waiting place (gliding there, or resting there untouched since).
  bool AtWaitingPlace() const { return atWaitingPlace_; }
  /// In the child's hand: pressed, or carried.
  bool Held() const { return lifted_ || isDrag; }
  /// After a change of the screen: a piece at its waiting place goes to where that place is now, at the
  /// scale it waits at there (a glide under way ends there at once).
  void FollowWaitingPlace(engine::Vec2 place, float scale);
  /// After a change of the screen: a held piece goes back under the finger (as far as the screen allows).
  void KeepUnderFinger();

  /// The lift: a small swell and the pick-up sound, before any move.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// A piece let go where it does not belong settles to full size.
  void OnPointerUp(engine::PointerEventData& data) override;
  /// The core drag begin, keeping the lift while the piece is carried.
  void OnBeginDrag(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  audio::SoundsManager* Sounds();
  bool lifted_ = false;
  bool atWaitingPlace_ = false;
};

}  // namespace puzzles::drop_on_pieces
