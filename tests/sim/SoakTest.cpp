// A seeded soak of the camp: zones opening, objects closing and opening, buildings blocked,
// tents changing level, characters standing on nodes and carrying items along the chain of
// locations, working at the tables and the puzzle buildings, the dog roaming and clicked, the
// service buildings used, the world held now and then; the invariant checker runs after every
// tick.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "tests/sim/SimFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::SimTest;

constexpr int32_t kWalkers = 6;  // staged characters

// Plays the part of the camp's modules by changing tables, items, nodes and buildings between
// world ticks. A step that touches two records, such as a queue and the item's location, must
// update both before the tick, because the checker looks at the world right after it.
class SoakTest : public SimTest {
protected:
    // The test's own choices come from this generator and not from the game's, so making a change
    // takes no number from the game's sequence. A seed repeats a run only with the same standard
    // library, since the distribution's algorithm is left to the implementation.
    std::mt19937 rng_;
    // Gives 0 to n - 1 and needs n of at least 1, because the distribution requires its lower
    // bound not to exceed its upper one.
    int32_t Pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng_); }
    // Chance(3) holds for the picks 0, 1 and 2 out of 100.
    bool Chance(int32_t percent) { return Pick(100) < percent; }

    template <class TTable>
    std::vector<TMapObject*> Tables() {
        std::vector<TMapObject*> out;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            if (TMapObjects::Get(i)->As<TTable>()) out.push_back(TMapObjects::Get(i));
        }
        return out;
    }

    // Closes the gap so that the order of the others is kept: taking 7 from 4, 7, 9 leaves 4, 9.
    // Only the first match goes, and an item that is not queued changes nothing.
    template <class TTable>
    static void Unqueue(TTable* t, int32_t item) {
        for (int32_t q = 0; q < t->queueLength; ++q) {
            if (t->queue[q] != item) continue;
            for (int32_t k = q; k + 1 < t->queueLength; ++k) t->queue[k] = t->queue[k + 1];
            --t->queueLength;
            return;
        }
    }

    // Writes the queue directly and then gives the item the same table's id as its location; the
    // two must name the same table. The table is picked whether it is closed or not.
    template <class TTable>
    TMapObject* QueueSomewhere(int32_t item, int32_t kind) {
        std::vector<TMapObject*> tables = Tables<TTable>();
        TMapObject* o = tables[Pick(static_cast<int32_t>(tables.size()))];
        TTable* t = o->As<TTable>();
        t->queue[t->queueLength++] = item;
        TItems::Get(item)->MoveTo(kind, o->GetId());
        return o;
    }

    // Searches every table of the kind, because a tent's level change can rebalance the queues and
    // move an item away from the table it was first given to.
    template <class TTable>
    TTable* QueueHolding(int32_t item) {
        for (TMapObject* o : Tables<TTable>()) {
            TTable* t = o->As<TTable>();
            for (int32_t q = 0; q < t->queueLength; ++q) {
                if (t->queue[q] == item) return t;
            }
        }
        return nullptr;
    }

    // One step along an item's chain of locations, as the camp's modules make it.
    void MoveAnItem() {
        const int32_t i = Pick(kItemCount);
        TItem* item = TItems::Get(i);
        switch (item->GetLocationKind()) {
            case kItemHidden: {
                // Only the first pending item of a dig site can come out, so picking a deeper one
                // does nothing. Setting the progress to the depth of the item's entry between
                // start and stop replaces the many ticks of digging.
                for (int32_t s = 0; s < TMapObjects::Count(); ++s) {
                    TDigSite* site = TMapObjects::Get(s)->GetDigSite();
                    if (site == nullptr || site->FirstPendingItem() != i) continue;
                    site->StartExcavation(0);
                    for (int32_t e = 0; e < site->entryCount; ++e) {
                        if (site->entries[e].item == i) site->excavationProgress = site->entries[e].depth;
                    }
                    site->StopExcavation();
                }
                break;
            }
            case kItemLying: {
                TCharacter* c = TCharacters::Get(Pick(kWalkers));
                // A character carries one item at a time; if the picked one is already loaded, the
                // item stays on the ground until another pick.
                if (c->GetCarriedItem() != kNone) break;
                c->SetCarriedItem(i);
                item->MoveTo(kItemCarried, kNone);
                break;
            }
            case kItemCarried: {
                // The item's location does not name its carrier, so the character holding it has
                // to be found by searching. Without clearing it there, the item would be both
                // carried and queued.
                for (int32_t k = 0; k < kWalkers; ++k) {
                    TCharacter* c = TCharacters::Get(k);
                    if (c->GetCarriedItem() == i) c->ClearCarriedItem();
                }
                QueueSomewhere<TBrushingTable>(i, kItemBrushing);
                break;
            }
            case kItemBrushing:
                Unqueue(QueueHolding<TBrushingTable>(i), i);
                QueueSomewhere<TAnalyzingTable>(i, kItemAnalyzing);
                break;
            case kItemAnalyzing:
                Unqueue(QueueHolding<TAnalyzingTable>(i), i);
                item->MoveTo(kItemStored, kNone);
                break;
            case kItemStored:
                item->MoveTo(kItemHandedIn, kNone);
                break;
            // Handed-in items are at the end of the chain and stay there.
            default:
                break;
        }
    }

    // A character steps onto a free node and occupies it, or leaves its node.
    void MoveACharacter() {
        TCharacter* c = TCharacters::Get(Pick(kWalkers));
        // The node is freed only if it is still marked occupied. Another change may have given it
        // a different state meanwhile, such as blocked, and that must not be overwritten.
        if (c->GetNode() != kNone && TNodeStates::GetState(c->GetNode()) == kNodeOccupied) {
            TNodeStates::SetState(c->GetNode(), kNodeFree);
        }
        c->node = kNone;
        // Half of the moves end with the character off the nodes; so does a pick of a node that is
        // not free.
        if (Chance(50)) return;
        const int32_t n = Pick(kMaxWayNodes);
        if (TNodeStates::GetState(n) != kNodeFree) return;
        c->node = n;
        TNodeStates::SetState(n, kNodeOccupied);
    }

    // A character starts work at a table with items, or a worked table's work stops.
    template <class TTable>
    void WorkATable() {
        std::vector<TMapObject*> tables = Tables<TTable>();
        TTable* t = tables[Pick(static_cast<int32_t>(tables.size()))]->template As<TTable>();
        const int32_t worker = Pick(kWalkers);
        // The branch has to be chosen at compile time: the one for the other table type is not
        // instantiated, so its start and stop methods need not exist on this type.
        if constexpr (std::is_same_v<TTable, TBrushingTable>) {
            // Brushing takes its work level from skill 2 and analyzing from skill 3. A table
            // already at work is stopped instead of being started twice.
            if (t->GetState() == kTableWorking) t->StopBrushing();
            else if (t->GetItemCount() > 0) t->StartBrushing(worker, GetTableWorkLevel(*TCharacters::Get(worker), 2));
        } else {
            if (t->GetState() == kTableWorking) t->StopAnalyzing();
            else if (t->GetItemCount() > 0) t->StartAnalyzing(worker, GetTableWorkLevel(*TCharacters::Get(worker), 3));
        }
    }

    // Workers join and leave a puzzle building; its phase moves on by their work.
    void WorkAPuzzleBuilding() {
        // The building is picked among all, and one of neither puzzle kind makes this a step
        // without effect. Joining or leaving is drawn without asking whether the worker is already
        // there, so repeated joins and leaves are exercised too.
        TBuilding* b = TBuildings::Get(Pick(TBuildings::Count()));
        const int32_t worker = Pick(kWalkers);
        if (TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) {
            if (Chance(50)) p->AddSurveyor(worker);
            else p->RemoveWorker(worker);
        }
        if (TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) {
            if (Chance(50)) p->AddAnalyst(worker);
            else p->RemoveWorker(worker);
        }
    }

    void UseTheServices() {
        TBuildings::Get(1)->As<TFoodStore>()->TakePortion();
        TBuildings::Get(3)->As<TFortuneTeller>()->Visit();
        TSleepingTent* tent = TBuildings::Get(2)->As<TSleepingTent>();
        if (Chance(50)) tent->Occupy();
        else tent->Release();
    }

    // The chances are drawn separately, so one tick may bring several changes or none. Over 4000
    // ticks a chance of 1 comes up about 40 times and a chance of 30 about 1200 times.
    void Change() {
        if (Chance(3)) WorkATable<TBrushingTable>();
        if (Chance(3)) WorkATable<TAnalyzingTable>();
        if (Chance(2)) WorkAPuzzleBuilding();
        if (Chance(2)) UseTheServices();
        if (Chance(1)) TWalkers::Get(0)->OnClicked();
        if (Chance(1)) TCollections::SetTracking(Pick(2));
        // Zones open one after another and stop at 8; none is skipped or opened twice.
        if (Chance(1) && TCampState::GetZone() < 8) TCampState::OpenZone(TCampState::GetZone() + 1);
        if (Chance(10)) TMapObjects::Get(Pick(TMapObjects::Count()))->SetClosed(Pick(2));
        if (Chance(5)) TMapObjects::Get(Pick(TMapObjects::Count()))->SetEnabled(Pick(2));
        if (Chance(5)) TBuildings::Get(Pick(TBuildings::Count()))->SetBlocked(Pick(2));
        // Tents 0, 5 and 6 each get a third of the picks: 0 when the first pick is 0, otherwise an
        // even choice between the other two. The next line picks anew, so level and enabling may
        // hit different tents.
        if (Chance(2)) TBuildings::Get(Pick(3) == 0 ? 0 : (Pick(2) ? 5 : 6))->SetLevel(Pick(3));
        if (Chance(2)) TBuildings::Get(Pick(3) == 0 ? 0 : (Pick(2) ? 5 : 6))->SetEnabled(Pick(2));
        if (Chance(30)) MoveAnItem();
        if (Chance(20)) MoveACharacter();
        // Flips between 0 and 1. Changes go on while the world is held, so the invariants are
        // checked in that state too.
        if (Chance(1)) TSession::SetWorldPaused(1 - TSession::IsWorldPaused());
    }
};

