/*
 * Finds the folder that holds the baked resources by testing candidates in order and returning the
 * first that fits. Where the executable lies decides the branch: inside the build tree only
 * `buildRes` is tried, elsewhere only the installed locations.
 */
#include "engine/platform/resource_root.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

bool HoldsResources(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder / "Configs", ec);
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // Resolves symlinks and ".." as far as the path exists, so that both sides compare in the same
  // form.
  const auto f = std::filesystem::weakly_canonical(file, ec);
  const auto d = std::filesystem::weakly_canonical(folder, ec);
  // Compares whole path components: "/a/build2/game" is not inside "/a/build", though the text
  // begins alike.
  auto [end, _] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return end == d.end();
}

}  // namespace

std::optional<std::filesystem::path> FindResourceRoot(const std::filesystem::path& executable,
                                                      std::string_view xdgDataDirs,
                                                      const std::filesystem::path& buildTree,
                                                      const std::filesystem::path& buildRes) {
  if (IsInside(executable, buildTree)) {
    if (HoldsResources(buildRes)) return buildRes;
    return std::nullopt;
  }
  // For "/usr/bin/game" this is "/usr/share/playroom".
  std::vector<std::filesystem::path> candidates{executable.parent_path().parent_path() / "share" / "playroom"};
  std::string dirs(xdgDataDirs.empty() ? std::string_view("/usr/local/share:/usr/share") : xdgDataDirs);
  // With "/a:/b" `start` runs 0, 3, 6 and stops past the size of 5; an empty piece is not absolute
  // and is dropped.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // Relative entries are ignored, as the XDG rules say: they would depend on where the game was started.
    std::filesystem::path dir = dirs.substr(start, end - start);
    if (dir.is_absolute()) candidates.push_back(dir / "playroom");
    start = end + 1;
  }
  for (const auto& c : candidates)
    if (HoldsResources(c)) return c;
  return std::nullopt;
}

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : path;
}

}  // namespace engine
