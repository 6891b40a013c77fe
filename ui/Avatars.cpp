/*
 * Keeps one picture per character in step with the simulation, along with the ring, shadow,
 * portraits and two markers shown around them. Once a frame TAvatars::Update attaches each avatar
 * to the character of the same slot number, copies its position, state and id, picks an animation
 * and ticks it, then works out the markers. Hit tests and drawing of the pictures use these
 * copies, though whether a character is active is asked afresh. The selection belongs to
 * TSelection, but it is ended from here when the selected character goes inactive, falls asleep or
 * is detached.
 */
#include "ui/Avatars.h"

#include "core/SaveArchive.h"
#include "engine/Cursors.h"
#include "engine/RenderList.h"
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/MarkerTables.h"
#include "ui/Selection.h"
#include "ui/SpritePixel.h"

namespace {

// Indexed by character slot: avatar i attaches to character i, so the selected character's number
// is also its index here.
TAvatar g_avatars[kMaxAvatars];
int32_t g_count = 0;
TSprite g_ring;
TSprite g_shadow;
TTargetMarker g_surveyMarker;
TTargetMarker g_targetMarker;
TSprite g_portraits[kPortraitSetCount][kPortraitCount];

bool IsWalkingState(int32_t state) { return state == 2 || state == 25; }

// Looks the character up anew on each call instead of keeping a pointer; null when detached or
// when the pool gives none for the slot.
const TCharacter* CharacterOf(const TAvatar& a) { return a.character == kNone ? nullptr : TCharacters::Get(a.character); }

int32_t TargetBuildingType(const TCharacter& c) {
    const int32_t slot = c.GetTargetBuilding();
    const TBuilding* b = slot == kNone ? nullptr : TBuildings::Get(slot);
    return b ? b->GetType() : kNone;
}

// The picture of the avatar's id, state, direction and facing; a turn while walking keeps the
// step cycle.
void ChooseAnimation(TAvatar& a, const TCharacter& c) {
    // Relies on previousState holding the state before this one. Going from state 2 to 25 passes
    // keepStep as true and the new picture takes over the old frame; going from 2 to 5 passes
    // false.
    ShowFigureAnimation(&a.sprite, ChooseAvatarAnimation(a.id, a.state, a.direction, a.facing, TargetBuildingType(c)),
                        IsWalkingState(a.state) && IsWalkingState(a.previousState));
}

// The selection ends with an empty order (a carried character is put down where it is).
void EndSelection() {
    // The empty order goes to whoever is selected, so it has to be given before SetSelected(kNone)
    // forgets who that is.
    TSelection::ClearFollowed();
    TSelection::OrderSelected(kNone, kNone, kNone);
    TSelection::SetSelected(kNone);
}

// Only the flag changes; the point stays, and Save still writes it.
void Hide(TTargetMarker& m) { m.shown = 0; }

// Hidden, at no point: a scene starts with both markers so.
void Reset(TTargetMarker& m) { m.shown = m.x = m.y = 0; }

// Shows the marker at a point (from frame 0 when it was hidden) or hides it.
void Place(TTargetMarker& m, bool show, int32_t x, int32_t y) {
    if (!show) {
        m.shown = 0;
        return;
    }
    // The sprite is ticked only while the marker shows. When it comes back, one that has played
    // before is restarted; one that was just bound has no frame yet and needs a tick to get it.
    if (m.shown) {
        m.sprite.Tick();
    } else if (m.sprite.GetCurrentFrame() == kNotStarted) {
        m.sprite.Tick();  // its first frame
    } else {
        m.sprite.Restart();
    }
    m.shown = 1;
    m.x = x;
    m.y = y;
}

// The first of the two tests that finds something: at the carried character's feet, then under
// the pointer.
int32_t FirstHit(int32_t (*test)(int32_t, int32_t), TPackedPosition feet, int32_t wx, int32_t wy) {
    // The pointer is tested only when the feet find nothing, so with a target at each place the
    // one at the feet wins.
    const int32_t at = test(feet.x, feet.y);
    return at != kNone ? at : test(wx, wy);
}

// Whether the target marker shows on a map object for the carried character.
bool MarksMapObject(const TMapObject& m, const TCharacter& c) {
    if (m.IsClosed()) return false;
    switch (m.GetType()) {
        case kObjectPickupSpot: return m.GetState() == 2;
        case kObjectCyclingProp: return m.GetState() != 2;
        case kObjectDigSite: {
            // The cast is checked for null before use; an undiscovered site stays unmarked even
            // for a character with the skill.
            const TDigSite* site = m.As<TDigSite>();
            return site && site->IsDiscovered() && c.HasSkill(kSkillExcavation);
        }
        default: return true;
    }
}

// Whether it shows on a building: puzzle buildings need the skill of their phase.
bool MarksBuilding(const TBuilding& b, const TCharacter& c) {
    if (b.GetBlocked()) return false;
    switch (b.GetType()) {
        case kBuildingPuzzle:
        case kBuildingPuzzle2:
            switch (b.GetState()) {
                case 0:
                case 1: return c.HasSkill(kSkillSurveying);
                case 2: return c.HasSkill(kSkillExcavation);
                case 3: return c.HasSkill(kSkillBrushing);
                case 4: return c.HasSkill(kSkillAnalyzing);
                default: return false;
            }
        case kBuildingExcavatorsTent:
        case kBuildingSurveyorsTent: return false;
        default: return true;
    }
}

// The two markers while a character is carried: where it could survey, and on the target it
// would be dropped onto (the same targets as the drop finds).
void UpdateMarkers() {
    const int32_t selected = TSelection::GetSelected();
    // c is null unless a character is both selected and being carried, so a plain selection hides
    // both markers.
    const TCharacter* c = TSelection::IsPicking() && selected != kNone ? TCharacters::Get(selected) : nullptr;
    if (!c) {
        Hide(g_surveyMarker);
        Hide(g_targetMarker);
        return;
    }
    const TPackedPosition feet = c->GetScreenPos();
    // Adding the camera's position turns screen coordinates into map coordinates like those of the
    // feet: mouse x 100 with the camera at x 500 gives wx 600.
    const int32_t wx = TCursors::GetMouseX() + TCamera::GetX(), wy = TCursors::GetMouseY() + TCamera::GetY();
    const int32_t m = FirstHit(TMapObjectViews::HitTest, feet, wx, wy);
    const int32_t b = FirstHit(TBuildingViews::HitTest, feet, wx, wy);
    const int32_t item = FirstHit(TItemViews::HitTest, feet, wx, wy);
    const TMapObject* object = m == kNone ? nullptr : TMapObjects::Get(m);

    // b and object may have come from the pointer, so a building under the pointer alone is enough
    // to hide the survey marker.
    const bool survey = c->HasSkill(kSkillSurveying) && b == kNone && (!object || object->GetType() == kObjectDigSite) &&
                        IsInCurrentZone(feet);
    Place(g_surveyMarker, survey, feet.x, feet.y);

    bool show = false;
    TMapPoint at;
    // An item comes before a map object and an object before a building, and only the first kind
    // found is judged. A closed object found together with a building therefore hides the marker;
    // the building gets no turn.
    if (item != kNone) {
        const TPackedPosition p = TItems::Get(item)->GetPosition(nullptr);
        show = true;
        at = TMapPoint{p.x, p.y};
    } else if (object) {
        at = GetMapObjectMarkerPoint(m);
        show = MarksMapObject(*object, *c) && !at.IsNone();
    } else if (b != kNone) {
        at = GetBuildingMarkerPoint(b);
        const TBuilding* building = TBuildings::Get(b);
        show = building && MarksBuilding(*building, *c) && !at.IsNone();
    }
    Place(g_targetMarker, show, at.x, at.y);
}

void DrawMarker(TTargetMarker& m, TRenderList* list) {
    if (m.shown) list->AddSprite(&m.sprite, m.x, m.y, 0);
}

}  // namespace

