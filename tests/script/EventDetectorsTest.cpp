// The event detectors on a new game's camp, evaluated by the camp screen's own frames: each
// event fires once, on the frame its condition comes about through the simulation's operations,
// with its parameter, and not on the next; the edge cases of the detectors' memories; the
// section's words, a save that loads back the same, and the loads that are refused.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>

#include "puzzles/Puzzles.h"
#include "script/Hints.h"
#include "script/Tutorial.h"
#include "sim/CampState.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "tests/script/CampScriptFixture.h"
#include "tests/script/SaveInts.h"
#include "ui/FortunePopup.h"
#include "ui/Selection.h"

namespace {

using script_test::CampScriptTest;

constexpr int32_t N = kNone;

// The helpers name puzzle buildings by the puzzle's order, while the events report pool slots;
// PuzzleSlot turns one into the other.
class EventDetectors : public CampScriptTest {
protected:
    // The selection is shared by the whole process and the base class does not reset it, so it is
    // dropped here, before the camp is left.
    void TearDown() override {
        TSelection::Reset();
        CampScriptTest::TearDown();
    }
    static TCharacter* Slot(int32_t s) { return TCharacters::Get(s); }
    static TBuilding* PuzzleBuilding(int32_t order) { return TBuildings::FindById(GetPuzzleBuildingByOrder(order)); }
    static int32_t PuzzleSlot(int32_t order) {
        int32_t slot = N;
        TBuildings::FindById(GetPuzzleBuildingByOrder(order), &slot);
        return slot;
    }
    static void SwitchPuzzleBuilding(int32_t order, int32_t state) {
        SwitchPuzzleBuildingById(GetPuzzleBuildingByOrder(order), state);
    }
    // The items of a puzzle building of either kind.
    static std::vector<int32_t> PuzzleItems(int32_t order) {
        // As gives null for the other kind, so one of the two assignments fills the list. The
        // order must belong to a building that stands on the camp.
        const TBuilding* b = PuzzleBuilding(order);
        std::vector<int32_t> items;
        if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) items.assign(p->items, p->items + p->itemCount);
        if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) items.assign(p->items, p->items + p->itemCount);
        return items;
    }
    // A find of a dig site that no building owns.
    static int32_t PlainItem() {
        // The answer changes as finds move: once the item returned has left the hidden state, the
        // next call gives another one. A case that needs the same item twice has to ask before
        // moving it.
        for (int32_t i = 0; i < kItemCount; ++i) {
            const TItem* item = TItems::Get(i);
            if (!item->HasOwnerBuilding() && item->GetId() != kPickupItemId && item->GetId() != kFlowerItemId &&
                item->GetLocationKind() == kItemHidden)
                return i;
        }
        return N;
    }
    static void LevelUpFirstSkill(TCharacter* c) {
        // The bound ends the loop if the skill does not level up, so the case fails on its
        // expectation instead of hanging.
        for (int i = 0; i < 100000 && !c->FirstSkillLevelledUp(); ++i) c->GainFirstSkillExperience();
    }
};

// One row of the event table. The setup runs before the quiet frames, the change brings the event
// about, and param names the expected parameter. All three are functions because the pools are
// filled anew for each row, so a slot looked up while the table is built could belong to another
// camp.
struct EventCase {
    const char* name;
    int32_t event;
    std::function<void()> setup;
    std::function<void()> change;
    std::function<int32_t()> param;
};

