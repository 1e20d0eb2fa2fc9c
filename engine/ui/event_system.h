// EventSystem: turns the primary pointer's samples into handler calls. Each frame (after the platform
// events) it raycasts the topmost raycast target under the pointer — graphics with raycastTarget, in
// draw order, inside their masks, past their alpha threshold, not under a CanvasGroup that lets the
// pointer through — and delivers press, release, click, enter, leave, begin-drag (after
// pixelDragThreshold pixels), drag, end-drag and drop to the handlers found from the hit upwards.
// A cancelled press ends once, like a release without click or drop: up to the pressed object,
// end-drag to the dragged one, so nothing stays stuck to a finger that is gone.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Graphic;

class EventSystem : public EngineModule {
 public:
  explicit EventSystem(Engine& engine);

  /// The running engine's event system, created on first use.
  static EventSystem& Current();

  /// Pixels a pressed pointer must move before a drag begins (1 by default).
  int pixelDragThreshold = 1;

  /// The topmost graphic that takes the pointer at `screen` (pixels, y up), or null.
  Graphic* Raycast(Vec2 screen) const;
  /// Whether the pointer is over a raycast target now.
  bool IsPointerOverObject() const { return hovered_.Get() != nullptr; }
  /// The object the current press went to, if the pointer is down.
  SceneObject* PressedObject() const { return pressed_ ? data_.pointerPress.Get() : nullptr; }
  /// The topmost target under the pointer at the last press (whatever handled it).
  SceneObject* LastPressedRaycast() const { return lastPressHit_.Get(); }
  /// Delivers one sample now (the frame loop does this for every sample of the frame).
  void Process(const PointerSample& sample);

 private:
  void Down(const PointerSample& s);
  void Move(const PointerSample& s);
  void Up(const PointerSample& s);
  void Cancel();
  /// Forgets the press; a lifted or cancelled finger hovers nowhere.
  void EndPress(SceneObject* hoverAfter);
  void UpdateHover(SceneObject* hit);

  PointerEventData data_;
  bool pressed_ = false;
  Ref<SceneObject> hovered_;
  Ref<SceneObject> lastPressHit_;
  std::vector<Ref<SceneObject>> entered_;  // the hovered object and its ancestors that got OnPointerEnter
};

}  // namespace engine
