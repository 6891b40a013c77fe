/*
 * Runs the visible side of a drag-and-rotate board whose cell values live in TMirrorsPuzzle. Build
 * turns the current puzzle's level into a layout and fills the one static record, g_mirrors; its
 * layout is -1 while nothing is built, and OnDrag and OnMouseUp then do nothing. A gesture runs
 * from SetPressPoint through OnDrag, which may pick a piece up, to OnMouseUp, which places it,
 * combines it, sends it home or, with no piece in hand, rotates a cell. Frame rebuilds the render
 * list from scratch: placed pieces come from the logic's cells, tray and dragged pieces from the
 * piece records.
 */
#include "screens/MirrorsPuzzleScreen.h"

#include "app/Application.h"
#include "engine/Sfx.h"
#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleLevels.h"
#include "puzzles/Puzzles.h"
#include "ui/Button.h"

namespace {

// The pictures of the piece kinds, in TMirrorsPieceKind order.
constexpr int32_t kPieceLooks[] = {1336, 1319, 1337, 1299, 1345, 1303};
constexpr int32_t kPieceKindCount = static_cast<int32_t>(sizeof kPieceLooks / sizeof kPieceLooks[0]);

// One piece of the tray or the board as the screen sees it.
struct TMirrorsPiece {
    int32_t kind = kNone;  // TMirrorsPieceKind, kNone for a free record
    TSprite sprite;
    int32_t col = kNone, row = kNone;  // its cell while on the board
    // Its place in the tray, filled in even for a piece that starts on the board, so that it has
    // somewhere to go when it is dropped elsewhere.
    int32_t homeX = kNone, homeY = kNone;
    int32_t x = kNone, y = kNone;      // drawn here in the tray or while dragged
    int32_t state = kPieceFree;
};

struct TMirrorsScreenRecord {
    int32_t layout = -1;
    int32_t pieceCount = 0;
    TMirrorsPiece pieces[kMaxMirrorsPieces];
    int32_t dragged = kNone;
    int32_t pressX = 0, pressY = 0;
    int32_t frameCounter = 0;
    TSprite background;
    TSprite frame;
    TSprite cells[kMirrorsCellValueCount];  // one picture per cell value
    TSprite lamps[2];
    TPuzzleControls controls;
    TRenderList list;
};
TMirrorsScreenRecord g_mirrors;

// Guards Layout(), which indexes kMirrorsLayouts without a check of its own.
bool IsBuilt() { return g_mirrors.layout >= 0 && g_mirrors.layout < kMirrorsLayoutCount; }
const TMirrorsLayout& Layout() { return kMirrorsLayouts[g_mirrors.layout]; }
bool IsPiece(int32_t piece) { return IsBuilt() && piece >= 0 && piece < g_mirrors.pieceCount; }

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

void ClearPiece(TMirrorsPiece& p) {
    p.kind = kNone;
    p.col = p.row = kNone;
    p.homeX = p.homeY = kNone;
    p.x = p.y = kNone;
    p.sprite.Release();
    p.state = kPieceFree;
}

// Releases the old picture before binding the new one, so a record can change kind in place, as
// the target of a combination does. A kind outside kPieceLooks leaves the sprite released.
void BindKind(TMirrorsPiece& p, int32_t kind) {
    p.kind = kind;
    p.sprite.Release();
    if (kind >= 0 && kind < kPieceKindCount) p.sprite.Bind(kPieceLooks[kind], 1, nullptr, 0);
}

// Needs homeX and homeY to be set already.
void SendHome(TMirrorsPiece& p) {
    p.col = p.row = kNone;
    p.x = p.homeX;
    p.y = p.homeY;
    p.state = kPieceInTray;
}

void InitPiece(TMirrorsPiece& p, const TMirrorsPieceDef& def) {
    BindKind(p, def.kind);
    p.homeX = def.homeX;
    p.homeY = def.homeY;
    // A piece that starts on the board gets no drawing position, because Frame shows it through
    // the value of its cell.
    if (def.onBoard) {
        p.col = def.col;
        p.row = def.row;
        p.x = p.y = kNone;
        p.state = kPieceOnBoard;
    } else {
        SendHome(p);
    }
}

void BuildPieces() {
    // Clears the whole array and not just the records in use, so a layout with fewer pieces
    // inherits nothing from the one before.
    for (TMirrorsPiece& p : g_mirrors.pieces) ClearPiece(p);
    g_mirrors.pieceCount = Layout().pieceCount;
    for (int32_t i = 0; i < g_mirrors.pieceCount; ++i) InitPiece(g_mirrors.pieces[i], Layout().pieces[i]);
    g_mirrors.dragged = kNone;
}

void BindStarted(TSprite* sprite, int32_t animation) {
    sprite->Release();
    // With kNoAnimation the sprite stays released, and Frame leaves out cells and lamps whose
    // sprite is not bound.
    if (animation != kNoAnimation) sprite->Bind(animation, 1, nullptr, 0);
}

// A dragged piece goes down off the board: home, unless it combines with a piece at (0, 0).
void DropHeld() {
    if (g_mirrors.dragged != kNone) TMirrorsPuzzleScreen::OnMouseUp(0, 0);
}

// Also the first step of Build, so it has to work on a record that holds nothing yet. It leaves
// frameCounter alone; Build and Reset set that themselves.
void ReleaseAll() {
    g_mirrors.controls.Release();
    g_mirrors.background.Release();
    g_mirrors.frame.Release();
    for (TMirrorsPiece& p : g_mirrors.pieces) ClearPiece(p);
    g_mirrors.pieceCount = 0;
    g_mirrors.dragged = kNone;
    for (TSprite& sprite : g_mirrors.cells) sprite.Release();
    for (TSprite& sprite : g_mirrors.lamps) sprite.Release();
    g_mirrors.list.Clear();
    g_mirrors.layout = -1;
}

int32_t HintCount() { return IsBuilt() ? Layout().hintCount : 0; }
// Checks nothing itself: i has to be below HintCount(), which is 0 while no layout is built.
int32_t HintText(int32_t i) { return Layout().hints[i]; }

void SkipAnswer(TApplication*) { TMirrorsPuzzle::SetDone(); }

void ResetAnswer(TApplication*) {
    if (!IsBuilt()) return;
    // The logic goes back to its starting board first, then the piece records are rebuilt to
    // match. frameCounter is not touched, so the countdown handed to UpdateSkip runs on.
    TMirrorsPuzzle::SetUp(TMirrorsPuzzle::GetLayout());
    BuildPieces();
}

// Filled by position. DropHeld and ReleaseAll have the same signature, as do SkipAnswer and
// ResetAnswer, so swapping either pair would still compile.
const TPuzzleScreenDesc kDesc = {
    StateMirrors,
    "Mirrors puzzle hint button unpressed",
    "Mirrors puzzle exit button unpressed",
    "Mirrors puzzle skip button unpressed",
    nullptr,
    "Exit mirrors puzzle by exit button",
    1,
    {kPuzzleSkip, kPuzzleHint, kPuzzleExit, kPuzzleReset},
    0,
    0,
    -5,
    HintCount,
    HintText,
    DropHeld,
    ReleaseAll,
    SkipAnswer,
    ResetAnswer,
};

// The board logic was set up when the puzzle was opened.
void Build() {
    ReleaseAll();
    g_mirrors.controls.Build(&kDesc);
    g_mirrors.layout = TPuzzles::GetLevel(TPuzzles::GetCurrent());
    // A level outside the layout table is stored as -1, which is what GetLayout reports for
    // nothing built.
    if (!IsBuilt()) {
        g_mirrors.layout = -1;
        return;
    }
    g_mirrors.controls.hintCounter = 0;
    g_mirrors.frameCounter = 0;
    const TMirrorsLayout& layout = Layout();
    g_mirrors.background.Bind(layout.background, 0, nullptr, 0);
    g_mirrors.background.Tick();
    g_mirrors.frame.Bind(kMirrorsFrame, 1, nullptr, 0);
    BuildPieces();
    for (int32_t v = 0; v < kMirrorsCellValueCount; ++v) BindStarted(&g_mirrors.cells[v], kMirrorsCellLooks[v]);
    for (int32_t i = 0; i < 2; ++i) BindStarted(&g_mirrors.lamps[i], layout.lamps[i].look);
}

void AddPiece(TRenderList& list, TMirrorsPiece& p) { list.AddSprite(&p.sprite, p.x, p.y, 0); }

}  // namespace

