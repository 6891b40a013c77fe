// A character's record: meters, experience and levels, nodes and orders, and its save record of
// version 10 with the loads of the older versions.
#include "sim/Character.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "map/NodeStates.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

// Drives single character records by hand, without ticking a camp, and checks meters, skills,
// nodes and orders, then the words of the save record. Many cases write fields directly, call one
// method and compare. The save tests rest on one character filled by Sample: SampleWords spells
// out its version-10 record, OlderWords cuts that list down to the shape of versions 1 to 9, and
// the damage test overwrites single words of it. A change to the record's layout therefore has to
// be carried through all of these and through the word offsets.
class CharacterTest : public SimTest {
protected:
    // The two bounds are global and would otherwise carry over into the next test.
    void TearDown() override {
        SetEnergyFloor(0);
        SetHungerCap(kMeterFull);
        SimTest::TearDown();
    }
};

TEST_F(CharacterTest, MetersFollowTheirDeltasBoundsAndFlags) {
    struct Case {
        const char* name;
        int32_t relation, energy, energyDelta, hunger, hungerDelta, floor, cap, energyFrozen, hungerFrozen;
        int32_t energyAfter, hungerAfter;
    };
    // Halving cuts toward zero: -121 becomes -60 and 111 becomes 55. It touches only changes for
    // the worse, lost energy and gained hunger. The bounds apply after the delta, so 300,100 - 200
    // ends at the floor of 300,000 and 399,990 + 110 at the cap of 400,000. Freezing a meter skips
    // the bound as well as the delta: frozen energy of 1,000 stays under the 300,000 floor.
    const Case kCases[] = {
        {"plain deltas", 0, 500000, -121, 500000, 110, 0, kMeterFull, 0, 0, 499879, 500110},
        {"in love halves a loss, toward zero", 3, 500000, -121, 500000, 0, 0, kMeterFull, 0, 0, 499940, 500000},
        {"in love keeps a gain", 3, 500000, 100, 500000, 0, 0, kMeterFull, 0, 0, 500100, 500000},
        {"in love halves a hunger gain", 3, 500000, 0, 500000, 111, 0, kMeterFull, 0, 0, 500000, 500055},
        {"in love keeps a hunger loss", 3, 500000, 0, 500000, -999, 0, kMeterFull, 0, 0, 500000, 499001},
        {"another relationship state halves nothing", 2, 500000, -121, 500000, 111, 0, kMeterFull, 0, 0, 499879, 500111},
        {"energy tops out at the full scale", 0, 999950, 300, 0, -5, 0, kMeterFull, 0, 0, kMeterFull, 0},
        {"energy stops at 0", 0, 100, -200, 0, 0, 0, kMeterFull, 0, 0, 0, 0},
        {"a floor above the energy lifts it whatever the delta", 0, 1000, 0, 0, 0, 300000, kMeterFull, 0, 0, 300000, 0},
        {"a gain smaller than the gap to the floor", 0, 1000, 100, 0, 0, 300000, kMeterFull, 0, 0, 300000, 0},
        {"a loss below the floor stops at it", 0, 300100, -200, 0, 0, 300000, kMeterFull, 0, 0, 300000, 0},
        {"frozen energy stays below the floor", 0, 1000, -50, 0, 0, 300000, kMeterFull, 1, 0, 1000, 0},
        {"a hunger cap of 0 keeps hunger at 0", 0, 500, 0, 0, 110, 0, 0, 0, 0, 500, 0},
        {"a hunger cap holds hunger under it", 0, 500, 0, 399990, 110, 0, 400000, 0, 0, 500, 400000},
        {"frozen hunger changes nothing", 0, 500, 0, 400, 110, 0, 0, 0, 1, 500, 400},
    };
    for (const Case& c : kCases) {
        TCharacter ch;
        ch.Init(0);
        ch.relationState = c.relation;
        ch.energy = c.energy;
        ch.hunger = c.hunger;
        ch.SetDeltas(c.energyDelta, c.hungerDelta);
        SetEnergyFloor(c.floor);
        SetHungerCap(c.cap);
        ch.SetEnergyFrozen(c.energyFrozen);
        ch.SetHungerFrozen(c.hungerFrozen);
        ch.ApplyMeters();
        EXPECT_EQ(ch.GetEnergy(), c.energyAfter) << c.name;
        EXPECT_EQ(ch.GetHunger(), c.hungerAfter) << c.name;
    }
}

