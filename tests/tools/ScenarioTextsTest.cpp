// The placeholder story: every text the storyline shows (balloon lines, captions, messages,
// tips, goals, the pages it unlocks) has a sentence of the story table, which is what the localization holds for
// it, and none holds a conversion but the dog's name in a tip, the only one its caller passes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Localization.h"
#include "script/ScenarioTable.h"
#include "script/ScriptOpcodes.h"
#include "tools/data/TextsLocalization.h"
#include "tools/data/TextsStory.h"
#include "ui/JournalTables.h"

namespace {

// The text of a tip balloon and of a tutorial goal.
int32_t TipText(int32_t tip) {
    if (tip <= 6) return 220 + tip;
    if (tip <= 11) return 300 + tip;
    if (tip <= 17) return 215 + tip;
    return 294 + tip;
}
int32_t GoalText(int32_t goal) { return goal < 24 ? 253 + goal : 255 + goal; }

// What the storyline shows: balloon lines, messages and captions, the name prompt, tips,
// goals, and the header and text of each page it unlocks (action 141).
std::set<int32_t> ShownTexts(const TScenarioTable& table, std::set<int32_t>* tips) {
    std::set<int32_t> ids;
    for (int32_t a = 0; a < table.actionCount; ++a) {
        const TScenarioOp& op = table.actions[a];
        const int32_t* v = table.values + op.firstValue;
        if (op.form == kScenarioSetter) ids.insert(v[kScenarioSetters[op.setter].textArg]);
        if (op.opcode == kActionSay) ids.insert(v[4]);
        if (op.opcode == kActionAskName) ids.insert(v[1]);
        if (op.opcode == kActionShowTip) {
            ids.insert(TipText(v[0]));
            tips->insert(TipText(v[0]));
        }
        if (op.opcode == kActionSetTutorialMessage || op.opcode == kActionQueueTutorialMessage) ids.insert(GoalText(v[0]));
        if (op.opcode == kActionMarkStorySeen) {
            // The journal's row of the page names its texts (the last page shows the first header).
            ids.insert(TLocalization::FindKey(kStoryPages[v[0]].header));
            ids.insert(TLocalization::FindKey(kStoryPages[v[0]].body));
        }
    }
    return ids;
}

TEST(ScenarioTextsTest, EveryShownTextIsASentenceOfTheStory) {
    const TScenarioTable* table = GetScenarioTable();
    ASSERT_NE(table, nullptr);
    std::set<int32_t> tips;
    const std::set<int32_t> ids = ShownTexts(*table, &tips);
    ASSERT_FALSE(ids.empty());
    for (int32_t id : ids) {
        ASSERT_GE(id, 0);
        ASSERT_LT(id, kTextCount);
        const char* key = TLocalization::GetKeyName(id);
        SCOPED_TRACE(key);
        const char* story = FindStoryText(key);
        ASSERT_NE(story, nullptr) << "no sentence of the story";
        EXPECT_EQ(PlaceholderText(id), story);
        // A tip is a format that gets the dog's name as its first three arguments; no other
        // text the story shows is formatted.
        std::string rest = story;
        int32_t names = 0;
        for (size_t at = rest.find("%s"); at != std::string::npos; at = rest.find("%s")) {
            rest.erase(at, 2);
            ++names;
        }
        EXPECT_EQ(rest.find('%'), std::string::npos);
        EXPECT_LE(names, tips.count(id) ? 3 : 0);
        EXPECT_NE(std::string(story).back(), ' ');
    }
}

}  // namespace
