/*
 * Walks the global pools of a world in play and gathers one text line per broken rule instead of
 * stopping at the first. CheckWorld() makes a TChecker and runs its seven passes in turn. The
 * passes share nothing but the problems list, so a later pass cannot assume that an earlier one
 * found its data in range. Some rules are checked from both ends: Table() compares a queue with
 * the items in it, while Items() compares an item with the queues that name it. Character records
 * staged by hand without a state are judged more leniently than driven ones, which AnyDriven() and
 * WorksThere() decide.
 */
#include "tests/sim/WorldChecker.h"

#include <cmath>
#include <initializer_list>
#include <set>

#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"

namespace test {
namespace {

// Holds the report while the passes run. The world is only read, through const pointers and
// getters, so a check between ticks does not change what the next tick does.
struct TChecker {
    std::vector<std::string> problems;
    // Appending without returning or throwing lets a pass go on, so one damaged record can give
    // several lines. A pass that must not go on returns by itself after calling this.
    void Fail(const std::string& what) { problems.push_back(what); }
    static std::string N(int32_t v) { return std::to_string(v); }

    // Counts first, then the fields of map objects and buildings slot by slot. For characters only
    // the count is checked here; Characters() covers their fields. A bad count is reported but
    // does not end the pass.
    void Pools() {
        if (TMapObjects::Count() < 0 || TMapObjects::Count() > kMaxMapObjects) Fail("map objects: count " + N(TMapObjects::Count()));
        if (TBuildings::Count() < 0 || TBuildings::Count() > kMaxBuildings) Fail("buildings: count " + N(TBuildings::Count()));
        if (TCharacters::Count() < 0 || TCharacters::Count() > kMaxCharacters) Fail("characters: count " + N(TCharacters::Count()));
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            // Both the id and the pool slot go into the name, because the other passes and the
            // getters use one or the other.
            const std::string who = "map object " + N(o->GetId()) + " (slot " + N(i) + ")";
            if (o->GetType() == kNone) Fail(who + ": empty slot in use");
            const int32_t s = o->GetState();
            // States run from 0 to 3, so 3 passes and 4 is reported.
            if (s < 0 || s >= 4) Fail(who + ": state " + N(s));
            if (const TDigSite* d = o->As<TDigSite>()) {
                if (d->entryCount < 0 || d->entryCount > kDigSiteMaxEntries) Fail(who + ": " + N(d->entryCount) + " hidden-item entries");
                if (d->spot.count > kDigSiteMaxNodes) Fail(who + ": " + N(d->spot.count) + " spot nodes");
                // The upper bound is inclusive: a finished excavation rests at exactly
                // kWorkComplete.
                if (d->excavationProgress < 0 || d->excavationProgress > kWorkComplete) Fail(who + ": excavation progress " + N(d->excavationProgress));
            }
            // The kind passed along does double duty in Table(): it is the location the queued
            // items must be in, and it selects the queue position they must stand at.
            if (const TBrushingTable* t = o->As<TBrushingTable>()) Table(who, *o, *t, kItemBrushing);
            if (const TAnalyzingTable* t = o->As<TAnalyzingTable>()) Table(who, *o, *t, kItemAnalyzing);
        }
        for (int32_t i = 0; i < TBuildings::Count(); ++i) {
            const TBuilding* b = TBuildings::Get(i);
            const std::string who = "building " + N(b->GetId()) + " (slot " + N(i) + ")";
            if (b->GetType() == kNone) Fail(who + ": empty slot in use");
            const int32_t s = b->GetState();
            if (s < 0 || s >= kPuzzleBuildingStateCount) Fail(who + ": state " + N(s));
            if (b->GetAttachedCount() > kTentMaxAttached) Fail(who + ": " + N(b->GetAttachedCount()) + " attached places");
            // The two puzzle building types are separate casts, so their worker arrays are handed
            // over as a plain pointer and count. This overload of Workers() asks only whether the
            // slots name live characters; the one without arguments asks whether those characters
            // work there.
            if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) Workers(who, p->workers, p->workerCount);
            if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) Workers(who, p->workers, p->workerCount);
        }
    }
    // A record in the world: active, or a camp character a scene has suspended (it keeps its id,
    // its node and its work place, and goes on once the scene resumes the camp). A removed record
    // has no id and is inactive.
    static bool InWorld(const TCharacter& c) { return c.IsActive() == 1 || c.GetId() != kNone; }
    // Takes a pool slot, not an id. The bounds are tested before the pool is asked, so a negative
    // slot or one at or past the count gives false, and an empty pool makes the answer false for
    // any slot.
    static bool IsLiveCharacter(int32_t slot) {
        const TCharacter* c = slot >= 0 && slot < TCharacters::Count() ? TCharacters::Get(slot) : nullptr;
        return c != nullptr && InWorld(*c);
    }
    // The queue within capacity, its current index none or below 128, every queued item in the
    // table's location kind and standing at the table's queue position; the worker none or live.
    template <class TTable>
    void Table(const std::string& who, const TMapObject& o, const TTable& t, int32_t kind) {
        // A full queue is valid: with a capacity of 128, a length of 128 passes and 129 fails. On
        // a bad length the check returns at once, because the loop below would use it to read past
        // the end of the queue array.
        if (t.queueLength < 0 || t.queueLength > kTableQueueCapacity) {
            Fail(who + ": queue length " + N(t.queueLength));
            return;
        }
        // Here the bound is exclusive, since this is an index and not a length: 127 is the last
        // one accepted. kNone is let through first as "no current item".
        if (t.currentIndex != kNone && (t.currentIndex < 0 || t.currentIndex >= kTableQueueCapacity)) {
            Fail(who + ": current index " + N(t.currentIndex));
        }
        // One direction only: an idle table must have no current item, but a table in another
        // state may lack one without a complaint.
        if (t.GetState() == kTableIdle && t.currentIndex != kNone) Fail(who + ": idle with current index " + N(t.currentIndex));
        if (t.worker != kNone && !IsLiveCharacter(t.worker)) Fail(who + ": worker " + N(t.worker) + " is no live character");
        // Worked out once for the table, since its queued items all share one position. The middle
        // argument is 1 when the table belongs to a building and 0 when it stands on its own.
        const TPackedPosition at = GetQueuedItemPosition(o.GetPosition(nullptr), o.GetBuilding() != kNone ? 1 : 0, kind);
        for (int32_t q = 0; q < t.queueLength; ++q) {
            const TItem* item = TItems::Get(t.queue[q]);
            // A null item is reported and skipped, because the two checks after it read through
            // the pointer. Those two are independent, so an item in the wrong kind and the wrong
            // place gives two lines.
            if (item == nullptr) {
                Fail(who + ": queued item " + N(t.queue[q]));
                continue;
            }
            if (item->GetLocationKind() != kind) Fail(who + ": queued item " + N(t.queue[q]) + " in kind " + N(item->GetLocationKind()));
            if (item->GetPosition(nullptr) != at) Fail(who + ": queued item " + N(t.queue[q]) + " away from the table");
        }
    }
    void Workers(const std::string& who, const int32_t* workers, int32_t count) {
        // Returns before the loop for the same reason as the queue length in Table(): the count
        // decides how far the worker array is read. Zero workers is valid.
        if (count < 0 || count > kPuzzleBuildingMaxWorkers) {
            Fail(who + ": " + N(count) + " workers");
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (!IsLiveCharacter(workers[i])) Fail(who + ": worker " + N(workers[i]) + " is no live character");
        }
    }

    // The walkers within the pool, their paths within capacity, the dog's place and target none
    // or real, and no position, direction or point that is not a number.
    void Walkers() {
        const int32_t count = TWalkers::Count();
        // Returns on a bad count, since the loop below reads a walker for each index up to it.
        if (count < 0 || count > kMaxWalkers) {
            Fail("walkers: count " + N(count));
            return;
        }
        // Walker places are node indexes in graph 0. The cast keeps the comparisons below signed,
        // so a negative place compares as negative.
        const int32_t nodes = static_cast<int32_t>(TWayGraph::GetNodeCount(0));
        for (int32_t i = 0; i < count; ++i) {
            const TWalker* w = TWalkers::Get(i);
            const std::string who = "walker " + N(i);
            const int32_t s = w->GetState();
            if (s < 0 || s >= kWalkerStateCount) Fail(who + ": state " + N(s));
            // The index is looked at only when the length is valid, so a bad length gives one line
            // and not two. An index equal to the length is accepted as the end of the path, which
            // also lets an empty path with index 0 pass.
            if (w->pathLength < 0 || w->pathLength > kWalkerPathCapacity) Fail(who + ": path length " + N(w->pathLength));
            else if (w->pathIndex < 0 || w->pathIndex > w->pathLength) Fail(who + ": path index " + N(w->pathIndex));
            // kNone is tested first because "no place" and "no target" are valid although they
            // name nothing. A place is bounded by the nodes of the graph, a target by the map
            // object pool.
            if (w->place != kNone && (w->place < 0 || w->place >= nodes)) Fail(who + ": place " + N(w->place));
            if (w->target != kNone && (w->target < 0 || w->target >= TMapObjects::Count())) Fail(who + ": target " + N(w->target));
            if (w->meter < 0 || w->meter > kDogMeterFull) Fail(who + ": meter " + N(w->meter));
            if (w->level < 0 || w->level > kDogMaxLevel) Fail(who + ": level " + N(w->level));
            const float values[] = {w->position.x, w->position.y, w->direction.x, w->direction.y, w->lookAhead.x, w->lookAhead.y};
            for (float v : values) {
                // NaN needs a test of its own: its comparisons with < and > are false, so a range
                // check like those above would let it through. Infinity is refused too. The line
                // does not say which of the six values was bad, and several bad ones give several
                // lines.
                if (std::isnan(v) || std::isinf(v)) Fail(who + ": a coordinate that is not a number");
            }
        }
    }

    // Where each item is held: pending dig-site entries, brushing and analyzing queues, hands.
    void Items() {
        // Four tallies indexed by item id, filled from the holders' side first and then compared
        // with what the item itself says. An item of kind kItemBrushing must show 0 sites, 1
        // brushing queue, 0 analyzing queues and 0 hands; in two queues at once it is reported as
        // "in 2 brushing queues".
        std::vector<int32_t> inSites(kItemCount, 0), inBrushing(kItemCount, 0), inAnalyzing(kItemCount, 0),
            inHands(kItemCount, 0);
        // An id outside the item range is dropped here, so that it cannot index past the tallies.
        auto count = [](std::vector<int32_t>& v, int32_t item) {
            if (item >= 0 && item < kItemCount) ++v[item];
        };
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (const TDigSite* d = o->As<TDigSite>()) {
                // Bounded by the capacity as well as the count, because Pools() reports a bad
                // count without stopping this pass. The queue loops below are clamped for the same
                // reason.
                for (int32_t e = 0; e < d->entryCount && e < kDigSiteMaxEntries; ++e) {
                    // An entry stays within entryCount after its item has left; its item is then
                    // kNone and no longer counts as pending.
                    if (d->entries[e].item != kNone) count(inSites, d->entries[e].item);
                }
            }
            if (const TBrushingTable* t = o->As<TBrushingTable>()) {
                for (int32_t q = 0; q < t->queueLength && q < kTableQueueCapacity; ++q) count(inBrushing, t->queue[q]);
            }
            if (const TAnalyzingTable* t = o->As<TAnalyzingTable>()) {
                for (int32_t q = 0; q < t->queueLength && q < kTableQueueCapacity; ++q) count(inAnalyzing, t->queue[q]);
            }
        }
        // Hands are counted over the whole pool, without the InWorld() filter that Characters()
        // applies.
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (c->GetCarriedItem() != kNone) count(inHands, c->GetCarriedItem());
        }
        for (int32_t i = 0; i < kItemCount; ++i) {
            const TItem* item = TItems::Get(i);
            const int32_t kind = item->GetLocationKind();
            const std::string who = "item " + N(i) + " (kind " + N(kind) + ")";
            // Record i must carry id i, so this pass expects a world in play. After
            // TWorld::Clear() the records hold kNone instead and would be reported.
            if (item->GetId() != i) Fail(who + ": id " + N(item->GetId()));
            const int32_t sites = inSites[i], brushing = inBrushing[i], analyzing = inAnalyzing[i], hands = inHands[i];
            const bool neverHidden = i == kPickupItemId || i == kFlowerItemId;
            // A hidden item must be pending in exactly one dig-site entry, except for the two that
            // no site hides. Once dug up, an item has another kind and the wanted number drops to
            // 0.
            const int32_t wantSites = kind == kItemHidden && !neverHidden ? 1 : 0;
            const int32_t wantBrushing = kind == kItemBrushing ? 1 : 0;
            const int32_t wantAnalyzing = kind == kItemAnalyzing ? 1 : 0;
            const int32_t wantHands = kind == kItemCarried ? 1 : 0;
            // An unknown kind matches none of the wanted kinds, so the four wanted numbers are 0
            // and any holder of the item is reported as well.
            if (kind < 0 || kind >= kItemLocationCount) Fail(who + ": no such location");
            if (sites != wantSites) Fail(who + ": in " + N(sites) + " pending dig-site entries");
            if (brushing != wantBrushing) Fail(who + ": in " + N(brushing) + " brushing queues");
            if (analyzing != wantAnalyzing) Fail(who + ": in " + N(analyzing) + " analyzing queues");
            // The exception holds only while the item is in location 0. When the pickup item or
            // the flower lies in an analyzing queue, for instance, its kind has changed and the
            // ordinary rule for hands applies.
            if (neverHidden && kind == kItemHidden) {
                // The pickup item and the flower go straight into a character's hands and stay in
                // location 0. The pickup item is offered only while nobody holds it; every flower
                // bed gives a flower of its own, so several characters may hold one.
                if (i == kPickupItemId && hands > 1) Fail(who + ": held by " + N(hands) + " characters");
            } else if (hands != wantHands) {
                Fail(who + ": held by " + N(hands) + " characters");
            }
        }
    }

    // The states whose enter occupies the character's node and whose exit frees it.
    static bool Occupies(int32_t state) {
        // Characters() and Nodes() both rest on this list. If a state that occupies its node is
        // left out, Nodes() reports that node as occupied with no holder; if one that does not
        // occupy is added, Characters() reports its node as free. Sleeping is not listed: sleepers
        // are compared with the beds in Workers(). kNone falls to the default.
        switch (state) {
            case kStateExcavating: case kStateBrushing: case kStateAnalyzing: case kStateSurveyingAtPuzzle:
            case kStateExcavatingAtPuzzle: case kStateBrushingAtPuzzle: case kStateAnalyzingAtPuzzle: case kStateWaiting:
            case kStateCooking: case kStateTakingFood: case kStateEating: case kStateEnjoying: case kStateNapping:
            case kStateGrowingFlower:
                return true;
            default:
                return false;
        }
    }

    void Characters() {
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            const std::string who = "character " + N(c->GetId()) + " (slot " + N(i) + ")";
            // A record knows its own index or holds -1. This is tested before the InWorld()
            // filter, so it covers removed records too; the checks after the filter do not.
            if (c->GetSlot() != i && c->GetSlot() != -1) Fail(who + ": slot " + N(c->GetSlot()));
            if (!InWorld(*c)) continue;
            const int32_t s = c->GetState();
            // No state at all is accepted, because tests stage such records by hand.
            if (s != kNone && !TCharacter::IsState(s)) Fail(who + ": state " + N(s));
            if (c->GetEnergy() < 0 || c->GetEnergy() > kMeterFull) Fail(who + ": energy " + N(c->GetEnergy()));
            if (c->GetHunger() < 0 || c->GetHunger() > kMeterFull) Fail(who + ": hunger " + N(c->GetHunger()));
            if (c->pathLength < 0 || c->pathLength > kMaxPathPoints) Fail(who + ": path of " + N(c->pathLength));
            // As with walkers, an index equal to the length means the path is used up.
            if (c->pathIndex < 0 || c->pathIndex > c->pathLength) Fail(who + ": path index " + N(c->pathIndex));
            if (c->GetRelationState() < 0 || c->GetRelationState() >= kRelationStateCount) {
                Fail(who + ": relationship " + N(c->GetRelationState()));
            }
            // Only a free node is wrong here; Nodes() asks the opposite question, whether an
            // occupied node has its character. The node is compared with kNone before its state is
            // looked up.
            if (Occupies(s) && c->GetNode() != kNone && TNodeStates::GetState(c->GetNode()) == kNodeFree) {
                Fail(who + ": in state " + N(s) + " with its node " + N(c->GetNode()) + " free");
            }
        }
    }

    // The pool holds characters the world drives (in a state), not only records staged by hand.
    static bool AnyDriven() {
        // One record in a real state is enough. An empty pool gives false, which switches off
        // Workers() and the strict holder rule in Nodes().
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            if (TCharacter::IsState(TCharacters::Get(i)->GetState())) return true;
        }
        return false;
    }

    // A character of the pool in `state` (one of the states given) whose target is the place; a
    // record staged by hand in no state is taken at its word.
    static bool WorksThere(int32_t slot, std::initializer_list<int32_t> states, int32_t mapObject, int32_t building) {
        const TCharacter* c = slot >= 0 && slot < TCharacters::Count() ? TCharacters::Get(slot) : nullptr;
        if (c == nullptr || !InWorld(*c)) return false;
        // Returns before the state and the target are compared, so a record without a state
        // satisfies any work place.
        if (c->GetState() == kNone) return true;
        bool inState = false;
        for (int32_t s : states) inState = inState || c->GetState() == s;
        if (!inState) return false;
        // Callers give either a map object or a building and pass kNone for the other. Both are
        // pool indexes, which is what the character's target is compared with.
        return mapObject != kNone ? c->GetTargetMapObject() == mapObject : c->GetTargetBuilding() == building;
    }

    // Every worker a work place holds is working there; the beds taken are the sleepers'.
    void Workers() {
        // With no driven character the work places may hold workers a test put there directly, so
        // there is nothing to compare them with.
        if (!AnyDriven()) return;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            const std::string who = "map object " + N(i);
            // A matching cast fills in the worker held and the state that worker must be in. An
            // object of none of the five types keeps kNone for its worker and is passed over.
            int32_t worker = kNone, state = kNone;
            if (const TBrushingTable* t = o->As<TBrushingTable>()) worker = t->GetWorker(), state = kStateBrushing;
            if (const TAnalyzingTable* t = o->As<TAnalyzingTable>()) worker = t->GetWorker(), state = kStateAnalyzing;
            if (const TDigSite* d = o->As<TDigSite>()) worker = d->digger, state = kStateExcavating;
            if (const TCookingStation* st = o->As<TCookingStation>()) worker = st->cook, state = kStateCooking;
            if (const TFlowerBed* b = o->As<TFlowerBed>()) worker = b->gardener, state = kStateGrowingFlower;
            if (worker != kNone && !WorksThere(worker, {state}, i, kNone)) {
                Fail(who + ": holds worker " + N(worker) + ", who does not work there");
            }
        }
        for (int32_t i = 0; i < TBuildings::Count(); ++i) {
            const TBuilding* b = TBuildings::Get(i);
            const std::string who = "building " + N(i);
            // Generic so that one body serves both puzzle building types, which need only
            // GetWorkerCount() and GetWorker(). Any of the four puzzle states is accepted,
            // whatever the building's own state is.
            auto workers = [&](const auto* p) {
                for (int32_t k = 0; k < p->GetWorkerCount(); ++k) {
                    if (!WorksThere(p->GetWorker(k), {kStateSurveyingAtPuzzle, kStateExcavatingAtPuzzle, kStateBrushingAtPuzzle,
                                                      kStateAnalyzingAtPuzzle}, kNone, i)) {
                        Fail(who + ": holds worker " + N(p->GetWorker(k)) + ", who does not work there");
                    }
                }
            };
            if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) workers(p);
            if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) workers(p);
            if (const TSleepingTent* tent = b->As<TSleepingTent>()) {
                int32_t sleepers = 0;
                for (int32_t k = 0; k < TCharacters::Count(); ++k) sleepers += WorksThere(k, {kStateSleeping}, kNone, i) ? 1 : 0;
                // The tent is asked only for a number, so the comparison is between counts and
                // fails in both directions: 2 beds taken with 1 sleeper is as wrong as 1 bed with
                // 2.
                if (tent->GetOccupiedBeds() != sleepers) {
                    Fail(who + ": " + N(tent->GetOccupiedBeds()) + " beds taken, " + N(sleepers) + " sleeping there");
                }
            }
        }
    }

    // Compares node states with three other views of the same nodes: the characters on them, the
    // closed or blocked places that own them, and the edges leading into them.
    void Nodes() {
        std::set<int32_t> standing;
        std::vector<int32_t> holders(kMaxWayNodes, 0);
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            // Two measures of presence: standing takes any character in the world with a node,
            // holders only those in an occupying state. The range test on n protects the index
            // into holders.
            if (InWorld(*c) && c->GetNode() != kNone) standing.insert(c->GetNode());
            const int32_t n = c->GetNode();
            if (InWorld(*c) && Occupies(c->GetState()) && n >= 0 && n < kMaxWayNodes) ++holders[n];
        }
        // Characters that are driven (the record of a world in play) hold the nodes they occupy:
        // each occupied node by exactly one character in an occupying state. Records staged by
        // hand in no state are left to the rule below.
        const bool driven = AnyDriven();
        for (int32_t n = 0; n < kMaxWayNodes; ++n) {
            // Two holders on one node are wrong in a staged world as well, so this is not tied to
            // driven. An occupied node with two holders in a driven world gives both lines.
            if (holders[n] > 1) Fail("node " + N(n) + ": held by " + N(holders[n]) + " characters at once");
            if (driven && TNodeStates::GetState(n) == kNodeOccupied && holders[n] != 1) {
                Fail("node " + N(n) + ": occupied, held by " + N(holders[n]) + " characters in an occupying state");
            }
        }
        for (int32_t n = 0; n < kMaxWayNodes; ++n) {
            const int32_t s = TNodeStates::GetState(n);
            if (s != kNodeFree && s != kNodeOccupied && s != kNodeBlocked) Fail("node " + N(n) + ": state " + N(s));
            // The weaker rule that covers staged records too: somebody in the world must at least
            // stand on an occupied node, in whatever state.
            if (s == kNodeOccupied && standing.count(n) == 0) Fail("node " + N(n) + ": occupied with no character on it");
        }
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (o->IsClosed() != 1) continue;
            for (int32_t k = 0; k < o->GetNodeCount(); ++k) {
                // A closed object's node may be occupied or blocked; only free contradicts the
                // flag.
                if (TNodeStates::GetState(o->GetNode(k)) == kNodeFree) {
                    Fail("map object " + N(o->GetId()) + ": closed, node " + N(o->GetNode(k)) + " free");
                }
            }
        }
        // A tent's nodes hold its work places' nodes, and a place opened on its own (a script may)
        // frees its node under a blocked tent: the place's own flag rules that node.
        std::set<int32_t> openPlaceNodes;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (o->GetBuilding() == kNone || o->IsClosed() == 1) continue;
            for (int32_t k = 0; k < o->GetNodeCount(); ++k) openPlaceNodes.insert(o->GetNode(k));
        }
        for (int32_t i = 0; i < TBuildings::Count(); ++i) {
            const TBuilding* b = TBuildings::Get(i);
            if (b->GetBlocked() != 1) continue;
            for (int32_t k = 0; k < b->GetNodeCount(); ++k) {
                // Say a blocked tent has nodes 10 and 11 and an open work place of its own has
                // node 11. Node 11 may then be free, while a free node 10 is still reported.
                if (openPlaceNodes.count(b->GetNode(k))) continue;
                if (TNodeStates::GetState(b->GetNode(k)) == kNodeFree) {
                    Fail("building " + N(b->GetId()) + ": blocked, node " + N(b->GetNode(k)) + " free");
                }
            }
        }
        // Every edge into a blocked node is disabled, every other edge enabled.
        const int32_t graph = 0;
        for (int32_t a = 0; a < static_cast<int32_t>(TWayGraph::GetNodeCount(graph)); ++a) {
            for (int32_t e = 0; e < static_cast<int32_t>(TWayGraph::GetEdgeCount(graph, a)); ++e) {
                const int32_t to = TWayGraph::GetEdgeTarget(graph, a, e);
                const bool enabled = TWayGraph::IsEdgeEnabled(graph, a, e) == 1;
                // The two must differ, so equality is the failure: enabled into a blocked node, or
                // disabled into one that is not. An occupied node counts as not blocked, so edges
                // into it stay enabled. The state of the edge's starting node plays no part.
                if (enabled == (TNodeStates::GetState(to) == kNodeBlocked)) {
                    Fail("edge " + N(a) + " -> " + N(to) + ": " + (enabled ? "enabled into a blocked node" : "disabled into an open node"));
                }
            }
        }
    }

    void Camp() {
        const int32_t points = TCampState::GetPoints();
        if (points < 0 || points > kCampMaxPoints) Fail("camp: points " + N(points));
        // The day is a whole-number division of the ticks: one tick short of kCampTicksPerDay is
        // still day 0, and the full number is day 1. Code that moves one value must move the other
        // with it.
        if (TCampState::GetDay() != TCampState::GetCampTicks() / kCampTicksPerDay) Fail("camp: day " + N(TCampState::GetDay()));
        const int32_t zone = TCampState::GetZone();
        if (zone < 0 || zone >= kCampZoneLimit) Fail("camp: zone " + N(zone));
        for (int32_t s = 0; s < kSkillTypeCount; ++s) {
            const int32_t level = TCampState::GetTentLevel(s), cap = TCampState::GetSkillCap(s);
            if (level < 0 || level >= kTentLevelCount) Fail("camp: tent level " + N(level) + " of skill " + N(s));
            // A cap is one of three steps, not a range, so 4 is as wrong as 11.
            if (cap != 3 && cap != 6 && cap != 10) Fail("camp: cap " + N(cap) + " of skill " + N(s));
        }
    }
};

}  // namespace

// A new checker per call, so no line carries over from an earlier check. The order of the passes
// affects only the order of the lines.
std::vector<std::string> CheckWorld() {
    TChecker c;
    c.Pools();
    c.Items();
    c.Characters();
    c.Workers();
    c.Nodes();
    c.Camp();
    c.Walkers();
    return c.problems;
}

// The line break comes before each line, so the result can be appended straight to a case name in
// a failure message. No lines give an empty string.
std::string Problems(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

}  // namespace test
