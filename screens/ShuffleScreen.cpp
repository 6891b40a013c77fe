/*
 * Shows and drives a board of sliding blocks with loose items beside it, holding pictures and
 * pixel positions while TPuzzleShapes holds the states and cells. Build resets the logic and then
 * binds the pictures. HandleInput moves things and reports the pointer to the logic; Frame reads
 * the resulting states back, exchanges pictures where a state changed and queues them. All of it
 * shares g_shuffle, whose built flag guards input, drawing and the getters. ReleaseAll clears that
 * flag and may run from a button's answer in the middle of HandleInput.
 */
#include "screens/ShuffleScreen.h"

#include "app/Application.h"
#include "engine/ImageUtils.h"
#include "engine/Sfx.h"
#include "puzzles/PuzzleLevels.h"
#include "puzzles/PuzzleShapes.h"
#include "puzzles/Puzzles.h"

namespace {

// The screen's half of a block: its picture, where it is drawn, and where the pointer took it.
struct TShuffleBlockView {
    TSprite sprite;
    int32_t look = kNoAnimation;  // the animation bound
    int32_t x = 0, y = 0;         // pixels
    int32_t visible = 0;          // 1 while an animation is bound
    int32_t grabX = 0, grabY = 0; // the pointer against (x, y) when the drag began
};

// The screen's half of a key or a tool.
struct TShuffleItemView {
    TSprite sprite;
    int32_t look = kNoAnimation;
    // Home after a build or a failed drop, otherwise wherever the pointer carried it. An item
    // follows the pointer's steps from poll to poll, so it needs no grab offset as a block does.
    int32_t x = 0, y = 0;
    int32_t visible = 0;
};

struct TShuffleScreenRecord {
    int32_t built = 0;
    TShuffleBlockView blocks[kMaxShuffleBlocks];
    TShuffleItemView items[kMaxShuffleItems];
    TSprite background;
    TSprite frame;
    TSprite marker;
    TPuzzleControls controls;  // its hint counter goes on from visit to visit
    int32_t countdown = 0;     // frames until Skip unlocks
    int32_t frameCounter = 0;
    TRenderList list;
};
TShuffleScreenRecord g_shuffle;

const TShuffleLevel& Level() { return TPuzzleShapes::GetLevel(); }

// The built flag is tested first, so the level's counts are not asked for while no level is built.
bool IsBlock(int32_t block) { return g_shuffle.built && block >= 0 && block < TPuzzleShapes::GetBlockCount(); }
bool IsItem(int32_t item) { return g_shuffle.built && item >= 0 && item < TPuzzleShapes::GetItemCount(); }

// Binds the look once it changed; a look of none leaves the picture hidden.
template <class TView>
void ShowLook(TView& view, int32_t look) {
    // Frame calls this for each block and item, so an unchanged look must return early or its
    // picture would be released and bound again every frame. A look that matches but has lost its
    // binding is bound anew.
    if (view.look == look && (look == kNoAnimation || view.sprite.IsBound())) return;
    view.sprite.Release();
    view.look = look;
    view.visible = 0;
    if (look == kNoAnimation) return;
    view.sprite.Bind(look, 1, nullptr, 0);
    view.visible = 1;
}

int32_t BlockLook(int32_t block) {
    const TShuffleBlockDef& def = Level().blocks[block];
    // Hovering and dragging share the idle picture, so a block does not change when the pointer
    // reaches it. Items differ: ItemLook has a separate picture for hovering.
    switch (TPuzzleShapes::GetBlock(block).state) {
    case kBlockIdle:
    case kBlockHovered:
    case kBlockDragged: return def.normalLook;
    case kBlockHighlighted: return def.highlightLook;
    case kBlockLockedState: return def.lockedLook;
    default: return kNoAnimation;  // removed
    }
}

int32_t ItemLook(int32_t item) {
    const TShuffleItemDef& def = Level().items[item];
    switch (TPuzzleShapes::GetItem(item).state) {
    case kItemIdle:
    case kItemDragged: return def.look;
    case kItemHovered: return def.hoverLook;
    default: return kNoAnimation;  // used
    }
}

// The block's picture snaps to its cell.
void PlaceBlockView(int32_t block) {
    const TShuffleBlock& b = TPuzzleShapes::GetBlock(block);
    const TShuffleLevel& level = Level();
    // With cells of 60 pixels and an origin of 100, column 2 lands at x 220. Frame places the
    // marker by the same formula.
    g_shuffle.blocks[block].x = b.col * level.cellSize + level.originX;
    g_shuffle.blocks[block].y = b.row * level.cellSize + level.originY;
}

template <class TView>
bool PointerOver(TView& view, const TMouseState& mouse) {
    // Only an opaque pixel counts as a hit, so the clear parts of a picture let the pointer
    // through. The visible test comes first because a hidden view has no sprite bound.
    return view.visible && IsTransparentAt(TSpritePlacement{&view.sprite, view.x, view.y}, mouse.x, mouse.y) == 0;
}

void HandleBlock(int32_t block, const TMouseState& mouse) {
    if (TPuzzleShapes::GetBlock(block).state == kBlockRemoved) return;
    TShuffleBlockView& view = g_shuffle.blocks[block];
    const int32_t before = TPuzzleShapes::GetBlock(block).state;
    // How far the pointer has gone from the grab point, measured from the block's present cell. A
    // block at x 200 grabbed at 210 has grabX 10; a pointer at 265 then gives 55. Once the block
    // has moved one cell of 60, the same pointer gives -5, so only the remaining distance is
    // reported.
    const int32_t dx = mouse.x - view.grabX - view.x, dy = mouse.y - view.grabY - view.y;
    const int32_t after = TPuzzleShapes::HandleBlockPointer(block, PointerOver(view, mouse) ? 1 : 0, mouse.leftHeld,
                                                            mouse.leftClicked, dx, dy, mouse.application);
    // The offset is taken once, on the poll that turns hovering into dragging, and before the
    // block is placed again, so it refers to the position where the block was picked up.
    if (before == kBlockHovered && after == kBlockDragged) {
        view.grabX = mouse.x - view.x;
        view.grabY = mouse.y - view.y;
    }
    PlaceBlockView(block);
}

void HandleItem(int32_t item, const TMouseState& mouse) {
    if (TPuzzleShapes::GetItem(item).state == kItemUsed) return;
    TShuffleItemView& view = g_shuffle.items[item];
    int32_t overBlocks[kMaxShuffleBlocks] = {};
    // A removed block is left out by its state, since its view keeps the visible flag until the
    // next Frame releases the picture. More than one block may be marked; the logic gets the whole
    // array.
    for (int32_t b = 0; b < TPuzzleShapes::GetBlockCount(); ++b)
        overBlocks[b] = TPuzzleShapes::GetBlock(b).state != kBlockRemoved && PointerOver(g_shuffle.blocks[b], mouse);
    const int32_t before = TPuzzleShapes::GetItem(item).state;
    const int32_t after = TPuzzleShapes::HandleItemPointer(item, PointerOver(view, mouse) ? 1 : 0, mouse.leftHeld,
                                                           mouse.leftClicked, overBlocks);
    // Only an item already dragged before this poll moves, is used up or goes home. The poll that
    // starts a drag leaves it in place.
    if (before != kItemDragged) return;
    if (after == kItemDragged) {
        // Adding the pointer's step keeps the item under the same point of the pointer: a move
        // from 300 to 307 shifts it by 7. It moves freely in pixels, without snapping to cells.
        view.x += mouse.x - mouse.prevX;
        view.y += mouse.y - mouse.prevY;
    } else if (after == kItemUsed) {
        StopSfx(kShuffleItemSfx);
        PlaySfx(kShuffleItemSfx, false);
    } else {
        // The drag ended without the item being used, so it returns to its starting place.
        const TShuffleItemDef& def = Level().items[item];
        view.x = def.homeX;
        view.y = def.homeY;
    }
}

template <class TView>
void ReleaseView(TView& view) {
    view.sprite.Release();
    // The look is forgotten together with the picture, so GetBlockLook reports none and the next
    // build binds afresh.
    view.look = kNoAnimation;
    view.visible = 0;
}

// Everything the build bound: the buttons and the bar, the pictures, every block and item and
// the marker.
void ReleaseAll() {
    g_shuffle.controls.Release();
    g_shuffle.background.Release();
    g_shuffle.frame.Release();
    g_shuffle.marker.Release();
    // Both loops cover the whole arrays and not the level's counts, so pictures left from a level
    // with more blocks or items are released too.
    for (TShuffleBlockView& view : g_shuffle.blocks) ReleaseView(view);
    for (TShuffleItemView& view : g_shuffle.items) ReleaseView(view);
    g_shuffle.list.Clear();
    g_shuffle.built = 0;
}

int32_t HintCount() { return Level().hintCount; }
int32_t HintText(int32_t i) { return Level().hints[i]; }

// Declared ahead because ResetAnswer calls it and kDesc points to ResetAnswer, while Build itself
// needs kDesc.
void Build();
void SkipAnswer(TApplication* application) { TPuzzles::Finish(1, application); }
void ResetAnswer(TApplication*) { Build(); }

// The values match TPuzzleScreenDesc's fields by position, so a field added or moved there has to
// be followed here.
const TPuzzleScreenDesc kDesc = {
    StateShuffle,
    "Shuffle puzzle hint button unpressed",
    "Shuffle puzzle exit button unpressed",
    nullptr,
    "Shuffle puzzle reset button unpressed",
    "Exit shuffle puzzle by exit button",
    1,
    {kPuzzleSkip, kPuzzleExit, kPuzzleHint, kPuzzleReset},
    1,
    -2,
    -7,
    HintCount,
    HintText,
    nullptr,
    ReleaseAll,
    SkipAnswer,
    ResetAnswer,
};

// The level at its start. A reset releases what the last build bound before it binds again.
void Build() {
    ReleaseAll();
    // The logic is reset before the loops below, which take each cell and look from its states.
    TPuzzleShapes::ResetLevel();
    const TShuffleLevel& level = Level();
    g_shuffle.built = 1;
    for (int32_t b = 0; b < TPuzzleShapes::GetBlockCount(); ++b) {
        PlaceBlockView(b);
        g_shuffle.blocks[b].grabX = g_shuffle.blocks[b].grabY = 0;
        ShowLook(g_shuffle.blocks[b], BlockLook(b));
    }
    g_shuffle.background.Bind(level.background, 0, nullptr, 0);
    g_shuffle.background.Tick();
    g_shuffle.frame.Bind(kShuffleFrame, 1, nullptr, 0);
    g_shuffle.controls.Build(&kDesc);
    // A reset starts the wait for Skip again, whereas the hint counter inside the controls is
    // kept.
    g_shuffle.countdown = kPuzzleCountdownLength;
    for (int32_t i = 0; i < TPuzzleShapes::GetItemCount(); ++i) {
        g_shuffle.items[i].x = level.items[i].homeX;
        g_shuffle.items[i].y = level.items[i].homeY;
        ShowLook(g_shuffle.items[i], ItemLook(i));
    }
    g_shuffle.marker.Bind(level.marker, 1, nullptr, 0);
    g_shuffle.frameCounter = 0;
}

}  // namespace

