// The tutorial goals: the record's operations (the queue's bound, Remove's scan), the goal
// table against the localization's keys, each camera-action kind on the real camp, the goals'
// script actions, the click that condition 65 sees in its own frame only, and the section.
#include <gtest/gtest.h>

#include "app/ScriptScreenTable.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/SaveArchive.h"
#include "engine/Localization.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "tests/script/CampSceneFixture.h"
#include "tests/script/SaveInts.h"
#include "ui/MarkerTables.h"

namespace {

using scene_test::CampSceneTest;

// TTutorial is called through its class, with no object, so its state outlives a test; that is why
// the tests without a fixture start with Reset or QueueOf. The copy goes through the public
// getters, front to back, so one comparison checks count, order and contents.
std::vector<int32_t> Queue() {
    std::vector<int32_t> q;
    for (int32_t i = 0; i < TTutorial::GetQueueCount(); ++i) q.push_back(TTutorial::GetQueued(i));
    return q;
}

// Reset also drops the current goal, so a test that wants one calls SetCurrent after this. Filling
// goes through Push, whose limits apply: a sixteenth goal or one outside the table is left out.
void QueueOf(const std::vector<int32_t>& goals) {
    TTutorial::Reset();
    for (int32_t g : goals) TTutorial::Push(g);
}

// Pins the exact result of Remove's single forward pass. Taking out an entry moves the rest down
// one place, and the scan then goes on to the next place without testing what moved in. With {3,
// 3, 3}, place 0 goes and leaves {3, 3}, place 1 goes and leaves {3}, and the scan has reached the
// end.
TEST(Tutorial, RemoveScansOnceAndKeepsTheOrder) {
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int32_t goal;
        std::vector<int32_t> after;
    };
    const Case kCases[] = {
        {"the only entry", {3}, 3, {}},
        {"the others keep their order", {1, 3, 2}, 3, {1, 2}},
        {"copies apart both go", {3, 1, 3}, 3, {1}},
        {"a copy that moves into the scanned place stays", {3, 3, 1}, 3, {3, 1}},
        {"three side by side leave one", {3, 3, 3}, 3, {3}},
        {"a goal not queued changes nothing", {1, 2}, 5, {1, 2}},
        {"an empty queue", {}, 4, {}},
    };
    for (const Case& c : kCases) {
        QueueOf(c.before);
        TTutorial::Remove(c.goal);
        EXPECT_EQ(Queue(), c.after) << c.name;
        // Freed places read none.
        EXPECT_EQ(TTutorial::GetQueued(static_cast<int32_t>(c.after.size())), kNoTutorialGoal) << c.name;
    }
}

TEST(Tutorial, TheQueueHoldsFifteenAndRefusesGoalsOutsideTheTable) {
    TTutorial::Reset();
    // Goals 0 to 14 fill the queue, each at the place of its own number, so reading 14 at place 14
    // shows that the last entry was not overwritten.
    for (int32_t g = 0; g < kTutorialQueueCapacity; ++g) TTutorial::Push(g);
    // Goal 40 is in the table, so only the queue's bound can turn it away.
    TTutorial::Push(40);  // a sixteenth
    TTutorial::Push(49);  // no such goal
    EXPECT_EQ(TTutorial::GetQueueCount(), kTutorialQueueCapacity);
    EXPECT_EQ(TTutorial::GetQueued(14), 14);
    EXPECT_EQ(TTutorial::GetQueued(15), kNoTutorialGoal);
    EXPECT_EQ(TTutorial::GetQueued(-1), kNoTutorialGoal);

    // A goal set replaces the one before; one outside the table is refused.
    TTutorial::SetCurrent(7);
    TTutorial::SetCurrent(12);
    EXPECT_EQ(TTutorial::GetCurrent(), 12);
    TTutorial::SetCurrent(-3);
    TTutorial::SetCurrent(kTutorialGoalCount);
    // A refused goal leaves the old one standing; going back to none takes ClearCurrent.
    EXPECT_EQ(TTutorial::GetCurrent(), 12);
    TTutorial::ClearCurrent();
    EXPECT_EQ(TTutorial::GetCurrent(), kNoTutorialGoal);

    // The queue is still full here, so Reset has fifteen entries to drop.
    TTutorial::Reset();
    EXPECT_EQ(TTutorial::GetQueueCount(), 0);
    EXPECT_EQ(TTutorial::WasActionRun(), 0);
}

