// SOPainting: a painting level's record — its kind (a brush page, magic colouring or a painting puzzle),
// palette, zone colours, picture scale and offset, and access to its line drawing ("OutLines/p_<n>") and
// zone map ("ColorZones/<n>_color").
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/texture.h"
#include "game/content/so_level.h"

namespace content {

/// What a painting level is played as. Stored in the record as "brush", "magic" or "puzzle".
enum class PaintingKind { Brush, Magic, Puzzle };

/// The stored word of `kind`.
std::string_view PaintingKindName(PaintingKind kind);
/// The kind stored as `name`; nothing for an unknown word.
std::optional<PaintingKind> PaintingKindNamed(std::string_view name);

class SOPainting : public SOLevel {
 public:
  /// How the level is played; a record without one is a brush page.
  PaintingKind kind = PaintingKind::Brush;
  /// Picture offset and scale (the painting view reads them).
  engine::Vec2 offset{0, 0};
  engine::Vec2 Scale{0.85f, 0.85f};
  /// Display scale of the picture and its overlay.
  float mainImageScale = 1;
  /// The palette offered for this picture.
  std::vector<engine::Color> Colors;
  /// The zone map's colours, one per paintable region.
  std::vector<engine::Color> Zones;
  /// The outlines and details alone, regions transparent: an overlay that leaves the colours visible.
  SpriteRef linesOnly;

  /// The picture to colour (the full outline when `full`, else the small icon).
  std::shared_ptr<engine::Sprite> GetOutLine(bool full) { return GetLevelIcon(full); }
  /// The texture behind GetLevelIcon(full); null when it is missing.
  std::shared_ptr<engine::Texture> GetPicture(bool full);
  /// The zone map: each region one exact colour of Zones, outlines black, outside transparent.
  std::shared_ptr<engine::Texture> GetZones() const;

  void ReleasePictures() override;

 protected:
  bool ReadFields(const nlohmann::json& doc) override;
};

}  // namespace content
