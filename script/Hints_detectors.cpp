// The event detectors: kEventCount functions, one per event in event order, each answering
// whether its condition holds now and naming what it concerns; an event fires on the
// evaluation where its detector turns from 0 to 1. A few detectors keep a memory of what they
// saw to notice a change (collections started and completed, fortunes told, characters counted,
// buildings whose items were all reported, goals, the selection and the picking, the open
// puzzle, the zone, the money).
#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "core/None.h"
#include "core/SaveArchive.h"
#include "map/CampLayout.h"
#include "puzzles/Puzzles.h"
#include "script/Hints.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "ui/Selection.h"

namespace {

constexpr int32_t kCollectionMemories = 20;  // more than the camp's collections, as saved
constexpr int32_t kMaxReportedBuildings = 16;
constexpr int32_t kMaxQueuedGoalsSeen = 6;
constexpr int32_t kDetectorsVersion = 2;
constexpr int32_t kPickingDwellFrames = 13;  // more than 12.5 frames after the selection changed

struct TDetectors {
    int32_t current[kEventCount];
    int32_t previous[kEventCount];
    int32_t param[kEventCount];
    int32_t evaluations;
    int32_t collectionStarted[kCollectionMemories];
    int32_t collectionCompleted[kCollectionMemories];
    int32_t visitsSeen;
    int32_t fortuneTellerSlot;  // found at Init, not saved
    int32_t foodStoreSlot;
    int32_t reported[kMaxReportedBuildings];
    int32_t reportedCount;
    int32_t goalSeen;
    int32_t queuedSeen[kMaxQueuedGoalsSeen];
    int32_t queuedSeenCount;
    int32_t characterCountSeen;
    int32_t selectionSeen;
    int32_t pickingSeen;
    int32_t notPickingSeen;
    int32_t trackedSelection;
    int32_t framesSinceSelection;
    int32_t puzzleOpenSeen;
    int32_t puzzleSolvedSeen;
    int32_t zoneSeen;
    int32_t moneySeen;
    // A full list logs its refusal once per game.
    bool reportedFullLogged;
    bool queuedFullLogged;
    bool anyFired;  // not saved: follows from previous and current
};

TDetectors g_detectors;

using TDetector = int32_t (*)(int32_t* param, TApplication* app);

// The first character that shows each of these, for the detectors that look for one.
enum TCharacterFind : int32_t {
    kFindExhausted,
    kFindHungerMax,
    kFindSkillUp,
    kFindLevelGranted,
    kFindNewTask,
    kFindRefused,
    kFindDone,
    kFindSleepy,
    kFindHungry,
    kFindFrustrated,
    kFindThinkingOf,
    kFindInLove,
    kFindBrokenhearted,
    kFindSkillUpOf,                              // + skill type
    kFindGrantedOf = kFindSkillUpOf + kSkillTypeCount,  // + skill type
    kCharacterFindCount = kFindGrantedOf + kSkillTypeCount,
};

// What the detectors look for in the pools, gathered in one pass over each pool at the start
// of an evaluation: the world does not change while the detectors run, and one pass costs a
// fraction of a pass per detector. Where a pool reports no change since the last evaluation,
// the pass reads only what can still show something (TKept). Slots are none when nothing shows
// it.
struct TScan {
    int32_t character[kCharacterFindCount];
    int32_t charactersInPlay;  // with an id, not scene characters
    int32_t lastJustHired;
    int32_t itemEntered[kItemLocationCount];
    int32_t pickupOffering;
    int32_t digSiteDiscovered;
    int32_t collectionStarted, collectionCompleted;  // the first not in the detectors' memory yet
    int32_t puzzleReached[2];  // the first puzzle building just switched to restored, to finished
    int32_t puzzleWaiting;     // the first not blocked, enabled, waiting for its survey
    int32_t puzzleAllPlaced;   // the first not blocked, enabled, not reported, its items all placed
};

TScan g_scan;

// What the scan keeps between evaluations, looked for again only when the pools report a change:
// the typed records of the puzzle buildings, pickup spots and dig sites in slot order (while the
// pools' records stay, they stay at their addresses), and the items that had entered a location
// recently at the last look over all items (while no item's entries change, no other item can
// have entered one, and these can only stop being recent). Init forgets it all.
struct TPuzzleRecord {
    int32_t slot;
    const TPuzzleBuilding* one;
    const TPuzzleBuilding2* two;
};

struct TKept {
    bool buildingsKept, mapObjectsKept, itemsKept;
    uint32_t buildingRecords, mapObjectRecords, itemEntries;
    TPuzzleRecord puzzles[kMaxBuildings];
    int32_t puzzleCount;
    int32_t pickupSlots[kMaxMapObjects];
    const TPickupSpot* pickups[kMaxMapObjects];
    int32_t pickupCount;
    int32_t digSiteSlots[kMaxMapObjects];
    const TDigSite* digSites[kMaxMapObjects];
    int32_t digSiteCount;
    // The dig sites (indexes into digSites, ascending) in their discovery ticks at the last look
    // over all of them; while no discovery tick changes, no other site can come into them.
    bool discoveriesKept;
    uint32_t discoveries;
    int32_t recentDigSites[kMaxMapObjects];
    int32_t recentDigSiteCount;
    int32_t recentItems[kItemCount];  // ascending
    int32_t recentItemCount;
};

TKept g_kept;

void Note(int32_t* first, int32_t slot, bool holds) {
    if (holds && *first == kNone) *first = slot;
}

int32_t ThoughtFind(int32_t thought) {
    switch (thought) {
        case kThoughtAccepted: return kFindNewTask;
        case kThoughtRejected:
        case kThoughtLowSkill:
        case 11:
        case 13:
        case kThoughtNothingInteresting: return kFindRefused;
        case kThoughtDone: return kFindDone;
        case kThoughtSleepy: return kFindSleepy;
        case kThoughtHungry: return kFindHungry;
        case 27: return kFindFrustrated;
        default: return kNone;
    }
}

int32_t RelationFind(int32_t relation) {
    switch (relation) {
        case kRelationThinkingOf: return kFindThinkingOf;
        case kRelationInLove: return kFindInLove;
        case kRelationBrokenhearted: return kFindBrokenhearted;
        default: return kNone;
    }
}

bool IsSkill(int32_t type) { return type >= 0 && type < kSkillTypeCount; }

void ScanCharacters(TScan* s) {
    for (int32_t& f : s->character) f = kNone;
    s->charactersInPlay = 0;
    s->lastJustHired = kNone;
    const int32_t count = TCharacters::Count();
    for (int32_t i = 0; i < count; ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (!c || c->GetId() == kNone) continue;
        if (!IsSceneCharacterType(c->GetId())) ++s->charactersInPlay;
        if (c->WasJustHired()) s->lastJustHired = i;
        int32_t* f = s->character;
        Note(&f[kFindExhausted], i, c->IsExhausted());
        Note(&f[kFindHungerMax], i, c->IsHungerMax());
        Note(&f[kFindSkillUp], i, c->AnySkillLevelledUp());
        Note(&f[kFindLevelGranted], i, c->WasLevelGranted());
        if (c->HasNewThought()) {
            const int32_t find = ThoughtFind(c->GetThought());
            if (find != kNone) Note(&f[find], i, true);
        }
        if (c->RelationJustChanged()) {
            const int32_t find = RelationFind(c->GetRelationState());
            if (find != kNone) Note(&f[find], i, true);
        }
        const int32_t first = c->GetFirstSkillType(), second = c->GetSecondSkillType();
        if (c->FirstSkillLevelledUp() && IsSkill(first)) Note(&f[kFindSkillUpOf + first], i, true);
        if (c->SecondSkillLevelledUp() && IsSkill(second)) Note(&f[kFindSkillUpOf + second], i, true);
        if (c->WasLevelGranted() && IsSkill(second)) Note(&f[kFindGrantedOf + second], i, true);
    }
}

constexpr int32_t kScannedItemKinds[] = {kItemLying, kItemBrushing, kItemAnalyzing, kItemStored};

// Notes the item's recent entries; false when it entered none of the scanned kinds recently.
bool ScanItem(TScan* s, int32_t i) {
    const TItem* item = TItems::Get(i);
    if (!item) return false;
    bool recent = false;
    for (int32_t kind : kScannedItemKinds) {
        if (!item->EnteredRecently(kind)) continue;
        Note(&s->itemEntered[kind], i, true);
        recent = true;
    }
    return recent;
}

// Every item after an entry changed; else only those recent at the last look.
void ScanItems(TScan* s, TKept* k) {
    for (int32_t& f : s->itemEntered) f = kNone;
    const uint32_t entries = TItems::GetEntryChanges();
    int32_t recent = 0;
    if (!k->itemsKept || entries != k->itemEntries) {
        for (int32_t i = 0; i < TItems::Count(); ++i)
            if (ScanItem(s, i)) k->recentItems[recent++] = i;
        k->itemsKept = true;
        k->itemEntries = entries;
    } else {
        for (int32_t r = 0; r < k->recentItemCount; ++r)
            if (ScanItem(s, k->recentItems[r])) k->recentItems[recent++] = k->recentItems[r];
    }
    k->recentItemCount = recent;
}

void KeepMapObjectRecords(TKept* k) {
    const uint32_t records = TMapObjects::GetRecordChanges();
    if (k->mapObjectsKept && records == k->mapObjectRecords) return;
    k->pickupCount = k->digSiteCount = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (!o) continue;
        if (const TPickupSpot* spot = o->As<TPickupSpot>()) {
            k->pickupSlots[k->pickupCount] = i;
            k->pickups[k->pickupCount++] = spot;
        } else if (const TDigSite* site = o->As<TDigSite>()) {
            k->digSiteSlots[k->digSiteCount] = i;
            k->digSites[k->digSiteCount++] = site;
        }
    }
    k->mapObjectsKept = true;
    k->mapObjectRecords = records;
    k->discoveriesKept = false;
}