// --- On the camp ---------------------------------------------------------------------------

// A journal that records what it was asked.
int32_t g_journalTab = kNone;
// Takes the place of the real journal's tab setter and leaves the tab in a global, which the
// journal test reads after running a goal.
void RecordTab(int32_t tab) { g_journalTab = tab; }

class TutorialOnCamp : public CampSceneTest {
protected:
    void SetUp() override {
        CampSceneTest::SetUp();
        g_journalTab = kNone;
        // The first four functions are matched to the table's fields by position, so a change in
        // the field order must be followed here. The journal's setter is then set by name.
        screens_ = {ShowScriptMessage, TMessageBox::IsVisible, TMessageBox::GetShownId, TTextInput::Open,
                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        screens_.setJournalTab = RecordTab;
        UseScriptScreens(&screens_);
    }

    // Where a pan toward (x, y) goes: the view's centre kept inside the camp.
    static std::pair<int32_t, int32_t> Target(int32_t x, int32_t y) {
        // 512 and 384 are half of a 1024 by 768 view. A point at (100, 200) becomes (512, 384),
        // because a centre nearer the edge would show ground outside the camp. std::clamp needs
        // its low bound not above the high one, so the camp must be at least one view in size.
        return {std::clamp(x, 512, TCamera::GetMaxX() - 512), std::clamp(y, 384, TCamera::GetMaxY() - 384)};
    }
    // The view brought to rest somewhere else first.
    static void SettleElsewhere() {
        // The pan is fast so that it ends within a few updates, and the limit of 50 keeps the loop
        // from hanging if it does not. A test that depends on rest must check IsPanning itself.
        TCamera::PanTo(1600, 1800, 1000.0f);
        for (int i = 0; i < 50 && TCamera::IsPanning(); ++i) TCamera::Update();
    }
    // Tests compare where the pan is heading, so they need not run it to its end.
    static std::pair<int32_t, int32_t> PanTarget() { return {TCamera::GetPanTargetX(), TCamera::GetPanTargetY()}; }
    // Takes an object's id, not its slot, and uses the result unchecked: the id must exist on the
    // camp.
    static std::pair<int32_t, int32_t> ObjectPoint(int32_t id) {
        const TPackedPosition p = TMapObjects::FindById(id)->GetPosition(nullptr);
        return Target(p.x, p.y);
    }
    // The marker point is looked up by slot, so the id is first turned into one.
    static std::pair<int32_t, int32_t> BuildingPoint(int32_t id) {
        int32_t slot = kNone;
        TBuildings::FindById(id, &slot);
        const TMapPoint p = GetBuildingMarkerPoint(slot);
        return Target(p.x, p.y);
    }
    // Reads the position at the time of the call, so the expected point holds only while the
    // character has not moved since.
    static std::pair<int32_t, int32_t> CharacterPoint(int32_t slot) {
        const TPackedPosition p = TCharacters::Get(slot)->GetScreenPos();
        return Target(p.x, p.y);
    }

    // A member, so that the table whose address SetUp hands over lives as long as the test body.
    TScriptScreens screens_ = {};
};

// Every goal's text id is the localization's id of its key, in the table's order.
TEST_F(TutorialOnCamp, TheGoalsShowTheirKeysTexts) {
    // The place in this list is the goal's number: "Excavate" is 3 and "Throne2" is 48. The
    // strings are lookup keys, so their odd spellings must stay.
    const char* const kKeys[kTutorialGoalCount] = {
        "MoveCamera",    "MoveCharacter",  "Survey",         "Excavate",       "Excavate1",      "Brush",
        "Brush1",        "Analyze",        "Analyze1",       "Carry",          "FeedCharacter",  "FeedCharacter1",
        "SleepCharacter", "NapCharacter",  "Gate",           "Gate0",          "Gate1",          "Gate2",
        "FreePlay",      "FortuneFlower",  "FortuneFlower1", "EnjoyCharater",  "Cook",           "Upgrade1",
        "Hire",          "Continue1",      "Spring",         "Spring1",        "Library",        "Library1",
        "Library2",      "AFountain",      "AFountain1",     "AFountain2",     "RightZikkurat",  "RightZikkurat1",
        "RightZikkurat2", "LeftZikkurat",  "LeftZikkurat1",  "LeftZikkurat2",  "Waterfall",      "Waterfall1",
        "Waterfall2",    "FirstChamber",   "FirstChamber1",  "FirstChamber2",  "Throne",         "Throne1",
        "Throne2"};
    for (int32_t g = 0; g < kTutorialGoalCount; ++g) {
        EXPECT_EQ(TTutorial::GetTextId(g), TLocalization::FindKey(kKeys[g])) << kKeys[g];
        EXPECT_EQ(TTutorial::GetText(g), TLocalization::GetGlyphs(TTutorial::GetTextId(g))) << kKeys[g];
    }
    // Together with the next line this pins the jump in the ids: goal 23 has 276, which is 253
    // more, but goal 24 has 279 and not 277. A text id therefore cannot be computed from the
    // goal's number.
    EXPECT_EQ(TTutorial::GetTextId(23), 276);
    EXPECT_EQ(TTutorial::GetTextId(24), 279);  // 277 and 278 are no goals
    EXPECT_EQ(TTutorial::GetTextId(kTutorialGoalCount), kNone);
    EXPECT_EQ(TTutorial::GetText(-1)[0], kGlyphEnd);
}

TEST_F(TutorialOnCamp, EachCameraActionShowsItsTarget) {
    const int32_t a = Hire(3, 83), b = Hire(5, 107), c = Hire(7, 82);
    // Each person gets a need of their own, so the feeding, sleeping and napping goals have
    // different targets: b is hungry, c with energy 0 is exhausted, and a with 100000 is only
    // tired.
    TCharacters::Get(b)->SetHunger(1000000);
    TCharacters::Get(c)->SetEnergy(0);
    TCharacters::Get(a)->SetEnergy(100000);
    int32_t spot = kNone;
    // The loop stops at the first pickup spot, since its condition also tests that none was found
    // yet.
    for (int32_t i = 0; i < TMapObjects::Count() && spot == kNone; ++i)
        if (TMapObjects::Get(i)->GetType() == kObjectPickupSpot) spot = i;
    ASSERT_NE(spot, kNone);
    // Only a spot that is offering is a target for goal 19; without this the action would move
    // nothing.
    TMapObjects::Get(spot)->As<TPickupSpot>()->ForceState(kPickupOffering);
    const TPackedPosition spotPoint = TMapObjects::Get(spot)->GetPosition(nullptr);

    struct Case {
        const char* name;
        int32_t goal;
        std::pair<int32_t, int32_t> target;
    };
    // The expected points are worked out here, once. They stay right through the loop because no
    // frame is run in it, so nobody walks.
    const Case kCases[] = {
        {"MoveCharacter: the dig site of id 27", 1, ObjectPoint(27)},
        {"Excavate: map object 0", 3, ObjectPoint(0)},
        {"Brush1: map object 1", 6, ObjectPoint(1)},
        {"Carry: map object 1", 9, ObjectPoint(1)},
        {"Analyze: map object 2", 7, ObjectPoint(2)},
        {"FeedCharacter: the first at its hunger maximum", 10, CharacterPoint(b)},
        {"SleepCharacter: the first exhausted", 12, CharacterPoint(c)},
        {"NapCharacter: the first tired", 13, CharacterPoint(a)},
        {"FortuneFlower: the pickup spot offering", 19, Target(spotPoint.x, spotPoint.y)},
        {"Gate: building 4", 14, BuildingPoint(4)},
        {"FortuneFlower1: building 3", 20, BuildingPoint(3)},
        {"Cook: building 6", 22, BuildingPoint(6)},
        {"Spring: building 7", 26, BuildingPoint(7)},
        {"Throne2: building 16", 48, BuildingPoint(16)},
    };
    for (const Case& k : kCases) {
        // A pan is already under way when the action runs, so IsPanning alone would hold even for
        // an action that did nothing. The changed target and speed are what show that the goal's
        // own pan replaced it.
        TCamera::PanTo(1600, 1800, 1000.0f);  // somewhere else
        TSelection::SetSelected(a);
        TSelection::SetFollowed(1);
        // RunActionOf runs the action of a given goal and leaves the click flag alone, while
        // RunAction takes the current goal and sets the flag.
        TTutorial::RunActionOf(k.goal, &g_application);
        EXPECT_EQ(TCamera::IsPanning(), 1) << k.name;
        EXPECT_EQ(PanTarget(), k.target) << k.name;
        EXPECT_EQ(TCamera::GetPanSpeed(), kTutorialPanSpeed) << k.name;
        EXPECT_EQ(TSelection::GetFollowed(), kNone) << k.name << ": the camera stops following";
        EXPECT_EQ(TTutorial::WasActionRun(), 0) << k.name << ": a notice's click is no goal click";
    }
    TSelection::ClearFollowed();

    // Eating counts as hungry too, and the first in pool order wins.
    TCharacters::Get(b)->SetHunger(0);
    // A state change takes two calls: this one asks for the state and SwitchState enters it.
    TCharacters::Get(a)->SetNextState(kStateEating);
    TCharacters::Get(a)->SwitchState();
    TTutorial::RunActionOf(11, &g_application);
    EXPECT_EQ(PanTarget(), CharacterPoint(a));
}

TEST_F(TutorialOnCamp, EmptyActionsAndMissingTargetsMoveNothing) {
    // Nobody hungry, exhausted or tired, no spot offering: those goals move nothing either.
    for (int32_t goal : {0, 18, 21, 25, 10, 12, 13, 19}) {
        // The camera must be at rest first, so that a pan seen after the action can only come from
        // it.
        SettleElsewhere();
        ASSERT_EQ(TCamera::IsPanning(), 0);
        const int32_t x = TCamera::GetX(), y = TCamera::GetY();
        TTutorial::RunActionOf(goal, &g_application);
        EXPECT_EQ(TCamera::IsPanning(), 0) << "goal " << goal;
        EXPECT_EQ(TCamera::GetX(), x) << "goal " << goal;
        EXPECT_EQ(TCamera::GetY(), y) << "goal " << goal;
        // These goals do not ask for another screen either, unlike the two that open the journal.
        EXPECT_EQ(g_application.GetNextState(), StateGame) << "goal " << goal;
    }
    // A goal whose building is gone.
    int32_t slot = kNone;
    // The slot is looked up while building 16 still stands. It is the target of goal 48, so the
    // same goal that pans in the test above now finds nothing.
    TBuildings::FindById(16, &slot);
    TBuildings::Get(slot)->Destroy();
    TTutorial::RunActionOf(48, &g_application);
    EXPECT_EQ(TCamera::IsPanning(), 0);
    // Goals outside the table do nothing.
    TTutorial::RunActionOf(kTutorialGoalCount, &g_application);
    TTutorial::RunActionOf(kNone, &g_application);
    EXPECT_EQ(TCamera::IsPanning(), 0);
}

TEST_F(TutorialOnCamp, UpgradeAndHireOpenTheJournalOnTheirTabs) {
    const struct {
        const char* name;
        int32_t goal, tab;
    } kCases[] = {{"Upgrade1", 23, 3}, {"Hire", 24, 2}};
    for (const auto& c : kCases) {
        // Both values are put back on each round; otherwise the second goal could pass on the
        // journal state left by the first.
        g_journalTab = kNone;
        g_application.SetNextState(StateGame);
        TTutorial::RunActionOf(c.goal, &g_application);
        EXPECT_EQ(g_journalTab, c.tab) << c.name;
        EXPECT_EQ(g_application.GetNextState(), StateJournal) << c.name;
    }
    // The application object is global and outlives this test, so the request for the journal is
    // withdrawn.
    g_application.SetNextState(StateGame);
}

// The HUD's click runs the current goal's action, and only the scripts of that frame see it.
TEST_F(TutorialOnCamp, ConditionSixtyFiveHoldsOnlyInTheClickFrame) {
    // The script has this one condition and no actions, so its being finished means exactly that
    // the condition held in some frame.
    Build([] {
        TScriptStore::BeginScript(601);
        TScriptStore::AddCondition(kCondTutorialActionRan);
        TScriptStore::EndScript();
    });
    TTutorial::SetCurrent(3);
    Step(3);
    EXPECT_EQ(TScriptStore::IsFinished(601), 0) << "no click yet";

    TCamera::PanTo(1600, 1800, 1000.0f);
    TTutorial::RunAction(&g_application);  // the click, before the frame's scripts
    EXPECT_EQ(TTutorial::WasActionRun(), 1);
    EXPECT_EQ(PanTarget(), ObjectPoint(0));
    Step();
    EXPECT_EQ(TScriptStore::IsFinished(601), 1) << "seen in the click's frame";
    EXPECT_EQ(TTutorial::WasActionRun(), 0) << "forgotten by the end of that frame";

    // A script that starts testing a frame later never sees the click.
    TTutorial::RunAction(&g_application);
    // This frame uses up the second click: the flag is cleared at its end, before script 602
    // exists.
    Step();
    Build([] {
        TScriptStore::BeginScript(602);
        TScriptStore::AddCondition(kCondTutorialActionRan);
        TScriptStore::EndScript();
    });
    Step(3);
    EXPECT_EQ(TScriptStore::IsFinished(602), 0);

    // Clicking with no goal set runs nothing but still counts as the click.
    TTutorial::ClearCurrent();
    // With the camera at rest, the check below can tell that no action ran although the click was
    // counted.
    SettleElsewhere();
    TTutorial::RunAction(&g_application);
    EXPECT_EQ(TTutorial::WasActionRun(), 1);
    EXPECT_EQ(TCamera::IsPanning(), 0);
}

// Actions 2-5 through the engine; a goal outside the table is refused by its range, logged, and
// the script goes on.
TEST_F(TutorialOnCamp, TheGoalActionsSetClearQueueAndUnqueue) {
    // Script 603 sets goal 7 and queues 5, 9 and 5; goals 49 and -1 are refused. Script 604 waits
    // for 603 and stands after it, so a single frame finishes both.
    Build([] {
        TScriptStore::BeginScript(603);
        TScriptStore::AddAction(kActionSetTutorialMessage, {7});
        TScriptStore::AddAction(kActionQueueTutorialMessage, {5});
        TScriptStore::AddAction(kActionQueueTutorialMessage, {9});
        TScriptStore::AddAction(kActionQueueTutorialMessage, {5});
        TScriptStore::AddAction(kActionQueueTutorialMessage, {49});
        TScriptStore::AddAction(kActionSetTutorialMessage, {-1});
        TScriptStore::EndScript();
        TScriptStore::BeginScript(604);
        TScriptStore::AddCondition(kCondScriptFinished, {603});
        TScriptStore::AddAction(kActionUnqueueTutorialMessage, {5});
        TScriptStore::AddAction(kActionClearTutorialMessage);
        TScriptStore::EndScript();
    });
    Step();
    EXPECT_EQ(TScriptStore::IsFinished(603), 1);
    EXPECT_EQ(TScriptStore::IsFinished(604), 1);
    // Removing 5 from {5, 9, 5} takes place 0, leaving {9, 5}, and then place 1, leaving {9}. Both
    // copies go because they were not side by side.
    EXPECT_EQ(Queue(), std::vector<int32_t>({9}));
    EXPECT_EQ(TTutorial::GetCurrent(), kNoTutorialGoal);
    const std::string log = LogText();
    EXPECT_NE(log.find("Script action 4 (ActionQueueTutorialMessage) in script key 603: value 0 is 49, outside "
                       "tutorial goal 0..48"),
              std::string::npos)
        << log;
    // Script 604 clears the current goal in the end, so the state cannot show that -1 was refused;
    // the log does.
    EXPECT_NE(log.find("value 0 is -1, outside tutorial goal"), std::string::npos) << log;
}

// --- The section -----------------------------------------------------------------------------

TEST(TutorialSave, TheSectionsWordsAndItsRoundTrip) {
    TTutorial::Reset();
    // The section's words are a leading 1, the current goal, the queue's count, that many goals,
    // and the click flag. An empty queue therefore gives four words, and the three goals below
    // give seven.
    EXPECT_EQ(test::SavedInts(TTutorial::Save), test::Ints({1, kNone, 0, 0}));
    QueueOf({4, 8, 15});
    TTutorial::SetCurrent(30);
    const test::Ints words = test::SavedInts(TTutorial::Save);
    EXPECT_EQ(words, test::Ints({1, 30, 3, 4, 8, 15, 0}));

    // Clears what was saved, so the values checked after the load can only come from the archive.
    TTutorial::Reset();
    std::unique_ptr<TSaveArchive> a = test::NewArchive();
    for (int32_t w : words) a->WriteInt(w);
    TTutorial::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TTutorial::GetCurrent(), 30);
    EXPECT_EQ(Queue(), std::vector<int32_t>({4, 8, 15}));
    EXPECT_EQ(test::SavedInts(TTutorial::Save), words);
}

