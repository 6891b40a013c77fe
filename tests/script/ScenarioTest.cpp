// The built-in scenario as the store holds it after a reset: the scripts given in full row by
// row, the forms resolved while building (a puzzle's screen state, a walk node's point, a
// message record made by its setter), the facts the storyline keeps in every state of its
// writing, and its first frames.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/None.h"
#include "core/SaveArchive.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "screens/MessageBox.h"
#include "script/ActionRanges.h"
#include "script/ScenarioTable.h"
#include "script/ScriptMessage.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "sim/CampState.h"
#include "sim/LayoutRows.h"
#include "tests/script/StoryQueries.h"

namespace {

// Compares built scripts with rows of an opcode and its record values, runs a table of facts over
// the whole store, and steps the store against an application to see the first scripts start, wait
// and finish. Each test begins with a freshly built store and clears it afterwards. Messages take
// a separate path: their rows check the opcode alone, and their records are compared with a
// message box record filled by the same setter. Several tests address scripts by store index, so
// moving scripts 0, 1, 2, 187 or 188 breaks them even when the keys stay the same. Script and
// record pointers must be fetched again after a reset.
struct Row {
    int32_t opcode;
    std::vector<int32_t> values;  // as the record holds them
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        story_test::BuildTheStoryStore();
    }
    void TearDown() override { TScriptStore::Clear(); }

    // Packs the node's point the way a pan's record holds it, with x in the low half and y in the
    // high half. A node without a point yields kNone, so it shows as a mismatch and not as a
    // crash.
    static int32_t Point(int32_t node) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, node);
        return p ? PackInt16Pair(p->x, p->y) : kNone;
    }

    // Lets a test go on after a missing script: the failure is recorded and a shared empty script
    // is returned, so callers can hold a reference without a null test. A stop is not possible
    // here, since the fatal assertions need a function that returns nothing.
    static const TScript& At(int32_t index) {
        const TScript* s = TScriptStore::GetScript(index);
        EXPECT_NE(s, nullptr) << "no script at index " << index;
        static TScript empty{};
        return s ? *s : empty;
    }

    // A null record gives an empty list, which then differs from whatever values were expected.
    // The count is not compared with the record's real length, so the caller must not ask for more
    // values than the opcode has.
    static std::vector<int32_t> Values(const void* record, int32_t count) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < count && record; ++i) out.push_back(RecordValue(record, i));
        return out;
    }

    static void ExpectActions(const TScript& s, const std::vector<Row>& rows) {
        // A wrong count ends this helper but not the test that called it, so the lines after the
        // call still run.
        ASSERT_EQ(s.GetActionCount(), static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("action " + std::to_string(i));
            EXPECT_EQ(s.GetActionOpcode(static_cast<int32_t>(i)), rows[i].opcode);
            // A message's record is long and holds a serial that changes with each build, so its
            // row leaves the values empty and ExpectMessage compares the record.
            if (rows[i].opcode == kActionShowMessage || rows[i].opcode == kActionShowCaption) continue;
            // Compares as many values as the row lists. A row with an empty list therefore checks
            // the opcode and nothing of the record.
            const int32_t count = static_cast<int32_t>(rows[i].values.size());
            EXPECT_EQ(Values(s.GetActionRecord(static_cast<int32_t>(i)), count), rows[i].values);
        }
    }

    // Demands exactly one condition, then compares the leading values of its record in the same
    // way as the action rows.
    static void ExpectCondition(const TScript& s, int32_t opcode, std::vector<int32_t> values) {
        ASSERT_EQ(s.GetConditionCount(), 1);
        EXPECT_EQ(s.GetConditionOpcode(0), opcode);
        EXPECT_EQ(Values(s.GetConditionRecord(0), static_cast<int32_t>(values.size())), values);
    }

    // Every field of the script's record but the serial and the callback's place, against the
    // message box's own record made by the same setter.
    static void ExpectMessage(const void* record, const TMessageInfo& box) {
        // The record must come from a message or caption action and must not be null, because it
        // is read as a message record without any test.
        const auto& m = *static_cast<const TScriptMessage*>(record);
        // Both lists must keep the same order, since they are compared by position. The number in
        // a failure is a place in these lists and not in the record: field 15 is countdown here,
        // while in the record the callback's place comes before it and countdown is value 16.
        const int32_t mine[] = {m.image,     m.imageX,      m.imageY,  m.text,      m.textX,     m.textY,
                                m.centreLines, m.centreBlock, m.portrait, m.portraitX, m.portraitY, m.callerState,
                                m.sound,     m.kind,        m.buttons, m.countdown, m.fadeFirst, m.fadeBack,
                                m.scriptKey, m.clickToClose};
        const int32_t theirs[] = {box.image,     box.imageX,      box.imageY,   box.text,       box.textX,
                                  box.textY,     box.centreLines, box.centreBlock, box.portrait, box.portraitX,
                                  box.portraitY, box.callerState, box.sound,    box.kind,       box.buttons,
                                  box.countdown, box.fadeFirst,   box.fadeBack, box.scriptKey,  box.clickToClose};
        for (size_t i = 0; i < sizeof mine / sizeof mine[0]; ++i) EXPECT_EQ(mine[i], theirs[i]) << "field " << i;
        EXPECT_EQ(m.noCallback, 0);
    }
};

