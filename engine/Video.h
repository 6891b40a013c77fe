#pragma once
// The video device: owns the game's one 1024 by 768 frame buffer (0xAARRGGBB, pitch in pixels)
// and shows it in the window through the platform display (platform/Display.h), windowed or full
// screen. In full screen the window covers the desktop and the picture is scaled to fit with its
// aspect kept. Also keeps the view origin that the blitter subtracts from world coordinates, a
// backup copy of one frame for the screens shown over another, and the whole-screen effects.
// All static; main thread only.
#include <cstdint>

struct TPlatformWindow;

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
// Modes.
constexpr int32_t kVideoFullScreen = 0;
constexpr int32_t kVideoWindowed = 1;
constexpr int32_t kVideoNone = 2147483647;

class TVideo {
public:
    // Sets the window up for mode (kVideoWindowed or kVideoFullScreen) and makes the device. A
    // display that cannot be made at all is fatal ("Video system critical error.", exit code 3);
    // a full screen that cannot be set falls back to windowed (mode and windowed flag say so).
    static void SetDisplayMode(TPlatformWindow** window, int windowed);
    // Releases the device; freeBackup 1 also frees the backup buffer.
    static void Shutdown(int freeBackup = 1);
    // Shows the frame buffer. Full screen shows nothing while the window is inactive.
    static void Present(TPlatformWindow** window);
    static int32_t GetMode();
    static void SetViewOrigin(const int32_t& x, const int32_t& y);
    static int32_t GetViewOriginX();
    static int32_t GetViewOriginY();
    static int32_t Lock();
    static int32_t Unlock();
    static uint32_t* GetFrameBuffer();   // none while no device is set up
    static int32_t GetPitch();
    // Nothing is ever lost with the platform display; kept so that the drawing order stays.
    static void CheckSurfaceLost();
    static void SaveFrame();
    static void RestoreFrame();
    static void ApplyEffect(const int32_t& effect);
    static void ClearFrame(uint8_t value);
    static uint32_t* CopyFrame();        // a new 1024 x 768 copy; the caller frees it (delete[])
    static void SetPixel(int32_t x, int32_t y, uint32_t colour);
    static int32_t GetPresentCount();
};

// Effect 0: Y := R*0.212671 + G*0.71516 + B*0.072169 into every colour byte, alpha 0.
void GreyscaleEffect(uint32_t* pixels, int32_t pitch);
