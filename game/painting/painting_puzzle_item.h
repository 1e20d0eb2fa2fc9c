// PaintingPuzzleItem: one piece of a painting puzzle. Its colour is found in its own picture; while the
// pointer is over it and the palette's chosen colour is exactly that colour, it fills in at half its
// height a second (its material's "_Weight"), swelling a little as it fills, and counts once as filled
// at 0.8. Pointer events reach it only where its picture is at least half opaque.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "game/painting/color_container.h"

namespace painting {

class PaintingPuzzle;

class PaintingPuzzleItem : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  /// Fill gained per second of holding with the right colour.
  static constexpr float kFillPerSecond = 0.5f;
  /// The fill at which the piece counts as filled.
  static constexpr float kReadyWeight = 0.8f;
  /// The piece's size while it fills, against its resting size.
  static constexpr float kFillingSwell = 1.02f;

  /// The piece's picture; its material draws it filled by "_Weight". Template.
  engine::Ref<engine::Image> image;
  /// The palette; set by Initialize.
  engine::Ref<ColorContainer> colorContainer;
  /// The board; set by Initialize.
  engine::Ref<PaintingPuzzle> paintPuzzle;
  /// The piece has counted as filled.
  bool isReady = false;
  /// Fill amount, 0 to 1.
  float weight = 0;
  /// The pointer is over the piece.
  bool isEnter = false;

  /// The piece's colour, found from its picture by Initialize.
  const engine::Color& Color() const { return color_; }
  /// Whether the piece filled during the last frame.
  bool IsFilling() const { return filling_; }

  /// Binds the piece to `palette` and `board`: finds its colour, gives its image a material of its own
  /// and starts it empty.
  void Initialize(ColorContainer& palette, PaintingPuzzle& board);
  /// The colour of `picture` (a sprite's rectangle of its texture): the first fully opaque pixel from the
  /// bottom row up (alpha 1), else the pixel at the rectangle's centre; transparent when there is none.
  static engine::Color FindColor(const engine::Sprite* picture);

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetWeight(float value);
  engine::Color color_{0, 0, 0, 0};
  bool filling_ = false;
};

}  // namespace painting