TEST_F(CharacterTest, MeterBoundsAreClampedAndEveryNewGameStartsWithoutThem) {
    SetEnergyFloor(-5);
    EXPECT_EQ(GetEnergyFloor(), 0);
    // Together with the next call this leaves the floor at its highest and the cap at its lowest,
    // so NewGame has both to put back.
    SetEnergyFloor(2000000);
    SetHungerCap(-1);
    EXPECT_EQ(GetEnergyFloor(), kMeterFull);
    EXPECT_EQ(GetHungerCap(), 0);
    TWorld::NewGame();
    EXPECT_EQ(GetEnergyFloor(), 0) << "no game inherits the last one's floor";
    EXPECT_EQ(GetHungerCap(), kMeterFull);
    TCharacter ch;
    ch.SetEnergy(-3);
    ch.SetHunger(1000001);
    EXPECT_EQ(ch.GetEnergy(), 0);
    EXPECT_EQ(ch.GetHunger(), kMeterFull);
}

TEST_F(CharacterTest, ExperienceByRateWorkSpeedAndSkillSlot) {
    struct Case {
        const char* name;
        int32_t type;
        bool second;
        int32_t fastWork, tentLevel, ticks;
        float experience;  // from level 0
        int32_t level;
    };
    // A gain is speed x rate / 25 a tick: 175 gives 7, so 100 ticks make 700 and 143 make 1,001,
    // the first value of level 1. Cooking at 50 gives 2, times five sixths in the second slot.
    // Fast work multiplies by 500, so analyzing gains 1,500 a tick and stands at 3,000 after two,
    // past 1,001 but short of the 8,001 for level 2.
    const Case kCases[] = {
        {"excavation, 175 a second", kSkillExcavation, false, 0, 0, 100, 700.0f, 0},
        {"surveying, 75 a second", kSkillSurveying, false, 0, 0, 100, 300.0f, 0},
        {"cooking, 50 a second", kSkillCooking, false, 0, 0, 100, 200.0f, 0},
        {"brushing at a level-2 tent", kSkillBrushing, false, 0, 2, 10, 45.0f, 0},
        {"analyzing with the fast-work flag: one level a tick", kSkillAnalyzing, false, 1, 0, 2, 3000.0f, 1},
        {"a second skill gains five sixths", kSkillCooking, true, 0, 0, 3, 3.0f * (2.0f * 0.8333333f), 0},
        {"excavation reaches level 1 at 1,001", kSkillExcavation, false, 0, 0, 143, 1001.0f, 1},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        TCampState::SetFastWorkFlag(c.fastWork);
        TCampState::SetTentLevel(c.type, c.tentLevel);
        TCharacter ch;
        ch.Init(0);
        if (c.second) {
            // The first skill gets another type, since GainExperienceOf goes to the first skill
            // when the type matches and to the second otherwise.
            ch.SetFirstSkill(kSkillSurveying, 0);
            ch.SetSecondSkill(c.type, 0, 0);
        } else {
            ch.SetFirstSkill(c.type, 0);
        }
        float expected = 0.0f;
        const float gain = TCampState::GetWorkSpeed(c.type) * kSkillExperienceRates[c.type] / 25.0f *
                           (c.second ? 0.8333333f : 1.0f);
        for (int32_t t = 0; t < c.ticks; ++t) {
            ch.GainExperienceOf(c.type);
            // Added tick by tick, not multiplied out: single-precision sums round at each step,
            // and the EXPECT_EQ below compares exactly. Reordering the factors of gain could
            // change the last bit for the same reason.
            expected += gain;
        }
        const TSkill& s = c.second ? ch.secondSkill : ch.firstSkill;
        EXPECT_FLOAT_EQ(s.experience, c.experience) << c.name;
        EXPECT_EQ(s.experience, expected) << c.name << ": summed in single precision";
        EXPECT_EQ(s.level, c.level) << c.name;
        EXPECT_EQ(ch.firstSkill.experience, c.second ? 0.0f : s.experience) << c.name << ": the other skill";
    }
}

