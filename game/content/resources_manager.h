// ResourcesManager: releases a loaded asset, so that the next load reads it again and the memory goes
// once its holders let go (the painting game drops the previous level's records this way). It also lets
// the pictures of a screen that is not shown go, and reads them back on workers before it shows again.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "game/content/so_level.h"

namespace engine {
class SceneObject;
}

namespace content {

class ResourcesManager {
 public:
  ResourcesManager() = delete;

  /// Unloads the asset at resource `path`.
  static void Unload(std::string_view path);
  /// Unloads a level record (and the pictures it holds); a null record is ignored.
  static void Unload(const std::shared_ptr<SOLevel>& level);
  /// The step between two levels: the pictures of `finished` (unless it is `next` again) go, and so does
  /// every cached asset that nobody holds any more. Without it each new level adds its pictures for good.
  static void ReleaseUnused(const std::shared_ptr<SOLevel>& finished, const std::shared_ptr<SOLevel>& next);

  /// Frees the renderer's copies of the pictures that images under `root` show, and the CPU pixels of
  /// those that can be read again (a screen not shown), except pictures that active images under `shown`
  /// draw too; returns how many pictures let something go.
  static int ReleasePictures(const engine::SceneObject& root, const engine::SceneObject* shown = nullptr);
  /// Does the same for the level screen's built-in tile icons that are loaded (a tile lets go of its
  /// icon while a game runs, but the icon list keeps it).
  static int ReleaseLevelIcons(const engine::SceneObject* shown = nullptr);
  /// Reads back on workers the pictures that show with `root` (its hidden parts left out) and hold neither
  /// their pixels nor a renderer copy, so a screen that shows soon draws without decoding in its first
  /// frame. Without worker threads (headless runs) it does nothing: the first draw reads them. Returns
  /// how many reads were started.
  static int PrefetchPictures(const engine::SceneObject& root);
};

}  // namespace content
