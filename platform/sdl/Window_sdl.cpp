#include <SDL.h>

#include "platform/Text.h"
#include "platform/WorkArea.h"
#include "platform/Window.h"
#include "platform/sdl/SdlWindow.h"

TPlatformWindow* CreatePlatformWindow(const char16_t* title, int x, int y, int clientWidth, int clientHeight) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    std::string utf8 = WideToUtf8(title ? title : u"");
    // SDL places the client area; the outer rectangle's corner is offset by the frame.
    SDL_Window* sdl = SDL_CreateWindow(utf8.c_str(), x + kFrameSide, y + kFrameCaption, clientWidth, clientHeight,
                                       SDL_WINDOW_SHOWN);
    if (!sdl) return nullptr;
    TPlatformWindow* window = new TPlatformWindow;
    window->sdl = sdl;
    return window;
}

void DestroyPlatformWindow(TPlatformWindow* window) {
    if (!window) return;
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    delete window;
}
