/*
 * Keeps one shared table from effect name to effect instance, which lookups, registrations and new
 * materials all go through.
 */
#include "engine/gfx/effect_registry.h"

#include <map>

#include "engine/core/log.h"
#include "engine/gfx/blur_effect.h"
#include "engine/gfx/fill_weight_effect.h"
#include "engine/gfx/flash_effect.h"
#include "engine/gfx/outline_glow_effect.h"
#include "engine/gfx/silhouette_effect.h"

namespace engine {
namespace {
// The table is built on the first call, so code registering an effect during static initialisation
// finds it ready. std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<const MaterialEffect>, std::less<>>& Effects() {
  static std::map<std::string, std::shared_ptr<const MaterialEffect>, std::less<>> effects = {
      {"OutlineGlow", std::make_shared<OutlineGlowEffect>()},
      {"Silhouette", std::make_shared<SilhouetteEffect>()},
      {"Flash", std::make_shared<FlashEffect>()},
      {"FillWeight", std::make_shared<FillWeightEffect>()},
      {"Blur", std::make_shared<BlurEffect>()},
  };
  return effects;
}
}  // namespace

std::shared_ptr<const MaterialEffect> EffectRegistry::Find(std::string_view name) {
  auto& effects = Effects();
  auto it = effects.find(name);
  if (it != effects.end()) return it->second;
  Log::Error("Material effect \"{}\" is not known; drawing without it", name);
  return nullptr;
}

// A replaced effect lives on for whoever already holds the pointer Find gave them; only later
// lookups get the new one.
void EffectRegistry::Register(std::string name, std::shared_ptr<const MaterialEffect> effect) {
  Effects()[std::move(name)] = std::move(effect);
}

// An unknown name still yields a material, made with a null effect.
std::shared_ptr<Material> EffectRegistry::MakeMaterial(std::string materialName, std::string_view effectName) {
  return std::make_shared<Material>(std::move(materialName), Find(effectName));
}

}  // namespace engine
