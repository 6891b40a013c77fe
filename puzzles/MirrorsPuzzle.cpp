/*
 * Runs a light-beam puzzle on a grid, where the player places, turns and lifts pieces until the
 * beam arrives at the top in the right colour. On each Update, Compose rebuilds the board from the
 * layout and the player's changes, TraceBeam overwrites it with lit values, and IsWon reads those.
 * The order matters, as gates are decided from unlit pieces and the win from lit cells.
 * PlacePiece, Rotate and Lift change the layers beneath the board, so their effect shows after the
 * next Compose.
 */
#include "puzzles/MirrorsPuzzle.h"

#include "core/Log.h"
#include "puzzles/Puzzles.h"

// Indexed by cell value. The mirror groups 19 to 34 and 35 to 50 share their pictures, as do the
// lit splitters 55 to 66 in all three colours, so different values can look the same.
const int32_t kMirrorsCellLooks[kMirrorsCellValueCount] = {
    /*  0 */ kNoAnimation,
    /*  1 */ 1318, 1306, 1317, 1305, 1316, 1304, 1315, 1312, 1309, 1314, 1313, 1311, 1310, 1308, 1307,
    /* 16 */ kNoAnimation, 1349, kNoAnimation,
    /* 19 */ 1332, 1320, 1324, 1328, 1335, 1323, 1327, 1331, 1334, 1322, 1326, 1330, 1333, 1321, 1325, 1329,
    /* 35 */ 1332, 1320, 1324, 1328, 1335, 1323, 1327, 1331, 1334, 1322, 1326, 1330, 1333, 1321, 1325, 1329,
    /* 51 */ 1340, 1339, 1338, 1337, 1344, 1343, 1342, 1341, 1344, 1343, 1342, 1341, 1344, 1343, 1342, 1341,
    /* 67 */ 1299, 1301, 1300, 1302, 1346,
};
static_assert(kMirrorsCellValueCount == kMirrorsValueCount, "one picture per cell value");