// Every dig site after a discovery tick changed or the records were found again; else only those
// in their discovery ticks at the last look.
void ScanDigSites(TScan* s, TKept* k) {
    const uint32_t discoveries = TDigSite::GetDiscoveryChanges();
    const bool all = !k->discoveriesKept || discoveries != k->discoveries;
    const int32_t count = all ? k->digSiteCount : k->recentDigSiteCount;
    int32_t recent = 0;
    for (int32_t r = 0; r < count; ++r) {
        const int32_t i = all ? r : k->recentDigSites[r];
        const TDigSite* site = k->digSites[i];
        if (!site->IsInDiscoveryTicks()) continue;
        k->recentDigSites[recent++] = i;
        if (site->WasJustDiscovered()) Note(&s->digSiteDiscovered, k->digSiteSlots[i], true);
    }
    k->recentDigSiteCount = recent;
    k->discoveriesKept = true;
    k->discoveries = discoveries;
}

void ScanMapObjects(TScan* s, TKept* k) {
    KeepMapObjectRecords(k);
    s->pickupOffering = kNone;
    s->digSiteDiscovered = kNone;
    for (int32_t i = 0; i < k->pickupCount && s->pickupOffering == kNone; ++i)
        if (k->pickups[i]->GetState() == kPickupOffering) s->pickupOffering = k->pickupSlots[i];
    ScanDigSites(s, k);
}

