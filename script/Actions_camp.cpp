// Actions on the camp: waits for a kind of work or a character's state, the selection, adding
// and changing characters and the dog, collections, money, zones and walk nodes, and the flags,
// levels and states of buildings and map objects. Characters, buildings and map objects are
// named by id; one that is not there is reported (ReportAbsentId) and nothing changes, and a
// wait on it is done. The engine has checked every ranged value before a handler runs.
#include "core/None.h"
#include "map/NodeStates.h"
#include "script/ActionHandlers.h"
#include "script/ActionRanges.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptRegisters.h"
#include "script/ScriptTables.h"
#include "script/WorkStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/IdGroups.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "ui/Selection.h"

static_assert(sizeof(TCharacterSpec) == 11 * sizeof(int32_t), "a character spec is the action's eleven values");
static_assert(sizeof(TWalkerSpec) == 4 * sizeof(int32_t), "a walker spec is the action's four values");

namespace {

// The characters in play: the pool's slots below its count that hold a character.
TCharacter* InPlay(int32_t slot) {
    TCharacter* c = TCharacters::Get(slot);
    return c && c->GetId() != kNone ? c : nullptr;
}

// The lowest slot whose character passes the test, none when nobody does.
template <typename TTest>
int32_t FirstCharacter(TTest test) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i)
        if (const TCharacter* c = InPlay(i); c && test(*c)) return i;
    return kNone;
}

template <typename TTest>
int32_t AnyCharacter(TTest test) {
    return FirstCharacter(test) != kNone;
}

// The record by id, or null after reporting it absent.
TCharacter* CharacterOrReport(int32_t opcode, int32_t id) {
    TCharacter* c = TCharacters::FindById(id);
    if (!c) ReportAbsentId(opcode, "character", id);
    return c;
}

TMapObject* MapObjectOrReport(int32_t opcode, int32_t id) {
    TMapObject* o = TMapObjects::FindById(id);
    if (!o || o->GetType() == kNone) {
        ReportAbsentId(opcode, "map object", id);
        return nullptr;
    }
    return o;
}

TBuilding* BuildingOrReport(int32_t opcode, int32_t id) {
    TBuilding* b = TBuildings::FindById(id);
    if (!b || b->GetType() == kNone) {
        ReportAbsentId(opcode, "building", id);
        return nullptr;
    }
    return b;
}

// A map object's typed record of one kind; none is reported as the thing the action names.
template <typename TRecord>
TRecord* MapObjectRecordOrReport(int32_t opcode, int32_t id, const char* what) {
    TMapObject* o = TMapObjects::FindById(id);
    TRecord* r = o ? o->As<TRecord>() : nullptr;
    if (!r) ReportAbsentId(opcode, what, id);
    return r;
}

// Selecting for the player: the camera stops following, a carried character is put down with
// no order, then the slot (or nobody) is selected.
void Select(int32_t slot) {
    TSelection::ClearFollowed();
    TSelection::OrderSelected(kNone, kNone, kNone);
    TSelection::SetSelected(slot);
}

// The type of a character's target, none without one.
int32_t TargetMapObjectType(const TCharacter& c) {
    const TMapObject* o = TMapObjects::Get(c.GetTargetMapObject());
    return o ? o->GetType() : kNone;
}
int32_t TargetBuildingType(const TCharacter& c) {
    const TBuilding* b = TBuildings::Get(c.GetTargetBuilding());
    return b ? b->GetType() : kNone;
}

bool HasSkillInEitherSlot(const TCharacter& c, int32_t skill) {
    return c.GetFirstSkillType() == skill || c.GetSecondSkillType() == skill;
}

