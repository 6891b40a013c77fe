#pragma once
// The SDL backend's window record, shared by the window, video and input parts of the backend.
#include <SDL.h>

struct TPlatformWindow {
    SDL_Window* sdl = nullptr;
    // Where the 1024 by 768 game picture lies in the window, in window units, set by the video
    // device on every mode change (scaled full screen letterboxes it); input maps the mouse back
    // through it: game = (window - offset) / scale.
    int pictureX = 0;
    int pictureY = 0;
    float pictureScale = 1.0f;
};
