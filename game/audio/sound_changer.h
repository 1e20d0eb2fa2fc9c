// SoundChanger: rotates through three alternative sounds so that repeated events vary.
#pragma once

#include <string_view>

namespace audio {

class SoundChanger {
 public:
  /// `a`, `b` or `c` for `counter` 0, 1 or 2, and advances `counter` round 0 → 1 → 2 → 0.
  static std::string_view ChooseSound(int& counter, std::string_view a, std::string_view b, std::string_view c);
};

}  // namespace audio