void TMirrorsPuzzleScreen::Enter(TApplication*) { EnterPuzzleScreen(Build); }

void TMirrorsPuzzleScreen::Leave(TApplication*) { LeavePuzzleScreen(kDesc); }

int32_t TMirrorsPuzzleScreen::HitPiece(int32_t piece, int32_t x, int32_t y, int32_t* col, int32_t* row) {
    if (!IsPiece(piece)) return 0;
    TMirrorsPiece& p = g_mirrors.pieces[piece];
    if (p.state == kPieceOnBoard) {
        // Offsets from the top left corner of the piece's cell, far edges excluded: for column 2,
        // dx is 0 at kMirrorsBoardX + 2 * kMirrorsCellPixels, and a point one cell width further
        // right belongs to column 3.
        const int32_t dx = x - kMirrorsBoardX - kMirrorsCellPixels * p.col;
        const int32_t dy = y - kMirrorsBoardY - kMirrorsCellPixels * p.row;
        if (dx < 0 || dx >= kMirrorsCellPixels || dy < 0 || dy >= kMirrorsCellPixels) return 0;
        if (col) *col = p.col;
        if (row) *row = p.row;
        return 1;
    }
    // A dragged or free piece cannot be hit, so the piece in hand never finds itself when it is
    // dropped. For a tray piece col and row stay unwritten.
    if (p.state != kPieceInTray) return 0;
    const TSurface* frame = p.sprite.GetSurface();
    if (!frame) return 0;
    // The picture is placed by its hot spot, so its left edge lies at p.x - hotX. With p.x 500 and
    // hotX 20 the edge is at 480, and a point at 485 gives px 5.
    const int32_t px = x - p.x + frame->hotX, py = y - p.y + frame->hotY;
    return px >= 0 && py >= 0 && px < frame->width && py < frame->height ? 1 : 0;
}

