// EffectRegistry: the material effects by name, so content (templates, scene configuration) can name
// the effect a material draws with: "OutlineGlow", "Silhouette", "Flash", "FillWeight", "Blur", and
// whatever else registers itself. One shared instance per effect: effects keep no per-material state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/material.h"

namespace engine {

class EffectRegistry {
 public:
  /// The effect registered under `name`, or null (with a log line) when there is none.
  static std::shared_ptr<const MaterialEffect> Find(std::string_view name);
  /// Adds or replaces an effect.
  static void Register(std::string name, std::shared_ptr<const MaterialEffect> effect);
  /// A new material named `materialName` drawing with the effect `effectName` (plain when unknown).
  static std::shared_ptr<Material> MakeMaterial(std::string materialName, std::string_view effectName);
};

}  // namespace engine
