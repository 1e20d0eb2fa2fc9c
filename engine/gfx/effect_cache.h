// EffectCache: the outputs of material effects, kept while neither the material's values nor the
// source texture changed, so an effect runs again only when something it reads changed. A source read
// back from its file for an effect gives its pixels up again once a frame needed no effect to run on
// it (an outline at rest), and reads them again when an effect next does (a piece picked up).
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
  /// Forgets outputs not used since the previous call (once per drawn frame), and lets the sources whose
  /// effects all ran from the cache this frame give their pixels up (when they can be read again).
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
  // The texture by its number: another made at a freed one's address must not find its output.
  using Key = std::tuple<const Material*, std::uint64_t, float, float, float, float>;
  std::map<Key, Entry> entries_;
  // This frame's sources, and whether an effect had to run on each (so it needed the pixels).
  struct SourceUse {
    std::weak_ptr<const Texture> texture;
    bool rendered = false;
  };
  std::map<const Texture*, SourceUse> sourcesRendered_;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
