/*
 * Turns pointer positions into tile moves and draws the result. One drag runs through PickTile,
 * DragTile and DropTile, joined by the held tile in g_riddles. TPuzzleSlots owns where each tile
 * lies and this code keeps only pixel positions, so PlaceTileView has to follow each logic call
 * that may move a tile. Build binds the pictures of the current riddle and ReleaseAll undoes it;
 * between the two, IsBuilt guards the access to the riddle's data.
 */
#include "screens/WordRiddlesScreen.h"

#include "app/Application.h"
#include "puzzles/PuzzleLevels.h"
#include "puzzles/PuzzleSlots.h"
#include "puzzles/Puzzles.h"
#include "ui/Button.h"

namespace {

// A tile's pictures, by what they show.
enum TTileSprite : int32_t {
    kSpriteTray,
    kSpriteTrayHit,
    kSpriteHeld,
    kSpriteRight,
    kSpritePlacedHit,
    kSpriteWrong,
    kSpriteFlagA,
    kSpriteFlagB,
    // Must stay last: it sizes the picture array and bounds the binding loop in Build.
    kTileSpriteCount,
};

// The screen's half of a tile: where it is drawn and its pictures.
struct TRiddleTileView {
    int16_t x = 0, y = 0;
    TSprite looks[kTileSpriteCount];
};

// The riddle index is -1 while nothing is built. The tile and slot arrays have room for the
// largest riddle, so the entries past the current riddle's counts stay unbound.
struct TRiddlesScreenRecord {
    int32_t riddle = -1;
    int32_t held = kNoRiddleTile;
    TRiddleTileView tiles[kMaxRiddleTiles];
    TSprite slotMasks[kMaxRiddleSlots];
    TSprite background;
    TSprite frame;
    TPuzzleControls controls;
    TRenderList list;
    int32_t frameCounter = 0;
};
TRiddlesScreenRecord g_riddles;

// Indexes the table without a check, so callers test IsBuilt or IsTile first.
const TWordRiddle& Riddle() { return kWordRiddles[g_riddles.riddle]; }
bool IsBuilt() { return g_riddles.riddle >= 0 && g_riddles.riddle < kWordRiddleCount; }
bool IsTile(int32_t tile) { return IsBuilt() && tile >= 0 && tile < Riddle().tileCount; }

// Gives the animation for one picture of a tile. Build walks the enum through this switch, so a
// new enum value needs a case here or its sprite stays empty.
int32_t LookOf(const TRiddleTile& tile, int32_t sprite) {
    switch (sprite) {
    case kSpriteTray: return tile.trayLook;
    case kSpriteTrayHit: return tile.trayHitMask;
    case kSpriteHeld: return tile.heldLook;
    case kSpriteRight: return tile.rightLook;
    case kSpritePlacedHit: return tile.placedHitMask;
    case kSpriteWrong: return tile.wrongLook;
    case kSpriteFlagA: return tile.flagALook;
    case kSpriteFlagB: return tile.flagBLook;
    default: return kNoAnimation;
    }
}

// The logic's look value is used directly as an index, so the array's order must match those
// values: look 2, for example, draws the wrong-place picture. A sixth look would need an entry
// here.
TSprite* DrawnLook(int32_t tile) {
    static const int32_t kByLook[] = {kSpriteTray, kSpriteRight, kSpriteWrong, kSpriteFlagA, kSpriteFlagB};
    return &g_riddles.tiles[tile].looks[kByLook[TPuzzleSlots::GetTileLook(tile)]];
}

// The pointer is tested against a separate mask and not against the drawn picture, so a tile's
// clickable area can differ from what is seen.
TSprite* HitLook(int32_t tile) {
    const int32_t mask = TPuzzleSlots::GetTileHitMask(tile) == kHitTray ? kSpriteTrayHit : kSpritePlacedHit;
    return &g_riddles.tiles[tile].looks[mask];
}

// The tile's picture where the logic has it: in its slot, or at home.
void PlaceTileView(int32_t tile) {
    if (!IsTile(tile)) return;
    const TRiddleTile& t = Riddle().tiles[tile];
    TRiddleTileView& view = g_riddles.tiles[tile];
    const int32_t slot = TPuzzleSlots::GetPlaced(tile);
    // A slot number outside the riddle counts as not placed and puts the tile at home.
    if (slot >= 0 && slot < Riddle().slotCount) {
        const TRiddleSlot& s = Riddle().slots[slot];
        // The tile's offset is added to the slot's position: a slot at x 200 with an offset of 5
        // puts the tile at 205.
        view.x = static_cast<int16_t>(s.x + s.tileX);
        view.y = static_cast<int16_t>(s.y + s.tileY);
    } else {
        view.x = static_cast<int16_t>(t.homeX);
        view.y = static_cast<int16_t>(t.homeY);
    }
}

// Releases the old binding first, so a sprite without an animation ends up empty and keeps no
// picture of an earlier riddle. The one Tick happens here; Frame draws these sprites without
// advancing them.
void BindStarted(TSprite* sprite, int32_t animation) {
    sprite->Release();
    if (animation == kNoAnimation) return;
    sprite->Bind(animation, 0, nullptr, 0);
    sprite->Tick();
}

// A held tile goes back to the slot it was lifted from, or home.
void DropHeld() {
    if (!IsTile(g_riddles.held)) {
        g_riddles.held = kNoRiddleTile;
        return;
    }
    // The logic must settle the tile's place first, since PlaceTileView reads it back from there.
    TPuzzleSlots::Drop(g_riddles.held, 0);
    PlaceTileView(g_riddles.held);
    g_riddles.held = kNoRiddleTile;
}

// Walks the whole arrays and not the current riddle's counts, so it works even when no riddle is
// built. The index becomes -1 at the end, which makes IsBuilt false.
void ReleaseAll() {
    g_riddles.controls.Release();
    for (TRiddleTileView& view : g_riddles.tiles)
        for (TSprite& sprite : view.looks) sprite.Release();
    for (TSprite& sprite : g_riddles.slotMasks) sprite.Release();
    g_riddles.background.Release();
    g_riddles.frame.Release();
    g_riddles.list.Clear();
    g_riddles.held = kNoRiddleTile;
    g_riddles.riddle = -1;
}

// Answers zero while nothing is built, because HintText reads the riddle without a check of its
// own.
int32_t HintCount() { return IsBuilt() ? Riddle().hintCount : 0; }
int32_t HintText(int32_t i) { return Riddle().hints[i]; }

// The Skip answer: every tile into its target; the next logic update finds the riddle solved.
void SkipAnswer(TApplication*) {
    if (!IsBuilt()) return;
    TPuzzleSlots::SolveAll();
    for (int32_t t = 0; t < Riddle().tileCount; ++t) PlaceTileView(t);
}

// Filled by position, so the order must follow the fields of TPuzzleScreenDesc. The function
// entries let the shared puzzle code reach this screen's hints, held tile, release and skip
// answer.
const TPuzzleScreenDesc kDesc = {
    StateWordRiddles,
    "Wordriddles puzzle hint button unpressed",
    "Wordriddles puzzle exit button unpressed",
    "WordRiddles puzzle skip button unpressed",
    nullptr,
    "Exit wordriddles puzzle by exit button",
    0,
    {kPuzzleSkip, kPuzzleHint, kPuzzleExit, kNone},
    0,
    0,
    -5,
    HintCount,
    HintText,
    DropHeld,
    ReleaseAll,
    SkipAnswer,
    nullptr,
};

void Build() {
    // Has to come before the index is set, since it resets the index to -1.
    ReleaseAll();
    g_riddles.controls.Build(&kDesc);
    g_riddles.controls.hintCounter = 0;
    g_riddles.riddle = TPuzzles::GetLevel(TPuzzles::GetCurrent());
    // A level outside the table leaves the controls built but no riddle, and Frame then adds
    // nothing to the list.
    if (!IsBuilt()) {
        g_riddles.riddle = -1;
        return;
    }
    const TWordRiddle& r = Riddle();
    for (int32_t t = 0; t < r.tileCount; ++t) {
        for (int32_t s = 0; s < kTileSpriteCount; ++s) BindStarted(&g_riddles.tiles[t].looks[s], LookOf(r.tiles[t], s));
        PlaceTileView(t);
    }
    BindStarted(&g_riddles.background, r.background);
    g_riddles.frame.Bind(kRiddleFrame, 1, nullptr, 0);
    for (int32_t s = 0; s < r.slotCount; ++s) BindStarted(&g_riddles.slotMasks[s], r.slots[s].hitMask);
    g_riddles.held = kNoRiddleTile;
}

// The pointer is ignored while the riddle is solved and in its first updates, so the click that
// opened it moves no tile.
bool IgnoresPointer() { return !IsBuilt() || TPuzzleSlots::IsJustSetUp() || TPuzzles::IsCurrentSolved(); }

}  // namespace