namespace {

constexpr int32_t kSourceCol = 8, kSourceRow = 19;
constexpr int32_t kConverterCol = 8, kConverterRow = 9;
constexpr int32_t kOpposite[4] = {kBeamDown, kBeamUp, kBeamLeft, kBeamRight};

// board is rebuilt on each Update, while cover and player are the lasting record of the player's
// changes. Tracing writes lit values only to board, so player holds unlit pieces and can be turned
// while a beam is on them.
struct TMirrorsRecord {
    int32_t board[kMirrorsCells] = {};
    int32_t cover[kMirrorsCells] = {};   // kNone, or 0 where the layout's piece is hidden
    int32_t player[kMirrorsCells] = {};  // kNone, or the value of the player's piece
    TBeam beams[kMaxBeams] = {};
    int32_t beamCount = 0;
    int32_t processedCount = 0;
    int32_t droppedCount = 0;
    int32_t done = 0;
    int32_t layout = 0;
};
TMirrorsRecord g_mirrors;
const TMirrorsLayout* g_layouts = kMirrorsLayouts;

const TMirrorsLayout& Layout() { return g_layouts[g_mirrors.layout]; }

int32_t CellIndex(int32_t col, int32_t row) {
    if (col < 0 || col >= kMirrorsColumns || row < 0 || row >= kMirrorsRows) return kNoMirrorsCell;
    return row * kMirrorsColumns + col;
}

bool IsVertical(int32_t direction) { return direction == kBeamUp || direction == kBeamDown; }

// Mirrors by orientation: the direction a beam moving up, down, right, left leaves in; kNone
// where it meets the back of the mirror.
constexpr int32_t kMirrorTurns[4][4] = {
    /* 0 */ {kNone, kBeamLeft, kBeamUp, kNone},
    /* 1 */ {kNone, kBeamRight, kNone, kBeamUp},
    /* 2 */ {kBeamRight, kNone, kNone, kBeamDown},
    /* 3 */ {kBeamLeft, kNone, kBeamDown, kNone},
};

// Splitters 51-54: the direction a beam must move in to be parted, and the two it leaves in.
struct TSplit {
    int32_t in, first, second;
};
constexpr TSplit kSplits[4] = {
    /* 51 */ {kBeamDown, kBeamRight, kBeamLeft},
    /* 52 */ {kBeamRight, kBeamUp, kBeamDown},
    /* 53 */ {kBeamUp, kBeamRight, kBeamLeft},
    /* 54 */ {kBeamLeft, kBeamUp, kBeamDown},
};

// Converters 67-70 and the source mark 71: the colour a beam of colour c goes on in, crossing
// vertically (index 0) or sideways (1); kNone where it stops.
constexpr int32_t kRecolour[5][3][2] = {
    /* 67 */ {{1, 2}, {1, kNone}, {kNone, 2}},
    /* 68 */ {{2, 1}, {kNone, 1}, {2, kNone}},
    /* 69 */ {{1, 2}, {1, kNone}, {kNone, 2}},
    /* 70 */ {{2, 1}, {kNone, kNone}, {2, kNone}},
    /* 71 */ {{kNone, kNone}, {kNone, 1}, {kNone, kNone}},
};

// Crossing values 7-15 by (colour of the vertical beam, colour of the horizontal beam).
constexpr int32_t kCrossing[3][3] = {{7, 10, 11}, {12, 8, 13}, {14, 15, 9}};
// The inverse of kCrossing, to be changed together with it: 13 is entry 6, vertical colour 1 and
// horizontal colour 2, and kCrossing[1][2] is 13.
constexpr int32_t kCrossVertical[9] = {0, 1, 2, 0, 0, 1, 1, 2, 2};    // of value 7 + i
constexpr int32_t kCrossHorizontal[9] = {0, 1, 2, 1, 2, 0, 2, 0, 1};

// Values 1 to 6: odd is vertical, even horizontal, and each colour adds 2, so a horizontal beam of
// colour 1 is 2 + 2 = 4.
int32_t SingleBeam(int32_t direction, int32_t colour) { return (IsVertical(direction) ? 1 : 2) + 2 * colour; }

int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

// A mirror value 19-34 or 35-50 as its base (19 or 35), orientation and light (-1 unlit).
bool MirrorParts(int32_t value, int32_t* base, int32_t* orientation, int32_t* light) {
    // Each group has four light levels of four orientations: 28 is 9 past 19, so orientation 1 and
    // light 9 / 4 - 1 = 1.
    if (value >= 19 && value <= 50) {
        *base = value < 35 ? 19 : 35;
        *orientation = (value - *base) % 4;
        *light = (value - *base) / 4 - 1;
        return true;
    }
    return false;
}

void QueueBeam(int32_t cell, int32_t direction, int32_t colour) {
    // Beams already run keep their slots, so the limit covers the whole trace, not just the beams
    // waiting. TraceBeam logs how many were dropped.
    if (g_mirrors.beamCount >= kMaxBeams) {
        ++g_mirrors.droppedCount;
        return;
    }
    g_mirrors.beams[g_mirrors.beamCount++] = TBeam{cell, direction, colour};
}

// Follows one beam in a straight line, lighting cells until it leaves the board or meets a cell it
// cannot pass. A turn, a split or a change of colour ends it, and what comes out is queued as new
// beams starting in the next cell.
void RunBeam(TBeam beam) {
    int32_t cell = beam.cell;
    int32_t value = g_mirrors.board[cell];
    while (TMirrorsPuzzle::CanPass(value, beam.direction)) {
        g_mirrors.board[cell] = TMirrorsPuzzle::GetLitValue(value, beam.direction, beam.colour);
        cell = TMirrorsPuzzle::Step(cell, beam.direction);
        if (cell == kNoMirrorsCell) return;  // it leaves the board
        value = g_mirrors.board[cell];
    }
    TBeamExit exits[2];
    const int32_t count = TMirrorsPuzzle::GetExits(value, beam.direction, beam.colour, exits);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t next = TMirrorsPuzzle::Step(cell, exits[i].direction);
        if (next != kNoMirrorsCell) QueueBeam(next, exits[i].direction, exits[i].colour);
    }
    // Lit from the value found on arrival, the same one GetExits judged. Once lit, a mirror or
    // splitter has no exits for the rest of the trace, so later beams stop there and loops end.
    g_mirrors.board[cell] = TMirrorsPuzzle::GetLitValue(value, beam.direction, beam.colour);
}

