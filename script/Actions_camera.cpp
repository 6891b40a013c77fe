// Camera, scene and actor actions: the pans of the storyline, the frame of a cut-scene (the fade,
// the world's pause, fast speed parked in register 7), the camp's own characters and walkers
// taken off stage and back, the scene's actors placed, walked and removed, and the sounds of a
// scene. An id that names nothing is reported once (ReportAbsentId) and changes nothing; a wait
// on an absent actor is done.
#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "engine/Sfx.h"
#include "script/ActionHandlers.h"
#include "script/ActionRanges.h"
#include "script/EventSounds.h"
#include "script/ScreenFade.h"
#include "script/ScriptRegisters.h"
#include "script/ScriptTables.h"
#include "sim/Buildings.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/CampScenery.h"
#include "ui/FlyingSprites.h"
#include "ui/MarkerTables.h"
#include "ui/Selection.h"
#include "ui/StatusIcons.h"

namespace {

constexpr float kScriptPanSpeed = 100.0f;
constexpr int32_t kCardState = 3;  // the fade's title card is up

void PanTo(TPackedPosition p) { TCamera::PanTo(p.x, p.y, kScriptPanSpeed); }

int32_t CameraStill() { return TCamera::IsPanning() ? 0 : 1; }

// The character or walker an action names by id; null, with the action's report, when none has it.
TCharacter* CharacterOf(int32_t opcode, const void* record) {
    const int32_t id = RecordValue(record, 0);
    TCharacter* c = TCharacters::FindById(id);
    if (!c) ReportAbsentId(opcode, "character", id);
    return c;
}

TWalker* WalkerOf(int32_t opcode, const void* record) {
    const int32_t id = RecordValue(record, 0);
    TWalker* w = TWalkers::FindById(id);
    if (!w) ReportAbsentId(opcode, "walker", id);
    return w;
}

// The switch "at once" of the actor actions: next state, then the switch, without the hooks.
template <typename TRecord>
void SwitchNow(TRecord* r, int32_t state) {
    r->SetNextState(state);
    r->SwitchState();
}

// Walkers in use: below the count with an id.
template <typename TVisit>
void ForEachWalker(TVisit visit) {
    for (int32_t i = 0; i < TWalkers::Count(); ++i) {
        TWalker* w = TWalkers::Get(i);
        if (w->GetId() != kNone) visit(i, w);
    }
}

// The camp's own characters and walkers (not the scene's) active or not.
void SetExtrasActive(int32_t flag) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        TCharacter* c = TCharacters::Get(i);
        // A removed record carries no id and stays inactive.
        if (c->GetId() != kNone && !IsSceneCharacterType(c->GetId())) c->SetActive(flag);
    }
    ForEachWalker([flag](int32_t, TWalker* w) {
        if (!IsSceneWalkerId(w->GetId())) w->SetActive(flag);
    });
}

// The wait for an actor's scripted walk: going on while it walks in that state; once stopped
// in it, the walk is ended; in any other state, or absent, done.
template <typename TRecord>
int32_t ArrivedIn(TRecord* r, int32_t walkState) {
    if (!r || r->GetState() != walkState) return 1;
    if (r->IsWalking()) return 0;
    r->StopWalking();
    return 1;
}

}  // namespace

// --- Camera ----------------------------------------------------------------------------------

void ActionPanToSelectedStart(int32_t, TApplication*, const void*, int32_t*) {
    if (const TCharacter* c = TCharacters::Get(TSelection::GetSelected())) PanTo(c->GetScreenPos());
}
int32_t ActionPanToSelectedUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return TSelection::GetSelected() == kNone || CameraStill();
}

void ActionPanToBuildingStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    int32_t slot = kNone;
    if (!TBuildings::FindById(id, &slot)) return ReportAbsentId(kActionPanToBuilding, "building", id);
    TCamera::PanToBuilding(slot, kScriptPanSpeed);
}

// The map object's position plus the centre offset of its id.
void ActionPanToMapObjectStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    const TMapObject* object = TMapObjects::FindById(id);
    if (!object) return ReportAbsentId(kActionPanToMapObject, "map object", id);
    const TPackedPosition p = object->GetPosition(nullptr);
    const TMapPoint offset = GetMapObjectMarkerOffset(id);
    TCamera::PanTo(p.x + offset.x, p.y + offset.y, kScriptPanSpeed);
}

