/*
 * Checks the mirrors puzzle at two levels. The table tests call static functions that take a cell
 * value, direction and colour and need no open puzzle. The fixture tests open a real puzzle,
 * change the board with PlacePiece, Rotate and Lift, and read it back through GetCell. The beam is
 * traced again by Update, so cells, gates, lamps and the win state are mostly checked after a Tick
 * that follows the change. The puzzle is reached through static calls, so its state outlives a
 * test, and the fixture has to open it afresh and put its layouts back.
 */
#include "puzzles/MirrorsPuzzle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/Application.h"
#include "puzzles/Puzzles.h"
#include "tests/support/LogCapture.h"

namespace {

// Directions name the way the beam travels, not the side it comes from: a beam moving U enters a
// cell from below.
constexpr int32_t U = kBeamUp, D = kBeamDown, R = kBeamRight, L = kBeamLeft;
// Stands for "no result" in several places: a value that cannot be turned, halves that do not
// combine, and the column and row of a point off the board.
constexpr int32_t kNo = kNone;

// Mirrors come in four orientations, 19 to 22, and each reflects two of the four directions; the
// other two meet its back and get no exit. Mirror 19 sends down to left and right to up. Fixed
// mirrors 35 to 38 reflect the same way. A converter recolours colour 0 by axis: 67 gives 1
// vertically and 2 sideways, 68 the reverse. A beam already in the colour of its axis passes
// unchanged, and the other one stops.
TEST(MirrorsTables, Exits) {
    struct Case {
        const char* name;
        int32_t value, direction, colour;
        // The order counts, because exits are compared by index: a splitter met moving vertically
        // must report right before left, and one met sideways up before down.
        std::vector<TBeamExit> exits;
    };
    const Case kCases[] = {
        {"mirror 0 moving down", 19, D, 0, {{L, 0}}},
        {"mirror 0 moving right", 19, R, 1, {{U, 1}}},
        {"mirror 0 from behind", 19, U, 0, {}},
        {"mirror 0 from behind, moving left", 19, L, 2, {}},
        {"mirror 1 moving down", 20, D, 0, {{R, 0}}},
        {"mirror 1 moving left", 20, L, 2, {{U, 2}}},
        {"mirror 1 from behind", 20, R, 0, {}},
        {"mirror 2 moving up", 21, U, 0, {{R, 0}}},
        {"mirror 2 moving left", 21, L, 1, {{D, 1}}},
        {"mirror 3 moving up", 22, U, 0, {{L, 0}}},
        {"mirror 3 moving right", 22, R, 0, {{D, 0}}},
        {"fixed mirror 0 like a mirror", 35, D, 2, {{L, 2}}},
        {"fixed mirror 1", 36, L, 0, {{U, 0}}},
        {"fixed mirror 2", 37, U, 0, {{R, 0}}},
        {"fixed mirror 3", 38, R, 1, {{D, 1}}},
        {"lit mirror", 23, D, 0, {}},
        {"lit fixed mirror", 47, D, 0, {}},
        {"splitter 51 moving down", 51, D, 0, {{R, 0}, {L, 0}}},
        {"splitter 52 moving right", 52, R, 1, {{U, 1}, {D, 1}}},
        {"splitter 53 moving up", 53, U, 2, {{R, 2}, {L, 2}}},
        {"splitter 54 moving left", 54, L, 0, {{U, 0}, {D, 0}}},
        {"splitter from another side", 53, D, 0, {}},
        {"lit splitter", 57, U, 0, {}},
        {"converter 67, colour 0 up", 67, U, 0, {{U, 1}}},
        {"converter 67, colour 0 sideways", 67, R, 0, {{R, 2}}},
        {"converter 67, colour 1 down", 67, D, 1, {{D, 1}}},
        {"converter 67, colour 2 left", 67, L, 2, {{L, 2}}},
        {"converter 67, colour 1 sideways", 67, L, 1, {}},
        {"converter 67, colour 2 up", 67, U, 2, {}},
        {"converter 68, colour 0 down", 68, D, 0, {{D, 2}}},
        {"converter 68, colour 0 left", 68, L, 0, {{L, 1}}},
        {"converter 68, colour 1 right", 68, R, 1, {{R, 1}}},
        {"converter 68, colour 2 up", 68, U, 2, {{U, 2}}},
        {"converter 68, colour 1 up", 68, U, 1, {}},
        {"lit converter 69 as 67", 69, U, 0, {{U, 1}}},
        {"lit converter 69, colour 2 right", 69, R, 2, {{R, 2}}},
        {"lit converter 70, colour 0 up", 70, U, 0, {{U, 2}}},
        {"lit converter 70, colour 0 right", 70, R, 0, {{R, 1}}},
        {"lit converter 70 has no colour-1 exit", 70, R, 1, {}},
        {"lit converter 70, colour 2 down", 70, D, 2, {{D, 2}}},
        {"source mark, colour 1 sideways", 71, L, 1, {{L, 1}}},
        {"source mark, colour 0", 71, L, 0, {}},
        {"source mark, colour 1 up", 71, U, 1, {}},
        {"wall", 18, U, 0, {}},
        {"closed gate", 17, R, 0, {}},
        {"crossing", 7, U, 0, {}},
        {"floor", 0, U, 0, {}},
    };
    for (const Case& c : kCases) {
        // Two slots are enough, as a splitter yields the most exits. The -1 fill makes an exit
        // that was counted but not written fail the comparison.
        TBeamExit exits[2] = {{-1, -1}, {-1, -1}};
        const int32_t n = TMirrorsPuzzle::GetExits(c.value, c.direction, c.colour, exits);
        // Has to be an ASSERT: the loop below indexes the expected list by n, so a count that is
        // too high would read past its end.
        ASSERT_EQ(n, static_cast<int32_t>(c.exits.size())) << c.name;
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(exits[i].direction, c.exits[i].direction) << c.name << " exit " << i;
            EXPECT_EQ(exits[i].colour, c.exits[i].colour) << c.name << " exit " << i;
        }
    }
}