void TMirrorsPuzzleScreen::SetPressPoint(int32_t x, int32_t y) {
    g_mirrors.pressX = x;
    g_mirrors.pressY = y;
}

void TMirrorsPuzzleScreen::OnDrag(int32_t x, int32_t y) {
    if (!IsBuilt()) return;
    // Movement along one axis is enough. After a press at (100, 100) the point (101, 101) picks up
    // nothing, while (102, 100) reaches the 2 pixels.
    if (g_mirrors.dragged == kNone && (Distance(x, g_mirrors.pressX) >= kMirrorsDragPixels ||
                                       Distance(y, g_mirrors.pressY) >= kMirrorsDragPixels)) {
        for (int32_t i = 0; i < g_mirrors.pieceCount; ++i) {
            TMirrorsPiece& p = g_mirrors.pieces[i];
            int32_t col, row;
            // Tests the press point and not the current one, since the pointer may already have
            // left the piece. The first match in list order wins. col and row are read below only
            // for a piece on the board, the case in which HitPiece sets them.
            if (p.kind == kNone || !HitPiece(i, g_mirrors.pressX, g_mirrors.pressY, &col, &row)) continue;
            // A piece on the board comes away only when the logic lets it go.
            if (p.state == kPieceOnBoard && !TMirrorsPuzzle::Lift(col, row)) continue;
            p.state = kPieceDragged;
            p.col = p.row = kNone;
            g_mirrors.dragged = i;
            StopSfx(kMirrorsMoveSfx);
            PlaySfx(kMirrorsMoveSfx, false);
            break;
        }
    }
    // Also runs in the call that picked the piece up, so it jumps to the pointer at once.
    if (g_mirrors.dragged != kNone) {
        g_mirrors.pieces[g_mirrors.dragged].x = x;
        g_mirrors.pieces[g_mirrors.dragged].y = y;
    }
}

