/*
 * Holds one static record of the selected character, the carry, the follow value and the last
 * order. StartPicking begins a carry and OrderSelected ends it; the setters do not touch each
 * other's fields, so a selection changed during a carry also changes who gets the order.
 */
#include "ui/Selection.h"

#include "sim/Characters.h"

namespace {

struct TSelectionState {
    int32_t selected = kNone;
    int32_t picking = 0;
    int32_t followed = kNone;
    int32_t lastMapObject = kNone;
    int32_t lastBuilding = kNone;
};

TSelectionState g_selection;

}  // namespace

void TSelection::Reset() { g_selection = TSelectionState(); }

void TSelection::SetSelected(int32_t slot) { g_selection.selected = slot; }
int32_t TSelection::GetSelected() { return g_selection.selected; }
void TSelection::StartPicking() { g_selection.picking = 1; }
int32_t TSelection::IsPicking() { return g_selection.picking; }
void TSelection::SetFollowed(int32_t value) { g_selection.followed = value; }
void TSelection::ClearFollowed() { g_selection.followed = kNone; }
int32_t TSelection::GetFollowed() { return g_selection.followed; }
int32_t TSelection::GetLastOrderMapObject() { return g_selection.lastMapObject; }
int32_t TSelection::GetLastOrderBuilding() { return g_selection.lastBuilding; }

void TSelection::SetLastOrders(int32_t mapObject, int32_t building) {
    g_selection.lastMapObject = mapObject;
    g_selection.lastBuilding = building;
}

void TSelection::OrderSelected(int32_t mapObject, int32_t building, int32_t item) {
    if (!g_selection.picking) return;
    // If the slot yields no character, nothing is ordered, yet the targets are still recorded and
    // the carry still ends.
    if (TCharacter* c = TCharacters::Get(g_selection.selected)) c->GiveOrder(mapObject, building, item);
    g_selection.lastMapObject = mapObject;
    g_selection.lastBuilding = building;
    g_selection.picking = 0;
}
