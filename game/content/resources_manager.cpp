#include "game/content/resources_manager.h"

#include "engine/platform/resources.h"

namespace content {

void ResourcesManager::Unload(std::string_view path) { engine::Resources::Unload(path); }

void ResourcesManager::Unload(const std::shared_ptr<SOLevel>& level) {
  if (!level) return;
  level->Clean();
  engine::Resources::Unload(level->ResourcePath());
}

}  // namespace content