TEST_F(ScenarioTest, TheOpeningSceneAsGiven) {
    const TScript& s = At(0);
    EXPECT_EQ(s.GetKey(), 167);
    ASSERT_EQ(s.GetConditionCount(), 1);
    EXPECT_EQ(s.GetConditionOpcode(0), kCondCameraToBottom);
    // The first row packs the camera limits, with the top 2400 in the low half and the bottom 3263
    // in the high half. The pan in row 8 and the caption in row 9 are read by index in other
    // tests, so a row inserted before them moves those too.
    ExpectActions(s, {
                         {35, {PackInt16Pair(2400, 3263)}},
                         {107, {1, 0, 25, 3, 0, 50, 0, 1}},
                         {111, {}},
                         {51, {1, 0}},
                         {48, {1, 1}},
                         {134, {}},
                         {114, {20, 30, 234, 1}},
                         {114, {22, 26, 107, 0}},
                         {21, {Point(83), 0, 500}},
                         {136, {}},
                         {109, {}},
                         {117, {22, 82}},
                         {0, {45, 7, 1}},
                         {116, {20, 28, 0}},
                         {132, {82}},
                         {128, {0, 20, 0, 0, 617}},
                         {0, {70, 7, 1}},
                         {116, {20, 27, 0}},
                         {129, {0, 20}},
                         {128, {0, 22, 0, 0, 618}},
                         {0, {60, 7, 1}},
                         {129, {0, 22}},
                         {128, {0, 22, 0, 0, 619}},
                         {118, {22, 82}},
                         {116, {22, 28, 4}},
                         {0, {60, 7, 1}},
                         {129, {0, 22}},
                         {128, {0, 20, 0, 0, 620}},
                         {0, {15, 7, 1}},
                         {116, {20, 30, 1}},
                         {0, {50, 7, 1}},
                         {129, {0, 20}},
                     });
    TMessageInfo caption;
    // Repeats the arguments the story passes for this caption, so the expected record goes through
    // the same kind of setter and not through a list of fields typed by hand.
    caption.SetCaption(0, 0, 829, 260, 430, 829, 184, 138, 1, 75, kNone, kNone);
    ExpectMessage(s.GetActionRecord(9), caption);
}

TEST_F(ScenarioTest, TheOpeningsSkipScriptAndTheSceneAfterIt) {
    const TScript& skip = At(1);
    EXPECT_EQ(skip.GetKey(), 168);
    ExpectCondition(skip, kCondScriptDoneOrSkipped, {167});
    // The skip cancels scene 167 before it does anything else, so that the scene's remaining
    // actions do not run alongside the clean-up that follows.
    ExpectActions(skip, {{103, {167}}, {108, {}}, {133, {82}}, {129, {0, 22}}, {129, {0, 20}}, {110, {}}});
    const TScript& next = At(2);
    EXPECT_EQ(next.GetKey(), 169);
    // The next scene waits for the skip script 168 and not for scene 167. The skip runs whether
    // the scene was played out or skipped, so both ways lead on through the same script.
    ExpectCondition(next, kCondScriptFinished, {168});
}

TEST_F(ScenarioTest, TheFirstPuzzlesScriptsAsGiven) {
    const int32_t state = TPuzzles::GetScreenState(0);
    // Both scripts put this state into their waits. Without a real state, the rows below would
    // compare one missing value with another.
    ASSERT_NE(state, kNone);
    const TScript& first = At(187);
    EXPECT_EQ(first.GetKey(), 105);
    ExpectCondition(first, kCondPuzzleActiveFirstTry, {0});
    // The empty third row is the instructions message, whose fields are compared just below.
    ExpectActions(first, {{62, {4, 25}}, {0, {100, state, 1}}, {1, {}}});
    TMessageInfo instructions;
    instructions.SetTextAt(233, 330, 300, 0, 0);
    ExpectMessage(first.GetActionRecord(2), instructions);

    const TScript& solved = At(188);
    EXPECT_EQ(solved.GetKey(), 106);
    ExpectCondition(solved, kCondPuzzleSolved, {0});
    // The reward leaves puzzle 0 and opens zone 1 before it moves the camera's top from 2400 to
    // 1770, with the bottom still at 3263. Packed, that is 3263 * 65536 + 1770 = 213845738. The
    // last six rows set the closed flag of objects 26, 27, 28, 29, 32 and 68 to 0.
    ExpectActions(solved, {{0, {75, state, 1}},
                           {33, {0}},
                           {37, {1}},
                           {35, {PackInt16Pair(1770, 3263)}},
                           {49, {26, 0}},
                           {49, {27, 0}},
                           {49, {28, 0}},
                           {49, {29, 0}},
                           {49, {32, 0}},
                           {49, {68, 0}}});
}

// The scripts' message record holds the box's fields in the box's order, one 32-bit value each,
// the callback's place included: value i of an action's record is field i of the box.
TEST(ScenarioMessages, TheScriptsRecordHasTheBoxsFieldsInOrder) {
    // Pairs one field's byte offset in the box's record with its offset in the scripts' record.
    struct Field {
        const char* name;
        size_t box;
        size_t script;
    };
// Takes the name and both offsets from one word, so a row cannot pair two different fields. The
// callback's row is written out because the two records call that member by different names.
#define FIELD(f) {#f, offsetof(TMessageInfo, f), offsetof(TScriptMessage, f)}
    const Field kFields[] = {
        FIELD(image),     FIELD(imageX),      FIELD(imageY),    FIELD(text),     FIELD(textX),
        FIELD(textY),     FIELD(centreLines), FIELD(centreBlock), FIELD(portrait), FIELD(portraitX),
        FIELD(portraitY), FIELD(callerState), FIELD(sound),     FIELD(kind),     FIELD(buttons),
        {"callback", offsetof(TMessageInfo, callback), offsetof(TScriptMessage, noCallback)},
        FIELD(countdown), FIELD(fadeFirst),   FIELD(fadeBack),  FIELD(serial),   FIELD(scriptKey),
        FIELD(clickToClose),
    };
#undef FIELD
    // The table has 22 rows. A value added to the record without a row here fails at this point,
    // before the offsets are compared.
    ASSERT_EQ(sizeof kFields / sizeof kFields[0], static_cast<size_t>(kScriptMessageValueCount));
    for (size_t i = 0; i < sizeof kFields / sizeof kFields[0]; ++i) {
        SCOPED_TRACE(kFields[i].name);
        // The scripts' record has to be an unbroken run of 32-bit values, because it is read by
        // number. For example, serial is row 19 and must lie at byte 76; any padding or wider
        // member before it would shift it.
        EXPECT_EQ(kFields[i].script, 4 * i);
        // For the box only the order is compared, since its members need not all be 4 bytes wide.
        if (i > 0) { EXPECT_GT(kFields[i].box, kFields[i - 1].box); }
    }
    // A record made by a setter and the box's made by the same setter agree field by field.
    TScriptMessage mine;
    TMessageInfo theirs;
    // The function for the scripts' record and the box's own method receive the same arguments, so
    // a difference comes from the setters themselves.
    message_record::SetCaption(mine, 1, 1, 829, 260, 430, 829, 1, 2, 1, 75, 82, 167);
    theirs.SetCaption(1, 1, 829, 260, 430, 829, 1, 2, 1, 75, 82, 167);
    EXPECT_EQ(mine.buttons, theirs.buttons);
    EXPECT_EQ(mine.kind, theirs.kind);
    EXPECT_EQ(mine.image, theirs.image);
    EXPECT_EQ(mine.scriptKey, theirs.scriptKey);
}

