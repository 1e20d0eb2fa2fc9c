/*
 * Loads a level's record and hands its picture, zone map and usable colours to the painting
 * surface and the palette. If one of these is missing, it logs the reason and starts the routine
 * that leaves the level.
 */
#include "game/painting/zone_painting_level.h"

#include "engine/core/log.h"
#include "game/content/resources_manager.h"
#include "game/content/so_levels_container.h"
#include "game/painting/zone_analysis.h"
#include "game/shell/base/game_type.h"

namespace painting {

// White becomes fully transparent white for the surface; other colours pass unchanged.
engine::Color ZonePaintingLevel::SurfaceColour(engine::Color chosen) {
  if (chosen == engine::Color::White()) return {1, 1, 1, 0};
  return chosen;
}

std::vector<engine::Color> ZonePaintingLevel::MagicPalette(const std::vector<engine::Color>& colours) {
  std::vector<engine::Color> out;
  // ZoneAnalysis would take a zone painted in a nearly white colour for unpainted, and it leaves
  // ink out of its tally. So (0.95, 0.95, 0.95) and (0.1, 0.1, 0.15) are both dropped.
  for (const engine::Color& c : colours)
    if (!ZoneAnalysis::CountsAsWhite(c) && !ZoneAnalysis::CountsAsInk(c)) out.push_back(c);
  return out;
}

void ZonePaintingLevel::StartLevel(int level) {
  // The flag keeps a later level from adding the listener a second time.
  if (!listening_ && palette && surface) {
    listening_ = true;
    engine::Ref<PaintingByShader> target = surface;
    palette->onColorChanged.AddListener(*this, [target](engine::Color c) {
      if (target) target->SetColor(SurfaceColour(c));
    });
  }
  if (applyLayout) applyLayout();
  if (record_) content::ResourcesManager::Unload(record_);
  // The level number starts at 1 and the container is asked for level - 1. A record of another
  // type casts to null and is handled below as missing.
  record_ = std::dynamic_pointer_cast<content::SOPainting>(
      content::SOLevelsContainer::GetLevel(shell::Painting, level - 1, false));
  if (!surface || !palette) {
    engine::Log::Error("Zone painting level {}: the view has no surface or palette; back to the level screen", level);
    StartRoutine(LeaveAfterFrame(leave));
    return;
  }
  auto picture = record_ ? record_->GetPicture(true) : nullptr;
  auto zones = record_ ? record_->GetZones() : nullptr;
  const std::vector<engine::Color> colours = record_ ? MagicPalette(record_->Colors) : std::vector<engine::Color>{};
  if (record_ && colours.size() < record_->Colors.size())
    engine::Log::Info("Zone painting level {}: {} of its colours would count as white paper or as lines; left out",
                      level, record_->Colors.size() - colours.size());
  if (!picture || !zones || colours.empty()) {
    engine::Log::Error("Zone painting level {} has no {}; back to the level screen", level,
                       !record_ ? "record" : !picture ? "picture" : !zones ? "zone map" : "palette");
    StartRoutine(LeaveAfterFrame(leave));
    return;
  }
  surface->StartLevel(picture, zones, record_->linesOnly.Get(), level, colours, record_->Zones);
  surface->Reset();
  // The palette comes last, so a colour change it raises while initialising reaches a surface that
  // already has its level.
  palette->Initialize(colours);
}

}  // namespace painting
