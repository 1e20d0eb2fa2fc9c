// Material: named float, colour and texture properties plus an optional effect that turns the picture
// being drawn into what appears on screen (outline glow, silhouette tint, flash...). No GPU shaders:
// an effect derives a texture on the CPU, and the renderer draws that instead of the source.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/backend/texture.h"

namespace engine {

class Material;

/// What an effect hands the renderer: the texture to draw and how far it reaches past the source rect.
struct EffectOutput {
  std::shared_ptr<Texture> texture;  // null: draw the source unchanged
  Rect sourceRect;                   // the part of `texture` to draw
  float padding = 0;                 // source pixels added on every side (a glow reaching outside)
};

class MaterialEffect {
 public:
  virtual ~MaterialEffect() = default;
  /// Derives the drawn picture from `source` (the sprite's pixels `sourceRect`) and the material's values.
  virtual EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const = 0;
};

class Material {
 public:
  explicit Material(std::string name = {}, std::shared_ptr<const MaterialEffect> effect = nullptr)
      : name_(std::move(name)), effect_(std::move(effect)) {}

  const std::string& Name() const { return name_; }
  const std::shared_ptr<const MaterialEffect>& Effect() const { return effect_; }

  void SetFloat(const std::string& property, float value) { floats_[property] = value; ++version_; }
  float GetFloat(const std::string& property, float fallback = 0) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
  }
  void SetColor(const std::string& property, Color value) { colors_[property] = value; ++version_; }
  Color GetColor(const std::string& property, Color fallback = Color::White()) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
  }
  void SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
    textures_[property] = std::move(value);
    ++version_;
  }
  std::shared_ptr<Texture> GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
  }
  bool HasProperty(const std::string& property) const {
    return floats_.count(property) || colors_.count(property) || textures_.count(property);
  }
  /// A copy whose values change independently (each piece animates its own glow).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  /// Changes whenever a value changes, so effects can cache their output.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::shared_ptr<const MaterialEffect> effect_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