// Gives the value a cell takes once a beam has entered it. On plain floor this is 1 + 2 * colour,
// plus 1 if the beam runs sideways: colour 2 moving right gives 1 + 4 + 1 = 6. Mirrors and
// splitters add 4 * (colour + 1) to their unlit value, so 19 lit by colour 2 is 19 + 12 = 31 and
// splitter 53 is 65. Converters add 2 whatever the colour. A lit mirror hit again on its face
// keeps the higher colour.
TEST(MirrorsTables, LitValues) {
    struct Case {
        const char* name;
        int32_t value, direction, colour, lit;
    };
    // Values 7 to 15 are two beams crossing, one colour for each axis: 7 is colour 0 on both, 10
    // is vertical 0 with horizontal 1, 14 is vertical 2 with horizontal 0. A higher colour
    // normally replaces the one on its own axis. The rows for 8, 11 and 12 pin results that also
    // depend on the direction: colour 2 turns 12 into 14 moving up but leaves 12 moving down.
    // Folding these into the general rule would break them.
    const Case kCases[] = {
        {"floor, vertical colour 0", 0, U, 0, 1},
        {"floor, horizontal colour 2", 0, R, 2, 6},
        {"floor, vertical colour 1", 0, D, 1, 3},
        {"open gate, colour 2", 16, U, 2, 5},
        {"open gate, colour 0 sideways", 16, R, 0, 2},
        {"open gate, colour 1 vertical: colour 0's value", 16, D, 1, 1},
        {"open gate, colour 1 sideways: colour 0's value", 16, L, 1, 2},
        {"vertical 0 crossed sideways by 0", 1, R, 0, 7},
        {"vertical 0 crossed by 2", 1, L, 2, 11},
        {"horizontal 0 crossed vertically by 1", 2, U, 1, 12},
        {"horizontal 1 crossed vertically by 2", 4, D, 2, 15},
        {"vertical 2 crossed by 1", 5, R, 1, 15},
        {"parallel: the higher colour", 1, U, 2, 5},
        {"parallel: the higher stays", 5, D, 0, 5},
        {"parallel horizontal", 4, L, 0, 4},
        {"crossing 7, colour 2 vertical", 7, U, 2, 14},
        {"crossing 7, colour 1 sideways", 7, R, 1, 10},
        {"crossing 9 keeps its colours", 9, U, 0, 9},
        {"crossing 10, colour 2 vertical", 10, D, 2, 15},
        {"crossing 8, colour 2 right", 8, R, 2, 12},
        {"crossing 8, colour 2 left", 8, L, 2, 12},
        {"crossing 8, colour 2 up: the rule", 8, U, 2, 15},
        {"crossing 11, colour 1 up", 11, U, 1, 12},
        {"crossing 11, colour 1 down", 11, D, 1, 12},
        {"crossing 11, colour 1 sideways: the rule", 11, L, 1, 11},
        {"crossing 12, colour 2 up", 12, U, 2, 14},
        {"crossing 12, colour 2 down", 12, D, 2, 12},
        {"crossing 12, colour 2 right", 12, R, 2, 12},
        {"crossing 12, colour 2 left", 12, L, 2, 12},
        {"mirror 0 lit by colour 0", 19, D, 0, 23},
        {"mirror 0 lit by colour 2", 19, R, 2, 31},
        {"mirror 0 from behind stays", 19, U, 2, 19},
        {"mirror lit 1 by a higher colour", 27, D, 2, 31},
        {"mirror lit 1 by a lower colour", 27, D, 0, 27},
        {"mirror lit 2 by colour 1", 31, R, 1, 31},
        {"mirror 2 lit by colour 1", 21, L, 1, 29},
        {"mirror 3 lit by colour 0", 22, U, 0, 26},
        {"fixed mirror 0 lit by colour 1", 35, D, 1, 43},
        {"fixed mirror 3 lit by colour 0", 38, R, 0, 42},
        {"lit fixed mirror 39, colour 1 moving left", 39, L, 1, 35},
        {"lit fixed mirror 39, colour 1 moving right", 39, R, 1, 43},
        {"splitter 51 lit", 51, D, 0, 55},
        {"splitter 53 lit by colour 2", 53, U, 2, 65},
        {"splitter from another side", 53, D, 2, 53},
        {"lit splitter stays", 57, U, 1, 57},
        {"converter 67", 67, L, 2, 69},
        {"converter 68", 68, U, 0, 70},
        {"lit converter stays", 69, U, 1, 69},
        {"lit converter 70 stays", 70, R, 0, 70},
        {"closed gate", 17, U, 0, 17},
        {"wall", 18, L, 1, 18},
        {"source mark", 71, U, 0, 71},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TMirrorsPuzzle::GetLitValue(c.value, c.direction, c.colour), c.lit) << c.name;
}

