// Engine: the loaded scenes, the routines, the services and the frame loop.
//
// Frame(dt) runs, in order: platform events; event dispatch; fixed steps (FixedUpdate, fixed-step
// routines); Start of newly active components, then Update; worker-task continuations (the results
// that jobs sent back since the last frame); routines waiting on time, frames, predicates or tasks;
// motion (tweens, animators, skeletons); LateUpdate; layout; render; end-of-frame routines; deferred
// destruction. Libraries above the core plug into the phases as modules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/core/tasks.h"

namespace engine {

enum class FramePhase { PlatformEvents, EventDispatch, Motion, Layout, Render };

/// A subsystem above the core that needs the frame loop (input, tweens, layout, renderer...).
/// Created on first use through Engine::GetModule<T>(), destroyed with the engine, in reverse order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine being run; asserts that one exists.
  static Engine& Current();
  static bool Exists();

  /// Runs one frame of `dt` seconds of real time.
  void Frame(double dt);

  Scene& CreateScene(std::string name);
  /// Destroys a scene and everything in it (its OnDestroy calls run first). Asserts, and keeps the scene,
  /// when called from a routine owned by a component of that scene.
  void UnloadScene(Scene& scene);
  std::size_t SceneCount() const { return scenes_.size(); }
  Scene& SceneAt(std::size_t i) const { return *scenes_[i]; }
  Scene* FindScene(std::string_view name) const;
  /// The scene that holds objects kept alive across scene loads.
  Scene& PersistentScene();
  /// Raised by whoever finishes loading a scene (the start-up raises it for the game scene).
  Event<Scene&> sceneLoaded;

  /// The first active object with this name (or path) in any loaded scene.
  SceneObject* Find(std::string_view nameOrPath) const;
  /// The first active instance of T in any loaded scene, or null.
  template <class T>
  T* FindObjectOfType() const;

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  RoutineScheduler& Routines() { return routines_; }
  /// Worker jobs and their continuations, drained once a frame after Update.
  Tasks& GetTasks() { return tasks_; }
  Services& GetServices() { return services_; }

  /// Adds a call to a frame phase; calls of one phase run by ascending `order`, then in the order added.
  void AddPhaseHook(FramePhase phase, int order, std::function<void()> hook);

  /// Real seconds until something scheduled needs a frame: a routine's timed wait, a worker's result,
  /// whatever the due queries say; 0: the next frame; infinity: nothing until input. A loop whose
  /// picture stands still may wait that long (or until input) before the next frame.
  double SecondsUntilDue() const;
  /// Adds a module's say in SecondsUntilDue (a playing tween needs every frame: it answers 0).
  void AddDueQuery(std::function<double()> query);

  template <class T>
  T& GetModule();
  template <class T>
  T* FindModule() const;

  /// Tells every active component that the application was paused or resumed, then remembers it.
  void SendApplicationPause(bool paused);
  /// Tells every active component that the window lost or regained focus, then remembers it.
  void SendApplicationFocus(bool focused);
  bool ApplicationPaused() const { return paused_; }
  bool ApplicationFocused() const { return focused_; }

  void QueueDestroy(SceneObject& object);
  /// Destroys what was queued (also runs at the end of every frame).
  void FlushDestroyed();

 private:
  template <class Fn>
  void ForEachLive(Fn&& fn);
  /// The components of every active object, in tree order.
  void SnapshotLive(std::vector<Ref<Component>>& live) const;
  void RunPhase(FramePhase phase);

  struct Hook {
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  RoutineScheduler routines_;
  Tasks tasks_;
  Services services_;
  std::vector<Hook> hooks_;
  std::vector<std::function<double()>> dueQueries_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  Vec2 screenSize_{1920, 1080};
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  bool focused_ = true;
};

template <class T>
T* Engine::FindObjectOfType() const {
  for (auto& s : scenes_)
    if (T* t = s->FindObjectOfType<T>()) return t;
  return nullptr;
}

template <class T>
T& Engine::GetModule() {
  if (T* existing = FindModule<T>()) return *existing;
  auto module = std::make_unique<T>(*this);
  T& ref = *module;
  modules_.emplace_back(std::type_index(typeid(T)), std::move(module));
  return ref;
}

template <class T>
T* Engine::FindModule() const {
  for (auto& [type, module] : modules_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(module.get());
  return nullptr;
}

}  // namespace engine
