// ImagesManager: the pictures a child painted, as PNG files in the persistent data folder ("Render_14"
// full size, "Icons_14" as 480 x 480 icons, "BgFolder_14" backgrounds), and picture rescaling.
// Saving writes a temporary file and renames it into place, so a crash never costs the earlier picture.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/backend/texture.h"

namespace content {

class ImagesManager {
 public:
  ImagesManager() = delete;

  /// The folder persistent data folder + "/" + `folder`.
  static std::filesystem::path FolderPath(std::string_view folder);
  /// Creates that folder if it does not exist, with the log line "Directory <path> created".
  static void HandleFolders(std::string_view folder);
  /// HandleFolders for the render, icons, images and background folders, in this order, each cleared of
  /// the temporary files of saves that were cut off (unless another game holds the data folder).
  static void InitFolders();
  /// Writes `tex` as "<name>.png" in `folder`, replacing an earlier file; false (logged) on failure.
  static bool Save(std::string_view name, const engine::Texture& tex, std::string_view folder);
  /// Saves a painting (rescaled to 1024 x 1024 first when `resize`) and its 480 x 480 icon.
  static void SaveImage(std::string_view name, const engine::Texture& tex, bool resize);
  /// Saves a painted background.
  static void SaveBgImage(std::string_view name, const engine::Texture& tex);
  /// A new `newWidth` x `newHeight` picture, each pixel the nearest source pixel (point sampling).
  static std::shared_ptr<engine::Texture> Resize(const engine::Texture& source, int newWidth, int newHeight);
  /// The picture "<name>.png" in `folder`, at the file's size; null when there is none, or (with one
  /// log line) when the file does not decode.
  static std::shared_ptr<engine::Texture> LoadImage(std::string_view name, std::string_view folder);
};

}  // namespace content