TEST_F(EventDetectors, EachEventFiresOnceWithItsParameter) {
    auto zero = [] { return 0; };
    auto nothing = [] {};
    auto one = [] { Make(0, 107); };
    // The inner lambda captures by value, as it is called long after the outer one has returned.
    auto thought = [](int32_t t) { return [t] { Slot(0)->SetThought(t); }; };
    auto relation = [](int32_t r) {
        return [r] {
            Slot(0)->SetRelation(1, r);
        };
    };
    auto two = [] {
        Make(0, 107);
        Make(1, 108);
    };
    auto withSkill = [](int32_t k) { return [k] { Make(0, 107, k); }; };
    // The first skill is chosen to differ from the hidden one: cooking normally, surveying when
    // cooking itself is hidden. For brushing the character has cooking first and a hidden brushing
    // of level 2, and revealing that is the whole change.
    auto withHiddenSecond = [](int32_t k) {
        return [k] { Make(0, 107, k == kSkillCooking ? kSkillSurveying : kSkillCooking)->SetSecondSkill(k, 2, 1); };
    };
    auto levelUp = [this] { LevelUpFirstSkill(Slot(0)); };
    auto reveal = [] { Slot(0)->SetSecondSkillHidden(0); };
    const EventCase kCases[] = {
        {"collection started", 0, nothing, [] { TCollections::Get(2)->SetStarted(1); }, [] { return 2; }},
        {"collection completed", 1,
         [] { TCollections::Get(4)->SetStarted(1); },
         [] {
             const TCollection* c = TCollections::Get(4);
             // The items are stored with no frame between them, so the collection goes from
             // incomplete to complete within one evaluation. It was started in the setup, which
             // keeps its start out of the frame under test.
             for (int32_t i = 0; i < c->GetItemCount(); ++i) TItems::Get(c->GetItem(i))->MoveTo(kItemStored, 0);
         },
         [] { return 4; }},
        {"a pickup spot offers its find", 2, nothing,
         [] {
             TPickupSpot* s = TMapObjects::Get(ObjectSlotOfType(kObjectPickupSpot))->As<TPickupSpot>();
             s->SetNextState(kPickupOffering);
             s->SwitchState();
         },
         [] { return ObjectSlotOfType(kObjectPickupSpot); }},
        // Its box would open over the camp and hold the next frame.
        {"a fortune told", 3, [] { TFortunePopup::SetSuppressed(1); },
         [] { TBuildings::Get(BuildingSlotOfType(kBuildingFortuneTeller))->As<TFortuneTeller>()->Visit(); },
         [] { return BuildingSlotOfType(kBuildingFortuneTeller); }},
        {"the dog shows a find", 4, [] { MakeDog(); },
         [] {
             // At an open dig site it has not been told about yet.
             TWalker* dog = TWalkers::Get(0);
             // The search stops at the first open site and does not replace a target the dog
             // already has.
             for (int32_t i = 0; i < TMapObjects::Count() && dog->target == N; ++i)
                 if (TMapObjects::Get(i)->GetType() == kObjectDigSite && !TMapObjects::Get(i)->IsClosed()) dog->target = i;
             dog->ForceState(kWalkerFound);
         },
         zero},
        {"the dog wants attention", 5, [] { MakeDog(); }, [] { TWalkers::Get(0)->ForceState(kWalkerNeedsAttention); },
         zero},
        {"a dig site discovered", 6, nothing,
         [] { TMapObjects::Get(ObjectSlotOfType(kObjectDigSite, 3))->GetDigSite()->SetDiscovered(1, 0); },
         [] { return ObjectSlotOfType(kObjectDigSite, 3); }},
        {"a find lying", 7, nothing, [this] { TItems::Get(PlainItem())->MoveTo(kItemLying, ObjectIdOfType(kObjectDigSite)); },
         [this] { return PlainItem(); }},
        {"a find to brush", 8, nothing,
         [] { TItems::Get(5)->MoveTo(kItemBrushing, ObjectIdOfType(kObjectBrushingTable)); }, [] { return 5; }},
        {"a find to analyze", 9, nothing,
         [] { TItems::Get(6)->MoveTo(kItemAnalyzing, ObjectIdOfType(kObjectAnalyzingTable)); }, [] { return 6; }},
        {"a find identified", 10, nothing, [] { TItems::Get(7)->MoveTo(kItemStored, 0); }, [] { return 7; }},
        {"the food store empty", 11, nothing,
         [] {
             TFoodStore* s = TBuildings::Get(BuildingSlotOfType(kBuildingFoodStore))->As<TFoodStore>();
             while (s->GetPortions() > 0) s->TakePortion();
         },
         [] { return BuildingSlotOfType(kBuildingFoodStore); }},
        {"a second character arrives", 12, one, [] { Make(3, 108); }, [] { return 1; }},
        {"exhausted", 13, two, [] { Slot(1)->SetEnergy(0); }, [] { return 1; }},
        {"at the hunger cap", 14, two, [] { Slot(1)->SetHunger(kMeterFull); }, [] { return 1; }},
        {"hired", 16, two,
         [] {
             Slot(1)->machine.totalTicks = 40;
             Slot(1)->Hire();
         },
         [] { return 1; }},
        {"a skill levelled up", 17, one, levelUp, zero},
        {"a level granted", 18, withHiddenSecond(kSkillBrushing), reveal, zero},
        {"a puzzle building restored", 19, nothing, [this] { SwitchPuzzleBuilding(0, kPuzzleRestored); },
         [this] { return PuzzleSlot(0); }},
        {"a puzzle building finished", 20, nothing, [this] { SwitchPuzzleBuilding(1, kPuzzleFinished); },
         [this] { return PuzzleSlot(1); }},
        {"a puzzle building found", 21,
         [this] {
             // With every puzzle building blocked, none can be waiting for survey during the quiet
             // frames. One that was would keep the detector holding, and opening building 2 would
             // then not fire it.
             for (int32_t order = 0; order < kPuzzleCount; ++order) PuzzleBuilding(order)->SetBlocked(1);
         },
         [this] {
             PuzzleBuilding(2)->SetBlocked(0);
             PuzzleBuilding(2)->SetEnabled(1);
         },
         [this] { return PuzzleSlot(2); }},
        {"a puzzle building's items all placed", 22,
         [this] {
             // The building is opened in the setup so that storing its items is the one thing that
             // changes.
             PuzzleBuilding(0)->SetBlocked(0);
             PuzzleBuilding(0)->SetEnabled(1);
         },
         [this] {
             for (int32_t item : PuzzleItems(0)) TItems::Get(item)->MoveTo(kItemStored, 0);
         },
         [this] { return PuzzleSlot(0); }},
        // The current goal and the queue are seen apart: each way in and out is a row.
        {"a goal ended: the current one cleared", 23, [] { TTutorial::SetCurrent(5); }, [] { TTutorial::ClearCurrent(); },
         [] { return 5; }},
        {"a goal ended: a queued one removed", 23,
         [] {
             // Two goals are queued and the first is removed, so the parameter has to name the
             // goal that went, 7, and not the 9 that remains.
             TTutorial::Push(7);
             TTutorial::Push(9);
         },
         [] { TTutorial::Remove(7); }, [] { return 7; }},
        {"a goal added: the current one set", 24, nothing, [] { TTutorial::SetCurrent(5); }, [] { return 5; }},
        {"a goal added: one queued", 24, [] { TTutorial::Push(9); }, [] { TTutorial::Push(7); }, [] { return 7; }},
        {"selected", 25, two, [] { TSelection::SetSelected(1); }, [] { return 1; }},
        // In play: the camp drops the selection of a character taken out of it.
        {"picked up after a while", 26,
         [] {
             // The selection is made before the 15 quiet frames, which takes it past the 12 frames
             // in which a pick is no news.
             Make(0, 107, 1, N, false);
             TSelection::SetSelected(0);
         },
         [] { TSelection::StartPicking(); }, zero},
        {"put down", 27,
         [] {
             // The pick starts before the quiet frames, so what the tested frame sees is its end,
             // brought about by an order without a target.
             Make(0, 107, 1, N, false);
             TSelection::SetSelected(0);
             TSelection::StartPicking();
         },
         [] { TSelection::OrderSelected(N, N, N); }, zero},
        {"a new task", 28, one, thought(kThoughtAccepted), zero},
        {"refused", 29, one, thought(kThoughtLowSkill), zero},
        {"refused: nothing of interest", 29, one, thought(kThoughtNothingInteresting), zero},
        {"done", 30, one, thought(kThoughtDone), zero},
        {"sleepy", 31, one, thought(kThoughtSleepy), zero},
        {"hungry", 32, one, thought(kThoughtHungry), zero},
        {"frustrated", 33, one, thought(27), zero},
        {"the zone changed", 36, nothing, [] { TCampState::OpenZone(2); }, [] { return 2; }},
        {"thinking of someone", 37, two, relation(kRelationThinkingOf), zero},
        {"in love", 38, two, relation(kRelationInLove), zero},
        {"brokenhearted", 40, two, relation(kRelationBrokenhearted), zero},
        {"the money rose", 41, nothing, [] { TCampState::AddMoney(10); }, zero},
        {"surveying levelled up", 42, withSkill(kSkillSurveying), levelUp, zero},
        {"excavation levelled up", 43, withSkill(kSkillExcavation), levelUp, zero},
        {"brushing levelled up", 44, withSkill(kSkillBrushing), levelUp, zero},
        {"analyzing levelled up", 45, withSkill(kSkillAnalyzing), levelUp, zero},
        {"cooking levelled up", 46, withSkill(kSkillCooking), levelUp, zero},
        {"surveying granted", 47, withHiddenSecond(kSkillSurveying), reveal, zero},
        {"excavation granted", 48, withHiddenSecond(kSkillExcavation), reveal, zero},
        {"brushing granted", 49, withHiddenSecond(kSkillBrushing), reveal, zero},
        {"analyzing granted", 50, withHiddenSecond(kSkillAnalyzing), reveal, zero},
        {"cooking granted", 51, withHiddenSecond(kSkillCooking), reveal, zero},
    };
    // Every row gets its own camp from the same seed, so the rows do not depend on their order and
    // nothing a change leaves behind reaches the next one.
    for (const EventCase& c : kCases) {
        NewCamp();
        // The row with the fortune sets this flag, and it would otherwise stay set for the rows
        // after it. It must be cleared before the setup, which may set it.
        TFortunePopup::SetSuppressed(0);
        c.setup();
        // Fifteen frames let whatever the setup itself raised pass, and are long enough for a
        // selection made there to count as an old one.
        Step(15);
        ASSERT_EQ(THints::Fired(c.event), 0) << c.name << ": fired before its change";
        // Read after the setup but before the change. For the find that is lying, PlainItem would
        // name a different item once the change has moved the first.
        const int32_t param = c.param();
        c.change();
        Step();
        EXPECT_EQ(THints::Fired(c.event), 1) << c.name;
        EXPECT_EQ(THints::GetParam(c.event), param) << c.name;
        // The result belongs to one evaluation: the next one takes back both the flag and the
        // parameter, even though the changed thing is still as the change left it.
        Step();
        EXPECT_EQ(THints::Fired(c.event), 0) << c.name << ": fired twice";
        EXPECT_EQ(THints::GetParam(c.event), N) << c.name;
    }
}

