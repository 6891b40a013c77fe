#pragma once
// The puzzles' level data: the three word riddles, the three shuffle boards and levels with the
// nine block shapes, and the three mirrors layouts. The tables are written by hand under
// data/puzzles/ and turned into the definitions of this header when the game is built (the
// converter in tools/convert checks every row), so they are constant for the whole run and no
// file is read at run time. The logic, the screens and the data builder read them.
#include <cstdint>

#include "core/None.h"

// ---- Word riddles --------------------------------------------------------------------------
constexpr int32_t kWordRiddleCount = 3;
constexpr int32_t kMaxRiddleTiles = 16;
constexpr int32_t kMaxRiddleSlots = 16;
constexpr int32_t kMaxRiddleHints = 4;
constexpr int32_t kNoHangSlot = kNone;

struct TRiddleTile {
    int32_t tileClass;       // 0, 1 or 2: the tile goes only into slots of its class
    int32_t homeX, homeY;    // its place in the tray, pixels
    int32_t dragX, dragY;    // added to the centred position while it is dragged
    int32_t trayLook;        // animations; kNoAnimation where the tile has none
    int32_t trayHitMask;
    int32_t heldLook;
    int32_t rightLook;       // in its target slot; its frame size also centres the drag
    int32_t placedHitMask;
    int32_t wrongLook;       // in another slot of its class
    int32_t flagALook;       // in a wrong slot with flag A, when it has no wrong look
    int32_t flagBLook;       // in a wrong slot with flag B, when it has no wrong look
    int32_t target;          // the slot it belongs in
    int32_t letter;          // the letter drawn on it (ASCII), for the pictures
};

struct TRiddleSlot {
    int32_t slotClass;
    int32_t x, y;            // pixels
    int32_t tileX, tileY;    // a tile in the slot is drawn at (x + tileX, y + tileY)
    int32_t hitMask;         // animation, drawn at (x, y) for the drop test
    int32_t flagA, flagB;    // which wrong look a tile without one shows here
    int32_t hangsUnder;      // the slot it hangs under, kNoHangSlot for none: a tile is taken
                             // only while that slot holds its right tile, and it is sent home
                             // when the tile above is lifted
};

struct TWordRiddle {
    int32_t tileCount;
    int32_t slotCount;
    int32_t background;
    int32_t hintCount;
    int32_t hints[kMaxRiddleHints];  // text ids
    TRiddleTile tiles[kMaxRiddleTiles];
    TRiddleSlot slots[kMaxRiddleSlots];
};

extern const TWordRiddle kWordRiddles[kWordRiddleCount];

// ---- Shuffle ---------------------------------------------------------------------------------
constexpr int32_t kShuffleLevelCount = 3;
constexpr int32_t kShuffleShapeCount = 9;
constexpr int32_t kMaxShuffleCells = 1000;
constexpr int32_t kMaxShuffleBlocks = 12;
constexpr int32_t kMaxShuffleItems = 8;
constexpr int32_t kMaxShuffleHints = 3;
constexpr int32_t kShuffleWall = 0;
constexpr int32_t kShuffleFree = kNone;
constexpr int32_t kShuffleTaken = 1;

struct TShuffleShape {
    int32_t width, height;
    int32_t mask[4];  // row-major over width x height, 1 filled
};

struct TShuffleBoard {
    int32_t width, height;
    int32_t cells[kMaxShuffleCells];  // row-major: kShuffleWall or kShuffleFree
};

enum TShuffleBlockType : int32_t { kBlockFree = 0, kBlockLocked = 1, kBlockBoulder = 2 };
enum TShuffleItemType : int32_t { kItemKey = 0, kItemTool = 1 };

struct TShuffleBlockDef {
    int32_t id;  // equals its index in the level
    int32_t type;
    int32_t shape;
    int32_t startCol, startRow;
    int32_t normalLook, highlightLook, lockedLook;  // kNoAnimation where none
};

