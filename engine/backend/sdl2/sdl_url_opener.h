// The desktop's URL opener through SDL, behind a factory so that no header outside this folder sees SDL.
#pragma once

#include <memory>

#include "engine/backend/url_opener.h"

namespace engine::sdl {

/// SDL_OpenURL: for windowed runs only, never headless (CI has no desktop to open anything on).
std::unique_ptr<UrlOpener> CreateUrlOpener();

}  // namespace engine::sdl