TEST_F(CharacterTest, LevelThresholdsAndOneLevelATick) {
    TCharacter ch;
    ch.Init(0);
    ch.SetFirstSkill(kSkillExcavation, 3);
    EXPECT_EQ(ch.firstSkill.experience, 20001.0f) << "a character made at level 3";
    // The first experience value of each level from 0 to 10. Setting a level also sets the
    // experience to its threshold, so the two agree from the start.
    const float kThresholds[] = {0, 1001, 8001, 20001, 30001, 45001, 65001, 80001, 90001, 110001, 140000};
    for (int32_t level = 0; level <= kMaxSkillLevel; ++level) {
        ch.SetFirstSkillLevel(level);
        EXPECT_EQ(ch.firstSkill.experience, kThresholds[level]) << level;
    }
    ch.SetFirstSkillLevel(11);
    EXPECT_EQ(ch.GetFirstSkillLevel(), 10);
    ch.SetFirstSkillLevel(-1);
    EXPECT_EQ(ch.GetFirstSkillLevel(), 0);

    // Fast work gives 3,500 a tick: from 5,000 at level 0 the sum passes two thresholds at once.
    TCampState::SetFastWorkFlag(1);
    ch.SetFirstSkill(kSkillExcavation, 0);
    // Written past the level's range without touching the level: 5,000 + 3,500 = 8,500 passes both
    // 1,001 and 8,001. One call raises the level by one at most, so it takes the second, at
    // 12,000, to bring level 2.
    ch.firstSkill.experience = 5000.0f;
    ch.GainFirstSkillExperience();
    EXPECT_EQ(ch.GetFirstSkillLevel(), 1);
    EXPECT_EQ(ch.FirstSkillLevelledUp(), 1);
    ch.GainFirstSkillExperience();
    EXPECT_EQ(ch.GetFirstSkillLevel(), 2);

    // Level 9 at 139,999 reaches 10 at 140,000 and gains nothing more.
    TCampState::SetFastWorkFlag(0);
    ch.SetFirstSkill(kSkillSurveying, 9);
    // Surveying gains 3 a tick, so one call lands exactly on 140,000. At level 10 the next call
    // adds nothing.
    ch.firstSkill.experience = 139997.0f;
    ch.GainFirstSkillExperience();
    EXPECT_EQ(ch.GetFirstSkillLevel(), 10);
    EXPECT_EQ(ch.firstSkill.experience, 140000.0f);
    ch.GainFirstSkillExperience();
    EXPECT_EQ(ch.firstSkill.experience, 140000.0f);

    // A skill type outside 0..4 (scripts can give one) gains nothing.
    for (int32_t type : {5, -1, kNone}) {
        ch.SetFirstSkill(type, 0);
        ch.GainFirstSkillExperience();
        EXPECT_EQ(ch.firstSkill.experience, 0.0f) << type;
    }
}

