// The finished storyline's shape, counted over the store as BuildScenario leaves it after a
// reset: how many scripts, conditions and actions it has and how they spread, how often the
// story's most used opcodes appear and which it never uses, its waits, its cut-scenes' skip
// scripts, the keys it refers to, its puzzle scripts and what each chapter's reward opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/None.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "sim/CampState.h"
#include "tests/script/StoryQueries.h"
#include "ui/JournalTables.h"

namespace {

// Rebuilds the story before each test and reads it through two views: the scripts in store order,
// and an index from key to position. The tests tally conditions, actions and record values over
// these views and compare the totals with fixed figures, so a change to the story shows up as a
// changed number. Nothing here steps a script. The views hold pointers into the store, so they are
// good until TearDown clears it or something else rebuilds it. Several figures depend on one
// another across tests and have to be changed together.
class ScenarioShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        story_test::BuildTheStoryStore();
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            ASSERT_NE(s, nullptr) << i;
            scripts.push_back(s);
            // A key used twice would overwrite its first index, which leaves the map smaller than
            // the number of keyed scripts. SizeAndSpread relies on this when it expects 225 for
            // both figures.
            if (s->GetKey() != kNone) indexOfKey[s->GetKey()] = i;
        }
    }
    void TearDown() override { TScriptStore::Clear(); }

    // Uses of each action and condition opcode over the whole story.
    std::map<int32_t, int32_t> ActionUses() const {
        // An opcode enters the map at its first use, counted up from zero. An unused opcode
        // therefore has no entry, and readers must take a missing one as 0.
        std::map<int32_t, int32_t> uses;
        for (const TScript* s : scripts)
            for (int32_t a = 0; a < s->GetActionCount(); ++a) ++uses[s->GetActionOpcode(a)];
        return uses;
    }
    std::map<int32_t, int32_t> ConditionUses() const {
        std::map<int32_t, int32_t> uses;
        for (const TScript* s : scripts)
            for (int32_t c = 0; c < s->GetConditionCount(); ++c) ++uses[s->GetConditionOpcode(c)];
        return uses;
    }
    // The count is tested first so that condition 0 is not read from a script without conditions.
    // A script that combines this condition with others does not count as a skip script.
    static bool IsSkip(const TScript& s) {
        return s.GetConditionCount() == 1 && s.GetConditionOpcode(0) == kCondScriptDoneOrSkipped;
    }
    // Looks for the key in value 0 of the condition's record, so it suits opcodes whose first
    // value is a script key. The index is a position in scripts and is not range-checked.
    bool Waits(int32_t index, int32_t opcode, int32_t key) const {
        const TScript& s = *scripts[index];
        for (int32_t c = 0; c < s.GetConditionCount(); ++c)
            if (s.GetConditionOpcode(c) == opcode && RecordValue(s.GetConditionRecord(c), 0) == key) return true;
        return false;
    }

    // Position i holds the script at store index i, which lets the tests compare positions here
    // with those in indexOfKey.
    std::vector<const TScript*> scripts;
    std::map<int32_t, int32_t> indexOfKey;
};

