/*
 * Passes a link to SDL and turns a non-zero result into false plus a logged warning.
 */
#include "frontend/SystemLinks.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace frontend {

bool OpenWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning(std::string("the desktop could not open the link: ") + SDL_GetError());
    return false;
}

}  // namespace frontend
