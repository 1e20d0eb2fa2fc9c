// The headless URL opener: opens nothing, records each address it was given (tests read them) and logs
// one line. It is the opener in use until a windowed run installs the system's one, so headless runs
// and CI never start a browser. It sits with the contracts, not in null/, because the platform layer
// installs it, and the platform layer is below the null backend (which draws through gfx).
#pragma once

#include <string>
#include <vector>

#include "engine/backend/url_opener.h"
#include "engine/core/log.h"

namespace engine {

class NullUrlOpener : public UrlOpener {
 public:
  /// Records `url`; always succeeds.
  bool Open(const std::string& url) override {
    opened.push_back(url);
    Log::Info("URL opener (headless): not opening {}", url);
    return true;
  }
  /// Every address given, in order.
  std::vector<std::string> opened;
};

}  // namespace engine
