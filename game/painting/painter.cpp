/*
 * Turns a touch into brush stamps on one canvas, records them for undo and reports a finished
 * picture. Awake collects the parts on the same object; Init must then run for each level, after
 * `_pixelData` is set. A touch goes through OnTouchStart, OnTouch for each frame, and OnTouchEnd
 * or AbandonTouch. OnTouch calls Paint, which gathers the samples and passes them to
 * FillInPositions. A `_previousPosition.x` of -1 marks a stroke that has no last position yet.
 */
#include "game/painting/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace painting {

void Painter::Awake() {
  SetBrushColor({255, 255, 255, 255});
  _elementRect = &Owner();
  _filter = GetComponent<DrawingFilter>();
  _brush = GetComponent<Brush>();
  _paintingCompletionChecker = &Owner().AddComponent<PaintingCompletionChecker>();
  engine::Log::Info("_paintingCompletionChecker = {} (PaintingCompletionChecker)", Owner().Name());
}

void Painter::SetBrushColor(engine::Color32 color) {
  _color = color;
  _isInEraserMode = color == engine::Color32{255, 255, 255, 255};
}

void Painter::Init(float brushRatio) {
  // With no colour OnTouch returns at once, so the canvas stays untouched until SetBrushColor is
  // called.
  _color.reset();
  engine::Log::Info("_pixelData = {} (PixelData)", _pixelData ? _pixelData->Owner().Name() : std::string("none"));
  engine::Log::Info("{}", Rect().localScale.x);
  if (_paintingCompletionChecker) _paintingCompletionChecker->SetPixelData(_pixelData);
  touchPositionProcessor_ = std::make_unique<TouchPositionProcessor>(_pixelData, _elementRect);
  if (_brush) _brush->Init(brushRatio);
  _previousPosition.x = -1;
}

void Painter::OnTouchStart(engine::Vec2 /*mousePosition*/) {
  _wasAnythingPaintedDuringTouch = false;
  if (_paintingSoundManager) _paintingSoundManager->UpdatePencilSource(_isInEraserMode);
  if (history) history->BeginStroke(_pixelData);
}

void Painter::OnTouch(engine::Vec2 mousePosition) {
  if (!_color || !touchPositionProcessor_) return;
  touchPositionProcessor_->ProcessTouch(mousePosition);
  const engine::Vec2 p = touchPositionProcessor_->PositionInTexture;
  const bool painted = touchPositionProcessor_->IsTouchInTexture() && Paint();
  if (painted) {
    _wasAnythingPaintedDuringTouch = true;
    if (_paintingSoundManager)
      _paintingSoundManager->UpdatePencilSoundProperties(std::hypot(p.x - _previousPosition.x, p.y - _previousPosition.y));
    onPainted.Invoke();
  } else if (_paintingSoundManager) {
    _paintingSoundManager->StopPencilSound();
  }
  _previousPosition = p;
}

void Painter::OnTouchEnd() {
  if (_paintingSoundManager) {
    _paintingSoundManager->StopPencilSound();
    _paintingSoundManager->ReleasePencilSource();
  }
  _previousPosition.x = -1;
  if (history) history->EndStroke();
  if (_wasAnythingPaintedDuringTouch && _paintingCompletionChecker && _paintingCompletionChecker->IsColored() &&
      _itemDrawnAction)
    _itemDrawnAction();
}

void Painter::AbandonTouch() {
  if (_paintingSoundManager) {
    _paintingSoundManager->StopPencilSound();
    _paintingSoundManager->ReleasePencilSource();
  }
  _previousPosition.x = -1;
  if (history) history->EndStroke();
}

// The guard at 0 avoids a division by zero. A 20-pixel move has d² = 400, so the step is 0.25:
// five samples, 5 pixels apart. Up to about 14 pixels (d² = 200) the upper bound holds, and from
// about 45 (d² = 2000) the lower one.
float Painter::CalculatePaintingStep(float distanceSquared) {
  if (distanceSquared <= 0) return MaxLerpStep;
  return std::min(std::max(100.0f / distanceSquared, MinLerpStep), MaxLerpStep);
}

bool Painter::Paint() {
  const engine::Vec2 p = touchPositionProcessor_->PositionInTexture;
  samples_.clear();
  if (int(_previousPosition.x) == -1) {
    // The filter must learn the stroke's start before FillInPositions asks it about pixels, or it
    // would still judge by the last stroke's region.
    if (_filter) _filter->PaintingStarted(int(p.x), int(p.y));
    samples_.push_back(p);
  } else {
    ForEachSample(_previousPosition, p, [&](engine::Vec2 at) { samples_.push_back(at); });
  }
  if (!FillInPositions(samples_)) return false;
  _pixelData->ApplyTexture();
  return true;
}

namespace painter_parts {
// The stroke's filter as the shared stamp asks it, a row at a time.
class PainterStrokeFilter : public engine::PixelFilter {
 public:
  explicit PainterStrokeFilter(DrawingFilter& filter) : filter_(filter) {}
  bool Allows(int x, int y) const override { return filter_.CanPaint(x, y); }
  void AllowRow(int y, int x0, int x1, std::uint8_t* out) const override { filter_.CanPaintRow(y, x0, x1, out); }

 private:
  DrawingFilter& filter_;
};
}  // namespace painter_parts

bool Painter::FillInPositions(std::span<const engine::Vec2> positions) {
  if (!_pixelData || !_brush || !_color) return false;
  const int n = _brush->Stamp().Size();
  centres_.clear();
  for (engine::Vec2 at : positions) {
    const int cx = int(at.x), cy = int(at.y);
    // Has to come before StampPath overwrites the pixels. The box is the stamp's n by n square: n
    // = 5 at centre 10 covers 8 to 12, n = 4 covers 8 to 11.
    if (history) history->Preserve(cx - n / 2, cy - n / 2, cx - n / 2 + n - 1, cy - n / 2 + n - 1);
    centres_.push_back({cx, cy});
  }
  // The wrapper lives on the stack and only for this call; without a filter a null pointer is
  // passed.
  std::optional<painter_parts::PainterStrokeFilter> filter;
  if (_filter) filter.emplace(*_filter);
  return _pixelData->StampPath(_brush->Stamp(), centres_, *_color, filter ? &*filter : nullptr);
}

}  // namespace painting
