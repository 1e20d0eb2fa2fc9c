// Where the game's baked resources live: beside the program when it is installed, in its build tree
// when it runs from there. A folder counts when it holds the baked configuration ("Configs").
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// For a program at `executable`: inside `buildTree`, that tree's `buildRes`; otherwise
/// `<executable's folder>/../share/playroom`, then `<dir>/playroom` for each folder of `xdgDataDirs`
/// (colon-separated; empty means "/usr/local/share:/usr/share"). An installed program never reads the
/// build tree. Nothing when no candidate holds the resources.
std::optional<std::filesystem::path> FindResourceRoot(const std::filesystem::path& executable,
                                                      std::string_view xdgDataDirs,
                                                      const std::filesystem::path& buildTree,
                                                      const std::filesystem::path& buildRes);

/// This program's own path (from /proc/self/exe), or empty.
std::filesystem::path ExecutablePath();

}  // namespace engine
