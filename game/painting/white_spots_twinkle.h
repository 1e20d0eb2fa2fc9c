// WhiteSpotsTwinkle: "find the white". When the picture is nearly done (under 2 % of its paintable
// pixels still white) and no stroke has painted for 3 s, the white spots left glow softly on and off,
// about once a second, until they are painted; the glow lies on the white pixels only. Until then it
// costs a comparison per frame.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/backend/texture.h"
#include "engine/ui/raw_image.h"
#include "game/painting/drawing_filter_texture.h"
#include "game/painting/painter.h"
#include "game/painting/pixel_data.h"

namespace painting {

class WhiteSpotsTwinkle : public engine::Component {
 public:
  /// Share of the paintable pixels under which the white left counts as "nearly done".
  static constexpr float kNearlyDoneShare = 0.02f;
  /// Seconds without painting before the spots show.
  static constexpr float kIdleSeconds = 3;
  /// Glow cycles per second (well under three flashes a second).
  static constexpr float kCyclesPerSecond = 0.8f;

  /// The picture and its zone map. Scene.
  engine::Ref<PixelData> canvas;
  engine::Ref<DrawingFilterTexture> zones;
  /// Whose strokes restart the wait. Scene.
  engine::Ref<Painter> painter;
  /// The glow over the picture (same rectangle). Scene.
  engine::Ref<engine::RawImage> overlay;

  /// A new picture (noticed by itself when the canvas is bound to another image): counts its paintable
  /// pixels, hides the glow and restarts the wait.
  void Rebind();
  /// Whether the glow is showing.
  bool IsShowing() const { return showing_; }
  /// The paintable pixels of the current picture.
  int PaintableCount() const { return paintable_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Hide();
  void Show();
  int paintable_ = 0;
  double lastPaint_ = 0;
  double shownAt_ = 0;
  bool showing_ = false;
  std::shared_ptr<engine::Texture> glow_;
  const engine::Texture* bound_ = nullptr;
};

}  // namespace painting
