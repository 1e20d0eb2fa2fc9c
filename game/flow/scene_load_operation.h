// SceneLoadOperation: a scene loaded in the background with its activation held back. The scene's builder
// makes every root inactive and configures it while its pictures decode on worker threads (progress 0.9
// once they are all decoded); once activation is allowed every root is
// activated (Awake runs with every field configured), the scene it replaces is unloaded (what is kept alive
// across loads stays), progress reaches 1 and the engine's sceneLoaded is raised.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace flow {

class SceneLoadOperation {
 public:
  using Builder = std::function<void(engine::Scene&)>;

  /// `replaced`: the scene unloaded on activation (null: none).
  SceneLoadOperation(std::string sceneName, Builder builder, engine::Scene* replaced);

  /// 0 until the scene is built, 0.9 while activation waits, 1 once active.
  float progress = 0;
  /// Lets the built scene become active.
  bool allowSceneActivation = false;
  bool IsDone() const { return progress >= 1; }
  /// The scene being loaded (null before the build).
  engine::Scene* GetScene() const { return scene_; }

  /// The load itself, run as a routine of a component that outlives it: builds on the next frame,
  /// then waits for the activation.
  engine::Routine Run();

 private:
  /// Seconds of real time the load waits for worker decodes before it finishes them itself.
  static constexpr double kMaxDecodeWait = 5;

  std::string sceneName_;
  Builder builder_;
  engine::Scene* replaced_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace flow
