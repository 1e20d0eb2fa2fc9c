/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off and
 * destroyed. One list owns each object, its parent's or the scene's roots, and moves take the
 * owning pointer from one list to the other. Activity is cached per object; RefreshActivity works
 * it out again after a change and passes it down, running component callbacks on the way.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), rect_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so that a component's destructor still sees its object.
  children_.clear();
  components_.clear();
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name), *scene_);
  SceneObject& ref = *child;
  child->parent_ = this;
  // Inherits the parent's cached state, so a child made under an inactive parent stays inactive
  // until that parent's RefreshActivity reaches it.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  return ref;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

int SceneObject::SiblingIndex() const {
  auto& list = SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  int from = SiblingIndex();
  if (from < 0) return;
  // The index counts positions after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
  // then gives B, C, A, D.
  int to = std::clamp(index, 0, int(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(int(SiblingList().size()) - 1); }

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Takes the first name match at each level and never backtracks, so a second sibling of the same
// name is not searched. An empty path yields this object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

// The caller becomes the sole owner, while parent_ and scene_ keep their old values until the
// caller updates them.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& list = SiblingList();
  int i = SiblingIndex();
  PLAYROOM_ASSERT(i >= 0, "object not found among its siblings");
  auto self = std::move(list[i]);
  list.erase(list.begin() + i);
  return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  PLAYROOM_ASSERT(!parent || (parent != this && !parent->IsChildOf(*this)), "an object cannot be its own ancestor");
  Vec3 world = rect_.Position();
  // Must come before parent_ changes, because the sibling list is chosen by parent_.
  auto self = Detach();
  parent_ = parent;
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorldPosition) rect_.SetPosition(world);
  // Callbacks run only if the move changes the effective state, such as going from an active
  // parent to an inactive one.
  RefreshActivity();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  bool now = activeSelf_ && !destroying_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (now == activeInHierarchy_) {
    // Objects created inactive are awoken when first activated; nothing else changes.
    return;
  }
  // Set before the callbacks so that they see the new state and a nested flip can be detected
  // below.
  activeInHierarchy_ = now;
  // Components may add children or components from their callbacks: walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) {
      c.CallAwake();
      // Awake may have deactivated the object, in which case enabling is skipped.
      if (activeInHierarchy_) c.CallEnable();
    } else {
      c.CallDisable(true);
    }
    if (activeInHierarchy_ != now) return;  // a callback flipped this object again
  }
  // Each child combines its own flag with this object's, so one switched off itself stays inactive
  // and ends the walk on its branch.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
}

// On an inactive object the component is only stored; Awake waits for the first activation.
void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c.CallAwake();
    if (activeInHierarchy_) c.CallEnable();
  }
}

bool SceneObject::SendMessage(std::string_view name) {
  bool handled = false;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_ && components_[i]->ReceiveMessage(name)) handled = true;
  return handled;
}

void SceneObject::Destroy() {
  if (destroying_) return;
  Engine::Current().QueueDestroy(*this);
}

void SceneObject::DestroyNow() {
  // Set first, so a refresh triggered by a callback cannot make the object active again.
  destroying_ = true;
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyNow();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->CallDestroy();
  activeInHierarchy_ = false;
}

void SceneObject::DontDestroyOnLoad() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  // Only a root can change scenes, so calling this on a child also carries its ancestors and their
  // other children along.
  root->scene_->MoveToPersistent(*root);
}

}  // namespace engine
