// PaintingStack: polls the primary pointer every frame and hands each touch to one painter — the first
// in list order whose canvas lies under the press with an alpha of at least 2 there. The painter keeps
// the touch until the finger lifts; a press over a nearly transparent pixel falls through to the next
// painter (the background around the picture).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/painting/painter.h"

namespace painting {

class PaintingStack : public engine::Component {
 public:
  /// The painters in priority order (the picture's before the background's). Scene.
  std::vector<engine::Ref<Painter>> _painters;
  /// While shown, a press on it starts no stroke. Scene.
  engine::Ref<engine::SceneObject> blockPanel;

  bool IsTouchActive() const { return isTouchActive_; }
  /// Off: touches are ignored (a stroke in progress is closed and kept, without a completion check).
  void SetIsTouchActive(bool active);
  /// Makes every painter map the pointer's current position.
  void ProcessStack();
  /// The painter for a new touch, or null.
  Painter* FindPainter();
  /// The painter that owns the current touch, or null.
  Painter* ActivePainter() const { return _activePainter.Get(); }

 protected:
  void Update() override;

 private:
  /// Whether a press at `at` (screen pixels) lands on a button or on the block panel.
  bool IsOverControl(engine::Vec2 at) const;
  bool isTouchActive_ = false;
  bool _isMouseDown = false;
  engine::Ref<Painter> _activePainter;
  // A press that began over a control (a palette button) is not a stroke, even if it slides onto the page.
  bool pressIgnored_ = false;
};

}  // namespace painting