TEST_F(EventDetectors, ANewGamesBuildingsWaitingForSurveyAreNewsOnlyFromTheSecondEvaluation) {
    PuzzleBuilding(0)->SetBlocked(0);
    PuzzleBuilding(0)->SetEnabled(1);
    // The camp's own frames have already evaluated the detectors. Init sets the count of
    // evaluations back to zero; without it the first call below would not be a first evaluation.
    THints::Init();
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(21), 0);
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(21), 1);
    EXPECT_EQ(THints::GetParam(21), PuzzleSlot(0));
}

// A detector fires when it goes from not holding to holding, not once for each building. While
// building 0 keeps it holding, a second restored building goes unreported.
TEST_F(EventDetectors, ADetectorThatStillHoldsDoesNotFireForASecondThing) {
    Step(3);
    SwitchPuzzleBuilding(0, kPuzzleRestored);
    Step();
    EXPECT_EQ(THints::Fired(19), 1);
    SwitchPuzzleBuilding(1, kPuzzleRestored);
    Step();
    EXPECT_EQ(THints::Fired(19), 0) << "the first still holds";
    // The detector looks at a building's last switch: both switched on again, it lets go once.
    SwitchPuzzleBuilding(0, kPuzzleRestored);
    // Switching a building to the state it already has makes its previous and current state equal,
    // so it no longer counts as just restored. Both have to be switched again, since either one
    // alone would keep the detector holding and hide building 2.
    SwitchPuzzleBuilding(1, kPuzzleRestored);
    Step();
    EXPECT_EQ(THints::Fired(19), 0);
    SwitchPuzzleBuilding(2, kPuzzleRestored);
    Step();
    EXPECT_EQ(THints::Fired(19), 1);
    EXPECT_EQ(THints::GetParam(19), PuzzleSlot(2));
}

