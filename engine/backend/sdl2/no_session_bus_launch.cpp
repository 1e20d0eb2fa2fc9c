#include "engine/backend/sdl2/no_session_bus_launch.h"

#include <cstdlib>

namespace engine::sdl {

namespace {
constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
}  // namespace

NoSessionBusLaunch::NoSessionBusLaunch() {
  // An address the user or the session set, even an empty one, is theirs: only an unset one is filled in.
  if (std::getenv(kSessionBusVariable)) return;
  active_ = ::setenv(kSessionBusVariable, kNoBus, 0) == 0;
}

NoSessionBusLaunch::~NoSessionBusLaunch() {
  if (active_) ::unsetenv(kSessionBusVariable);
}

}  // namespace engine::sdl
