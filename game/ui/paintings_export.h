// PaintingsExport: copies every painting a child saved (the PNG files of the render folder) into the
// user's Pictures folder, in a "Playroom" subfolder, for the parents' window. It never overwrites: a
// file that is already there with the same picture is left alone, a different file with the name gets
// a numbered name beside it. A saved file that is no readable PNG is skipped with a log line.
#pragma once

#include <filesystem>
#include <vector>

namespace ui {

class PaintingsExport {
 public:
  struct Result {
    /// The folder written into.
    std::filesystem::path folder;
    /// The files written, in level order.
    std::vector<std::filesystem::path> written;
    /// Paintings already there as the same picture, left alone.
    int alreadyThere = 0;
    /// Paintings that could not be read or written (each logged).
    int failed = 0;
  };

  /// The user's Pictures folder: XDG_PICTURES_DIR of <config>/user-dirs.dirs, else <home>/Pictures.
  static std::filesystem::path PicturesFolder(const std::filesystem::path& home, const std::filesystem::path& configHome);
  /// The same for this user (HOME, XDG_CONFIG_HOME), with the "Playroom" subfolder.
  static std::filesystem::path DefaultDestination();
  /// The name a painting of `level` gets, and its n-th alternative (n >= 2) when that name is taken.
  static std::filesystem::path FileName(int level, int n = 1);
  /// Copies every saved painting into `destination` (created when missing).
  static Result ExportAll(const std::filesystem::path& destination);
};

}  // namespace ui