void TShuffleScreen::Enter(TApplication*) { EnterPuzzleScreen(Build); }

void TShuffleScreen::Leave(TApplication*) { LeavePuzzleScreen(kDesc); }

int32_t TShuffleScreen::HandleInput(const TMouseState& mouse) {
    if (!g_shuffle.built || TPuzzles::IsCurrentSolved()) return 0;
    if (g_shuffle.countdown > 0) {
        // Counts calls of HandleInput, so the wait stands still while no input is handled.
        // UpdateSkip still receives the final 0, and after that it is no longer called from here.
        --g_shuffle.countdown;
        g_shuffle.controls.UpdateSkip(g_shuffle.countdown);
    }
    g_shuffle.controls.HandleButtons(mouse);
    // The blocks and items react also when a button took the mouse. A button's answer may have
    // closed the level meanwhile.
    if (!g_shuffle.built) return 1;
    // Blocks come before items, so an item's test against the blocks uses the positions they have
    // just snapped to.
    for (int32_t b = 0; b < TPuzzleShapes::GetBlockCount(); ++b) HandleBlock(b, mouse);
    for (int32_t i = 0; i < TPuzzleShapes::GetItemCount(); ++i) HandleItem(i, mouse);
    return 1;
}

void TShuffleScreen::OnPress(int32_t, int32_t) {}
void TShuffleScreen::OnDrag(int32_t, int32_t) {}
void TShuffleScreen::OnRelease(int32_t, int32_t) {}

