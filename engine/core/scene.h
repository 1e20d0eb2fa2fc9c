// Scene: a named tree of root objects. The engine holds the loaded scenes; the game switches screens
// inside one scene by activating and deactivating objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(std::string name, Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Engine& Owner() const { return engine_; }
  /// A new active root object, drawn after the existing roots.
  SceneObject& CreateObject(std::string name);
  std::size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(std::size_t i) const { return *roots_[i]; }
  /// The size a root object's anchors refer to: the screen in pixels.
  Vec2 RootSize() const;

  /// The first active object with this name (or path "Root/Child"), depth-first, or null.
  SceneObject* Find(std::string_view nameOrPath) const;
  /// The first active, not destroyed component of type T, depth-first, or null.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

 private:
  friend class SceneObject;
  friend class Engine;
  void MoveToPersistent(SceneObject& root);

  std::string name_;
  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

template <class T>
T* Scene::FindObjectOfType() const {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (T* t = roots_[i]->GetComponentInChildren<T>(false)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    auto some = roots_[i]->GetComponentsInChildren<T>(false);
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

}  // namespace engine
