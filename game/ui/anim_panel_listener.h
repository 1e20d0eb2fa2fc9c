// AnimPanelListener: the loading overlay. AsyncLoadEvent(true) fades it in and makes it catch touches;
// it holds while the load lasts and fades out after AsyncLoadEvent(false), then deactivates.
// Scene fields: image (the overlay picture; default: the image on this object). Build it active: it
// subscribes and hides itself when created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace ui {

class AnimPanelListener : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::RoutineHandle fadeRoutine;
  /// The load is still running: the overlay holds at full alpha.
  bool isActive = false;

  /// Shows the overlay (fading in) for `show`; a false lets the running fade end and fade out.
  void Show(bool show);
  /// Hides the overlay at once.
  void Close() { Owner().SetActive(false); }

 protected:
  void Awake() override;
  void OnDisable() override { StopRoutine(fadeRoutine); }

 private:
  engine::Routine FadeRoutine(bool fade, float duration);
};

}  // namespace ui