void TMirrorsPuzzleScreen::OnMouseUp(int32_t x, int32_t y) {
    if (!IsBuilt()) return;
    int32_t col, row;
    // Left of or above the board is off it, though a division would give column or row 0.
    const int32_t onBoard = TMirrorsPuzzle::CellAtPoint(x, y, &col, &row);
    const int32_t d = g_mirrors.dragged;
    // With a piece in hand the release is a drop; without one it is a click, which turns the cell
    // under the point if the logic agrees. A drop never rotates.
    if (IsPiece(d)) {
        TMirrorsPiece& dragged = g_mirrors.pieces[d];
        if (onBoard && TMirrorsPuzzle::PlacePiece(col, row, dragged.kind)) {
            dragged.col = col;
            dragged.row = row;
            dragged.x = dragged.y = kNone;
            dragged.state = kPieceOnBoard;
            StopSfx(kMirrorsMoveSfx);
            PlaySfx(kMirrorsMoveSfx, false);
        } else {
            int32_t other = kNone;
            // The logic refused the cell or the point is off the board, so look for the first
            // other piece under the point whose kind combines with this one.
            for (int32_t i = 0; i < g_mirrors.pieceCount && other == kNone; ++i) {
                const TMirrorsPiece& p = g_mirrors.pieces[i];
                if (i != d && p.kind != kNone && HitPiece(i, x, y, nullptr, nullptr) &&
                    CombineMirrorPieces(p.kind, dragged.kind) != kNone)
                    other = i;
            }
            if (other != kNone) {
                TMirrorsPiece& target = g_mirrors.pieces[other];
                // Worked out before ClearPiece, which wipes the dragged kind. The cleared record
                // keeps its index and pieceCount stays the same, so loops over the pieces have to
                // skip kNone.
                const int32_t combined = CombineMirrorPieces(target.kind, dragged.kind);
                ClearPiece(dragged);
                BindKind(target, combined);
                SendHome(target);
            } else {
                SendHome(dragged);
            }
        }
    } else if (onBoard && TMirrorsPuzzle::Rotate(col, row)) {
        StopSfx(kMirrorsTurnSfx);
        PlaySfx(kMirrorsTurnSfx, false);
    }
    g_mirrors.dragged = kNone;
}

int32_t TMirrorsPuzzleScreen::HandleButtons(const TMouseState& mouse) {
    return IsBuilt() ? g_mirrors.controls.HandleButtons(mouse) : 0;
}

