/*
 * Holds the state of one tile riddle in a single static record: the slot each tile lies in, the
 * slot it belongs in, and the slot a dragged tile came from. SetUp fills the record from the
 * riddle table. A drag then runs from PickUp, which lifts the tile, to Release, which ends in
 * Place or Drop. Update compares placements with targets and reports a full match to
 * TPuzzles::Finish. Slot occupancy is found by searching the placements, so there is no second
 * table to keep in step.
 */
#include "puzzles/PuzzleSlots.h"

#include "puzzles/Puzzles.h"

namespace {

struct TSlotsRecord {
    // Points at a real entry from the start, while the zero counts make IsTile and IsSlot reject
    // every index until SetUp has run.
    const TWordRiddle* riddle = &kWordRiddles[0];
    int32_t riddleIndex = kNone;
    int32_t tileCount = 0;
    int32_t slotCount = 0;
    // Indexed by tile, holding slot numbers. Entries from tileCount on may be left over from a
    // larger riddle.
    int32_t target[kMaxRiddleTiles] = {};
    int32_t placed[kMaxRiddleTiles] = {};
    // A single field, so one drag at a time. It stays kNoRiddleSlot for a tile taken from the
    // tray, and Place and Drop clear it.
    int32_t liftedFrom = kNoRiddleSlot;
    int32_t frameCounter = 0;   // logic updates while a puzzle is open
    int32_t setUpFrame = 0;     // the counter at the set-up
    int32_t countdown = 0;      // frames until Skip unlocks
};
TSlotsRecord g_slots;

bool IsTile(int32_t tile) { return tile >= 0 && tile < g_slots.tileCount; }
bool IsSlot(int32_t slot) { return slot >= 0 && slot < g_slots.slotCount; }

}  // namespace

// Neither hook touches the record, so placements survive when another application state takes over
// and hands back.
void TPuzzleSlots::OnEnter(TApplication*) {}
void TPuzzleSlots::OnExit(TApplication*) {}

void TPuzzleSlots::Update(TApplication* application) {
    if (!TPuzzles::HasCurrent()) return;
    // Finish(1) sets the solved flag, so this test keeps the result from being reported again on
    // each later frame. It also stops the countdown.
    if (!TPuzzles::IsCurrentSolved()) {
        if (g_slots.countdown > 0) --g_slots.countdown;
        bool all = true;
        for (int32_t t = 0; t < g_slots.tileCount; ++t)
            if (g_slots.placed[t] != g_slots.target[t]) all = false;
        if (all) TPuzzles::Finish(1, application);
    }
    // Runs on after the riddle is solved and is not reset by SetUp, because it is read only as a
    // difference from setUpFrame.
    ++g_slots.frameCounter;
}

void TPuzzleSlots::SetUp(int32_t riddle) {
    // A bad index leaves the previous riddle and its placements as they were.
    if (riddle < 0 || riddle >= kWordRiddleCount) return;
    const TWordRiddle& r = kWordRiddles[riddle];
    g_slots.riddle = &r;
    g_slots.riddleIndex = riddle;
    g_slots.slotCount = r.slotCount;
    g_slots.tileCount = r.tileCount;
    for (int32_t t = 0; t < r.tileCount; ++t) {
        g_slots.target[t] = r.tiles[t].target;
        g_slots.placed[t] = kNoRiddleSlot;
    }
    g_slots.liftedFrom = kNoRiddleSlot;
    g_slots.setUpFrame = g_slots.frameCounter;
    g_slots.countdown = kRiddleCountdownLength;
}

int32_t TPuzzleSlots::GetRiddle() { return g_slots.riddleIndex; }

// Checks neither class nor hanging rule; Release does that first. Example of a swap: tile 2,
// lifted from slot 5, goes to slot 3 where tile 0 lies. Tile 0 moves to slot 5, tile 2 to slot 3,
// and 0 is returned.
int32_t TPuzzleSlots::Place(int32_t tile, int32_t slot) {
    if (!IsTile(tile) || !IsSlot(slot)) return kNoRiddleTile;
    int32_t displaced = kNoRiddleTile;
    for (int32_t j = 0; j < g_slots.tileCount; ++j)
        if (j != tile && g_slots.placed[j] == slot) {
            displaced = j;
            break;
        }
    // Needs liftedFrom before it is cleared below; otherwise the displaced tile would land in the
    // tray.
    if (displaced != kNoRiddleTile) g_slots.placed[displaced] = g_slots.liftedFrom;
    g_slots.placed[tile] = slot;
    g_slots.liftedFrom = kNoRiddleSlot;
    return displaced;
}

int32_t TPuzzleSlots::Drop(int32_t tile, int32_t toHome) {
    if (!IsTile(tile)) return kNoRiddleSlot;
    const int32_t back = toHome == 1 ? kNoRiddleSlot : g_slots.liftedFrom;
    g_slots.placed[tile] = back;
    g_slots.liftedFrom = kNoRiddleSlot;
    return back;
}

void TPuzzleSlots::Lift(int32_t tile) {
    // A tile in the tray has no slot to remember, so nothing changes and a later Drop returns it
    // to the tray.
    if (!IsTile(tile) || !IsSlot(g_slots.placed[tile])) return;
    g_slots.liftedFrom = g_slots.placed[tile];
    g_slots.placed[tile] = kNoRiddleSlot;
}

