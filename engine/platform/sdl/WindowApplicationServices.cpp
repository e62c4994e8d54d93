/*
 * Passes pointer and screen sleep requests to the base class first and then to SDL, leaving SDL
 * alone while its video subsystem is not running.
 */
#include "engine/platform/window/WindowApplicationServices.h"

#include <SDL.h>

namespace nw::platform {

namespace {
bool VideoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void WindowApplicationServices::SetPointerLocked(bool locked) {
    PosixApplicationServices::SetPointerLocked(locked);
    if (VideoReady()) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void WindowApplicationServices::SetPointerVisible(bool visible) {
    PosixApplicationServices::SetPointerVisible(visible);
    if (VideoReady()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WindowApplicationServices::SetScreenSleep(ScreenSleep mode) {
    PosixApplicationServices::SetScreenSleep(mode);
    if (!VideoReady()) return;
    // Only NeverSleep holds the screen saver back; any other mode lets the system use it again.
    if (mode == ScreenSleep::NeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace nw::platform
