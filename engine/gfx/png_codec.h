// PNG reading and writing for textures (libpng). A file that does not decode gives null and one log line.
#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/backend/texture.h"

namespace engine {

class PngCodec {
 public:
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  static std::shared_ptr<Texture> Decode(std::span<const unsigned char> bytes, std::string_view what = "memory");
  /// Writes `texture` as an RGBA PNG; false (with a log line) on failure. Not atomic: see SaveAtomically.
  static bool Save(const Texture& texture, const std::filesystem::path& file);
  /// Writes to a temporary file in the same folder and renames it into place, so a crash leaves the old file.
  static bool SaveAtomically(const Texture& texture, const std::filesystem::path& file);
  /// Registers Texture and Sprite loaders for ".png" resources.
  static void RegisterResourceLoaders();
};

}  // namespace engine