TEST_F(EventDetectors, MoneyGoingDownIsSeenWithoutAnEvent) {
    Step(2);
    // The frame after the spending matters. Without it the detector would see a single loss of 30
    // and stay silent, instead of a loss of 50 followed by a gain of 20.
    TCampState::SpendMoney(50);
    Step();
    EXPECT_EQ(THints::Fired(41), 0);
    TCampState::AddMoney(20);  // still below where it was, above what was seen
    Step();
    EXPECT_EQ(THints::Fired(41), 1);
}

// The evaluations are called directly and no frame is run, so the state that entering or leaving a
// puzzle asks for can be overwritten before it takes effect.
TEST_F(EventDetectors, OpeningAPuzzleAndSolvingItFireOnce) {
    Step(2);
    TPuzzles::Enter(0, &g_application);
    g_application.SetNextState(StateGame);  // the detectors' own evaluation, without the puzzle screen
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(34), 1);
    EXPECT_EQ(THints::GetParam(34), 0);
    EXPECT_EQ(THints::Fired(35), 0);
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(34), 0);
    TPuzzles::Finish(1, &g_application);
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(35), 1);
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(35), 0);
    // Leaving the puzzle is not an opening, so the detector for it stays silent.
    TPuzzles::Leave(&g_application);
    g_application.SetNextState(StateGame);
    THints::EvaluateEvents(&g_application);
    EXPECT_EQ(THints::Fired(34), 0);
}

