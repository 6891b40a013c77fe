#pragma once
// The play-through harness: the whole game (WinMain) runs in the test's process on the headless
// backend and the virtual clock, and a script drives it turn by turn through the main loop's
// turn hook. A script is a table of named steps; each step plays its frames of input (pointer,
// left button, keys in the game's codes, typed UTF-16 units, focus loss, window close) and then
// waits, within a frame budget, for its condition (a state reached, a number of frames, the end
// of the game). When the condition holds the step is a checkpoint: its check runs (test the state
// and the files) and the last presented frame is written as PNG into
// "<build>/play-frames/<play name>/", which stays after the run. The loading screen's worker runs
// on real time, so a step may wait many frames for it; a whole play ends after kPlayRealSeconds.
//
//   const std::vector<play::TPlayStep> steps = {
//       {"splash and loading reach the menu", play::Idle(), play::InState(StateMainMenu), 100000},
//       {"Quit ends the game", play::ClickAt(880, 582), play::GameEnded(), 200},
//   };
//   play::TPlay game("quit");
//   EXPECT_EQ(game.Run(steps), 0);
//   EXPECT_TRUE(game.AllPassed()) << game.Report();
//
// One play per test: the game's statics are not reset between runs, and CTest gives every test
// a process of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/WorkArea.h"

namespace play {

constexpr int kPlayRealSeconds = 240;
constexpr int kPlayEndFrames = 1000;  // frames a failed play gives the game to end after its close

// The input of one frame.
struct TFrameInput {
    int x = -1, y = -1;       // pointer in the client area; -1 keeps it where it was
    bool left = false;        // the left button is down
    bool right = false;       // the right button is down
    std::vector<int> keys;    // key codes down
    std::u16string typed;     // units typed before the frame
    bool focusLost = false;
    bool focusGained = false;
    bool close = false;       // the window's close box
    // When set, gives the pointer at the frame it is played (a point that moves with the game).
    std::function<void(int* x, int* y)> where;
};
using TInputs = std::vector<TFrameInput>;

TInputs operator+(TInputs a, const TInputs& b);
// n frames with nothing held (0: none).
TInputs Idle(int frames = 0);
TInputs MoveTo(int x, int y);
// Hover, press, release over the point: what a picture button needs to click.
TInputs ClickAt(int x, int y);
// The button going down at the point and up again in the next frame, without a hover first.
TInputs PressAt(int x, int y);
// The button held at the point for n frames (a slider drag goes through several of these).
TInputs HoldAt(int x, int y, int frames);
// The right button going down at the point and up again in the next frame.
TInputs RightPressAt(int x, int y);
using TWhere = std::function<void(int* x, int* y)>;
// A drag as a player makes it: hover at `from`, press, a first move with the button held, held
// frames at `to`, the release there. Both points are asked for at the frame they are played.
TInputs DragBetween(TWhere from, TWhere to);
TInputs Type(const std::u16string& text);
// The key down for one frame and up in the next, so the next poll sees it released.
TInputs Key(int code);
TInputs CloseWindow();
TInputs LoseFocus();
TInputs GainFocus();

class TPlay;
using TCondition = std::function<bool(const TPlay& play)>;
TCondition InState(int32_t state);
// The given number of frames after the step's input.
TCondition AfterFrames(int frames);
// The main window is gone and the quit message posted.
TCondition GameEnded();
TCondition Both(TCondition a, TCondition b);

struct TPlayStep {
    const char* name;
    TInputs input;
    TCondition until;
    int budget;                   // frames the condition may take after the input
    std::function<void()> check;  // at the checkpoint; may be empty
    // When set, the step's input is made as the step begins, from the game as it is then (where a
    // tile lies now, which cell a block stands on), and played after `input`.
    std::function<TInputs()> make = nullptr;
    // When set, a player of its own: whenever the step's frames run out before its condition
    // holds, it is asked for the next frames from the game as it is then (none: one idle frame).
    // The budget of such a step counts from its first frame.
    std::function<TInputs()> act = nullptr;
};

class TPlay {
public:
    explicit TPlay(const std::string& name);

    // The desktop's work area (before Run); by default a full HD desktop, where a window fits.
    void SetWorkArea(const TRect& area, bool available);
    // Plays of the camp's own workings run without the storyline (before Run): its opening
    // scenes and lessons would take over every new game. The storyline's own plays turn it on.
    void UseStoryline(bool on) { m_storyline = on; }
    // The real time a play may take (before Run); kPlayRealSeconds by default.
    void SetRealSeconds(int seconds) { m_realSeconds = seconds; }
    // What a failure adds to its report besides the step and the frame (the game's state then).
    void SetFailureNote(std::function<std::string()> note) { m_note = std::move(note); }
    // Called at every main-loop turn of the play, before the turn's input, with the game as the
    // last frame left it (to catch a moment no step waits for, such as the last frame before the
    // game leaves a screen).
    void SetEveryTurn(std::function<void()> watch) { m_watch = std::move(watch); }
    // The camp drawn and shown in one frame of `every` only (before Run; 1, every frame, by
    // default): a long play spends most of its time drawing frames nobody looks at. The world,
    // the scripts and the render lists run the same in an undrawn frame, and the hit tests of
    // the input read the sprites and lists, not the drawn picture. A checkpoint or a failure
    // that comes after an undrawn frame has the next frame drawn and writes that one, so every
    // PNG is a real, current frame; the harness's checks and saves see drawing on.
    void SetDrawnFrameEvery(int every) { m_drawnEvery = every < 1 ? 1 : every; }
    // Runs WinMain over the steps and returns its exit code.
    int Run(const std::vector<TPlayStep>& steps);

    bool AllPassed() const { return m_passed == static_cast<int>(m_steps.size()); }
    int PassedSteps() const { return m_passed; }
    std::string Report() const;
    int Frame() const { return m_turn; }            // main-loop turns so far
    int FramesWaited() const { return m_turn - m_waitStart; }
    const std::string& FrameFolder() const { return m_folder; }
    // Writes the last presented frame as "<name>.png" into the frame folder.
    void SaveFrame(const std::string& name) const;

private:
    static void TurnHook();
    void Turn();
    void Apply(const TFrameInput& input);
    void PlayTurn();
    void Checkpoint();
    void Fail(const std::string& why);
    // Writes the frame now when the last one was drawn, else after the next (drawn) frame.
    void SaveFrameWhenDrawn(const std::string& name);
    void CloseWhenFrameWritten();

    std::string m_name;
    std::string m_folder;
    TRect m_workArea{0, 0, kFallbackWorkWidth, kFallbackWorkHeight};
    bool m_workAreaAvailable = true;
    bool m_storyline = false;
    int m_realSeconds = kPlayRealSeconds;
    std::function<std::string()> m_note;
    std::function<void()> m_watch;
    std::vector<TPlayStep> m_steps;
    size_t m_step = 0;
    size_t m_input = 0;
    int m_turn = 0;
    int m_waitStart = 0;
    int m_passed = 0;
    bool m_acting = false;  // the acting step has begun asking its player
    int m_actStart = 0;
    int m_failedAt = 0;
    bool m_done = false;
    bool m_gameEnded = false;
    std::string m_failure;
    int m_pointerX = 0, m_pointerY = 0;
    int64_t m_deadline = 0;  // steady-clock milliseconds
    int m_drawnEvery = 1;
    bool m_lastTurnDrawn = true;            // the frame shown now is the last frame played
    std::vector<std::string> m_framesDue;   // PNGs written after the next frame is drawn
    bool m_closeDue = false;                // a failure's close waits for its frame
};

}  // namespace play
