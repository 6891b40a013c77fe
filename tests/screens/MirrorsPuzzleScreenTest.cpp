/*
 * Plays the mirrors puzzle through simulated pointer frames and checks where its pieces stand,
 * what the board cells hold and what the last frame draws. A test usually opens a layout, finds a
 * piece by kind or by cell, and drags or clicks it at points supplied by puzzle_points. The
 * results are read through static calls on the screen and the puzzle, with no object of their own
 * per test, so the loops that open several layouts close each one before the next.
 */
#include "screens/MirrorsPuzzleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzles/MirrorsPuzzle.h"
#include "sim/Buildings.h"
#include "tests/screens/PuzzleScreenFixture.h"
#include "tests/support/PuzzlePoints.h"

namespace {

// Indexed by layout: layout 1, for example, is opened as puzzle 5. The order must match
// kMirrorsLayouts, because Layout() looks up the expected cells with the same index.
constexpr int32_t kMirrorsPuzzle[kMirrorsLayoutCount] = {2, 5, 8};
using puzzle_points::kMirrorsPieceLook;

class MirrorsPuzzleScreenTest : public screens_test::PuzzleScreenTest {
protected:
    // Records the index along with opening the puzzle, so that Layout() describes the board now on
    // the screen.
    void OpenLayout(int32_t layout) {
        layout_ = layout;
        Open(kMirrorsPuzzle[layout]);
    }
    const TMirrorsLayout& Layout() const { return kMirrorsLayouts[layout_]; }
    static std::pair<int, int> CellPoint(int32_t col, int32_t row) { return puzzle_points::MirrorsCellPoint(col, row); }
    static std::pair<int, int> PiecePoint(int32_t piece) { return puzzle_points::MirrorsPiecePoint(piece); }
    // Turns any negative result of the lookup into kNone, so callers have one value to compare
    // with when the tray holds no such piece.
    static int32_t TrayPiece(int32_t kind) {
        const int32_t piece = puzzle_points::MirrorsTrayPiece(kind);
        return piece < 0 ? kNone : piece;
    }
    // Starts from where the piece is at this moment, so the same call works for a piece in the
    // tray and for one on the board. The screen may refuse the move, so the caller checks the
    // piece's state afterwards.
    void DragPieceTo(int32_t piece, int x, int y) {
        const auto from = PiecePoint(piece);
        Drag(from.first, from.second, x, y, 24);
    }
    // A tray piece onto the cell, then turned there so many times.
    void PlaceFromTray(int32_t kind, int32_t col, int32_t row, int32_t turns) {
        const int32_t piece = TrayPiece(kind);
        // An ASSERT in here ends only this helper; the calling test records the failure and runs
        // on. The clicks below are reached only when the piece did land.
        ASSERT_NE(piece, kNone) << "no piece of kind " << kind << " in the tray";
        const auto to = CellPoint(col, row);
        DragPieceTo(piece, to.first, to.second);
        ASSERT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), kPieceOnBoard) << "(" << col << ", " << row << ")";
        // Each click is one turn, counted from the orientation a piece has when it lands, which is
        // what TurnsTo is given as its starting value.
        for (int32_t t = 0; t < turns; ++t) ClickCell(col, row);
    }
    // A press and release without moving: a click on the cell.
    void ClickCell(int32_t col, int32_t row) {
        const auto p = CellPoint(col, row);
        PressAt(p.first, p.second);
    }
    static int32_t TurnsTo(int32_t from, int32_t to) { return puzzle_points::MirrorsTurnsTo(from, to); }
    // The entries of the last frame drawn with the animation.
    static int32_t CountDrawn(int32_t animation) {
        // The list holds what the last frame drew, so a frame must be drawn between a change on
        // the board and the count.
        const TRenderList* list = TMirrorsPuzzleScreen::GetRenderList();
        int32_t n = 0;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (list->GetEntry(i).animationId == animation) ++n;
        return n;
    }

    int32_t layout_ = 0;
};

