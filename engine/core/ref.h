// Ref<T>: a weak handle to a scene object or component that reads as empty once its target is destroyed.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->Handle() : nullptr), target_(target) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : handle_(other.handle_), target_(other.target_) {}

  /// The target, or null once it has been destroyed.
  T* Get() const { return handle_ && handle_->object ? target_ : nullptr; }
  /// The target; a debug build stops on an empty handle (a release build reads null as before).
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { handle_.reset(); target_ = nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* Checked() const {
    T* target = Get();
#ifndef NDEBUG
    PLAYROOM_ASSERT(target, "dereferenced an empty Ref (its target is gone or was never set)");
#endif
    return target;
  }
  std::shared_ptr<ObjectHandle> handle_;
  T* target_ = nullptr;
};

/// A Ref<U> to the same target if it is a U, else empty.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