void TMirrorsPuzzleScreen::Frame(TApplication* application) {
    TRenderList& list = g_mirrors.list;
    // The first frame after Build passes the full kPuzzleCountdownLength, and each later frame
    // passes one less.
    if (IsBuilt()) g_mirrors.controls.UpdateSkip(kPuzzleCountdownLength - g_mirrors.frameCounter);
    list.Clear();
    if (IsBuilt()) {
        const TMirrorsLayout& layout = Layout();
        list.AddSprite(&g_mirrors.background, 0, 0, 0);
        // Lamps are added after the background but before the frame, so the frame lies over them.
        const int32_t lit[2] = {TMirrorsPuzzle::IsFirstTargetLit(), TMirrorsPuzzle::IsSecondTargetLit()};
        for (int32_t i = 0; i < 2; ++i)
            if (g_mirrors.lamps[i].IsBound() && lit[i])
                list.AddSprite(&g_mirrors.lamps[i], layout.lamps[i].x, layout.lamps[i].y, 0);
        list.AddSprite(&g_mirrors.frame, 0, 0, 0);
        // One sprite serves all cells of the same value, so it is ticked here once per frame.
        // Ticking it in the cell loop would advance it once for each cell that shows it.
        for (TSprite& sprite : g_mirrors.cells)
            if (sprite.IsBound()) sprite.Tick();
        g_mirrors.controls.DrawSkip(&list);
        g_mirrors.controls.DrawExit(&list);
        g_mirrors.controls.DrawHint(&list);
        g_mirrors.controls.DrawReset(&list);
        for (int32_t row = 0; row < kMirrorsRows; ++row)
            for (int32_t col = 0; col < kMirrorsColumns; ++col) {
                const int32_t value = TMirrorsPuzzle::GetCell(col, row);
                if (value < 0 || value >= kMirrorsCellValueCount || !g_mirrors.cells[value].IsBound()) continue;
                list.AddSprite(&g_mirrors.cells[value], kMirrorsBoardX + kMirrorsCellPixels * col,
                               kMirrorsBoardY + kMirrorsCellPixels * row, 0);
            }
        // Once the puzzle is solved the tray and any dragged piece are no longer drawn; the board
        // still is.
        if (!TPuzzles::IsCurrentSolved()) {
            for (int32_t i = 0; i < g_mirrors.pieceCount; ++i) {
                TMirrorsPiece& p = g_mirrors.pieces[i];
                if (p.kind == kNone) continue;
                p.sprite.Tick();
                if (p.state == kPieceInTray || p.state == kPieceDragged) AddPiece(list, p);
            }
            // Added once more at the end, so that the piece in hand lies above tray pieces that
            // come later in the list.
            if (IsPiece(g_mirrors.dragged)) AddPiece(list, g_mirrors.pieces[g_mirrors.dragged]);
        }
    }
    RunPuzzleFrameTail(&list, application);
    ++g_mirrors.frameCounter;
}

TRenderList* TMirrorsPuzzleScreen::GetRenderList() { return &g_mirrors.list; }

int32_t TMirrorsPuzzleScreen::GetLayout() { return g_mirrors.layout; }
int32_t TMirrorsPuzzleScreen::GetPieceCount() { return g_mirrors.pieceCount; }
// The piece getters accept any index: outside the built pieces they return kNone, and
// GetPieceState returns kPieceFree.
int32_t TMirrorsPuzzleScreen::GetPieceKind(int32_t piece) { return IsPiece(piece) ? g_mirrors.pieces[piece].kind : kNone; }
int32_t TMirrorsPuzzleScreen::GetPieceState(int32_t piece) {
    return IsPiece(piece) ? g_mirrors.pieces[piece].state : kPieceFree;
}
int32_t TMirrorsPuzzleScreen::GetPieceCol(int32_t piece) { return IsPiece(piece) ? g_mirrors.pieces[piece].col : kNone; }
int32_t TMirrorsPuzzleScreen::GetPieceRow(int32_t piece) { return IsPiece(piece) ? g_mirrors.pieces[piece].row : kNone; }
int32_t TMirrorsPuzzleScreen::GetPieceX(int32_t piece) { return IsPiece(piece) ? g_mirrors.pieces[piece].x : kNone; }
int32_t TMirrorsPuzzleScreen::GetPieceY(int32_t piece) { return IsPiece(piece) ? g_mirrors.pieces[piece].y : kNone; }
int32_t TMirrorsPuzzleScreen::GetDragged() { return g_mirrors.dragged; }
TPuzzleControls* TMirrorsPuzzleScreen::GetControls() { return &g_mirrors.controls; }
const TPuzzleScreenDesc& TMirrorsPuzzleScreen::GetDesc() { return kDesc; }

void TMirrorsPuzzleScreen::Reset() {
    ReleaseAll();
    g_mirrors.frameCounter = 0;
    g_mirrors.controls.hintCounter = 0;
}
