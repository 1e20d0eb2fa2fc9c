// RightToLeftRow: controls laid out in their parent — a row about its centre, or a whole page — that
// mirror in a right-to-left language, the way such readers expect a layout to run (the first one on the
// right, what stood at the left edge at the right edge). Each item's anchors, pivot and x position are
// mirrored, and a text on it that no language table fills (a number, a folder) swaps the edge it is
// aligned to; pictures themselves are not flipped.
// Scene fields: items (the mirrored objects), localizationManager (default: the service lookup).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/localization/localization_manager.h"

namespace localization {

class RightToLeftRow : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> items;
  engine::Ref<LocalizationManager> localizationManager;

  /// Whether the items are mirrored now.
  bool Mirrored() const { return mirrored_; }
  /// Mirrors `o` about its parent's vertical centre line; twice gives it back as it was.
  static void Mirror(engine::SceneObject& o);

 protected:
  void Start() override;

 private:
  void Follow();
  bool mirrored_ = false;
};

}  // namespace localization