TEST_F(SoakTest, TheWorldHoldsAfterEveryTick) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Seeded before the new game, so that whatever it draws follows this seed and not the end
        // of the previous round.
        SeedGameRandom(seed);
        TWorld::NewGame();
        rng_.seed(seed);
        // Staged after the new game, which brings no characters of its own. Even ones get skill 2
        // and odd ones skill 3 as their second, so both kinds of table find skilled workers.
        for (int32_t k = 0; k < kWalkers; ++k) Stage(k, k, 1, 10, k % 2 == 0 ? 2 : 3, 6);
        // The dog must be the first walker spawned, because the clicks and the state record below
        // address walker 0.
        SpawnDog(7, 900000);
        std::set<int32_t> dogStates;
        for (int32_t t = 0; t < 4000; ++t) {
            Change();
            Ticks(1);
            // Checked each tick so that a broken rule is reported with the seed and tick where it
            // first shows. The assertion leaves the test at once, so later seeds do not run after
            // a failure.
            const std::vector<std::string> problems = test::CheckWorld();
            ASSERT_TRUE(problems.empty()) << "seed " << seed << ", tick " << t << test::Problems(problems);
            dogStates.insert(TWalkers::Get(0)->GetState());
        }
        // These last checks guard against an idle soak: if nothing moved, the checker would pass
        // without having tested much.
        EXPECT_GE(dogStates.size(), 3u) << "seed " << seed << ": the dog went through its states";
        int32_t moved = 0;
        for (int32_t i = 0; i < kItemCount; ++i) moved += TItems::Get(i)->GetLocationKind() != kItemHidden;
        EXPECT_GT(moved, 30) << "seed " << seed << ": the soak moved items along";
        EXPECT_GT(TCampState::GetZone(), 1) << "seed " << seed << ": zones opened";
    }
}

}  // namespace
