/*
 * Plays the whole game from a script on the headless platform. Small builders make lists of
 * per-frame inputs, which are joined into steps, each with a condition to wait for. Run prepares
 * the platform, hooks the main loop and enters WinMain; each turn of that loop comes back through
 * Turn to PlayTurn, which applies one frame of input or tests the current step's condition. A
 * passed step asks for a picture and runs its check; a failed one asks for a picture and then has
 * the window closed, so that WinMain can return. The hook finds the running play through one
 * global pointer.
 */
#include "tests/support/PlayHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/WinMain.h"
#include "core/MainWindowRef.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessInput.h"
#include "screens/GameScreen.h"
#include "script/ScenarioTable.h"
#include "tests/support/TestSupport.h"

namespace play {
namespace {
TPlay* g_play = nullptr;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TFrameInput At(int x, int y, bool left) {
    TFrameInput f;
    f.x = x;
    f.y = y;
    f.left = left;
    return f;
}

// "Type the name" -> "type-the-name".
std::string Slug(const char* name) {
    std::string out;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}
}  // namespace

TInputs operator+(TInputs a, const TInputs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The count must not be negative: the cast would turn -1 into a huge size.
TInputs Idle(int frames) { return TInputs(static_cast<size_t>(frames)); }
TInputs MoveTo(int x, int y) { return {At(x, y, false)}; }
TInputs ClickAt(int x, int y) { return {At(x, y, false), At(x, y, false), At(x, y, true), At(x, y, false)}; }
TInputs PressAt(int x, int y) { return {At(x, y, true), At(x, y, false)}; }

TInputs RightPressAt(int x, int y) {
    TFrameInput down = At(x, y, false);
    down.right = true;
    return {At(x, y, false), down, At(x, y, false)};
}

TInputs HoldAt(int x, int y, int frames) { return TInputs(static_cast<size_t>(frames), At(x, y, true)); }

// Positions are functions, asked for when a frame is applied, so the drag follows things that move
// meanwhile. With a start at (100, 200) the button goes down there, moves to (106, 204), stays
// down for two frames at the target and is then up for two.
TInputs DragBetween(TWhere from, TWhere to) {
    auto frame = [](TWhere where, bool left) {
        TFrameInput f;
        f.where = std::move(where);
        f.left = left;
        return f;
    };
    TWhere nudged = [from](int* x, int* y) {
        from(x, y);
        *x += 6;
        *y += 4;
    };
    return {frame(from, false), frame(from, true), frame(nudged, true), frame(to, true), frame(to, true),
            frame(to, false), frame(to, false)};
}

TInputs Type(const std::u16string& text) {
    TFrameInput f;
    f.typed = text;
    return {f};
}

TInputs Key(int code) {
    TFrameInput down;
    down.keys = {code};
    return {down, TFrameInput()};
}

TInputs CloseWindow() {
    TFrameInput f;
    f.close = true;
    return {f};
}

TInputs LoseFocus() {
    TFrameInput f;
    f.focusLost = true;
    return {f};
}

TInputs GainFocus() {
    TFrameInput f;
    f.focusGained = true;
    return {f};
}

// Asks for the next state too, so a change still pending does not pass as having arrived.
TCondition InState(int32_t state) {
    return [state](const TPlay&) { return g_application.GetState() == state && g_application.GetNextState() == state; };
}

TCondition AfterFrames(int frames) {
    return [frames](const TPlay& play) { return play.FramesWaited() >= frames; };
}

TCondition GameEnded() {
    return [](const TPlay&) { return *GetMainWindowRef() == nullptr && IsQuitPosted(); };
}

TCondition Both(TCondition a, TCondition b) {
    return [a, b](const TPlay& play) { return a(play) && b(play); };
}

TPlay::TPlay(const std::string& name) : m_name(name) {
    m_folder = test::BuildDir() + "/play-frames/" + name;
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    std::filesystem::create_directories(m_folder);
}

void TPlay::SetWorkArea(const TRect& area, bool available) {
    m_workArea = area;
    m_workAreaAvailable = available;
}

int TPlay::Run(const std::vector<TPlayStep>& steps) {
    static int runs = 0;
    if (++runs > 1) {
        ADD_FAILURE() << "one play per process: run each play test on its own (CTest does)";
        return -1;
    }
    m_steps = steps;
    test::LinkGameData();
    test::LinkArchive();
    SetHeadlessWorkArea(m_workArea, m_workAreaAvailable);
    UseVirtualClock(100000, TUtcTime{2026, 6, 1, 9, 0, 0, 0});
    ResetHeadlessInput();
    ResetHeadlessDisplay();
    HeadlessResetWindowEvents();
    m_deadline = NowMs() + static_cast<int64_t>(m_realSeconds) * 1000;
    g_play = this;
    // The table is read before it may be replaced, so the one installed before the play can be put
    // back after it.
    const TScenarioTable* storyline = GetScenarioTable();
    if (!m_storyline) InstallScenarioTable(nullptr);
    SetMainLoopTurnHook(TurnHook);
    const int code = WinMain();
    SetMainLoopTurnHook(nullptr);
    InstallScenarioTable(storyline);
    g_play = nullptr;

    // The game has ended: the step that waits for that passes now.
    m_gameEnded = true;
    // WinMain has returned and no further turn comes, so a step waiting for the end, with
    // GameEnded for instance, has its condition tested here. One step can pass this way; another
    // left after it makes the play fail.
    if (!m_done && m_step < m_steps.size() && m_input >= m_steps[m_step].input.size() && m_steps[m_step].until(*this)) {
        Checkpoint();
        ++m_step;
    }
    if (!m_done && m_step < m_steps.size()) Fail("the game ended");
    // No frame comes after the game's end: what waits for one gets the last frame shown.
    for (const std::string& name : m_framesDue) SaveFrame(name);
    m_framesDue.clear();
    return code;
}

std::string TPlay::Report() const {
    if (m_failure.empty()) return "all " + std::to_string(m_passed) + " steps passed";
    return m_failure;
}

void TPlay::SaveFrame(const std::string& name) const {
    const std::vector<uint32_t>& frame = HeadlessLastFrame();
    if (frame.size() == static_cast<size_t>(1024) * 768)
        test::WritePng(m_folder + "/" + name + ".png", frame.data(), 1024, 768, false);
}

void TPlay::TurnHook() {
    if (g_play) g_play->Turn();
}

void TPlay::Fail(const std::string& why) {
    const char* step = m_step < m_steps.size() ? m_steps[m_step].name : "(after the last step)";
    m_failure = std::string("step \"") + step + "\" failed at frame " + std::to_string(m_turn) + ": " + why;
    if (m_note) m_failure += "\n" + m_note();
    SaveFrameWhenDrawn("failed");
    m_done = true;
    m_failedAt = m_turn;
}

void TPlay::Checkpoint() {
    const TPlayStep& s = m_steps[m_step];
    char prefix[8];
    // Steps are numbered from 1: a first step called "Type the name" is saved as 01-type-the-name.
    snprintf(prefix, sizeof prefix, "%02d-", static_cast<int>(m_step + 1));
    SaveFrameWhenDrawn(prefix + Slug(s.name));
    if (s.check) s.check();
    ++m_passed;
}

void TPlay::Apply(const TFrameInput& f) {
    if (f.where) {
        f.where(&m_pointerX, &m_pointerY);
    } else if (f.x >= 0) {
        m_pointerX = f.x;
        m_pointerY = f.y;
    }
    THeadlessInputState& state = HeadlessInput();
    // Each call starts from an empty state, so a button or key stays down just as long as
    // successive frames name it.
    state = THeadlessInputState();
    // The pointer is the system cursor on the desktop: the client area lies inside the window's
    // frame when windowed, and covers the screen in full screen.
    const TPlatformWindow* window = HeadlessCurrentWindow();
    const bool framed = window && !HeadlessIsFullScreen();
    state.cursorX = m_pointerX + (framed ? window->x + kFrameSide : 0);
    state.cursorY = m_pointerY + (framed ? window->y + kFrameCaption : 0);
    state.buttons[0] = f.left ? 0x80 : 0;
    state.buttons[1] = f.right ? 0x80 : 0;
    for (int key : f.keys) state.keys[key & 0xFF] = 0x80;
    for (char16_t unit : f.typed) HeadlessPushWindowEvent(TWindowEvent{kWindowEventChar, unit});
    if (f.focusLost) HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});
    if (f.focusGained) HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusGained, 0});
    if (f.close) HeadlessPushWindowEvent(TWindowEvent{kWindowEventClose, 0});
}

