/*
 * Passes the engine's service container to two handlers in turn: the global one, with its fixed
 * list of types, then the scene's own.
 */
#include "game/scenes/scene_installer.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/audio/sounds_manager.h"
#include "game/flow/scene_controller.h"
#include "game/shell/device_controller.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/local_di_handler.h"

namespace scenes {

void SceneInstaller::Awake() {
  engine::Services& services = engine::Engine::Current().GetServices();
  shell::GlobalDIHandler::Install<audio::SoundsManager, shell::DeviceController, flow::SceneController>(services);
  // Without a LocalDIHandler beside this component, only the three above are installed.
  if (auto* local = GetComponent<shell::LocalDIHandler>()) local->Install(services);
}

}  // namespace scenes