TEST_F(MirrorsPuzzleScreenTest, EachLayoutIsSolvedByDraggingAndTurningItsPieces) {
    for (int32_t layout = 0; layout < kMirrorsLayoutCount; ++layout) {
        const std::string name = "layout " + std::to_string(layout);
        // Taken anew for each layout, since points add up over the loop and only the gain of this
        // one solve is compared.
        const int32_t points = TCampState::GetPoints();
        OpenLayout(layout);
        Step();
        SaveFrame("mirrors-" + std::to_string(layout) + "-built");
        // The pieces the layout stands on the board go back to the tray first.
        for (int32_t p = 0; p < TMirrorsPuzzleScreen::GetPieceCount(); ++p) {
            if (TMirrorsPuzzleScreen::GetPieceState(p) != kPieceOnBoard) continue;
            // The point (700, 600) lies off the board, and a piece dropped there goes to the tray.
            // With the board emptied first, the solution below can be built from the tray alone.
            DragPieceTo(p, 700, 600);
            ASSERT_EQ(TMirrorsPuzzleScreen::GetPieceState(p), kPieceInTray) << name << " piece " << p;
        }
        for (int32_t i = 0; i < Layout().solvedCount; ++i) {
            const TMirrorsCell& c = Layout().solved[i];
            // A mirror has four orientations in consecutive values and a converter has two, so the
            // value in the solution gives both the kind of piece and the number of clicks. Cells
            // with other values place nothing.
            if (c.value >= kCellMirror && c.value <= kCellMirror + 3) {
                PlaceFromTray(kPieceMirror, c.col, c.row, TurnsTo(kCellMirror, c.value));
            } else if (c.value == kCellConverter || c.value == kCellConverter + 1) {
                PlaceFromTray(kPieceConverter, c.col, c.row, TurnsTo(kCellConverter, c.value));
            }
        }
        // The last click lit the targets: the lamps show in that frame and the puzzle is solved.
        EXPECT_EQ(TPuzzles::IsSolved(kMirrorsPuzzle[layout]), 1) << name;
        EXPECT_EQ(TMirrorsPuzzle::IsDone(), 0) << name << ": solved by the pieces, not skipped";
        // A layout may have fewer than two lamps; kNoAnimation marks a place without one. A lamp
        // that exists must be drawn exactly once.
        for (int32_t lamp = 0; lamp < 2; ++lamp)
            if (Layout().lamps[lamp].look != kNoAnimation) {
                EXPECT_EQ(CountDrawn(Layout().lamps[lamp].look), 1) << name << " lamp " << lamp;
            }
        EXPECT_EQ(CountDrawn(kMirrorsPieceLook[kPieceMirror]), 0) << name << ": the tray is no longer drawn once solved";
        EXPECT_EQ(TCampState::GetPoints(), points + kPuzzleSolvePoints) << name;
        const TBuilding* building = TBuildings::FindById(GetPuzzleBuildingByOrder(kMirrorsPuzzle[layout]));
        ASSERT_NE(building, nullptr) << name;
        EXPECT_EQ(building->GetState(), kPuzzleFinished) << name;
        SaveFrame("mirrors-" + std::to_string(layout) + "-solved");
        Close();
    }
}

TEST_F(MirrorsPuzzleScreenTest, AClickTurnsAndADragOfTwoPixelsTakes) {
    struct Case {
        const char* name;
        int dx, dy;       // the pointer's move while the button is held
        int32_t value;    // at (10, 9) afterwards
        int32_t state;    // of the piece defined there
    };
    const Case kCases[] = {
        {"press and release: a turn", 0, 0, 19, kPieceOnBoard},
        {"one pixel aside: still a turn", 1, 1, 19, kPieceOnBoard},
        {"two pixels aside: taken", 2, 0, 0, kPieceDragged},
        {"two pixels down: taken", 0, 2, 0, kPieceDragged},
    };
    // The layout is opened afresh for each case, so the cell holds 20 again. A turn steps the
    // value down by one to 19, while taking the piece away leaves 0.
    for (const Case& c : kCases) {
        OpenLayout(0);
        const int32_t piece = 7;  // the mirror 20 the layout stands at (10, 9)
        // The piece index is written by hand, so a changed layout must stop the test here before
        // it presses some other piece.
        ASSERT_EQ(TMirrorsPuzzleScreen::GetPieceCol(piece), 10) << c.name;
        const auto p = CellPoint(10, 9);
        Frame(p.first, p.second, true);
        // The button stays down over both frames, so the choice between click and drag shows
        // before the release. A move of (1, 1) is still a click; 2 pixels along one axis are
        // enough to take the piece.
        Frame(p.first + c.dx, p.second + c.dy, true);
        EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), c.state == kPieceDragged ? kPieceDragged : kPieceOnBoard)
            << c.name;
        if (c.state == kPieceDragged) {
            EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceX(piece), p.first + c.dx) << c.name << ": follows the pointer";
            Frame(700, 600, true);
            Frame(700, 600, false);
            EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), kPieceInTray) << c.name << ": dropped off the board";
        } else {
            // The click is complete only with this release, so the cell is compared after it.
            Frame(p.first + c.dx, p.second + c.dy, false);
        }
        EXPECT_EQ(TMirrorsPuzzle::GetCell(10, 9), c.value) << c.name;
        Close();
    }
}