void KeepBuildingRecords(TKept* k) {
    const uint32_t records = TBuildings::GetRecordChanges();
    if (k->buildingsKept && records == k->buildingRecords) return;
    k->puzzleCount = 0;
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        const TBuilding* b = TBuildings::Get(i);
        if (!b) continue;
        const TPuzzleBuilding* one = b->As<TPuzzleBuilding>();
        const TPuzzleBuilding2* two = b->As<TPuzzleBuilding2>();
        if (one || two) k->puzzles[k->puzzleCount++] = {i, one, two};
    }
    k->buildingsKept = true;
    k->buildingRecords = records;
}

int32_t Found(int32_t slot, int32_t* param) {
    if (slot == kNone) return 0;
    *param = slot;
    return 1;
}

// ---- the things detectors look at ----

template <typename TTest>
int32_t FirstWalker(int32_t* param, TTest test) {
    const int32_t count = TWalkers::Count();
    for (int32_t i = 0; i < count; ++i) {
        const TWalker* w = TWalkers::Get(i);
        if (w && w->GetId() != kNone && test(*w)) {
            *param = i;
            return 1;
        }
    }
    return 0;
}

bool IsReported(int32_t slot) {
    for (int32_t i = 0; i < g_detectors.reportedCount; ++i)
        if (g_detectors.reported[i] == slot) return true;
    return false;
}

template <typename TRecord>
void ScanPuzzleBuilding(TScan* s, int32_t slot, const TRecord& p) {
    const int32_t state = p.GetState(), previous = p.GetPrevState();
    if (previous != kPuzzleRestored && state == kPuzzleRestored) Note(&s->puzzleReached[0], slot, true);
    if (previous != kPuzzleFinished && state == kPuzzleFinished) Note(&s->puzzleReached[1], slot, true);
    if (p.GetBlocked() || !p.GetEnabled()) return;
    Note(&s->puzzleWaiting, slot, state == kPuzzleWaitingForSurvey);
    if (s->puzzleAllPlaced == kNone && !IsReported(slot) && p.AreAllItemsPlaced()) s->puzzleAllPlaced = slot;
}

// The puzzle buildings (types 0 and 4) in slot order, each read once for the four detectors.
void ScanPuzzleBuildings(TScan* s, TKept* k) {
    KeepBuildingRecords(k);
    s->puzzleReached[0] = s->puzzleReached[1] = s->puzzleWaiting = s->puzzleAllPlaced = kNone;
    for (int32_t i = 0; i < k->puzzleCount; ++i) {
        const TPuzzleRecord& r = k->puzzles[i];
        if (r.one) ScanPuzzleBuilding(s, r.slot, *r.one);
        else ScanPuzzleBuilding(s, r.slot, *r.two);
    }
}