int32_t ActionWaitCameraStillUpdate(int32_t, TApplication*, const void*, int32_t*) { return CameraStill(); }

// {point (x low, y high), wait flag, speed}: done at once unless the flag is 1.
void ActionPanToStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCamera::PanTo(RecordLowHalf(record, 0), RecordHighHalf(record, 0), static_cast<float>(RecordValue(record, 2)));
}
int32_t ActionPanToUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return RecordValue(record, 1) != 1 || CameraStill();
}

// {top (low half), right (high half)}.
void ActionSetCameraLimitsStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCamera::SetMinY(RecordLowHalf(record, 0));
    TCamera::SetMaxX(RecordHighHalf(record, 0));
}

// Walker 0, the camp dog. Done at once: with a dog the pan has begun, without one there is
// nothing to wait for.
void ActionPanToWalkerStart(int32_t, TApplication*, const void*, int32_t*) {
    const TWalker* dog = TWalkers::Get(0);
    if (TWalkers::Count() > 0 && dog->GetId() != kNone) PanTo(dog->GetScreenPos());
}

void ActionPanToJustHiredStart(int32_t, TApplication*, const void*, int32_t*) {
    TSelection::ClearFollowed();
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() != kNone && c->WasJustHired()) return PanTo(c->GetScreenPos());
    }
}

// The flower bed that action 155 remembered in register 10; none: nothing.
void ActionPanToRememberedStart(int32_t, TApplication*, const void*, int32_t*) {
    const TMapObject* bed = TMapObjects::Get(TScriptRegisters::Get(kRegFlowerBed));
    if (bed && bed->GetType() != kNone) PanTo(bed->GetPosition(nullptr));
}

// --- Scene frame -----------------------------------------------------------------------------

// The fade starts with the record; the world holds for the scene and fast speed waits in
// register 7 until the scene ends.
void ActionBeginSceneStart(int32_t, TApplication*, const void* record, int32_t*) {
    TScreenFade::Start(*static_cast<const TFadeParams*>(record));
    TSession::SetWorldPaused(1);
    TScriptRegisters::Set(kRegFastSpeed, GetFastSpeed());
    SetFastSpeed(0);
}

// Fast speed comes back only when a scene's begin parked it: without one register 7 is none.
// An idle fade has nothing to back out of: finishing it would run a past scene's fade-in again.
void ActionEndSceneStart(int32_t, TApplication*, const void*, int32_t*) {
    if (TScreenFade::GetRawState() != kFadeIdle) TScreenFade::Finish();
    TSession::SetWorldPaused(0);
    const int32_t parked = TScriptRegisters::Get(kRegFastSpeed);
    if (parked != kNone) SetFastSpeed(parked);
    TScriptRegisters::Set(kRegFastSpeed, kNone);
}

int32_t ActionWaitSceneCardUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return TScreenFade::GetState() == kCardState;
}
int32_t ActionWaitFadeIdleUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return TScreenFade::GetState() == kFadeIdle;
}

void ActionSuspendExtrasStart(int32_t, TApplication*, const void*, int32_t*) { SetExtrasActive(0); }
void ActionResumeExtrasStart(int32_t, TApplication*, const void*, int32_t*) { SetExtrasActive(1); }

// Slots are cleared in place, so every slot is visited, two scene actors side by side too.
void ActionRemoveSceneActorsStart(int32_t, TApplication*, const void*, int32_t*) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const int32_t id = TCharacters::Get(i)->GetId();
        if (id != kNone && IsSceneCharacterType(id)) TCharacters::Remove(i);
    }
    ForEachWalker([](int32_t i, TWalker* w) {
        if (IsSceneWalkerId(w->GetId())) TWalkers::Remove(i);
    });
}

void ActionShowFlyingSpritesStart(int32_t, TApplication*, const void*, int32_t*) { TFlyingSprites::Start(); }
void ActionHideFlyingSpritesStart(int32_t, TApplication*, const void*, int32_t*) { TFlyingSprites::Stop(); }
void ActionShowSceneSpriteStart(int32_t, TApplication*, const void*, int32_t*) { TCampScenery::ShowExtra(); }
void ActionHideSceneSpriteStart(int32_t, TApplication*, const void*, int32_t*) { TCampScenery::HideExtra(); }

