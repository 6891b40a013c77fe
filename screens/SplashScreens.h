#pragma once
// The splash screens of application state 22, the first state of a run. Its enter starts the
// services that need the window (fonts, sound and music, cursors, the settings with the display
// mode, the animation archive) and reads the list of splashes from "GameData/SplashScreens.xml";
// its frame plays them one after another, each an intro animation centred on a coloured
// background with a fade in and out through that colour and an optional intro track, and then
// requests the loading screen. A left press skips a skippable splash. Main thread only.
//
// SplashScreens.xml: the root "SplashScreens" with "Splash" elements, read in order up to the
// first child node that is not an element. Attributes: frames (the intro "Intro_01".."Intro_10"),
// isSkipable ("true" exactly, else not; skippable when absent), fadetime and waittime (seconds,
// decimal; the fade 0.5 s when absent, the display time the animation's length when absent),
// colour (hexadecimal 0xAARRGGBB; opaque black when absent) and sound (an intro name whose track
// plays with the splash).
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TRenderList;

constexpr int kSplashNameCount = 10;
constexpr int kMaxSplashes = 32;
constexpr int32_t kSplashFirstIntroPlaylist = 2;
constexpr float kSplashMaxSeconds = 3600.0f;  // longer fades or waits are refused

struct TSplash {
    int32_t animation;
    int32_t skippable;
    int32_t fade;      // frames
    int32_t end;       // the frame at which the splash ends
    uint32_t colour;   // 0xAARRGGBB
    int32_t playlist;  // none: no music
};

class TSplashScreens {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    // The input of state 22: a left press skips a skippable splash that has not ended.
    static void OnPress(const TMouseState& mouse);

    // Reads "<working folder>/GameData/SplashScreens.xml"; a missing file gives no splash.
    static void Load();
    // The list from a document's text; `name` names it in the log lines of a refused document or
    // entry (an unknown intro, a fade or wait time that is negative, not a number or above an hour).
    static void Parse(const char* text, const char* name);

    static int32_t GetCount();
    static const TSplash* GetSplash(int32_t i);
    static int32_t GetPlayIndex();
    static int32_t GetFrameCounter();
    // The overlay's alpha of the current frame (0 without an overlay).
    static int32_t GetOverlayAlpha();
    static TRenderList* GetRenderList();
    static void Reset();
};

// The animation of an intro name, or none.
int32_t FindSplashAnimation(const char* name);
// The playlist of an intro name, or none.
int32_t FindSplashPlaylist(const char* name);
// The overlay's alpha at frame t of a splash, clamped to 255; -1 for no overlay.
int32_t SplashOverlayAlpha(const TSplash& splash, int32_t t);