// Mirrors turn downward through their values (19, 22, 21, 20, 19), splitters upward (51 to 54 and
// round again), and the two converters swap. Gates and the source mark turn into themselves, which
// differs from kNo. Lit values give kNo too, and AfterSkipTheSolutionIsShownAndWins relies on that
// to recognise them.
TEST(MirrorsTables, TurnsAndPassing) {
    struct Turn {
        int32_t value, turned;
    };
    const Turn kTurns[] = {
        {19, 22}, {22, 21}, {21, 20}, {20, 19}, {51, 52}, {52, 53}, {53, 54}, {54, 51}, {67, 68}, {68, 67},
        {16, 16}, {17, 17}, {71, 71}, {0, kNo}, {3, kNo}, {18, kNo}, {23, kNo}, {35, kNo}, {38, kNo}, {55, kNo},
        {69, kNo}, {70, kNo}, {kNo, kNo},
    };
    for (const Turn& t : kTurns) EXPECT_EQ(TMirrorsPuzzle::GetTurned(t.value), t.turned) << t.value;

    // One flag for each direction. Floor and an open gate let a beam through every way, a cell
    // with one beam only across that beam, and a crossing not at all. Pieces give 0 as well; where
    // a beam leaves them is the business of GetExits.
    struct Pass {
        int32_t value;
        int32_t up, down, right, left;
    };
    const Pass kPasses[] = {
        {0, 1, 1, 1, 1},  {16, 1, 1, 1, 1}, {1, 0, 0, 1, 1},  {3, 0, 0, 1, 1},  {5, 0, 0, 1, 1},
        {2, 1, 1, 0, 0},  {4, 1, 1, 0, 0},  {6, 1, 1, 0, 0},  {7, 0, 0, 0, 0},  {15, 0, 0, 0, 0},
        {17, 0, 0, 0, 0}, {18, 0, 0, 0, 0}, {19, 0, 0, 0, 0}, {53, 0, 0, 0, 0}, {67, 0, 0, 0, 0},
        {71, 0, 0, 0, 0},
    };
    for (const Pass& p : kPasses) {
        EXPECT_EQ(TMirrorsPuzzle::CanPass(p.value, U), p.up) << p.value;
        EXPECT_EQ(TMirrorsPuzzle::CanPass(p.value, D), p.down) << p.value;
        EXPECT_EQ(TMirrorsPuzzle::CanPass(p.value, R), p.right) << p.value;
        EXPECT_EQ(TMirrorsPuzzle::CanPass(p.value, L), p.left) << p.value;
    }
    // Cells are numbered row by row, 17 to a row, so column 16 of row 19 is 19 * 17 + 16 = 339.
    // Stepping right from 16 by plain addition would land on 17, the start of the next row, so the
    // edges need a check of their own.
    const int32_t corner = 0, last = 19 * 17 + 16;
    EXPECT_EQ(TMirrorsPuzzle::Step(corner, U), kNoMirrorsCell);
    EXPECT_EQ(TMirrorsPuzzle::Step(corner, L), kNoMirrorsCell);
    EXPECT_EQ(TMirrorsPuzzle::Step(corner, R), 1);
    EXPECT_EQ(TMirrorsPuzzle::Step(corner, D), 17);
    EXPECT_EQ(TMirrorsPuzzle::Step(last, D), kNoMirrorsCell);
    EXPECT_EQ(TMirrorsPuzzle::Step(last, R), kNoMirrorsCell);
    EXPECT_EQ(TMirrorsPuzzle::Step(16, R), kNoMirrorsCell) << "the right edge does not wrap";
    EXPECT_EQ(TMirrorsPuzzle::Step(17, L), kNoMirrorsCell) << "the left edge does not wrap";
    // The two halves combine in either order, but two of the same do not.
    EXPECT_EQ(CombineMirrorPieces(4, 5), 0);
    EXPECT_EQ(CombineMirrorPieces(5, 4), 0);
    EXPECT_EQ(CombineMirrorPieces(4, 4), kNo);
    EXPECT_EQ(CombineMirrorPieces(1, 5), kNo);
}