// One counter serves the box's records and the scripts': a script's box is never taken for
// another message, and its serial is drawn once, when the store is built.
TEST_F(ScenarioTest, AMessageSerialIsDrawnOnceWhenTheStoreIsBuilt) {
    // Constructing a message record draws a serial. This one and the one after the reset bracket
    // the serials that the build hands out.
    const TMessageInfo before;
    TScriptStore::Reset();
    // Taken after the reset, since the records that SetUp built are gone by then.
    const auto* caption = static_cast<const TScriptMessage*>(At(0).GetActionRecord(9));
    const auto* instructions = static_cast<const TScriptMessage*>(At(187).GetActionRecord(2));
    const TMessageInfo after;
    EXPECT_GT(caption->serial, before.serial);
    // The caption is in script 0 and the instructions are in script 187, so rising serials show
    // that the messages are made in store order.
    EXPECT_GT(instructions->serial, caption->serial);
    EXPECT_GT(after.serial, instructions->serial);
    // Kept as a plain number so that it can be compared with the record as it stands after a step
    // of the store.
    const int32_t serial = caption->serial;
    TApplication app;
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(static_cast<const TScriptMessage*>(At(0).GetActionRecord(9))->serial, serial);
}

TEST_F(ScenarioTest, APanToAWalkNodeGoesToThatNodesPoint) {
    // Nodes 83 and 82 hold different points, so a pan resolved to the wrong node shows.
    ASSERT_NE(Point(83), Point(82));
    EXPECT_EQ(RecordValue(At(0).GetActionRecord(8), 0), Point(83));
    const TPackedPosition* p = TWayGraph::GetNodePoint(0, 83);
    ASSERT_NE(p, nullptr);
    const int32_t packed = RecordValue(At(0).GetActionRecord(8), 0);
    // Takes the packed value apart again. The casts to 16 bits restore the sign of each half,
    // which the mask and the int32_t comparison would otherwise lose for a negative coordinate.
    EXPECT_EQ(static_cast<int16_t>(packed & 0xFFFF), p->x);
    EXPECT_EQ(static_cast<int16_t>(packed >> 16), p->y);
}