TEST_F(EventDetectors, TheSelectionAsTheNoticesSeeIt) {
    // Characters made here are held inactive unless told otherwise, so the world's ticks do not
    // wake this one before its row.
    Make(0, 107)->JumpTo(kCharacterSleepingState);
    Make(21, 108);  // a scene character
    Make(3, 82, 1, N, false);  // in play: the camp drops the selection of one taken out of it
    Step(2);
    struct Case {
        const char* name;
        int32_t slot;
        int32_t fires;
    };
    const Case kCases[] = {
        {"a sleeper counts as nobody", 0, 0},
        {"so does a scene character", 1, 0},
        {"a character", 2, 1},
        {"the same again", 2, 0},
        {"nobody", N, 0},
    };
    // The rows run in order on one camp, and each is judged against the selection the row before
    // it left. The second row for slot 2 is silent because the first one was already seen.
    for (const Case& c : kCases) {
        TSelection::SetSelected(c.slot);
        Step();
        EXPECT_EQ(THints::Fired(25), c.fires) << c.name;
    }
    // A pick right after selecting is no news; one after 13 frames is.
    TSelection::SetSelected(2);
    // Five frames and the one after the pick make six since the selection, well within the 12.
    Step(5);
    TSelection::StartPicking();
    Step();
    EXPECT_EQ(THints::Fired(26), 0) << "picked up within 12 frames of selecting";
    // The first pick has to end before another can start. The 13 frames that follow come on top of
    // the earlier six, so the second pick is clearly past the limit.
    TSelection::OrderSelected(N, N, N);
    Step(13);
    TSelection::StartPicking();
    Step();
    EXPECT_EQ(THints::Fired(26), 1);
}

// Scene characters are no arrivals. The hiring detector sets the characters seen to the pool's
// count every frame, so while a scene character stays in the pool it takes the place of the next
// arrival; once it left, an arrival is news again.
TEST_F(EventDetectors, ScenesCharactersAreNoNewArrivals) {
    Step(2);
    // With an empty pool at the start, the scene character raises the characters seen to 1. The
    // arrival of 4 then makes one ordinary character against 1 seen, which is no rise.
    const int32_t actor = TCharacters::IndexOfId(Make(22, 107)->GetId());
    Step();
    EXPECT_EQ(THints::Fired(12), 0);
    Make(4, 108);
    Step();
    EXPECT_EQ(THints::Fired(12), 0) << "counted against the scene character still in the pool";
    // The later arrival goes first, so the slot kept in actor still names the scene character when
    // its turn comes.
    TCharacters::Remove(TCharacters::IndexOfId(4));
    TCharacters::Remove(actor);
    // This frame brings the characters seen down to 0. Without it the old count would still stand,
    // and the same character coming back would not be news.
    Step();
    Make(4, 108);
    Step();
    EXPECT_EQ(THints::Fired(12), 1);
    EXPECT_EQ(THints::GetParam(12), 0) << "one character that is not a scene character";
}

// ---- the section ----

TEST_F(EventDetectors, TheSectionOfANewWorld) {
    // Init gives the detectors the memories of a new world, whatever the camp's frames have put
    // there. The length is 2 words of header, 3 for each of the 52 events, the evaluation count,
    // the memory count, 20 pairs of collection memories and 14 single words: 2 + 156 + 2 + 40 + 14
    // = 214.
    THints::Init();
    const test::Ints w = test::SavedInts(THints::SaveDetectors);
    ASSERT_EQ(w.size(), 214u);
    EXPECT_EQ(w[0], 2) << "version";
    EXPECT_EQ(w[1], kEventCount);
    for (int32_t i = 2; i < 2 + 3 * kEventCount; ++i) EXPECT_EQ(w[i], 0) << "triple word " << i;
    const size_t c = 2 + 3 * kEventCount;
    EXPECT_EQ(w[c], 0) << "evaluations";
    EXPECT_EQ(w[c + 1], 20) << "collection memories";
    // Past the 40 words of collection memories, so the tail is words 200 to 213. Its two lists are
    // empty here and take up just their counts.
    const size_t rest = c + 2 + 40;
    const test::Ints tail(w.begin() + static_cast<long>(rest), w.end());
    // visits, reported count, goal seen, queued count, characters seen, selection seen, picking
    // seen, not picking seen, tracked selection, frames, puzzle open, puzzle solved, zone, money
    EXPECT_EQ(tail, (test::Ints{0, 0, N, 0, 0, N, 0, 1, N, 0, 0, 0, N, TCampState::GetMoney()}));
}