TEST_F(CharacterTest, TheSecondSkillGainsWhateverItsTypeAndCountsOnlyOnceRevealed) {
    TCharacter ch;
    ch.Init(0);
    ch.SetFirstSkill(kSkillExcavation, 2);
    // Level 4 starts at 30,001 experience, the base of the sum checked below. The hidden skill
    // gains all the same; FindSkill just does not report it. Cooking's own 2 a tick is used
    // although brushing was asked for.
    ch.SetSecondSkill(kSkillCooking, 4, 1);
    EXPECT_EQ(ch.FindSkill(kSkillCooking).found, 0) << "hidden";
    ch.GainExperienceOf(kSkillBrushing);  // not the first skill's type: the second gains, at its own rate
    EXPECT_EQ(ch.secondSkill.experience, 30001.0f + 2.0f * 0.8333333f);

    ch.SetSecondSkill(kSkillExcavation, 6, 0);
    const TSkillLookup both = ch.FindSkill(kSkillExcavation);
    EXPECT_EQ(both.level, 6) << "the second skill wins";
    EXPECT_EQ(both.which, 1);
    EXPECT_EQ(ch.FindSkill(kSkillAnalyzing).found, 0);
    EXPECT_EQ(ch.FindSkill(kSkillAnalyzing).level, kNone);
}

TEST_F(CharacterTest, RevealingTheSecondSkillRaisesTheGrantForThisTickAndTheNext) {
    struct Case { const char* name; void (*reveal)(TCharacter&); };
    const Case kCases[] = {
        {"the hide flag cleared", [](TCharacter& c) { c.SetSecondSkillHidden(0); }},
        {"a granted level", [](TCharacter& c) { c.SetSecondSkillLevel(3, 1); }},
    };
    for (const Case& k : kCases) {
        TCharacter ch;
        ch.Init(0);
        ch.SetSecondSkill(kSkillBrushing, 1, 1);
        k.reveal(ch);
        EXPECT_EQ(ch.IsSecondSkillHidden(), 0) << k.name;
        EXPECT_EQ(ch.WasLevelGranted(), 1) << k.name << ": the rest of this tick";
        // Two flags are behind this: the grant is set at once for the running tick and also kept
        // pending for the next. The first Update brings the pending one in; the second finds none,
        // and the grant ends.
        ch.Update();
        EXPECT_EQ(ch.WasLevelGranted(), 1) << k.name << ": the whole next tick";
        ch.Update();
        EXPECT_EQ(ch.WasLevelGranted(), 0) << k.name;
    }
    TCharacter ch;
    ch.Init(0);
    // Visible from the start, so clearing the hide flag changes nothing and must not count as a
    // reveal.
    ch.SetSecondSkill(kSkillBrushing, 1, 0);
    ch.SetSecondSkillHidden(0);
    EXPECT_EQ(ch.WasLevelGranted(), 0) << "revealing a visible skill grants nothing";
    ch.SetSecondSkillLevel(5, 0);
    EXPECT_EQ(ch.WasLevelGranted(), 0);
    EXPECT_EQ(ch.GetSecondSkillLevel(), 5);
}