// The first collection started and the first completed that the detectors' memories do not
// hold yet.
void ScanCollections(TScan* s) {
    s->collectionStarted = s->collectionCompleted = kNone;
    const int32_t count = std::min(TCollections::Count(), kCollectionMemories);
    for (int32_t i = 0; i < count; ++i) {
        const TCollection* c = TCollections::Get(i);
        Note(&s->collectionStarted, i, c->IsStarted() && g_detectors.collectionStarted[i] != 1);
        Note(&s->collectionCompleted, i, c->IsCompleted() && g_detectors.collectionCompleted[i] != 1);
    }
}

int32_t LastBuildingOfType(int32_t type) {
    int32_t slot = kNone;
    for (int32_t i = 0; i < TBuildings::Count(); ++i)
        if (const TBuilding* b = TBuildings::Get(i); b && b->GetType() == type) slot = i;
    return slot;
}

bool IsGoalQueued(int32_t goal) {
    for (int32_t i = 0; i < TTutorial::GetQueueCount(); ++i)
        if (TTutorial::GetQueued(i) == goal) return true;
    return false;
}

bool IsGoalSeenQueued(int32_t goal) {
    for (int32_t i = 0; i < g_detectors.queuedSeenCount; ++i)
        if (g_detectors.queuedSeen[i] == goal) return true;
    return false;
}

// ---- the detectors, in event order ----

template <bool kCompleted>
int32_t CollectionChanged(int32_t* param, TApplication*) {
    const int32_t i = kCompleted ? g_scan.collectionCompleted : g_scan.collectionStarted;
    if (i == kNone) return 0;
    (kCompleted ? g_detectors.collectionCompleted : g_detectors.collectionStarted)[i] = 1;
    *param = i;
    return 1;
}

int32_t PickupSpotOffering(int32_t* param, TApplication*) { return Found(g_scan.pickupOffering, param); }

int32_t FortuneTold(int32_t* param, TApplication*) {
    const TBuilding* b = TBuildings::Get(g_detectors.fortuneTellerSlot);
    const TFortuneTeller* f = b ? b->As<TFortuneTeller>() : nullptr;
    if (!f) return 0;
    const int32_t visits = f->GetVisits();
    const int32_t told = visits > g_detectors.visitsSeen;
    g_detectors.visitsSeen = visits;
    *param = g_detectors.fortuneTellerSlot;
    return told;
}

template <int32_t kState>
int32_t WalkerInState(int32_t* param, TApplication*) {
    return FirstWalker(param, [](const TWalker& w) { return w.GetState() == kState; });
}

int32_t DigSiteDiscovered(int32_t* param, TApplication*) { return Found(g_scan.digSiteDiscovered, param); }

template <int32_t kKind>
int32_t ItemEntered(int32_t* param, TApplication*) {
    return Found(g_scan.itemEntered[kKind], param);
}

int32_t FoodStoreEmpty(int32_t* param, TApplication*) {
    const TBuilding* b = TBuildings::Get(g_detectors.foodStoreSlot);
    const TFoodStore* store = b ? b->As<TFoodStore>() : nullptr;
    if (!store || store->GetPortions() != 0) return 0;
    *param = g_detectors.foodStoreSlot;
    return 1;
}

int32_t NewCharacter(int32_t* param, TApplication*) {
    const int32_t n = g_scan.charactersInPlay;
    const int32_t arrived = n > g_detectors.characterCountSeen;
    g_detectors.characterCountSeen = n;
    *param = n - 1;
    return arrived;
}

// The first character that shows it.
template <int32_t kFind>
int32_t CharacterFound(int32_t* param, TApplication*) {
    return Found(g_scan.character[kFind], param);
}

int32_t Never(int32_t*, TApplication*) { return 0; }

// The last character just hired; the characters counted for event 12 become the pool's count.
int32_t JustHired(int32_t* param, TApplication*) {
    g_detectors.characterCountSeen = TCharacters::Count();
    return Found(g_scan.lastJustHired, param);
}

template <int32_t kState>
int32_t PuzzleBuildingReached(int32_t* param, TApplication*) {
    return Found(g_scan.puzzleReached[kState == kPuzzleRestored ? 0 : 1], param);
}

// Not on the first evaluation of a game: the buildings waiting in a new camp are not news.
int32_t PuzzleBuildingFound(int32_t* param, TApplication*) {
    if (g_detectors.evaluations < 1) return 0;
    return Found(g_scan.puzzleWaiting, param);
}