// The board starts at pixel (134, 139) with 28-pixel cells, 17 across and 20 down. Integer
// division truncates toward zero, so x = 110 gives (110 - 134) / 28 = 0 and would pass for column
// 0. The bounds must therefore be tested on the pixels, before dividing.
TEST(MirrorsTables, PointsOnAndOffTheBoard) {
    struct Case {
        const char* name;
        int32_t x, y;
        int32_t on, col, row;
    };
    const Case kCases[] = {
        {"first cell", 134, 139, 1, 0, 0},
        {"inside cell (1, 2)", 134 + 28 + 27, 139 + 56 + 3, 1, 1, 2},
        {"last cell", 134 + 17 * 28 - 1, 139 + 20 * 28 - 1, 1, 16, 19},
        {"a pixel left of the board", 133, 200, 0, kNo, kNo},
        {"far left, where a division gives 0", 110, 200, 0, kNo, kNo},
        {"a pixel above the board", 200, 138, 0, kNo, kNo},
        {"above, where a division gives 0", 200, 120, 0, kNo, kNo},
        {"right of the board", 134 + 17 * 28, 200, 0, kNo, kNo},
        {"below the board", 200, 139 + 20 * 28, 0, kNo, kNo},
        {"the screen's corner", 0, 0, 0, kNo, kNo},
    };
    for (const Case& c : kCases) {
        // Neither a valid index nor the expected result of a miss, so the checks also prove that
        // both outputs are written when the point is off the board.
        int32_t col = -5, row = -5;
        EXPECT_EQ(TMirrorsPuzzle::CellAtPoint(c.x, c.y, &col, &row), c.on) << c.name;
        EXPECT_EQ(col, c.col) << c.name;
        EXPECT_EQ(row, c.row) << c.name;
    }
}