// {skill or none, target type}: some character aimed at a target of that type (with the skill
// in either slot, when one is named) is in the work state of the table (working) or in another
// state (not working). A character without a target never matches.
int32_t WorkMatches(const TWorkStateTable& table, int32_t (*targetType)(const TCharacter&), const void* record,
                    bool working) {
    const int32_t skill = RecordValue(record, 0);
    const int32_t type = RecordValue(record, 1);
    int32_t state = kNone;
    if (!FindWorkState(table, skill, type, &state)) return 1;
    return AnyCharacter([&](const TCharacter& c) {
        if (targetType(c) != type) return false;
        if (skill != kNone && !HasSkillInEitherSlot(c, skill)) return false;
        return working ? state != kNone && c.GetState() == state : c.GetState() != state;
    });
}

bool IsAwaitingOrder(const TCharacter& c) { return c.GetState() == kStateAwaitingOrder; }

// A puzzle building forced on to a phase: one work done, the pending state switched in at once
// with no hook (so no points); another type of building changes nothing.
template <typename TKind>
void ForcePhase(TKind* p, bool survey, int32_t state) {
    if (survey) p->SetSurveyWork(0);
    else p->SetAnalysisWork(0);
    p->SetPendingState(state);
    p->SwitchState();
}

void ForcePuzzleBuildingPhase(int32_t opcode, const void* record, bool survey, int32_t state) {
    TBuilding* b = BuildingOrReport(opcode, RecordValue(record, 0));
    if (!b) return;
    if (TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) ForcePhase(p, survey, state);
    else if (TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) ForcePhase(p, survey, state);
}

}  // namespace

// ---- waits; their START does nothing ----

int32_t ActionWaitWorkAtMapObjectUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return WorkMatches(kWorkStateOfMapObject, TargetMapObjectType, record, true);
}
int32_t ActionWaitWorkAtBuildingUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return WorkMatches(kWorkStateOfBuilding, TargetBuildingType, record, true);
}
int32_t ActionWaitNotWorkingAtMapObjectUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return WorkMatches(kWorkStateOfMapObject, TargetMapObjectType, record, false);
}
int32_t ActionWaitNotWorkingAtBuildingUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    return WorkMatches(kWorkStateOfBuilding, TargetBuildingType, record, false);
}

int32_t ActionWaitSkillTypeZeroInState4Update(int32_t, TApplication*, const void*, int32_t*) {
    return AnyCharacter([](const TCharacter& c) {
        return HasSkillInEitherSlot(c, kSkillSurveying) && c.GetState() == kStateSurveying;
    });
}

int32_t ActionWaitWalkerClickedUpdate(int32_t, TApplication*, const void*, int32_t*) {
    for (int32_t i = 0; i < TWalkers::Count(); ++i)
        if (const TWalker* w = TWalkers::Get(i); w && w->GetId() != kNone && w->WasJustClicked()) return 1;
    return 0;
}

int32_t ActionWaitTiredInStateUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsTired() && IsAwaitingOrder(c); });
}
int32_t ActionWaitExhaustedInStateUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsExhausted() && IsAwaitingOrder(c); });
}
// Its character test is passed by nobody: it never ends.
int32_t ActionWaitTestEInStateUpdate(int32_t, TApplication*, const void*, int32_t*) { return 0; }
int32_t ActionWaitHungryInStateUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return AnyCharacter([](const TCharacter& c) { return c.IsHungerMax() && IsAwaitingOrder(c); });
}

int32_t ActionWaitCharacterStateUpdate(int32_t, TApplication*, const void* record, int32_t*) {
    const TCharacter* c = CharacterOrReport(kActionWaitCharacterState, RecordValue(record, 0));
    return !c || IsAwaitingOrder(*c);
}

// ---- the selection ----

