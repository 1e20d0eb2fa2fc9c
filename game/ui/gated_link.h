// GatedLink: every address that leads out of the game goes through here. It asks for the parental gate
// and opens the address with the platform's opener only once the gate is passed; a wrong answer or a
// closed gate drops the request for good.
#pragma once

#include <functional>
#include <string>

namespace ui {

class WindowManager;

class GatedLink {
 public:
  GatedLink() = delete;

  /// Shows the gate through `windows`; once passed, runs `onPassed` (if any) and opens `url`. False,
  /// with a log line, when no gate could be shown (nothing is opened then).
  static bool Open(WindowManager* windows, std::string url, std::function<void()> onPassed = {});
};

}  // namespace ui
