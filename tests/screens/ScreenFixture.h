#pragma once
// The front end's screens in a test: the build's GameData and test archive linked, the texts,
// fonts, sounds and a windowed video device up on the headless backend, the application on the
// game's own state tables and the virtual clock; helpers that play a frame of input and step the
// application. Every screen's statics are given back in TearDown.
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Music.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessInput.h"
#include "screens/CreditsScreen.h"
#include "screens/InputStates.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenu.h"
#include "screens/MessageBox.h"
#include "screens/OptionsScreen.h"
#include "screens/ProfilesScreen.h"
#include "screens/SplashScreens.h"
#include "screens/TextInput.h"
#include "tests/support/TestSupport.h"

namespace screens_test {

// Every bind the animation table holds.
inline int64_t CountBinds() {
    int64_t total = 0;
    for (int32_t id = 0; id < kAnimationCount; ++id)
        if (const TAnimInfo* info = GetAnimInfo(id)) total += info->bindCount;
    return total;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::LinkGameData();
        test::LinkArchive();
        UseVirtualClock(50000, TUtcTime{2026, 6, 1, 9, 0, 0, 0});
        SetHeadlessWorkArea(TRect{0, 0, 1920, 1050}, true);
        TProfiles::Init();
        LoadLocalization();
        TFonts::Load();
        ResetHeadlessDisplay();
        ResetHeadlessInput();
        HeadlessResetWindowEvents();
        HeadlessMessageBoxes().clear();
        window = CreatePlatformWindow(u"screens", 0, 0, 1024, 768);
        *GetMainWindowRef() = window;
        SetWindowActive(1);
        SetWindowedFlag(kNone);
        TVideo::SetDisplayMode(GetMainWindowRef(), kVideoWindowed);
        SetHeadlessAudioAvailable(true);
        TSoundSystem::Init(window);
        RegisterAllSfx();
        TMusic::Init();
        OpenAnimationPak();
        TInput::Init(GetMainWindowRef(), GetInstanceRef(), 1);
        ResetInputLayerFlags();
        g_application.Init();
    }
    void TearDown() override {
        TMessageBox::Reset();
        TTextInput::Reset();
        TMainMenu::Reset();
        TOptionsScreen::Reset();
        TProfilesScreen::Reset();
        TSplashScreens::Reset();
        TCreditsScreen::Leave(&g_application);
        TLoadingScreen::Leave(&g_application);
        g_application.Init();
        TInput::Shutdown();
        TSoundSystem::Shutdown();
        TVideo::Shutdown(1);
        TFonts::Free();
        ResetAnimationCache();
        *GetMainWindowRef() = nullptr;
        DestroyPlatformWindow(window);
        HeadlessResetWindowEvents();
    }

    // The pointer at a client point with the left button up or down, for the next poll.
    void Pointer(int x, int y, bool left = false) {
        THeadlessInputState& s = HeadlessInput();
        s = THeadlessInputState();
        // The pointer is the desktop's: the client area lies inside the frame when windowed.
        const bool framed = !HeadlessIsFullScreen();
        s.cursorX = x + (framed ? window->x + kFrameSide : 0);
        s.cursorY = y + (framed ? window->y + kFrameCaption : 0);
        s.buttons[0] = left ? 0x80 : 0;
        pointerX = x;
        pointerY = y;
    }
    // One application step with the pointer where it is and nothing held.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Pointer(pointerX, pointerY);
            g_application.Step();
        }
    }
    // Steps until the state is reached and no change is pending; false after the limit.
    bool StepUntil(int32_t state, int limit = 50) {
        for (int i = 0; i < limit; ++i) {
            if (g_application.GetState() == state && g_application.GetNextState() == state) return true;
            Step();
        }
        return g_application.GetState() == state;
    }
    // Enters a state from scratch.
    void Enter(int32_t state) {
        g_application.SetNextState(state);
        Step();
    }
    // A button's click: hover, press, release, then frames for the released picture to play.
    void ClickAt(int x, int y) {
        Pointer(x, y);
        g_application.Step();
        Pointer(x, y);
        g_application.Step();
        Pointer(x, y, true);
        g_application.Step();
        for (int i = 0; i < 4; ++i) {
            Pointer(x, y);
            g_application.Step();
        }
    }
    // The button going down and up again, without a hover first.
    void PressAt(int x, int y) {
        Pointer(x, y, true);
        g_application.Step();
        Pointer(x, y);
        g_application.Step();
    }
    // A key down for one frame and up in the next.
    void Key(int code) {
        Pointer(pointerX, pointerY);
        HeadlessInput().keys[code] = 0x80;
        g_application.Step();
        Step();
    }
    // Typed units, handed to the application as the window would.
    void Type(const std::u16string& text) {
        for (char16_t unit : text) g_application.OnChar(unit);
    }
    void SaveFrame(const std::string& name) {
        const std::vector<uint32_t>& frame = HeadlessLastFrame();
        if (const char* dir = getenv("QUORVEL_FRAME_DIR"))
            if (frame.size() == 1024u * 768u) test::WritePng(std::string(dir) + "/" + name + ".png", frame.data(), 1024, 768, false);
    }
    std::string ProgramFolder() const { return test::AppDataDir() + "/Quorvel"; }
    std::string LogText() const { return test::ReadFile(ProgramFolder() + "/Quorvel.log"); }

    TPlatformWindow* window = nullptr;
    int pointerX = 5, pointerY = 5;
};

}  // namespace screens_test
