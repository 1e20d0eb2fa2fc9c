// RightToLeftRow: a row of controls laid out about its parent's centre that reverses in a
// right-to-left language, the way such readers expect a row to run (the first one on the right).
// Each item's x position is mirrored; pictures themselves are not flipped.
// Scene fields: items (the objects of the row), localizationManager (default: the service lookup).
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

  /// Whether the row is mirrored now.
  bool Mirrored() const { return mirrored_; }

 protected:
  void Start() override;

 private:
  void Follow();
  bool mirrored_ = false;
};

}  // namespace localization
