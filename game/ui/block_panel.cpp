/*
 * Switches its own object on and off by BlockEvent, whose listener must also work while hidden.
 */
#include "game/ui/block_panel.h"

#include "engine/core/scene_object.h"
#include "game/shell/game_bus.h"

namespace ui {

void BlockPanel::Awake() {
  Owner().SetActive(false);
  shell::GameBus::BlockEvent.AddListener(*this, [this](bool active) { Owner().SetActive(active); });
}

}  // namespace ui
