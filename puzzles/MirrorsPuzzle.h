#pragma once
// The mirrors puzzle's logic (state 5, puzzles 2, 5 and 8): a board of 17 columns and 20 rows
// on which a beam leaves the source at the bottom, runs straight over floor, is turned by
// mirrors, parted by splitters, recoloured by the converter and stopped by walls, closed gates
// and whatever it cannot cross. Every update composes the board anew from the layout and the
// player's pieces, traces the beam over it (which marks the cells it lit) and finishes the
// puzzle when the layout's targets are lit. The screen draws GetCell and turns pointer actions
// into PlacePiece, Rotate and Lift.
// One static record, set up by TPuzzles::Enter and the screen's Reset; main thread only.
#include <cstdint>

#include "core/None.h"
#include "puzzles/PuzzleLevels.h"

class TApplication;

constexpr int32_t kMirrorsColumns = 17;
constexpr int32_t kMirrorsRows = 20;
constexpr int32_t kMirrorsCells = kMirrorsColumns * kMirrorsRows;
constexpr int32_t kMaxBeams = 100;  // queued beams of one trace; later ones are dropped
constexpr int32_t kNoMirrorsCell = kNone;
// Where the screen draws the board: cell (col, row) covers the 28-pixel square at
// (134 + 28 col, 139 + 28 row).
constexpr int32_t kMirrorsBoardX = 134;
constexpr int32_t kMirrorsBoardY = 139;
constexpr int32_t kMirrorsCellPixels = 28;

enum TBeamDirection : int32_t { kBeamUp = 0, kBeamDown = 1, kBeamRight = 2, kBeamLeft = 3 };

// Cell values of the composed board (the screen draws one picture per value).
enum TMirrorsValue : int32_t {
    kCellFloor = 0,        // 1-6 single beams, 7-15 crossings
    kCellOpenGate = 16,
    kCellClosedGate = 17,
    kCellWall = 18,
    kCellMirror = 19,      // 19-22 player mirror of orientation 0-3; +4, +8, +12 lit by colour 0-2
    kCellFixedMirror = 35, // 35-38, lit likewise up to 50
    kCellSplitter = 51,    // 51-54; lit 55-66
    kCellConverter = 67,   // 67, 68 two orientations; 69, 70 lit
    kCellSource = 71,
};
constexpr int32_t kMirrorsValueCount = 72;

// One exit of a cell for a beam: the direction it leaves in and its colour then.
struct TBeamExit {
    int32_t direction;
    int32_t colour;
};

struct TBeam {
    int32_t cell, direction, colour;
};

class TMirrorsPuzzle {
public:
    // Application hooks of state 5. Update composes and traces the board, then finishes the
    // current puzzle when it is not solved yet and the win test holds.
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);

    // Empty layers, not done; a layout outside 0..2 is ignored.
    static void SetUp(int32_t layout);
    static int32_t GetLayout();
    // The Skip answer: the solution is shown and the win test holds.
    static void SetDone();
    static int32_t IsDone();

    // The player's operations on a cell; each returns 1 when done, 0 when refused.
    // PlacePiece: the source only on (8, 19); a mirror or a splitter on an allowed cell holding
    // floor or a beam; the converter only on (8, 9).
    static int32_t PlacePiece(int32_t col, int32_t row, int32_t kind);
    // Turns the player's piece, or takes over the layout's piece there and turns it; a lit piece
    // of the layout cannot be turned.
    static int32_t Rotate(int32_t col, int32_t row);
    // Takes a player's mirror or splitter away, or hides the layout's unlit one.
    static int32_t Lift(int32_t col, int32_t row);
    static int32_t IsAllowedCell(int32_t col, int32_t row);

    // The board cell under a screen point; 0 (and kNone for both) when the point is off the
    // board, left of or above it included.
    static int32_t CellAtPoint(int32_t x, int32_t y, int32_t* col, int32_t* row);
    // The composed value (what the screen draws); kCellWall off the board.
    static int32_t GetCell(int32_t col, int32_t row);
    static int32_t IsWon();
    static int32_t IsFirstTargetLit();
    static int32_t IsSecondTargetLit();
    // The last trace: queued beams, and how many were dropped past kMaxBeams.
    static int32_t GetBeamCount();
    static int32_t GetDroppedBeams();

    // The board's rules, as tables.
    // The neighbour of a cell, kNoMirrorsCell off the board.
    static int32_t Step(int32_t cell, int32_t direction);
    static int32_t CanPass(int32_t value, int32_t direction);
    // The exits (at most two) of a beam of the colour moving in the direction that stops on the
    // value; returns their count.
    static int32_t GetExits(int32_t value, int32_t direction, int32_t colour, TBeamExit* exits);
    static int32_t GetLitValue(int32_t value, int32_t direction, int32_t colour);
    // The turn-table successor, kNone when the value cannot be turned.
    static int32_t GetTurned(int32_t value);

    // Composes and traces without the win test (the screen's build, tests).
    static void Compose();
    static void TraceBeam();

    // Plays the layouts of another table of kMirrorsLayoutCount entries (tests); null gives the
    // game's back.
    static void UseLayouts(const TMirrorsLayout* layouts);
};

// 0 when the two kinds are the halves 4 and 5 in either order (they make a source), else kNone.
int32_t CombineMirrorPieces(int32_t kindA, int32_t kindB);
