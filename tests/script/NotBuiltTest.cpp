// The rows of the opcode tables that are not built yet, against the list of what is still to
// come. Building a row means taking it off this list; the list is empty once every action and
// condition is written.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "script/ScriptTables.h"

namespace {

std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
}

std::set<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
    std::set<int32_t> out;
    for (const std::vector<int32_t>& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// Actions still to be written, by what they drive.
const std::set<int32_t> kActionsToCome = Join({
    // The interface's panels: map input, tips, markers, the HUD, highlights, the fortune pop-up.
    {22, 26, 27}, Range(53, 70), {81, 87, 90, 91, 94, 95, 140}, Range(143, 146), {150, 157, 158, 163, 164},
    // Waits on the HUD, the tip balloon and the notices.
    {99, 104, 106},
});

const std::set<int32_t> kConditionsToCome = Join({
    // The tip balloon and the notices.
    {60, 61, 62},
});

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