struct TShuffleItemDef {
    int32_t id;
    int32_t type;
    int32_t targetBlock;  // keys: the block they unlock; tools: kNone
    int32_t homeX, homeY;
    int32_t look, hoverLook;
};

struct TShuffleLevel {
    int32_t background;
    TShuffleBlockDef blocks[kMaxShuffleBlocks];
    int32_t blockCount;
    TShuffleItemDef items[kMaxShuffleItems];
    int32_t itemCount;
    int32_t keyBlock;
    int32_t targetCol, targetRow;
    int32_t marker;               // animation of the target marker
    int32_t originX, originY;     // pixel of cell (0, 0)
    int32_t cellSize;             // pixels
    int32_t hintCount;
    int32_t hints[kMaxShuffleHints];
};

extern const TShuffleShape kShuffleShapes[kShuffleShapeCount];
extern const TShuffleBoard kShuffleBoards[kShuffleLevelCount];
extern const TShuffleLevel kShuffleLevels[kShuffleLevelCount];

// ---- Mirrors ---------------------------------------------------------------------------------
constexpr int32_t kMirrorsLayoutCount = 3;
constexpr int32_t kMaxMirrorsBase = 17 * 20;  // at most one entry per cell of the board
constexpr int32_t kMaxMirrorsOpen = 12;
constexpr int32_t kMaxMirrorsSolved = 20;
constexpr int32_t kMaxMirrorsAllowed = 64;
constexpr int32_t kMaxMirrorsGates = 8;
constexpr int32_t kMaxMirrorsPieces = 20;
constexpr int32_t kMaxMirrorsHints = 2;

struct TMirrorsCell {
    int32_t col, row, value;
};

struct TMirrorsPlace {
    int32_t col, row;
};

// A mirror standing on the plate closes the gate.
struct TMirrorsGate {
    int32_t plateCol, plateRow;
    int32_t gateCol, gateRow;
};

enum TMirrorsPieceKind : int32_t {
    kPieceSource = 0,
    kPieceMirror = 1,
    kPieceSplitter = 2,
    kPieceConverter = 3,
    kPieceHalfA = 4,
    kPieceHalfB = 5,
};

struct TMirrorsPieceDef {
    int32_t kind;
    int32_t onBoard;         // 1: the open list stands it at (col, row)
    int32_t col, row;        // kNone for a tray piece
    int32_t homeX, homeY;    // its place in the tray
};

struct TMirrorsLamp {
    int32_t look;            // kNoAnimation when the layout has no such lamp
    int32_t x, y;
};

struct TMirrorsLayout {
    int32_t background;
    TMirrorsLamp lamps[2];
    int32_t hintCount;
    int32_t hints[kMaxMirrorsHints];
    int32_t baseCount;
    TMirrorsCell base[kMaxMirrorsBase];      // walls, fixed mirrors, the source mark
    int32_t openCount;
    TMirrorsCell open[kMaxMirrorsOpen];      // while not done: pre-placed pieces, gates
    int32_t solvedCount;
    TMirrorsCell solved[kMaxMirrorsSolved];  // once done, in place of the open list
    int32_t allowedCount;
    TMirrorsPlace allowed[kMaxMirrorsAllowed];  // where mirrors and splitters may stand
    int32_t gateCount;
    TMirrorsGate gates[kMaxMirrorsGates];
    int32_t pieceCount;
    TMirrorsPieceDef pieces[kMaxMirrorsPieces];
};

extern const TMirrorsLayout kMirrorsLayouts[kMirrorsLayoutCount];

// The picture of each board cell value 0..71 (TMirrorsPuzzle's values); kNoAnimation for floor,
// open gates and walls, which the layout's background shows. Fixed mirrors look like the
// player's, and lit splitters of one orientation share a picture whatever the colour.
constexpr int32_t kMirrorsCellValueCount = 72;
extern const int32_t kMirrorsCellLooks[kMirrorsCellValueCount];