TEST_F(EventDetectors, SavedMemoriesLoadBackTheSame) {
    Make(0, 107);
    TCollections::Get(1)->SetStarted(1);
    SwitchPuzzleBuilding(0, kPuzzleRestored);
    PuzzleBuilding(3)->SetBlocked(0);
    PuzzleBuilding(3)->SetEnabled(1);
    for (int32_t item : PuzzleItems(3)) TItems::Get(item)->MoveTo(kItemStored, 0);
    TSelection::SetSelected(0);
    // The changes above reach the detectors' memories when the frames evaluate them, so the save
    // has to wait for these.
    Step(4);
    const test::Ints saved = test::SavedInts(THints::SaveDetectors);
    // Each collection takes two words after the memory count, so collection 1 starts at 158 + 2 +
    // 2 = 162.
    EXPECT_EQ(saved[2 + 3 * kEventCount + 2 + 2], 1) << "collection 1's started memory";
    // The memories are wiped first, so that the equality below can come from the load alone.
    THints::Init();
    std::unique_ptr<TSaveArchive> a = test::ArchiveOf(saved);
    THints::LoadDetectors(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(test::SavedInts(THints::SaveDetectors), saved);
}

TEST_F(EventDetectors, ALoadThatDoesNotFitIsRefusedWhole) {
    Step(3);
    const test::Ints good = test::SavedInts(THints::SaveDetectors);
    // With 52 events the counter is word 158, visits 200 and the reported count 201. The offsets
    // from there on hold because the reported and queued lists are both empty; an entry in either
    // would push the later words back.
    const int32_t triples = 2, counter = triples + 3 * kEventCount, visits = counter + 2 + 40;
    const int32_t reported = visits + 1;  // its count; the list is empty
    struct Case {
        const char* name;
        int32_t at;
        int32_t value;
    };
    const Case kCases[] = {
        {"another number of events", 1, 51},
        {"a previous result of 2", triples, 2},
        {"a current result of -1", triples + 1, -1},
        {"negative evaluations", counter, -3},
        {"another number of collection memories", counter + 1, 13},
        {"a started memory of 2", counter + 2, 2},
        {"more reported buildings than the list holds", reported, 17},
        {"a reported building past the pool", reported, 1},  // the count 1 makes the next word the slot
        {"a goal seen past the goals", reported + 1, 49},
        {"more queued goals seen than the list holds", reported + 2, 7},
        {"a selection seen past the pool", reported + 4, 25},
        {"a picking memory of 2", reported + 5, 2},
        {"a tracked selection of -1", reported + 7, -1},
        {"negative frames since the selection", reported + 8, -1},
        {"a zone seen past the zones", reported + 11, 9},
    };
    for (const Case& c : kCases) {
        test::Ints words = good;
        words[static_cast<size_t>(c.at)] = c.value;
        // A count of 1 promises one slot, so a word is inserted for it. The words behind it stay
        // in step, and the slot 30 is what gets the section refused.
        if (std::string(c.name) == "a reported building past the pool") words.insert(words.begin() + reported + 1, 30);
        // The good section was saved after some frames, so its evaluation count differs from that
        // of freshly reset detectors. A load that copied some words before refusing would show in
        // the comparison.
        THints::Init();
        const test::Ints before = test::SavedInts(THints::SaveDetectors);
        std::unique_ptr<TSaveArchive> a = test::ArchiveOf(words);
        THints::LoadDetectors(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        EXPECT_EQ(test::SavedInts(THints::SaveDetectors), before) << c.name << ": nothing laid over the detectors";
    }
    // The cut takes the last three words: the puzzle solved memory, the zone and the money.
    test::Ints cut(good.begin(), good.end() - 3);
    std::unique_ptr<TSaveArchive> a = test::ArchiveOf(cut);
    THints::LoadDetectors(a.get());
    EXPECT_TRUE(a->IsDamaged()) << "a section cut short";
}

// The reported list's sixteen places taken (as a load can leave them): a building whose items
// are all placed is not added, logged once, and the detector holds on it, so it fires once.
TEST_F(EventDetectors, AFullReportedListTakesNoMoreAndFiresOnce) {
    Step(3);
    test::Ints words = test::SavedInts(THints::SaveDetectors);
    const int32_t reported = 2 + 3 * kEventCount + 2 + 40 + 1;
    ASSERT_EQ(words[static_cast<size_t>(reported)], 0);
    words[static_cast<size_t>(reported)] = 16;
    test::Ints slots;
    // Any sixteen slots will do except that of building 0, which must not already count as
    // reported.
    for (int32_t s = 0; s < kMaxBuildings && slots.size() < 16; ++s)
        if (s != PuzzleSlot(0)) slots.push_back(s);
    words.insert(words.begin() + reported + 1, slots.begin(), slots.end());
    std::unique_ptr<TSaveArchive> a = test::ArchiveOf(words);
    THints::LoadDetectors(a.get());
    ASSERT_FALSE(a->IsDamaged());
    PuzzleBuilding(0)->SetBlocked(0);
    PuzzleBuilding(0)->SetEnabled(1);
    for (int32_t item : PuzzleItems(0)) TItems::Get(item)->MoveTo(kItemStored, 0);
    Step();
    EXPECT_EQ(THints::Fired(22), 1);
    EXPECT_EQ(THints::GetParam(22), PuzzleSlot(0));
    // The building found no place in the list, so it still looks unreported on each frame. It is
    // the detector holding on it that keeps the event from firing again, and the log from
    // repeating its line.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(THints::Fired(22), 0) << "frame " << i;
    }
    const std::string log = test::ReadFile(GetLogPath());
    EXPECT_EQ(script_test::Occurrences(log, "the 16 reported puzzle buildings are all taken"), 1) << log;
}

// The detectors keep what they found in the pools between evaluations (the records of the
// puzzle buildings, pickup spots and dig sites, the items and sites seen recently) and look
// again only where a pool reports a change. Over a run of random changes, with zero to two
// world ticks a frame, and a new game in the middle, every event that rests on those findings
// fires as a whole look over the pools says, with its parameter.
TEST_F(EventDetectors, KeptFindingsAnswerAsAWholeLookDoes) {
    using TLook = std::function<int32_t()>;  // the first slot that shows it, or none
    // The lowest slot wins, and that is the parameter the detector has to report when several
    // objects hold at once.
    auto firstObject = [](auto holds) {
        return [holds] {
            for (int32_t i = 0; i < TMapObjects::Count(); ++i)
                if (holds(*TMapObjects::Get(i))) return i;
            return N;
        };
    };
    auto entered = [](int32_t kind) {
        return [kind] {
            for (int32_t i = 0; i < kItemCount; ++i)
                if (TItems::Get(i)->EnteredRecently(kind)) return i;
            return N;
        };
    };
    auto firstPuzzle = [](auto holds) {
        return [holds] {
            for (int32_t i = 0; i < TBuildings::Count(); ++i) {
                const TBuilding* b = TBuildings::Get(i);
                if (b->GetType() != kBuildingPuzzle && b->GetType() != kBuildingPuzzle2) continue;
                if (holds(*b)) return i;
            }
            return N;
        };
    };
    // True from the switch into the state until the building is switched again, even if that next
    // switch is to the same state.
    auto reached = [](int32_t state) {
        return [state](const TBuilding& b) { return b.GetPreviousState() != state && b.GetState() == state; };
    };
    int32_t evaluations = 0;
    const std::pair<int32_t, TLook> kLooks[] = {
        {2, firstObject([](const TMapObject& o) {
             const TPickupSpot* s = o.As<TPickupSpot>();
             return s && s->GetState() == kPickupOffering;
         })},
        {6, firstObject([](const TMapObject& o) {
             const TDigSite* s = o.As<TDigSite>();
             return s && s->WasJustDiscovered();
         })},
        {7, entered(kItemLying)},
        {8, entered(kItemBrushing)},
        {9, entered(kItemAnalyzing)},
        {10, entered(kItemStored)},
        {19, firstPuzzle(reached(kPuzzleRestored))},
        {20, firstPuzzle(reached(kPuzzleFinished))},
        {21, [&] {
             // The first evaluation after Init does not report buildings waiting for survey, so
             // the model is silent for it too.
             if (evaluations < 1) return N;
             return firstPuzzle([](const TBuilding& b) {
                 return !b.GetBlocked() && b.GetEnabled() && b.GetState() == kPuzzleWaitingForSurvey;
             })();
         }},
    };
    // The fixed seed makes the same changes come back on the next run, so a failure reported for a
    // frame can be repeated.
    std::mt19937 rng(7);
    auto pick = [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    // The two arrays are read with the same index: a brushing item goes to the brushing table, an
    // analyzing one to the analyzing table, the other three kinds to a dig site. An entry added to
    // one needs its partner in the other and a larger pick.
    const int32_t kItemKinds[] = {kItemLying, kItemCarried, kItemBrushing, kItemAnalyzing, kItemStored};
    const int32_t kTableTypes[] = {kObjectDigSite, kObjectDigSite, kObjectBrushingTable, kObjectAnalyzingTable, kObjectDigSite};
    const std::function<void()> kChanges[] = {
        [&] {
            const int32_t k = pick(5);
            TItems::Get(pick(kItemCount))->MoveTo(kItemKinds[k], ObjectIdOfType(kTableTypes[k]));
        },
        [&] { TMapObjects::Get(ObjectSlotOfType(kObjectDigSite, pick(8)))->GetDigSite()->SetDiscovered(pick(2), 0); },
        [&] {
            TPickupSpot* s = TMapObjects::Get(ObjectSlotOfType(kObjectPickupSpot))->As<TPickupSpot>();
            s->SetNextState(pick(2) ? kPickupOffering : kPickupWaiting);
            s->SwitchState();
        },
        [&] { SwitchPuzzleBuilding(pick(kPuzzleCount), pick(kPuzzleBuildingStateCount)); },
        [&] {
            // The two flags are drawn apart, so a building also passes through the mixed states,
            // where it must not count as waiting for survey.
            TBuilding* b = PuzzleBuilding(pick(kPuzzleCount));
            b->SetBlocked(pick(2));
            b->SetEnabled(pick(2));
        },
        [] {},
        [] {},
    };
    // The model's memory: whether each event held at the last evaluation. An event is due when it
    // holds now and did not then.
    bool held[kEventCount] = {};
    int32_t fired[kEventCount] = {};
    // The model and the detectors have to be reset together, or the first comparison would set new
    // memories against old ones.
    auto start = [&] {
        THints::Init();
        evaluations = 0;
        for (bool& h : held) h = false;
    };
    start();
    for (int32_t frame = 0; frame < 1200; ++frame) {
        // The new camp fills the pools again, so records kept from the old one must be dropped.
        // The reset comes after NewCamp because that already runs a camp frame, which evaluates
        // the detectors.
        if (frame == 600) {
            NewCamp();
            start();
        }
        // Zero to two changes a frame. The 7 is the length of kChanges, its two empty entries
        // included, and has to follow it.
        for (int32_t n = pick(3); n > 0; --n) kChanges[pick(7)]();
        // With no tick, two evaluations see the same world time; with two, the world moves on
        // unseen between them.
        for (int32_t n = pick(3); n > 0; --n) TWorld::Tick(&g_application);
        // Filled just for the events in kLooks; the other entries stay uninitialised and are not
        // read.
        int32_t expected[kEventCount];
        // The searches run before the evaluation and before the count is raised, so the model and
        // the detectors judge the same pools at the same point.
        for (const auto& look : kLooks) expected[look.first] = look.second();
        THints::EvaluateEvents(&g_application);
        ++evaluations;
        for (const auto& look : kLooks) {
            const int32_t e = look.first;
            const bool holds = expected[e] != N;
            const bool fires = holds && !held[e];
            held[e] = holds;
            fired[e] += fires ? 1 : 0;
            // An ASSERT, since after one disagreement the held flags no longer match the detectors
            // and each later frame could fail for the same cause.
            ASSERT_EQ(THints::Fired(e), fires ? 1 : 0) << "event " << e << ", frame " << frame;
            ASSERT_EQ(THints::GetParam(e), fires ? expected[e] : N) << "event " << e << ", frame " << frame;
        }
    }
    // Agreement on silence proves little, so each event must also have fired at least six times in
    // the 1200 frames.
    for (const auto& look : kLooks) EXPECT_GT(fired[look.first], 5) << "event " << look.first << " fired too seldom";
}

}  // namespace
