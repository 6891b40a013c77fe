#pragma once
// The controls the three puzzle screens share: Skip (locked until a countdown runs out, with a
// bar that fills meanwhile), Exit, Hint and, on the shuffle and mirrors screens, Reset. Every
// button asks a yes/no question or shows a hint in the message box; the answers come back after
// the box has closed. Also the shape of the screens' enter and leave handlers (build only on a
// newly opened puzzle, release only when it was closed, so a message box over the screen changes
// nothing) and the tail of their frames, which draws the frame and keeps the storyline's scripts,
// the event detectors and the event sounds running while a puzzle is open.
// Each screen owns one TPuzzleControls in its static record and describes itself with a
// TPuzzleScreenDesc; the controls live from the screen's build to its release. Main thread only.
#include <cstdint>

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "ui/Button.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kPuzzleCountdownLength = 1500;  // frames before Skip unlocks
constexpr int32_t kPuzzleCountdownBar = 1281;
constexpr int32_t kPuzzleClickSfx = 8;

enum TPuzzleButton : int32_t { kPuzzleSkip = 0, kPuzzleExit = 1, kPuzzleHint = 2, kPuzzleReset = 3 };
constexpr int32_t kPuzzleButtonCount = 4;

// Texts of the controls.
constexpr int32_t kTextSkip = 131;
constexpr int32_t kTextHint = 888;
constexpr int32_t kTextReset = 889;
constexpr int32_t kTextExitQuestion = 887;
constexpr int32_t kTextResetQuestion = 890;
constexpr int32_t kTextSkipQuestion = 891;

// What sets one puzzle screen's controls apart.
struct TPuzzleScreenDesc {
    int32_t screenState;  // 3, 4 or 5
    // Log lines of the clicks and of the exit answer; null writes none.
    const char* hintClickLine;
    const char* exitClickLine;
    const char* skipClickLine;
    const char* resetClickLine;
    const char* exitAnswerLine;
    int32_t hasReset;
    // The order in which the buttons get the mouse (kPuzzleButtonCount entries; kNone ends early).
    int32_t buttonOrder[kPuzzleButtonCount];
    // 1: the hint stands at (512, 339), centred both ways; 0: where a plain message stands.
    int32_t hintCentred;
    // The Hint label's place against the button's centre.
    int32_t hintLabelDx, hintLabelDy;
    // The hint texts of the open riddle, level or layout.
    int32_t (*hintCount)();
    int32_t (*hintText)(int32_t index);
    // Puts back what the player holds (a tile, a piece); null when the screen holds nothing.
    void (*dropHeld)();
    // Releases everything the screen's build bound.
    void (*releaseAll)();
    // The answers "Yes" to Skip and Reset; resetAnswer null without Reset.
    void (*skipAnswer)(TApplication* application);
    void (*resetAnswer)(TApplication* application);
};

class TPuzzleControls {
public:
    // Skip (disabled), Exit, Hint and, when the screen has it, Reset set up, the bar bound with
    // its first frame. The hint counter is the screen's to reset or keep.
    void Build(const TPuzzleScreenDesc* desc);
    // Every sprite of the buttons and the bar released.
    void Release();

    // The countdown's frames left: at 0 or below a disabled Skip is enabled; above 0 an enabled
    // Skip is disabled again and the bar shows how much of the countdown has passed.
    void UpdateSkip(int32_t remaining);

    // Each in a group of its own: the button with its label (Skip also with the bar while it
    // is disabled).
    void DrawSkip(TRenderList* list);
    void DrawExit(TRenderList* list);
    void DrawHint(TRenderList* list);
    void DrawReset(TRenderList* list);

    // The mouse to the buttons in the screen's order, up to the first that has the pointer over
    // it (returns 1 then); nothing while the open puzzle is solved.
    int32_t HandleButtons(const TMouseState& mouse);

    TButton* GetButton(int32_t which);
    TSprite* GetBar() { return &m_bar; }
    const TPuzzleScreenDesc* GetDesc() const { return m_desc; }

    int32_t hintCounter = 0;  // hint boxes shown so far

    // The click handlers of the four buttons (the owner is found by the button's user value).
    static void OnSkip(TApplication* application, TButton* button);
    static void OnExit(TApplication* application, TButton* button);
    static void OnHint(TApplication* application, TButton* button);
    static void OnReset(TApplication* application, TButton* button);

private:
    void DrawLabel(TRenderList* list, TButton& button, int32_t text, int32_t dx, int32_t dy);

    const TPuzzleScreenDesc* m_desc = nullptr;
    TButton m_buttons[kPuzzleButtonCount];
    TSprite m_bar;
};

// The enter handler's shape: builds when the puzzle was newly opened (its entered flag), else
// nothing (the return from a message box).
void EnterPuzzleScreen(void (*build)());
// The leave handler's shape: puts back what the player holds, then releases everything when
// the puzzle was closed (its left flag), else nothing (a message box opening over it).
void LeavePuzzleScreen(const TPuzzleScreenDesc& desc);

// The tail of every puzzle frame, after the screen has filled its list: the cursor, the list
// drawn and the frame presented, then the scripts, the event detectors and the event sounds.
struct TPuzzleTailStep {
    const char* name;
    void (*run)(TRenderList* list, TApplication* application);
};
void RunPuzzleFrameTail(TRenderList* list, TApplication* application);
// The game's steps, in order (count through the argument).
const TPuzzleTailStep* GetPuzzleFrameTail(int32_t* count);
// Runs another table of steps (tests); null gives the game's back.
void UsePuzzleFrameTail(const TPuzzleTailStep* steps, int32_t count);