// A puzzle of the game open on a fresh manager (mirrors puzzles 2, 5 and 8 play layouts 0-2).
class MirrorsPuzzleTest : public ::testing::Test {
protected:
    // Undoes OpenProbe; otherwise the probe layouts would still be in use when the next test opens
    // a puzzle.
    void TearDown() override { TMirrorsPuzzle::UseLayouts(nullptr); }
    // Can be called repeatedly within a test: a puzzle that is still open is left before the
    // manager is reset. The Update at the end runs the first trace, so a test body starts with the
    // beam already drawn. The layout must be 0 to 2, as it indexes the array directly.
    void Open(int32_t layout) {
        const int32_t puzzles[] = {2, 5, 8};
        if (TPuzzles::HasCurrent()) TPuzzles::Leave(&app_);
        TPuzzles::Reset();
        TPuzzles::Enter(puzzles[layout], &app_);
        app_.SwitchState();
        TMirrorsPuzzle::Update(&app_);
    }
    // Plays probe layouts (each one for every layout index) on the manager's mirrors puzzle.
    void OpenProbe(const TMirrorsLayout& probe) {
        for (TMirrorsLayout& l : probes_) l = probe;
        // Must come before Open, which sets the board up and traces it.
        TMirrorsPuzzle::UseLayouts(probes_);
        Open(0);
    }
    // Builds a minimal layout from base cells, pieces the layout puts down and cells where the
    // player may place. The value-initialised struct starts with all counts at 0, so each list
    // fills from its first entry. The source is added at (8, 19), so the base list needs room for
    // one more cell than the caller passes.
    static TMirrorsLayout Probe(std::initializer_list<TMirrorsCell> base, std::initializer_list<TMirrorsCell> open,
                                std::initializer_list<TMirrorsPlace> allowed) {
        TMirrorsLayout l{};
        for (const TMirrorsCell& c : base) l.base[l.baseCount++] = c;
        for (const TMirrorsCell& c : open) l.open[l.openCount++] = c;
        for (const TMirrorsPlace& p : allowed) l.allowed[l.allowedCount++] = p;
        l.base[l.baseCount++] = TMirrorsCell{8, 19, kCellSource};
        return l;
    }
    int32_t Cell(int32_t col, int32_t row) { return TMirrorsPuzzle::GetCell(col, row); }
    void Tick() { TMirrorsPuzzle::Update(&app_); }
    TApplication app_;
    // Static, so the layouts given to UseLayouts outlive the fixture object of any one test.
    static TMirrorsLayout probes_[kMirrorsLayoutCount];
};
TMirrorsLayout MirrorsPuzzleTest::probes_[kMirrorsLayoutCount];

TEST_F(MirrorsPuzzleTest, NoLayoutIsWonAtTheStart) {
    for (int32_t layout = 0; layout < 3; ++layout) {
        Open(layout);
        EXPECT_EQ(TMirrorsPuzzle::IsWon(), 0) << layout;
        EXPECT_EQ(TMirrorsPuzzle::IsFirstTargetLit(), 0) << layout;
        EXPECT_EQ(TMirrorsPuzzle::IsSecondTargetLit(), 0) << layout;
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0) << layout;
        EXPECT_EQ(Cell(8, 19), kCellSource) << layout;
        // Value 1 is a vertical beam of colour 0, so this also proves that Open has run a trace.
        EXPECT_EQ(Cell(8, 18), 1) << "the beam leaves the source upward, layout " << layout;
    }
}

// Gates follow their plates at the next tick, not at the moment a piece is put down or taken. Both
// cases are covered: a plate the layout has already occupied, and one the player fills and clears.
TEST_F(MirrorsPuzzleTest, PlatesCloseTheirGates) {
    Open(1);
    EXPECT_EQ(Cell(13, 14), kCellClosedGate) << "the mirror standing on plate (15, 12)";
    EXPECT_EQ(Cell(12, 2), kCellOpenGate);
    ASSERT_EQ(TMirrorsPuzzle::Lift(15, 12), 1);
    EXPECT_EQ(Cell(13, 14), kCellClosedGate) << "until the next tick";
    Tick();
    EXPECT_EQ(Cell(13, 14), kCellOpenGate);
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(8, 3, kPieceMirror), 1);
    Tick();
    EXPECT_EQ(Cell(12, 2), kCellClosedGate);
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 3), 1);
    Tick();
    EXPECT_EQ(Cell(12, 2), kCellClosedGate) << "any orientation closes it";
    ASSERT_EQ(TMirrorsPuzzle::Lift(8, 3), 1);
    Tick();
    EXPECT_EQ(Cell(12, 2), kCellOpenGate);
}

// Orientation 1 takes beams moving down or left, so one moving up meets its back. The mirror keeps
// the unlit value 20, the cell beyond stays floor, and only the beam from the source is counted.
TEST_F(MirrorsPuzzleTest, TheBackOfAMirrorStopsTheBeamUnlit) {
    Open(1);
    EXPECT_EQ(Cell(8, 17), 1);
    EXPECT_EQ(Cell(8, 16), 20) << "mirror of orientation 1 met from below";
    EXPECT_EQ(Cell(8, 15), kCellFloor);
    EXPECT_EQ(TMirrorsPuzzle::GetBeamCount(), 1);
}