void TShuffleScreen::Frame(TApplication* application) {
    TRenderList& list = g_shuffle.list;
    // Emptied before the built test, so a closed level leaves no old pictures in the list; the
    // frame tail below runs either way.
    list.Clear();
    if (g_shuffle.built) {
        const TShuffleLevel& level = Level();
        list.AddSprite(&g_shuffle.background, 0, 0, 0);
        list.AddSprite(&g_shuffle.frame, 0, 0, 0);
        g_shuffle.controls.DrawSkip(&list);
        g_shuffle.controls.DrawHint(&list);
        g_shuffle.controls.DrawExit(&list);
        g_shuffle.controls.DrawReset(&list);
        for (int32_t b = 0; b < TPuzzleShapes::GetBlockCount(); ++b) {
            // A removed block's look is none: its picture is released.
            TShuffleBlockView& view = g_shuffle.blocks[b];
            // Input changes only the state; the picture follows here. Until this call the view's
            // look and visible flag still describe the previous frame.
            ShowLook(view, BlockLook(b));
            if (view.visible) list.AddSprite(&view.sprite, view.x, view.y, 0);
        }
        // The first pass queues the items at rest and the second the dragged one, so that it comes
        // after the others and lies over them.
        for (int32_t pass = 0; pass < 2; ++pass)
            for (int32_t i = 0; i < TPuzzleShapes::GetItemCount(); ++i) {
                const int32_t state = TPuzzleShapes::GetItem(i).state;
                if ((state == kItemDragged) != (pass == 1)) continue;
                TShuffleItemView& view = g_shuffle.items[i];
                ShowLook(view, ItemLook(i));  // none for a used item
                if (view.visible) list.AddSprite(&view.sprite, view.x, view.y, 0);
            }
        // The marker shows the key block's goal only while that block is dragged and stands off
        // the target; a difference in column or row alone is enough.
        const TShuffleBlock& key = TPuzzleShapes::GetBlock(level.keyBlock);
        if (key.state == kBlockDragged && (key.col != level.targetCol || key.row != level.targetRow))
            list.AddSprite(&g_shuffle.marker, level.targetCol * level.cellSize + level.originX,
                           level.targetRow * level.cellSize + level.originY, 0);
    }
    RunPuzzleFrameTail(&list, application);
    ++g_shuffle.frameCounter;
}

