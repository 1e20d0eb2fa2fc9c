// FileReader: a whole file in one sized read (a stream-iterator read of a 290 KB PNG takes tens of
// milliseconds in a debug build). A file that cannot be opened or read comes back empty with `error`
// filled in; callers log it in their own words.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileReader {
 public:
  /// The file's bytes, or nothing when it cannot be opened or read (the reason in `error`, if given).
  static std::optional<std::vector<unsigned char>> ReadAll(const std::filesystem::path& file,
                                                           std::string* error = nullptr);
};

}  // namespace engine
