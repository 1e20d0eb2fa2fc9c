#include <SDL.h>

#include "engine/backend/sdl2/sdl_backends.h"

namespace engine::sdl {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  // Needs no SDL_Init: on Linux SDL reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string id = l->language;
    if (l->country) id += std::string("_") + l->country;
    out.push_back(std::move(id));
  }
  SDL_free(locales);
  return out;
}

}  // namespace engine::sdl