// The facts the storyline keeps while it is written, each checked over every built script.
TEST_F(ScenarioTest, FactsThatHoldInEveryScript) {
    const int32_t count = TScriptStore::GetCount();
    // The store must reach past index 188, because other tests here take scripts 187 and 188 by
    // position.
    ASSERT_GT(count, 188);
    std::set<int32_t> keys;
    for (int32_t i = 0; i < count; ++i)
        if (At(i).GetKey() != kNone) keys.insert(At(i).GetKey());
    // Calls f with the store index and the script. A fatal assertion inside f leaves that one
    // call, so the remaining scripts are still visited.
    auto forEachScript = [&](const std::function<void(int32_t, const TScript&)>& f) {
        for (int32_t i = 0; i < count; ++i) f(i, At(i));
    };
    auto isSkip = [](const TScript& s) {
        return s.GetConditionCount() == 1 && s.GetConditionOpcode(0) == kCondScriptDoneOrSkipped;
    };
    auto begins = [](const TScript& s) {
        for (int32_t a = 0; a < s.GetActionCount(); ++a)
            if (s.GetActionOpcode(a) == kActionBeginScene) return true;
        return false;
    };
    // Tells whether some skip script watches the given key. It scans the whole store at each call,
    // which goesOn repeats for every candidate part.
    auto hasSkipScript = [&](int32_t key) {
        bool found = false;
        forEachScript([&](int32_t, const TScript& u) {
            found = found || (isSkip(u) && RecordValue(u.GetConditionRecord(0), 0) == key);
        });
        return found;
    };
    // The skip script hands its scene to a next part: a keyed script that begins no scene, waits
    // for the skip script with condition 3 and has a skip script of its own.
    auto goesOn = [&](const TScript& skip) {
        bool handed = false;
        forEachScript([&](int32_t, const TScript& t) {
            if (skip.GetKey() == kNone || t.GetKey() == kNone || begins(t)) return;
            for (int32_t c = 0; c < t.GetConditionCount(); ++c)
                if (t.GetConditionOpcode(c) == kCondScriptFinished && RecordValue(t.GetConditionRecord(c), 0) == skip.GetKey())
                    handed = handed || hasSkipScript(t.GetKey());
        });
        return handed;
    };
    // Each fact is a named function that is run later by the loop at the end. The functions refer
    // to the helpers above, which therefore have to be declared before the table.
    struct Fact {
        const char* name;
        std::function<void()> check;
    };
    const Fact kFacts[] = {
        {"keys are distinct and lie between 81 and 381",
         [&] {
             int32_t keyed = 0;
             forEachScript([&](int32_t i, const TScript& s) {
                 if (s.GetKey() == kNone) return;
                 ++keyed;
                 EXPECT_GE(s.GetKey(), 81) << i;
                 EXPECT_LE(s.GetKey(), 381) << i;
             });
             // The set drops repeated keys, so the two counts agree only if no key is used twice.
             EXPECT_EQ(keyed, static_cast<int32_t>(keys.size()));
         }},
        {"every key named by conditions 3, 4, 63 and actions 28 and 103 belongs to a script",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
                     const int32_t op = s.GetConditionOpcode(c);
                     if (op == kCondScriptFinished || op == kCondScriptNotRunning || op == kCondScriptDoneOrSkipped) {
                         EXPECT_EQ(keys.count(RecordValue(s.GetConditionRecord(c), 0)), 1u) << i;
                     }
                 }
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) {
                     const int32_t op = s.GetActionOpcode(a);
                     if (op == kActionRearmScript || op == kActionCancelScript) {
                         EXPECT_EQ(keys.count(RecordValue(s.GetActionRecord(a), 0)), 1u) << i;
                     }
                 }
             });
         }},
        {"one script has no conditions: building 2 to level 1, collection tracking off",
         [&] {
             std::vector<int32_t> without;
             forEachScript([&](int32_t i, const TScript& s) {
                 if (s.GetConditionCount() == 0) without.push_back(i);
             });
             // Stops before the first entry is read from an empty list.
             ASSERT_EQ(without.size(), 1u);
             const TScript& s = At(without[0]);
             ExpectActions(s, {{kActionSetBuildingLevel, {2, 1}}, {kActionSetCollectionTracking, {0}}});
         }},
        {"at most 21 conditions and 101 actions in one script",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 EXPECT_LE(s.GetConditionCount(), 21) << i;
                 EXPECT_LE(s.GetActionCount(), 101) << i;
             });
         }},
        {"waits last 5 to 7500 frames, in the camp's state 7 or a puzzle's own screen state",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) {
                     if (s.GetActionOpcode(a) != kActionWait) continue;
                     // The record holds the number of frames, the state and a flag of 0 or 1, in
                     // that order.
                     const void* r = s.GetActionRecord(a);
                     EXPECT_GE(RecordValue(r, 0), 5) << i;
                     EXPECT_LE(RecordValue(r, 0), 7500) << i;
                     const int32_t state = RecordValue(r, 1);
                     EXPECT_TRUE(state == 7 || (state >= 3 && state <= 5)) << i << " state " << state;
                     EXPECT_TRUE(RecordValue(r, 2) == 0 || RecordValue(r, 2) == 1) << i;
                 }
             });
         }},
        // A scene may be told in parts: a part's skip script hands the scene to the next part
        // (a script that waits for that skip with condition 3 and begins no scene of its own);
        // only the last part's skip ends the scene and waits for the fade.
        {"a skip script has the single condition 63 on its scene and cancels it first; it ends the scene second "
         "unless the scene goes on in a next part",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 if (s.GetConditionCount() == 0 || s.GetConditionOpcode(0) != kCondScriptDoneOrSkipped) return;
                 // The filter above looks at the first condition alone, so a script that adds a
                 // second condition to a skip is caught here and not passed over as something
                 // else.
                 EXPECT_EQ(s.GetConditionCount(), 1) << i;
                 ASSERT_GT(s.GetActionCount(), 0) << i;
                 EXPECT_EQ(s.GetActionOpcode(0), kActionCancelScript) << i;
                 EXPECT_EQ(RecordValue(s.GetActionRecord(0), 0), RecordValue(s.GetConditionRecord(0), 0)) << i;
                 // Steps over all leading cancels, since a skip may cancel more than its own
                 // scene. In skip 168 it stops at 1, the action after the cancel of 167. If every
                 // action is a cancel, it equals the action count, but then ends stays false and
                 // that position is not read.
                 int32_t end = 0;
                 while (end < s.GetActionCount() && s.GetActionOpcode(end) == kActionCancelScript) ++end;
                 bool ends = false;
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) ends = ends || s.GetActionOpcode(a) == kActionEndScene;
                 if (ends) { EXPECT_EQ(s.GetActionOpcode(end), kActionEndScene) << i; }
                 // A skip that hands its scene to a next part must not end it, or the end would
                 // come between the two parts.
                 if (goesOn(s)) { EXPECT_FALSE(ends) << i; }
             });
         }},
        // The end of a talk in balloons has no fade to end; a scene told in parts, or in two
        // scripts the second of which follows the first, is opened by its first script.
        {"a skip script that ends a scene watches the script that opens it or a later part of it, and waits "
         "for the fade to be idle unless the story ends after it",
         [&] {
             auto opens = [&](const TScript* t) { return t && begins(*t); };
             forEachScript([&](int32_t i, const TScript& s) {
                 if (!isSkip(s)) return;
                 bool ends = false;
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) ends = ends || s.GetActionOpcode(a) == kActionEndScene;
                 if (!ends) return;
                 const TScript* scene = TScriptStore::FindByKey(RecordValue(s.GetConditionRecord(0), 0));
                 ASSERT_NE(scene, nullptr) << i;
                 // Back along the chain to the script that opens the scene: a part follows the
                 // skip script of the part before, a second script the first.
                 for (int32_t step = 0; step < 8 && scene && !opens(scene); ++step) {
                     const TScript* before = nullptr;
                     for (int32_t c = 0; c < scene->GetConditionCount() && !before; ++c)
                         if (scene->GetConditionOpcode(c) == kCondScriptFinished)
                             before = TScriptStore::FindByKey(RecordValue(scene->GetConditionRecord(c), 0));
                     // A skip script is not a part of the scene, so the walk goes straight to the
                     // script it watches. From script 169, for instance, the wait leads to 168, a
                     // skip on 167, and one step therefore arrives at 167.
                     if (before && isSkip(*before)) before = TScriptStore::FindByKey(RecordValue(before->GetConditionRecord(0), 0));
                     // Becomes null when nothing stands before the script. That ends the walk, and
                     // the assertion below reports that the scene has no opening.
                     scene = before;
                 }
                 ASSERT_NE(scene, nullptr) << i;
                 EXPECT_TRUE(opens(scene)) << i;
                 bool waitsForFade = false;
                 for (int32_t a = 0; a < s.GetActionCount(); ++a)
                     waitsForFade = waitsForFade || s.GetActionOpcode(a) == kActionWaitFadeIdle;
                 // The last scene's skip leaves the fade to the credits: the script waiting on it ends the story.
                 bool endsTheStory = false;
                 // Looks through the scripts that wait for this skip with condition 3, and accepts
                 // any of them that ends the story.
                 forEachScript([&](int32_t, const TScript& f) {
                     bool follows = false;
                     for (int32_t c = 0; c < f.GetConditionCount(); ++c)
                         follows = follows || (f.GetConditionOpcode(c) == kCondScriptFinished &&
                                               RecordValue(f.GetConditionRecord(c), 0) == s.GetKey());
                     for (int32_t a = 0; a < f.GetActionCount() && follows; ++a)
                         endsTheStory = endsTheStory || f.GetActionOpcode(a) == kActionEndStory;
                 });
                 EXPECT_TRUE(waitsForFade || endsTheStory) << i;
             });
         }},
        {"characters created hired are the crew the journal does not offer; scene actors are 20 to 24",
         [&] {
             // The characters of the journal's hire rows, offered to hire for money.
             const std::set<int32_t> hireRows = {8, 1, 2, 3, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
             forEachScript([&](int32_t i, const TScript& s) {
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) {
                     const int32_t op = s.GetActionOpcode(a);
                     const void* r = s.GetActionRecord(a);
                     if (op == kActionAddCharacter || op == kActionAddCharacterOnce) {
                         const int32_t id = RecordValue(r, 0);
                         EXPECT_TRUE(id < 20) << i << " creates scene actor " << id;
                         // Value 10 says whether the character is created already hired. Character
                         // 8 created with 0 there must be in the list and is; created with 1 it
                         // would fail, because the journal would offer someone already hired.
                         // Character 4 is not in the list, so it passes only when created hired.
                         EXPECT_EQ(hireRows.count(id), RecordValue(r, 10) == 1 ? 0u : 1u) << i << " character " << id;
                     }
                     if (op == kActionPlaceCharacter) {
                         EXPECT_GE(RecordValue(r, 0), 20) << i;
                         EXPECT_LE(RecordValue(r, 0), 24) << i;
                     }
                 }
             });
         }},
        {"the reminder 279 ends with a wait of 3000 camp frames and re-arms itself",
         [&] {
             const TScript* r = TScriptStore::FindByKey(279);
             ASSERT_NE(r, nullptr);
             const int32_t n = r->GetActionCount();
             // The two last actions are read from the end, so there must be two of them.
             ASSERT_GE(n, 2);
             EXPECT_EQ(r->GetActionOpcode(n - 2), kActionWait);
             // The wait comes before the re-arm, so the reminder starts over after a pause of 3000
             // frames and not at once.
             EXPECT_EQ(Values(r->GetActionRecord(n - 2), 3), (std::vector<int32_t>{3000, 7, 0}));
             EXPECT_EQ(r->GetActionOpcode(n - 1), kActionRearmScript);
             EXPECT_EQ(RecordValue(r->GetActionRecord(n - 1), 0), 279);
         }},
        // The pair closes the journal at its first press, so it must stay idle wherever a player
        // hires: from the hiring lesson on, the lesson or the reminder after it runs in every
        // journal frame, and both stand before the pair, so they are stepped first.
        {"the journal pair: 302 waits for the journal while the hiring lesson 301 and the reminder 279 are idle, "
         "378 re-arms it; the lesson, the reminder and the pair stand in that order",
         [&] {
             // These hold store indexes, not keys, and kNone means that no script with the key was
             // found. The order tests below depend on the indexes, so all four are required first.
             int32_t lesson = kNone, reminder = kNone, pair = kNone, rearm = kNone;
             forEachScript([&](int32_t i, const TScript& s) {
                 if (s.GetKey() == 301) lesson = i;
                 if (s.GetKey() == 279) reminder = i;
                 if (s.GetKey() == 302) pair = i;
                 if (s.GetKey() == 378) rearm = i;
             });
             ASSERT_NE(lesson, kNone);
             ASSERT_NE(reminder, kNone);
             ASSERT_NE(pair, kNone);
             ASSERT_NE(rearm, kNone);
             EXPECT_LT(lesson, reminder);
             EXPECT_LT(reminder, pair);
             const TScript& r = At(reminder);
             ASSERT_EQ(r.GetConditionCount(), 1);
             EXPECT_EQ(r.GetConditionOpcode(0), kCondScriptFinished);
             EXPECT_EQ(RecordValue(r.GetConditionRecord(0), 0), 301) << "the reminder runs from the lesson's end";
             const TScript& p = At(pair);
             ASSERT_EQ(p.GetConditionCount(), 3);
             EXPECT_EQ(p.GetConditionOpcode(0), kCondJournalOpen);
             // A set leaves the order of the two guards free. If both named the same script, it
             // would hold one entry and fail.
             std::set<int32_t> guards;
             for (int32_t c = 1; c < 3; ++c) {
                 EXPECT_EQ(p.GetConditionOpcode(c), kCondScriptNotRunning);
                 guards.insert(RecordValue(p.GetConditionRecord(c), 0));
             }
             EXPECT_EQ(guards, (std::set<int32_t>{301, 279}));
             // Scripts 302 and 378 keep each other going. 302 first re-arms 378, and when 302 has
             // finished, 378 re-arms 302. Without either re-arm, the tip would stop coming back
             // after its first rounds.
             ExpectActions(p, {{kActionRearmScript, {378}},
                               {kActionShowTip, {35}},
                               {kActionWaitJournalClick, {}},
                               {kActionHideTip, {}},
                               {kActionRequestState83, {}}});
             const TScript& again = At(rearm);
             ExpectCondition(again, kCondScriptFinished, {302});
             ExpectActions(again, {{kActionRearmScript, {302}}});
         }},
        {"the opcodes the story never uses stand in no written script (a reserved place holds only 2)",
         [&] {
             // The same lists stand in ScenarioShapeTest and have to change with these. This check
             // goes one way: it forbids the listed opcodes but does not ask that the others be
             // used.
             const std::set<int32_t> actions = {4,  5,  8,  9,  13, 14, 23, 25, 32, 34, 36, 42, 55, 56,
                                                59, 60, 67, 68, 71, 72, 74, 77, 79, 81, 82, 86, 87, 88,
                                                89, 90, 91, 92, 93, 119, 121, 123, 124, 127, 143, 144};
             const std::set<int32_t> conditions = {2,  6,  13, 14, 16, 18, 24, 26, 27, 29, 35, 38, 40, 41, 42,
                                                   43, 46, 49, 50, 51, 52, 60, 62, 67, 71, 72, 74, 78, 79, 80};
             forEachScript([&](int32_t i, const TScript& s) {
                 // A reserved place is a keyless script with no actions and one false condition.
                 // That condition is itself in the list of unused ones, so the place has to be let
                 // through before the lists are applied.
                 const bool reserved = s.GetKey() == kNone && s.GetActionCount() == 0 && s.GetConditionCount() == 1 &&
                                       s.GetConditionOpcode(0) == kCondFalse2;
                 if (reserved) return;
                 for (int32_t c = 0; c < s.GetConditionCount(); ++c)
                     EXPECT_EQ(conditions.count(s.GetConditionOpcode(c)), 0u) << i << " condition " << s.GetConditionOpcode(c);
                 for (int32_t a = 0; a < s.GetActionCount(); ++a)
                     EXPECT_EQ(actions.count(s.GetActionOpcode(a)), 0u) << i << " action " << s.GetActionOpcode(a);
             });
         }},
        {"the guarded dog tip tests the dog's first call, then twenty scripts that must not run",
         [&] {
             const TScript* tip = nullptr;
             forEachScript([&](int32_t, const TScript& s) {
                 if (s.GetConditionCount() > 0 && s.GetConditionOpcode(0) == kCondFirstWalkerState7) tip = &s;
             });
             ASSERT_NE(tip, nullptr);
             ASSERT_EQ(tip->GetConditionCount(), 21);
             std::set<int32_t> guards;
             // Condition 0 is the dog's call, so the guards start at 1. Twenty distinct keys from
             // twenty conditions means that none is repeated.
             for (int32_t c = 1; c < 21; ++c) {
                 EXPECT_EQ(tip->GetConditionOpcode(c), kCondScriptNotRunning);
                 guards.insert(RecordValue(tip->GetConditionRecord(c), 0));
             }
             EXPECT_EQ(guards.size(), 20u);
             // The reminder runs to the game's end: guarding on it would hide the tip for good.
             EXPECT_EQ(guards.count(279), 0u);
         }},
        {"conditions 20 to 23 name puzzle buildings, whose phases are followed dig, brush, study in store order",
         [&] {
             std::set<int32_t> puzzleBuildings;
             for (const TLayoutPuzzleRow& row : kLayoutPuzzles) puzzleBuildings.insert(row.building);
             // The index of the first script that waits on each phase test, by building.
             std::map<int32_t, std::map<int32_t, int32_t>> firstWait;
             forEachScript([&](int32_t i, const TScript& s) {
                 for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
                     const int32_t op = s.GetConditionOpcode(c);
                     // Accepts the opcodes between the two named ones, both included, so it
                     // depends on their numbers following one another.
                     if (op < kCondExcavationDone || op > kCondPuzzleBuildingTestC) continue;
                     const int32_t building = RecordValue(s.GetConditionRecord(c), 0);
                     EXPECT_EQ(puzzleBuildings.count(building), 1u) << i << " building " << building;
                     // An entry that exists is left as it is, and the scripts come in rising
                     // order, so the first index for each building and opcode is the one kept.
                     firstWait[building].emplace(op, i);
                 }
             });
             for (const auto& [building, waits] : firstWait) {
                 // Starts below index 0 so that the first script of the store can pass.
                 int32_t previous = -1;
                 for (int32_t op : {kCondPuzzleBuildingTestA, kCondPuzzleBuildingTestB, kCondPuzzleBuildingTestC}) {
                     const auto it = waits.find(op);
                     if (it == waits.end()) continue;
                     // The comparison is strict, so two phases may not first be waited on in one
                     // script. First waits at 40, 60 and 50 would fail at the third, since 50 is
                     // not above 60. A phase that nobody waits on is passed over without moving
                     // the mark.
                     EXPECT_GT(it->second, previous) << "building " << building << " condition " << op;
                     previous = it->second;
                 }
             }
             // The gate and the spring are written this far.
             EXPECT_EQ(firstWait.count(4), 1u);
             EXPECT_EQ(firstWait.count(7), 1u);
         }},
        // The story waits on twelve pieces in all: the gate's four, the spring's four and four
        // of a building with five, which tell that it is nearly complete.
        {"a script waiting on condition 25 names four pieces or more of one puzzle building, once, all of a four-piece one",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 std::set<int32_t> named;
                 for (int32_t c = 0; c < s.GetConditionCount(); ++c)
                     if (s.GetConditionOpcode(c) == kCondItemPlacedSolvable) {
                         // Inserting fails for a piece that is already in the set, so this catches
                         // a script that waits on the same piece twice.
                         EXPECT_TRUE(named.insert(RecordValue(s.GetConditionRecord(c), 0)).second) << i;
                     }
                 if (named.empty()) return;
                 bool ofOne = false;
                 for (const TLayoutBuildingRow& b : kLayoutBuildings) {
                     const std::set<int32_t> pieces(b.items, b.items + b.itemCount);
                     // Starts false for a building without pieces, which could not own any named
                     // one.
                     bool within = b.itemCount > 0;
                     for (int32_t item : named) within = within && pieces.count(item) == 1;
                     // A building with three pieces must have all three named. One with five needs
                     // four: four of its pieces pass and three do not.
                     const size_t least = b.itemCount < 4 ? static_cast<size_t>(b.itemCount) : 4u;
                     ofOne = ofOne || (within && named.size() >= least);
                 }
                 EXPECT_TRUE(ofOne) << i << " names pieces of no one building, or too few of them";
             });
         }},
        {"every action's values lie in its ranges as built",
         [&] {
             forEachScript([&](int32_t i, const TScript& s) {
                 for (int32_t a = 0; a < s.GetActionCount(); ++a) {
                     const int32_t op = s.GetActionOpcode(a);
                     // The function's result is negative when no value is out of range. It is
                     // given the record as built, so points and screen states that were resolved
                     // on the way are tested in their final form.
                     EXPECT_LT(FindValueOutOfRange(op, s.GetActionRecord(a), kScriptActions[op].valueCount), 0)
                         << "script " << i << " action " << a;
                 }
             });
         }},
    };
    for (const Fact& f : kFacts) {
        // Names the fact in every failure below it. A fatal failure inside a check returns from
        // that check alone, so the later facts still run.
        SCOPED_TRACE(f.name);
        f.check();
    }
}

