// PutInMoveObject: the Put-in board's one movable object. It carries the picture of one empty target,
// rises into view from below, lifts under the finger the moment it is pressed, follows the finger
// (kept on screen) and reports every move to the board, and plays its landing when the board snaps it
// onto its target. It takes no touch while it rises or lands.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/audio/sounds_manager.h"
#include "game/puzzles/moveble_item.h"

namespace putin {

class PutInBoard;

class PutInMoveObject : public puzzles::MovebleItem,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  /// Every move of a drag, with the object's new world position (x, y).
  engine::Event<engine::Vec2> OnDragging;
  /// The board it belongs to. Scene.
  engine::Ref<PutInBoard> board;
  /// The picture, which also takes the touches; the object's own image when left empty.
  engine::Ref<engine::Image> image;
  /// Pointer minus the object's world position when the drag began.
  engine::Vec2 dragOffset{};
  /// The anchored position when the object was created.
  engine::Vec2 startPosition{};
  /// Where every new object rises to, when set: its world position replaces startPosition. Scene.
  engine::Ref<engine::SceneObject> startPlace;
  /// Set while the landing plays; cleared by Initialize.
  bool isAnimate = false;
  /// The object follows the pointer.
  bool isDrag = false;
  /// The last clamped drag position (world).
  engine::Vec3 currentPos{};
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// A soft shadow under the lifted object, drawn below it; optional. Scene.
  engine::Ref<engine::Image> shadow;
  /// The scale the object lifts to under the finger.
  static constexpr float LiftScale = 1.12f;
  /// How far below the lifted object its shadow falls (layout units of the main canvas).
  static constexpr float ShadowDrop = 16;

  /// The layout size, measured when the object first starts (layout units).
  engine::Vec2 Size() const { return size_; }
  /// The width in world units (pixels): Size().x through the parents' scale, without the object's own.
  float WorldWidth() const;

  /// A new turn: shows `sprite` with the rise from below.
  void Initialize(std::shared_ptr<engine::Sprite> sprite);
  /// The landing on the target (about 1 s), then `onPutAnimationComplete`, then the picture hides.
  engine::Routine PutObjectAnimation(std::function<void()> onPutAnimationComplete);
  /// Starts PutObjectAnimation.
  void PutImage(std::function<void()> onPutAnimationComplete);
  /// Back to the start place.
  void PutOnStart();
  /// The rise has ended: touchable again, and the board shows the hint.
  void OnAnimationEnded();
  /// Stops every tween on the object; upright, scale 1.
  void StopAnimation();
  /// The picture takes touches.
  bool Touchable() const;
  /// Kept on screen after a resize while it can be touched or is carried, not while it rises or flies.
  bool InPlay() const override { return Touchable() || isDrag; }
  /// Still where it rose to (or rising there): the child has not moved it this turn.
  bool AtStart() const { return atStart_; }
  /// After a change of the screen, once laid out: one in the child's hand stays under the finger, one
  /// resting where it rose goes to the start place's new spot, one let go elsewhere stays on the screen.
  void FollowScreen();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  /// Tweens would go on while the view is closed (the rise would end in the hint): they stop with it.
  void OnDisable() override;
  void Update() override;
  /// The shadow follows the object's motion of this frame.
  void LateUpdate() override;

 private:
  engine::Routine EnableImage();
  engine::Routine ShowAnimation();
  void SetIntensity(float value);
  void SetTouchable(bool touchable);
  void ShowShadow(bool show);
  void FollowWithShadow();
  /// `wanted` (the object's pivot, screen pixels) moved as little as needed to keep it on the screen.
  engine::Vec2 OnScreen(engine::Vec2 wanted) const;
  void DropObject();
  audio::SoundsManager* Sounds();

  engine::Vec2 size_{};
  bool pressed_ = false;
  bool atStart_ = false;
  // Pointer minus the object's world position when it was pressed.
  engine::Vec2 pressOffset_{};
  bool started_ = false;
};

}  // namespace putin
