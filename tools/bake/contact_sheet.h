// ContactSheet: one review picture per game, drawn from the baked resources — every level's pictures
// side by side on a checkerboard (so that transparency shows), with the level number.
#pragma once

#include <filesystem>

namespace bake {

class ContactSheet {
 public:
  /// Writes painting.png, jigsaw.png, mixup.png and putin.png into `folder`; false when the
  /// catalogue is not baked yet. Missing pictures show as red crosses.
  static bool WriteAll(const std::filesystem::path& resources, const std::filesystem::path& folder);
};

}  // namespace bake