// --- Actors ----------------------------------------------------------------------------------

// {id, state, start node, facing}: a character from a default spec (first skill 1, second 0,
// levels 0), switched into the state at once.
void ActionPlaceCharacterStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacterSpec spec;
    spec.id = RecordValue(record, 0);
    spec.startNode = RecordValue(record, 2);
    spec.firstSkillType = 1;
    spec.secondSkillType = 0;
    const int32_t slot = TCharacters::Create(spec);
    if (slot == kNone) return;
    SwitchNow(TCharacters::Get(slot), RecordValue(record, 1));
    TAvatars::SetFacing(slot, RecordValue(record, 3));
}

void ActionRemoveCharacterStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    const int32_t slot = TCharacters::IndexOfId(id);
    if (slot == kNone) return ReportAbsentId(kActionRemoveCharacter, "character", id);
    TCharacters::Remove(slot);
}

// {id, state, facing}: the facing poses the avatar in the posed states. A camp character posed
// in its bed or at its work (a walk there found no path) leaves them first, as in a walk.
void ActionSetCharacterStateStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacter* c = CharacterOf(kActionSetCharacterState, record);
    if (!c) return;
    if (c->GetState() != RecordValue(record, 1)) c->Exit();
    SwitchNow(c, RecordValue(record, 1));
    TAvatars::SetFacing(TCharacters::IndexOfId(c->GetId()), RecordValue(record, 2));
}

// {id, node}: the path from the character's node into the scripted walk. No path: nothing.
// A camp character taken from its bed, meal or work leaves it first, as it would by itself: the
// bed is freed, the work place and the node let go (else the tent would count a sleeper who
// never comes back). Leaving a walk stops it, so the path is laid again after that.
void ActionWalkCharacterToStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacter* c = CharacterOf(kActionWalkCharacterTo, record);
    if (!c) return;
    const int32_t node = RecordValue(record, 1);
    if (!GoToNode(*c, node)) {
        WriteLog("Script action %d: character %d cannot reach walk node %d; it stays", kActionWalkCharacterTo,
                 c->GetId(), node);
        return;
    }
    c->Exit();
    GoToNode(*c, node);
    SwitchNow(c, kStateScriptWalk);
    c->StartWalking();
}

void ActionWaitCharacterArrivedStart(int32_t, TApplication*, const void* record, int32_t*) {
    CharacterOf(kActionWaitCharacterArrived, record);
}
int32_t ActionWaitCharacterArrivedUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return ArrivedIn(TCharacters::FindById(RecordValue(record, 0)), kStateScriptWalk);
}

// {id, state, start node, ignored}: a walker from a default spec with parameter 0.
void ActionPlaceWalkerStart(int32_t, TApplication*, const void* record, int32_t*) {
    TWalkerSpec spec;
    spec.id = RecordValue(record, 0);
    spec.parameter = 0;
    spec.startNode = RecordValue(record, 2);
    const int32_t index = TWalkers::Spawn(spec);
    if (index == kNone) return;
    SwitchNow(TWalkers::Get(index), RecordValue(record, 1));
}

void ActionRemoveWalkerStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    const int32_t index = TWalkers::IndexOfId(id);
    if (index == kNone) return ReportAbsentId(kActionRemoveWalker, "walker", id);
    TWalkers::Remove(index);
}

void ActionSetWalkerStateStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TWalker* w = WalkerOf(kActionSetWalkerState, record)) SwitchNow(w, RecordValue(record, 1));
}

void ActionWalkWalkerToStart(int32_t, TApplication*, const void* record, int32_t*) {
    TWalker* w = WalkerOf(kActionWalkWalkerTo, record);
    if (!w) return;
    if (!WalkerGoTo(*w, RecordValue(record, 1))) {
        WriteLog("Script action %d: walker %d cannot reach walk node %d; it stays", kActionWalkWalkerTo, w->GetId(),
                 RecordValue(record, 1));
        return;
    }
    SwitchNow(w, kWalkerScriptWalking);
    w->StartWalking();
}

