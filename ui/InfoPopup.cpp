/*
 * Shows a card about the building or map object under a resting mouse pointer. Update turns
 * stillness into a target: movement restarts a countdown, and when it runs out one lookup picks a
 * building first, else a map object. Draw reads that target anew each frame, chooses the card by
 * type and records what it laid out for GetLayout. Both sides share g_popup, whose anchor is a
 * world point fixed at the lookup, so the card follows the map when the camera scrolls. The
 * sprites in g_sprites are rebound only when a different picture is needed.
 */
#include "ui/InfoPopup.h"

#include "core/ProcessFlags.h"
#include "engine/Cursors.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "platform/WideFormat.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "ui/BuildingViews.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/MapObjectViews.h"
#include "ui/WorldOverlays.h"

namespace {

// Size of both the formatted text and the glyph buffer. TextToGlyphs is given no limit, so a
// text's glyphs must fit in this many entries.
constexpr int32_t kTextUnits = 1024;

struct TPopupState {
    // Cleared by Suspend and set by Resume; Init leaves it, and inside, as they are.
    int32_t enabled = 1;
    int32_t inside = 0;
    int32_t kind = kNone;
    int32_t target = kNone;
    // A float because Update may take off half a step per call.
    float delay = kInfoDelayFrames;
    // 1 while a lookup is owed since the last movement. It makes the lookup happen once per rest,
    // not on every pass.
    int32_t pending = 0;
    // World coordinates, so a camera scroll under a still mouse also counts as movement.
    int32_t lastX = kNone, lastY = kNone;
    int32_t anchorX = 0, anchorY = 0;
    TInfoCardLayout layout;
};

struct TPopupSprites {
    TSprite card, itemSlot;
    TSprite items[kInfoMaxItems];
    TSprite workers[2];   // filled, empty
};

TPopupState g_popup;
TPopupSprites g_sprites;

// The icons by item, kNone where an item has none.
int32_t ItemIcon(int32_t item) {
    // Items may share a picture: 75, 76 and 77 all give 1923. For kNone the puzzle card shows the
    // bare slot.
    switch (item) {
        case 0: return 1902;
        case 8: return 1907;
        case 9: return 1906;
        case 10: return 1905;
        case 11: return 1904;
        case 12: return 1900;
        case 13: return 1901;
        case 14: return 1903;
        case 59: case 60: case 95: case 96: return 1909;
        case 61: return 1908;
        case 62: return 1911;
        case 63: return 1912;
        case 64: return 1913;
        case 65: return 1914;
        case 66: return 1915;
        case 67: return 1916;
        case 68: return 1918;
        case 69: return 1919;
        case 70: return 1921;
        case 71: return 1920;
        case 72: return 1917;
        case 73: return 1925;
        case 74: return 1924;
        case 75: case 76: case 77: return 1923;
        case 78: return 1922;
        case 79: return 1926;
        case 80: return 1927;
        case 81: return 1928;
        case 82: return 1929;
        case 83: return 1934;
        case 84: return 1931;
        case 85: return 1933;
        case 86: return 1930;
        case 87: return 1932;
        case 88: return 1939;
        case 89: return 1935;
        case 90: case 91: return 1937;
        case 92: return 1938;
        case 93: return 1936;
        default: return kNone;
    }
}

// The task's text and its worker pictures (filled, empty) by task 8..11.
const int32_t kTaskTexts[kPuzzleTaskCount] = {465, 466, 467, 468};
// Each pair is in the order of g_sprites.workers: filled first, then empty.
const int32_t kTaskWorkers[kPuzzleTaskCount][2] = {{1894, 1895}, {1892, 1893}, {1890, 1891}, {1883, 1884}};

// Makes the sprite show the given animation and does nothing when it already does, so the draw
// functions can call it every frame. kNone leaves it released, which callers detect through
// GetAnimationId.
void BindTo(TSprite* sprite, int32_t animation) {
    if (sprite->GetAnimationId() == animation) return;
    sprite->Release();
    if (animation != kNone) {
        sprite->Bind(animation, 0, nullptr, 0);
        sprite->Tick();
    }
}

// Puts the card 10 pixels right of and below the anchor, then pushes it up above the character
// panel and left of the screen's edge. With a card 300 wide and the anchor at screen x 800, left
// starts at 810, 1110 passes 1024, and left becomes 723. The size comes from the card's current
// frame, so the card must be bound first.
void PlaceCard() {
    const int32_t w = CurrentFrameWidth(&g_sprites.card), h = CurrentFrameHeight(&g_sprites.card);
    int32_t left = g_popup.anchorX - TCamera::GetX() + 10, top = g_popup.anchorY - TCamera::GetY() + 10;
    if (top + h >= TCharPanel::GetY()) top = TCharPanel::GetY() - h - 1;
    if (left + w >= 1024) left = 1023 - w;
    g_popup.layout.left = left;
    g_popup.layout.top = top;
}

void Glyphs(TRenderList* list, const char16_t* text, int32_t x, int32_t y, int32_t font, int32_t block) {
    int32_t glyphs[kTextUnits];
    TLocalization::TextToGlyphs(glyphs, text);
    list->AddText(glyphs, x, y, font, 0, block);
}

void InGroup(TRenderList* list, const char16_t* text, int32_t x, int32_t y, int32_t font, int32_t block) {
    list->BeginGroup();
    Glyphs(list, text, x, y, font, block);
    list->EndGroup();
}

// The plain card: title, description, and the info line with its value.
void DrawCard(TRenderList* list, int32_t titleId, int32_t descriptionId, int32_t infoId, std::initializer_list<TWideArg> info) {
    BindTo(&g_sprites.card, kInfoCardAnimation);
    PlaceCard();
    const int32_t left = g_popup.layout.left, top = g_popup.layout.top;
    list->BeginGroup();
    list->AddSprite(&g_sprites.card, left, top, 0);
    list->EndGroup();
    const char16_t* title = TLocalization::GetWideText(titleId);
    if (title[0]) InGroup(list, title, left + 10, top + 15, 4, 0);
    // Without a title the lines below move up by 19: the description goes from top + 36 to top +
    // 17, the info line from top + 68 to top + 49.
    const int32_t d = title[0] ? 34 : 15;
    InGroup(list, TLocalization::GetWideText(descriptionId), left + 10, top + d + 2, 9, 1);
    char16_t text[kTextUnits];
    FormatWide(text, kTextUnits, TLocalization::GetWideText(infoId), info);
    InGroup(list, text, left + 10, top + d + 34, 10, 0);
}

// Draws the puzzle card: item slots, found pieces, status line, name and, while a task is due, its
// text with either the progress or the workers still wanted. An invalid or finished building draws
// nothing and leaves the layout at its defaults.
void DrawPuzzleBuilding(TRenderList* list, const TBuilding& building, int32_t slot) {
    const TPuzzleBuildingLook look = LookAtPuzzleBuilding(&building);
    if (!look.valid || look.state == kPuzzleFinished) return;
    TInfoCardLayout& l = g_popup.layout;
    l.task = look.task;
    // With a quarter of kMeterFull remaining this gives 75; fractions are cut off. 100LL keeps the
    // product in 64 bits. Without a task it is 100.
    l.percent = look.task != kNone ? static_cast<int32_t>((kMeterFull - look.remaining) * 100LL / kMeterFull) : 100;
    const bool due = look.task != kNone;
    l.qualified = due ? CountQualifiedPuzzleWorkers(building.GetId(), look.task) : 0;
    l.needed = due ? GetPuzzleTaskWorkersNeeded(building.GetId(), look.task) : 0;
    l.level = due ? GetPuzzleTaskRequiredLevel(building.GetId(), look.task) : 0;

    BindTo(&g_sprites.card, kPuzzleCardAnimation);
    PlaceCard();
    const int32_t left = l.left, top = l.top;
    list->AddSprite(&g_sprites.card, left, top, 0);
    // Only the pictures are capped at kInfoMaxItems; total and found count all the pieces, so the
    // counter stays right for a larger puzzle.
    const int32_t items = look.itemCount < kInfoMaxItems ? look.itemCount : kInfoMaxItems;
    l.total = look.itemCount;
    l.found = 0;
    for (int32_t i = 0; i < items; ++i) list->AddSprite(&g_sprites.itemSlot, left + 10 + 60 * i, top + 70, 0);
    // The found pieces packed from the left; one without an icon still takes its slot.
    for (int32_t i = 0; i < look.itemCount; ++i) {
        const TItem* item = TItems::Get(look.items[i]);
        if (!item || (item->GetLocationKind() != kItemStored && item->GetLocationKind() != kItemHandedIn)) continue;
        // Counts before the cap is tested. If the first piece is missing and the next two are
        // found, they take slots 0 and 1, at left + 10 and left + 70.
        const int32_t k = l.found++;
        if (k >= kInfoMaxItems) continue;
        BindTo(&g_sprites.items[k], ItemIcon(look.items[i]));
        if (g_sprites.items[k].GetAnimationId() != kNone) list->AddSprite(&g_sprites.items[k], left + 10 + 60 * k, top + 70, 0);
    }
    char16_t text[kTextUnits];
    FormatWide(text, kTextUnits, TLocalization::GetWideText(471), {l.found, l.total});
    Glyphs(list, text, left + 10, top + 63, 10, 0);
    // 473 while pieces are missing, 475 when all are found and a task is due, 474 when all are
    // found and none is.
    l.statusText = l.found < l.total ? 473 : due ? 475 : 474;
    Glyphs(list, TLocalization::GetWideText(l.statusText), left + 10, top + 122, 10, 1);
    FormatWide(text, kTextUnits, TLocalization::GetWideText(463), {TLocalization::GetWideText(GetBuildingNameTextId(slot))});
    Glyphs(list, text, left + 10, top + 23, 0, 0);
    if (!due) return;
    // The task tables start at kPuzzleTaskSurvey, so a due task must lie within kPuzzleTaskCount
    // of it.
    const int32_t t = look.task - kPuzzleTaskSurvey;
    char16_t percent[32] = u"";
    // With too few qualified workers the percentage stays an empty text, and the worker pictures
    // below are drawn in its place.
    if (l.qualified >= l.needed) FormatWide(percent, 32, u"%d%%", {l.percent});
    char16_t task[kTextUnits];
    FormatWide(task, kTextUnits, TLocalization::GetWideText(kTaskTexts[t]), {percent});
    FormatWide(text, kTextUnits, TLocalization::GetWideText(464), {task});
    Glyphs(list, text, left + 10, top + 43, 3, 0);
    if (l.qualified >= l.needed) return;
    BindTo(&g_sprites.workers[0], kTaskWorkers[t][0]);
    BindTo(&g_sprites.workers[1], kTaskWorkers[t][1]);
    // With 3 needed and 1 qualified, one filled and two empty pictures stand at left + 190, 210
    // and 230, and the level text follows at left + 260.
    for (int32_t i = 0; i < l.needed; ++i) list->AddSprite(&g_sprites.workers[i < l.qualified ? 0 : 1], left + 190 + 20 * i, top + 20, 0);
    FormatWide(text, kTextUnits, TLocalization::GetWideText(472), {l.level});
    Glyphs(list, text, left + 190 + 20 * l.needed + 10, top + 30, 10, 0);
}

// Fetches the building again each frame, so one that has gone since the lookup draws nothing. A
// type without a case has no card, though Update still takes it as the target and then tries no
// map object.
void DrawBuilding(TRenderList* list, int32_t slot) {
    const TBuilding* b = TBuildings::Get(slot);
    if (!b) return;
    const int32_t name = GetBuildingNameTextId(slot);
    switch (b->GetType()) {
        case kBuildingPuzzle:
        case kBuildingPuzzle2: DrawPuzzleBuilding(list, *b, slot); break;
        case kBuildingFoodStore: DrawCard(list, name, 451, 452, {b->As<TFoodStore>()->GetPortions()}); break;
        case kBuildingSleepingTent: DrawCard(list, name, 433, 434, {b->As<TSleepingTent>()->GetFreeBeds()}); break;
        case kBuildingFortuneTeller: DrawCard(list, name, 453, 454, {b->As<TFortuneTeller>()->GetFortuneCount()}); break;
        case kBuildingCookingTent: DrawCard(list, name, 435, 436, {}); break;
        case kBuildingBrushingTent: DrawCard(list, name, 437, 438, {b->As<TBrushingTent>()->CountQueuedItems()}); break;
        case kBuildingAnalyzingTent: DrawCard(list, name, 442, 443, {b->As<TAnalyzingTent>()->CountQueuedItems()}); break;
        default: break;
    }
}

// As gives null for another type, so only the two tables have a card.
void DrawMapObject(TRenderList* list, int32_t slot) {
    const TMapObject* o = TMapObjects::Get(slot);
    if (!o) return;
    if (const TAnalyzingTable* t = o->As<TAnalyzingTable>()) DrawCard(list, 448, 449, 450, {t->GetItemCount()});
    else if (const TBrushingTable* t = o->As<TBrushingTable>()) DrawCard(list, 439, 440, 441, {t->GetItemCount()});
}

// Compares slots only; whether the target is still enabled, blocked or closed is not asked again
// while the pointer stays on it.
bool StillOverTarget(int32_t wx, int32_t wy) {
    if (g_popup.kind == kInfoBuilding) return TBuildingViews::HitTest(wx, wy) == g_popup.target;
    if (g_popup.kind == kInfoMapObject) return TMapObjectViews::HitTest(wx, wy) == g_popup.target;
    return false;
}

}  // namespace

