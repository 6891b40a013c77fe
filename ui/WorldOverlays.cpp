/*
 * Draws the work counters over buildings and map objects and keeps a small pool of puzzle buttons
 * in step with the buildings. Each frame the drawing pass works out an anchor for each slot, reads
 * the state of what stands there, adds pictures and numbers to the render list, and takes or frees
 * button records. A used record holds its building slot as key, and its button carries the
 * record's index, which leads a click back to the building. Pictures and records live in one
 * shared state that has to be initialized before drawing.
 */
#include "ui/WorldOverlays.h"

#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "platform/WideFormat.h"
#include "puzzles/Puzzles.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "ui/Button.h"
#include "ui/MarkerTables.h"

namespace {

constexpr int32_t kNumberFont = 3;
constexpr int32_t kLabelFont = 0;
constexpr int32_t kDigSound = 12, kDigSound2 = 13;   // stopped when a puzzle opens

// The shared pictures, each bound once and shown at its first frame.
enum TSharedPicture : int32_t { kPicBackground, kPicFoodFull, kPicFoodEmpty, kPicSurvey, kPicExcavate, kPicBrush, kPicAnalyze, kPicCount };
// The order must match TSharedPicture. The last four also follow the task order, so a task number
// turns into an index: task 10 gives 3 + 10 - 8 = 5, the brush picture 1890.
const int32_t kSharedAnimations[kPicCount] = {kCounterBackground, kFoodStoreFull, kFoodStoreEmpty, 1894, 1892, 1890, 1883};

// Pixel offsets of the anchor from the slot's base point, by building id.
const int32_t kBuildingOffsets[kWorldOverlayBuildingIds][2] = {
    {184, 81}, {155, 90}, {157, 21}, {-160, -160}, {497, 148}, {222, 56}, {218, 69}, {282, 56}, {585, 274}, {155, 12},
    {156, 14}, {799, 306}, {347, 104}, {331, 85}, {350, 150}, {522, 271}, {705, 235}, {100, -11}, {110, 6}, {965, 247},
};

// By map-object id: the first five as the art places them; the tables of the tents (ids 8..13)
// stand like the free brushing (id 1) and analyzing (id 2) tables, the counter up and right of
// the table top, clear of its drop area and of the worker at its node. The other objects never
// show a counter.
struct TOffset {
    int32_t dx, dy;
};
// Ids 5 to 7 and those from 14 up get a zero offset, which puts their anchor on the base point
// itself.
constexpr TOffset MapObjectOffset(int32_t id) {
    return id == 0 ? TOffset{-81, -78}
         : id == 1 ? TOffset{81, 36}
         : id == 2 ? TOffset{82, 50}
         : id == 3 ? TOffset{-105, -65}
         : id == 4 ? TOffset{-82, -65}
         : id >= 8 && id <= 10 ? TOffset{81, 36}
         : id >= 11 && id <= 13 ? TOffset{82, 50}
                                : TOffset{0, 0};
}

// Freeing a record only clears its key. The button stays set up, so the next building to take it
// needs just a position and an enable.
struct TWorldButton {
    int32_t key = kNone;   // building slot; kNone while free
    TButton button;
};

struct TOverlayState {
    TSprite shared[kPicCount];
    TWorldButton buttons[kMaxWorldButtons];
};

TOverlayState g_overlays;

// The user value is the record's index, set in Init, and the record's key names the building slot.
// The sounds stop before the checks, so they end even when no puzzle is entered.
void OnPuzzleButton(TApplication* application, TButton* button) {
    StopSfx(kDigSound);
    StopSfx(kDigSound2);
    const int32_t record = button->GetUserValue();
    if (record < 0 || record >= kMaxWorldButtons) return;
    const TBuilding* building = TBuildings::Get(g_overlays.buttons[record].key);
    if (!building) return;
    TPuzzles::Enter(GetPuzzleOrderByBuilding(building->GetId()), application);
}

void DrawNumber(TRenderList* list, int32_t n, int32_t x, int32_t y) {
    // The longest 32-bit number, -2147483648, takes 11 characters and a terminator, so 16 is
    // enough.
    char16_t text[16];
    int32_t glyphs[16];
    FormatWide(text, 16, u"%d", {n});
    TLocalization::TextToGlyphs(glyphs, text);
    list->AddText(glyphs, x, y, kNumberFont, 1, 0);
}

// The icon is an index into the shared pictures (TSharedPicture), not an animation number.
void DrawCounter(TRenderList* list, int32_t x, int32_t y, int32_t icon, int32_t n) {
    list->AddSprite(&g_overlays.shared[kPicBackground], x, y, 0);
    list->AddSprite(&g_overlays.shared[icon], x + 3, y, 0);
    DrawNumber(list, n, x + 48, y + 25);
}

// A template, so both puzzle building classes can be read by the same code as long as they offer
// the same getters.
template <typename TKind>
void ReadPuzzle(const TKind& b, TPuzzleBuildingLook* look) {
    look->valid = 1;
    look->state = b.GetState();
    look->task = GetPuzzleTaskOfState(look->state);
    // Only the work of the current stage is read; a state without a task leaves 0.
    switch (look->task) {
        case kPuzzleTaskSurvey: look->remaining = b.GetSurveyWork(); break;
        case kPuzzleTaskSurvey + 1: look->remaining = b.GetExcavationWork(); break;
        case kPuzzleTaskSurvey + 2: look->remaining = b.GetBrushingWork(); break;
        case kPuzzleTaskSurvey + 3: look->remaining = b.GetAnalysisWork(); break;
        default: look->remaining = 0; break;
    }
    b.CountPlacedItems(&look->placed, &look->itemCount);
    // The look has room for 8 items. A building with 10 gives its first 8; one with 3 leaves
    // entries 3 to 7 at 0.
    const int32_t n = b.GetItemCount() < 8 ? b.GetItemCount() : 8;
    for (int32_t i = 0; i < n; ++i) look->items[i] = b.GetItem(i);
}

// The counter of workers still missing for the stage, and whether the building waits for its
// puzzle with every item placed.
bool DrawPuzzleBuilding(TRenderList* list, const TBuilding& building, int32_t x, int32_t y) {
    // Returning false also makes the caller take away a button the building may still have.
    if (building.GetBlocked() || !building.GetEnabled()) return false;
    const TPuzzleBuildingLook look = LookAtPuzzleBuilding(&building);
    if (look.task != kNone) {
        const int32_t needed = GetPuzzleTaskWorkersNeeded(building.GetId(), look.task);
        const int32_t have = CountQualifiedPuzzleWorkers(building.GetId(), look.task);
        // Only a shortage is shown: 3 needed and 1 present draws 2, while 3 present draws nothing.
        if (needed > have) {
            list->AddSprite(&g_overlays.shared[kPicBackground], x, y, 0);
            list->AddSprite(&g_overlays.shared[kPicSurvey + look.task - kPuzzleTaskSurvey], x + 5, y + 1, 0);
            DrawNumber(list, needed - have, x + 48, y + 25);
        }
        return false;
    }
    // With 5 of 6 items placed the building is not ready yet, even when restored.
    return look.state == kPuzzleRestored && look.placed == look.itemCount;
}

void DrawBuilding(TRenderList* list, int32_t slot) {
    const TBuilding* building = TBuildings::Get(slot);
    int32_t x = 0, y = 0;
    // A slot that has lost its building or has no anchor must also give its button record back, or
    // the button would stay on screen and keep the record from others.
    if (!building || !GetBuildingOverlayAnchor(slot, &x, &y)) {
        TWorldOverlays::RemoveButton(slot);
        return;
    }
    const bool open = !building->GetBlocked() && building->GetEnabled();
    switch (building->GetType()) {
        case kBuildingPuzzle:
        case kBuildingPuzzle2: {
            const bool ready = DrawPuzzleBuilding(list, *building, x, y);
            // When all four records are taken the add does nothing and is tried again each frame,
            // so a waiting building gets its button once a record is free.
            if (ready && !TWorldOverlays::HasButton(slot)) TWorldOverlays::AddButton(slot, x + 5, y);
            if (!ready) TWorldOverlays::RemoveButton(slot);
            break;
        }
        case kBuildingFoodStore:
            // An open store always shows a picture: the full one with its number, or the empty one
            // without a number at 0 portions.
            if (open) {
                const int32_t portions = building->As<TFoodStore>()->GetPortions();
                if (portions > 0) {
                    list->AddSprite(&g_overlays.shared[kPicFoodFull], x, y, 0);
                    DrawNumber(list, portions, x + 60, y + 38);
                } else {
                    list->AddSprite(&g_overlays.shared[kPicFoodEmpty], x, y, 0);
                }
            }
            break;
        case kBuildingBrushingTent:
            // An empty queue draws nothing at all, unlike the empty food store.
            if (open && building->As<TBrushingTent>()->CountQueuedItems() > 0)
                DrawCounter(list, x, y, kPicBrush, building->As<TBrushingTent>()->CountQueuedItems());
            break;
        case kBuildingAnalyzingTent:
            if (open && building->As<TAnalyzingTent>()->CountQueuedItems() > 0)
                DrawCounter(list, x, y, kPicAnalyze, building->As<TAnalyzingTent>()->CountQueuedItems());
            break;
        default: break;
    }
}

void DrawMapObject(TRenderList* list, int32_t slot) {
    const TMapObject* object = TMapObjects::Get(slot);
    // A table that belongs to a building gets no counter of its own here.
    if (!object || object->IsClosed() || !object->IsEnabled() || object->GetBuilding() != kNone) return;
    // kPicCount is no valid picture index. It is never used as one, because n stays 0 for objects
    // that are not tables and the check below then fails.
    int32_t n = 0, icon = kPicCount;
    if (const TAnalyzingTable* table = object->As<TAnalyzingTable>()) {
        n = table->GetItemCount();
        icon = kPicAnalyze;
    } else if (const TBrushingTable* table = object->As<TBrushingTable>()) {
        n = table->GetItemCount();
        icon = kPicBrush;
    }
    int32_t x = 0, y = 0;
    if (n > 0 && GetMapObjectOverlayAnchor(slot, &x, &y)) DrawCounter(list, x, y, icon, n);
}

}  // namespace

