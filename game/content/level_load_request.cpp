#include "game/content/level_load_request.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"

namespace content {
namespace {

// Completes the requests of one frame at the start of the next, in the order they were made.
class LevelLoadQueue : public engine::EngineModule {
 public:
  explicit LevelLoadQueue(engine::Engine& engine) {
    engine.AddPhaseHook(engine::FramePhase::PlatformEvents, 0, [this] { Flush(); });
  }
  void Add(std::shared_ptr<LevelLoadRequest> request) { pending_.push_back(std::move(request)); }

 private:
  void Flush() {
    std::vector<std::shared_ptr<LevelLoadRequest>> now;
    now.swap(pending_);  // requests made by completion listeners wait for the next frame
    for (auto& r : now) r->Complete();
  }
  std::vector<std::shared_ptr<LevelLoadRequest>> pending_;
};

}  // namespace

std::shared_ptr<LevelLoadRequest> LevelLoadRequest::Start(std::string path) {
  auto request = std::make_shared<LevelLoadRequest>(std::move(path));
  if (engine::Engine::Exists())
    engine::Engine::Current().GetModule<LevelLoadQueue>().Add(request);
  else
    request->Complete();
  return request;
}

void LevelLoadRequest::Complete() {
  if (isDone) return;
  ContentLoaders::Register();
  asset = engine::Resources::Load<SOLevel>(path_);
  isDone = true;
  completed.Invoke(*this);
}

}  // namespace content
