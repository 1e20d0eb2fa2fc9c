// SimDevice: the phones whose safe areas SafeArea2 can imitate on a desktop.
#pragma once

namespace ui {

enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

}  // namespace ui