// The set-up of the first tick takes every dig site of the later zones out of play, and the
// gate's reward gives zone 1's back: what it opens is exactly what the set-up closed there.
TEST_F(ScenarioTest, TheLaterZonesDigSitesWaitForTheirZone) {
    const TScript* setUp = nullptr;
    for (int32_t i = 0; i < TScriptStore::GetCount() && !setUp; ++i) {
        const TScript& s = At(i);
        // The opening scene has the same single condition, so the missing key is what tells the
        // set-up from it: script 0 carries key 167.
        if (s.GetKey() == kNone && s.GetConditionCount() == 1 && s.GetConditionOpcode(0) == kCondCameraToBottom)
            setUp = &s;
    }
    ASSERT_NE(setUp, nullptr);
    std::set<int32_t> closed, disabled;
    for (int32_t a = 0; a < setUp->GetActionCount(); ++a) {
        const void* r = setUp->GetActionRecord(a);
        // Value 0 is the object and value 1 the new setting. Closing writes 1 and disabling writes
        // 0, so the two opcodes are filtered with opposite values.
        if (setUp->GetActionOpcode(a) == kActionSetMapObjectClosed && RecordValue(r, 1) == 1) closed.insert(RecordValue(r, 0));
        if (setUp->GetActionOpcode(a) == kActionSetMapObjectEnabled && RecordValue(r, 1) == 0)
            disabled.insert(RecordValue(r, 0));
    }
    std::set<int32_t> zoneOneClosed;
    for (const TCampDigSiteRow& site : kCampDigSites) {
        if (site.zone == 0) {
            EXPECT_EQ(closed.count(site.id) + disabled.count(site.id), 0u) << "site " << site.id;
            continue;
        }
        // The sum of 1 asks that a later zone's site be closed or disabled, but not both: neither
        // gives 0 and both give 2. Zone 0's sites must give 0.
        EXPECT_EQ(closed.count(site.id) + disabled.count(site.id), 1u) << "site " << site.id;
        if (site.zone == 1 && closed.count(site.id)) zoneOneClosed.insert(site.id);
    }
    std::set<int32_t> reopened;
    const TScript* reward = TScriptStore::FindByKey(106);
    ASSERT_NE(reward, nullptr);
    // Gathers the objects whatever is written to them; the rows of the first puzzle's test show
    // that it is 0 for all of them. The result is 26, 27, 28, 29, 32 and 68, which must be exactly
    // zone 1's closed sites.
    for (int32_t a = 0; a < reward->GetActionCount(); ++a)
        if (reward->GetActionOpcode(a) == kActionSetMapObjectClosed) reopened.insert(RecordValue(reward->GetActionRecord(a), 0));
    EXPECT_EQ(reopened, zoneOneClosed);
    // What the set-up disables, a later script enables.
    std::set<int32_t> enabled;
    // Searches every script, so it proves that an enabling action exists and not that it comes at
    // the right moment.
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i)
        for (int32_t a = 0; a < At(i).GetActionCount(); ++a)
            if (At(i).GetActionOpcode(a) == kActionSetMapObjectEnabled && RecordValue(At(i).GetActionRecord(a), 1) == 1)
                enabled.insert(RecordValue(At(i).GetActionRecord(a), 0));
    for (int32_t id : disabled) EXPECT_EQ(enabled.count(id), 1u) << "site " << id << " is never enabled";
    // The camera's top limit follows the open zone.
    auto topOf = [](const TScript& s) {
        for (int32_t a = 0; a < s.GetActionCount(); ++a)
            if (s.GetActionOpcode(a) == kActionSetCameraLimits)
                return static_cast<int32_t>(static_cast<int16_t>(RecordValue(s.GetActionRecord(a), 0) & 0xFFFF));
        return kNone;
    };
    // With the rows given earlier, this ties zone 0 to a top of 2400 and zone 1 to 1770.
    EXPECT_EQ(topOf(At(0)), kCampZoneCameraTop[0]);
    EXPECT_EQ(topOf(*reward), kCampZoneCameraTop[1]);
}

