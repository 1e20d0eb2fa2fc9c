// PuzzlePiece: a piece of a puzzle picture. It lights its outline, flies from its home to a start slot,
// follows the finger once active (clamped on screen) and tells its board about every drag step and
// release; the board snaps it home. Jigsaw and Mixup pieces derive from it.
#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/puzzles/moveble_item.h"

namespace puzzles {

class PuzzleObject;
class SpriteOutline;

class PuzzlePiece : public MovebleItem,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  /// Every drag step of an active piece, after its new position was computed.
  engine::Event<PuzzlePiece&> OnPieceDrag;
  /// The drag of an active piece ended.
  engine::Event<PuzzlePiece&> OnPieceDragEnd;

  static constexpr std::string_view OUTLINE_HEIGHT = "_OutlineHeight";
  static constexpr std::string_view OUTLINE_WIGTH = "_OutlineWidth";
  static constexpr std::string_view MATERIAL_ALPHA = "_Alpha";
  /// Message names of the operations tweens and animations run by name.
  static constexpr std::string_view START_MOVE = "StartMove";
  static constexpr std::string_view MOVE_TO_CENTRE = "MoveToCentre";
  static constexpr std::string_view SET_LAYER = "SetLayer";
  static constexpr float OUTLINE_SIZE = 4;
  float MAX_OUTLINE_WIDTH = 5;
  /// The scale every piece shrinks to on its start slot (the Jigsaw manager picks it per screen).
  static inline float MIN_SCALE = 0.7f;
  /// Seconds of the flight to the start slot, and of each tilt of the start move.
  static constexpr float START_ANIM_TIME = 2;
  static constexpr float START_ROTATE_TIME = 1;

  /// The start slot of the last Move; recorded only.
  engine::Ref<engine::SceneObject> targetRect;
  /// Tilt (degrees, screen axis) during the start move.
  float startAnimRot = 20;
  /// Back reference to the board; not read.
  engine::Ref<PuzzleObject> puzzleObject;
  /// Not read.
  engine::Ref<engine::Image> outline;
  /// Factor of GetAnimatePoint.
  float animatePointMult = 0.4f;
  /// The outline effect; the one on the piece's own object when left empty.
  engine::Ref<SpriteOutline> spriteOutline;
  /// Goes behind its siblings together with the piece (SetLayer).
  engine::Ref<engine::SceneObject> BG;
  /// Width (layout units) added when the outline is switched on.
  float widthDelta = 0;
  /// Pointer minus the piece's world position during the current drag: the held point's offset from the
  /// pivot at the piece's present size (z = 0).
  engine::Vec3 dragOffset{};
  /// The piece may be dragged.
  bool isPuzzleActive = false;
  /// World position the start move flies to.
  engine::Vec3 movePosition{};
  /// The clamped drag position applied at the next frame (z = 0).
  engine::Vec3 currentPos{};
  /// A drag of this piece is in progress.
  bool isDrag = false;

  /// Stores the dragging area.
  void Setup(engine::Ref<engine::SceneObject> area) { draggingArea = area; }
  /// Widens the piece, then fades its outline in over 0.5 s.
  void EnableOutline();
  /// Widens the rectangle by widthDelta, keeping its anchors (once per piece).
  void IncreaseWidth();
  /// From now on the piece can be dragged.
  void SetActive() { isPuzzleActive = true; }
  /// animatePointMult x the vector from the piece to its parent's origin.
  engine::Vec3 GetAnimatePoint() const;
  /// The piece, and BG, go behind their siblings.
  void SetLayer();
  /// The piece's own picture (looked up once).
  engine::Image* myImage();

  /// Stops the tweens, scales back to full size, punches the rotation, then StartMove to `position` (world).
  virtual void Animate(engine::Vec3 position);
  /// Moves to the parent's origin in 0.12 s.
  virtual void MoveToCentre();
  /// The start move: swell, tilt, fly to movePosition shrinking to MIN_SCALE (2.5 s).
  virtual void StartMove();
  /// Flies to `newPosition` (world), the start slot `rect`.
  virtual void Move(engine::Vec3 newPosition, engine::Ref<engine::SceneObject> rect);
  /// Tells the board the drag ended (active pieces only).
  void OnEndDrag(engine::PointerEventData& data) override;
  /// Puts the piece at the anchored `position` for good.
  virtual void PutPuzzle(engine::Vec2 position);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  /// After a change of the screen: the piece is clamped on screen as a drag is (a carried piece's next
  /// position too).
  void KeepInScreen() override;
  /// Draggable (active), or carried.
  bool InPlay() const override { return isPuzzleActive || isDrag; }
  /// Not carried, and resting in play where its flight to the start slot ended (or still flying there).
  virtual bool WaitsForSlot() const;
  /// Goes to `slot` (world), where its start slot is now (as far as the screen allows), and rests there.
  virtual void FollowSlot(engine::Vec3 slot);

 protected:
  void Awake() override;
  void Update() override;
  /// Shows the carried piece where the finger holds it after this frame's tweens changed its size (not
  /// when a tween of its own, such as a flight, moved it).
  void LateUpdate() override;
  /// `wanted` (the piece's pivot, screen pixels) moved as little as needed to keep the piece on screen.
  engine::Vec2 ClampedOnScreen(engine::Vec2 wanted) const;
  /// Takes hold of the piece at the screen point `pointer`: that point of the piece stays under the
  /// finger while it is carried, whatever size the piece swells or shrinks to.
  void Grab(engine::Vec2 pointer);
  /// The press is over (no drag took it on, or the drag ended).
  void LetGo() { holding_ = false; }
  /// Where the pivot goes (screen pixels) for the finger at `pointer`: the held point under it, as far
  /// as the screen allows; updates dragOffset.
  engine::Vec2 UnderFinger(engine::Vec2 pointer);

 private:
  engine::Routine OutlineRoutine();
  engine::Ref<engine::Image> myImage_;
  bool widthIncreased_ = false;
  // The held point from the pivot in the piece's own units (before scaling), and whether it is held.
  engine::Vec2 held_{};
  bool holding_ = false;
  // The finger's position at the last drag step.
  engine::Vec2 finger_{};
};

}  // namespace puzzles
