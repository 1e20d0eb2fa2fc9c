// The base of everything a Ref can point at: scene objects and components.
#pragma once

#include <memory>

namespace engine {

/// Shared between an object and the Refs to it; emptied when the object is destroyed.
struct ObjectHandle {
  class Object* object;
};

class Object {
 public:
  Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
  virtual ~Object() { handle_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The liveness handle that Refs and owner-bound listeners share.
  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
