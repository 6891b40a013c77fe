#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/Text.h"
#include "platform/WorkArea.h"
#include "platform/Window.h"
#include "platform/sdl/SdlWindow.h"

namespace {
constexpr int kIconSize = 32;

// The game's icon, drawn here so that no image file is needed before the data exists: a trowel
// over a sand-coloured disc.
SDL_Surface* MakeIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < kIconSize; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kIconSize; ++x) {
            // Doubled offsets from the icon's centre (15.5, 15.5), so the disc is symmetric.
            int dx = 2 * x - 31, dy = 2 * y - 31;
            uint32_t pixel = 0;
            if (dx * dx + dy * dy <= 30 * 30) pixel = 0xFFD8B070;  // sand
            // Blade: a diamond around (19, 12); handle: a thick diagonal from the blade's lower
            // left edge (on the line x + y = 31) towards the lower left.
            if (std::abs(x - 19) + std::abs(y - 12) <= 6) pixel = 0xFFB8BCC4;
            if (std::abs(x + y - 31) <= 1 && x >= 7 && x <= 15) pixel = 0xFF5A3418;
            row[x] = pixel;
        }
    }
    return icon;
}

bool IsFullScreen(SDL_Window* sdl) {
    return (SDL_GetWindowFlags(sdl) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void DeliverText(const char* utf8, TWindowEventHandler handler) {
    char16_t units[SDL_TEXTINPUTEVENT_TEXT_SIZE + 1];
    size_t count = Utf8ToUtf16(utf8, units, sizeof units / sizeof units[0]);
    for (size_t i = 0; i < count; ++i) handler(TWindowEvent{kWindowEventChar, units[i]});
}
}  // namespace

TPlatformWindow* CreatePlatformWindow(const char16_t* title, int x, int y, int clientWidth, int clientHeight) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    std::string utf8 = WideToUtf8(title ? title : u"");
    // SDL places the client area; the outer rectangle's corner is offset by the frame.
    SDL_Window* sdl = SDL_CreateWindow(utf8.c_str(), x + kFrameSide, y + kFrameCaption, clientWidth, clientHeight,
                                       SDL_WINDOW_SHOWN);
    if (!sdl) return nullptr;
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(sdl, icon);
        SDL_FreeSurface(icon);
    }
    SDL_StartTextInput();
    TPlatformWindow* window = new TPlatformWindow;
    window->sdl = sdl;
    return window;
}

void DestroyPlatformWindow(TPlatformWindow* window) {
    if (!window) return;
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    delete window;
}

void DrainWindowEvents(TWindowEventHandler handler) {
    if (TakeCloseSignal()) handler(TWindowEvent{kWindowEventClose, 0});
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: handler(TWindowEvent{kWindowEventFocusGained, 0}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: handler(TWindowEvent{kWindowEventFocusLost, 0}); break;
                    case SDL_WINDOWEVENT_CLOSE: handler(TWindowEvent{kWindowEventClose, 0}); break;
                    case SDL_WINDOWEVENT_EXPOSED: handler(TWindowEvent{kWindowEventPaint, 0}); break;
                    default: break;
                }
                break;
            case SDL_TEXTINPUT: DeliverText(event.text.text, handler); break;
            case SDL_KEYDOWN:
                // Key repeat included, as a held Backspace keeps deleting.
                if (event.key.keysym.sym == SDLK_BACKSPACE) handler(TWindowEvent{kWindowEventChar, 8});
                break;
            default:
                // SDL_QUIT follows a window's close event and is not a request of its own.
                break;
        }
    }
    if (TakeCloseSignal()) handler(TWindowEvent{kWindowEventClose, 0});
}

bool GetWindowClientSize(TPlatformWindow* window, int* width, int* height) {
    if (!window || !window->sdl || IsFullScreen(window->sdl)) return false;
    SDL_GetWindowSize(window->sdl, width, height);
    return true;
}

void SetWindowClientSize(TPlatformWindow* window, int width, int height) {
    if (window && window->sdl) SDL_SetWindowSize(window->sdl, width, height);
}

void PostCloseRequest(TPlatformWindow* window) {
    if (!window || !window->sdl) return;
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window->sdl);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

bool IsWindowMinimized(TPlatformWindow* window) {
    return window && window->sdl && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

void RestoreMinimizedWindow(TPlatformWindow* window) {
    if (window && window->sdl) SDL_RestoreWindow(window->sdl);
}

void BringWindowToFront(TPlatformWindow* window) {
    if (window && window->sdl) SDL_RaiseWindow(window->sdl);
}

void PaintWindowBlack(TPlatformWindow* window) {
    if (!window || !window->sdl || SDL_GetRenderer(window->sdl)) return;
    // A short-lived renderer: the video device makes the window's lasting one later.
    SDL_Renderer* renderer = SDL_CreateRenderer(window->sdl, -1, 0);
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
}

void ShutdownWindowSystem() { SDL_Quit(); }
