/*
 * Puts the game's finished frames into a window through one SDL renderer and one streaming
 * texture, both static and tied to the window in g_owner. DisplayOpen must succeed before
 * DisplayPresent draws; opening for another window first closes what the old one had. Each
 * presented frame is uploaded, scaled to fit and centred by the placement worked out for it, and
 * that placement is stored in the window record for the mouse mapping.
 */
#include <SDL.h>

#include "platform/Display.h"
#include "platform/sdl/SdlWindow.h"

namespace {
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
SDL_Window* g_owner = nullptr;

// Where the picture lies in the drawable area, stored in the window record for the input.
void UpdateLetterbox(TPlatformWindow* window, SDL_Rect* target) {
    int w = kDisplayWidth, h = kDisplayHeight;
    if (SDL_GetRendererOutputSize(g_renderer, &w, &h) != 0) w = h = 0;
    const TPictureFit fit = FitPicture(w, h);
    *target = SDL_Rect{fit.x, fit.y, fit.width, fit.height};
    // The input works in window coordinates; on a high-density display the drawable area is
    // larger than the window by a factor of its own.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window->sdl, &windowW, &windowH);
    // Drawable pixels per window unit: 2000 over 1000 gives 2, so a picture 100 pixels from the
    // left is stored as 50. With a zero width the factor is 1, which avoids dividing by zero.
    const float density = windowW > 0 && w > 0 ? static_cast<float>(w) / windowW : 1.0f;
    window->pictureX = static_cast<int>(fit.x / density);
    window->pictureY = static_cast<int>(fit.y / density);
    window->pictureScale = fit.scale / density;
}
}  // namespace

bool DisplayOpen(TPlatformWindow* window) {
    if (!window || !window->sdl) return false;
    if (g_renderer && g_owner == window->sdl) return true;
    DisplayClose(window);
    // No vsync: the game's own 40 ms frame wait paces it.
    g_renderer = SDL_CreateRenderer(window->sdl, -1, SDL_RENDERER_ACCELERATED);
    if (!g_renderer) g_renderer = SDL_CreateRenderer(window->sdl, -1, SDL_RENDERER_SOFTWARE);
    if (!g_renderer) return false;
    // SDL reads this hint when a texture is created, so it must be set before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // XRGB: the alpha byte of the frame is ignored.
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kDisplayWidth,
                                  kDisplayHeight);
    if (!g_texture) {
        SDL_DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        return false;
    }
    g_owner = window->sdl;
    return true;
}

void DisplayClose(TPlatformWindow*) {
    // The texture goes first: destroying the renderer frees its textures too and would leave this
    // pointer dangling.
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_owner = nullptr;
}

bool DisplaySetFullScreen(TPlatformWindow* window, bool fullScreen) {
    if (!window || !window->sdl) return false;
    if (fullScreen) {
        if (SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
        SDL_SetWindowFullscreen(window->sdl, 0);
        return false;
    }
    SDL_SetWindowFullscreen(window->sdl, 0);
    SDL_SetWindowSize(window->sdl, kDisplayWidth, kDisplayHeight);
    // The window is back at the picture's own size, so the mapping is one to one until the next
    // DisplayPresent works it out again.
    window->pictureX = window->pictureY = 0;
    window->pictureScale = 1.0f;
    return true;
}

bool DisplayGetWindowPosition(TPlatformWindow* window, int* x, int* y) {
    if (!window || !window->sdl) return false;
    SDL_GetWindowPosition(window->sdl, x, y);
    return true;
}

void DisplaySetWindowPosition(TPlatformWindow* window, int x, int y) {
    if (window && window->sdl) SDL_SetWindowPosition(window->sdl, x, y);
}

void DisplayPresent(TPlatformWindow* window, const uint32_t* pixels, int pitch) {
    if (!window || !window->sdl || !g_renderer || !g_texture || !pixels) return;
    // pitch counts pixels and SDL wants bytes: 1024 pixels are 4096 bytes.
    if (SDL_UpdateTexture(g_texture, nullptr, pixels, pitch * 4) != 0) return;
    SDL_Rect target;
    UpdateLetterbox(window, &target);
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, &target);
    SDL_RenderPresent(g_renderer);
}
