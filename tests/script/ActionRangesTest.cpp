// The ranges of the actions' values: the table stays within each record, each range admits
// exactly its values, and the engine turns an action with a value outside its range into one
// log line and an action that does nothing and is done at once, after which the script goes on.
#include "script/ActionRanges.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/Log.h"
#include "core/None.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "tests/support/TestSupport.h"

namespace {

// Compares the two tables by opcode: a range set past the number of values in an action's record
// would test a value that the record does not have.
TEST(ActionRanges, EveryRowRangesOnlyValuesItsRecordHolds) {
    for (int32_t op = 0; op < kActionOpcodeCount; ++op) {
        const TActionRow& row = kScriptActions[op];
        // The range table has room for kMaxRangedValues per action, so a row with more values
        // could not be ranged to its end.
        ASSERT_LE(row.valueCount, kMaxRangedValues) << row.name;
        for (int32_t i = row.valueCount; i < kMaxRangedValues; ++i)
            EXPECT_EQ(kScriptActionRanges[op].values[i], kArgAny) << row.name << " value " << i;
    }
}

// Pins the order of ranges for chosen actions, so that a shifted or swapped entry shows up here. A
// value that is not range checked is listed as kArgAny, which keeps the later entries at their
// index: the walk node of an added character is value 4.
TEST(ActionRanges, TheRowsOfTheRecordsThatIndexTables) {
    struct Case {
        const char* name;
        int32_t opcode;
        std::vector<TArgRange> values;
    };
    const Case kCases[] = {
        {"open a zone", kActionOpenZone, {kArgZone}},
        {"free a node group", kActionSetGroupNodes, {kArgNodeGroup, kArgAny}},
        {"wait for work at a map object", kActionWaitWorkAtMapObject, {kArgSkillOrNone, kArgMapObjectType}},
        {"wait for work at a building", kActionWaitWorkAtBuilding, {kArgSkillOrNone, kArgBuildingType}},
        {"start a collection", kActionStartCollection, {kArgCollection}},
        {"place a scene character", kActionPlaceCharacter, {kArgCharacterType, kArgCharacterState, kArgWalkNode, kArgFacing}},
        {"add a character",
         kActionAddCharacter,
         {kArgCharacterType, kArgAny, kArgAny, kArgAny, kArgWalkNode, kArgSkillOrNone, kArgSkillLevel, kArgSkillOrNone,
          kArgSkillLevel, kArgAny, kArgAny}},
        {"force a character's state", kActionForceCharacterState, {kArgAny, kArgCharacterState}},
        {"show a tip", kActionShowTip, {kArgTip, kArgTipScreen, kArgAny, kArgAny, kArgAny, kArgAny, kArgAny}},
        {"speak", kActionSay, {kArgOwnerKind, kArgAny, kArgAny, kArgAny, kArgTextId}},
        {"ask a name", kActionAskName, {kArgAny, kArgTextId, kArgTextIdOrNone}},
        {"feature a collection", kActionHudOp150, {kArgCollectionOrNone}},
        {"play a sound", kActionPlaySound, {kArgEffect}},
        {"a goal", kActionQueueTutorialMessage, {kArgGoal}},
        {"a storyline page", kActionMarkStorySeen, {kArgJournalPage}},
        {"a pan to a point", kActionPanTo, {kArgAny, kArgAny, kArgAny}},
    };
    for (const Case& c : kCases) {
        // The counts must agree before the loop, which walks the expected list and would otherwise
        // compare ranges past the record or leave its last values unchecked.
        ASSERT_EQ(kScriptActions[c.opcode].valueCount, static_cast<int32_t>(c.values.size())) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(kScriptActionRanges[c.opcode].values[i], c.values[i]) << c.name << " value " << i;
    }
}

// Mostly tries the last value inside a range and the first one past it, since an edge that is off
// by one is the likely mistake when a table grows. A change in the size of such a table has to be
// followed here.
TEST(ActionRanges, EachRangeAdmitsItsValuesAndNoOthers) {
    struct Case {
        const char* name;
        TArgRange range;
        int32_t value;
        bool fits;
    };
    // kNone is 2147483647, so a plain range refuses it for being far above its top, while the
    // ranges named OrNone admit it as a special value beside their normal ones. Collection or
    // none, for example, takes 0 to 12 and kNone but still refuses 13.
    const Case kCases[] = {
        {"any: the lowest", kArgAny, INT32_MIN, true},
        {"any: none", kArgAny, kNone, true},
        {"zone 0", kArgZone, 0, true},
        {"zone 8", kArgZone, 8, true},
        {"zone 9", kArgZone, 9, false},
        {"zone -1", kArgZone, -1, false},
        {"zone none", kArgZone, kNone, false},
        {"collection 12", kArgCollection, 12, true},
        {"collection 13", kArgCollection, 13, false},
        {"collection none", kArgCollection, kNone, false},
        {"collection or none: none", kArgCollectionOrNone, kNone, true},
        {"collection or none: 13", kArgCollectionOrNone, 13, false},
        {"node group 117", kArgNodeGroup, 117, true},
        {"node group 118", kArgNodeGroup, 118, false},
        {"walk node 535", kArgWalkNode, 535, true},
        {"walk node 536", kArgWalkNode, 536, false},
        {"character state 30", kArgCharacterState, 30, true},
        {"character state 31", kArgCharacterState, 31, false},
        {"walker state 16", kArgWalkerState, 16, true},
        {"walker state 17", kArgWalkerState, 17, false},
        {"facing 7", kArgFacing, 7, true},
        {"facing 8", kArgFacing, 8, false},
        {"character type 29", kArgCharacterType, 29, true},
        {"character type 30", kArgCharacterType, 30, false},
        {"skill none", kArgSkillOrNone, kNone, true},
        {"skill 5", kArgSkillOrNone, 5, false},
        {"skill level 10", kArgSkillLevel, 10, true},
        {"skill level 11", kArgSkillLevel, 11, false},
        {"map-object type 10", kArgMapObjectType, 10, false},
        {"building type 9", kArgBuildingType, 9, true},
        {"puzzle 9", kArgPuzzle, 9, false},
        {"tip 73", kArgTip, 73, true},
        {"tip 74", kArgTip, 74, false},
        {"tip screen 3", kArgTipScreen, 3, false},
        {"goal 48", kArgGoal, 48, true},
        {"goal 49", kArgGoal, 49, false},
        {"indicator 20", kArgIndicator, 20, false},
        {"notice kind 51", kArgNoticeKind, 51, true},
        {"notice kind 52", kArgNoticeKind, 52, false},
        {"text 1107", kArgTextId, 1107, true},
        {"text 1108", kArgTextId, 1108, false},
        {"text none", kArgTextId, kNone, false},
        {"text or none: none", kArgTextIdOrNone, kNone, true},
        {"journal tab 4", kArgJournalTab, 4, false},
        {"storyline page 19", kArgJournalPage, 19, true},
        {"storyline page 20", kArgJournalPage, 20, false},
        {"effect 159", kArgEffect, 159, true},
        {"effect 160", kArgEffect, 160, false},
        {"effect or none: none", kArgEffectOrNone, kNone, true},
        {"animation 2062", kArgAnimation, 2062, false},
        {"animation or none: none", kArgAnimationOrNone, kNone, true},
        {"balloon owner 3", kArgOwnerKind, 3, true},
        {"balloon owner 4", kArgOwnerKind, 4, false},
        {"application state 25", kArgAppState, 25, true},
        {"application state 26", kArgAppState, 26, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(IsInArgRange(c.range, c.value), c.fits) << c.name;
}

// The result is the index of the value, not the value itself, and -1 means that nothing was found
// out of range.
TEST(ActionRanges, FindsTheFirstValueOutsideItsRange) {
    // Fits the four ranges of the action in turn: type 20 of 0..29, state 3 of 0..30, node 100 of
    // 0..535 and facing 7, the highest of 0..7.
    const int32_t fits[4] = {20, 3, 100, 7};
    const int32_t badState[4] = {20, 31, 100, 7};
    // Two values are wrong here, node 536 at index 2 and facing 8 at index 3, so the answer 2
    // shows that the search stops at the first.
    const int32_t badNodeAndFacing[4] = {20, 3, 536, 8};
    EXPECT_EQ(FindValueOutOfRange(kActionPlaceCharacter, fits, 4), -1);
    EXPECT_EQ(FindValueOutOfRange(kActionPlaceCharacter, badState, 4), 1);
    EXPECT_EQ(FindValueOutOfRange(kActionPlaceCharacter, badNodeAndFacing, 4), 2);
    // Only the values the record holds are read.
    EXPECT_EQ(FindValueOutOfRange(kActionPlaceCharacter, badNodeAndFacing, 2), -1);
    // An opcode one past the end of the table has no ranges and gives -1 without the table being
    // read there. A null record gives -1 too, whatever count comes with it.
    EXPECT_EQ(FindValueOutOfRange(kActionOpcodeCount, fits, 4), -1);
    EXPECT_EQ(FindValueOutOfRange(kActionPlaceCharacter, nullptr, 4), -1);
}

// The search goes on one character after each find, so overlapping finds count separately: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A wait whose state no application has is refused: it does nothing and is done in its first
// frame, and the next action starts in that frame.
TEST(ActionRanges, AnActionWithAValueOutOfRangeLogsOnceAndTheScriptGoesOn) {
    // Both waits are in one script so that the refused one can be seen to pass control on.
    TProfiles::Init();
    OpenLog();
    TApplication app;  // in no state: a wait's frames count
    // Replaces the store's scripts with the single one built here, which is why it is script 0
    // below although its key is 40.
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(40);
        // Value 1 is 26, one past the highest application state, so this wait is refused and its
        // 50 is not waited out.
        TScriptStore::AddAction(kActionWait, {50, 26, 1});
        // The same action with state 7, which is in range. It waits two frames.
        TScriptStore::AddAction(kActionWait, {2, 7, 1});
        TScriptStore::EndScript();
    });
    // The first run passes the refused action and spends the first of the two frames of the second
    // wait, so action 1 is current and the script still runs. The second run ends it.
    TScriptStore::RunAll(0, &app);
    const TScript* script = TScriptStore::GetScript(0);
    EXPECT_EQ(script->GetCurrent(), 1);
    EXPECT_EQ(script->IsRunning(), 1);
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(TScriptStore::IsFinished(40), 1);
    // Read after both runs, so a message repeated in the second frame would be counted as well.
    const std::string log = test::ReadFile(GetLogPath());
    EXPECT_EQ(Occurrences(log, "Script action 0 (ActionWait) in script key 40: value 1 is 26, outside application "
                               "state 0..25; the action does nothing"),
              1)
        << log;
    // Searches for a word that the range message contains, so that a refusal of the second action,
    // with different numbers, would also be noticed.
    EXPECT_EQ(Occurrences(log, "outside"), 1) << log;
    // The store is static and would hand this script on to the next test.
    TScriptStore::Clear();
}

// The report is made from outside a running script, so the message has no script key to give and
// says so instead. The action is named by number and by name.
TEST(ActionRanges, AnAbsentIdNamesTheActionTheScriptAndTheId) {
    TProfiles::Init();
    OpenLog();
    ReportAbsentId(kActionSetMapObjectClosed, "map object", 999);
    const std::string log = test::ReadFile(GetLogPath());
    // Looks for the text as part of the log, since other lines may stand around it.
    EXPECT_NE(log.find("Script action 49 (ActionSetMapObjectClosed) in a script without key: no map object with id "
                       "999; nothing is changed"),
              std::string::npos)
        << log;
}

}  // namespace