TEST_F(CharacterTest, NodesPositionsAndOrders) {
    TCharacter ch;
    ch.Init(0);
    ch.SetNode(107, 1);
    EXPECT_EQ(ch.GetNode(), 107);
    EXPECT_EQ(ch.GetPos(), *TWayGraph::GetNodePoint(0, 107));
    // Bad node numbers are stored as kNone, not as given, and the move asked for by the second
    // argument is skipped.
    for (int32_t bad : {-1, 536, kNone}) {
        ch.SetNode(bad, 1);
        EXPECT_EQ(ch.GetNode(), kNone) << bad;
        EXPECT_EQ(ch.GetPos(), *TWayGraph::GetNodePoint(0, 107)) << bad << ": it does not move";
    }
    ch.SetNode(83, 0);
    EXPECT_EQ(ch.GetPos(), *TWayGraph::GetNodePoint(0, 107)) << "place 0 keeps the position";

    // 10.49 + 0.5 = 10.99 gives 10, and -3.6 + 0.5 = -3.1 gives -3; rounding down would give -4.
    ch.position = TFloatPoint(10.49f, -3.6f);
    EXPECT_EQ(ch.GetPos(), TPackedPosition(10, -3)) << "+ 0.5, truncated toward zero";
    ch.SetPos(700, 800);
    EXPECT_EQ(ch.GetScreenPos(), TPackedPosition(700, 800));

    // The node in question is 83, set above without moving the character: OccupyNode and FreeNode
    // go by the stored node, not by the position.
    TNodeStates::SetState(83, kNodeFree);
    ch.OccupyNode();
    EXPECT_EQ(TNodeStates::GetState(83), kNodeOccupied);
    ch.FreeNode();
    EXPECT_EQ(TNodeStates::GetState(83), kNodeFree);
    TNodeStates::SetState(83, kNodeBlocked);
    ch.FreeNode();
    EXPECT_EQ(TNodeStates::GetState(83), kNodeBlocked) << "only an occupied node is freed";

    // Without a pending request the call still returns 1 but leaves the targets alone, so the
    // return value does not tell whether the order was taken.
    EXPECT_EQ(ch.GiveOrder(3, 4, 5), 1);
    EXPECT_EQ(ch.GetTargetMapObject(), kNone) << "no order was pending";
    ch.RequestOrder();
    EXPECT_EQ(ch.IsOrderPending(), 1);
    EXPECT_EQ(ch.GiveOrder(3, 4, 5), 1);
    EXPECT_EQ(ch.IsOrderPending(), 0);
    EXPECT_EQ(ch.newOrder, 1);
    EXPECT_EQ(ch.GetTargetMapObject(), 3);
    EXPECT_EQ(ch.GetTargetBuilding(), 4);
    EXPECT_EQ(ch.GetTargetItem(), 5);
}

TEST_F(CharacterTest, HiringGivesPointsAndStampsOnlyAfterTheFirstTick) {
    TCharacter ch;
    ch.Init(0);
    // With totalTicks still 0 the hire tick becomes -10000, far enough back that WasJustHired
    // stays 0. Later the real tick is stamped, and WasJustHired holds for it and the one after: 40
    // and 41, not 42.
    ch.Hire();
    EXPECT_EQ(ch.IsHired(), 1);
    EXPECT_EQ(TCampState::GetPoints(), kCampStartPoints + 15000);
    EXPECT_EQ(ch.hireTick, -10000) << "hired before its first tick";
    EXPECT_EQ(ch.WasJustHired(), 0);
    ch.machine.totalTicks = 40;
    ch.Hire();
    EXPECT_EQ(ch.hireTick, 40);
    EXPECT_EQ(ch.WasJustHired(), 1);
    ch.machine.totalTicks = 41;
    EXPECT_EQ(ch.WasJustHired(), 1);
    ch.machine.totalTicks = 42;
    EXPECT_EQ(ch.WasJustHired(), 0);
}

TEST_F(CharacterTest, TypeTablesAndPredicates) {
    for (int32_t id = -1; id <= kCharacterTypeCount; ++id) {
        EXPECT_EQ(IsSceneCharacterType(id), id >= 20 && id <= 24 ? 1 : 0) << id;
    }
    EXPECT_EQ(ReturnZero(TCharacters::Get(0)), 0);
    struct Case { const char* name; int32_t energy, hunger, exhausted, tired, hungerMax, hungry; };
    // The predicates shut each other out at the ends: energy 0 is exhausted and not tired, full
    // hunger is at its maximum and not hungry. Tired stops at 249,999 and hungry starts at 10,000.
    const Case kCases[] = {
        {"fresh", kMeterFull, 990000, 0, 0, 0, 1},
        {"exhausted and starving", 0, kMeterFull, 1, 0, 1, 0},
        {"tired just below 250,000", 249999, 9999, 0, 1, 0, 0},
        {"not tired at 250,000, hungry from 10,000", 250000, 10000, 0, 0, 0, 1},
    };
    for (const Case& c : kCases) {
        TCharacter ch;
        ch.energy = c.energy;
        ch.hunger = c.hunger;
        EXPECT_EQ(ch.IsExhausted(), c.exhausted) << c.name;
        EXPECT_EQ(ch.IsTired(), c.tired) << c.name;
        EXPECT_EQ(ch.IsHungerMax(), c.hungerMax) << c.name;
        EXPECT_EQ(ch.IsHungry(), c.hungry) << c.name;
    }
}