TEST_F(MirrorsPuzzleScreenTest, AMirrorGoesBackToTheTrayWhereItCannotStand) {
    struct Case {
        const char* name;
        int x, y;
    };
    const auto cell = [](int32_t col, int32_t row) { return CellPoint(col, row); };
    const Case kCases[] = {
        {"a wall", cell(2, 3).first, cell(2, 3).second},
        {"a fixed mirror", cell(10, 0).first, cell(10, 0).second},
        {"the layout's own mirror", cell(8, 4).first, cell(8, 4).second},
        {"a floor cell not allowed", cell(1, 0).first, cell(1, 0).second},
        {"the source", cell(8, 19).first, cell(8, 19).second},
        // Cell (0, 0) is allowed: a release just left of or above the board must not land there.
        {"just left of the board", kMirrorsBoardX - 4, kMirrorsBoardY + 10},
        {"just above the board", kMirrorsBoardX + 10, kMirrorsBoardY - 4},
        {"right of the board", kMirrorsBoardX + kMirrorsCellPixels * kMirrorsColumns + 2, kMirrorsBoardY + 10},
    };
    OpenLayout(0);
    // The cases beside the board prove something only if the corner cell would accept a mirror. An
    // offset of -4 divided by a larger cell size is 0 in C++, not -1, so division alone would put
    // such a release in column or row 0.
    ASSERT_EQ(TMirrorsPuzzle::IsAllowedCell(0, 0), 1);
    for (const Case& c : kCases) {
        const int32_t piece = TrayPiece(kPieceMirror);
        // Read before the drag, because a refused piece must return to the exact place it had, not
        // just to somewhere in the tray.
        const int32_t homeX = TMirrorsPuzzleScreen::GetPieceX(piece), homeY = TMirrorsPuzzleScreen::GetPieceY(piece);
        DragPieceTo(piece, c.x, c.y);
        EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), kPieceInTray) << c.name;
        EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceX(piece), homeX) << c.name;
        EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceY(piece), homeY) << c.name;
        EXPECT_EQ(TMirrorsPuzzle::GetCell(0, 0), 0) << c.name;
    }
    // On an allowed floor cell it stays, standing there as the player's mirror.
    const int32_t piece = TrayPiece(kPieceMirror);
    // The corner stayed empty through the refused drops above; taking the mirror now shows that
    // the cell itself was never the obstacle.
    const auto corner = CellPoint(0, 0);
    DragPieceTo(piece, corner.first, corner.second);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), kPieceOnBoard);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(0, 0), kCellMirror);
}

TEST_F(MirrorsPuzzleScreenTest, TheConverterStandsOnlyOnItsCellAndStaysThere) {
    OpenLayout(2);
    const int32_t converter = TrayPiece(kPieceConverter);
    ASSERT_NE(converter, kNone);
    // (8, 8) adjoins the converter's own cell (8, 9), so being merely close must not be enough.
    const auto beside = CellPoint(8, 8);
    DragPieceTo(converter, beside.first, beside.second);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(converter), kPieceInTray) << "(8, 8) refused";
    const auto own = CellPoint(8, 9);
    DragPieceTo(converter, own.first, own.second);
    ASSERT_EQ(TMirrorsPuzzleScreen::GetPieceState(converter), kPieceOnBoard);
    // Once placed, the converter still turns on a click; only the drag further down is refused.
    ClickCell(8, 9);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(8, 9), 70) << "turned to its second orientation, lit";
    DragPieceTo(converter, 700, 600);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(converter), kPieceOnBoard) << "cannot be taken up again";
    EXPECT_EQ(TMirrorsPuzzleScreen::GetDragged(), kNone);
}

