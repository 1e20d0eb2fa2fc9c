// Curve: a function of time through keys, each with its own in and out tangents (cubic Hermite between
// keys). Outside the first and last key it holds their values; an empty curve is 0 everywhere.
#pragma once

#include <limits>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  /// Slopes (value per second) arriving at and leaving the key; an infinite out tangent holds the
  /// value until the next key (a step).
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  /// A curve through `keys` as given (sorted by time on the way in).
  explicit Curve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);

  /// Adds a key with automatically smoothed tangents (and re-smooths its neighbours' tangents);
  /// returns its index, or -1 when a key at that time exists already.
  int AddKey(float time, float value);
  /// Adds a key with the tangents it carries; -1 when a key at that time exists already.
  int AddKey(const Keyframe& key);

  /// The value at `time`.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  /// Time of the last key (0 when empty).
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  static constexpr float kStepped = std::numeric_limits<float>::infinity();

  /// How keys without tangents of their own join their neighbours.
  enum class Interpolation { Smooth, Linear, Step };
  /// Sets the tangents of every key i with !given[i] (keys sorted by time): smooth (slope between the
  /// neighbours, flat at the ends), linear (slopes to each neighbour) or stepped.
  static void FillTangents(std::vector<Keyframe>& keys, const std::vector<bool>& given, Interpolation mode);
  /// Parses "smooth", "linear" or "step"; false when the name is unknown.
  static bool ParseInterpolation(std::string_view name, Interpolation& out);

 private:
  int Insert(const Keyframe& key);
  void SmoothTangents(int index);
  std::vector<Keyframe> keys_;
  std::vector<bool> autoTangents_;
};

}  // namespace engine