// A building whose items are all placed and that is not reported yet joins the reported list.
// A full list takes no more: the detector then holds on that building, so it fires no more.
int32_t PuzzleItemsAllPlaced(int32_t* param, TApplication*) {
    const int32_t slot = g_scan.puzzleAllPlaced;
    if (slot == kNone) return 0;
    if (g_detectors.reportedCount < kMaxReportedBuildings) {
        g_detectors.reported[g_detectors.reportedCount++] = slot;
    } else if (!g_detectors.reportedFullLogged) {
        g_detectors.reportedFullLogged = true;
        WriteLog("Event detectors: the %d reported puzzle buildings are all taken, building %d is not added",
                 kMaxReportedBuildings, slot);
    }
    *param = slot;
    return 1;
}

int32_t GoalEnded(int32_t* param, TApplication*) {
    TDetectors& d = g_detectors;
    const int32_t current = TTutorial::GetCurrent();
    if (d.goalSeen != kNone && d.goalSeen != current) {
        *param = d.goalSeen;
        d.goalSeen = current;
        return 1;
    }
    for (int32_t i = 0; i < d.queuedSeenCount; ++i) {
        if (IsGoalQueued(d.queuedSeen[i])) continue;
        *param = d.queuedSeen[i];
        d.queuedSeen[i] = d.queuedSeen[--d.queuedSeenCount];
        return 1;
    }
    return 0;
}

// A full list of queued goals seen takes no more: the detector then holds on that goal.
int32_t GoalAdded(int32_t* param, TApplication*) {
    TDetectors& d = g_detectors;
    const int32_t current = TTutorial::GetCurrent();
    if (current != d.goalSeen) {
        *param = current;
        d.goalSeen = current;
        return 1;
    }
    int32_t added = 0;
    for (int32_t i = 0; i < TTutorial::GetQueueCount(); ++i) {
        const int32_t goal = TTutorial::GetQueued(i);
        if (IsGoalSeenQueued(goal)) continue;
        if (d.queuedSeenCount < kMaxQueuedGoalsSeen) {
            d.queuedSeen[d.queuedSeenCount++] = goal;
        } else if (!d.queuedFullLogged) {
            d.queuedFullLogged = true;
            WriteLog("Event detectors: the %d queued goals seen are all taken, goal %d is not added",
                     kMaxQueuedGoalsSeen, goal);
        }
        *param = goal;
        added = 1;
    }
    return added;
}

// The selection as the notices see it: a scene character or a sleeper counts as nobody.
int32_t NoticedSelection() {
    const int32_t s = TSelection::GetSelected();
    const TCharacter* c = TCharacters::Get(s);
    if (!c || IsSceneCharacterType(c->GetId()) || c->GetState() == kCharacterSleepingState) return kNone;
    return s;
}

int32_t SelectionChanged(int32_t* param, TApplication*) {
    const int32_t s = NoticedSelection();
    if (s == g_detectors.selectionSeen) return 0;
    g_detectors.selectionSeen = s;
    *param = s;
    return s != kNone;
}

int32_t PickedUp(int32_t* param, TApplication*) {
    const int32_t s = TSelection::GetSelected();
    if (s == kNone) return 0;
    const int32_t picking = TSelection::IsPicking() ? 1 : 0;
    if (picking == g_detectors.pickingSeen) return 0;
    g_detectors.pickingSeen = picking;
    *param = s;
    return picking == 1 && g_detectors.framesSinceSelection >= kPickingDwellFrames;
}

int32_t PutDown(int32_t* param, TApplication*) {
    const int32_t s = TSelection::GetSelected();
    if (s == kNone) return 0;
    const int32_t notPicking = TSelection::IsPicking() ? 0 : 1;
    if (notPicking == g_detectors.notPickingSeen) return 0;
    g_detectors.notPickingSeen = notPicking;
    const TCharacter* c = TCharacters::Get(s);
    *param = s;
    return notPicking == 1 && c && !c->HasNewThought();
}

int32_t PuzzleOpened(int32_t* param, TApplication*) {
    const int32_t open = TPuzzles::HasCurrent() ? 1 : 0;
    const int32_t opened = open != g_detectors.puzzleOpenSeen && open == 1;
    g_detectors.puzzleOpenSeen = open;
    *param = 0;
    return opened;
}

int32_t PuzzleSolved(int32_t* param, TApplication*) {
    *param = 0;
    if (!TPuzzles::HasCurrent()) {
        g_detectors.puzzleSolvedSeen = 0;
        return 0;
    }
    const int32_t solved = TPuzzles::IsCurrentSolved() ? 1 : 0;
    const int32_t changed = solved != g_detectors.puzzleSolvedSeen && solved == 1;
    g_detectors.puzzleSolvedSeen = solved;
    return changed;
}

