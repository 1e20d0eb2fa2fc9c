// ZonePaintingLevel: starts a magic-colouring level in the Painting view. It loads the level's record
// (the picture, its zone map, the lines alone, the palette and the zone colours), hands them to the
// surface, rebuilds the palette, and passes the chosen colour on (the palette's white erases). A level
// without its picture or zone map says so in the log and goes back to the level screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/content/so_painting.h"
#include "game/flow/level_starter.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_kind_view.h"
#include "game/painting/painting_by_shader.h"

namespace painting {

class ZonePaintingLevel : public engine::Component, public flow::LevelStarter {
 public:
  /// The surface the child paints. Scene.
  engine::Ref<PaintingByShader> surface;
  /// The palette beside it. Scene.
  engine::Ref<ColorContainer> palette;
  /// Lays the view out: the palette at the right edge in every language, as the back button keeps the
  /// top-left corner. Scene.
  std::function<void()> applyLayout;
  /// Leaves the game for the level screen (a level that cannot be shown). Scene.
  std::function<void()> leave;

  /// Starts magic-colouring level `level` (from 1).
  void StartLevel(int level) override;
  /// The running level's record; null when none could be loaded.
  const std::shared_ptr<content::SOPainting>& Record() const { return record_; }
  /// The level's colours that can colour a zone: those the completion check would take for white paper
  /// or for outline ink are left out (a zone painted with them could never count as coloured).
  static std::vector<engine::Color> MagicPalette(const std::vector<engine::Color>& colours);
  /// The palette's colour as the surface takes it: opaque white (the eraser button) becomes the
  /// erasing colour, so it plays the eraser's sound and an erasing last stroke keeps the picture open.
  static engine::Color SurfaceColour(engine::Color chosen);

 private:
  std::shared_ptr<content::SOPainting> record_;
  bool listening_ = false;
};

}  // namespace painting