// Waiting and surveying share one task, so missing surveyors are already counted before the survey
// starts.
int32_t GetPuzzleTaskOfState(int32_t state) {
    switch (state) {
        case kPuzzleWaitingForSurvey:
        case kPuzzleSurveying: return kPuzzleTaskSurvey;
        case kPuzzleExcavating: return kPuzzleTaskSurvey + 1;
        case kPuzzleBrushing: return kPuzzleTaskSurvey + 2;
        case kPuzzleAnalyzing: return kPuzzleTaskSurvey + 3;
        default: return kNone;
    }
}

int32_t GetPuzzleTaskIcon(int32_t task) {
    // The range check keeps the index inside the picture table: 8 to 11 pass, 12 does not.
    if (task < kPuzzleTaskSurvey || task >= kPuzzleTaskSurvey + kPuzzleTaskCount) return kNone;
    return kSharedAnimations[kPicSurvey + task - kPuzzleTaskSurvey];
}

// At most one look is filled in. For null or another kind of building the defaults remain, with
// valid 0 and task kNone.
TPuzzleBuildingLook LookAtPuzzleBuilding(const TBuilding* building) {
    TPuzzleBuildingLook look;
    if (!building) return look;
    if (const TPuzzleBuilding* b = building->As<TPuzzleBuilding>()) ReadPuzzle(*b, &look);
    if (const TPuzzleBuilding2* b = building->As<TPuzzleBuilding2>()) ReadPuzzle(*b, &look);
    return look;
}

