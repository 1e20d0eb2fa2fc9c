/*
 * Owns a scene's root objects and looks objects up by name. Roots join the end of one list, whose
 * order is also the search order, and a root that moves to another scene takes its whole subtree
 * along.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() {
  // Destroy callbacks run before anything is freed, so components may still reach their neighbours.
  for (auto& r : roots_) r->DestroyNow();
  roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(std::move(name), *this));
  return *roots_.back();
}

Vec2 Scene::RootSize() const { return engine_.ScreenSize(); }

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view head = nameOrPath.substr(0, slash);
    // Several roots may share the head name, so a failed lookup under one goes on to the next.
    for (auto& r : roots_)
      if (r->ActiveInHierarchy() && r->Name() == head)
        if (SceneObject* o = r->FindChild(nameOrPath.substr(slash + 1)); o && o->ActiveInHierarchy()) return o;
    return nullptr;
  }
  // Pushing last to first makes the stack pop in tree order: roots A (child A1) and B are visited
  // A, A1, B.
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (o->Name() == nameOrPath) return o;
    for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
  }
  return nullptr;
}

void Scene::MoveToPersistent(SceneObject& root) {
  Scene& persistent = engine_.PersistentScene();
  if (&persistent == this) return;
  // Detach finds the list through the old scene pointer, so the pointer changes only afterwards.
  auto self = root.Detach();
  self->SetSceneRecursive(&persistent);
  persistent.roots_.push_back(std::move(self));
}

}  // namespace engine
