#pragma once
// The mirrors puzzle's screen (state 5, puzzles 2, 5 and 8): the board the logic composes and
// traces (puzzles/MirrorsPuzzle.h) drawn cell by cell, the target lamps, a tray of pieces beside
// the board, and the shared puzzle controls. The player drags pieces from the tray onto cells,
// drags placed pieces elsewhere and clicks a cell to turn its piece; the screen keeps the
// pieces' pictures and places and hands each act to the logic, which accepts or refuses it.
// Built when a layout is opened, released when it is closed. One static record; main thread only.
#include <cstdint>

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "screens/PuzzleControls.h"
#include "ui/MouseState.h"

class TApplication;

constexpr int32_t kMirrorsFrame = 1280;  // drawn over the background, clear inside
constexpr int32_t kMirrorsMoveSfx = 6;   // a piece taken or set down
constexpr int32_t kMirrorsTurnSfx = 7;
constexpr int32_t kMirrorsDragPixels = 2;  // a press moved this far picks a piece up

enum TMirrorsPieceState : int32_t {
    kPieceOnBoard = 0,
    kPieceInTray = 1,
    kPieceDragged = 2,
    kPieceFree = 4,
};

class TMirrorsPuzzleScreen {
public:
    // Screen hooks of state 5.
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    static TRenderList* GetRenderList();

    // The input of state 5: the button going down, held and released (none of the three while
    // the puzzle is solved), then the buttons, which answer 1 when one took the mouse.
    static void SetPressPoint(int32_t x, int32_t y);
    static void OnDrag(int32_t x, int32_t y);
    static void OnMouseUp(int32_t x, int32_t y);
    static int32_t HandleButtons(const TMouseState& mouse);

    // 1 when the piece is hit at the point: a piece on the board by its cell (the cell comes
    // back through col and row), a tray piece by its picture's frame.
    static int32_t HitPiece(int32_t piece, int32_t x, int32_t y, int32_t* col, int32_t* row);

    // What tests and plays look at.
    static int32_t GetLayout();  // -1 while nothing is built
    static int32_t GetPieceCount();
    static int32_t GetPieceKind(int32_t piece);
    static int32_t GetPieceState(int32_t piece);
    static int32_t GetPieceCol(int32_t piece);
    static int32_t GetPieceRow(int32_t piece);
    static int32_t GetPieceX(int32_t piece);
    static int32_t GetPieceY(int32_t piece);
    static int32_t GetDragged();
    static TPuzzleControls* GetControls();
    static const TPuzzleScreenDesc& GetDesc();
    // Everything released, back to the start (tests).
    static void Reset();
};