// The compiled table keeps what the records do not: the setter each message was made by.
TEST_F(ScenarioTest, TheMessagesAreMadeByTheirSetters) {
    const TScenarioTable* table = GetScenarioTable();
    ASSERT_NE(table, nullptr);
    // The table and the store are addressed with the same script index below, which makes sense
    // only if both have the same number of scripts.
    ASSERT_EQ(table->scriptCount, TScriptStore::GetCount());
    // The actions of all scripts lie in one array, so an action's place is its script's
    // firstAction plus its own number. For a script that starts at 40, action 9 would be entry 49.
    // Neither number is range-checked.
    auto setterOf = [&](int32_t script, int32_t action) {
        const TScenarioOp& op = table->actions[table->scripts[script].firstAction + action];
        return op.setter;
    };
    EXPECT_EQ(setterOf(0, 9), kSetterCaption);
    EXPECT_EQ(setterOf(187, 2), kSetterTextAt);
    for (int32_t s = 0; s < table->scriptCount; ++s) {
        const TScenarioScript& script = table->scripts[s];
        for (int32_t a = 0; a < script.actionCount; ++a) {
            const TScenarioOp& op = table->actions[script.firstAction + a];
            if (op.opcode == kActionShowCaption) { EXPECT_EQ(op.setter, kSetterCaption) << "line " << op.line; }
            if (op.opcode == kActionShowMessage) {
                // A message may use any setter but the caption's, and must have one: without it
                // the record could not be filled.
                EXPECT_NE(op.setter, kSetterCaption) << "line " << op.line;
                EXPECT_NE(op.setter, kSetterNone) << "line " << op.line;
            }
        }
    }
}