TEST_F(MirrorsPuzzleTest, TheConverterRecolours) {
    Open(2);
    EXPECT_EQ(TMirrorsPuzzle::PlacePiece(8, 8, kPieceConverter), 0) << "only on (8, 9)";
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(8, 9, kPieceConverter), 1);
    Tick();
    EXPECT_EQ(Cell(8, 10), 1);
    EXPECT_EQ(Cell(8, 9), 69) << "lit";
    EXPECT_EQ(Cell(8, 8), 3) << "colour 1 above it";
    EXPECT_EQ(Cell(8, 0), 3);
    EXPECT_EQ(TMirrorsPuzzle::Lift(8, 9), 0) << "it cannot be taken back";
    // The cell shows 69, for which GetTurned gives kNo, so turning has to work from the piece that
    // was placed and not from the lit value on the board. Underneath, 67 becomes 68, which the
    // next trace lights as 70.
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 9), 1) << "but it turns, lit as it is";
    Tick();
    EXPECT_EQ(Cell(8, 9), 70);
    EXPECT_EQ(Cell(8, 8), 5) << "colour 2 above it";
}

TEST_F(MirrorsPuzzleTest, WherePiecesMayStand) {
    Open(0);
    struct Case {
        const char* name;
        int32_t col, row, kind, placed;
    };
    // The rows run in order on one board and depend on each other: the second is refused only
    // because the first has put a mirror on the same cell.
    const Case kCases[] = {
        {"allowed floor", 0, 0, kPieceMirror, 1},
        {"another piece there", 0, 0, kPieceMirror, 0},
        {"allowed cell on the beam", 8, 14, kPieceSplitter, 1},
        {"floor outside the allowed list", 1, 0, kPieceMirror, 0},
        {"wall", 2, 3, kPieceMirror, 0},
        {"fixed mirror", 10, 0, kPieceMirror, 0},
        {"the layout's piece", 8, 4, kPieceMirror, 0},
        {"off the board", -1, 0, kPieceMirror, 0},
        {"converter off its cell", 0, 2, kPieceConverter, 0},
        {"source off its cell", 0, 2, kPieceSource, 0},
        {"source on its cell", 8, 19, kPieceSource, 1},
        {"halves are not placed", 5, 1, kPieceHalfA, 0},
        {"unknown kind", 5, 1, 9, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(TMirrorsPuzzle::PlacePiece(c.col, c.row, c.kind), c.placed) << c.name;
        Tick();
    }
    // A splitter is placed as 51, which parts only a beam moving down. Two turns make it 53, the
    // one for a beam moving up; lit by colour 0 it shows 53 + 4 = 57 and sends a horizontal beam,
    // value 2, to each side.
    EXPECT_EQ(Cell(8, 14), 51) << "a splitter met from its back: unlit";
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 14), 1);
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 14), 1);
    Tick();
    EXPECT_EQ(Cell(8, 14), 57) << "turned to 53, it parts the beam and lights";
    EXPECT_EQ(Cell(9, 14), 2);
    EXPECT_EQ(Cell(7, 14), 2);
}

// A piece from the layout can be neither turned nor lifted while it is lit. Once it has been
// turned unlit it counts as the player's, and from then on both work even in the beam.
TEST_F(MirrorsPuzzleTest, ALitPiecePutByTheLayoutWaitsForTheBeamToLeave) {
    OpenProbe(Probe({}, {{8, 10, 21}}, {{8, 14}, {8, 10}}));
    EXPECT_EQ(Cell(8, 10), 25) << "lit by colour 0";
    EXPECT_EQ(TMirrorsPuzzle::Rotate(8, 10), 0);
    EXPECT_EQ(TMirrorsPuzzle::Lift(8, 10), 0);
    // A new mirror is 19, whose back faces the upward beam, so it blocks the column without
    // lighting and leaves (8, 10) dark.
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(8, 14, kPieceMirror), 1);  // its back to the beam
    Tick();
    EXPECT_EQ(Cell(8, 10), 21) << "unlit once the beam stops below";
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 10), 1);
    // Turns again without a tick between, so 21 goes through 20 to 19. Both show a beam from below
    // their back, which is why the piece stays unlit after the blocker is lifted.
    EXPECT_EQ(TMirrorsPuzzle::Rotate(8, 10), 1);
    ASSERT_EQ(TMirrorsPuzzle::Lift(8, 14), 1);
    Tick();
    EXPECT_EQ(Cell(8, 10), 19) << "turned twice: orientation 0, its back down";
    ASSERT_EQ(TMirrorsPuzzle::Rotate(8, 10), 1);
    Tick();
    EXPECT_EQ(Cell(8, 10), 26) << "orientation 3, lit";
    EXPECT_EQ(TMirrorsPuzzle::Rotate(8, 10), 1) << "the player's now: it turns while lit";
    Tick();
    EXPECT_EQ(TMirrorsPuzzle::Lift(8, 10), 1) << "and is taken while lit";
    Tick();
    // Lifting the piece must not bring back the layout's own entry for this cell; the beam now
    // runs straight through it.
    EXPECT_EQ(Cell(8, 10), 1) << "gone: the layout's piece stays hidden";
    EXPECT_EQ(TMirrorsPuzzle::Lift(8, 10), 0) << "nothing left to take";
    EXPECT_EQ(TMirrorsPuzzle::Rotate(8, 12), 0) << "a beam cell does not turn";
}