TEST_F(ScenarioShapeTest, SizeAndSpread) {
    // The count is a function so that a row can run its own query when the loop reaches it. The
    // name identifies the row in a failure.
    struct Figure {
        const char* name;
        std::function<int32_t()> count;
        int32_t expected;
    };
    auto countScripts = [&](const std::function<bool(const TScript&)>& f) {
        return static_cast<int32_t>(std::count_if(scripts.begin(), scripts.end(), [&](const TScript* s) { return f(*s); }));
    };
    // The returned function runs after this call has ended, so it keeps its own copy of n. The
    // helper countScripts is taken by reference because it lives until the end of the test.
    auto withConditions = [&](int32_t n) {
        return [&, n] { return countScripts([n](const TScript& s) { return s.GetConditionCount() == n; }); };
    };
    std::vector<int32_t> lengths;
    for (const TScript* s : scripts) lengths.push_back(s->GetActionCount());
    // Once sorted in rising order, entries 136 and 137 are the middle pair of 274 and the last
    // entry is the longest script.
    std::sort(lengths.begin(), lengths.end());
    int32_t conditions = 0, actions = 0;
    for (const TScript* s : scripts) {
        conditions += s->GetConditionCount();
        actions += s->GetActionCount();
    }
    // The rows support each other. The script counts by number of conditions add up to 274, so no
    // other number of conditions occurs, and 210*1 + 41*2 + 8*3 + 3*4 + 6*5 + 6 + 8 + 2*10 + 21
    // makes the 413 conditions. Likewise 225 keyed and 49 keyless scripts make 274. Adding one
    // script or condition to the story changes several rows at once.
    const Figure kFigures[] = {
        {"scripts", [&] { return static_cast<int32_t>(scripts.size()); }, 274},
        {"scripts with a key", [&] { return countScripts([](const TScript& s) { return s.GetKey() != kNone; }); }, 225},
        {"distinct keys", [&] { return static_cast<int32_t>(indexOfKey.size()); }, 225},
        {"scripts without a key", [&] { return countScripts([](const TScript& s) { return s.GetKey() == kNone; }); }, 49},
        {"conditions", [&] { return conditions; }, 413},
        {"scripts without conditions", withConditions(0), 1},
        {"scripts with 1 condition", withConditions(1), 210},
        {"scripts with 2 conditions", withConditions(2), 41},
        {"scripts with 3 conditions", withConditions(3), 8},
        {"scripts with 4 conditions", withConditions(4), 3},
        {"scripts with 5 conditions", withConditions(5), 6},
        {"scripts with 6 conditions", withConditions(6), 1},
        {"scripts with 8 conditions", withConditions(8), 1},
        {"scripts with 10 conditions", withConditions(10), 2},
        {"scripts with 21 conditions", withConditions(21), 1},
        {"actions", [&] { return actions; }, 2690},
        // The two middle scripts of 274, so the median is 6 however it is taken.
        {"the 137th script by length", [&] { return lengths[136]; }, 6},
        {"the 138th script by length", [&] { return lengths[137]; }, 6},
        {"scripts below 10 actions", [&] { return countScripts([](const TScript& s) { return s.GetActionCount() < 10; }); }, 184},
        {"the longest script", [&] { return lengths.back(); }, 101},
    };
    for (const Figure& f : kFigures) EXPECT_EQ(f.count(), f.expected) << f.name;
    for (const auto& [key, index] : indexOfKey) {
        EXPECT_GE(key, 81) << index;
        EXPECT_LE(key, 381) << index;
    }
    // The longest is the first tick's set-up: it closes and disables rows of map objects.
    for (const TScript* s : scripts) {
        if (s->GetActionCount() != 101) continue;
        EXPECT_EQ(s->GetConditionOpcode(0), kCondCameraToBottom);
        // Each comparison adds 0 or 1. More than 50 of the 101 actions means that over half of the
        // script closes or enables map objects.
        int32_t objects = 0;
        for (int32_t a = 0; a < s->GetActionCount(); ++a)
            objects += s->GetActionOpcode(a) == kActionSetMapObjectClosed || s->GetActionOpcode(a) == kActionSetMapObjectEnabled;
        EXPECT_GT(objects, 50);
    }
}

TEST_F(ScenarioShapeTest, UsesOfOpcodes) {
    const std::map<int32_t, int32_t> actions = ActionUses(), conditions = ConditionUses();
    // Looks up with find because the maps are const and hold no entry for an unused opcode.
    auto uses = [](const std::map<int32_t, int32_t>& m, int32_t op) {
        const auto it = m.find(op);
        return it == m.end() ? 0 : it->second;
    };
    // These fifteen opcodes account for 1887 of the 2690 actions. The 331 for opcode 0, the wait,
    // must agree with the total in the Waits test.
    const std::pair<int32_t, int32_t> kActionUses[] = {{129, 340}, {0, 331}, {116, 244}, {128, 211}, {49, 157},
                                                       {103, 109}, {114, 80}, {22, 58},  {26, 57},   {133, 55},
                                                       {132, 53},  {107, 49}, {108, 49}, {110, 48},  {109, 46}};
    for (const auto& [op, n] : kActionUses) EXPECT_EQ(uses(actions, op), n) << "action " << op;
    // The 51 uses of condition 63 equal the 51 skip scripts counted further down, so that
    // condition stands alone wherever it is used.
    const std::pair<int32_t, int32_t> kConditionUses[] = {{3, 132}, {4, 62}, {63, 51}, {61, 24}, {59, 20},
                                                          {23, 14}, {25, 12}, {58, 10}, {30, 9}};
    for (const auto& [op, n] : kConditionUses) EXPECT_EQ(uses(conditions, op), n) << "condition " << op;
    // The loops below compare both ways: a listed opcode that gains a use fails, and so does an
    // unlisted one that loses its last use. ScenarioTest repeats both lists, so a change here is
    // needed there too.
    const std::set<int32_t> kNeverActions = {4,  5,  8,  9,  13, 14, 23, 25, 32, 34, 36, 42, 55, 56,
                                             59, 60, 67, 68, 71, 72, 74, 77, 79, 81, 82, 86, 87, 88,
                                             89, 90, 91, 92, 93, 119, 121, 123, 124, 127, 143, 144};
    const std::set<int32_t> kNeverConditions = {2,  6,  13, 14, 16, 18, 24, 26, 27, 29, 35, 38, 40, 41, 42,
                                                43, 46, 49, 50, 51, 52, 60, 62, 67, 71, 72, 74, 78, 79, 80};
    // Every other opcode is used at least once.
    for (int32_t op = 0; op < kActionOpcodeCount; ++op)
        EXPECT_EQ(uses(actions, op) > 0, kNeverActions.count(op) == 0) << "action " << op;
    for (int32_t op = 0; op < kConditionOpcodeCount; ++op)
        EXPECT_EQ(uses(conditions, op) > 0, kNeverConditions.count(op) == 0) << "condition " << op;
}