TEST_F(MirrorsPuzzleScreenTest, ALitMirrorOfTheLayoutStaysUntilTheBeamLeavesIt) {
    OpenLayout(2);
    int32_t layoutPiece = kNone;  // the mirror 22 the layout stands at (4, 11)
    for (int32_t p = 0; p < TMirrorsPuzzleScreen::GetPieceCount(); ++p)
        if (TMirrorsPuzzleScreen::GetPieceCol(p) == 4 && TMirrorsPuzzleScreen::GetPieceRow(p) == 11) layoutPiece = p;
    ASSERT_NE(layoutPiece, kNone);
    // Two mirrors bring the beam to it: up from the source, left at (8, 17), up at (4, 17).
    PlaceFromTray(kPieceMirror, 8, 17, 1);
    PlaceFromTray(kPieceMirror, 4, 17, 3);
    // A lit mirror holds its plain value plus 4, so 19 to 22 become 23 to 26, and anything above
    // 22 here means lit.
    ASSERT_GT(TMirrorsPuzzle::GetCell(4, 11), 22) << "lit";
    const int32_t lit = TMirrorsPuzzle::GetCell(4, 11);
    ClickCell(4, 11);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(4, 11), lit) << "a lit mirror of the layout does not turn";
    DragPieceTo(layoutPiece, 700, 600);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(layoutPiece), kPieceOnBoard) << "nor comes away";

    // The beam leaves it: it turns, and is the player's from then on.
    int32_t lower = kNone;
    // PlaceFromTray does not hand back the piece it used, so the mirror at (4, 17) is found by its
    // cell. Dragging it off cuts the beam.
    for (int32_t p = 0; p < TMirrorsPuzzleScreen::GetPieceCount(); ++p)
        if (TMirrorsPuzzleScreen::GetPieceCol(p) == 4 && TMirrorsPuzzleScreen::GetPieceRow(p) == 17) lower = p;
    DragPieceTo(lower, 700, 600);
    ASSERT_EQ(TMirrorsPuzzle::GetCell(4, 11), 22);
    // The clicks step through 21, 20 and 19 back to 22. The value ends unchanged, but turning the
    // mirror has made it the player's, and the lit turn and the drag further down depend on that.
    for (int32_t t = 0; t < 4; ++t) ClickCell(4, 11);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(4, 11), 22) << "four turns round";
    PlaceFromTray(kPieceMirror, 4, 17, 3);
    ASSERT_GT(TMirrorsPuzzle::GetCell(4, 11), 22) << "lit again";
    ClickCell(4, 11);
    EXPECT_EQ(TMirrorsPuzzle::GetCell(4, 11), 21 + 4) << "the player's mirror turns while lit (to 21, lit again)";
    // Three more clicks close the circle from 21 through 20 and 19 to 22, with the beam still on
    // the mirror.
    ClickCell(4, 11);
    ClickCell(4, 11);
    ClickCell(4, 11);
    ASSERT_GT(TMirrorsPuzzle::GetCell(4, 11), 22);
    DragPieceTo(layoutPiece, 700, 600);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(layoutPiece), kPieceInTray) << "and comes away while lit";
    EXPECT_EQ(TMirrorsPuzzle::GetCell(4, 11), 1) << "the beam runs on through the empty cell";
}

TEST_F(MirrorsPuzzleScreenTest, EnteringTheScreenForgetsAnEarlierPress) {
    // A press left over from before: the entering frame's held button is a new press where it is.
    InputLayerFlags().mirrorsDrag = 1;
    // Enters without OpenLayout, because the button must already be down in the frame that opens
    // the screen.
    TPuzzles::Enter(kMirrorsPuzzle[0], &g_application);
    const int x = 750 + 20, y = 223 + 20;  // on the first tray piece
    Frame(x, y, true);
    ASSERT_EQ(g_application.GetState(), StateMirrors);
    // Three pixels pass the drag limit of two, so piece 0 is taken if the press was noted at this
    // point in the entering frame.
    Frame(x + 3, y, true);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetDragged(), 0) << "the press point is where the button went down";
    Frame(x + 3, y, false);
}

TEST_F(MirrorsPuzzleScreenTest, ADraggedPieceGoesHomeWhenTheScreenIsLeft) {
    OpenLayout(0);
    const int32_t piece = TrayPiece(kPieceMirror);
    const auto from = PiecePoint(piece);
    Frame(from.first, from.second, true);
    // Thirty pixels are well past the drag limit, and the button is not released before Leave. No
    // drop will come to settle the piece, so Leave itself has to end the drag and send it home.
    Frame(from.first - 30, from.second, true);
    ASSERT_EQ(TMirrorsPuzzleScreen::GetDragged(), piece);
    TMirrorsPuzzleScreen::Leave(&g_application);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetDragged(), kNone);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetPieceState(piece), kPieceInTray);
    EXPECT_EQ(TMirrorsPuzzleScreen::GetLayout(), 0) << "a leave without the left flag keeps the screen";
}

}  // namespace
