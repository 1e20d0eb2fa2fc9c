/*
 * Keeps bake results in a JSON file between runs and supplies the hash that detects changed
 * inputs. Absent or unparsable JSON reads as an empty manifest, so each unit then looks new.
 * Writing goes through a temporary file that replaces the old one.
 */
#include "tools/bake/bake_manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace bake {

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed) {
  // Chained calls give the same value as one call over the joined bytes; the product wraps modulo
  // 2^64.
  std::uint64_t h = seed;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

BakeManifest BakeManifest::Read(const std::filesystem::path& file) {
  BakeManifest m;
  std::ifstream in(file);
  if (!in) return m;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc["units"].is_object()) return m;
  for (auto& [key, value] : doc["units"].items()) {
    // operator[] adds a null for an absent key, so missing and mistyped fields both end here and
    // the unit is skipped.
    if (!value.is_object() || !value["hash"].is_string() || !value["outputs"].is_array()) continue;
    Unit u;
    u.hash = std::stoull(value["hash"].get<std::string>(), nullptr, 16);
    for (auto& o : value["outputs"])
      if (o.is_string()) u.outputs.push_back(o.get<std::string>());
    m.units[key] = std::move(u);
  }
  return m;
}

bool BakeManifest::Write(const std::filesystem::path& file) const {
  nlohmann::json units = nlohmann::json::object();
  for (const auto& [key, u] : this->units) {
    char hex[17];
    // Sixteen padded digits and the terminator fill hex exactly: 255 becomes 00000000000000ff,
    // which Read parses in base 16.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(u.hash));
    units[key] = {{"hash", hex}, {"outputs", u.outputs}};
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << nlohmann::json{{"units", units}}.dump(1) << "\n";
    if (!out) return false;
  }
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace bake
