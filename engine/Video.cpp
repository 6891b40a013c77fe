/*
 * Keeps the frame in ordinary memory, where drawing code writes it through GetFrameBuffer, and
 * hands it to the platform display in Present. The static methods share the variables below.
 * SetDisplayMode has to run first, since it allocates the buffers; without a frame the methods
 * that work on its pixels do nothing, except that CopyFrame still returns a cleared picture. The
 * backup can outlive Shutdown, so a saved frame can survive a change of mode.
 */
#include "engine/Video.h"

#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/ImageFilters.h"
#include "platform/Display.h"
#include "platform/MessageBox.h"

namespace {
int32_t g_mode = kVideoNone;
int32_t g_initialised = 0;
TPlatformWindow** g_windowRef = nullptr;
int g_savedX = 0, g_savedY = 0;
int32_t g_viewX = 0, g_viewY = 0;
uint32_t* g_frame = nullptr;
int32_t g_pitch = 0;
int32_t g_locked = 0;
uint32_t* g_backup = nullptr;
int32_t g_backupPitch = 0;
int32_t g_presents = 0;

using TScreenEffect = void (*)(uint32_t* pixels, int32_t pitch);
const TScreenEffect kScreenEffects[] = {GreyscaleEffect};

// A null reference or an empty one falls back to the main window. The result can still be null,
// which SetDisplayMode treats as fatal when it sets up a real mode.
TPlatformWindow* WindowOf(TPlatformWindow** ref) {
    if (ref && *ref) return *ref;
    TPlatformWindow** main = GetMainWindowRef();
    return main ? *main : nullptr;
}

[[noreturn]] void FailVideo() {
    ShowMessageBox("Video system critical error.\nThe application will exit now.", "Error", kMessageBoxError);
    exit(3);
}

// Copies between the frame buffer and the backup within the smaller of the two pitches.
void CopyRows(uint32_t* to, int32_t toPitch, const uint32_t* from, int32_t fromPitch) {
    const int32_t width = toPitch < fromPitch ? toPitch : fromPitch;
    if (toPitch == fromPitch) {
        // Pitches count pixels, hence the factor 4: a pitch of 1024 copies 1024 * 768 * 4 =
        // 3,145,728 bytes at once.
        memcpy(to, from, static_cast<size_t>(toPitch) * kFrameHeight * 4);
        return;
    }
    for (int y = 0; y < kFrameHeight; ++y)
        memcpy(to + static_cast<size_t>(y) * toPitch, from + static_cast<size_t>(y) * fromPitch,
               static_cast<size_t>(width) * 4);
}
}  // namespace

void TVideo::SetDisplayMode(TPlatformWindow** window, int mode) {
    // Leaving full screen keeps the backup, and the allocation below then reuses it; leaving
    // windowed mode frees it. g_windowRef is set only afterwards because Shutdown clears it.
    if (g_initialised == 1) Shutdown(g_mode != kVideoFullScreen ? 1 : 0);
    g_windowRef = window;
    TPlatformWindow* win = WindowOf(window);
    // Any other mode, such as kVideoNone, is only recorded: no display is opened and g_initialised
    // stays 0.
    if (mode != kVideoFullScreen && mode != kVideoWindowed) {
        g_mode = mode;
        return;
    }
    if (!win || !DisplayOpen(win)) FailVideo();

    int x = 0, y = 0;
    DisplayGetWindowPosition(win, &x, &y);
    if (mode == kVideoFullScreen) {
        // The flag still tells the state before this call, as SetWindowedFlag runs last. Only a
        // windowed position is saved, so going from full screen to full screen does not overwrite
        // it.
        if (GetWindowedFlag() == 1) {
            g_savedX = x;
            g_savedY = y;
        }
        if (!DisplaySetFullScreen(win, true)) {
            WriteLog("Full screen could not be set up; the game runs windowed");
            mode = kVideoWindowed;
            // The window stays where it was.
            DisplaySetFullScreen(win, false);
        }
    } else {
        DisplaySetFullScreen(win, false);
        if (GetWindowedFlag() == 0) DisplaySetWindowPosition(win, g_savedX, g_savedY);
    }

    if (!g_frame) {
        g_frame = new uint32_t[static_cast<size_t>(kFrameWidth) * kFrameHeight]();
        g_pitch = kFrameWidth;
    }
    if (!g_backup) {
        g_backup = new uint32_t[static_cast<size_t>(kFrameWidth) * kFrameHeight]();
        g_backupPitch = kFrameWidth;
    }
    g_initialised = 1;
    g_mode = mode;
    SetWindowedFlag(mode == kVideoWindowed ? 1 : 0);
}

