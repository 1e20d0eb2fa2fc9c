// Config: the designers' tunables of the put-in game, a configuration asset ("Configs/Config.json",
// baked from assets/config/) loaded on first use through Config::Instance(). A field missing from the
// asset, or of the wrong form, keeps the default a new asset has.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/motion/curve.h"
#include "game/shell/base/config_asset_base.h"

namespace shell {

class Config : public ConfigAssetBase<Config> {
 public:
  static constexpr std::string_view TypeName = "Config";

  engine::Vec2 offset{0, 0};
  engine::Vec2 offsetMatchEm{0, 0};
  /// A put-in target's colour while it is not yet complete.
  engine::Color inactiveColor = engine::Color::White();
  /// The resource path of the painting material; empty for none.
  std::string paintingMaterial;
  engine::Color putPuzzleColor = engine::Color::White();
  engine::Color putJigsawPieceColor = engine::Color::White();
  /// The put-in object's landing scale over its progress (0 to 1); empty in a new asset.
  engine::Curve putPuzzleCurve;
  float putPuzzleSize = 1;

  engine::Vec2 Offset() const { return offset; }
  engine::Vec2 OffsetMatchEm() const { return offsetMatchEm; }
  engine::Color InActiveColor() const { return inactiveColor; }
  const std::string& PaintingMaterial() const { return paintingMaterial; }
  engine::Color PutPuzzleColor() const { return putPuzzleColor; }
  engine::Color PutJigsawPieceColor() const { return putJigsawPieceColor; }
  const engine::Curve& PutPuzzleCurve() const { return putPuzzleCurve; }
  float PutPuzzleSize() const { return putPuzzleSize; }

  /// The asset from its JSON object; each unusable field keeps its default, with a log line.
  static std::shared_ptr<Config> FromJson(const nlohmann::json& doc);
};

}  // namespace shell