void WriteCells(const TMirrorsCell* cells, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t cell = CellIndex(cells[i].col, cells[i].row);
        if (cell != kNoMirrorsCell) g_mirrors.board[cell] = cells[i].value;
    }
}

int32_t CellValue(int32_t col, int32_t row) {
    const int32_t cell = CellIndex(col, row);
    return cell == kNoMirrorsCell ? kCellWall : g_mirrors.board[cell];
}

}  // namespace

void TMirrorsPuzzle::OnEnter(TApplication*) {}
void TMirrorsPuzzle::OnExit(TApplication*) {}

void TMirrorsPuzzle::Update(TApplication* application) {
    Compose();
    TraceBeam();
    if (TPuzzles::HasCurrent() && !TPuzzles::IsCurrentSolved() && IsWon()) TPuzzles::Finish(1, application);
}

void TMirrorsPuzzle::SetUp(int32_t layout) {
    if (layout < 0 || layout >= kMirrorsLayoutCount) return;
    for (int32_t i = 0; i < kMirrorsCells; ++i) {
        g_mirrors.board[i] = kNone;
        g_mirrors.cover[i] = kNone;
        g_mirrors.player[i] = kNone;
    }
    g_mirrors.done = 0;
    g_mirrors.layout = layout;
    g_mirrors.beamCount = g_mirrors.processedCount = g_mirrors.droppedCount = 0;
}

int32_t TMirrorsPuzzle::GetLayout() { return g_mirrors.layout; }
void TMirrorsPuzzle::SetDone() { g_mirrors.done = 1; }
int32_t TMirrorsPuzzle::IsDone() { return g_mirrors.done; }

void TMirrorsPuzzle::Compose() {
    const TMirrorsLayout& layout = Layout();
    for (int32_t& v : g_mirrors.board) v = kCellFloor;
    WriteCells(layout.base, layout.baseCount);
    if (g_mirrors.done) {
        WriteCells(layout.solved, layout.solvedCount);
        return;
    }
    WriteCells(layout.open, layout.openCount);
    // Cover goes under player: Rotate on a layout piece sets both for the same cell, and the
    // turned piece has to win.
    for (int32_t i = 0; i < kMirrorsCells; ++i)
        if (g_mirrors.cover[i] != kNone) g_mirrors.board[i] = g_mirrors.cover[i];
    for (int32_t i = 0; i < kMirrorsCells; ++i)
        if (g_mirrors.player[i] != kNone) g_mirrors.board[i] = g_mirrors.player[i];
    for (int32_t i = 0; i < layout.gateCount; ++i) {
        const TMirrorsGate& g = layout.gates[i];
        // Gates come last because they look at the composed cells: an unlit mirror on the plate
        // closes the gate, anything else opens it. After tracing, a lit mirror's value would be at
        // least 4 higher and fail this test.
        const int32_t plate = CellValue(g.plateCol, g.plateRow);
        const int32_t gate = CellIndex(g.gateCol, g.gateRow);
        if (gate == kNoMirrorsCell) continue;
        g_mirrors.board[gate] = plate >= kCellMirror && plate <= kCellMirror + 3 ? kCellClosedGate : kCellOpenGate;
    }
}

