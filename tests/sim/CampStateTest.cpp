// The camp state: its examples, work speeds, caps, level-ups, zones, the puzzle definitions, the
// camp and game-counter sections.
#include "sim/CampState.h"

#include <gtest/gtest.h>

#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/IdGroups.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using CampStateTest = SimTest;

// Nothing is set up here, so these are the values the fixture leaves behind. Other tests count
// from them: the section test adds 1,000 points and expects 41,000, and the cap test expects 3 for
// a skill nobody raised.
TEST_F(CampStateTest, NewGameValues) {
    EXPECT_EQ(TCampState::GetPoints(), 40000);
    EXPECT_EQ(TCampState::GetMoney(), 0);
    EXPECT_EQ(TCampState::GetZone(), 0);
    EXPECT_EQ(TCampState::GetDay(), 0);
    EXPECT_EQ(TCampState::GetStoryFlag(), 0);
    EXPECT_EQ(TCampState::GetProposalCount(), 0);
    for (int32_t s = 0; s < 5; ++s) {
        EXPECT_EQ(TCampState::GetSkillCap(s), 3) << s;
        EXPECT_EQ(TCampState::GetTentLevel(s), 0) << s;
        EXPECT_EQ(TCampState::GetWorkSpeed(s), 1.0f) << s;
        EXPECT_EQ(TCampState::GetMaxSkillLevel(s), 10) << s;
    }
}

TEST_F(CampStateTest, PointsMoneyAndDays) {
    // AddPoints returns the unclamped sum, 40,000 + 2,000,000, while the stored total stops at
    // 1,000,000. The second call starts from the stored total, which is why it returns 1,000,005
    // and not 2,040,005.
    EXPECT_EQ(TCampState::AddPoints(2000000), 2040000) << "the sum before the cap";
    EXPECT_EQ(TCampState::GetPoints(), 1000000);
    EXPECT_EQ(TCampState::AddPoints(5), 1000005);
    EXPECT_EQ(TCampState::GetPoints(), 1000000);
    // HasPoints is inclusive: exactly the amount held is enough, one more is not.
    EXPECT_EQ(TCampState::HasPoints(1000000), 1);
    EXPECT_EQ(TCampState::HasPoints(1000001), 0);

    TCampState::AddMoney(500);
    TCampState::SpendMoney(700);
    // Money has no floor at zero: 0 + 500 - 700 is kept as -200.
    EXPECT_EQ(TCampState::GetMoney(), -200);

    struct Case { int32_t ticks, day; };
    // A day is 15,000 ticks, and the cases sit on both sides of each change: tick 14,999 is still
    // day 0 and tick 15,000 is day 1.
    const Case kCases[] = {{14999, 0}, {15000, 1}, {29999, 1}, {30000, 2}};
    int32_t done = 0;
    for (const Case& c : kCases) {
        // The ticks add up across the cases, as `done` is not reset. The rows must therefore stay
        // in ascending order; a smaller count after a larger one would tick nothing and compare
        // against the wrong total.
        for (; done < c.ticks; ++done) TCampState::Tick();
        EXPECT_EQ(TCampState::GetDay(), c.day) << c.ticks;
        EXPECT_EQ(TCampState::GetCampTicks(), c.ticks);
    }
}

TEST_F(CampStateTest, WorkSpeedByTentLevelAndFastWork) {
    struct Case { const char* name; int32_t skill, level, fast; float speed; };
    // The tent level gives 1.2, 1.5 or 1.75 for levels 1 to 3, and fast work multiplies it by 500:
    // level 2 with fast work is 1.5 * 500 = 750. Without a valid skill no tent counts, so only the
    // factor 1 or 500 remains.
    const Case kCases[] = {
        {"surveyors' tent at level 2", 0, 2, 0, 1.5f},
        {"the same with fast work", 0, 2, 1, 750.0f},
        {"analyzing at level 1", 3, 1, 0, 1.2f},
        {"cooking at level 3", 4, 3, 0, 1.75f},
        {"no skill: the bare factor", kNone, 2, 1, 500.0f},
        {"no skill without fast work", kNone, 3, 0, 1.0f},
        {"a skill outside 0..4: the bare factor", 7, 0, 1, 500.0f},
    };
    for (const Case& c : kCases) {
        TCampState::Reset();
        // For a row without a valid skill the level is not applied to any tent.
        if (c.skill >= 0 && c.skill < 5) TCampState::SetTentLevel(c.skill, c.level);
        TCampState::SetFastWorkFlag(c.fast);
        EXPECT_EQ(TCampState::GetWorkSpeed(c.skill), c.speed) << c.name;
    }
    TCampState::Reset();
    TCampState::SetTentLevel(2, 4);
    TCampState::SetTentLevel(9, 1);
    EXPECT_EQ(TCampState::GetTentLevel(2), 0) << "a level outside 0..3 is refused";
}