void DrawSurveyMarker(TRenderList* list) { DrawMarker(g_surveyMarker, list); }
void DrawTargetMarker(TRenderList* list) { DrawMarker(g_targetMarker, list); }

void TAvatar::Attach(int32_t slot) {
    // This early return lets TAvatars::Update call Attach every frame without losing the direction
    // and step reached so far.
    if (character != kNone) return;
    const TCharacter* c = TCharacters::Get(slot);
    if (!c) return;
    character = slot;
    previousState = state;
    id = c->GetId();
    state = c->GetState();
    position = c->GetScreenPos();
    StartLooking(position, c->GetLookAtPos(), IsWalkingState(state), &lookReference, &direction);
    ChooseAnimation(*this, *c);
}

void TAvatar::Update() {
    const TCharacter* c = CharacterOf(*this);
    if (!c) return;
    const int32_t newState = c->GetState();
    // newState was read before the order is given, so a state that the order sets would show at
    // the next update; the position is read after it.
    if (TSelection::GetSelected() == character && (!c->IsActive() || newState == kCharacterSleepingState)) EndSelection();
    position = c->GetScreenPos();
    // The new state decides here, so a character that starts walking gets its direction in time
    // for the choice of picture below.
    FollowLook(position, c->GetLookAtPos(), IsWalkingState(newState), &lookReference, &direction);
    id = c->GetId();
    // Has to come before state is overwritten, because ChooseAnimation compares the two.
    previousState = state;
    state = newState;
    ChooseAnimation(*this, *c);
    sprite.Tick();
}

