// JsonInt: an integer field of an authored JSON file, range-checked before it is converted (a value
// like 1e30 or 2^40 converted straight to int is undefined or wrong), so a loader can refuse it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

/// The whole number in `value` when it lies in [lo, hi]: an integer, or a float with no fraction
/// (authored files write 3.0 for 3). Nothing for text, fractions, non-finite or out-of-range values.
inline std::optional<int> JsonInt(const nlohmann::json& value, int lo = std::numeric_limits<int>::min(),
                                  int hi = std::numeric_limits<int>::max()) {
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (hi < 0 || u > std::uint64_t(hi) || std::int64_t(u) < lo) return std::nullopt;
    return int(u);
  }
  if (value.is_number_integer()) {
    const std::int64_t i = value.get<std::int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return int(i);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi)) return std::nullopt;
    return int(d);
  }
  return std::nullopt;
}

}  // namespace engine