int32_t ZoneChanged(int32_t* param, TApplication*) {
    const int32_t zone = TCampState::GetZone();
    if (zone == g_detectors.zoneSeen) return 0;
    g_detectors.zoneSeen = zone;
    *param = zone;
    return 1;
}

int32_t MoneyRose(int32_t* param, TApplication*) {
    const int32_t money = TCampState::GetMoney();
    const int32_t rose = money > g_detectors.moneySeen;
    g_detectors.moneySeen = money;
    *param = 0;
    return rose;
}

constexpr TDetector kDetectors[kEventCount] = {
    /*  0 collection started         */ CollectionChanged<false>,
    /*  1 collection completed       */ CollectionChanged<true>,
    /*  2 pickup spot offering       */ PickupSpotOffering,
    /*  3 fortune told               */ FortuneTold,
    /*  4 the dog shows a find       */ WalkerInState<kWalkerFound>,
    /*  5 the dog wants attention    */ WalkerInState<kWalkerNeedsAttention>,
    /*  6 dig site discovered        */ DigSiteDiscovered,
    /*  7 a find lying               */ ItemEntered<kItemLying>,
    /*  8 a find to brush            */ ItemEntered<kItemBrushing>,
    /*  9 a find to analyze          */ ItemEntered<kItemAnalyzing>,
    /* 10 a find identified          */ ItemEntered<kItemStored>,
    /* 11 the food store empty       */ FoodStoreEmpty,
    /* 12 a new character            */ NewCharacter,
    /* 13 exhausted                  */ CharacterFound<kFindExhausted>,
    /* 14 at the hunger cap          */ CharacterFound<kFindHungerMax>,
    /* 15 never                      */ Never,
    /* 16 hired                      */ JustHired,
    /* 17 a skill levelled up        */ CharacterFound<kFindSkillUp>,
    /* 18 a level granted            */ CharacterFound<kFindLevelGranted>,
    /* 19 puzzle building restored   */ PuzzleBuildingReached<kPuzzleRestored>,
    /* 20 puzzle building finished   */ PuzzleBuildingReached<kPuzzleFinished>,
    /* 21 puzzle building found      */ PuzzleBuildingFound,
    /* 22 puzzle items all placed    */ PuzzleItemsAllPlaced,
    /* 23 a goal ended               */ GoalEnded,
    /* 24 a goal added               */ GoalAdded,
    /* 25 selected                   */ SelectionChanged,
    /* 26 picked up                  */ PickedUp,
    /* 27 put down                   */ PutDown,
    /* 28 a new task                 */ CharacterFound<kFindNewTask>,
    /* 29 refused                    */ CharacterFound<kFindRefused>,
    /* 30 done                       */ CharacterFound<kFindDone>,
    /* 31 sleepy                     */ CharacterFound<kFindSleepy>,
    /* 32 hungry                     */ CharacterFound<kFindHungry>,
    /* 33 frustrated                 */ CharacterFound<kFindFrustrated>,
    /* 34 a puzzle opened            */ PuzzleOpened,
    /* 35 the open puzzle solved     */ PuzzleSolved,
    /* 36 the zone changed           */ ZoneChanged,
    /* 37 thinking of someone        */ CharacterFound<kFindThinkingOf>,
    /* 38 in love                    */ CharacterFound<kFindInLove>,
    /* 39 never                      */ Never,
    /* 40 brokenhearted              */ CharacterFound<kFindBrokenhearted>,
    /* 41 the money rose             */ MoneyRose,
    /* 42 surveying levelled up      */ CharacterFound<kFindSkillUpOf + kSkillSurveying>,
    /* 43 excavation levelled up     */ CharacterFound<kFindSkillUpOf + kSkillExcavation>,
    /* 44 brushing levelled up       */ CharacterFound<kFindSkillUpOf + kSkillBrushing>,
    /* 45 analyzing levelled up      */ CharacterFound<kFindSkillUpOf + kSkillAnalyzing>,
    /* 46 cooking levelled up        */ CharacterFound<kFindSkillUpOf + kSkillCooking>,
    /* 47 surveying granted          */ CharacterFound<kFindGrantedOf + kSkillSurveying>,
    /* 48 excavation granted         */ CharacterFound<kFindGrantedOf + kSkillExcavation>,
    /* 49 brushing granted           */ CharacterFound<kFindGrantedOf + kSkillBrushing>,
    /* 50 analyzing granted          */ CharacterFound<kFindGrantedOf + kSkillAnalyzing>,
    /* 51 cooking granted            */ CharacterFound<kFindGrantedOf + kSkillCooking>,
};
static_assert(sizeof kDetectors / sizeof kDetectors[0] == kEventCount, "one detector per event");