TEST_F(ScenarioShapeTest, Waits) {
    // A set, because puzzles share screen states: ScenarioTest allows puzzle waits the states 3 to
    // 5, and nine puzzles have to fit in those three.
    std::set<int32_t> puzzleStates;
    for (int32_t k = 0; k < 9; ++k) puzzleStates.insert(TPuzzles::GetScreenState(k));
    // The totals fit together: 321 waits in state 7 and 10 in puzzle states make 331, so no wait
    // names another state. The ten are the nine puzzle-solved scripts' first waits and the
    // 100-frame wait of script 105. Value 2 is 1 in 320 waits, which leaves 11 without it.
    int32_t waits = 0, inCamp = 0, inPuzzle = 0, countInPause = 0;
    for (const TScript* s : scripts)
        for (int32_t a = 0; a < s->GetActionCount(); ++a) {
            if (s->GetActionOpcode(a) != kActionWait) continue;
            const void* r = s->GetActionRecord(a);
            ++waits;
            inCamp += RecordValue(r, 1) == 7;
            inPuzzle += puzzleStates.count(RecordValue(r, 1)) > 0;
            countInPause += RecordValue(r, 2) == 1;
        }
    EXPECT_EQ(waits, 331);
    EXPECT_EQ(inCamp, 321);
    EXPECT_EQ(inPuzzle, 10);
    EXPECT_EQ(countInPause, 320);
}

TEST_F(ScenarioShapeTest, SkipScriptsAndKeysReferredTo) {
    int32_t skips = 0, keyedAbove = 0, followed = 0, forward = 0;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const TScript& s = *scripts[i];
        for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
            const int32_t op = s.GetConditionOpcode(c);
            if (op == kCondScriptFinished || op == kCondScriptNotRunning || op == kCondScriptDoneOrSkipped) {
                const int32_t key = RecordValue(s.GetConditionRecord(c), 0);
                // This has to stop the test on an unknown key, because the lookup with [] on the
                // next line would insert the key and make later checks find it.
                ASSERT_EQ(indexOfKey.count(key), 1u) << "script " << i << " names key " << key;
                // Counts waits on a script that stands later in the store than the one waiting.
                // Most of the story's waits point backwards: 9 of the 132 uses of condition 3
                // point forwards.
                if (op == kCondScriptFinished && indexOfKey[key] > static_cast<int32_t>(i)) ++forward;
            }
        }
        for (int32_t a = 0; a < s.GetActionCount(); ++a) {
            const int32_t op = s.GetActionOpcode(a);
            if (op == kActionRearmScript || op == kActionCancelScript) {
                EXPECT_EQ(indexOfKey.count(RecordValue(s.GetActionRecord(a), 0)), 1u) << "script " << i;
            }
        }
        if (!IsSkip(s)) continue;
        ++skips;
        const int32_t scene = RecordValue(s.GetConditionRecord(0), 0);
        // The usual numbering puts a skip script's key one above its scene's, as with scene 167
        // and skip 168. It is a habit and not a rule: 36 of the 51 follow it.
        if (s.GetKey() != kNone && s.GetKey() == scene + 1) ++keyedAbove;
        bool hasFollower = false;
        // The key test in the loop's condition keeps a keyless skip script from being matched at
        // all. Two of the 51 end up without a follower.
        for (size_t j = 0; j < scripts.size() && s.GetKey() != kNone; ++j)
            hasFollower = hasFollower || Waits(static_cast<int32_t>(j), kCondScriptFinished, s.GetKey());
        followed += hasFollower;
    }
    EXPECT_EQ(skips, 51);
    EXPECT_EQ(keyedAbove, 36);
    EXPECT_EQ(followed, 49);
    EXPECT_EQ(forward, 9);
}

