// The rows of the opcode tables that are not built yet, against the list of what is still to
// come. Building a row means taking it off this list; the list is empty once every action and
// condition is written.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "script/ScriptTables.h"

namespace {

// Every action and condition is written.
const std::set<int32_t> kActionsToCome = {};
const std::set<int32_t> kConditionsToCome = {};

TEST(NotBuilt, TheUnbuiltRowsAreExactlyThoseStillToCome) {
    std::set<int32_t> actions, conditions;
    for (int32_t op = 0; op < kActionOpcodeCount; ++op)
        if (!kScriptActions[op].built) actions.insert(op);
    for (int32_t op = 0; op < kConditionOpcodeCount; ++op)
        if (!kScriptConditions[op].built) conditions.insert(op);
    EXPECT_EQ(actions, kActionsToCome);
    EXPECT_EQ(conditions, kConditionsToCome);
}

TEST(NotBuilt, EveryRowIsNamedOnceAndBuiltRowsHaveWhatTheyNeed) {
    std::set<std::string> names;
    for (int32_t op = 0; op < kActionOpcodeCount; ++op) {
        const TActionRow& r = kScriptActions[op];
        ASSERT_NE(r.name, nullptr) << op;
        EXPECT_EQ(strncmp(r.name, "Action", 6), 0) << op;
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        EXPECT_GE(r.valueCount, 0) << r.name;
        if (!r.built) {
            EXPECT_TRUE(r.start == nullptr && r.update == nullptr) << r.name;
        }
    }
    for (int32_t op = 0; op < kConditionOpcodeCount; ++op) {
        const TConditionRow& r = kScriptConditions[op];
        ASSERT_NE(r.name, nullptr) << op;
        EXPECT_EQ(strncmp(r.name, "Cond", 4), 0) << op;
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        EXPECT_EQ(r.built, r.test != nullptr) << r.name;
    }
    // Spot checks of the record sizes the builders hold scripts to.
    EXPECT_EQ(kScriptActions[kActionWait].valueCount, 3);
    EXPECT_EQ(kScriptActions[kActionShowMessage].valueCount, 22);
    EXPECT_EQ(kScriptActions[kActionAddCharacter].valueCount, 11);
    EXPECT_EQ(kScriptActions[kActionSpawnWalker].valueCount, 4);
    EXPECT_EQ(kScriptActions[kActionBeginScene].valueCount, 8);
    EXPECT_EQ(kScriptActions[kActionPanTo].valueCount, 3);  // x and y share one value
    EXPECT_EQ(kScriptActions[kActionShowTip].valueCount, 7);
    EXPECT_EQ(kScriptConditions[kCondCountSkilled].valueCount, 4);
    EXPECT_EQ(kScriptConditions[kCondSleepingCapacity].valueCount, 2);
}

}  // namespace
