// The Jigsaw piece: one quarter of the picture. Its start move tilts, swells and shrinks like the core's
// but flies on a separate out-back tween that a drag does not stop; snapped home it pulses and goes
// behind the pieces still in play. Every time it is shown again it is back on its home, upright. A
// finger's press lifts it at once (a small swell and the soft pick-up sound); a carried piece stays lifted.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/audio/sounds_manager.h"
#include "game/puzzles/puzzle_piece.h"

namespace puzzles::jigsaw {

class PuzzlePiece : public puzzles::PuzzlePiece, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /// The lift on a press: the scale over the piece's scale at that moment.
  static constexpr float LIFT_SCALE = 1.08f;
  /// Seconds of the lift and of half the settle after a release.
  static constexpr float LIFT_TIME = 0.08f;
  /// The piece's picture; whether it takes touches is switched here. Scene.
  engine::Ref<engine::Image> pieceImage;
  /// The local position when the piece was created: its home in the finished picture.
  engine::Vec3 startPos{};
  /// The flight to the start slot while it runs.
  engine::Tween _moveTweener;

  /// Whether the picture takes touches.
  void ActivateImage(bool active);
  /// Swell, tilt and shrink to MIN_SCALE; fly to movePosition (out-back, 2 s after 0.5 s); touchable after 2.5 s.
  void StartMove() override;
  /// Home at the anchored `position` for good: upright, a short pulse, then behind the other pieces.
  void PutPuzzle(engine::Vec2 position) override;
  /// Lifts the piece while it is in play.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Settles a lifted piece back to its resting size (full size once it has been carried).
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  /// Also while its flight to the start slot is still on its way.
  bool WaitsForSlot() const override;
  /// A flight on its way turns to the slot's new place; a piece at rest moves there.
  void FollowSlot(engine::Vec3 slot) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  audio::SoundsManager* Sounds();
  engine::Ref<audio::SoundsManager> soundsManager_;
  bool lifted_ = false;
  bool carried_ = false;
  float restScale_ = 1;
};

}  // namespace puzzles::jigsaw