TEST_F(ScenarioTest, BuildingTwiceGivesTheSameScripts) {
    // Holds the key and the two counts and leaves the records out, since a rebuild draws new
    // serials for the messages.
    struct Shape {
        int32_t key, conditions, actions;
        bool operator==(const Shape& o) const { return key == o.key && conditions == o.conditions && actions == o.actions; }
    };
    // Copies the numbers out of the store, because the scripts themselves do not outlast the Clear
    // that follows.
    auto shapes = [] {
        std::vector<Shape> out;
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            out.push_back({s->GetKey(), s->GetConditionCount(), s->GetActionCount()});
        }
        return out;
    };
    const std::vector<Shape> first = shapes();
    TScriptStore::Clear();
    EXPECT_EQ(TScriptStore::GetCount(), 0);
    TScriptStore::Reset();
    EXPECT_TRUE(shapes() == first);
    EXPECT_EQ(static_cast<int32_t>(first.size()), GetScenarioTable()->scriptCount);
}

// The first step: the script without conditions runs both its actions; no other script starts,
// for no other's conditions hold on a new camp before its first world tick.
TEST_F(ScenarioTest, TheFirstStepRunsOnlyTheScriptWithoutConditions) {
    TApplication app;
    // Setting the next state does not enter it; SwitchState does. State 7 is the camp, the state
    // named by most of the story's waits.
    app.SetNextState(7);
    app.SwitchState();
    TScriptStore::RunAll(0, &app);
    int32_t started = 0;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript& s = At(i);
        if (!s.IsTriggered()) continue;
        ++started;
        EXPECT_EQ(s.GetConditionCount(), 0) << i;
        EXPECT_EQ(s.IsFinished(), 1) << i;
        // A finished script stays on its last action: after two actions the current one is 1 and
        // not 2.
        EXPECT_EQ(s.GetCurrent(), 1) << i;
    }
    EXPECT_EQ(started, 1);
}

