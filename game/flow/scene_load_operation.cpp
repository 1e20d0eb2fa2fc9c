#include "game/flow/scene_load_operation.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gfx/png_codec.h"

namespace flow {

SceneLoadOperation::SceneLoadOperation(std::string sceneName, Builder builder, engine::Scene* replaced)
    : sceneName_(std::move(sceneName)), builder_(std::move(builder)), replaced_(replaced) {}

engine::Routine SceneLoadOperation::Run() {
  co_await engine::NextFrame();
  engine::Engine& engine = engine::Engine::Current();
  scene_ = &engine.CreateScene(sceneName_);
  {
    // The scene's pictures are read as far as their size: each is decoded when its screen is first
    // drawn, so the screens not shown cost neither load time nor memory.
    engine::PngCodec::DecodeScope whenRead(engine::PngCodec::AssetDecode::WhenRead);
    if (builder_) builder_(*scene_);
  }
  // The builder leaves every root inactive: nothing of the scene runs before its activation.
  std::vector<engine::Ref<engine::SceneObject>> roots;
  for (std::size_t i = 0; i < scene_->RootCount(); ++i) {
    roots.emplace_back(&scene_->Root(i));
    scene_->Root(i).SetActive(false);
  }
  if (engine::PngCodec::PendingDecodes() > 0) {
    // Waited for frame by frame; a worker that never gets to a picture costs at most this long.
    const double giveUpAt = engine::Time::Realtime() + kMaxDecodeWait;
    co_await engine::WaitUntil(
        [giveUpAt] { return engine::PngCodec::PendingDecodes() == 0 || engine::Time::Realtime() > giveUpAt; });
    engine::PngCodec::FinishPendingDecodes();
  }
  progress = 0.9f;
  co_await engine::WaitUntil([this] { return allowSceneActivation; });
  if (replaced_) engine.UnloadScene(*replaced_);
  for (auto& root : roots)
    if (root) root->SetActive(true);
  progress = 1;
  engine.sceneLoaded.Invoke(*scene_);
}

}  // namespace flow