void TMirrorsPuzzle::TraceBeam() {
    g_mirrors.beamCount = 0;
    g_mirrors.droppedCount = 0;
    QueueBeam(CellIndex(kSourceCol, kSourceRow - 1), kBeamUp, 0);
    // RunBeam queues more beams while this loop runs, so beamCount must be read again on each
    // pass. Beams run in the order queued, which decides which of them lights a mirror first.
    for (int32_t i = 0; i < g_mirrors.beamCount; ++i) RunBeam(g_mirrors.beams[i]);
    g_mirrors.processedCount = g_mirrors.beamCount;
    if (g_mirrors.droppedCount > 0)
        WriteLog("Mirrors beam: %d beams past the %d the trace holds were dropped", g_mirrors.droppedCount, kMaxBeams);
}

int32_t TMirrorsPuzzle::IsAllowedCell(int32_t col, int32_t row) {
    const TMirrorsLayout& layout = Layout();
    for (int32_t i = 0; i < layout.allowedCount; ++i)
        if (layout.allowed[i].col == col && layout.allowed[i].row == row) return 1;
    return 0;
}

int32_t TMirrorsPuzzle::PlacePiece(int32_t col, int32_t row, int32_t kind) {
    const int32_t cell = CellIndex(col, row);
    if (cell == kNoMirrorsCell) return 0;
    switch (kind) {
    case kPieceSource:
        if (col != kSourceCol || row != kSourceRow) return 0;
        g_mirrors.player[cell] = kCellSource;
        return 1;
    case kPieceMirror:
    case kPieceSplitter:
        // Values up to 15 are floor with or without light on it, so a beam across the cell does
        // not prevent placing a piece.
        if (!IsAllowedCell(col, row) || g_mirrors.board[cell] < kCellFloor || g_mirrors.board[cell] > 15) return 0;
        g_mirrors.player[cell] = kind == kPieceMirror ? kCellMirror : kCellSplitter;
        return 1;
    case kPieceConverter:
        if (col != kConverterCol || row != kConverterRow) return 0;
        g_mirrors.player[cell] = kCellConverter;
        return 1;
    default:
        return 0;
    }
}

int32_t TMirrorsPuzzle::Rotate(int32_t col, int32_t row) {
    const int32_t cell = CellIndex(col, row);
    if (cell == kNoMirrorsCell) return 0;
    if (g_mirrors.player[cell] != kNone) {
        const int32_t turned = GetTurned(g_mirrors.player[cell]);
        if (turned == kNone) return 0;
        g_mirrors.player[cell] = turned;
        return 1;
    }
    // The layout itself is constant, so cover hides its piece and a turned copy goes into player.
    // GetTurned recognises the board's piece by its unlit value, as Compose writes it.
    const int32_t turned = GetTurned(g_mirrors.board[cell]);
    if (turned == kNone) return 0;
    g_mirrors.cover[cell] = 0;
    g_mirrors.player[cell] = turned;
    return 1;
}

int32_t TMirrorsPuzzle::Lift(int32_t col, int32_t row) {
    const int32_t cell = CellIndex(col, row);
    if (cell == kNoMirrorsCell) return 0;
    auto liftable = [](int32_t v) {
        return (v >= kCellMirror && v <= kCellMirror + 3) || (v >= kCellSplitter && v <= kCellSplitter + 3);
    };
    if (g_mirrors.player[cell] != kNone) {
        if (!liftable(g_mirrors.player[cell])) return 0;
        // If Rotate made this piece from a layout piece, cover still hides the original and the
        // cell is left empty.
        g_mirrors.player[cell] = kNone;
        return 1;
    }
    if (!liftable(g_mirrors.board[cell])) return 0;
    g_mirrors.cover[cell] = 0;
    return 1;
}

int32_t TMirrorsPuzzle::CellAtPoint(int32_t x, int32_t y, int32_t* col, int32_t* row) {
    *col = *row = kNone;
    // Tested before dividing: a division truncates toward zero, so a point just left of or above
    // the board would give column or row 0.
    if (x < kMirrorsBoardX || y < kMirrorsBoardY) return 0;
    const int32_t c = (x - kMirrorsBoardX) / kMirrorsCellPixels, r = (y - kMirrorsBoardY) / kMirrorsCellPixels;
    if (c >= kMirrorsColumns || r >= kMirrorsRows) return 0;
    *col = c;
    *row = r;
    return 1;
}