// Nine puzzle-solved scripts, one a puzzle: a wait of 75 frames on the puzzle's screen, the
// puzzle left, then the reward; each zone after the first is opened once, with its camera top.
TEST_F(ScenarioShapeTest, PuzzleScriptsAndRewards) {
    std::set<int32_t> solvedPuzzles;
    for (const TScript* s : scripts) {
        if (s->GetConditionCount() == 0 || s->GetConditionOpcode(0) != kCondPuzzleSolved) continue;
        const int32_t k = RecordValue(s->GetConditionRecord(0), 0);
        EXPECT_TRUE(solvedPuzzles.insert(k).second) << "puzzle " << k;
        // Stops before actions 0 and 1 are read from a script that is too short.
        ASSERT_GE(s->GetActionCount(), 2);
        EXPECT_EQ(s->GetActionOpcode(0), kActionWait);
        EXPECT_EQ(RecordValue(s->GetActionRecord(0), 0), 75);
        EXPECT_EQ(RecordValue(s->GetActionRecord(0), 1), TPuzzles::GetScreenState(k));
        EXPECT_EQ(s->GetActionOpcode(1), kActionExitPuzzle);
        EXPECT_EQ(RecordValue(s->GetActionRecord(1), 0), k);
    }
    EXPECT_EQ(solvedPuzzles, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    std::map<int32_t, int32_t> zonesOpened;
    std::set<int32_t> tops;
    for (const TScript* s : scripts)
        for (int32_t a = 0; a < s->GetActionCount(); ++a) {
            if (s->GetActionOpcode(a) == kActionOpenZone) ++zonesOpened[RecordValue(s->GetActionRecord(a), 0)];
            // The top limit is the low half of the packed value. The cast to 16 bits keeps its
            // sign: 0xFFF6 would read as 65526 without it and reads as -10 with it.
            if (s->GetActionOpcode(a) == kActionSetCameraLimits)
                tops.insert(static_cast<int16_t>(RecordValue(s->GetActionRecord(a), 0) & 0xFFFF));
        }
    for (int32_t z = 1; z < kCampZoneCount; ++z) {
        // Looking up a zone that no script opens inserts a count of 0, which then fails against 1.
        // Zone 0 is left out because the loop starts at 1.
        EXPECT_EQ(zonesOpened[z], 1) << "zone " << z;
        EXPECT_EQ(tops.count(kCampZoneCameraTop[z]), 1u) << "zone " << z;
    }
}

// Every storyline page is unlocked by the story; a page with a scene replays it.
TEST_F(ScenarioShapeTest, StoryPagesAndReplays) {
    std::set<int32_t> pages;
    for (const TScript* s : scripts)
        for (int32_t a = 0; a < s->GetActionCount(); ++a)
            if (s->GetActionOpcode(a) == kActionMarkStorySeen) pages.insert(RecordValue(s->GetActionRecord(a), 0));
    for (int32_t p = 0; p < kStoryPageCount; ++p) EXPECT_EQ(pages.count(p), 1u) << "page " << p;
    for (const TStoryPageRow& page : kStoryPages) {
        if (page.scriptKey == kNone) continue;
        EXPECT_EQ(indexOfKey.count(page.scriptKey), 1u) << "scene " << page.scriptKey;
        bool replayed = false;
        // A replay is found by the scene's key in a replay condition, in whichever script holds
        // it. The scene's own script need not be the one that waits.
        for (size_t i = 0; i < scripts.size(); ++i) replayed = replayed || Waits(static_cast<int32_t>(i), kCondStoryReplayed, page.scriptKey);
        EXPECT_TRUE(replayed) << "scene " << page.scriptKey;
    }
}

}  // namespace
