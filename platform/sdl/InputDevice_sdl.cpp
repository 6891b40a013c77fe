#include <SDL.h>

#include <cstring>

#include "platform/InputDevice.h"
#include "platform/KeyCodes.h"
#include "platform/sdl/SdlWindow.h"
// After the game's headers: on X11 this brings Xlib and its macros.
#include <SDL_syswm.h>

// SDL's scancodes are the USB HID keyboard usages that the key table is indexed by.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_LEFT == 0x50 &&
                  SDL_SCANCODE_KP_4 == 0x5C && SDL_SCANCODE_LCTRL == 0xE0 && SDL_SCANCODE_RGUI == 0xE7,
              "SDL scancodes are USB HID usages");

struct TInputSystem {
    int unused = 0;
};

struct TInputDevice {
    TInputDeviceKind kind;
    SDL_Window* window = nullptr;
    TInputCooperation cooperation = kInputShared;
    bool acquired = false;
};

namespace {
// The keyboard and mouse state live in SDL's video subsystem; without it there is nothing to
// read. Like the other backend parts, input starts it when first needed and never stops it.
bool VideoReady() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

#if defined(SDL_VIDEO_DRIVER_X11)
using TQueryPointer = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned int*);

// Looked up once in the X library that SDL's X11 driver itself loads; null where there is none.
TQueryPointer X11QueryPointer() {
    static void* const library = SDL_LoadObject("libX11.so.6");
    static const TQueryPointer query =
        library ? reinterpret_cast<TQueryPointer>(SDL_LoadFunction(library, "XQueryPointer")) : nullptr;
    return query;
}
#endif

// The pointer relative to the window's client origin, asked of the X server, wherever the
// pointer is. SDL's global mouse state cannot serve on X11: it is a cache that SDL refreshes only
// on raw input events, which plain pointer motion does not bring it (SDL 2.26), so once the
// pointer has left the window it stays where SDL last saw it. False under any other video
// driver, and while the pointer is on another X screen.
bool QueryX11Pointer(SDL_Window* window, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    TQueryPointer query = X11QueryPointer();
    if (!query) return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    return query(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, x, y, &mask) != 0;
#else
    (void)window;
    (void)x;
    (void)y;
    return false;
#endif
}
}  // namespace

TInputSystem* CreateInputSystem(void*) {
    if (!VideoReady()) return nullptr;
    return new TInputSystem;
}

void ReleaseInputSystem(TInputSystem* system) { delete system; }

TInputDevice* CreateInputDevice(TInputSystem* system, TInputDeviceKind kind, TPlatformWindow* window,
                                TInputCooperation cooperation) {
    if (!system) return nullptr;
    TInputDevice* device = new TInputDevice;
    device->kind = kind;
    device->window = window ? window->sdl : nullptr;
    device->cooperation = cooperation;
    return device;
}

bool AcquireInputDevice(TInputDevice* device) {
    if (!device || !VideoReady()) return false;
    if (device->kind == kInputMouse && device->cooperation == kInputExclusive) {
        // The captured mouse: SDL hides the cursor and reports only movements.
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return false;
        SDL_GetRelativeMouseState(nullptr, nullptr);  // forget what moved before
    }
    device->acquired = true;
    return true;
}

void UnacquireInputDevice(TInputDevice* device) {
    if (!device || !device->acquired) return;
    if (device->kind == kInputMouse && device->cooperation == kInputExclusive && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(SDL_FALSE);
    device->acquired = false;
}

void ReleaseInputDevice(TInputDevice* device) {
    UnacquireInputDevice(device);
    delete device;
}

TInputReadResult ReadInputDevice(TInputDevice* device, void* buffer, int bytes) {
    if (!device || !buffer) return kInputReadFailed;
    // Someone shut SDL's video down: the device is gone until it is acquired again.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) device->acquired = false;
    if (!device->acquired) return kInputReadLost;

    if (device->kind == kInputKeyboard) {
        if (bytes != kKeyboardStateBytes) return kInputReadFailed;
        int count = 0;
        const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
        if (!sdlKeys) return kInputReadFailed;
        uint8_t keys[kKeyboardStateBytes] = {};
        int usages = count < kUsbKeyUsageCount ? count : kUsbKeyUsageCount;
        for (int usage = 0; usage < usages; ++usage) {
            if (!sdlKeys[usage]) continue;
            int code = KeyCodeFromUsbUsage(usage);
            if (code != 0) keys[code] = 0x80;
        }
        memcpy(buffer, keys, sizeof keys);
        return kInputReadDone;
    }

    if (bytes != static_cast<int>(sizeof(TMouseSnapshot))) return kInputReadFailed;
    TMouseSnapshot mouse = {};
    int gx = 0, gy = 0;
    // Global: the buttons are seen also while the pointer is outside the window.
    Uint32 buttons = SDL_GetGlobalMouseState(&gx, &gy);
    int dx = 0, dy = 0;
    SDL_GetRelativeMouseState(&dx, &dy);
    mouse.dx = dx;
    mouse.dy = dy;
    mouse.wheel = 0;  // SDL reports the wheel only as events, which belong to the main loop
    mouse.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
    mouse.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
    mouse.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
    mouse.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
    memcpy(buffer, &mouse, sizeof mouse);
    return kInputReadDone;
}

void BeginInputPoll() {}

void GetCursorClientPosition(TPlatformWindow* window, int32_t* x, int32_t* y) {
    int gx = 0, gy = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&gx, &gy);
    *x = gx;
    *y = gy;
    if (!window || !window->sdl) return;
    int localX = 0, localY = 0;
    if (!QueryX11Pointer(window->sdl, &localX, &localY)) {
        if (SDL_GetMouseFocus() == window->sdl) {
            // Over the window: the position that the main loop's event drain keeps current.
            SDL_GetMouseState(&localX, &localY);
        } else {
            // SDL stops updating the window-relative position once the pointer leaves the
            // window; the global one minus the client origin keeps following it outside.
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(window->sdl, &wx, &wy);
            localX = gx - wx;
            localY = gy - wy;
        }
    }
    // The picture placement is kept in window units, like these positions (the video device
    // divides out a high-density display's factor).
    MapWindowPointToGame(localX, localY, window->pictureX, window->pictureY, window->pictureScale, x, y);
}