void TWordRiddlesScreen::Enter(TApplication*) { EnterPuzzleScreen(Build); }

void TWordRiddlesScreen::Leave(TApplication*) { LeavePuzzleScreen(kDesc); }

void TWordRiddlesScreen::Frame(TApplication* application) {
    TRenderList& list = g_riddles.list;
    if (IsBuilt()) g_riddles.controls.UpdateSkip(TPuzzleSlots::GetCountdown());
    list.Clear();
    if (IsBuilt()) {
        list.AddSprite(&g_riddles.background, 0, 0, 0);
        list.AddSprite(&g_riddles.frame, 0, 0, 0);
        const TWordRiddle& r = Riddle();
        // The held tile is left out here and added after the loop, so it is drawn over the other
        // tiles while it is dragged. The controls come later still and cover it.
        for (int32_t t = 0; t < r.tileCount; ++t)
            if (t != g_riddles.held) list.AddSprite(DrawnLook(t), g_riddles.tiles[t].x, g_riddles.tiles[t].y, 0);
        if (IsTile(g_riddles.held)) {
            TRiddleTileView& view = g_riddles.tiles[g_riddles.held];
            list.AddSprite(&view.looks[kSpriteHeld], view.x, view.y, 0);
        }
        g_riddles.controls.DrawSkip(&list);
        g_riddles.controls.DrawExit(&list);
        g_riddles.controls.DrawHint(&list);
    }
    RunPuzzleFrameTail(&list, application);
    ++g_riddles.frameCounter;
}

