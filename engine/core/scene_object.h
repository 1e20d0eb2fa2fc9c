// SceneObject: a node of the scene tree with a layout rectangle and components.
// Children are owned by their parent (roots by the scene); child order is draw order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/ui_rect.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Object {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* GetScene() const { return scene_; }
  SceneObject* Parent() const { return parent_; }
  UiRect& Rect() { return rect_; }
  const UiRect& Rect() const { return rect_; }

  // --- tree ---
  /// A new active child, appended as the last sibling.
  SceneObject& CreateChild(std::string name);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_[index]; }
  /// Moves this object under `parent` (null: to the scene's roots) as its last child.
  /// With `keepWorldPosition` the pivot stays where it is on screen.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject& ancestor) const;
  /// A descendant by path of child names ("Board/Piece 1"), active or not.
  SceneObject* FindChild(std::string_view path) const;

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Depth-first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t i) const { return *components_[i]; }

  /// Calls the handlers of `name` on every component of this object; false when none handled it.
  bool SendMessage(std::string_view name);

  // --- lifetime ---
  /// Destroys this object and its subtree at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  /// Keeps this object's root alive when scenes are unloaded.
  void DontDestroyOnLoad();

 private:
  friend class Scene;
  friend class Engine;
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActivity();
  void DestroyNow();
  std::unique_ptr<SceneObject> Detach();
  std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;
  void SetSceneRecursive(Scene* scene);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  UiRect rect_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