TEST_F(CampStateTest, CapsOnlyRise) {
    struct Case { const char* name; std::vector<int32_t> levels; int32_t cap; };
    // Level 1 asks for a cap of 6, level 2 for 10, and other levels for no more than the starting
    // 3. A lower request never takes back a higher cap: after 2 then 1 the cap stays 10.
    const Case kCases[] = {
        {"level 1", {1}, 6}, {"level 2", {2}, 10}, {"level 2 then 1", {2, 1}, 10},
        {"level 0", {0}, 3}, {"level 3 counts as any other", {3}, 3}, {"1 then 0", {1, 0}, 6},
    };
    for (const Case& c : kCases) {
        // Reset brings the caps back to 3. Without it the 10 of an earlier row would hide the
        // lower caps of the later ones.
        TCampState::Reset();
        for (int32_t level : c.levels) TCampState::RaiseSkillCap(1, level);
        EXPECT_EQ(TCampState::GetSkillCap(1), c.cap) << c.name;
        EXPECT_EQ(TCampState::GetSkillCap(0), 3) << c.name << ": other skills untouched";
    }
}

TEST_F(CampStateTest, LevelUpRaisesHiredCharactersOfTheSkill) {
    struct Case { const char* name; int32_t first, firstLevel, second, secondLevel, hidden, hired; int32_t wantFirst, wantSecond; };
    // The call below is for skill 2. A hired character gains one level in each skill of that type,
    // up to 10, so the row with both skills goes from 2 and 5 to 3 and 6. Characters that are
    // unhired or have other skills keep their levels.
    const Case kCases[] = {
        {"first skill", 2, 4, 0, 1, 0, 1, 5, 1},
        {"at 10 already", 2, 10, kNone, 0, 0, 1, 10, 0},
        {"unhired", 2, 3, kNone, 0, 0, 0, 3, 0},
        {"both skills of the type", 2, 2, 2, 5, 0, 1, 3, 6},
        {"hidden second skill", 1, 4, 2, 1, 1, 1, 4, 2},
        {"another skill", 3, 4, 4, 4, 0, 1, 4, 4},
    };
    int32_t slot = 0;
    for (const Case& c : kCases) {
        // Every row gets its own slot and all are staged before the single level-up call, so the
        // second loop must walk the rows in the same order to match characters with expectations.
        TCharacter* ch = Stage(slot, slot, c.first, c.firstLevel);
        ++slot;
        ch->SetSecondSkill(c.second, c.secondLevel, c.hidden);
        ch->hired = c.hired;
    }
    TCampState::LevelUpCharactersOfSkill(2);
    slot = 0;
    for (const Case& c : kCases) {
        const TCharacter* ch = TCharacters::Get(slot++);
        EXPECT_EQ(ch->GetFirstSkillLevel(), c.wantFirst) << c.name;
        EXPECT_EQ(ch->GetSecondSkillLevel(), c.wantSecond) << c.name;
        EXPECT_EQ(ch->IsSecondSkillHidden(), c.hidden) << c.name << ": no reveal";
        // Experience has to agree with the level: a first skill raised from 4 to 5 holds the
        // table's entry for 5, and one left at 3 holds the entry for 3.
        EXPECT_EQ(ch->firstSkill.experience, kSkillLevelExperience[c.wantFirst]) << c.name;
    }
}