void GetBuildingOverlayOffset(int32_t id, int32_t* dx, int32_t* dy) {
    const bool in = id >= 0 && id < kWorldOverlayBuildingIds;
    *dx = in ? kBuildingOffsets[id][0] : 0;
    *dy = in ? kBuildingOffsets[id][1] : 0;
}

void GetMapObjectOverlayOffset(int32_t id, int32_t* dx, int32_t* dy) {
    const TOffset o = id >= 0 && id < kWorldOverlayObjectIds ? MapObjectOffset(id) : TOffset{0, 0};
    *dx = o.dx;
    *dy = o.dy;
}

// On failure x and y are left untouched, so the result has to be checked before they are used. A
// building with id 3 and base point (1000, 800) gets the anchor (840, 640).
bool GetBuildingOverlayAnchor(int32_t slot, int32_t* x, int32_t* y) {
    const TBuilding* building = TBuildings::Get(slot);
    const TMapPoint base = GetBuildingBasePoint(slot);
    if (!building || base.IsNone()) return false;
    int32_t dx = 0, dy = 0;
    GetBuildingOverlayOffset(building->GetId(), &dx, &dy);
    *x = base.x + dx;
    *y = base.y + dy;
    return true;
}

// Works like the building version with the object offsets: id 1 at base point (500, 300) gives
// (581, 336).
bool GetMapObjectOverlayAnchor(int32_t slot, int32_t* x, int32_t* y) {
    const TMapObject* object = TMapObjects::Get(slot);
    const TMapPoint base = GetMapObjectBasePoint(slot);
    if (!object || base.IsNone()) return false;
    int32_t dx = 0, dy = 0;
    GetMapObjectOverlayOffset(object->GetId(), &dx, &dy);
    *x = base.x + dx;
    *y = base.y + dy;
    return true;
}

