// Painter: colours one canvas with the finger. Every frame of a touch it maps the pointer into its
// canvas, samples the stroke between the last position and this one (3 to 20 stamps), stamps the
// brush through its filter and publishes what changed. When a touch that painted ends, it asks the
// completion checker and, if the canvas is coloured, calls the item-drawn callback.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/painting/brush.h"
#include "game/painting/drawing_filter.h"
#include "game/painting/painting_completion_checker.h"
#include "game/painting/painting_sound_manager.h"
#include "game/painting/pixel_data.h"
#include "game/painting/stroke_history.h"
#include "game/painting/touch_position_processor.h"

namespace painting {

class Painter : public engine::Component {
 public:
  static constexpr float MinLerpStep = 0.05f;
  static constexpr float MaxLerpStep = 0.5f;

  /// The canvas this painter colours. Scene.
  engine::Ref<PixelData> _pixelData;
  /// The pencil sound. Scene.
  engine::Ref<PaintingSoundManager> _paintingSoundManager;
  /// Where the strokes are recorded for taking back; none: they are not. Scene.
  std::shared_ptr<StrokeHistory> history;
  /// Raised after every frame that painted something.
  engine::Event<> onPainted;

  /// Sets the brush colour; opaque white is the eraser.
  void SetBrushColor(engine::Color32 color);
  /// The brush colour, none until one is chosen.
  const std::optional<engine::Color32>& BrushColor() const { return _color; }
  bool IsInEraserMode() const { return _isInEraserMode; }
  /// Binds to the current canvas for a level: no colour, a fresh touch mapping, the brush at `brushRatio`.
  void Init(float brushRatio);
  /// Called when a touch that painted ends on a coloured canvas.
  void SetItemDrawnAction(std::function<void()> itemDrawnAction) { _itemDrawnAction = std::move(itemDrawnAction); }
  /// The touch's routing (from the painting stack).
  void OnTouchStart(engine::Vec2 mousePosition);
  void OnTouch(engine::Vec2 mousePosition);
  void OnTouchEnd();
  /// Ends a touch that the page stops taking (the level ends mid-stroke): the stroke is kept for undo.
  void AbandonTouch();
  TouchPositionProcessor* GetTouchPositionProcessor() const { return touchPositionProcessor_.get(); }
  PaintingCompletionChecker* CompletionChecker() const { return _paintingCompletionChecker.Get(); }

  /// The sampling step for a move of `distanceSquared` canvas pixels squared: 100 / d², within [0.05, 0.5].
  static float CalculatePaintingStep(float distanceSquared);
  /// Calls `stamp(position)` at every sample of the move from `previous` to `position`; returns the count.
  template <class Fn>
  static int ForEachSample(engine::Vec2 previous, engine::Vec2 position, Fn&& stamp) {
    const engine::Vec2 d{position.x - previous.x, position.y - previous.y};
    const float step = CalculatePaintingStep(d.x * d.x + d.y * d.y);
    int n = 0;
    for (float t = 0; t <= 1.0f; t += step, ++n) {
      const float k = t < 0 ? 0 : t > 1 ? 1 : t;
      stamp(engine::Vec2{previous.x + d.x * k, previous.y + d.y * k});
    }
    return n;
  }

 protected:
  void Awake() override;

 private:
  bool Paint();
  /// Stamps the brush at every one of `positions` in turn; whether anything was painted.
  bool FillInPositions(std::span<const engine::Vec2> positions);

  engine::Ref<engine::SceneObject> _elementRect;
  engine::Vec2 _previousPosition{-1, -1};
  engine::Ref<DrawingFilter> _filter;
  engine::Ref<Brush> _brush;
  std::optional<engine::Color32> _color;
  engine::Ref<PaintingCompletionChecker> _paintingCompletionChecker;
  std::function<void()> _itemDrawnAction;
  bool _wasAnythingPaintedDuringTouch = false;
  bool _isInEraserMode = false;
  std::unique_ptr<TouchPositionProcessor> touchPositionProcessor_;
  // This frame's samples, kept to spare an allocation a frame.
  std::vector<engine::Vec2> samples_;
  std::vector<engine::StampCentre> centres_;
};

}  // namespace painting
