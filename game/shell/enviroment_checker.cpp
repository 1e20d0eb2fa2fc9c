/*
 * Compares the running platform's name with the list once, on waking, and switches the object on
 * or off to match.
 */
#include "game/shell/enviroment_checker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/platform/application.h"

namespace shell {

void EnviromentChecker::Awake() {
  const std::string current = engine::Application::Platform();
  Owner().SetActive(std::find(platforms.begin(), platforms.end(), current) != platforms.end());
}

}  // namespace shell