void TWorldOverlays::Init() {
    for (int32_t i = 0; i < kPicCount; ++i) {
        g_overlays.shared[i].Bind(kSharedAnimations[i], 0, nullptr, 0);
        // This is the only tick the shared pictures get; Draw does not advance them, which keeps
        // them on their first frame.
        g_overlays.shared[i].Tick();
    }
    for (int32_t i = 0; i < kMaxWorldButtons; ++i) {
        TWorldButton& b = g_overlays.buttons[i];
        TButtonDesc desc;
        desc.normal = 1897;
        desc.hover = 1898;
        desc.pressed = 1899;
        desc.released = 1899;
        desc.disabled = 1896;
        desc.onClick = OnPuzzleButton;
        b.button.Setup(desc);
        // OnPuzzleButton finds its record through this index, so it must equal the button's place
        // in the array.
        b.button.SetUserValue(i);
        b.key = kNone;
    }
}

void TWorldOverlays::Draw(TRenderList* list) {
    // Buildings come before the button loop because DrawBuilding adds and removes buttons: a new
    // one shows in the same frame, and a removed one is gone at once.
    for (int32_t slot = 0; slot < TBuildings::Count(); ++slot) DrawBuilding(list, slot);
    for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) DrawMapObject(list, slot);
    for (TWorldButton& b : g_overlays.buttons) {
        if (b.key == kNone) continue;
        b.button.Tick();
        b.button.Draw(list);
        // The label is placed relative to the button's centre: a centre of (400, 200) puts it at
        // (330, 192).
        list->AddText(TLocalization::GetGlyphs(kPuzzleButtonText), b.button.GetCenterX() - 70, b.button.GetCenterY() - 8,
                      kLabelFont, 0, 1);
    }
}

int32_t TWorldOverlays::HandleMouse(const TMouseState& mouse) {
    for (TWorldButton& b : g_overlays.buttons)
        if (b.key != kNone && b.button.HandleMouse(mouse)) return 1;
    return 0;
}

// Clearing the keys makes HandleMouse and the button loop in Draw skip the released buttons. Init
// has to run again before the next Draw, as the shared pictures are no longer bound.
void TWorldOverlays::Release() {
    for (TSprite& s : g_overlays.shared) s.Release();
    for (TWorldButton& b : g_overlays.buttons) {
        b.button.ReleaseSprite();
        b.key = kNone;
    }
}

void TWorldOverlays::AddButton(int32_t slot, int32_t x, int32_t y) {
    if (slot == kNone || HasButton(slot)) return;
    for (TWorldButton& b : g_overlays.buttons) {
        if (b.key != kNone) continue;
        b.key = slot;
        // The position is set only when the record is taken; Draw does not move the button
        // afterwards.
        b.button.SetPosition(x, y);
        b.button.Enable();
        return;
    }
}

void TWorldOverlays::RemoveButton(int32_t slot) {
    if (slot == kNone) return;
    for (TWorldButton& b : g_overlays.buttons)
        if (b.key == slot) b.key = kNone;
}

int32_t TWorldOverlays::HasButton(int32_t slot) {
    // Free records have kNone as their key, so without this check asking for kNone would find one
    // and answer 1.
    if (slot == kNone) return 0;
    for (const TWorldButton& b : g_overlays.buttons)
        if (b.key == slot) return 1;
    return 0;
}

int32_t TWorldOverlays::GetButtonKey(int32_t record) {
    return record >= 0 && record < kMaxWorldButtons ? g_overlays.buttons[record].key : kNone;
}

// Takes a record index, not a building slot, and returns the button of a free record too;
// GetButtonKey tells whether it is in use.
TButton* TWorldOverlays::GetButton(int32_t record) {
    return record >= 0 && record < kMaxWorldButtons ? &g_overlays.buttons[record].button : nullptr;
}
