#include "game/content/resources_manager.h"

#include "engine/platform/resources.h"

namespace content {

void ResourcesManager::Unload(std::string_view path) { engine::Resources::Unload(path); }

void ResourcesManager::Unload(const std::shared_ptr<SOLevel>& level) {
  if (!level) return;
  level->Clean();
  level->ReleasePictures();
  engine::Resources::Unload(level->ResourcePath());
}

void ResourcesManager::ReleaseUnused(const std::shared_ptr<SOLevel>& finished, const std::shared_ptr<SOLevel>& next) {
  if (finished && finished != next) finished->ReleasePictures();
  engine::Resources::UnloadUnused();
}

}  // namespace content