bool IsEvent(int32_t e) { return e >= 0 && e < kEventCount; }

bool AnyEventFired(const TDetectors& d) {
    for (int32_t e = 0; e < kEventCount; ++e)
        if (d.previous[e] == 0 && d.current[e] == 1) return true;
    return false;
}

// Evaluates detector kEvent; the parameter is kept only on the evaluation where it fires.
template <int32_t kEvent>
void RunDetector(TDetectors* d, TApplication* app) {
    int32_t p = 0;
    const int32_t r = kDetectors[kEvent](&p, app);
    const bool fires = d->previous[kEvent] == 0 && r == 1;
    d->current[kEvent] = r;
    d->param[kEvent] = fires ? p : kNone;
    d->anyFired = d->anyFired || fires;
}

// Every detector in event order, each called by name rather than through the table, so that the
// small ones are folded into the evaluation.
template <int32_t... kEvents>
void RunDetectors(TDetectors* d, TApplication* app, std::integer_sequence<int32_t, kEvents...>) {
    (RunDetector<kEvents>(d, app), ...);
}

}  // namespace

void THints::Init() {
    TDetectors& d = g_detectors;
    d = TDetectors();
    g_kept = TKept();
    d.fortuneTellerSlot = LastBuildingOfType(kBuildingFortuneTeller);
    d.foodStoreSlot = LastBuildingOfType(kBuildingFoodStore);
    d.goalSeen = kNone;
    d.selectionSeen = kNone;
    d.notPickingSeen = 1;
    d.trackedSelection = kNone;
    d.zoneSeen = kNone;
    d.moneySeen = TCampState::GetMoney();
}

void THints::EvaluateEvents(TApplication* app) {
    TDetectors& d = g_detectors;
    const int32_t selected = TSelection::GetSelected();
    if (selected != d.trackedSelection) {
        d.trackedSelection = selected;
        d.framesSinceSelection = 0;
    } else if (d.framesSinceSelection < INT32_MAX) {
        ++d.framesSinceSelection;
    }
    for (int32_t e = 0; e < kEventCount; ++e) d.previous[e] = d.current[e];
    ScanCharacters(&g_scan);
    ScanItems(&g_scan, &g_kept);
    ScanMapObjects(&g_scan, &g_kept);
    ScanPuzzleBuildings(&g_scan, &g_kept);
    ScanCollections(&g_scan);
    d.anyFired = false;
    RunDetectors(&d, app, std::make_integer_sequence<int32_t, kEventCount>());
    if (d.evaluations < INT32_MAX) ++d.evaluations;
}

int32_t THints::Fired(int32_t event) {
    return IsEvent(event) && g_detectors.previous[event] == 0 && g_detectors.current[event] == 1;
}

int32_t THints::AnyFired() { return g_detectors.anyFired ? 1 : 0; }

int32_t THints::GetParam(int32_t event) { return IsEvent(event) ? g_detectors.param[event] : kNone; }

void THints::SaveDetectors(TSaveArchive* archive) {
    const TDetectors& d = g_detectors;
    archive->WriteInt(kDetectorsVersion);
    archive->WriteInt(kEventCount);
    for (int32_t e = 0; e < kEventCount; ++e) {
        archive->WriteInt(d.previous[e]);
        archive->WriteInt(d.current[e]);
        archive->WriteInt(d.param[e]);
    }
    archive->WriteInt(d.evaluations);
    archive->WriteInt(kCollectionMemories);
    for (int32_t i = 0; i < kCollectionMemories; ++i) {
        archive->WriteInt(d.collectionStarted[i]);
        archive->WriteInt(d.collectionCompleted[i]);
    }
    archive->WriteInt(d.visitsSeen);
    archive->WriteInt(d.reportedCount);
    for (int32_t i = 0; i < d.reportedCount; ++i) archive->WriteInt(d.reported[i]);
    archive->WriteInt(d.goalSeen);
    archive->WriteInt(d.queuedSeenCount);
    for (int32_t i = 0; i < d.queuedSeenCount; ++i) archive->WriteInt(d.queuedSeen[i]);
    archive->WriteInt(d.characterCountSeen);
    archive->WriteInt(d.selectionSeen);
    archive->WriteInt(d.pickingSeen);
    archive->WriteInt(d.notPickingSeen);
    archive->WriteInt(d.trackedSelection);
    archive->WriteInt(d.framesSinceSelection);
    archive->WriteInt(d.puzzleOpenSeen);
    archive->WriteInt(d.puzzleSolvedSeen);
    archive->WriteInt(d.zoneSeen);
    archive->WriteInt(d.moneySeen);
}