TRenderList* TWordRiddlesScreen::GetRenderList() { return &g_riddles.list; }

// The screen point is moved into the picture by way of its hot spot: x 310 on a sprite drawn at
// 300 with hotX 20 reads column 30. A missing picture or a point outside it answers 0. The colour
// test counts even where alpha is 0, so 0x00060000 is a hit, while 0x96000000, with alpha 150 and
// no colour, is not.
int32_t TWordRiddlesScreen::IsOpaqueAt(int32_t x, int32_t y, int32_t sx, int32_t sy, TSprite* sprite) {
    const TSurface* frame = sprite ? sprite->GetSurface() : nullptr;
    if (!frame || !frame->pixels) return 0;
    const int32_t px = x - sx + frame->hotX, py = y - sy + frame->hotY;
    if (px < 0 || py < 0 || px >= frame->width || py >= frame->height) return 0;
    const uint32_t pixel = frame->GetPixel(px, py);
    const uint32_t alpha = pixel >> 24, red = (pixel >> 16) & 255, green = (pixel >> 8) & 255, blue = pixel & 255;
    return alpha > 150 || red > 5 || green > 5 || blue > 5 ? 1 : 0;
}

void TWordRiddlesScreen::PickTile(int32_t x, int32_t y) {
    if (IgnoresPointer()) return;
    int32_t picked = kNoRiddleTile;
    // Runs from the last tile down because later tiles are drawn over earlier ones, so the topmost
    // tile under the pointer wins.
    for (int32_t t = Riddle().tileCount - 1; t >= 0; --t) {
        const TRiddleTileView& view = g_riddles.tiles[t];
        if (IsOpaqueAt(x, y, view.x, view.y, HitLook(t))) {
            picked = t;
            break;
        }
    }
    // Stored even when nothing was hit, so a press on empty ground clears the held tile.
    g_riddles.held = picked;
    if (picked == kNoRiddleTile) return;
    // A tile hanging under the picked one goes home first.
    PlaceTileView(TPuzzleSlots::PickUp(picked));
}

