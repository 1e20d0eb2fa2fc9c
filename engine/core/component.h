// Component: behaviour attached to a scene object, called by the frame loop as the object's activity changes.
// Order: Awake (once, when the object is first active), OnEnable, Start (once, before the first Update),
// Update / LateUpdate / FixedUpdate while active and enabled, OnDisable, OnDestroy (once, if awoken).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class UiRect;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  UiRect& Rect() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; it runs at once until its first await.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Handles SendMessage(name) sent to this component's object.
  void OnMessage(std::string name, std::function<void()> handler);
  /// Calls this component's handlers of `name`; false when it has none.
  bool ReceiveMessage(std::string_view name);

  /// The application went to the background (true) or came back (false); active components only.
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// The application's window lost (false) or regained (true) the input focus; active components only.
  virtual void OnApplicationFocus(bool /*focused*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Engine;
  void CallAwake();
  void CallEnable();
  void CallDisable(bool stopRoutines);
  void CallStart();
  void CallDestroy();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

}  // namespace engine

#include "engine/core/scene_object.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