void TPlay::SaveFrameWhenDrawn(const std::string& name) {
    if (m_lastTurnDrawn) SaveFrame(name);
    else m_framesDue.push_back(name);
}

void TPlay::Turn() {
    ++m_turn;
    // The frame on hand is the last turn's, so names waiting for a picture can be served now if
    // that turn was drawn. This must come before the close, which waits until no name is due.
    if (m_lastTurnDrawn) {
        for (const std::string& name : m_framesDue) SaveFrame(name);
        m_framesDue.clear();
    }
    CloseWhenFrameWritten();
    if (m_drawnEvery == 1) {
        PlayTurn();
        CloseWhenFrameWritten();
        return;
    }
    // The checks and saves of this turn see the camp as a player's game has it: drawing on.
    TGameScreen::EnableDrawing();
    PlayTurn();
    CloseWhenFrameWritten();
    // With m_drawnEvery at 10, turns 10 and 20 are drawn, and so is a turn that leaves a frame
    // due, so the next turn can save it.
    const bool draw = m_turn % m_drawnEvery == 0 || !m_framesDue.empty();
    if (!draw) TGameScreen::DisableDrawing();
    m_lastTurnDrawn = draw;
}

// A failure closes the window once its frame is written.
void TPlay::CloseWhenFrameWritten() {
    if (!m_closeDue || !m_framesDue.empty()) return;
    HeadlessPushWindowEvent(TWindowEvent{kWindowEventClose, 0});
    m_closeDue = false;
}