// --- The save record ---

uint32_t Bits(float f) {
    uint32_t b = 0;
    // memcpy keeps the bit pattern, as the record stores it; a cast would convert the number
    // instead.
    std::memcpy(&b, &f, 4);
    return b;
}

// A character with a value of its own in every field, walking a three-point path.
TCharacter Sample() {
    // The slot 4 comes from Init, and orderPending is left at 0, the value a load gives it. A
    // newly saved field needs a value here that differs from its default, or the version tests
    // could not tell a word that was read from a field left untouched; surveyProspect is 0 because
    // its default is 1.
    TCharacter c;
    c.Init(4);
    c.machine.prevState = 1;
    c.machine.state = 2;
    c.machine.nextState = 2;
    c.id = 7;
    c.machine.totalTicks = 900;
    c.machine.ticksInState = 33;
    c.carriedItem = 18;
    c.targetMapObject = 12;
    c.targetBuilding = 5;
    c.targetItem = 18;
    c.energy = 700001;
    c.hunger = 300002;
    c.energyPerTick = -20;
    c.hungerPerTick = 20;
    c.hired = 1;
    c.hasFood = 1;
    c.ticksAtZeroEnergy = 3;
    c.ticksAtFullHunger = 4;
    c.firstSkill = {kSkillExcavation, 4, 30555.5f};
    c.secondSkill = {kSkillBrushing, 2, 8100.25f};
    c.secondSkillHidden = 1;
    c.levelGranted = 1;
    c.levelGrantedPending = 1;
    c.firstLevelledUp = 1;
    c.secondLevelledUp = 1;
    c.viewRadiusXSq = 100;
    c.viewRadiusYSq = 200;
    c.pathLength = 3;
    c.path[0] = {1764.0f, 3137.0f, 107};
    c.path[1] = {1700.5f, 3100.25f, 83};
    c.path[2] = {1650.0f, 3090.0f, 82};
    c.walking = 1;
    c.position = TFloatPoint(1720.75f, 3110.5f);
    c.lookAt = TFloatPoint(1640.0f, 3060.0f);
    c.node = 83;
    c.direction = TFloatPoint(-0.6f, -0.8f);
    c.speed = 60.0f;
    c.speedPerTick = 2.4f;
    c.pathIndex = 1;
    c.newOrder = 1;
    c.thought = 18;
    c.thoughtRaised = 1;
    c.savedEnergy = 500003;
    c.savedHunger = 400004;
    c.enjoyed = 1;
    c.scriptMark = 9;
    c.hungerFrozen = 1;
    c.energyFrozen = 1;
    c.hireTick = 12;
    c.surveyEndTick = 450;
    c.relationState = kRelationInLove;
    c.relationChangeTick = 800;
    c.partner = 2;
    c.relationCountdown = 7000;
    c.mayPair = 0;
    c.relationPaused = 1;
    c.noWander = 1;
    c.lookedAround = 1;
    c.surveyProspect = 0;
    return c;
}

// The sample's record of version 10, word by word.
std::vector<int32_t> SampleWords() {
    auto f = [](float v) { return static_cast<int32_t>(Bits(v)); };
    // Offsets used by the tests count from here: 5 is the slot, 8 the pending order, 37 the path
    // length. Each path point takes three words, node first and then x and y, unlike TPathPoint's
    // own order. What follows the path is at these offsets only for a path of three points, which
    // puts the walking flag at word 47.
    return {10,
            1, 2, 2, 7, 4, 900, 33,                      // states, id, slot, ticks
            0, 18, 12, 5, 18, 700001, 300002, -20, 20,   // order pending .. hunger per tick
            1, 1, 1, 3, 4,                               // active, hired, food, streaks
            1, kSkillExcavation, 4, f(30555.5f),         // first skill
            1, kSkillBrushing, 2, f(8100.25f),           // second skill
            1, 1, 1, 1, 1, 100, 200,                     // hidden, granted, pending, levelled up, radii
            3, 107, f(1764.0f), f(3137.0f), 83, f(1700.5f), f(3100.25f), 82, f(1650.0f), f(3090.0f),
            1,                                           // walking
            f(1720.75f), f(3110.5f), f(1640.0f), f(3060.0f),
            83, f(-0.6f), f(-0.8f), f(60.0f), f(2.4f), 1, 1, 18, 1, 500003, 400004,
            1, 9, 1, 1, 12, 450, kRelationInLove, 800, 2, 7000,
            0, 1, 1, 1, 0};
}

