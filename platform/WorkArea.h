#pragma once
// The usable desktop area and the frame a window adds around its client area, both known
// before any window exists. With no display, or under SDL's dummy video driver, the answers are
// fixed: a work area of kFallbackWorkWidth by kFallbackWorkHeight at (0, 0) and the frame below.

struct TRect {
    int left, top, right, bottom;
};

constexpr int kFallbackWorkWidth = 1920;
constexpr int kFallbackWorkHeight = 1050;
// The frame of a captioned, non-resizable window as typical desktops draw it. The real frame
// belongs to the window manager and is not known before the window exists.
constexpr int kFrameSide = 1;
constexpr int kFrameCaption = 30;
constexpr int kFrameBottom = 1;

// Fills the work area; false when only the fallback could be given.
bool GetDesktopWorkArea(TRect* area);
// Grows a client rectangle to the outer window rectangle.
TRect AdjustWindowRectForFrame(const TRect& client);
