#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}  // namespace

Engine::Engine() {
  PLAYROOM_ASSERT(!gEngine, "only one engine runs at a time");
  gEngine = this;
  Time::Reset();
}

Engine::~Engine() {
  // Workers stop first (their results are dropped), then scenes (their components may still use
  // modules), then modules, newest first.
  tasks_.Shutdown();
  while (!scenes_.empty()) {
    scenes_.pop_back();
  }
  persistent_ = nullptr;
  while (!modules_.empty()) modules_.pop_back();
  gEngine = nullptr;
}

Engine& Engine::Current() {
  PLAYROOM_ASSERT(gEngine, "no engine is running");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

Scene& Engine::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), *this));
  return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  // The running routine's frame and its component would be freed under it; the scene stays instead.
  if (routines_.IsRunningIn(scene)) {
    PLAYROOM_ASSERT(false, "a routine of a component of this scene is running: unload it from a routine that outlives the scene");
    return;
  }
  std::unique_ptr<Scene> doomed = std::move(*it);
  scenes_.erase(it);
  if (persistent_ == doomed.get()) persistent_ = nullptr;
  doomed.reset();
}

Scene* Engine::FindScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

Scene& Engine::PersistentScene() {
  if (!persistent_) persistent_ = &CreateScene("DontDestroyOnLoad");
  return *persistent_;
}

SceneObject* Engine::Find(std::string_view nameOrPath) const {
  for (auto& s : scenes_)
    if (SceneObject* o = s->Find(nameOrPath)) return o;
  return nullptr;
}

void Engine::AddPhaseHook(FramePhase phase, int order, std::function<void()> hook) {
  Hook h{phase, order, std::move(hook)};
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase < b.phase || (a.phase == b.phase && a.order < b.order);
  });
  hooks_.insert(at, std::move(h));
}

void Engine::AddDueQuery(std::function<double()> query) { dueQueries_.push_back(std::move(query)); }

double Engine::SecondsUntilDue() const {
  double due = routines_.SecondsUntilDue();
  // Results already sent back are drained in the next frame.
  if (tasks_.QueuedCount() > 0) due = 0;
  for (const auto& query : dueQueries_) due = std::min(due, query());
  return std::max(0.0, due);
}

void Engine::RunPhase(FramePhase phase) {
  // A hook may add hooks (a module created on first use): they run from the next frame on, and the
  // ones already listed run exactly once.
  std::vector<std::function<void()>> due;
  for (const Hook& h : hooks_)
    if (h.phase == phase) due.push_back(h.fn);
  for (auto& fn : due) fn();
}

void Engine::QueueDestroy(SceneObject& object) { destroyQueue_.emplace_back(&object); }

void Engine::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      SceneObject* o = ref.Get();
      if (!o || o->destroying_) continue;
      o->DestroyNow();
      if ((o = ref.Get())) o->Detach().reset();
    }
  }
}

template <class Fn>
void Engine::ForEachLive(Fn&& fn) {
  std::vector<Ref<Component>> live;
  SnapshotLive(live);
  for (auto& ref : live)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*c);
}

void Engine::SnapshotLive(std::vector<Ref<Component>>& live) const {
  // Snapshot first: callbacks may create, move or destroy objects and components.
  live.clear();
  std::vector<SceneObject*> stack;
  for (auto& s : scenes_) {
    for (std::size_t r = s->RootCount(); r-- > 0;) stack.push_back(&s->Root(r));
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (!o->ActiveInHierarchy()) continue;
      for (std::size_t i = 0; i < o->ComponentCount(); ++i) live.emplace_back(&o->ComponentAt(i));
      for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
    }
  }
}

void Engine::SendApplicationPause(bool paused) {
  paused_ = paused;
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  focused_ = focused;
  ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Frame(double dt) {
  Time::BeginFrame(dt);
  RunPhase(FramePhase::PlatformEvents);
  RunPhase(FramePhase::EventDispatch);

  fixedAccumulator_ += Time::DeltaTime();
  const double fixed = Time::FixedDeltaTime();
  // One snapshot serves all of this frame's fixed steps (a frame after a long wait runs many): what a
  // fixed step activates joins the steps from the next frame on.
  std::vector<Ref<Component>> stepped;
  if (fixedAccumulator_ + 1e-9 >= fixed) SnapshotLive(stepped);
  while (fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    Time::SetInFixedStep(true);
    for (auto& ref : stepped)
      if (Component* c = ref.Get(); c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
    routines_.ResumeFixedStep();
    Time::SetInFixedStep(false);
  }

  ForEachLive([](Component& c) { c.CallStart(); });
  ForEachLive([](Component& c) {
    if (c.started_) c.Update();
  });

  tasks_.Drain();
  routines_.ResumeFrame();
  RunPhase(FramePhase::Motion);

  ForEachLive([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
  RunPhase(FramePhase::Layout);

  RunPhase(FramePhase::Render);
  routines_.ResumeEndOfFrame();
  FlushDestroyed();
}

}  // namespace engine