TEST_F(CampStateTest, OpenZoneKeepsOccupiedNodesAndReappliesClosedAndBlocked) {
    const int32_t zone2Node = TIdGroups::GetId(3, TIdGroups::GetCount(3) - 1);  // opened by zone 2 only
    const int32_t zone0Node = TIdGroups::GetId(1, 0);
    // One occupied node lies outside zone 1 and one inside, so the test shows that opening a zone
    // overwrites neither.
    TNodeStates::SetState(zone2Node, kNodeOccupied);
    TNodeStates::SetState(zone0Node, kNodeOccupied);
    TMapObject* site21 = TMapObjects::FindById(21);  // a dig site of zone 0
    site21->SetClosed(1);
    // The node is set free by hand after the closing. Found blocked later, it can only have been
    // blocked by OpenZone; the tent's node below is prepared the same way.
    TNodeStates::SetState(site21->GetNode(0), kNodeFree);
    TBuilding* tent = TBuildings::Get(2);  // a sleeping tent of zone 0
    tent->SetBlocked(1);
    TNodeStates::SetState(tent->GetNode(0), kNodeFree);

    TCampState::OpenZone(1);
    EXPECT_EQ(TCampState::GetZone(), 1);
    EXPECT_EQ(TNodeStates::GetState(zone2Node), kNodeOccupied) << "an occupied node outside the zone stays";
    EXPECT_EQ(TNodeStates::GetState(zone0Node), kNodeOccupied);
    EXPECT_EQ(TNodeStates::GetState(site21->GetNode(0)), kNodeBlocked) << "a closed object is blocked again";
    EXPECT_EQ(TNodeStates::GetState(tent->GetNode(0)), kNodeBlocked) << "a blocked building is blocked again";
    for (int32_t j = 0; j < TIdGroups::GetCount(2); ++j) {
        const int32_t n = TIdGroups::GetId(2, j);
        // Nodes with an owner mark are left out because a closed object or blocked building may
        // hold them blocked, and zone0Node because it was made occupied above.
        if (TNodeStates::GetOwnerMark(n) == 0 && n != zone0Node) {
            EXPECT_EQ(TNodeStates::GetState(n), kNodeFree) << n;
        }
    }

    TCampState::OpenZone(9);
    TCampState::OpenZone(-1);
    EXPECT_EQ(TCampState::GetZone(), 1) << "no zone outside 0..8 opens";
}

TEST_F(CampStateTest, CampSectionBytes) {
    TCampState::AddPoints(1000);
    for (int32_t i = 0; i < 3; ++i) TCampState::Tick();
    TCampState::AddMoney(250);
    TCampState::SetTentLevel(2, 1);
    TCampState::RaiseSkillCap(2, 1);
    TCampState::CountProposal();
    TCampState::SetDogDestinationCounter(4);
    TCampState::SetFastWorkFlag(1);
    TCampState::OpenZone(2);
    auto a = test::NewArchive();
    TCampState::Save(a.get());
    // The words are the version, points, a tick count, two zeros, money, zone, story flag, fast
    // work flag, a second tick count and the dog counter. From word 11 come the skill count 5,
    // five tent levels, five caps and the proposal count. Skill 2 shows as level 1 at word 14 and
    // cap 6 at word 19. Changing the order breaks existing saves.
    EXPECT_EQ(test::Words(*a), (std::vector<int32_t>{3, 41000, 3, 0, 0, 250, 2, 0, 1, 3, 4, 5, 0, 0, 1, 0, 0, 3, 3, 6, 3, 3, 1}));

    // The new game wipes the state, so the second save can match the first only through what Load
    // restored.
    TWorld::NewGame();
    TCampState::Load(a.get());
    auto again = test::NewArchive();
    TCampState::Save(again.get());
    EXPECT_EQ(test::Words(*again), test::Words(*a));
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(TCampState::GetZone(), 2) << "the loaded zone is opened";
    // The last node of group 3 belongs to zone 2, so finding it free shows that Load applies the
    // zone to the nodes and does not merely store its number.
    EXPECT_EQ(TNodeStates::GetState(TIdGroups::GetId(3, TIdGroups::GetCount(3) - 1)), kNodeFree);
}

