#include "game/content/resources_manager.h"

#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/tasks.h"
#include "engine/platform/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/content/icons_container.h"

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

namespace {
// Whether `object` shows once `root` does: active itself, and so is everything between them.
bool ShowsWith(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::SceneObject* o = &object; o && o != &root; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

// Every picture an image or raw image under `root` shows, each once: all of them, those that show
// whenever `root` does, or those shown now.
enum class Which { All, ShowingWithRoot, ShownNow };
std::vector<std::shared_ptr<engine::Texture>> ScreenTextures(const engine::SceneObject& root, Which which) {
  std::vector<std::shared_ptr<engine::Texture>> found;
  std::unordered_set<const engine::Texture*> seen;
  auto add = [&](const engine::SceneObject& at, const std::shared_ptr<engine::Texture>& t) {
    if (which == Which::ShowingWithRoot && !ShowsWith(at, root)) return;
    if (t && seen.insert(t.get()).second) found.push_back(t);
  };
  const bool inactive = which != Which::ShownNow;
  for (const engine::Image* image : root.GetComponentsInChildren<engine::Image>(inactive))
    if (image->sprite) add(image->Owner(), image->sprite->texture);
  for (const engine::RawImage* raw : root.GetComponentsInChildren<engine::RawImage>(inactive))
    add(raw->Owner(), raw->texture);
  return found;
}
}  // namespace

namespace {
// Frees the renderer copies (and re-readable CPU pixels) of `textures`, except those active images
// under `shown` draw; how many let something go.
int ReleaseTextures(const std::vector<std::shared_ptr<engine::Texture>>& textures, const engine::SceneObject* shown) {
  std::unordered_set<const engine::Texture*> drawn;
  if (shown)
    for (const auto& texture : ScreenTextures(*shown, Which::ShownNow)) drawn.insert(texture.get());
  int released = 0;
  for (const auto& texture : textures) {
    if (drawn.count(texture.get())) continue;
    const bool hadCopy = texture->rendererData != nullptr;
    texture->rendererData.reset();
    // Pictures a game writes to keep their pixels: only their device copy goes.
    if (texture->ReleasePixels() || hadCopy) ++released;
  }
  return released;
}
}  // namespace

int ResourcesManager::ReleasePictures(const engine::SceneObject& root, const engine::SceneObject* shown) {
  return ReleaseTextures(ScreenTextures(root, Which::All), shown);
}

int ResourcesManager::ReleaseLevelIcons(const engine::SceneObject* shown) {
  auto icons = IconsContainer::Instance();
  if (!icons) return 0;
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (const auto* list : {&icons->MatchemIcons, &icons->MixupIcons, &icons->JigsawIcons, &icons->DrawIcons})
    for (const SpriteRef& ref : *list)
      if (ref.IsLoaded() && ref.Get()->texture) textures.push_back(ref.Get()->texture);
  return ReleaseTextures(textures, shown);
}

int ResourcesManager::PrefetchPictures(const engine::SceneObject& root) {
  if (!engine::Engine::Exists() || !engine::Engine::Current().GetTasks().HasExecutor()) return 0;
  engine::Tasks& tasks = engine::Engine::Current().GetTasks();
  int started = 0;
  for (const auto& texture : ScreenTextures(root, Which::ShowingWithRoot)) {
    if (texture->HasPixels() || texture->rendererData || !texture->Source()) continue;
    std::weak_ptr<engine::Texture> weak = texture;
    tasks.Executor().Post([&tasks, weak, source = texture->Source(), w = texture->Width(), h = texture->Height()] {
      auto pixels = std::make_shared<std::vector<engine::Color32>>((*source)(w, h));
      tasks.PostToMain([weak, pixels] {
        // Taken unless the picture was drawn (and read) before the worker was done.
        if (auto t = weak.lock(); t && !t->HasPixels() && !t->rendererData) t->AdoptPixels(std::move(*pixels));
      });
    });
    ++started;
  }
  return started;
}

}  // namespace content
