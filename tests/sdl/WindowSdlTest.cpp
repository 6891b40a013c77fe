/*
 * Feeds made-up SDL events to the window backend and checks what it hands on to the game. The push
 * functions fill SDL's queue, DrainWindowEvents translates it and calls Collect for each result,
 * and g_seen must then equal the row's list in both order and length. Two steps keep older events
 * out of a row: one drain before the table and a clear of g_seen before each push.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Window.h"

namespace {

struct TSeen {
    TWindowEventKind kind;
    char16_t unit;
    // The expected rows give unit 0 for events that are not characters, so a stray unit on a focus
    // or close event fails the comparison too.
    bool operator==(const TSeen& o) const { return kind == o.kind && unit == o.unit; }
};
std::vector<TSeen> g_seen;
// The rows' push functions are plain pointers and cannot capture the test's local window, so they
// reach it through this. It must be set before the table runs.
TPlatformWindow* g_window = nullptr;
void Collect(const TWindowEvent& event) { g_seen.push_back(TSeen{event.kind, event.unit}); }

void PushText(const char* utf8) {
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short, so the text stays terminated;
    // longer text is cut.
    strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, bool repeat) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

// What the SDL backend hands the window procedure for SDL's own events, under the dummy driver.
TEST(WindowSdlTest, SdlEventsBecomeTheWindowProceduresEvents) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TPlatformWindow* window = CreatePlatformWindow(u"events", 100, 100, 1024, 768);
    ASSERT_NE(window, nullptr);
    g_window = window;
    // Has to come before the row that raises SIGINT, whose default action would end the test
    // process.
    InstallCloseSignals();

    struct Case {
        const char* name;
        void (*push)();
        std::vector<TSeen> expected;
    };
    const TWindowEventKind kChar = kWindowEventChar;
    // In the first row the bytes F0 9F 98 80 are U+1F600. Less 0x10000 that leaves 0xF600, whose
    // upper ten bits give 0xD83D and lower ten 0xDE00.
    const Case kCases[] = {
        {"typed text, one unit per BMP character and two for a surrogate pair",
         [] { PushText("a\xC3\xA9\xF0\x9F\x98\x80z"); },
         {{kChar, u'a'}, {kChar, 0xE9}, {kChar, 0xD83D}, {kChar, 0xDE00}, {kChar, u'z'}}},
        {"Backspace, pressed and held", [] { PushKey(SDLK_BACKSPACE, false); PushKey(SDLK_BACKSPACE, true); },
         {{kChar, 8}, {kChar, 8}}},
        {"other keys type nothing by themselves", [] { PushKey(SDLK_a, false); PushKey(SDLK_RETURN, false); }, {}},
        {"focus lost, minimised, focus back",
         [] {
             // Minimising reports the loss of focus a second time: repeats are not merged, so
             // three SDL events give three results.
             PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
             PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
         },
         {{kWindowEventFocusLost, 0}, {kWindowEventFocusLost, 0}, {kWindowEventFocusGained, 0}}},
        {"exposed, then the close box", [] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); PushWindowEvent(SDL_WINDOWEVENT_CLOSE); },
         {{kWindowEventPaint, 0}, {kWindowEventClose, 0}}},
        {"SDL's quit event is not a request of its own",
         [] {
             SDL_Event e = {};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         {}},
        {"a close request the game posts itself, after what was queued before it",
         [] {
             PushText("y");
             PostCloseRequest(g_window);
         },
         {{kChar, u'y'}, {kWindowEventClose, 0}}},
        {"a terminal's Ctrl-C comes before the queued events",
         [] {
             PushText("x");
             // raise returns only after the handler has run, so the signal is already noted when
             // the drain begins.
             raise(SIGINT);
         },
         {{kWindowEventClose, 0}, {kChar, u'x'}}},
    };
    // Whatever SDL queued while making the window.
    DrainWindowEvents([](const TWindowEvent&) {});
    for (const Case& c : kCases) {
        g_seen.clear();
        c.push();
        DrainWindowEvents(Collect);
        EXPECT_EQ(g_seen, c.expected) << c.name;
    }

    g_window = nullptr;
    DestroyPlatformWindow(window);
}

}  // namespace