int32_t TMirrorsPuzzle::GetCell(int32_t col, int32_t row) { return CellValue(col, row); }

int32_t TMirrorsPuzzle::IsWon() {
    if (g_mirrors.done) return 1;
    // Layout 2 needs both targets. The target methods call back here only for other layouts, so
    // the calls cannot loop.
    if (g_mirrors.layout == 2) return IsFirstTargetLit() && IsSecondTargetLit();
    const int32_t top = CellValue(8, 0);
    // A vertical beam of colour 0, alone (1) or crossed by a sideways beam of colour 0 (7).
    return top == 1 || top == 7;
}

int32_t TMirrorsPuzzle::IsFirstTargetLit() {
    if (g_mirrors.layout != 2) return IsWon();
    return g_mirrors.done || CellValue(2, 0) == 5;
}

int32_t TMirrorsPuzzle::IsSecondTargetLit() {
    if (g_mirrors.layout != 2) return IsWon();
    return g_mirrors.done || CellValue(14, 0) == 3;
}

int32_t TMirrorsPuzzle::GetBeamCount() { return g_mirrors.beamCount; }
int32_t TMirrorsPuzzle::GetDroppedBeams() { return g_mirrors.droppedCount; }

int32_t TMirrorsPuzzle::Step(int32_t cell, int32_t direction) {
    if (cell < 0 || cell >= kMirrorsCells) return kNoMirrorsCell;
    // Going through column and row keeps a step off the right edge from landing at the start of
    // the next row.
    const int32_t col = cell % kMirrorsColumns, row = cell / kMirrorsColumns;
    switch (direction) {
    case kBeamUp: return CellIndex(col, row - 1);
    case kBeamDown: return CellIndex(col, row + 1);
    case kBeamRight: return CellIndex(col + 1, row);
    case kBeamLeft: return CellIndex(col - 1, row);
    default: return kNoMirrorsCell;
    }
}

int32_t TMirrorsPuzzle::CanPass(int32_t value, int32_t direction) {
    if (value == kCellFloor || value == kCellOpenGate) return 1;
    // A lone beam can be crossed but not run along: a beam on the same axis stops there, and a
    // crossing, 7 to 15, stops every beam.
    if (value == 1 || value == 3 || value == 5) return !IsVertical(direction);
    if (value == 2 || value == 4 || value == 6) return IsVertical(direction);
    return 0;
}

// Returns how many exits were written; exits needs room for two, as a splitter fills both. With 0
// the beam ends in this cell.
int32_t TMirrorsPuzzle::GetExits(int32_t value, int32_t direction, int32_t colour, TBeamExit* exits) {
    if (direction < 0 || direction > 3 || colour < 0 || colour > 2) return 0;
    int32_t base, orientation, light;
    if (MirrorParts(value, &base, &orientation, &light)) {
        if (light != -1 || kMirrorTurns[orientation][direction] == kNone) return 0;
        exits[0] = TBeamExit{kMirrorTurns[orientation][direction], colour};
        return 1;
    }
    if (value >= kCellSplitter && value <= kCellSplitter + 3) {
        const TSplit& s = kSplits[value - kCellSplitter];
        if (direction != s.in) return 0;
        exits[0] = TBeamExit{s.first, colour};
        exits[1] = TBeamExit{s.second, colour};
        return 2;
    }
    if (value >= kCellConverter && value <= kCellSource) {
        const int32_t to = kRecolour[value - kCellConverter][colour][IsVertical(direction) ? 0 : 1];
        if (to == kNone) return 0;
        exits[0] = TBeamExit{direction, to};
        return 1;
    }
    return 0;
}

