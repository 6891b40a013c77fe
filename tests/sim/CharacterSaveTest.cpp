// The whole-game block with characters in every shape: walking, carrying a find, working at a
// table and a dig site, in love, picked up by the player, and a removed record between them.
#include <gtest/gtest.h>

#include <vector>

#include "sim/Session.h"
#include "sim/WorldSave.h"
#include "tests/sim/CampFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::CampTest;

// Saves a busy camp as one block of 32-bit words, loads it back and compares both the words and
// the live state. Busy builds the camp, SaveWords turns the world into words, and
// CharactersRowStart finds where the characters' part begins, so that a test can inspect or
// overwrite single words by offset. The helpers save the world as it stands, so offsets have to be
// taken before a load or a tick changes it. The tests cover a full round trip, damaged words that
// must end in a new game, and the two meter bounds, which a load resets.
class CharacterSaveTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        // Zone 8 differs from the zone 0 of a new game, which lets the damage test see that a
        // failed load has reset it.
        TCampState::OpenZone(8);
    }

    static std::vector<int32_t> SaveWords() {
        auto a = test::NewArchive();
        SaveAllSubsystems(a.get());
        return test::Words(*a);
    }

    static std::vector<int32_t> RowWords(int32_t row) {
        auto a = test::NewArchive();
        GetWholeGameRows()[row].save(a.get());
        return test::Words(*a);
    }

    // Where the characters' row starts in the block.
    static size_t CharactersRowStart() {
        // Adds up the lengths of rows 0 to 4, so the characters' row is row 5. A row without a
        // save function adds nothing. The sum is an offset into the block only because the rows
        // lie back to back with no header before them.
        size_t at = 0;
        for (int32_t r = 0; r < 5; ++r) at += GetWholeGameRows()[r].save ? RowWords(r).size() : 0;
        return at;
    }

    // A camp with characters in play: slot 0 brushing, 1 removed, 2 carrying a find to a table,
    // 3 and 4 in love and wandering, 5 digging, 6 picked up by the player.
    void Busy() {
        TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(6);
        TMapObjects::Get(32)->GetDigSite()->entries[0].item = kNone;
        TMapObjects::Get(32)->GetDigSite()->SetDiscovered(1, kDiscoveredByScript);
        TMapObjects::Get(21)->GetDigSite()->entries[0].item = kNone;
        TItems::Get(2)->MoveTo(kItemLying, 21);
        TCharacter* brusher = Add(3, 83, kSkillBrushing, 5);
        TCharacter* removed = Add(4, 83, kSkillCooking, 2);
        TCharacter* carrier = Add(5, 83, kSkillSurveying, 1, kSkillExcavation, 3);
        TCharacter* a = Add(7, 83, kSkillCooking, 1);
        TCharacter* b = Add(8, 83, kSkillAnalyzing, 4);
        TCharacter* digger = Add(9, 83, kSkillExcavation, 6);
        TCharacter* held = Add(10, 83, kSkillAnalyzing, 1);
        // Starting from 0 puts the characters below the 10,000 at which IsHungry turns true.
        for (int32_t i = 0; i < TCharacters::Count(); ++i) TCharacters::Get(i)->hunger = 0;
        Drop(brusher, TMapObjects::Get(1)->GetPosition(nullptr), 1, kNone, kNone);
        Drop(carrier, TItems::Get(2)->GetPosition(nullptr), kNone, kNone, 2);
        Drop(digger, TMapObjects::Get(32)->GetPosition(nullptr), 32, kNone, kNone);
        // Each side holds its own partner and state, so the pair is set from both ends.
        a->SetRelation(b->GetSlot(), kRelationInLove);
        b->SetRelation(a->GetSlot(), kRelationInLove);
        TCharacters::Remove(removed->GetSlot());
        Ticks(60);
        // Requested after the 60 ticks and followed by just one, so the held character is in the
        // awaiting state while its order is still pending at the save.
        held->RequestOrder();
        Ticks(1);
        ASSERT_EQ(brusher->GetState(), kStateBrushing);
        ASSERT_EQ(carrier->GetState(), kStateWalking);
        ASSERT_EQ(carrier->GetCarriedItem(), 2);
        ASSERT_EQ(digger->GetState(), kStateExcavating);
        ASSERT_EQ(a->GetState(), kStateWalking);
        ASSERT_EQ(held->GetState(), kStateAwaitingOrder);
        ASSERT_EQ(TCharacters::Count(), 7);
    }
};