void TAvatar::Detach() {
    // Needs character still set, so it runs before the fields are cleared.
    if (character != kNone && TSelection::GetSelected() == character) EndSelection();
    id = state = previousState = direction = kNone;
    sprite.Release();
    character = kNone;
    position = lookReference = TPackedPosition();
}

int32_t TAvatar::HitTest(int32_t x, int32_t y) {
    const TCharacter* c = CharacterOf(*this);
    // A character that is not hired cannot be picked, although Draw still shows it.
    if (!c || !c->IsHired() || !c->IsActive()) return 1;
    uint32_t pixel;
    if (!ReadSpritePixel(sprite, position.x, position.y, x, y, &pixel)) return 1;
    return IsSolidPixel(pixel) ? 0 : 1;
}

void TAvatar::Draw(TRenderList* list) {
    const TCharacter* c = CharacterOf(*this);
    if (!c || sprite.GetAnimationId() == kNone || !c->IsActive()) return;
    list->AddSprite(&sprite, position.x, position.y, 1);
}

void TAvatar::DrawShared(TSprite* shared, TRenderList* list) {
    const TCharacter* c = CharacterOf(*this);
    if (!c || state == 0 || state == kCharacterSleepingState || !c->IsActive()) return;
    list->AddSprite(shared, position.x, position.y, 0);
}

void TAvatars::Init() {
    Clear();
    g_ring.Bind(kSelectionRingAnimation, 0, nullptr, 0);
    g_shadow.Bind(kShadowAnimation, 0, nullptr, 0);
    g_targetMarker.sprite.Bind(kTargetMarkerAnimation, 0, nullptr, 0);
    g_surveyMarker.sprite.Bind(kSurveyMarkerAnimation, 0, nullptr, 0);
    g_count = TCharacters::Count();
    for (int32_t i = 0; i < g_count; ++i) g_avatars[i].Attach(i);
    for (int32_t set = 0; set < kPortraitSetCount; ++set)
        for (int32_t type = 0; type < kPortraitCount; ++type) {
            TSprite& p = g_portraits[set][type];
            // Sets are numbered from 1 in the lookup and from 0 in the array. A portrait already
            // bound to the right animation is left as it is, so another Init does not bind it
            // again.
            const int32_t animation = GetPortraitAnimation(set + 1, type);
            if (animation == kNone)
                p.Release();
            else if (animation != p.GetAnimationId())
                p.Bind(animation, 1, nullptr, 0);
        }
}

void TAvatars::Clear() {
    // The selection goes first, so that detaching orders nobody.
    TSelection::Reset();
    g_ring.Release();
    g_shadow.Release();
    g_targetMarker.sprite.Release();
    g_surveyMarker.sprite.Release();
    for (TAvatar& a : g_avatars) a.Detach();
    g_count = 0;
    Reset(g_surveyMarker);
    Reset(g_targetMarker);
}

void TAvatars::Update() {
    g_ring.Tick();
    g_shadow.Tick();
    // Read anew each frame; the two loops split the array at this count, which needs it to be at
    // most kMaxAvatars.
    g_count = TCharacters::Count();
    for (int32_t i = 0; i < g_count; ++i) {
        g_avatars[i].Attach(i);
        g_avatars[i].Update();
    }
    for (int32_t i = g_count; i < kMaxAvatars; ++i) g_avatars[i].Detach();
    // Comes last, because updating or detaching an avatar may have ended the selection that the
    // markers depend on.
    UpdateMarkers();
}

int32_t TAvatars::HitTest(int32_t x, int32_t y) {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_avatars[i].id != kNone && g_avatars[i].HitTest(x, y) == 0) return i;
    return kNone;
}

void TAvatars::DrawAll(TRenderList* list, int32_t skipSelected) {
    const int32_t selected = TSelection::GetSelected();
    for (int32_t i = 0; i < g_count; ++i)
        if (!(skipSelected && i == selected)) g_avatars[i].Draw(list);
}

void TAvatars::DrawSelected(TRenderList* list) {
    const int32_t selected = TSelection::GetSelected();
    if (selected >= 0 && selected < kMaxAvatars) g_avatars[selected].Draw(list);
}

void TAvatars::DrawSelectionRing(TRenderList* list) {
    const int32_t selected = TSelection::GetSelected();
    if (selected < 0 || selected >= kMaxAvatars || g_ring.GetAnimationId() == kNone) return;
    const TCharacter* c = TCharacters::Get(selected);
    if (!c) return;
    // Taken from the character, not from the avatar's copy, so the ring follows a move made since
    // the last update.
    const TPackedPosition at = c->GetScreenPos();
    list->AddSprite(&g_ring, at.x, at.y, 2);
}

