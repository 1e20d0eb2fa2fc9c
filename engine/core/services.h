// Services: one registered instance per type, reached by type (the service container).
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

class Services {
 public:
  /// Registers `instance` as the T; a later Bind of the same type replaces it.
  template <class T>
  void Bind(Ref<T> instance) {
    entries_[std::type_index(typeid(T))] = Entry{Ref<Object>(instance.Get()), instance.Get()};
  }
  /// The registered T, or null if none was bound or it has been destroyed.
  template <class T>
  T* Get() const {
    auto it = entries_.find(std::type_index(typeid(T)));
    if (it == entries_.end() || !it->second.liveness) return nullptr;
    return static_cast<T*>(it->second.instance);
  }
  template <class T>
  void Unbind() {
    entries_.erase(std::type_index(typeid(T)));
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<Object> liveness;
    void* instance = nullptr;
  };
  std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace engine