namespace {

bool IsFlag(int32_t v) { return v == 0 || v == 1; }
bool IsZoneOrNone(int32_t v) { return v == kNone || (v >= 0 && v < kCampZoneCount); }

bool Damage(TSaveArchive* a, const char* what, int32_t value) {
    a->MarkDamaged(what, value);
    return false;
}
bool IsGoalOrNone(int32_t v) { return v == kNone || (v >= 0 && v < kTutorialGoalCount); }
bool IsCharacterOrNone(int32_t v) { return v == kNone || (v >= 0 && v < kMaxCharacters); }

// Reads into `into` and checks it; false (the archive marked damaged) when it does not fit.
bool ReadChecked(TSaveArchive* a, int32_t* into, bool (*fits)(int32_t), const char* what) {
    a->ReadInt(into);
    return fits(*into) || Damage(a, what, *into);
}

bool ReadCount(TSaveArchive* a, int32_t* into, int32_t capacity, const char* what) {
    a->ReadInt(into);
    return (*into >= 0 && *into <= capacity) || Damage(a, what, *into);
}

bool ReadSection(TSaveArchive* a, TDetectors* d) {
    a->SkipInt(kDetectorsVersion);
    int32_t count = 0;
    a->ReadInt(&count);
    if (count != kEventCount) return Damage(a, "event detector count", count);
    for (int32_t e = 0; e < kEventCount; ++e) {
        if (!ReadChecked(a, &d->previous[e], IsFlag, "event detector previous")) return false;
        if (!ReadChecked(a, &d->current[e], IsFlag, "event detector current")) return false;
        a->ReadInt(&d->param[e]);
    }
    a->ReadInt(&d->evaluations);
    if (d->evaluations < 0) return Damage(a, "event evaluations", d->evaluations);
    a->ReadInt(&count);
    if (count != kCollectionMemories) return Damage(a, "event collection memories", count);
    for (int32_t i = 0; i < kCollectionMemories; ++i) {
        if (!ReadChecked(a, &d->collectionStarted[i], IsFlag, "event collection started")) return false;
        if (!ReadChecked(a, &d->collectionCompleted[i], IsFlag, "event collection completed")) return false;
    }
    a->ReadInt(&d->visitsSeen);
    if (!ReadCount(a, &d->reportedCount, kMaxReportedBuildings, "event reported buildings")) return false;
    for (int32_t i = 0; i < d->reportedCount; ++i) {
        a->ReadInt(&d->reported[i]);
        if (d->reported[i] < 0 || d->reported[i] >= kMaxBuildings)
            return Damage(a, "event reported building", d->reported[i]);
    }
    if (!ReadChecked(a, &d->goalSeen, IsGoalOrNone, "event goal seen")) return false;
    if (!ReadCount(a, &d->queuedSeenCount, kMaxQueuedGoalsSeen, "event queued goals")) return false;
    for (int32_t i = 0; i < d->queuedSeenCount; ++i)
        if (!ReadChecked(a, &d->queuedSeen[i], IsGoalOrNone, "event queued goal")) return false;
    a->ReadInt(&d->characterCountSeen);
    if (!ReadChecked(a, &d->selectionSeen, IsCharacterOrNone, "event selection seen")) return false;
    if (!ReadChecked(a, &d->pickingSeen, IsFlag, "event picking seen")) return false;
    if (!ReadChecked(a, &d->notPickingSeen, IsFlag, "event not-picking seen")) return false;
    if (!ReadChecked(a, &d->trackedSelection, IsCharacterOrNone, "event tracked selection")) return false;
    a->ReadInt(&d->framesSinceSelection);
    if (d->framesSinceSelection < 0) return Damage(a, "event frames since selection", d->framesSinceSelection);
    if (!ReadChecked(a, &d->puzzleOpenSeen, IsFlag, "event puzzle open seen")) return false;
    if (!ReadChecked(a, &d->puzzleSolvedSeen, IsFlag, "event puzzle solved seen")) return false;
    if (!ReadChecked(a, &d->zoneSeen, IsZoneOrNone, "event zone seen")) return false;
    a->ReadInt(&d->moneySeen);
    if (a->IsOverrun()) return Damage(a, "event detectors", a->GetReadPos());
    return true;
}

}  // namespace

void THints::LoadDetectors(TSaveArchive* archive) {
    if (archive->IsDamaged()) return;
    // Read whole into a copy; the detectors change only when every value fits. The slots of the
    // fortune teller and the food store stay those Init found.
    static TDetectors loaded;
    loaded = g_detectors;
    if (!ReadSection(archive, &loaded)) return;
    loaded.anyFired = AnyEventFired(loaded);
    g_detectors = loaded;
}
