// PerstitentObject: the base of the long-lived managers; keeps its object alive across scene loads.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace shell {

template <class T>
class PerstitentObject : public engine::Component {
 public:
  /// Set in the scene configuration before the object is activated.
  bool dontDestroyOnLoad = false;

 protected:
  /// Derived managers that override Awake call this first.
  void Awake() override {
    if (!dontDestroyOnLoad) return;
    // The parent survives when there is one, so that the manager's siblings stay together.
    if (engine::SceneObject* parent = Owner().Parent()) parent->DontDestroyOnLoad();
    else Owner().DontDestroyOnLoad();
  }
};

}  // namespace shell
