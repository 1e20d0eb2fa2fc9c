// BakeManifest: what the last bake produced — per unit the hash of its inputs and the files it wrote —
// so that the next bake redoes only units whose inputs changed and removes files nobody writes any more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

struct BakeManifest {
  struct Unit {
    std::uint64_t hash = 0;
    std::vector<std::string> outputs;
  };
  std::map<std::string, Unit> units;

  /// The manifest in `file`; empty when there is none or it is unreadable (everything is rebaked).
  static BakeManifest Read(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file) const;
};

/// FNV-1a, 64 bits: a stable hash of bytes, chained through `seed`.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace bake
