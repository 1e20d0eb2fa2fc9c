#include "game/shell/const.h"

namespace shell {

const std::string Const::rateGameLink = "market://details?id=" + std::string(applicationIdentifier);

}  // namespace shell