int32_t TMirrorsPuzzle::GetLitValue(int32_t value, int32_t direction, int32_t colour) {
    if (direction < 0 || direction > 3 || colour < 0 || colour > 2) return value;
    const bool vertical = IsVertical(direction);
    if (value == kCellFloor || value == kCellOpenGate) {
        if (value == kCellOpenGate && colour == 1) return vertical ? 1 : 2;
        return SingleBeam(direction, colour);
    }
    if (value >= 1 && value <= 6) {
        const bool beamVertical = value % 2 == 1;
        const int32_t beamColour = (value - 1) / 2;
        // On the same axis both values are odd or both even, so the larger has the higher colour:
        // 1 met by a vertical beam of colour 2 becomes 5. Otherwise they cross: 3 met sideways by
        // colour 2 gives kCrossing[1][2], which is 13.
        if (beamVertical == vertical) return Max(value, SingleBeam(direction, colour));
        return beamVertical ? kCrossing[beamColour][colour] : kCrossing[colour][beamColour];
    }
    if (value >= 7 && value <= 15) {
        // These three cases must stay ahead of the general rule, which gives other results: 8 met
        // sideways by colour 2 becomes 12 here, but would be 13 below.
        if (colour == 2 && value == 8 && !vertical) return 12;
        if (colour == 1 && value == 11 && vertical) return 12;
        if (colour == 2 && value == 12) return direction == kBeamUp ? 14 : 12;
        // The beam can only raise the colour on its own axis: 10 is (0, 1), and a vertical beam of
        // colour 2 makes it (2, 1), which is 15.
        int32_t v = kCrossVertical[value - 7], h = kCrossHorizontal[value - 7];
        if (vertical) v = Max(v, colour);
        else h = Max(h, colour);
        return kCrossing[v][h];
    }
    int32_t base, orientation, light;
    if (MirrorParts(value, &base, &orientation, &light)) {
        if (colour == 1 && value == 39 && direction == kBeamLeft) return 35;
        // A mirror takes light only on its reflecting side and from a higher colour than it has:
        // unlit 20, hit by colour 1 moving up, becomes 19 + 1 + 8 = 28.
        if (kMirrorTurns[orientation][direction] != kNone && colour > light) return base + orientation + 4 * (colour + 1);
        return value;
    }
    if (value >= kCellSplitter && value <= kCellSplitter + 3)
        return direction == kSplits[value - kCellSplitter].in ? value + 4 * (colour + 1) : value;
    if (value == kCellConverter || value == kCellConverter + 1) return value + 2;
    return value;
}

int32_t TMirrorsPuzzle::GetTurned(int32_t value) {
    // Mirrors step down through their four values and splitters step up, both wrapping round.
    // Gates and the source turn into themselves, which Rotate counts as success, while lit pieces
    // give kNone.
    if (value >= kCellMirror && value <= kCellMirror + 3) return value == kCellMirror ? kCellMirror + 3 : value - 1;
    if (value >= kCellSplitter && value <= kCellSplitter + 3) return value == kCellSplitter + 3 ? kCellSplitter : value + 1;
    if (value == kCellConverter) return kCellConverter + 1;
    if (value == kCellConverter + 1) return kCellConverter;
    if (value == kCellOpenGate || value == kCellClosedGate || value == kCellSource) return value;
    return kNone;
}

// The table is kept by pointer, so it must outlive its use, and it needs kMirrorsLayoutCount
// entries, as SetUp checks against that count. Null goes back to the built-in table.
void TMirrorsPuzzle::UseLayouts(const TMirrorsLayout* layouts) { g_layouts = layouts ? layouts : kMirrorsLayouts; }

int32_t CombineMirrorPieces(int32_t kindA, int32_t kindB) {
    if ((kindA == kPieceHalfA && kindB == kPieceHalfB) || (kindA == kPieceHalfB && kindB == kPieceHalfA)) return kPieceSource;
    return kNone;
}
