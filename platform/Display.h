#pragma once
// Presentation of the game's finished 1024 by 768 frame in its window. The SDL backend keeps one
// streaming texture that it fills and shows once per frame (alpha ignored, no vsync: the frame
// wait paces the game); full screen is the desktop's own full screen with the picture scaled to
// fit, aspect kept, and the letterbox stored in the window record for the input. The headless
// backend keeps each presented frame in memory (platform/headless/HeadlessDisplay.h).
#include <cstdint>

struct TPlatformWindow;

constexpr int kDisplayWidth = 1024;
constexpr int kDisplayHeight = 768;

// Makes what presenting needs for the window (again after DisplayClose). False when it cannot.
bool DisplayOpen(TPlatformWindow* window);
void DisplayClose(TPlatformWindow* window);
// Puts the window into full screen or back into a 1024 by 768 window; false when the desktop
// refused (the window is then left windowed).
bool DisplaySetFullScreen(TPlatformWindow* window, bool fullScreen);
// The window's outer top-left corner, and moving it there.
bool DisplayGetWindowPosition(TPlatformWindow* window, int* x, int* y);
void DisplaySetWindowPosition(TPlatformWindow* window, int x, int y);
// Shows kDisplayWidth x kDisplayHeight pixels (0xAARRGGBB, alpha ignored), rows pitch pixels apart.
void DisplayPresent(TPlatformWindow* window, const uint32_t* pixels, int pitch);

// Where the picture goes in an output area of the given size: scaled to fit with its aspect
// kept, centred (the letterbox of full screen).
struct TPictureFit {
    int x, y, width, height;
    float scale;
};
TPictureFit FitPicture(int outputWidth, int outputHeight);
