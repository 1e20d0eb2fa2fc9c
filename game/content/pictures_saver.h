// PicturesSaver: loads a saved painting by level number and tells listeners about it; announces saves.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/backend/texture.h"

namespace content {

class PicturesSaver {
 public:
  PicturesSaver() = delete;

  /// Raised by LoadPicture(level, true) with the picture and the level.
  static inline engine::Event<std::shared_ptr<engine::Texture>, int> onTextureLoaded;
  /// Raised by SavePicture.
  static inline engine::Event<> onSave;

  /// The saved painting of `level` (null when none); when `call` and it was found, listeners hear of it.
  static std::shared_ptr<engine::Texture> LoadPicture(int level, bool call);
  /// The saved painted background of `level`, or null.
  static std::shared_ptr<engine::Texture> LoadBgPicture(int level);
  /// Tells the onSave listeners to save; writes nothing itself.
  static void SavePicture(const std::shared_ptr<engine::Texture>& picture, int level);
};

}  // namespace content