void TVideo::Shutdown(int freeBackup) {
    // Looked up before g_windowRef is cleared, since DisplayClose needs the window.
    TPlatformWindow* win = WindowOf(g_windowRef);
    if (g_initialised) DisplayClose(win);
    delete[] g_frame;
    g_frame = nullptr;
    g_viewX = g_viewY = 0;
    g_windowRef = nullptr;
    g_locked = 0;
    // When the backup is kept, its pitch is kept too, because CopyRows needs both.
    if (freeBackup == 1) {
        delete[] g_backup;
        g_backup = nullptr;
        g_backupPitch = 0;
    }
    g_pitch = 0;
    g_initialised = 0;
    g_mode = kVideoNone;
}

void TVideo::Present(TPlatformWindow** window) {
    if (!g_initialised || !g_frame) return;
    if (g_mode == kVideoFullScreen && IsWindowActive() != 1) return;
    if (g_mode != kVideoFullScreen && g_mode != kVideoWindowed) return;
    DisplayPresent(WindowOf(window), g_frame, g_pitch);
    // Counts only frames handed to the display, not calls that returned early.
    ++g_presents;
}

int32_t TVideo::GetMode() { return g_mode; }

void TVideo::SetViewOrigin(const int32_t& x, const int32_t& y) {
    g_viewX = x;
    g_viewY = y;
}
int32_t TVideo::GetViewOriginX() { return g_viewX; }
int32_t TVideo::GetViewOriginY() { return g_viewY; }

int32_t TVideo::Lock() {
    g_locked = 1;
    return 1;
}

int32_t TVideo::Unlock() {
    g_locked = 0;
    return 1;
}

uint32_t* TVideo::GetFrameBuffer() { return g_frame; }
int32_t TVideo::GetPitch() { return g_pitch; }

void TVideo::CheckSurfaceLost() {}

void TVideo::SaveFrame() {
    Lock();
    if (g_frame && g_backup) CopyRows(g_backup, g_backupPitch, g_frame, g_pitch);
    Unlock();
}

void TVideo::RestoreFrame() {
    CheckSurfaceLost();
    Lock();
    // The backup is allocated cleared, so restoring before any save gives a frame of zero words.
    if (g_frame && g_backup) CopyRows(g_frame, g_pitch, g_backup, g_backupPitch);
    Unlock();
}

void TVideo::ApplyEffect(const int32_t& effect) {
    // The limit comes from the table's size, so a new entry in kScreenEffects is accepted without
    // a change here.
    if (effect < 0 || effect >= static_cast<int32_t>(sizeof kScreenEffects / sizeof kScreenEffects[0])) return;
    Lock();
    if (g_frame) kScreenEffects[effect](g_frame, g_pitch);
    Unlock();
}

void TVideo::ClearFrame(uint8_t value) {
    // The value fills all four bytes of a pixel, alpha included: 0x80 gives 0x80808080.
    if (g_frame) memset(g_frame, value, static_cast<size_t>(g_pitch) * kFrameHeight * 4);
}

uint32_t* TVideo::CopyFrame() {
    uint32_t* copy = new uint32_t[static_cast<size_t>(kFrameWidth) * kFrameHeight]();
    Lock();
    // Rows are packed at kFrameWidth in the copy, whatever the frame's pitch.
    if (g_frame)
        for (int y = 0; y < kFrameHeight; ++y)
            memcpy(copy + static_cast<size_t>(y) * kFrameWidth, g_frame + static_cast<size_t>(y) * g_pitch,
                   kFrameWidth * 4);
    Unlock();
    return copy;
}

void TVideo::SetPixel(int32_t x, int32_t y, uint32_t colour) {
    if (!g_frame || x < 0 || x >= g_pitch || y < 0 || y > kFrameHeight - 1) return;
    g_frame[static_cast<size_t>(y) * g_pitch + x] = colour;
}

int32_t TVideo::GetPresentCount() { return g_presents; }

void GreyscaleEffect(uint32_t* pixels, int32_t pitch) {
    // Works on whole rows of pitch pixels, so the buffer must hold pitch * 768 of them.
    const size_t count = static_cast<size_t>(pitch) * kFrameHeight;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t y = static_cast<uint32_t>(PixelLuminance(pixels[i]));
        // A luminance of 0x80 gives 0x00808080.
        pixels[i] = (y << 16) | (y << 8) | y;
    }
}
