// ResourcesManager: releases a loaded asset, so that the next load reads it again and the memory goes
// once its holders let go (the painting game drops the previous level's records this way).
#pragma once

#include <memory>
#include <string_view>

#include "game/content/so_level.h"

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
};

}  // namespace content
