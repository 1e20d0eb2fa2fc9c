// EffectCache: the outputs of material effects, kept while neither the material's values nor the
// source texture changed, so an effect runs again only when something it reads changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/gfx/material.h"

namespace engine {

class EffectCache {
 public:
  /// The effect's output for `source` (pixels `sourceRect`) under `material`, re-rendered when stale.
  const EffectOutput& Resolve(const Material& material, const Texture& source, Rect sourceRect);
  /// Forgets outputs not used since the previous call (once per drawn frame).
  void EndFrame();
  std::size_t Size() const { return entries_.size(); }
  /// Effect renders since the cache was made.
  std::uint64_t Renders() const { return renders_; }

 private:
  struct Entry {
    std::uint64_t materialVersion = 0, textureVersion = 0;
    EffectOutput output;
    bool used = false;
  };
  using Key = std::tuple<const Material*, const Texture*, float, float, float, float>;
  std::map<Key, Entry> entries_;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