void TWordRiddlesScreen::DragTile(int32_t x, int32_t y) {
    if (!IsBuilt() || TPuzzles::IsCurrentSolved() || !IsTile(g_riddles.held)) return;
    TRiddleTileView& view = g_riddles.tiles[g_riddles.held];
    const TRiddleTile& tile = Riddle().tiles[g_riddles.held];
    // The right-place picture gives the size for centring, although the held picture is the one
    // drawn. With the pointer at 400, a width of 60 and dragX 4, the tile goes to 374.
    TSprite* reference = &view.looks[kSpriteRight];
    view.x = static_cast<int16_t>(x - CurrentFrameWidth(reference) / 2 + tile.dragX);
    view.y = static_cast<int16_t>(y - CurrentFrameHeight(reference) / 2 + tile.dragY);
}

// The slot is found from the pointer's position, not from the tile's. Slots of another class are
// passed over before the pixel test, so where masks overlap a matching slot can still be hit.
// Without a hit the logic is still called, with kNoRiddleSlot, and decides where the tile goes.
void TWordRiddlesScreen::DropTile(int32_t x, int32_t y) {
    if (IgnoresPointer() || !IsTile(g_riddles.held)) return;
    const int32_t tile = g_riddles.held;
    const TWordRiddle& r = Riddle();
    int32_t hit = kNoRiddleSlot;
    for (int32_t s = r.slotCount - 1; s >= 0; --s) {
        if (r.slots[s].slotClass != r.tiles[tile].tileClass) continue;
        if (IsOpaqueAt(x, y, r.slots[s].x, r.slots[s].y, &g_riddles.slotMasks[s])) {
            hit = s;
            break;
        }
    }
    // The logic refuses a slot whose upper slot lacks its right tile, and then sends the tile
    // back as if no slot was hit.
    const int32_t displaced = TPuzzleSlots::Release(tile, hit, y);
    // Both positions are read back from the logic, because the tile may have been refused and
    // another one pushed out. PlaceTileView ignores a displaced value that is not a tile.
    PlaceTileView(tile);
    PlaceTileView(displaced);
    g_riddles.held = kNoRiddleTile;
}

int32_t TWordRiddlesScreen::HandleButtons(const TMouseState& mouse) {
    return IsBuilt() ? g_riddles.controls.HandleButtons(mouse) : 0;
}

int32_t TWordRiddlesScreen::GetRiddle() { return g_riddles.riddle; }
int32_t TWordRiddlesScreen::GetHeldTile() { return g_riddles.held; }
int32_t TWordRiddlesScreen::GetTileX(int32_t tile) { return IsTile(tile) ? g_riddles.tiles[tile].x : kNone; }
int32_t TWordRiddlesScreen::GetTileY(int32_t tile) { return IsTile(tile) ? g_riddles.tiles[tile].y : kNone; }
TPuzzleControls* TWordRiddlesScreen::GetControls() { return &g_riddles.controls; }
const TPuzzleScreenDesc& TWordRiddlesScreen::GetDesc() { return kDesc; }

// ReleaseAll leaves both counters alone, so they are cleared here.
void TWordRiddlesScreen::Reset() {
    ReleaseAll();
    g_riddles.frameCounter = 0;
    g_riddles.controls.hintCounter = 0;
}
