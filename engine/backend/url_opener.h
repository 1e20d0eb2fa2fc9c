// The URL opener contract: hands an address to the system's browser or mail program. The address is
// passed as one argument to the system's opener, never through a shell or into a command line; which
// addresses may go out at all is decided before this (engine::Application::OpenURL).
#pragma once

#include <string>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Opens `url` as one argument; false when the system could not open it.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