std::vector<int32_t> SaveOf(const TCharacter& c) {
    auto a = test::NewArchive();
    c.Save(a.get());
    return test::Words(*a);
}

// The same record as an older version writes it.
std::vector<int32_t> OlderWords(int32_t v) {
    std::vector<int32_t> w = SampleWords();
    w[0] = v;
    // Positions in the version-10 words: level-granted pending 32, the two levelled-up flags 33
    // and 34; from the end: survey prospect, looked around, no wander, relationship paused, may
    // pair, then the relationship countdown .. enjoyed (10) and saved hunger before them.
    const size_t end = w.size();
    // The record is cut into head (words 0 to 61), middle (62 to 72) and tail (73 to 77), so words
    // can be dropped from one part without shifting the offsets in another.
    std::vector<int32_t> tail(w.begin() + static_cast<long>(end - 5), w.end());  // may pair .. prospect
    std::vector<int32_t> middle(w.begin() + static_cast<long>(end - 16), w.begin() + static_cast<long>(end - 5));
    std::vector<int32_t> head(w.begin(), w.begin() + static_cast<long>(end - 16));
    // head ends with node .. saved energy; middle is saved hunger, then enjoyed .. countdown.
    if (v < 6) middle.erase(middle.begin());
    std::vector<int32_t> out(head);
    // Has to come before the next step: with the pending grant gone from position 32, the two
    // levelled-up flags have moved from 33 and 34 to 32 and 33.
    if (v < 7) out.erase(out.begin() + 32);
    if (v < 5) {
        // Versions 4 and older have no pending grant and keep one other value for both flags.
        out.erase(out.begin() + 32, out.begin() + 34);
        // 555 and the 666 below stand for words that a load reads past; neither may turn up in a
        // field.
        out.insert(out.begin() + 32, 555);
    }
    out.insert(out.end(), middle.begin(), middle.end());
    // In record order the tail words start at versions 4, 8, 3, 9 and 10, so each has its own
    // condition. Version 2 gets none of them; version 1 gets just the 666 and comes to 71 words
    // against the 78 of version 10.
    if (v >= 4) out.push_back(tail[0]);
    if (v >= 8) out.push_back(tail[1]);
    if (v <= 1) out.push_back(666);  // dropped
    if (v >= 3) out.push_back(tail[2]);
    if (v >= 9) out.push_back(tail[3]);
    if (v >= 10) out.push_back(tail[4]);
    return out;
}

TEST_F(CharacterTest, VersionTenRecordWordByWord) {
    EXPECT_EQ(SaveOf(Sample()), SampleWords());
    EXPECT_EQ(OlderWords(10), SampleWords()) << "the test's own builder of older records";
}

TEST_F(CharacterTest, RoundTripKeepsEveryFieldButThePendingOrderAndTheSlot) {
    TCharacter saved = Sample();
    saved.orderPending = 1;
    std::vector<int32_t> words = SaveOf(saved);
    EXPECT_EQ(words[8], 1) << "a pending order is written";
    TCharacter loaded;
    // Slot 11 differs from the 4 in the record, so a load that took over the written slot would
    // show.
    loaded.Init(11);
    auto a = test::ArchiveOf(words);
    loaded.Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(loaded.IsOrderPending(), 0) << "and not kept";
    EXPECT_EQ(loaded.GetSlot(), 11) << "the record keeps its slot";
    EXPECT_EQ(SaveOf(loaded), [] {
        std::vector<int32_t> w = SampleWords();
        w[5] = 11;
        return w;
    }());
}

