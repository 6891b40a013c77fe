// The character pool: creation, removal, lookups and its save section.
#include "sim/Characters.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/CampState.h"
#include "tests/sim/CampFixture.h"

namespace {

using test::CampTest;

// Nothing is added to CampTest here. The tests count on starting with an empty pool: they expect
// the first character created to land in slot 0.
class CharactersTest : public CampTest {};

// One spec serves two creations, so the second keeps every field except the two changed before it.
// Slots come back as 0 and then 1, which is also how the records are read afterwards.
TEST_F(CharactersTest, CreationFillsTheNextSlotFromTheSpec) {
    TCharacterSpec spec;
    spec.id = 9;
    spec.energy = 2000000;
    spec.hunger = 123;
    spec.startNode = 107;
    spec.firstSkillType = kSkillBrushing;
    spec.firstSkillLevel = 3;
    spec.secondSkillType = kSkillCooking;
    spec.secondSkillLevel = 12;
    spec.secondSkillHidden = 1;
    spec.hired = 1;
    // Two fields are out of range on purpose: energy 2000000 is stored as kMeterFull and second
    // skill level 12 as 10. Hunger 123 and first skill level 3 lie inside their ranges and pass
    // through unchanged.
    EXPECT_EQ(TCharacters::Create(spec), 0);
    const TCharacter* c = TCharacters::Get(0);
    EXPECT_EQ(TCharacters::Count(), 1);
    EXPECT_EQ(c->GetId(), 9);
    EXPECT_EQ(c->GetSlot(), 0);
    EXPECT_EQ(c->GetEnergy(), kMeterFull) << "clamped";
    EXPECT_EQ(c->GetHunger(), 123);
    EXPECT_EQ(c->GetFirstSkillLevel(), 3);
    EXPECT_EQ(c->firstSkill.experience, 20001.0f);
    EXPECT_EQ(c->GetSecondSkillLevel(), 10);
    EXPECT_EQ(c->IsSecondSkillHidden(), 1);
    EXPECT_EQ(c->IsHired(), 1);
    EXPECT_EQ(c->hireTick, -10000) << "hired before its first tick";
    // Creating a hired character pays 15000 points at once. The same total is expected after the
    // second, unhired creation, so the award depends on the hired flag and not on creation itself.
    EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 15000);
    EXPECT_EQ(c->GetNode(), 107);
    EXPECT_EQ(c->GetPos(), NodePoint(107));
    EXPECT_EQ(c->GetState(), kStateStart);
    EXPECT_EQ(c->GetPrevState(), kNone);

    spec.startNode = -1;  // the creation record's default
    spec.hired = 0;
    EXPECT_EQ(TCharacters::Create(spec), 1);
    EXPECT_EQ(TCharacters::Get(1)->GetNode(), kNone);
    EXPECT_EQ(TCharacters::Get(1)->IsHired(), 0);
    EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 15000);
}

TEST_F(CharactersTest, ATwentySixthCharacterIsRefused) {
    // The assertion stops the test if a slot is out of step, since the checks below mean something
    // only with a full pool.
    for (int32_t i = 0; i < kMaxCharacters; ++i) ASSERT_EQ(Add(i, 107, kSkillSurveying, 0)->GetSlot(), i);
    TCharacter* last = TCharacters::Get(kMaxCharacters - 1);
    // A marker value in the top slot: a refused creation that still wrote to the last record would
    // overwrite it.
    last->SetEnergy(4321);
    TCharacterSpec spec;
    spec.id = 29;
    spec.hired = 1;
    // Taken after the pool is filled, so the comparison covers the refused creation alone.
    const int32_t points = TCampState::GetPoints();
    EXPECT_EQ(TCharacters::Create(spec), kNone);
    EXPECT_EQ(TCharacters::Count(), kMaxCharacters);
    EXPECT_EQ(last->GetEnergy(), 4321) << "nothing written";
    EXPECT_EQ(TCharacters::FindById(29), nullptr);
    EXPECT_EQ(TCampState::GetPoints(), points) << "and nobody hired";
}

// The count is one past the highest live slot, not the number of live characters. With four
// created, removing 1 and 2 leaves it at 4; removing 3 then drops it past all three gaps to 1.
TEST_F(CharactersTest, RemovalShrinksTheCountOnlyFromTheTop) {
    struct Case { const char* name; int32_t created; std::vector<int32_t> removed; int32_t count; };
    const Case kCases[] = {
        {"a middle character leaves the count", 3, {1}, 3},
        {"the last shrinks past every removed record below it", 4, {1, 2, 3}, 1},
        {"the last alone", 4, {3}, 3},
        {"the only one", 1, {0}, 0},
        {"all of them from the bottom", 3, {0, 1, 2}, 0},
        {"slots outside the pool change nothing", 2, {25, -1, kNone}, 2},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        // Ids are the slot plus 10, so the checks below can work out which id a removed slot used
        // to hold.
        for (int32_t i = 0; i < c.created; ++i) Add(10 + i, 107, kSkillSurveying, 0);
        for (int32_t slot : c.removed) TCharacters::Remove(slot);
        EXPECT_EQ(TCharacters::Count(), c.count) << c.name;
        for (int32_t slot : c.removed) {
            const TCharacter* r = TCharacters::Get(slot);
            // Needed for the last row, whose slots lie outside the pool and have no record to
            // inspect.
            if (r == nullptr) continue;
            EXPECT_EQ(r->IsActive(), 0) << c.name;
            EXPECT_EQ(r->GetId(), kNone) << c.name;
            EXPECT_EQ(r->GetSlot(), -1) << c.name;
            EXPECT_EQ(TCharacters::FindById(10 + slot), nullptr) << c.name;
            EXPECT_EQ(TCharacters::IndexOfId(10 + slot), kNone) << c.name;
        }
    }
}