int32_t TPuzzleSlots::PickUp(int32_t tile) {
    if (!IsTile(tile)) return kNoRiddleTile;
    int32_t sentHome = kNoRiddleTile;
    const int32_t slot = g_slots.placed[tile];
    if (IsSlot(slot)) {
        for (int32_t s = 0; s < g_slots.slotCount && sentHome == kNoRiddleTile; ++s) {
            if (g_slots.riddle->slots[s].hangsUnder != slot) continue;
            const int32_t under = FindTileInSlot(s);
            if (under != kNoRiddleTile) {
                // Must come before Lift: Drop clears liftedFrom, which would lose the slot of the
                // tile being picked up.
                Drop(under, 1);
                sentHome = under;
            }
        }
    }
    Lift(tile);
    return sentHome;
}

int32_t TPuzzleSlots::FitsClass(int32_t tile, int32_t slot) {
    if (!IsTile(tile) || !IsSlot(slot)) return 0;
    return g_slots.riddle->tiles[tile].tileClass == g_slots.riddle->slots[slot].slotClass;
}

int32_t TPuzzleSlots::AcceptsHanging(int32_t slot) {
    if (!IsSlot(slot)) return 0;
    const int32_t above = g_slots.riddle->slots[slot].hangsUnder;
    if (above == kNoHangSlot) return 1;
    // An empty slot above refuses the tile, and so does one holding a wrong tile of the right
    // class.
    const int32_t upper = FindTileInSlot(above);
    return upper != kNoRiddleTile && g_slots.target[upper] == above;
}

int32_t TPuzzleSlots::Release(int32_t tile, int32_t slot, int32_t y) {
    if (!IsTile(tile)) return kNoRiddleTile;
    if (IsSlot(slot) && FitsClass(tile, slot) && AcceptsHanging(slot)) return Place(tile, slot);
    // The line itself does not count as below: y 600 returns the tile to its old slot, y 601 sends
    // it home.
    Drop(tile, y > kRiddleTrayLineY ? 1 : 0);
    return kNoRiddleTile;
}

void TPuzzleSlots::SolveAll() {
    // A tile displaced on the way gets its own target when its turn comes. The next Update sees
    // the match and finishes the puzzle.
    for (int32_t t = 0; t < g_slots.tileCount; ++t) Place(t, g_slots.target[t]);
}

int32_t TPuzzleSlots::GetStatus(int32_t tile, int32_t* slot) {
    const int32_t at = IsTile(tile) ? g_slots.placed[tile] : kNoRiddleSlot;
    if (slot) *slot = at;
    if (!IsSlot(at)) return kTileInTray;
    return at == g_slots.target[tile] ? kTileRightSlot : kTileWrongSlot;
}

int32_t TPuzzleSlots::GetTarget(int32_t tile) { return IsTile(tile) ? g_slots.target[tile] : kNoRiddleSlot; }

int32_t TPuzzleSlots::GetPlaced(int32_t tile) { return IsTile(tile) ? g_slots.placed[tile] : kNoRiddleSlot; }

int32_t TPuzzleSlots::FindTileInSlot(int32_t slot) {
    if (!IsSlot(slot)) return kNoRiddleTile;
    for (int32_t t = 0; t < g_slots.tileCount; ++t)
        if (g_slots.placed[t] == slot) return t;
    return kNoRiddleTile;
}

int32_t TPuzzleSlots::GetTileCount() { return g_slots.tileCount; }
int32_t TPuzzleSlots::GetSlotCount() { return g_slots.slotCount; }
int32_t TPuzzleSlots::GetLiftedFrom() { return g_slots.liftedFrom; }
// With a set-up at counter 10 this holds at 10 and 11 and ends at 12.
int32_t TPuzzleSlots::IsJustSetUp() { return g_slots.frameCounter - g_slots.setUpFrame <= 1; }
int32_t TPuzzleSlots::GetCountdown() { return g_slots.countdown; }
int32_t TPuzzleSlots::GetCountdownLength() { return kRiddleCountdownLength; }

int32_t TPuzzleSlots::GetTileLook(int32_t tile) {
    int32_t slot;
    const int32_t status = GetStatus(tile, &slot);
    // An invalid tile also reads as in the tray, so the table lookups below get a checked tile and
    // slot.
    if (status == kTileInTray) return kLookTray;
    if (status == kTileRightSlot) return kLookRight;
    const TRiddleTile& t = g_slots.riddle->tiles[tile];
    // The tile's own wrong look takes precedence over the slot's flags, and flagA over flagB when
    // a slot has both.
    if (t.wrongLook != kNoAnimation) return kLookWrong;
    const TRiddleSlot& s = g_slots.riddle->slots[slot];
    if (s.flagA && t.flagALook != kNoAnimation) return kLookFlagA;
    if (s.flagB && t.flagBLook != kNoAnimation) return kLookFlagB;
    return kLookWrong;
}

int32_t TPuzzleSlots::GetTileHitMask(int32_t tile) {
    return GetStatus(tile, nullptr) == kTileInTray ? kHitTray : kHitPlaced;
}
