// Every state a script puts a character in has a picture for that character: the crew (ids
// 0..19) has none for the scene actors' poses (26..30), so a crew member a scene posed would
// leave an empty spot in the camp. Checked over the built store, action by action.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/None.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "tests/script/StoryQueries.h"
#include "ui/Avatars.h"

namespace {

// Scripts that hide the crew on purpose: the storm sends them into their tents, out of sight,
// until the storm's end script brings them out again.
const std::set<int32_t> kScriptsThatHideTheCrew = {
    245,  // the crew shelters from the storm
};

// The id, state and facing an action puts a character in; false for other actions.
bool StateSet(int32_t opcode, const void* r, int32_t* id, int32_t* state, int32_t* facing) {
    if (opcode == kActionSetCharacterState) {
        *id = RecordValue(r, 0), *state = RecordValue(r, 1), *facing = RecordValue(r, 2);
    } else if (opcode == kActionForceCharacterState) {
        // No facing: the avatar keeps the one it had, so only unposed states are safe here.
        *id = RecordValue(r, 0), *state = RecordValue(r, 1), *facing = kNone;
    } else if (opcode == kActionPlaceCharacter) {
        *id = RecordValue(r, 0), *state = RecordValue(r, 1), *facing = RecordValue(r, 3);
    } else {
        return false;
    }
    return true;
}

TEST(StoryCrewPictures, EveryStateAScriptSetsHasAPictureForTheCharacter) {
    story_test::BuildTheStoryStore();
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        ASSERT_NE(s, nullptr) << i;
        if (kScriptsThatHideTheCrew.count(s->GetKey())) continue;
        const std::string name = "script " + std::to_string(i) + " (key " + std::to_string(s->GetKey()) + ")";
        for (int32_t a = 0; a < s->GetActionCount(); ++a) {
            int32_t id = kNone, state = kNone, facing = kNone;
            if (!StateSet(s->GetActionOpcode(a), s->GetActionRecord(a), &id, &state, &facing)) continue;
            // Walking states follow the walk's direction; the one facing the viewer stands for all.
            EXPECT_NE(ChooseAvatarAnimation(id, state, 5, facing, kNone), kNone)
                << name << " action " << a << " puts character " << id << " in state " << state << " (facing "
                << facing << "), which has no picture for it";
        }
    }
    TScriptStore::Clear();
}

}  // namespace