TEST_F(MirrorsPuzzleTest, TheLampsLightAndThePuzzleIsSolvedInTheSameTick) {
    // Layout 2 with the converter: reaching (14, 0) in colour 1 lights only the second lamp.
    Open(2);
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(8, 9, kPieceConverter), 1);
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(8, 6, kPieceMirror), 1);
    // New mirrors start at 19, and two turns lead through 22 to 21, which sends the upward beam to
    // the right. The pair at (8, 6) and (11, 6), then the pair at (11, 4) and (14, 4), carry it in
    // steps to column 14.
    for (int32_t i = 0; i < 2; ++i) TMirrorsPuzzle::Rotate(8, 6);  // 21: up -> right
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(11, 6, kPieceMirror), 1);  // 19: right -> up
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(11, 4, kPieceMirror), 1);
    for (int32_t i = 0; i < 2; ++i) TMirrorsPuzzle::Rotate(11, 4);
    ASSERT_EQ(TMirrorsPuzzle::PlacePiece(14, 4, kPieceMirror), 1);
    Tick();
    EXPECT_EQ(Cell(14, 0), 3);
    EXPECT_EQ(TMirrorsPuzzle::IsSecondTargetLit(), 1);
    EXPECT_EQ(TMirrorsPuzzle::IsFirstTargetLit(), 0);
    EXPECT_EQ(TMirrorsPuzzle::IsWon(), 0);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 0);

    // Layout 0: the last mirror of the solution lights the lamp and solves it in one tick.
    Open(0);
    // The solution below leaves these two cells empty, so the layout's own mirrors have to go
    // first.
    TMirrorsPuzzle::Lift(8, 4);
    TMirrorsPuzzle::Lift(10, 9);
    // Each entry holds the orientation to reach, not a value to place: PlacePiece takes only a
    // kind, and the turns that follow do the rest.
    const TMirrorsCell kSolution[] = {{8, 14, 21}, {16, 8, 19}, {1, 10, 21}, {1, 12, 20},
                                      {15, 12, 19}, {5, 1, 22}, {5, 11, 20}, {8, 3, 20}};
    for (const TMirrorsCell& c : kSolution) {
        Tick();
        ASSERT_EQ(TMirrorsPuzzle::PlacePiece(c.col, c.row, kPieceMirror), 1) << c.col << ", " << c.row;
        // Turning counts down from 19, so the number of turns is (23 - value) % 4: 0 for 19, 1 for
        // 22, 2 for 21 and 3 for 20.
        for (int32_t turn = 0; turn < (kCellMirror + 4 - c.value) % 4; ++turn)  // 19 -> 22 -> 21 -> 20
            ASSERT_EQ(TMirrorsPuzzle::Rotate(c.col, c.row), 1);
        // Holds for the last mirror too: the board is then complete, but the win waits for the
        // trace in the next tick.
        EXPECT_EQ(TMirrorsPuzzle::IsWon(), 0) << "not before the tick";
    }
    Tick();
    EXPECT_EQ(Cell(8, 0), 1);
    EXPECT_EQ(TMirrorsPuzzle::IsFirstTargetLit(), 1);
    EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1);
    EXPECT_EQ(Cell(15, 8), 7) << "two beams crossed on the floor";
}