TEST_F(CharacterTest, EachOlderVersionReadsExactlyItsBytes) {
    for (int32_t v = 1; v <= 10; ++v) {
        const std::vector<int32_t> words = OlderWords(v);
        TCharacter loaded;
        loaded.Init(4);
        auto a = test::ArchiveOf(words);
        loaded.Load(a.get());
        EXPECT_FALSE(a->IsDamaged()) << "version " << v;
        // One word too many or too few in a version's layout moves the read position off the end,
        // even where the fields below look right.
        EXPECT_EQ(a->GetReadPos(), a->GetSize()) << "version " << v;
        const TCharacter fresh = [] {
            TCharacter c;
            c.Init(4);
            return c;
        }();
        const TCharacter sample = Sample();
        EXPECT_EQ(loaded.levelGrantedPending, v >= 7 ? 1 : fresh.levelGrantedPending) << v;
        EXPECT_EQ(loaded.firstLevelledUp, v >= 5 ? 1 : 0) << v;
        EXPECT_EQ(loaded.savedHunger, v >= 6 ? sample.savedHunger : fresh.savedHunger) << v;
        EXPECT_EQ(loaded.mayPair, v >= 4 ? sample.mayPair : fresh.mayPair) << v;
        EXPECT_EQ(loaded.relationPaused, v >= 8 ? 1 : 0) << v;
        EXPECT_EQ(loaded.noWander, v >= 3 ? 1 : 0) << v;
        EXPECT_EQ(loaded.lookedAround, v >= 9 ? 1 : 0) << v;
        EXPECT_EQ(loaded.surveyProspect, v >= 10 ? 0 : 1) << v;
        EXPECT_EQ(loaded.relationCountdown, 7000) << v;
        EXPECT_EQ(loaded.pathLength, 3) << v;
        EXPECT_EQ(loaded.path[2].node, 82) << v;
        EXPECT_EQ(loaded.GetPos(), sample.GetPos()) << v;
    }
}

TEST_F(CharacterTest, DamagedRecordsAreRefused) {
    struct Case { const char* name; size_t word; int32_t value; };
    // The word numbers are offsets into SampleWords, and each case changes one word of an
    // otherwise good record. 0x7FC00000 is the bit pattern of a NaN, for which both < and > are
    // false, so a range check has to be written in a way that refuses it.
    const Case kCases[] = {
        {"a state of 31", 2, 31},
        {"an id of 30", 4, 30},
        {"a carried item of 97", 9, 97},
        {"a target map object of 100", 10, 100},
        {"a target building of 30", 11, 30},
        {"energy above the scale", 13, kMeterFull + 1},
        {"a skill level of 11", 24, 11},
        {"a path of 538 points", 37, 538},
        {"a path of -1 points", 37, -1},
        {"a path node of 536", 38, 536},
        {"a path x that is no number", 39, 0x7FC00000},
        {"a position far off the map", 48, static_cast<int32_t>(Bits(1.0e9f))},
        {"a node of 536", 52, 536},
        {"a path index of -1", 57, -1},
        {"a thought of 37", 59, 37},
        {"a relationship state of 5", 69, 5},
        {"a partner slot of 25", 71, 25},
    };
    for (const Case& c : kCases) {
        std::vector<int32_t> words = SampleWords();
        ASSERT_LT(c.word, words.size()) << c.name;
        words[c.word] = c.value;
        TCharacter loaded;
        loaded.Init(4);
        auto a = test::ArchiveOf(words);
        loaded.Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        // Even a refused record must leave a length that fits the path array, so that code going
        // through the path stays inside it.
        EXPECT_LE(loaded.pathLength, kMaxPathPoints) << c.name;
    }
}

}  // namespace