int32_t GetItemIconAnimation(int32_t item) { return ItemIcon(item); }

void TInfoPopup::Init() {
    g_popup.kind = kNone;
    g_popup.target = kNone;
    g_popup.pending = 0;
    g_popup.delay = kInfoDelayFrames;
    // No lookup is pending yet; the first Update normally sees a point different from this one,
    // which starts the wait.
    g_popup.lastX = g_popup.lastY = kNone;
    g_sprites.card.Release();
    g_sprites.card.Bind(kInfoCardAnimation, 0, nullptr, 0);
    g_sprites.card.Tick();
    g_sprites.itemSlot.Bind(kItemSlotAnimation, 1, nullptr, 0);
}

void TInfoPopup::SetInside(int32_t flag) { g_popup.inside = flag; }

void TInfoPopup::Update(int32_t leftHeld, int32_t rightHeld) {
    const int32_t mx = TCursors::GetMouseX(), my = TCursors::GetMouseY();
    const int32_t wx = mx + TCamera::GetX(), wy = my + TCamera::GetY();
    // The panels are tested in screen coordinates, the views in world coordinates. Each of these
    // conditions counts as movement and holds the wait at its start.
    if (leftHeld || rightHeld || THud::HitTest(mx, my) || TCharPanel::HitTest(mx, my) || !g_popup.inside ||
        !g_popup.enabled || wx != g_popup.lastX || wy != g_popup.lastY) {
        g_popup.lastX = wx;
        g_popup.lastY = wy;
        // An open card survives movement within its target, and even a held button. Returning
        // before the reset keeps pending at 0, so the anchor stays and the card does not chase the
        // pointer.
        if (g_popup.target != kNone && StillOverTarget(wx, wy)) return;
        g_popup.delay = kInfoDelayFrames;
        g_popup.kind = kNone;
        g_popup.target = kNone;
        g_popup.pending = 1;
    } else if (g_popup.delay > 0.0f) {
        // When GetFastSpeed returns 1 the wait takes twice as many calls.
        g_popup.delay -= GetFastSpeed() == 1 ? 0.5f : 1.0f;
    } else if (g_popup.pending) {
        g_popup.anchorX = wx;
        g_popup.anchorY = wy;
        // Cleared even if nothing is found, so an empty spot is not searched again until the
        // pointer moves.
        g_popup.pending = 0;
        if (g_popup.target != kNone) return;
        const int32_t b = TBuildingViews::HitTest(wx, wy);
        const TBuilding* building = TBuildings::Get(b);
        // A disabled or blocked building is passed over, and a map object at the same point can
        // still be chosen.
        if (building && building->GetEnabled() == 1 && building->GetBlocked() == 0) {
            g_popup.kind = kInfoBuilding;
            g_popup.target = b;
            return;
        }
        const int32_t m = TMapObjectViews::HitTest(wx, wy);
        const TMapObject* object = TMapObjects::Get(m);
        if (object && object->IsEnabled() && !object->IsClosed()) {
            g_popup.kind = kInfoMapObject;
            g_popup.target = m;
        }
    }
}

void TInfoPopup::Draw(TRenderList* list) {
    // Cleared first, so GetLayout never reports a card from an earlier frame.
    g_popup.layout = TInfoCardLayout();
    if (g_popup.target == kNone) return;
    if (g_popup.kind == kInfoBuilding) DrawBuilding(list, g_popup.target);
    else if (g_popup.kind == kInfoMapObject) DrawMapObject(list, g_popup.target);
}

// Dropping the target hides the card at once, since Draw tests it before kind. Any Update while
// suspended also restarts the wait.
void TInfoPopup::Suspend() {
    g_popup.enabled = 0;
    g_popup.target = kNone;
}

// Brings no card back; a new lookup has to find the target again.
void TInfoPopup::Resume() { g_popup.enabled = 1; }

void TInfoPopup::Release() { g_sprites.card.Release(); }

int32_t TInfoPopup::GetKind() { return g_popup.kind; }
int32_t TInfoPopup::GetTarget() { return g_popup.target; }
// Puts off a lookup that is still pending; a card already open stays.
void TInfoPopup::ResetDelay() { g_popup.delay = kInfoDelayFrames; }
const TInfoCardLayout& TInfoPopup::GetLayout() { return g_popup.layout; }