TEST_F(MirrorsPuzzleTest, AfterSkipTheSolutionIsShownAndWins) {
    for (int32_t layout = 0; layout < 3; ++layout) {
        Open(layout);
        const TMirrorsLayout& l = kMirrorsLayouts[layout];
        // Puts a stray player's piece on the board first, so the test also shows that the solution
        // wins whatever the player had placed.
        EXPECT_EQ(TMirrorsPuzzle::PlacePiece(l.allowed[0].col, l.allowed[0].row, kPieceMirror), 1) << layout;
        TMirrorsPuzzle::SetDone();
        Tick();
        EXPECT_EQ(TMirrorsPuzzle::IsWon(), 1) << layout;
        EXPECT_EQ(TMirrorsPuzzle::IsFirstTargetLit(), 1) << layout;
        EXPECT_EQ(TMirrorsPuzzle::IsSecondTargetLit(), 1) << layout;
        EXPECT_EQ(TPuzzles::IsCurrentSolved(), 1) << layout;
        for (int32_t i = 0; i < l.solvedCount; ++i) {
            const int32_t v = Cell(l.solved[i].col, l.solved[i].row);
            // The trace may have lit a solved piece, so the cell need not show the listed value.
            // Lit values cannot be turned, so kNo accepts them: an entry of 19 may show as 23.
            EXPECT_TRUE(v == l.solved[i].value || TMirrorsPuzzle::GetTurned(v) == kNo)
                << "layout " << layout << " solved entry " << i << " shows " << v;
        }
        for (int32_t i = 0; i < l.openCount; ++i) {
            bool solvedThere = false;
            for (int32_t j = 0; j < l.solvedCount; ++j)
                solvedThere |= l.solved[j].col == l.open[i].col && l.solved[j].row == l.open[i].row;
            if (!solvedThere) {
                // Values below 16 are floor, single beams and crossings, so this proves that no
                // piece is shown where only the open list has one.
                EXPECT_LT(Cell(l.open[i].col, l.open[i].row), 16) << "the open list is not drawn";
            }
        }
    }
}

// Rows 18 down to 12 as one long beam: turned at both ends of every row by fixed mirrors, and
// recoloured by a converter in every other cell, each of which queues the beam anew.
TMirrorsLayout SerpentineProbe() {
    TMirrorsLayout l{};
    auto add = [&](int32_t col, int32_t row, int32_t value) { l.base[l.baseCount++] = TMirrorsCell{col, row, value}; };
    add(8, 19, kCellSource);
    add(8, 18, 37);  // up -> right
    // Row 18 is entered at column 8, so its converters start at 9; the loop below fills the other
    // rows from column 1.
    for (int32_t col = 9; col < 16; ++col) add(col, 18, 68);
    for (int32_t row = 18; row >= 12; --row) {
        // Row 18 runs to the right and the direction alternates from there, which decides at which
        // edge the pair of turning mirrors stands.
        const bool rightward = (18 - row) % 2 == 0;
        if (rightward) {
            add(16, row, 35);                   // right -> up
            // The second mirror of a turn stands in the row above. Row 12 is the last, so it gets
            // none and the beam leaves it upward.
            if (row > 12) add(16, row - 1, 38);  // up -> left
        } else {
            add(0, row, 36);                    // left -> up
            if (row > 12) add(0, row - 1, 37);  // up -> right
        }
        if (row < 18)
            for (int32_t col = 1; col < 16; ++col) add(col, row, 68);
    }
    return l;
}

TEST_F(MirrorsPuzzleTest, TheBeamQueueDropsWhatItCannotHold) {
    // Must exist before the probe is opened, because Open already runs the first trace and its log
    // line would be missed.
    test::TLogCapture log;
    OpenProbe(SerpentineProbe());
    EXPECT_EQ(TMirrorsPuzzle::GetBeamCount(), kMaxBeams);
    EXPECT_GT(TMirrorsPuzzle::GetDroppedBeams(), 0);
    const std::string line = "beams past the 100 the trace holds were dropped";
    size_t lines = 0;
    // Counts the occurrences in the whole captured text. The log keeps growing, so the second
    // count includes the first trace's line and expects 2.
    for (size_t at = log.Text().find(line); at != std::string::npos; at = log.Text().find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << "one line for the trace";
    Tick();
    lines = 0;
    for (size_t at = log.Text().find(line); at != std::string::npos; at = log.Text().find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 2u) << "and one for the next";
    // Overflow drops only the beams that come too late; those already queued are still traced, so
    // the start of the path is drawn as usual.
    EXPECT_EQ(Cell(9, 18), 70) << "the first converters are lit";
}

// Layout indices run from 0 to 2. The test tries the first value past each end and expects the
// current layout to stay in place.
TEST_F(MirrorsPuzzleTest, LayoutsOutsideTheTableAreIgnored) {
    Open(1);
    TMirrorsPuzzle::SetUp(3);
    TMirrorsPuzzle::SetUp(-1);
    EXPECT_EQ(TMirrorsPuzzle::GetLayout(), 1);
}

}  // namespace