TEST_F(CharactersTest, LookupsByIdAndTheTickSkipRemovedRecords) {
    Add(5, 107, kSkillSurveying, 0);
    Add(6, 107, kSkillSurveying, 0);
    Add(7, 107, kSkillSurveying, 0);
    EXPECT_EQ(TCharacters::IndexOfId(6), 1);
    EXPECT_EQ(TCharacters::FindById(7), TCharacters::Get(2));
    EXPECT_EQ(TCharacters::IndexOfId(8), kNone);
    TCharacters::Remove(1);
    EXPECT_EQ(TCharacters::IndexOfId(kNone), kNone) << "the removed record's id is never found";
    EXPECT_EQ(TCharacters::FindById(kNone), nullptr);
    Ticks(3);
    EXPECT_EQ(TCharacters::Get(0)->GetTotalTicks(), 3);
    EXPECT_EQ(TCharacters::Get(1)->GetTotalTicks(), 0) << "inactive: not driven";
    EXPECT_EQ(TCharacters::Get(2)->GetTotalTicks(), 3);
    // A record beyond the count is never reached, whatever its fields.
    TCharacters::Get(5)->Init(5);
    // Slot 5 was set up by hand and not through Create, so the count is still 3. A tick that ran
    // over the whole pool would raise this record's total.
    TCharacters::Get(5)->SwitchState();
    Ticks(1);
    EXPECT_EQ(TCharacters::Get(5)->GetTotalTicks(), 0);
}

TEST_F(CharactersTest, SectionRestoresEachRecordIntoItsOwnSlot) {
    Add(5, 107, kSkillSurveying, 0);
    Add(6, 83, kSkillExcavation, 2);
    Add(7, 82, kSkillCooking, 1);
    // Leaves a gap below the top, so the count stays 3 and the section has to carry a removed
    // record between two live ones.
    TCharacters::Remove(1);
    Ticks(4);
    auto a = test::NewArchive();
    TCharacters::Save(a.get());
    const std::vector<int32_t> words = test::Words(*a);
    EXPECT_EQ(words[0], kCharactersSaveVersion);
    EXPECT_EQ(words[1], 3);
    EXPECT_EQ(words[2], kCharacterSaveVersion);
    // The removed middle record is saved with its slot -1 and loads into slot 1.
    TWorld::NewGame();
    // Four characters against a saved count of three: slot 3 is occupied before the load, which
    // shows that loading also clears what lies above the count.
    Add(20, 107, kSkillSurveying, 0);
    Add(21, 107, kSkillSurveying, 0);
    Add(22, 107, kSkillSurveying, 0);
    Add(23, 107, kSkillSurveying, 0);
    auto in = test::ArchiveOf(words);
    TCharacters::Load(in.get());
    EXPECT_FALSE(in->IsDamaged());
    // Load must consume exactly what Save wrote; a field more or less would shift whatever follows
    // in a longer archive.
    EXPECT_EQ(in->GetReadPos(), in->GetSize());
    EXPECT_EQ(TCharacters::Count(), 3);
    EXPECT_EQ(TCharacters::Get(0)->GetId(), 5);
    EXPECT_EQ(TCharacters::Get(1)->GetId(), kNone);
    EXPECT_EQ(TCharacters::Get(1)->GetSlot(), 1) << "the slot is the record's own, not the saved -1";
    EXPECT_EQ(TCharacters::Get(1)->IsActive(), 0);
    EXPECT_EQ(TCharacters::Get(2)->GetNode(), 82);
    EXPECT_EQ(TCharacters::Get(2)->GetTotalTicks(), 4);
    EXPECT_EQ(TCharacters::Get(3)->GetId(), kNone) << "slots at and above the count as the reset left them";
    EXPECT_EQ(TCharacters::Get(3)->GetSlot(), 3);
    EXPECT_EQ(TCharacters::Get(3)->IsActive(), 1);
}

// The archive holds only a version and a count, and 26 is one more than the pool takes. Refusal
// shows twice: the archive is marked damaged and the pool stays empty.
TEST_F(CharactersTest, ACountOutsideThePoolIsRefused) {
    for (int32_t count : {26, -1, kNone}) {
        auto a = test::ArchiveOf({1, count});
        TCharacters::Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << count;
        EXPECT_EQ(TCharacters::Count(), 0) << count;
    }
}

}  // namespace
