/*
 * Shows message boxes and reports the usable area of the first display, with a line on stderr or a
 * fixed rectangle where there is no real screen.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/WorkArea.h"

namespace {
bool VideoReady() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool IsDummyDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver at all counts as a dummy one, as neither has a screen.
    return driver == nullptr || strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0;
}
}  // namespace

void ShowMessageBox(const char* text, const char* title, int icon) {
    Uint32 flags = icon == kMessageBoxError     ? SDL_MESSAGEBOX_ERROR
                   : icon == kMessageBoxWarning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
    if (VideoReady() && !IsDummyDriver() && SDL_ShowSimpleMessageBox(flags, title, text, nullptr) == 0) return;
    fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
}

bool GetDesktopWorkArea(TRect* area) {
    *area = TRect{0, 0, kFallbackWorkWidth, kFallbackWorkHeight};
    // The fallback is already in area, so a caller that ignores a false result still has a usable
    // rectangle.
    if (!VideoReady() || IsDummyDriver()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
    *area = TRect{r.x, r.y, r.x + r.w, r.y + r.h};
    return true;
}
