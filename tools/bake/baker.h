// Baker: one run of the bake — reads the level plan, decides which units (one per level, plus the
// catalogue) are out of date, bakes those on a few threads, removes files no unit writes any more and
// records the result. A level whose drawing is missing is reported by name and left out (its slot in
// the catalogue stays empty) so that the rest of the game still bakes while pictures are being drawn.
#pragma once

#include <filesystem>

namespace bake {

struct BakeOptions {
  std::filesystem::path pictures;  // assets/pictures
  std::filesystem::path levels;    // assets/levels
  std::filesystem::path out;       // the resource tree
  std::filesystem::path stamp;     // touched after a successful run (the build's output)
  /// A missing drawing fails the run instead of leaving its levels out.
  bool strict = false;
  int jobs = 0;  // 0: one per core
};

class Baker {
 public:
  /// The process exit code: 0 when everything that could be baked was.
  static int Run(const BakeOptions& options);
};

}  // namespace bake
