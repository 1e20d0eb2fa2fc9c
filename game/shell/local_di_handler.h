// LocalDIHandler: registers the game scene's managers with the service container, in a fixed order.
// The scene configuration lists the bindings (found in the scene, or taken from its own fields);
// Install runs them in the order listed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/services.h"
#include "game/shell/global_di_handler.h"

namespace shell {

class LocalDIHandler : public engine::Component {
 public:
  /// Binds the first active T found in the loaded scenes.
  template <class T>
  void BindFound() {
    bindings_.push_back([](engine::Services& s) {
      if (T* t = GlobalDIHandler::GetItem<T>()) s.Bind<T>(t);
    });
  }
  /// Binds a scene-configured instance.
  template <class T>
  void BindField(engine::Ref<T> instance) {
    bindings_.push_back([instance](engine::Services& s) {
      if (instance) s.Bind<T>(instance);
    });
  }
  /// Runs the bindings in the order they were listed.
  void Install(engine::Services& services) const {
    for (const auto& bind : bindings_) bind(services);
  }
  std::size_t BindingCount() const { return bindings_.size(); }

 private:
  std::vector<std::function<void(engine::Services&)>> bindings_;
};

}  // namespace shell
