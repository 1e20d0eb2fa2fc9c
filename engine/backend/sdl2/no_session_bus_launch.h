// While SDL's video starts it asks libdbus for the session bus. With DBUS_SESSION_BUS_ADDRESS unset libdbus
// launches one (dbus-launch --autolaunch: a fork and an exec before the window can open, and where dbus-x11
// is installed a bus daemon that outlives the game). The game needs no bus of its own: while one of these
// lives, an unset address names no bus, so libdbus gives up at once; afterwards it is unset again, and the
// programs the game starts (a link's browser) find the environment as it was.
#pragma once

namespace engine::sdl {

class NoSessionBusLaunch {
 public:
  NoSessionBusLaunch();
  ~NoSessionBusLaunch();
  NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
  NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

  /// The address set while the address was unset: a transport libdbus does not know.
  static constexpr const char* kNoBus = "playroom-none:";
  /// Whether this one set the address (it was unset).
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace engine::sdl