TRenderList* TShuffleScreen::GetRenderList() { return &g_shuffle.list; }

int32_t TShuffleScreen::IsBuilt() { return g_shuffle.built; }
// The position getters give kNone for an index outside the level and while nothing is built; the
// visible flags give 0 in the same cases.
int32_t TShuffleScreen::GetBlockX(int32_t block) { return IsBlock(block) ? g_shuffle.blocks[block].x : kNone; }
int32_t TShuffleScreen::GetBlockY(int32_t block) { return IsBlock(block) ? g_shuffle.blocks[block].y : kNone; }
int32_t TShuffleScreen::IsBlockVisible(int32_t block) { return IsBlock(block) ? g_shuffle.blocks[block].visible : 0; }
int32_t TShuffleScreen::GetBlockLook(int32_t block) {
    return IsBlock(block) ? g_shuffle.blocks[block].look : kNoAnimation;
}
int32_t TShuffleScreen::GetItemX(int32_t item) { return IsItem(item) ? g_shuffle.items[item].x : kNone; }
int32_t TShuffleScreen::GetItemY(int32_t item) { return IsItem(item) ? g_shuffle.items[item].y : kNone; }
int32_t TShuffleScreen::IsItemVisible(int32_t item) { return IsItem(item) ? g_shuffle.items[item].visible : 0; }
int32_t TShuffleScreen::GetCountdown() { return g_shuffle.countdown; }
TPuzzleControls* TShuffleScreen::GetControls() { return &g_shuffle.controls; }
const TPuzzleScreenDesc& TShuffleScreen::GetDesc() { return kDesc; }

void TShuffleScreen::Reset() {
    ReleaseAll();
    g_shuffle.frameCounter = 0;
    g_shuffle.countdown = 0;
    // Cleared separately, because a release or a rebuild keeps the hint counter from visit to
    // visit.
    g_shuffle.controls.hintCounter = 0;
}