// A load is all or nothing: one bad word marks the archive damaged and leaves the goal and the
// queue as they were, even when the words before it were good. In {1, 3, 2, 4, 70, 0} the goal 3
// and the queued 4 are valid, yet neither is taken over because of the 70.
TEST(TutorialSave, ALoadThatDoesNotFitChangesNothing) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
    };
    const Case kCases[] = {
        {"current goal past the table", {1, 49, 0, 0}},
        {"current goal below it", {1, -1, 0, 0}},
        {"queue count above fifteen", {1, 3, 16, 0}},
        {"negative queue count", {1, 3, -1, 0}},
        {"a queued goal past the table", {1, 3, 2, 4, 70, 0}},
        {"a queued goal none", {1, 3, 1, kNone, 0}},
        {"action-ran flag 2", {1, 3, 0, 2}},
        {"cut inside the queue", {1, 3, 2, 4}},
    };
    for (const Case& c : kCases) {
        // The state before the load, goal 12 and queue {11}, appears in none of the rows, so a
        // partly applied load would show. QueueOf must come before SetCurrent, since its Reset
        // would drop the goal.
        QueueOf({11});
        TTutorial::SetCurrent(12);
        std::unique_ptr<TSaveArchive> a = test::NewArchive();
        for (int32_t w : c.words) a->WriteInt(w);
        TTutorial::Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        EXPECT_EQ(TTutorial::GetCurrent(), 12) << c.name;
        EXPECT_EQ(Queue(), std::vector<int32_t>({11})) << c.name;
    }
}

}  // namespace
