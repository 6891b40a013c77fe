// A full camp for one game day: 25 hired characters of every type that is not a scene figure,
// mixed skills, every zone open, the fast-work flag on, and the player's seeded drops on random
// targets every few ticks. The world invariant checker runs after every tick.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/sim/CampFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::CampTest;

class CharacterSoakTest : public CampTest {
protected:
    std::mt19937 rng_;
    int32_t Pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng_); }

    void Hire25() {
        int32_t slot = 0;
        for (int32_t id = 0; id < kCharacterTypeCount; ++id) {
            if (IsSceneCharacterType(id)) continue;
            const int32_t first = id % kSkillTypeCount;
            const int32_t second = (id * 3 + 1) % kSkillTypeCount;
            TCharacterSpec spec;
            spec.id = id;
            spec.startNode = 83;
            spec.firstSkillType = first;
            spec.firstSkillLevel = Pick(11);
            spec.secondSkillType = second == first ? kNone : second;
            spec.secondSkillLevel = Pick(11);
            spec.secondSkillHidden = Pick(3) == 0 ? 1 : 0;
            spec.energy = 100000 + Pick(900000);
            spec.hunger = Pick(900000);
            spec.hired = 1;
            ASSERT_EQ(TCharacters::Create(spec), slot++);
        }
        ASSERT_EQ(TCharacters::Count(), kMaxCharacters);
    }

    // The player picks a character up now and drops it a tick later on whatever lies at a random
    // place: a map object, a building, an item on the ground, or open ground.
    struct TPendingDrop {
        TCharacter* character = nullptr;
        TPackedPosition at;
        int32_t mapObject = kNone, building = kNone, item = kNone;
    };
    TPendingDrop NextDrop() {
        TPendingDrop d;
        d.character = TCharacters::Get(Pick(TCharacters::Count()));
        const int32_t what = Pick(10);
        if (what < 5) {
            d.mapObject = Pick(TMapObjects::Count());
            d.at = TMapObjects::Get(d.mapObject)->GetPosition(nullptr);
        } else if (what < 7) {
            d.building = Pick(TBuildings::Count());
            d.at = TBuildings::Get(d.building)->GetPosition();
        } else if (what < 8) {
            for (int32_t i = 0; i < kItemCount; ++i) {
                if (TItems::Get(i)->GetLocationKind() == kItemLying) d.item = i;
            }
            d.at = d.item != kNone ? TItems::Get(d.item)->GetPosition(nullptr) : NodePoint(Pick(kMaxWayNodes));
        } else {
            const TPackedPosition p = NodePoint(Pick(kMaxWayNodes));
            d.at = TPackedPosition(static_cast<int16_t>(p.x + Pick(41) - 20), static_cast<int16_t>(p.y + Pick(41) - 20));
        }
        return d;
    }
};

TEST_F(CharacterSoakTest, AFullCampRunsAGameDayWithEveryInvariantHolding) {
    TCampState::SetFastWorkFlag(1);
    TWorld::NewGame();
    EXPECT_EQ(TCampState::GetFastWorkFlag(), 1) << "a new game keeps the fast-work flag";
    TCampState::OpenZone(8);
    // Beds in every sleeping tent, every work place of the tents open.
    for (int32_t b : {2, 9, 10}) TBuildings::Get(b)->SetLevel(2);
    for (int32_t b : {0, 5, 6}) TBuildings::Get(b)->SetLevel(2);
    rng_.seed(20261219);
    Hire25();
    std::vector<int32_t> statesSeen(kCharacterStateCount, 0);
    TPendingDrop pending;
    int32_t drops = 0;
    for (int32_t t = 0; t < kCampTicksPerDay; ++t) {
        if (pending.character != nullptr && pending.character->GetState() == kStateAwaitingOrder) {
            pending.character->SetPos(pending.at.x, pending.at.y);
            pending.character->GiveOrder(pending.mapObject, pending.building, pending.item);
            pending = TPendingDrop();
            ++drops;
        } else if (pending.character == nullptr && t % 7 == 0) {
            pending = NextDrop();
            pending.character->RequestOrder();
        }
        Ticks(1);
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const int32_t s = TCharacters::Get(i)->GetState();
            ASSERT_TRUE(TCharacter::IsState(s)) << "tick " << t << ", slot " << i << ": state " << s;
            ++statesSeen[s];
        }
        const std::vector<std::string> problems = test::CheckWorld();
        ASSERT_TRUE(problems.empty()) << "tick " << t << test::Problems(problems);
    }
    EXPECT_GT(drops, 1500);
    // The day's work: the camp did what a camp does.
    for (int32_t s : {kStateWalking, kStateAwaitingOrder, kStateSurveying, kStateExcavating, kStateBrushing, kStateAnalyzing,
                      kStateSurveyingAtPuzzle, kStateWaiting, kStateCooking, kStateTakingFood, kStateEating,
                      kStateSleeping, kStateCelebrating, kStateGrowingFlower}) {
        EXPECT_GT(statesSeen[s], 0) << "state " << s << " never seen";
    }
    int32_t moved = 0, stored = 0;
    for (int32_t i = 0; i < kItemCount; ++i) {
        moved += TItems::Get(i)->GetLocationKind() != kItemHidden;
        stored += TItems::Get(i)->GetLocationKind() >= kItemStored;
    }
    EXPECT_GT(moved, 10);
    EXPECT_GT(stored, 0);
    TCampState::SetFastWorkFlag(0);
}

}  // namespace
