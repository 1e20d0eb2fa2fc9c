/*
 * Builds a Config from a JSON object, starting from the defaults and overwriting them field by
 * field. Each reader returns nothing for a value of the wrong shape, and Field turns that into a
 * log line and an untouched default, so one bad entry does not cost the others.
 */
#include "game/shell/config.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"

namespace shell {
namespace {

using Json = nlohmann::json;

std::optional<float> Number(const Json& v) {
  // A number written as a string, such as "1.5", is refused, not converted.
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return float(d);
}

// `count` numbers in an array.
std::optional<std::vector<float>> Numbers(const Json& v, std::size_t count) {
  // The length must match exactly: a colour of three numbers is refused, not filled up.
  if (!v.is_array() || v.size() != count) return std::nullopt;
  std::vector<float> out;
  for (const Json& item : v) {
    std::optional<float> n = Number(item);
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

std::optional<engine::Vec2> ReadVec2(const Json& v) {
  auto n = Numbers(v, 2);
  if (!n) return std::nullopt;
  return engine::Vec2{(*n)[0], (*n)[1]};
}

std::optional<engine::Color> ReadColor(const Json& v) {
  auto n = Numbers(v, 4);
  if (!n) return std::nullopt;
  return engine::Color{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<std::string> ReadText(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

// [{"time": t, "value": v, "inTangent": a, "outTangent": b}, ...]; a key without tangents gets smoothed ones.
std::optional<engine::Curve> ReadCurve(const Json& v) {
  if (!v.is_array()) return std::nullopt;
  // An empty array is valid and yields a curve without keys, which then replaces the default.
  engine::Curve curve;
  for (const Json& item : v) {
    if (!item.is_object()) return std::nullopt;
    engine::Keyframe key;
    for (auto [name, field] : {std::pair{"time", &key.time}, std::pair{"value", &key.value},
                               std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
      auto it = item.find(name);
      // A missing entry leaves the Keyframe's own initial value, while one that is present but not
      // a number rejects the whole curve.
      if (it == item.end()) continue;
      std::optional<float> n = Number(*it);
      if (!n) return std::nullopt;
      *field = *n;
    }
    // One tangent is enough to have the key taken as written; the tangent left out then stays at
    // the Keyframe's initial value.
    const bool smooth = !item.contains("inTangent") && !item.contains("outTangent");
    if ((smooth ? curve.AddKey(key.time, key.value) : curve.AddKey(key)) < 0)
      return std::nullopt;  // two keys at one time
  }
  return curve;
}

// Sets `field` from doc[name] when present and readable; otherwise keeps the default (and says so).
template <class T, class Read>
void Field(const Json& doc, const char* name, T& field, Read read) {
  auto it = doc.find(name);
  // An absent field is normal and passes silently. A present one that fails, such as "offset":
  // [1], is logged below.
  if (it == doc.end()) return;
  if (auto value = read(*it)) {
    field = std::move(*value);
  } else {
    engine::Log::Error("config: the field \"{}\" of {} cannot be read; it keeps its default", name, Config::TypeName);
  }
}

}  // namespace

// Does not return null: an empty object gives a Config made of defaults, and names not listed here
// are ignored without a log line.
std::shared_ptr<Config> Config::FromJson(const Json& doc) {
  auto config = std::make_shared<Config>();
  Field(doc, "offset", config->offset, ReadVec2);
  Field(doc, "offsetMatchEm", config->offsetMatchEm, ReadVec2);
  Field(doc, "inactiveColor", config->inactiveColor, ReadColor);
  Field(doc, "paintingMaterial", config->paintingMaterial, ReadText);
  Field(doc, "putPuzzleColor", config->putPuzzleColor, ReadColor);
  Field(doc, "putJigsawPieceColor", config->putJigsawPieceColor, ReadColor);
  Field(doc, "putPuzzleCurve", config->putPuzzleCurve, ReadCurve);
  Field(doc, "putPuzzleSize", config->putPuzzleSize, Number);
  return config;
}

}  // namespace shell
