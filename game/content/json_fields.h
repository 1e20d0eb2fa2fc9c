// Reading the field kinds of the baked content records: "#rrggbbaa" colours, [x, y] vectors and
// sprite paths. Each returns false when the field is present but malformed.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/content/sprite_ref.h"

namespace content {

/// "#rrggbb" or "#rrggbbaa" into `out`.
bool ReadColor(const nlohmann::json& value, engine::Color& out);
/// The list of colours under `key` (absent: empty).
bool ReadColors(const nlohmann::json& doc, std::string_view key, std::vector<engine::Color>& out);
/// [x, y] under `key` (absent: `out` unchanged).
bool ReadVec2(const nlohmann::json& doc, std::string_view key, engine::Vec2& out);
/// A resource path under `key`; "", null or absent is an unset sprite.
bool ReadSprite(const nlohmann::json& doc, std::string_view key, SpriteRef& out);

/// A level number (0 to 1000000) under `key` (absent: `out` unchanged).
bool ReadLevelNumber(const nlohmann::json& doc, std::string_view key, int& out);

/// A non-empty folder name under `key` (absent: `out` unchanged); logs and returns false otherwise.
bool ReadFolder(const nlohmann::json& doc, std::string_view key, std::string_view asset, std::string& out);

}  // namespace content