void TAvatars::DrawShadows(TRenderList* list, int32_t skipSelected) {
    const int32_t selected = TSelection::GetSelected();
    list->BeginGroup();
    for (int32_t i = 0; i < g_count; ++i)
        if (g_avatars[i].character != kNone && !(skipSelected && i == selected)) g_avatars[i].DrawShared(&g_shadow, list);
    list->EndGroup();
}

void TAvatars::SetFacing(int32_t i, int32_t facing) {
    // Works on a detached avatar too, and since Detach keeps the facing, it can be set before the
    // character is attached.
    if (i >= 0 && i < kMaxAvatars) g_avatars[i].facing = facing;
}

void TAvatars::Save(TSaveArchive* archive) {
    // Load reads the integers by position alone, so both methods must keep the same order.
    archive->WriteInt(kAvatarsSaveVersion);
    archive->WriteInt(TSelection::GetSelected());
    archive->WriteInt(g_targetMarker.shown);
    archive->WriteInt(g_targetMarker.x);
    archive->WriteInt(g_targetMarker.y);
    archive->WriteInt(g_surveyMarker.shown);
    archive->WriteInt(g_surveyMarker.x);
    archive->WriteInt(g_surveyMarker.y);
    archive->WriteInt(TSelection::GetLastOrderMapObject());
    archive->WriteInt(TSelection::GetLastOrderBuilding());
    archive->WriteInt(TSelection::IsPicking());
    archive->WriteInt(TSelection::GetFollowed());
    const int32_t n = TCharacters::Count();
    archive->WriteInt(n);
    for (int32_t i = 0; i < n; ++i) {
        archive->WriteInt(kAvatarSaveVersion);
        archive->WriteInt(g_avatars[i].facing);
    }
}

void TAvatars::Load(TSaveArchive* archive) {
    int32_t version = 0, selected = kNone, picking = 0, followed = kNone, lastObject = kNone, lastBuilding = kNone;
    archive->ReadInt(&version);
    archive->ReadInt(&selected);
    archive->ReadInt(&g_targetMarker.shown);
    archive->ReadInt(&g_targetMarker.x);
    archive->ReadInt(&g_targetMarker.y);
    archive->ReadInt(&g_surveyMarker.shown);
    archive->ReadInt(&g_surveyMarker.x);
    archive->ReadInt(&g_surveyMarker.y);
    archive->ReadInt(&lastObject);
    archive->ReadInt(&lastBuilding);
    archive->ReadInt(&picking);
    archive->ReadInt(&followed);
    // The twelve integers read above are common to versions 1 and 2; they differ only in what
    // follows.
    if (version != 1 && version != kAvatarsSaveVersion) {
        archive->MarkDamaged("avatars version", version);
        return;
    }
    // Nobody is carried after a load; a selection names a character of the pool or nobody.
    if (selected != kNone && (selected < 0 || selected >= TCharacters::Count())) {
        // The number is dropped as well as reported, so SetSelected below gets no slot outside the
        // pool. The character pool has to be loaded before this section, since its count sets the
        // limit.
        archive->MarkDamaged("selected character", selected);
        selected = kNone;
    }
    // Has to come before the three setters, whose values it would otherwise wipe out. The picking
    // value read above is not applied.
    TSelection::Reset();
    TSelection::SetSelected(selected);
    TSelection::SetFollowed(followed);
    TSelection::SetLastOrders(lastObject, lastBuilding);
    // Version 1 ends here without facings, so the avatars keep the ones they have.
    if (version < 2) return;
    archive->SkipInt(0);  // the stored count: the pool's own count decides
    const int32_t n = TCharacters::Count();
    for (int32_t i = 0; i < n && !archive->IsDamaged(); ++i) {
        archive->SkipInt(kAvatarSaveVersion);
        archive->ReadInt(&g_avatars[i].facing);
    }
}

int32_t TAvatars::GetCount() { return g_count; }
TAvatar* TAvatars::Get(int32_t i) { return i >= 0 && i < kMaxAvatars ? &g_avatars[i] : nullptr; }
const TTargetMarker& TAvatars::GetSurveyMarker() { return g_surveyMarker; }
const TTargetMarker& TAvatars::GetTargetMarker() { return g_targetMarker; }
TSprite* TAvatars::GetShadowSprite() { return &g_shadow; }
TSprite* TAvatars::GetRingSprite() { return &g_ring; }

TSprite* TAvatars::GetPortraitSprite(int32_t set, int32_t type) {
    // Types 20 to 24 pass this test, so a caller can get a non-null sprite that Init left without
    // a picture.
    if (set < 1 || set > kPortraitSetCount || type < 0 || type >= kPortraitCount) return nullptr;
    return &g_portraits[set - 1][type];
}