TEST_F(CampStateTest, OlderCampSectionsKeepTheNewGamesLaterFields) {
    struct Case { const char* name; std::vector<int32_t> words; int32_t tentLevel, cap, proposals; };
    // The 9 only holds the place of the version word, which each copy sets for itself. These
    // eleven words are the whole of a version 1 section.
    const std::vector<int32_t> head = {9, 50000, 20, 0, 7, 300, 1, 1, 0, 20, 2};
    std::vector<int32_t> v1 = head, v2 = head, v3 = head;
    v1[0] = 1;
    v2[0] = 2;
    v3[0] = 3;
    for (std::vector<int32_t>* v : {&v2, &v3}) {
        v->push_back(5);
        // After the skill count 5 come five tent levels and then five caps, so skill 0 has level 2
        // and cap 10. Version 3 adds only the proposal count at the end.
        for (int32_t x : {2, 0, 0, 0, 0, 10, 3, 3, 3, 3}) v->push_back(x);
    }
    v3.push_back(6);
    const Case kCases[] = {
        {"version 1", v1, 0, 3, 0}, {"version 2", v2, 2, 10, 0}, {"version 3", v3, 2, 10, 6},
    };
    for (const Case& c : kCases) {
        // Fields an older section lacks keep what the new game gave them: version 1 leaves tent
        // level 0, cap 3 and no proposals.
        TWorld::NewGame();
        auto a = test::ArchiveOf(c.words);
        a->WriteInt(12345);  // what follows the section
        TCampState::Load(a.get());
        EXPECT_FALSE(a->IsDamaged()) << c.name;
        // The four bytes left are the 12345 written behind the section. Reading a field the
        // version does not have would consume them and shift whatever is loaded next.
        EXPECT_EQ(a->GetReadPos(), a->GetSize() - 4) << c.name << " reads exactly its fields";
        EXPECT_EQ(TCampState::GetPoints(), 50000) << c.name;
        EXPECT_EQ(TCampState::GetMoney(), 300) << c.name;
        EXPECT_EQ(TCampState::GetZone(), 1) << c.name;
        EXPECT_EQ(TCampState::GetStoryFlag(), 1) << c.name;
        EXPECT_EQ(TCampState::GetDogDestinationCounter(), 2) << c.name;
        EXPECT_EQ(TCampState::GetTentLevel(0), c.tentLevel) << c.name;
        EXPECT_EQ(TCampState::GetSkillCap(0), c.cap) << c.name;
        EXPECT_EQ(TCampState::GetProposalCount(), c.proposals) << c.name;
    }
}

TEST_F(CampStateTest, CampSectionValuesOutOfRangeAreDamage) {
    struct Case { const char* name; int32_t at, value; };
    // `at` is a word index in the version 3 layout: 1 is points, 6 the zone, 11 the skill count,
    // 12 to 16 the tent levels and 17 to 21 the caps. A change of layout must move these indices
    // too.
    const Case kCases[] = {
        {"zone 9", 6, 9}, {"zone none", 6, kNone}, {"points above the cap", 1, 1000001},
        {"skill count 4", 11, 4}, {"tent level 4", 12, 4}, {"tent level -1", 14, -1}, {"cap 11", 17, 11},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        auto a = test::NewArchive();
        // Each row starts from a valid section and changes one word, so the damage can only come
        // from that value.
        TCampState::Save(a.get());
        std::vector<int32_t> words = test::Words(*a);
        words[c.at] = c.value;
        auto bad = test::ArchiveOf(words);
        TCampState::Load(bad.get());
        EXPECT_TRUE(bad->IsDamaged()) << c.name;
    }
}

TEST_F(CampStateTest, GameCounters) {
    auto a = test::NewArchive();
    TGameCounters::Save(a.get());
    // The layout is version, count, then the values.
    EXPECT_EQ(test::Words(*a), (std::vector<int32_t>{1, 3, 0, 0, 0}));
    struct Case { const char* name; std::vector<int32_t> words; int32_t v0, v1, v2; bool damaged; };
    const Case kCases[] = {
        {"three values", {1, 3, 4, 5, 6}, 4, 5, 6, false},
        {"two values", {1, 2, 7, 8}, 7, 8, 0, false},
        {"none", {1, 0}, 0, 0, 0, false},
        {"four values", {1, 4, 1, 2, 3, 4}, 0, 0, 0, true},
        {"a negative count", {1, -1}, 0, 0, 0, true},
    };
    for (const Case& c : kCases) {
        // The nines are loaded first so that an expected 0 has to be written by the second Load.
        // Two values 7 and 8 must leave the third at 0, not 9, and a damaged section must leave
        // all three at 0.
        auto in = test::ArchiveOf({1, 3, 9, 9, 9});
        TGameCounters::Load(in.get());
        auto b = test::ArchiveOf(c.words);
        TGameCounters::Load(b.get());
        EXPECT_EQ(b->IsDamaged(), c.damaged) << c.name;
        EXPECT_EQ(TGameCounters::Get(0), c.v0) << c.name;
        EXPECT_EQ(TGameCounters::Get(1), c.v1) << c.name;
        EXPECT_EQ(TGameCounters::Get(2), c.v2) << c.name;
        if (!c.damaged) {
            EXPECT_EQ(b->GetReadPos(), b->GetSize()) << c.name;
        }
    }
}

