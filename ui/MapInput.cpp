/*
 * Turns each mouse event into one action on the selection or the camera, chosen by the if chain in
 * HandleMouse. A press on a character sets g_pressed, the first move after it starts picking,
 * later events carry the character, and the release drops it with an order. The progress of a
 * gesture lives partly here and partly in the camera's dragging and the selection's picking state,
 * so the order of the tests matters.
 */
#include "ui/MapInput.h"

#include "core/None.h"
#include "sim/Characters.h"
#include "sim/Walkers.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/WalkerAvatars.h"

namespace {
// HandleMouse ignores events when this is exactly 1.
int32_t g_blocked = 0;
// Stays 1 through a carry as well, until Drop or Block clears it.
int32_t g_pressed = 0;

// The hit at the character's position, and where that finds nothing, at the pointer.
int32_t HitFirst(int32_t (*hit)(int32_t, int32_t), int32_t cx, int32_t cy, int32_t wx, int32_t wy) {
    const int32_t first = hit(cx, cy);
    return first != kNone ? first : hit(wx, wy);
}

// Map objects, buildings and items are tested independently, so the order can receive more than
// one target, or none at all.
void Drop(const TMapMouseEvent& e) {
    const int32_t wx = e.x + TCamera::GetX(), wy = e.y + TCamera::GetY();
    // Without a selected character both test points are the pointer.
    int32_t cx = wx, cy = wy;
    if (const TCharacter* c = TCharacters::Get(TSelection::GetSelected())) {
        const TPackedPosition p = c->GetScreenPos();
        cx = p.x;
        cy = p.y;
    }
    const int32_t mapObject = HitFirst(TMapObjectViews::HitTest, cx, cy, wx, wy);
    const int32_t building = HitFirst(TBuildingViews::HitTest, cx, cy, wx, wy);
    const int32_t item = HitFirst(TItemViews::HitTest, cx, cy, wx, wy);
    TCamera::SetScrollDirection(kNone);
    TSelection::OrderSelected(mapObject, building, item);
    g_pressed = 0;
}

// With the pointer at (400, 300) and the camera at (1000, 500) the character goes to (1410, 850).
// The casts require map positions to fit in 16 bits.
void Carry(const TMapMouseEvent& e) {
    TCharacter* c = TCharacters::Get(TSelection::GetSelected());
    if (!c) return;
    c->SetPos(static_cast<int16_t>(e.x + TCamera::GetX() + kCarryOffsetX),
              static_cast<int16_t>(e.y + TCamera::GetY() + kCarryOffsetY));
}

// A press on a character that is still held: a release only selected; a pan towards a point or a
// vanished selection drops the press; the first move picks the character up.
void HeldPress(const TMapMouseEvent& e) {
    if (e.leftReleased) {
        g_pressed = 0;
        return;
    }
    if (TCamera::IsPanning() && TSelection::GetFollowed() == kNone) {
        g_pressed = 0;
        return;
    }
    // A still pointer leaves the press waiting, so a later move can pick the character up.
    if (e.x == e.prevX && e.y == e.prevY) return;
    TCharacter* c = TCharacters::Get(TSelection::GetSelected());
    if (!c) {
        g_pressed = 0;
        return;
    }
    // The character is not moved here; with picking started, the next event reaches Carry or Drop,
    // which are tested before HeldPress.
    c->RequestOrder();
    TSelection::StartPicking();
    TSelection::ClearFollowed();
}

void Press(const TMapMouseEvent& e) {
    const int32_t wx = e.x + TCamera::GetX(), wy = e.y + TCamera::GetY();
    const int32_t hit = TAvatars::HitTest(wx, wy);
    if (hit == kNone) {
        // Empty ground scrolls the map, and a walker under the pointer still reacts.
        TCamera::BeginDrag();
        TSelection::ClearFollowed();
        g_pressed = 0;
        const int32_t walker = TWalkerAvatars::HitTest(wx, wy);
        if (TWalker* w = TWalkers::Get(walker)) w->OnClicked();
        return;
    }
    // The old selection is read before it is replaced, so pressing the character already selected
    // keeps the camera following it.
    const int32_t old = TSelection::GetSelected();
    TSelection::SetSelected(hit);
    if (hit != old) TSelection::ClearFollowed();
    g_pressed = 1;
}
}  // namespace

void TMapInput::HandleMouse(const TMapMouseEvent& e) {
    if (g_blocked == 1) return;
    if (TCamera::IsDragging() && e.leftReleased) {
        TCamera::EndDrag();
    } else if (TCamera::IsDragging()) {
        // Previous minus current: a pointer going from 500 to 480 passes +20.
        TCamera::ScrollX(e.prevX - e.x);
        TCamera::ScrollY(e.prevY - e.y);
    } else if (e.rightPressed && g_pressed == 0 && !e.consumed) {
        // The test on g_pressed keeps a right press from deselecting a character in mid-press or
        // mid-carry.
        TSelection::SetSelected(kNone);
        TSelection::ClearFollowed();
    } else if (e.leftReleased && TSelection::IsPicking()) {
        // Drop and Carry do not look at the consumed flag, so a carry goes on and can end over the
        // HUD.
        Drop(e);
    } else if (TSelection::IsPicking()) {
        Carry(e);
    } else if (g_pressed == 1) {
        HeldPress(e);
    } else if (!e.consumed && e.leftPressed) {
        Press(e);
    }
}

void TMapInput::Block() {
    TSelection::OrderSelected(kNone, kNone, kNone);
    TCamera::EndDrag();
    g_pressed = 0;
    g_blocked = 1;
}

void TMapInput::Unblock() { g_blocked = 0; }
int32_t TMapInput::IsBlocked() { return g_blocked; }
// Only writes the flag; unlike Block, it leaves a running drag, carry or press as it is.
void TMapInput::SetBlocked(int32_t flag) { g_blocked = flag; }
int32_t TMapInput::IsPressed() { return g_pressed; }

void ClearCharacterPickFlag() { g_pressed = 0; }