void ActionWaitWalkerArrivedStart(int32_t, TApplication*, const void* record, int32_t*) {
    WalkerOf(kActionWaitWalkerArrived, record);
}
int32_t ActionWaitWalkerArrivedUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return ArrivedIn(TWalkers::FindById(RecordValue(record, 0)), kWalkerScriptWalking);
}

// Walker 0's script flag; nothing without a walker there.
static void SetDogScriptFlag(int32_t flag) {
    TWalker* dog = TWalkers::Get(0);
    if (TWalkers::Count() > 0 && dog->GetId() != kNone) dog->SetScriptFlag(flag);
}
void ActionWalkerOp46Start(int32_t, TApplication*, const void*, int32_t*) { SetDogScriptFlag(1); }
void ActionWalkerOp47Start(int32_t, TApplication*, const void*, int32_t*) { SetDogScriptFlag(0); }

// --- Speech and effects ----------------------------------------------------------------------

namespace {

// A balloon's owner from {kind, id, x, y}: the character's or walker's slot for kinds 0 and 1
// (none, with the action's report, when no one has the id), the point or the node otherwise.
int32_t BalloonOwnerSlot(int32_t opcode, const void* record) {
    const int32_t kind = RecordValue(record, 0), id = RecordValue(record, 1);
    if (kind == kBalloonOfCharacter) {
        const int32_t slot = TCharacters::IndexOfId(id);
        if (slot == kNone) ReportAbsentId(opcode, "character", id);
        return slot;
    }
    if (kind == kBalloonOfWalker) {
        const int32_t index = TWalkers::IndexOfId(id);
        if (index == kNone) ReportAbsentId(opcode, "walker", id);
        return index;
    }
    return id;
}

}  // namespace

// {who kind, id, x, y, text}: the balloon stays until 129 takes it down.
void ActionSayStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t kind = RecordValue(record, 0), text = RecordValue(record, 4);
    const int32_t key = BalloonOwnerSlot(kActionSay, record);
    switch (kind) {
        case kBalloonOfCharacter:
            if (key != kNone) TBalloons::ShowForCharacter(key, text, kNone);
            break;
        case kBalloonOfWalker:
            if (key != kNone) TBalloons::ShowForWalker(key, text, kNone);
            break;
        case kBalloonAtPoint:
            TBalloons::ShowAtPoint(RecordValue(record, 2), RecordValue(record, 3), text, kNone);
            break;
        default:
            TBalloons::ShowAtNode(key, text, kNone);
            break;
    }
}

void ActionUnsayStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t kind = RecordValue(record, 0);
    const int32_t key = BalloonOwnerSlot(kActionUnsay, record);
    switch (kind) {
        case kBalloonOfCharacter:
            if (key != kNone) TBalloons::HideForCharacter(key);
            break;
        case kBalloonOfWalker:
            if (key != kNone) TBalloons::HideForWalker(key);
            break;
        case kBalloonAtPoint:
            TBalloons::HideAtPoint(RecordValue(record, 2), RecordValue(record, 3));
            break;
        default:
            TBalloons::HideAtNode(key);
            break;
    }
}

// {character id, animation}.
void ActionSetStatusEffectStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    const int32_t slot = TCharacters::IndexOfId(id);
    if (slot == kNone) return ReportAbsentId(kActionSetStatusEffect, "character", id);
    TStatusIcons::SetEffect(slot, RecordValue(record, 1));
}
void ActionClearStatusEffectStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    const int32_t slot = TCharacters::IndexOfId(id);
    if (slot == kNone) return ReportAbsentId(kActionClearStatusEffect, "character", id);
    TStatusIcons::ClearEffect(slot);
}

// --- Sounds ----------------------------------------------------------------------------------

void ActionPlaySoundStart(int32_t, TApplication*, const void* record, int32_t*) { PlaySfx(RecordValue(record, 0), false); }
void ActionStopSoundStart(int32_t, TApplication*, const void* record, int32_t*) { StopSfx(RecordValue(record, 0)); }
void ActionStopEventSoundsStart(int32_t, TApplication*, const void*, int32_t*) { TEventSounds::StopVoices(1); }
