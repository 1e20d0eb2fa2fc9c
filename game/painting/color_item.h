// ColorItem: one colour button of the palette. A tap makes its colour the brush colour, moves the
// highlight behind it, grows it a little and plays "ChooseColor"; tapping the chosen colour again
// does nothing. TopElement (the white eraser button, always first) derives from it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"

namespace painting {

class ColorContainer;

class ColorItem : public engine::Component {
 public:
  /// The button's coloured image. Template.
  engine::Ref<engine::Image> image;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// Set by Initialize.
  engine::Ref<ColorContainer> colorContainer;
  engine::Color currentColor{1, 1, 1, 1};
  /// The grid position recorded by the entrance.
  engine::Vec2 targetPosition{};
  engine::Vec3 startScale{0.9f, 1.1f, 1};
  engine::Vec3 bigScale{1.05f, 1.05f, 1.05f};
  /// Seconds of the scale tweens.
  float scaleTime = 0.7f;
  /// The entrance eases the scale by speed / 4 per frame (clamped to 1).
  static constexpr float speed = 60;
  /// The colour chosen last in the whole palette; (0, 0, 0, 0) when none is.
  static inline engine::Color ActiveColor{0, 0, 0, 0};

  /// Shows `color` (hidden until the entrance), for `colorContainer`, entering after `animDelay`.
  virtual void Initialize(engine::Color color, ColorContainer& colorContainer, float animDelay);
  /// The button's tap.
  virtual void OnClick();
  /// Back to normal size (stopping running scale tweens).
  void ResetState();
  /// Marks this button as the chosen one shortly after the palette is rebuilt.
  void MarkAsSelected();

 protected:
  void Awake() override;
  void Update() override;
  engine::Routine MarkAsSelectedAfterDelay();
  engine::Routine StartAnimationCorutine(float delay);
  /// The highlight goes behind this button, both above the other buttons.
  void BringForward();
  void PlayChooseSound();

 private:
  bool entering_ = false;
};

class TopElement : public ColorItem {
 public:
  /// Keeps its own white; only enters.
  void Initialize(engine::Color color, ColorContainer& colorContainer, float animDelay) override;
  /// Chooses opaque white (the eraser); neither resizes itself nor the other buttons.
  void OnClick() override;
};

}  // namespace painting
