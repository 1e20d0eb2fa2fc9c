// MovebleItem: the base of everything a child drags across the screen (puzzle pieces, the put-in
// object). It reacts to no input itself: it offers the item's anchored position, the clamp that keeps a
// dragged item on the visible screen, and bound markers laid out around a bounds rectangle at start.
// When the screen changes (a resize, F11, a turn) it keeps itself inside the new screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/shell/device_controller.h"
#include "game/shell/messages.h"
#include "game/ui/metrics/screen_data.h"

namespace puzzles {

class MovebleItem : public engine::Component {
 public:
  /// The item's container (OffsetX, ParentScale, EdgeCoef); may be empty.
  engine::Ref<engine::SceneObject> parent;
  /// Not read by the game.
  engine::Vec2 moveBordersMult{1, 1};
  /// The region the bound markers are laid out around.
  engine::Ref<engine::SceneObject> boundsRect;
  /// Extra height above the bounds for the upper marker on a phone / on a wide phone or tablet.
  float MaxAnchorMove = 0;
  float MaxAnchorMove2 = 0;
  /// Extra width on both sides of the bounds.
  float xExpand = 0;
  /// Upper-right and lower-left bound markers, placed by InitBounds.
  engine::Ref<engine::SceneObject> maxAnchor;
  engine::Ref<engine::SceneObject> minAnchor;
  /// The area the item is dragged in (ClampInScreen, IsOutOfArea).
  engine::Ref<engine::SceneObject> draggingArea;
  /// Marker extensions on a wide phone or tablet (world units).
  float iPadx = 0;
  float iPady = 0;
  /// Configured horizontal extension for a phone; not read.
  float I_Phone_X = 0;
  /// Vertical marker extension on a phone.
  float I_Phone_Y = 0;
  /// Screen scale information (EdgeCoef).
  engine::Ref<ui::ScreenData> screenData;
  /// Looked up by InitBounds.
  engine::Ref<shell::DeviceController> deviceController;
  /// Margins computed by InitBounds (layout units).
  float horizontalOffset = 0;
  float verticalOffset = 0;
  /// Divisors of the margins.
  float horizontalOffsetReduction = 1.8f;
  float verticallOffsetReduction = 1.8f;
  /// Lower bounds of the size the margins are computed from.
  std::int32_t minWidth = 0;
  std::int32_t minHeight = 0;
  /// Extra vertical padding of SetPosition.
  float minPadding = 0;
  /// Copy of boundsRect's local rectangle, taken by InitBounds.
  engine::Rect rect;
  /// The last position computed by SetPosition.
  engine::Vec2 anchorPos{};
  /// Anchored position of the offset marker of the last anchor data.
  engine::Vec2 offsetAnchor{};

  /// The item's own layout rectangle.
  engine::UiRect& itemRect() const { return Rect(); }
  /// The item's anchored position (layout units).
  engine::Vec2 Position() const { return Rect().anchoredPosition; }
  /// Moves the item's anchored position at once.
  void Position(engine::Vec2 position) { Rect().anchoredPosition = position; }

  /// `pos` (wanted pivot, screen pixels) moved as little as needed to keep an item of `itemWidth` x
  /// `itemHeight` layout units, drawn at `scale`, inside the safe area's sides and top and the screen bottom.
  static engine::Vec2 GetCurrentPosInMainRegion(engine::Vec2 pos, float itemWidth, float itemHeight, float itemPivotX,
                                                float itemPivotY, engine::Vec2 scale);

  /// Lays the two bound markers out around boundsRect and computes the margins.
  void InitBounds();
  /// Takes anchor data (bounds, upper, lower and offset markers) and lays the markers out again.
  void IninAnchors(const shell::Messages::AnchorsData& data);
  /// Clamps the anchored position between the markers (less margins and padding) and applies it.
  void SetPosition();

  /// The item's rectangle size (layout units).
  engine::Vec2 Size() const { return Rect().Size(); }
  /// parent's anchored x; 0 without a parent.
  float OffsetX() const;
  /// parent's horizontal scale; 1 without a parent.
  float ParentScale() const;
  /// The item's world horizontal scale over screenData's scale and ParentScale.
  float EdgeCoef() const;
  /// The anchored position clamped so the item stays inside draggingArea (z = 0); the item is not moved.
  engine::Vec3 ClampInScreen() const;
  /// True when the screen point lies outside draggingArea.
  bool IsOutOfArea(engine::Vec2 point) const;
  /// Moves a shown item as little as needed to be inside the screen's safe area (sides and top) and
  /// the screen's bottom edge, as a drag is clamped; run after every change of the screen, once laid out,
  /// for an item in play.
  virtual void KeepInScreen();
  /// A child can drag it now (an item on its way in, or home for good, is left where its motion puts it).
  virtual bool InPlay() const { return true; }

 protected:
  /// Derived items that override Awake call this first.
  void Awake() override;
  /// Derived items with a start step of their own replace this one entirely.
  void Start() override { InitBounds(); }

 private:
  engine::Routine KeepInScreenWhenLaidOut();
};

}  // namespace puzzles
