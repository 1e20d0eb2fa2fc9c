/*
 * Readers that turn parts of a parsed JSON document into engine values for the record loaders.
 * ReadColors passes each array element to ReadColor; the other keyed readers look up one field and
 * convert it themselves. They keep no state, and apart from ReadFolder they log nothing, so the
 * caller reports a false result.
 */
#include "game/content/json_fields.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_int.h"
#include "engine/core/log.h"

namespace content {

bool ReadColor(const nlohmann::json& value, engine::Color& out) {
  if (!value.is_string()) return false;
  const std::string s = value.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned bytes[4] = {0, 0, 0, 255};
  // The two digits of a channel start at i + 1, past the '#': "#ff8000" gives 255, 128 and 0 at i
  // = 0, 2 and 4, and alpha keeps its preset 255.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    std::size_t used = 0;
    unsigned v = 0;
    try {
      v = unsigned(std::stoul(s.substr(i + 1, 2), &used, 16));
    } catch (...) {
      return false;
    }
    // stoul stops quietly at a character it can't use: "fg" parses as 15 with used = 1 and is
    // refused here.
    if (used != 2) return false;
    bytes[i / 2] = v;
  }
  out = engine::ToColor(engine::Color32{std::uint8_t(bytes[0]), std::uint8_t(bytes[1]), std::uint8_t(bytes[2]),
                                        std::uint8_t(bytes[3])});
  return true;
}

bool ReadColors(const nlohmann::json& doc, std::string_view key, std::vector<engine::Color>& out) {
  out.clear();
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_array()) return false;
  for (const nlohmann::json& v : *it) {
    engine::Color c;
    // Colours read before a bad entry stay in `out`, so the list is complete only when the result
    // is true.
    if (!ReadColor(v, c)) return false;
    out.push_back(c);
  }
  return true;
}

bool ReadVec2(const nlohmann::json& doc, std::string_view key, engine::Vec2& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

bool ReadSprite(const nlohmann::json& doc, std::string_view key, SpriteRef& out) {
  auto it = doc.find(key);
  // Unlike ReadVec2, an absent key overwrites `out`, so no earlier sprite stays behind.
  if (it == doc.end() || it->is_null()) {
    out = {};
    return true;
  }
  if (!it->is_string()) return false;
  out = SpriteRef(it->get<std::string>());
  return true;
}

bool ReadLevelNumber(const nlohmann::json& doc, std::string_view key, int& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  auto level = engine::JsonInt(*it, 0, 1000000);
  if (!level) return false;
  out = *level;
  return true;
}

bool ReadFolder(const nlohmann::json& doc, std::string_view key, std::string_view asset, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_string() || it->get<std::string>().empty()) {
    engine::Log::Error("{}: \"{}\" is not a folder name", asset, key);
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace content