TEST_F(CampStateTest, PuzzleDefinitionQueries) {
    struct Case { int32_t building, order; int32_t levels[4], workers[4]; };
    // Each row gives a building, its place in the order, and the level and workers for phases 8 to
    // 11. Building 8 is third (order 2) and needs level 3 for phase 8 but 2 for phase 9.
    const Case kCases[] = {
        {4, 0, {0, 1, 1, 0}, {0, 1, 1, 0}},  {7, 1, {1, 1, 2, 2}, {1, 2, 1, 2}},  {8, 2, {3, 2, 2, 3}, {2, 2, 2, 2}},
        {11, 3, {4, 3, 3, 3}, {2, 3, 2, 2}}, {12, 4, {4, 4, 4, 3}, {3, 3, 2, 3}}, {13, 5, {5, 4, 4, 4}, {3, 4, 3, 3}},
        {14, 6, {5, 5, 5, 4}, {4, 4, 3, 4}}, {15, 7, {6, 5, 5, 5}, {3, 4, 4, 4}}, {16, 8, {6, 6, 6, 6}, {4, 4, 4, 4}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GetPuzzleBuildingByOrder(c.order), c.building);
        EXPECT_EQ(GetPuzzleOrderByBuilding(c.building), c.order);
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_EQ(GetPuzzleTaskRequiredLevel(c.building, 8 + p), c.levels[p]) << c.building << " phase " << p;
            EXPECT_EQ(GetPuzzleTaskWorkersNeeded(c.building, 8 + p), c.workers[p]) << c.building << " phase " << p;
        }
        // Phases 7 and 12 lie just outside the range and give 0.
        EXPECT_EQ(GetPuzzleTaskRequiredLevel(c.building, 7), 0);
        EXPECT_EQ(GetPuzzleTaskWorkersNeeded(c.building, 12), 0);
    }
    EXPECT_EQ(GetPuzzleBuildingByOrder(9), kNone);
    EXPECT_EQ(GetPuzzleOrderByBuilding(1), kNone);
}

TEST_F(CampStateTest, QualifiedWorkersAtAPuzzleBuilding) {
    struct Case { const char* name; int32_t skill, level, hired, target; int32_t phase; int32_t qualified; };
    // Building 8 (order 2): survey needs level 3, excavation 2.
    const Case kCases[] = {
        {"surveyor at level 3", 0, 3, 1, 8, 8, 1},
        {"surveyor at level 2", 0, 2, 1, 8, 8, 0},
        {"unhired surveyor", 0, 5, 0, 8, 8, 0},
        {"excavator for the survey", 1, 5, 1, 8, 8, 0},
        {"excavator at level 2", 1, 2, 1, 8, 9, 1},
        {"at a building with no definition", 0, 9, 1, 1, 8, 0},
        {"with no target", 0, 9, 1, kNone, 8, 0},
    };
    int32_t slot = 0;
    for (const Case& c : kCases) {
        // The characters stay in their own slots after their row, since the counts after the loop
        // run over all of them.
        TCharacter* ch = Stage(slot, slot, c.skill, c.level);
        ch->hired = c.hired;
        ch->SetTargetBuilding(c.target);
        EXPECT_EQ(IsQualifiedForPuzzleTask(ch, c.phase), c.qualified) << c.name;
        // Being at a building follows from the target alone: the unhired surveyor is there too,
        // though not qualified.
        EXPECT_EQ(IsCharacterAtBuilding(ch, 8), c.target == 8 ? 1 : 0) << c.name;
        ++slot;
    }
    // Only the hired level 3 surveyor counts; the others at building 8 fail on level, hiring or
    // skill.
    EXPECT_EQ(CountQualifiedPuzzleWorkers(8, 8), 1);
    EXPECT_EQ(CountQualifiedPuzzleWorkers(8, 9), 2) << "both excavators";
    EXPECT_EQ(CountQualifiedPuzzleWorkers(99, 8), 0);
}

TEST_F(CampStateTest, SleptEnough) {
    struct Case { const char* name; int32_t state, ticks, fast, enough; };
    // Sleep is enough only after more than 1,500 ticks, or more than 3 with fast work, which
    // matches 1,500 / 500. State 19 never counts, however long it lasts.
    const Case kCases[] = {
        {"1,500 ticks", 20, 1500, 0, 0}, {"1,501 ticks", 20, 1501, 0, 1},
        {"3 ticks with fast work", 20, 3, 1, 0}, {"4 ticks with fast work", 20, 4, 1, 1},
        {"not sleeping", 19, 5000, 0, 0},
    };
    for (const Case& c : kCases) {
        TCharacter* ch = Stage(0, 0, 0, 0);
        // State and ticks are written directly, so the limits are tested without running the
        // world.
        ch->machine.state = c.state;
        ch->machine.ticksInState = c.ticks;
        TCampState::SetFastWorkFlag(c.fast);
        EXPECT_EQ(HasSleptEnough(ch), c.enough) << c.name;
    }
}

}  // namespace