void ActionClearSelectionStart(int32_t, TApplication*, const void*, int32_t*) { Select(kNone); }
void ActionSelectExhaustedStart(int32_t, TApplication*, const void*, int32_t*) {
    Select(FirstCharacter([](const TCharacter& c) { return c.IsExhausted(); }));
}
// Its test is passed by nobody.
void ActionSelectByTestEStart(int32_t, TApplication*, const void*, int32_t*) { Select(kNone); }
void ActionSelectTiredStart(int32_t, TApplication*, const void*, int32_t*) {
    Select(FirstCharacter([](const TCharacter& c) { return c.IsTired(); }));
}
void ActionSelectHungryStart(int32_t, TApplication*, const void*, int32_t*) {
    Select(FirstCharacter([](const TCharacter& c) { return c.IsHungerMax(); }));
}
void ActionSelectCharacterStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (const TCharacter* c = CharacterOrReport(kActionSelectCharacter, RecordValue(record, 0))) Select(c->GetSlot());
}
void ActionSelectJustHiredStart(int32_t, TApplication*, const void*, int32_t*) {
    Select(FirstCharacter([](const TCharacter& c) { return c.WasJustHired(); }));
}
void ActionSelectInRelationStart(int32_t, TApplication*, const void*, int32_t*) {
    Select(FirstCharacter([](const TCharacter& c) { return c.GetRelationState() == kRelationThinkingOf; }));
}

// Done once the selection differs from the one when the wait began (register 9).
void ActionWaitSelectionChangeStart(int32_t, TApplication*, const void*, int32_t*) {
    TScriptRegisters::Set(kRegSelection, TSelection::GetSelected());
}
int32_t ActionWaitSelectionChangeUpdate(int32_t, TApplication*, const void*, int32_t*) {
    return TSelection::GetSelected() != TScriptRegisters::Get(kRegSelection);
}

// Done when the player has picked a target and let go: the latch notes the picking (also one
// under way when the wait began), and the first frame without picking after it ends the wait.
void ActionWaitTargetPickStart(int32_t, TApplication*, const void*, int32_t*) {
    TScriptRegisters::SetPickLatch(TSelection::IsPicking() ? 1 : 0);
}
int32_t ActionWaitTargetPickUpdate(int32_t, TApplication*, const void*, int32_t*) {
    if (TSelection::IsPicking()) {
        TScriptRegisters::SetPickLatch(1);
        return 0;
    }
    return TScriptRegisters::GetPickLatch() == 1;
}

// Selected and followed by the camera; a carried character keeps its pending order.
void ActionSelectCharacterByIdStart(int32_t, TApplication*, const void* record, int32_t*) {
    const TCharacter* c = CharacterOrReport(kActionSelectCharacterById, RecordValue(record, 0));
    if (!c) return;
    TSelection::SetSelected(c->GetSlot());
    TSelection::SetFollowed(c->GetSlot());
}

void ActionDeselectStart(int32_t, TApplication*, const void*, int32_t*) {
    TSelection::SetSelected(kNone);
    TSelection::ClearFollowed();
}

// ---- characters and the dog ----

void ActionAddCharacterStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacters::Create(*static_cast<const TCharacterSpec*>(record));
}

void ActionAddCharacterOnceStart(int32_t, TApplication*, const void* record, int32_t*) {
    const TCharacterSpec& spec = *static_cast<const TCharacterSpec*>(record);
    if (!TCharacters::FindById(spec.id)) TCharacters::Create(spec);
}

void ActionSpawnWalkerStart(int32_t, TApplication*, const void* record, int32_t*) {
    TWalkers::Spawn(*static_cast<const TWalkerSpec*>(record));
}

// {character id, value}: the character's setter with the value.
template <int32_t kOpcode, void (TCharacter::*kSet)(int32_t)>
void SetOnCharacter(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCharacter* c = CharacterOrReport(kOpcode, RecordValue(record, 0))) (c->*kSet)(RecordValue(record, 1));
}

void ActionSetCharacterScriptFlagStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionSetCharacterScriptFlag, &TCharacter::SetScriptFlag>(context, app, record, frames);
}
void ActionFreezeHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionFreezeHunger, &TCharacter::SetHungerFrozen>(context, app, record, frames);
}
void ActionFreezeEnergyStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionFreezeEnergy, &TCharacter::SetEnergyFrozen>(context, app, record, frames);
}
void ActionSetHungerStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionSetHunger, &TCharacter::SetHunger>(context, app, record, frames);
}
// Clearing a set flag reveals the skill (the character is granted it).
void ActionHideSecondSkillStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionHideSecondSkill, &TCharacter::SetSecondSkillHidden>(context, app, record, frames);
}
void ActionSetMayPairStart(int32_t context, TApplication* app, const void* record, int32_t* frames) {
    SetOnCharacter<kActionSetMayPair, &TCharacter::SetMayPair>(context, app, record, frames);
}

void ActionSetMayWanderStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCharacter* c = CharacterOrReport(kActionSetMayWander, RecordValue(record, 0)))
        c->SetNoWander(RecordValue(record, 1) == 0 ? 1 : 0);
}

void ActionSetEnergyFloorStart(int32_t, TApplication*, const void* record, int32_t*) { SetEnergyFloor(RecordValue(record, 0)); }
void ActionSetHungerCapStart(int32_t, TApplication*, const void* record, int32_t*) { SetHungerCap(RecordValue(record, 0)); }

// The state's exit and enter hooks run, at once (a plain state switch would run none).
void ActionForceCharacterStateStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCharacter* c = CharacterOrReport(kActionForceCharacterState, RecordValue(record, 0)))
        c->ForceState(RecordValue(record, 1));
}

// {A, B, ...}: both characters, or none of them after reporting the absent one.
static bool FindPair(int32_t opcode, const void* record, TCharacter** a, TCharacter** b) {
    *a = CharacterOrReport(opcode, RecordValue(record, 0));
    *b = *a ? CharacterOrReport(opcode, RecordValue(record, 1)) : nullptr;
    return *a && *b;
}

// A thinks of B, B is thought of by A; both countdowns start again.
void ActionSetRelationStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacter *a, *b;
    if (!FindPair(kActionSetRelation, record, &a, &b)) return;
    a->SetRelation(b->GetSlot(), kRelationThinkingOf);
    b->SetRelation(a->GetSlot(), kRelationThoughtOf);
}

void ActionPauseRelationStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCharacter *a, *b;
    if (!FindPair(kActionPauseRelation, record, &a, &b)) return;
    a->SetRelationPaused(RecordValue(record, 2));
    b->SetRelationPaused(RecordValue(record, 2));
}

// ---- collections, money, zones and walk nodes ----

void ActionStartCollectionStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCollection* c = TCollections::Get(RecordValue(record, 0))) c->SetStarted(1);
}
void ActionCollectionOp30Start(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCollection* c = TCollections::Get(RecordValue(record, 0))) c->HandIn();
}
void ActionSetCollectionTrackingStart(int32_t, TApplication*, const void* record, int32_t*) {
    TCollections::SetTracking(RecordValue(record, 0));
}
void ActionAddMoneyStart(int32_t, TApplication*, const void* record, int32_t*) { TCampState::AddMoney(RecordValue(record, 0)); }

// {group, flag}: 1 frees the group's blocked nodes, 0 blocks the others (an occupied node stays
// occupied, as the zones do); any other flag changes nothing.
void ActionSetGroupNodesStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t group = RecordValue(record, 0);
    const int32_t flag = RecordValue(record, 1);
    if (flag != 0 && flag != 1) return;
    for (int32_t j = 0; j < TIdGroups::GetCount(group); ++j) {
        const int32_t node = TIdGroups::GetId(group, j);
        const int32_t state = TNodeStates::GetState(node);
        if (flag == 1 && state == kNodeBlocked) TNodeStates::SetState(node, kNodeFree);
        if (flag == 0 && state != kNodeOccupied) TNodeStates::SetState(node, kNodeBlocked);
    }
}

// ---- map objects and buildings ----

void ActionTriggerPickupSpotStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TPickupSpot* p = MapObjectRecordOrReport<TPickupSpot>(kActionTriggerPickupSpot, RecordValue(record, 0), "pickup spot")) {
        p->SetNextState(kPickupAppearing);
        p->SwitchState();
    }
}
void ActionTriggerCyclingPropStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TCyclingProp* p =
            MapObjectRecordOrReport<TCyclingProp>(kActionTriggerCyclingProp, RecordValue(record, 0), "cycling prop")) {
        p->SetNextState(kPropStarting);
        p->SwitchState();
    }
}
void ActionSetPickupSpotsActiveStart(int32_t, TApplication*, const void* record, int32_t*) {
    SetPickupSpotsActive(RecordValue(record, 0));
}
void ActionSetCyclingPropsActiveStart(int32_t, TApplication*, const void* record, int32_t*) {
    SetCyclingPropsActive(RecordValue(record, 0));
}

void ActionSetBuildingFlagAStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TBuilding* b = BuildingOrReport(kActionSetBuildingFlagA, RecordValue(record, 0))) b->SetBlocked(RecordValue(record, 1));
}
void ActionSetBuildingFlagBStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TBuilding* b = BuildingOrReport(kActionSetBuildingFlagB, RecordValue(record, 0))) b->SetEnabled(RecordValue(record, 1));
}
void ActionSetBuildingLevelStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TBuilding* b = BuildingOrReport(kActionSetBuildingLevel, RecordValue(record, 0))) b->SetLevel(RecordValue(record, 1));
}
// {building id, value}: the food store's close (any value but 1) or reopen (1).
void ActionSetBuildingObjectValueStart(int32_t, TApplication*, const void* record, int32_t*) {
    const int32_t id = RecordValue(record, 0);
    TBuilding* b = TBuildings::FindById(id);
    TFoodStore* store = b ? b->As<TFoodStore>() : nullptr;
    if (!store) return ReportAbsentId(kActionSetBuildingObjectValue, "food store", id);
    store->ForceState(RecordValue(record, 1));
}

void ActionSetMapObjectClosedStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TMapObject* o = MapObjectOrReport(kActionSetMapObjectClosed, RecordValue(record, 0))) o->SetClosed(RecordValue(record, 1));
}
void ActionSetMapObjectEnabledStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TMapObject* o = MapObjectOrReport(kActionSetMapObjectEnabled, RecordValue(record, 0))) o->SetEnabled(RecordValue(record, 1));
}
void ActionDiscoverDigSiteStart(int32_t, TApplication*, const void* record, int32_t*) {
    if (TDigSite* d = MapObjectRecordOrReport<TDigSite>(kActionDiscoverDigSite, RecordValue(record, 0), "dig site"))
        d->SetDiscovered(1, kDiscoveredByScript);
}

// Restored at once: the analysis done and state 5 switched in.
void ActionForcePuzzleBuildingPhaseAStart(int32_t, TApplication*, const void* record, int32_t*) {
    ForcePuzzleBuildingPhase(kActionForcePuzzleBuildingPhaseA, record, false, kPuzzleRestored);
}
// Surveyed at once: the survey done and state 2 (excavating) switched in.
void ActionForcePuzzleBuildingPhaseBStart(int32_t, TApplication*, const void* record, int32_t*) {
    ForcePuzzleBuildingPhase(kActionForcePuzzleBuildingPhaseB, record, true, kPuzzleExcavating);
}

// Register 10 := the last enabled, open flower bed that is growing or wilted; kept when none is.
void ActionFindFlowerBedStart(int32_t, TApplication*, const void*, int32_t*) {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TFlowerBed* bed = o ? o->As<TFlowerBed>() : nullptr;
        if (!bed || !o->IsEnabled() || o->IsClosed()) continue;
        if (bed->GetState() == kBedGrowing || bed->GetState() == kBedWilted) TScriptRegisters::Set(kRegFlowerBed, i);
    }
}