TEST_F(CharacterSaveTest, SaveLoadSaveKeepsTheCharactersButTheOrderAndTheRemovedSlot) {
    Busy();
    const std::vector<int32_t> first = SaveWords();
    // The words that a load does not keep: the pending order of slot 6, the removed record's
    // slot -1 (it loads into its own slot 1).
    const size_t row = CharactersRowStart();
    std::vector<size_t> recordStart;
    // Two words, version and count, come before the records. A record's length depends on its
    // path, so each record is saved on its own and measured to find the next start.
    size_t at = row + 2;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        recordStart.push_back(at);
        auto a = test::NewArchive();
        TCharacters::Get(i)->Save(a.get());
        at += test::Words(*a).size();
    }
    ASSERT_EQ(first[row], kCharactersSaveVersion);
    ASSERT_EQ(first[row + 1], 7);
    ASSERT_EQ(first[recordStart[6] + 8], 1) << "slot 6's order is pending";
    ASSERT_EQ(first[recordStart[1] + 5], -1) << "slot 1 is removed";
    std::vector<int32_t> expected = first;
    expected[recordStart[6] + 8] = 0;
    expected[recordStart[1] + 5] = 1;

    auto in = test::ArchiveOf(first);
    SeedGameRandom(4242);
    LoadAllSubsystems(in.get());
    ASSERT_FALSE(in->IsDamaged());
    EXPECT_EQ(in->GetReadPos(), in->GetSize());
    EXPECT_EQ(SaveWords(), expected);
    const std::vector<std::string> problems = test::CheckWorld();
    EXPECT_TRUE(problems.empty()) << test::Problems(problems);

    // The loaded camp goes on: the brusher at its table, the carrier on its way, the lovers in love.
    EXPECT_EQ(TCharacters::Get(0)->GetState(), kStateBrushing);
    EXPECT_EQ(TNodeStates::GetState(103), kNodeOccupied);
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->GetWorker(), 0);
    EXPECT_EQ(TCharacters::Get(2)->GetCarriedItem(), 2);
    EXPECT_EQ(TCharacters::Get(3)->GetRelationState(), kRelationInLove);
    EXPECT_EQ(TCharacters::Get(4)->GetPartner(), 3);
    EXPECT_EQ(TCharacters::Get(6)->IsOrderPending(), 0);
    EXPECT_EQ(TCharacters::Get(6)->GetState(), kStateAwaitingOrder);
    const TFloatPoint before = TCharacters::Get(2)->GetFloatPos();
    Ticks(5);
    EXPECT_NE(TCharacters::Get(2)->GetFloatPos().x + TCharacters::Get(2)->GetFloatPos().y, before.x + before.y)
        << "the carrier walks on";
    EXPECT_EQ(TCharacters::Get(6)->GetState(), kStateWalking)
        << "with no order kept, the awaiting state ends as a drop on open ground would";
}

TEST_F(CharacterSaveTest, ADamagedCharactersSectionLeavesAFreshNewGame) {
    Busy();
    const std::vector<int32_t> first = SaveWords();
    const size_t row = CharactersRowStart();
    struct Case { const char* name; size_t word; int32_t value; };
    // A camp holds 25 characters, so 26 is one too many. The other two offsets point into slot 0's
    // record, which starts right after version and count at row + 2; within it word 37 is the path
    // length and word 2 the state.
    const Case kCases[] = {
        {"26 characters", row + 1, 26},
        {"a path of 538 points", row + 2 + 37, 538},
        {"a state of 31", row + 2 + 2, 31},
    };
    for (const Case& k : kCases) {
        std::vector<int32_t> bad = first;
        bad[k.word] = k.value;
        auto a = test::ArchiveOf(bad);
        LoadAllSubsystems(a.get());
        EXPECT_TRUE(a->IsDamaged()) << k.name;
        // Rows 0 to 4 come ahead of the bad word, so an empty camp, tick 0 and zone 0 together
        // show that the load goes back to a new game as a whole rather than keeping what it had
        // read.
        EXPECT_EQ(TCharacters::Count(), 0) << k.name << ": a fresh new game";
        EXPECT_EQ(TSession::GetWorldTicks(), 0) << k.name;
        EXPECT_EQ(TCampState::GetZone(), 0) << k.name;
    }
}

TEST_F(CharacterSaveTest, TheMeterBoundsDoNotSurviveALoad) {
    // Both bounds are moved off their defaults before the save, so a load that kept or restored
    // them would show.
    SetEnergyFloor(400000);
    SetHungerCap(500000);
    auto a = test::ArchiveOf(SaveWords());
    LoadAllSubsystems(a.get());
    EXPECT_EQ(GetEnergyFloor(), 0);
    EXPECT_EQ(GetHungerCap(), kMeterFull);
}

}  // namespace
