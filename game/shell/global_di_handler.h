// GlobalDIHandler: finds a long-lived manager on demand, and registers the application-wide ones.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/services.h"

namespace shell {

class GlobalDIHandler {
 public:
  /// The first active instance of T in the loaded scenes, or null. Searches again on every call.
  template <class T>
  static T* GetItem() {
    return engine::Engine::Exists() ? engine::Engine::Current().FindObjectOfType<T>() : nullptr;
  }

  /// Fills an empty reference (one a scene builder left unset) with GetItem's answer; returns its target.
  template <class T>
  static T* Resolve(engine::Ref<T>& ref) {
    if (!ref) ref = GetItem<T>();
    return ref.Get();
  }

  /// Fills an empty reference with what the service container holds for T (the installers' binding),
  /// else with GetItem's answer; returns its target.
  template <class T>
  static T* Inject(engine::Ref<T>& ref) {
    if (!ref && engine::Engine::Exists()) ref = engine::Engine::Current().GetServices().Get<T>();
    return Resolve(ref);
  }

  /// Registers the first active instance of each manager type, in the order given
  /// (the game passes SoundsManager, DeviceController, SceneController).
  template <class... Managers>
  static void Install(engine::Services& services) {
    (Bind<Managers>(services), ...);
  }

 private:
  template <class T>
  static void Bind(engine::Services& services) {
    if (T* found = GetItem<T>()) services.Bind<T>(found);
  }
};

}  // namespace shell