void TPlay::PlayTurn() {
    if (m_done) {
        Apply(TFrameInput());
        // A failed play closes the window; a game that does not end then hangs the test.
        if (!m_failure.empty() && m_turn - m_failedAt > kPlayEndFrames) {
            fprintf(stderr, "%s\nThe game did not end within %d frames of the close.\n", m_failure.c_str(),
                    kPlayEndFrames);
            // Ends the process at once, since the main loop that called this hook has not stopped
            // by itself.
            _Exit(1);
        }
        return;
    }
    if (NowMs() > m_deadline) {
        Fail("the play took more than " + std::to_string(m_realSeconds) + " seconds");
        m_closeDue = true;
        return;
    }
    if (m_watch) m_watch();
    while (m_step < m_steps.size()) {
        TPlayStep& s = m_steps[m_step];
        // The made input is worked out once, when the step begins, so it can depend on where the
        // game stands then. It follows the step's fixed input.
        if (m_input == 0 && s.make) {
            s.input = s.input + s.make();
            s.make = nullptr;
        }
        if (m_input < s.input.size()) {
            Apply(s.input[m_input++]);
            if (m_input == s.input.size()) m_waitStart = m_acting ? m_actStart : m_turn;
            return;
        }
        // A step without input starts its wait one turn back, as if its last input had gone out
        // then. Setting m_input to 1, past the empty list, keeps this from running again next
        // turn.
        if (s.input.empty() && m_input == 0) {
            m_waitStart = m_turn - 1;
            m_input = 1;  // marks the wait as started
        }
        // Passing does not use up the turn: the loop goes on, and the next step's first input goes
        // out in this same turn. The condition is tested before the budget, so one that holds at
        // the last moment still passes.
        if (s.until(*this)) {
            m_acting = false;
            Checkpoint();
            ++m_step;
            m_input = 0;
            continue;
        }
        if (FramesWaited() > s.budget) {
            m_acting = false;
            Fail("its condition did not hold within " + std::to_string(s.budget) + " frames");
            m_closeDue = true;
            return;
        }
        if (s.act) {
            // The acting step's frames are its own: the wait started with its first frame.
            if (!m_acting) {
                m_acting = true;
                m_actStart = m_waitStart;
            }
            const TInputs more = s.act();
            // New frames are played one per turn before the condition is tested again. The wait
            // keeps its first start, so acting does not stretch the budget. An empty answer gives
            // an idle turn, and the next turn asks again if the condition still fails.
            if (!more.empty()) {
                if (m_input > s.input.size()) m_input = s.input.size();  // the empty input's mark
                s.input.insert(s.input.end(), more.begin(), more.end());
                Apply(s.input[m_input++]);
                m_waitStart = m_actStart;
                return;
            }
        }
        Apply(TFrameInput());
        return;
    }
    // A play that has passed sends idle frames from here on and does not close the window, so
    // ending the game is up to the script's own steps.
    m_done = true;
    Apply(TFrameInput());
}

}  // namespace play