// Puzzle 0 solved: the reward script waits 75 frames in the puzzle's screen, then leaves it and
// opens zone 1. A save made in the wait loads back over a rebuilt store by index.
TEST_F(ScenarioTest, SolvingTheFirstPuzzleOpensZoneOne) {
    const int32_t state = TPuzzles::GetScreenState(0);
    TApplication app;
    // The reward's wait names this puzzle's screen state, so the application is put there before
    // the store is stepped.
    app.SetNextState(state);
    app.SwitchState();
    TPuzzles::MarkSolved(0);
    // Ten steps trigger the reward and leave it inside its 75-frame wait, which is where the save
    // is to be made.
    for (int32_t f = 0; f < 10; ++f) TScriptStore::RunAll(0, &app);
    const TScript* reward = TScriptStore::FindByKey(106);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->IsRunning(), 1);
    EXPECT_EQ(reward->GetCurrent(), 0);

    auto archive = std::make_unique<TSaveArchive>();
    TScriptStore::Save(archive.get());
    TScriptStore::Reset();
    // Shows that the reset has wiped the progress, so what is found after the load must have come
    // from the archive.
    EXPECT_EQ(TScriptStore::FindByKey(106)->IsTriggered(), 0);
    TScriptStore::Load(archive.get());
    ASSERT_FALSE(archive->IsDamaged());
    // Fetched again because the reset has rebuilt the store since the first lookup.
    reward = TScriptStore::FindByKey(106);
    EXPECT_EQ(reward->IsTriggered(), 1);
    EXPECT_EQ(reward->IsRunning(), 1);
    EXPECT_EQ(reward->GetCurrent(), 0);

    // The loaded wait counts its full 75 frames again.
    for (int32_t f = 0; f < 74; ++f) TScriptStore::RunAll(0, &app);
    EXPECT_EQ(reward->GetCurrent(), 0);
    EXPECT_NE(TCampState::GetZone(), 1);
    // The 75th step ends the wait, and the rest of the reward runs in the same step, so the script
    // is finished and the zone open straight after it.
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(reward->IsFinished(), 1);
    EXPECT_EQ(TCampState::GetZone(), 1);
}

}  // namespace
