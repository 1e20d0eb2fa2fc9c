// The system's URL opener through SDL_OpenURL, which starts the desktop's opener (xdg-open) with the
// address as its one argument, without a shell.
#include <SDL.h>

#include "engine/backend/sdl2/sdl_url_opener.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("The address {} could not be opened: {}", url, SDL_GetError());
    return false;
  }
};

}  // namespace

std::unique_ptr<UrlOpener> CreateUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

}  // namespace engine::sdl
