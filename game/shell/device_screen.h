// DeviceScreen: the screen class the games choose their layout by.
#pragma once

namespace shell {

enum class DeviceScreen { Phone = 0, WidePhone = 1, Tablet = 2 };

}  // namespace shell
