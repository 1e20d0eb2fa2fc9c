/*
 * Joins the store link from the application identifier during static initialisation and hands it
 * out on Android only; other platforms get desktopStorePage.
 */
#include "game/shell/const.h"

#include <string_view>

#include "engine/platform/application.h"

namespace shell {

const std::string Const::rateGameLink = "market://details?id=" + std::string(applicationIdentifier);

std::string Const::StorePage() {
  const std::string_view platform = engine::Application::Platform();
  return platform == "Android" ? rateGameLink : std::string(desktopStorePage);
}

}  // namespace shell
