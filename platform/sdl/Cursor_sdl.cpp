/*
 * Makes, shows and frees mouse cursors through SDL: each cursor is a heap record that the caller
 * hands back to ReleasePlatformCursor, and creating one starts SDL's video when needed, while
 * showing and releasing only check that it runs.
 */
#include <SDL.h>

#include "platform/Cursor.h"

struct TPlatformCursor {
    SDL_Cursor* sdl = nullptr;
};

namespace {
bool VideoReady() {
    // SDL counts each start of a subsystem, so checking first keeps repeated calls from raising
    // the count.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

TPlatformCursor* Wrap(SDL_Cursor* sdl) {
    if (!sdl) return nullptr;
    TPlatformCursor* cursor = new TPlatformCursor;
    cursor->sdl = sdl;
    return cursor;
}
}  // namespace

TPlatformCursor* CreateSystemArrowCursor() {
    if (!VideoReady()) return nullptr;
    return Wrap(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
}

TPlatformCursor* CreateColourCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY) {
    if (!pixels || width <= 0 || height <= 0 || !VideoReady()) return nullptr;
    // SDL only reads the pixels while it makes the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* sdl = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    return Wrap(sdl);
}

void ReleasePlatformCursor(TPlatformCursor* cursor) {
    if (!cursor) return;
    // Shutting down SDL's video frees its cursors, so after that only the record is left to
    // delete.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FreeCursor(cursor->sdl);
    delete cursor;
}

void ShowPlatformCursor(TPlatformCursor* cursor) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Null brings back SDL's default cursor.
    SDL_Cursor* sdl = cursor ? cursor->sdl : SDL_GetDefaultCursor();
    // Shown every frame: setting the cursor already shown would only make SDL redraw it.
    if (sdl && sdl != SDL_GetCursor()) SDL_SetCursor(sdl);
}
