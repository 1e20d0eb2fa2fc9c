// While SDL's video starts, an unset session bus address names no bus (so libdbus launches none), and it is
// unset again afterwards; an address the session set, even an empty one, is never touched.
#include "engine/backend/sdl2/no_session_bus_launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::sdl::NoSessionBusLaunch;

std::optional<std::string> Address() {
  const char* value = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetAddress(const std::optional<std::string>& value) {
  if (value) setenv("DBUS_SESSION_BUS_ADDRESS", value->c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(NoSessionBusLaunchTest, OnlyAnUnsetAddressIsFilledInAndOnlyForItsLifetime) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    std::optional<std::string> during;
  };
  const Case cases[] = {
      {"unset", std::nullopt, std::string(NoSessionBusLaunch::kNoBus)},
      {"the session's bus", std::string("unix:path=/run/user/1000/bus"), std::string("unix:path=/run/user/1000/bus")},
      {"set empty", std::string(), std::string()},
  };
  const std::optional<std::string> saved = Address();
  for (const Case& c : cases) {
    SetAddress(c.before);
    {
      const NoSessionBusLaunch noLaunch;
      EXPECT_EQ(noLaunch.Active(), !c.before.has_value()) << c.what;
      EXPECT_EQ(Address(), c.during) << c.what;
    }
    EXPECT_EQ(Address(), c.before) << c.what << ": not as it was afterwards";
  }
  SetAddress(saved);
}

}  // namespace
