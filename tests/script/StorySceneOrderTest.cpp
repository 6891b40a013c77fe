// The storyline's scenes play one at a time. A scene's begin script darkens the camp
// (ActionBeginScene) and pauses the world; its fade stays up through the scripts it plays in until
// its end script (the skip script that ends the fade) ends it. Two scenes at once would fight over
// the fade (the first end script would finish the other's fade before its card, which it then
// waits for for ever), the scene actors 20-24 and walker 1, the world's pause and the skip.
//
// While a scene holds the camp the world stands still and the camp takes no input, so a scene
// that waits for the camp (a building's phase, a find, a skill grown by work, a drop, a click, a
// tip closed) never begins during another one. What moves meanwhile are the scripts. So:
//   1. Two scenes set off by one script (they wait on its end, on the puzzle screen it leaves,
//      on the tip it shows or on the worker it adds) play one after the other: one of them waits,
//      through the scripts it waits on, for the other's end script, or does not begin while the
//      other's only part runs from that script on. A scene that waits for a tip closed counts: the
//      tip can be closed while the other scene holds the camp.
//   2. A scene that waits on a script another scene plays in waits on that scene's last part (the
//      one its end script watches), and is stepped after the end script in the frame that part
//      ends, so that the other's fade is already going out when it begins.
//   3. A scene's begin script begins the fade before it waits in camp time: only a wait for the
//      player (a tip closed) may come first.
//   4. A scene set off by the end of a script that plays in no scene waits on it in camp time:
//      that script's waits in the camp do not count while a scene pauses the world.
//   5. A scene that follows another one's end script begins once that script has seen the
//      other's fade idle (the opening hands its black screen over to the second scene so).
//   6. No scene places or walks an actor onto the walk node another actor stands on.
// The play cases run on the real camp: the waterfall's last scene and the chamber's scene, the
// pair that once began when the same puzzle screen was left; the feast and the sound of water,
// the pair that once began from the left ziggurat's reward; and scenes whose lines must show
// where the camera looks, spoken by the actors they place there or as voices at the spot, once
// the camera stands, with no two actors on one spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/None.h"
#include "engine/Localization.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "screens/MessageBox.h"
#include "script/Scenario.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/PuzzleBuilding.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "tests/script/StoryQueries.h"
#include "tests/support/LogCapture.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/TipBalloon.h"
#include "tests/script/CampSceneFixture.h"

namespace {

// A scene of the built store, by script index.
struct TScene {
    int32_t begin = kNone;      // begins the fade
    std::vector<int32_t> body;  // begin, then the parts it plays in, in play order
    int32_t end = kNone;        // the end script: ends the fade
    int32_t LastPart() const { return body.back(); }
};

bool HasAction(const TScript& s, int32_t opcode) {
    for (int32_t a = 0; a < s.GetActionCount(); ++a)
        if (s.GetActionOpcode(a) == opcode) return true;
    return false;
}
int32_t FirstAction(const TScript& s, int32_t opcode) {
    for (int32_t a = 0; a < s.GetActionCount(); ++a)
        if (s.GetActionOpcode(a) == opcode) return a;
    return kNone;
}
bool NamesScript(int32_t opcode) {
    return opcode == kCondScriptFinished || opcode == kCondScriptNotRunning || opcode == kCondScriptDoneOrSkipped;
}
// Conditions that the scripts make true: a script's end, a puzzle screen a script leaves, a tip a
// script shows, a worker a script adds with its skills. The others move only with the world or the
// player, which stand still while a scene holds the camp.
bool SetByAScript(int32_t opcode) {
    return NamesScript(opcode) || opcode == kCondPuzzleSolvedAndClosed || opcode == kCondTipSeen ||
           opcode == kCondSkillLevel;
}
bool IsCampWaitInAPause(const TScript& s, int32_t a) {
    return s.GetActionOpcode(a) == kActionWait && RecordValue(s.GetActionRecord(a), 1) == 7 &&
           RecordValue(s.GetActionRecord(a), 2) == 1;
}

// The built storyline's scripts with its scenes found.
class StoryScenes {
public:
    void Collect() {
        scripts_.clear();
        indexOfKey_.clear();
        scenes_.clear();
        sceneOfPart_.clear();
        doneBefore_.clear();
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            scripts_.push_back(TScriptStore::GetScript(i));
            if (scripts_.back()->GetKey() != kNone) indexOfKey_.emplace(scripts_.back()->GetKey(), i);
        }
        for (int32_t i = 0; i < Count(); ++i)
            if (HasAction(*scripts_[i], kActionBeginScene)) scenes_.push_back(FindScene(i));
        for (size_t k = 0; k < scenes_.size(); ++k) {
            for (int32_t i : scenes_[k].body) sceneOfPart_[i] = static_cast<int32_t>(k);
            sceneOfPart_[scenes_[k].end] = static_cast<int32_t>(k);
        }
    }

    int32_t Count() const { return static_cast<int32_t>(scripts_.size()); }
    const TScript& At(int32_t i) const { return *scripts_[i]; }
    const std::vector<TScene>& Scenes() const { return scenes_; }
    int32_t IndexOf(int32_t key) const {
        const auto it = indexOfKey_.find(key);
        return it == indexOfKey_.end() ? kNone : it->second;
    }
    // The scene a script plays in or ends; none for a script of no scene.
    const TScene* SceneOf(int32_t i) const {
        const auto it = sceneOfPart_.find(i);
        return it == sceneOfPart_.end() ? nullptr : &scenes_[it->second];
    }
    std::string Name(int32_t i) const {
        const int32_t key = scripts_[i]->GetKey();
        return "script " + (key == kNone ? std::string("none") : std::to_string(key)) + " (index " +
               std::to_string(i) + ")";
    }
    std::string SceneName(const TScene& s) const { return "the scene of " + Name(s.begin); }

    // The scripts certainly finished when script i starts: those it waits to have finished and,
    // through them and the scripts it waits to have started, theirs.
    const std::set<int32_t>& DoneBefore(int32_t i) {
        auto it = doneBefore_.find(i);
        if (it != doneBefore_.end()) return it->second;
        std::set<int32_t>& done = doneBefore_[i];
        const TScript& s = At(i);
        for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
            const int32_t op = s.GetConditionOpcode(c);
            if (op != kCondScriptFinished && op != kCondScriptDoneOrSkipped) continue;
            const int32_t j = IndexOf(RecordValue(s.GetConditionRecord(c), 0));
            if (j == kNone || j == i) continue;
            if (op == kCondScriptFinished) done.insert(j);
            const std::set<int32_t> before = DoneBefore(j);
            done.insert(before.begin(), before.end());
        }
        return done;
    }
    // One scene begins only once the other has ended.
    bool Ordered(const TScene& a, const TScene& b) {
        return DoneBefore(b.begin).count(a.end) > 0 || DoneBefore(a.begin).count(b.end) > 0;
    }
    // Scene b does not begin while a's only part runs (a condition that it is not running), and
    // that part, set off by `source` in the same frame as b, is already running when b could
    // begin: in store order the part comes after the source (it starts in the source's frame) or
    // b comes before it (b sees what the source did in the next frame at the earliest). A part
    // that waits for the player runs from the event on, through its wait, to its scene's end.
    bool GuardedAgainst(const TScene& b, const TScene& a, int32_t source) const {
        if (a.begin != a.LastPart() || !(a.begin > source || b.begin < source)) return false;
        const TScript& s = At(b.begin);
        for (int32_t c = 0; c < s.GetConditionCount(); ++c)
            if (s.GetConditionOpcode(c) == kCondScriptNotRunning && IndexOf(RecordValue(s.GetConditionRecord(c), 0)) == a.begin)
                return true;
        return false;
    }

    // The begin script waits for the player (a tip closed) before its fade begins.
    bool WaitsForThePlayerFirst(const TScene& scene) const {
        const TScript& s = At(scene.begin);
        const int32_t tipWait = FirstAction(s, kActionWaitTipClosed);
        return tipWait != kNone && tipWait < FirstAction(s, kActionBeginScene);
    }
    // Every condition of the begin script is one the scripts make true.
    bool SetOffByScriptsOnly(const TScene& scene) const {
        const TScript& s = At(scene.begin);
        for (int32_t c = 0; c < s.GetConditionCount(); ++c)
            if (!SetByAScript(s.GetConditionOpcode(c))) return false;
        return true;
    }

    // What may set a scene off, each with the action of it that does (its count of actions for
    // a script whose end does).
    std::map<int32_t, int32_t> Sources(const TScene& scene) const {
        std::map<int32_t, int32_t> out;
        const TScript& s = At(scene.begin);
        // Each puzzle's reward opens the zone of the next one, so the puzzles are solved in
        // order: a scene that waits on several is set off as the last of them is left.
        int32_t lastPuzzle = -1;
        for (int32_t c = 0; c < s.GetConditionCount(); ++c)
            if (s.GetConditionOpcode(c) == kCondPuzzleSolvedAndClosed)
                lastPuzzle = std::max(lastPuzzle, RecordValue(s.GetConditionRecord(c), 0));
        for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
            const int32_t op = s.GetConditionOpcode(c);
            const int32_t value = RecordValue(s.GetConditionRecord(c), 0);
            if (op == kCondPuzzleSolvedAndClosed && value != lastPuzzle) continue;
            if (NamesScript(op)) {
                const int32_t j = IndexOf(value);
                if (j != kNone) out[j] = At(j).GetActionCount();
                continue;
            }
            std::function<bool(const TScript&, int32_t)> sets;
            if (op == kCondPuzzleSolvedAndClosed)
                sets = [value](const TScript& x, int32_t a) {
                    return x.GetActionOpcode(a) == kActionExitPuzzle && RecordValue(x.GetActionRecord(a), 0) == value;
                };
            else if (op == kCondTipSeen)
                sets = [value](const TScript& x, int32_t a) {
                    return x.GetActionOpcode(a) == kActionShowTip && RecordValue(x.GetActionRecord(a), 0) == value;
                };
            else if (op == kCondSkillLevel)
                sets = [value](const TScript& x, int32_t a) {
                    const int32_t o = x.GetActionOpcode(a);
                    return (o == kActionAddCharacter || o == kActionAddCharacterOnce) &&
                           RecordValue(x.GetActionRecord(a), 0) == value;
                };
            else
                continue;
            for (int32_t j = 0; j < Count(); ++j)
                for (int32_t a = 0; a < At(j).GetActionCount(); ++a)
                    if (sets(At(j), a) && !out.count(j)) out[j] = a;
        }
        return out;
    }

private:
    // A scene from its begin script: each part is followed by the skip script that watches it;
    // a skip that does not end the fade hands over to the next part, which waits for it.
    TScene FindScene(int32_t begin) {
        TScene scene;
        scene.begin = begin;
        scene.body.push_back(begin);
        for (int32_t cur = begin; scene.end == kNone && scene.body.size() < 8;) {
            const int32_t key = At(cur).GetKey();
            if (key == kNone) break;
            const int32_t skip = OnlyWaiterOn(kCondScriptDoneOrSkipped, key);
            if (skip != kNone && HasAction(At(skip), kActionEndScene)) {
                scene.end = skip;
                break;
            }
            const int32_t next = OnlyWaiterOn(kCondScriptFinished, skip != kNone ? At(skip).GetKey() : key);
            if (skip != kNone) scene.body.push_back(skip);
            if (next == kNone) break;
            scene.body.push_back(next);
            cur = next;
        }
        EXPECT_NE(scene.end, kNone) << Name(begin) << " begins a scene that no script ends";
        if (scene.end == kNone) scene.end = scene.body.back();
        return scene;
    }
    // The first script whose one condition is `opcode` on the key and that begins no scene.
    int32_t OnlyWaiterOn(int32_t opcode, int32_t key) const {
        if (key == kNone) return kNone;
        for (int32_t j = 0; j < Count(); ++j) {
            const TScript& s = At(j);
            if (s.GetConditionCount() == 1 && s.GetConditionOpcode(0) == opcode &&
                RecordValue(s.GetConditionRecord(0), 0) == key && !HasAction(s, kActionBeginScene))
                return j;
        }
        return kNone;
    }

    std::vector<const TScript*> scripts_;
    std::map<int32_t, int32_t> indexOfKey_;
    std::vector<TScene> scenes_;
    std::map<int32_t, int32_t> sceneOfPart_;
    std::map<int32_t, std::set<int32_t>> doneBefore_;
};

class StorySceneOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        story_test::BuildTheStoryStore();
        story.Collect();
        ASSERT_FALSE(story.Scenes().empty());
    }
    void TearDown() override { TScriptStore::Clear(); }

    StoryScenes story;
};

// A scene that waits for the player to close a tip first counts too: its script runs from the
// event on, and the tip can be closed while the other scene holds the camp, so it would begin
// inside it.
TEST_F(StorySceneOrderTest, ScenesSetOffByOneScriptPlayOneAfterTheOther) {
    const std::vector<TScene>& scenes = story.Scenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        const TScene& a = scenes[i];
        if (!story.SetOffByScriptsOnly(a)) continue;
        for (size_t k = i + 1; k < scenes.size(); ++k) {
            const TScene& b = scenes[k];
            if (!story.SetOffByScriptsOnly(b) || story.Ordered(a, b)) continue;
            const std::map<int32_t, int32_t> sa = story.Sources(a), sb = story.Sources(b);
            for (const auto& [source, action] : sa)
                if (sb.count(source) && !story.GuardedAgainst(a, b, source) && !story.GuardedAgainst(b, a, source))
                    ADD_FAILURE() << story.SceneName(a) << " and " << story.SceneName(b) << " are both set off by "
                                  << story.Name(source) << ", and neither waits for the other's end script";
        }
    }
}

TEST_F(StorySceneOrderTest, AWaitOnAnotherScenesPartReleasesOnlyAsThatScenesFadeEnds) {
    for (const TScene& b : story.Scenes()) {
        const TScript& s = story.At(b.begin);
        for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
            const int32_t op = s.GetConditionOpcode(c);
            if (op != kCondScriptFinished && op != kCondScriptNotRunning) continue;
            const int32_t part = story.IndexOf(RecordValue(s.GetConditionRecord(c), 0));
            const TScene* a = part == kNone ? nullptr : story.SceneOf(part);
            if (!a || a == &b || part == a->end) continue;
            SCOPED_TRACE(story.SceneName(b) + " waits on " + story.Name(part) + " of " + story.SceneName(*a));
            EXPECT_EQ(part, a->LastPart()) << "a part before the last: the other scene goes on after it";
            // The frame the part ends, the end script ends the fade in that frame when it comes
            // after the part in store order, otherwise in the next; the scene sees the part ended
            // in that frame when it comes after the part, otherwise in the next.
            const int32_t endFrame = a->end > part ? 0 : 1;
            const int32_t seenFrame = b.begin > part ? 0 : 1;
            EXPECT_TRUE(endFrame < seenFrame || (endFrame == seenFrame && a->end < b.begin))
                << "it would begin before " << story.Name(a->end) << " ends the other's fade";
        }
    }
}

// A scene that follows another one's end script begins in the frame that script finishes, after
// it in store order: the end script must have waited for the other's fade to be idle by then
// (ended without brightening, the fade is idle at once and the black screen is handed over).
TEST_F(StorySceneOrderTest, ASceneAfterAnotherOnesEndScriptBeginsOnceItsFadeIsIdle) {
    int32_t handOvers = 0;
    for (const TScene& b : story.Scenes()) {
        const TScript& s = story.At(b.begin);
        for (int32_t c = 0; c < s.GetConditionCount(); ++c) {
            const int32_t op = s.GetConditionOpcode(c);
            if (op != kCondScriptFinished && op != kCondScriptDoneOrSkipped) continue;
            const int32_t end = story.IndexOf(RecordValue(s.GetConditionRecord(c), 0));
            const TScene* a = end == kNone ? nullptr : story.SceneOf(end);
            if (!a || a == &b || end != a->end) continue;
            ++handOvers;
            const TScript& e = story.At(end);
            const int32_t ends = FirstAction(e, kActionEndScene);
            int32_t idle = kNone;
            for (int32_t k = ends == kNone ? e.GetActionCount() : ends + 1; k < e.GetActionCount(); ++k)
                if (e.GetActionOpcode(k) == kActionWaitFadeIdle) idle = k;
            EXPECT_NE(idle, kNone) << story.SceneName(b) << " follows " << story.Name(end) << ", which does not wait for "
                                   << story.SceneName(*a) << "'s fade to be idle after ending it";
            for (int32_t k = idle == kNone ? e.GetActionCount() : idle + 1; k < e.GetActionCount(); ++k)
                EXPECT_FALSE(IsCampWaitInAPause(e, k)) << story.Name(end) << " waits at action " << k << " after the fade is idle: "
                                                       << "another scene may begin before " << story.SceneName(b);
        }
    }
    EXPECT_GT(handOvers, 0) << "the opening hands over to the second scene so";
}

TEST_F(StorySceneOrderTest, AScenesFadeBeginsBeforeItWaitsInCampTime) {
    for (const TScene& scene : story.Scenes()) {
        const TScript& s = story.At(scene.begin);
        const int32_t begin = FirstAction(s, kActionBeginScene);
        for (int32_t a = 0; a < begin; ++a)
            EXPECT_FALSE(IsCampWaitInAPause(s, a))
                << story.Name(scene.begin) << " waits at action " << a
                << " before its fade begins: another scene may begin in those frames and it would begin inside it";
    }
}

TEST_F(StorySceneOrderTest, AScriptThatSetsASceneOffWaitsInCampTimeOnly) {
    for (const TScene& scene : story.Scenes()) {
        if (!story.SetOffByScriptsOnly(scene) || story.WaitsForThePlayerFirst(scene)) continue;
        for (const auto& [source, upTo] : story.Sources(scene)) {
            // A scene's own scripts are the other rules' business.
            if (story.SceneOf(source)) continue;
            const TScript& s = story.At(source);
            for (int32_t a = 0; a < upTo; ++a)
                EXPECT_FALSE(IsCampWaitInAPause(s, a))
                    << story.SceneName(scene) << " is set off by " << story.Name(source) << ", whose wait at action "
                    << a << " counts while another scene pauses the world";
        }
    }
}

// Where a scene leaves its actors: walk node by actor id, from the actors the scene before it
// left (one whose end script it waits for, when that script does not take them away).
std::map<int32_t, int32_t> ActorsAfter(const StoryScenes& story, const TScene& scene, std::vector<std::string>* clashes) {
    std::map<int32_t, int32_t> at;
    const TScript& begin = story.At(scene.begin);
    for (int32_t c = 0; c < begin.GetConditionCount(); ++c) {
        if (begin.GetConditionOpcode(c) != kCondScriptFinished) continue;
        const int32_t j = story.IndexOf(RecordValue(begin.GetConditionRecord(c), 0));
        const TScene* before = j == kNone ? nullptr : story.SceneOf(j);
        if (before && before != &scene && before->end == j && before->begin < scene.begin)
            at = ActorsAfter(story, *before, nullptr);
    }
    std::vector<int32_t> scripts = scene.body;
    scripts.push_back(scene.end);
    for (int32_t i : scripts) {
        const TScript& s = story.At(i);
        for (int32_t a = 0; a < s.GetActionCount(); ++a) {
            const int32_t op = s.GetActionOpcode(a);
            const void* r = s.GetActionRecord(a);
            if (op == kActionRemoveSceneActors) at.clear();
            if (op == kActionRemoveCharacter) at.erase(RecordValue(r, 0));
            if (op != kActionPlaceCharacter && op != kActionWalkCharacterTo) continue;
            const int32_t id = RecordValue(r, 0);
            const int32_t node = RecordValue(r, op == kActionPlaceCharacter ? 2 : 1);
            if (!IsSceneCharacterType(id)) continue;
            for (const auto& [other, otherNode] : at)
                if (other != id && otherNode == node && clashes)
                    clashes->push_back(story.Name(i) + " action " + std::to_string(a) + " brings actor " +
                                       std::to_string(id) + " to walk node " + std::to_string(node) + ", where actor " +
                                       std::to_string(other) + " stands");
            at[id] = node;
        }
    }
    return at;
}

TEST_F(StorySceneOrderTest, NoTwoActorsArePlacedOnOneNode) {
    for (const TScene& scene : story.Scenes()) {
        std::vector<std::string> clashes;
        ActorsAfter(story, scene, &clashes);
        for (const std::string& clash : clashes) ADD_FAILURE() << story.SceneName(scene) << ": " << clash;
    }
}

// The rules above find these scenes; a change to how scenes are written that hides one from
// them shows here.
TEST_F(StorySceneOrderTest, TheScenesAreFoundWithTheirEnds) {
    struct Row {
        const char* name;
        int32_t begin, lastPart, end;
    };
    const Row kRows[] = {
        {"the opening", 167, 167, 168},
        {"the gate's scene told in two parts", 129, 131, 132},
        {"the stray dog's scene", 201, 232, 233},
        {"the storm", 225, 245, 226},
        {"the waterfall's last scene", 326, 326, 328},
        {"the chamber's opening", 341, 341, 342},
        {"the final scene", 358, 358, 360},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const TScene* scene = story.SceneOf(story.IndexOf(row.begin));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->begin, story.IndexOf(row.begin));
        EXPECT_EQ(scene->LastPart(), story.IndexOf(row.lastPart));
        EXPECT_EQ(scene->end, story.IndexOf(row.end));
    }
}

// On the real camp: the waterfall's puzzle solved on its screen and left. The waterfall's last
// scene plays, then its message, then the chamber's scene: never two scenes' scripts at once,
// and each scene reaches its card and ends.
class StorySceneOrderPlayTest : public scene_test::CampSceneTest {
protected:
    // The whole story, every script before the one with key `from` taken as done.
    void BuildStoryFrom(int32_t from) {
        InstallScenarioTable(scenario_);
        Build(BuildScenario);
        story.Collect();
        const int32_t first = story.IndexOf(from);
        ASSERT_NE(first, kNone);
        for (int32_t i = 0; i < first; ++i) TScriptStore::GetScript(i)->Cancel();
    }
    // The whole story with every script but the scene's own taken as done: the scene begins as
    // soon as what it waits for in the camp holds. Every zone is open and the whole map in view,
    // as the last chapter leaves them.
    const TScene* BuildSceneAlone(int32_t begin) {
        InstallScenarioTable(scenario_);
        Build(BuildScenario);
        story.Collect();
        const TScene* scene = story.SceneOf(story.IndexOf(begin));
        if (!scene) return nullptr;
        std::set<int32_t> own(scene->body.begin(), scene->body.end());
        own.insert(scene->end);
        for (int32_t i = 0; i < story.Count(); ++i)
            if (!own.count(i)) TScriptStore::GetScript(i)->Cancel();
        for (int32_t zone = 1; zone < kCampZoneCount; ++zone) TCampState::OpenZone(zone);
        TCamera::SetMinY(0);
        return scene;
    }
    // A new game with the whole story, played from its first tick (the opening waits for it);
    // the scene that begins at `begin`.
    const TScene* NewStoryGame(int32_t begin) {
        g_application.SetNextState(StateMainMenu);
        InstallScenarioTable(scenario_);
        if (!StepUntil(StateMainMenu)) return nullptr;
        RequestNewGame();
        if (!StepUntil(StateGame, 500)) return nullptr;
        story.Collect();
        return story.SceneOf(story.IndexOf(begin));
    }
    // The crew where the prologue creates them, those not there yet.
    static void HireTheCrew() {
        for (const auto& [id, node] : {std::pair<int32_t, int32_t>{0, 107}, {4, 108}, {9, 82}, {18, 83}, {19, 234}})
            if (!TCharacters::FindById(id)) {
                ASSERT_NE(Hire(id, node), kNone) << "character " << id;
            }
    }
    // The scenes whose scripts run now.
    std::vector<const TScene*> RunningScenes() const {
        std::vector<const TScene*> running;
        for (const TScene& scene : story.Scenes())
            for (int32_t i : scene.body)
                if (TScriptStore::GetScript(i)->IsRunning()) {
                    running.push_back(&scene);
                    break;
                }
        return running;
    }

    StoryScenes story;
};

TEST_F(StorySceneOrderPlayTest, TheWaterfallsLastSceneAndTheChambersScenePlayOneAfterTheOther) {
    constexpr int32_t kWaterfallPuzzle = 6;
    BuildStoryFrom(326);
    TPuzzles::Enter(kWaterfallPuzzle, &g_application);
    ASSERT_TRUE(StepUntil(TPuzzles::GetScreenState(kWaterfallPuzzle)));
    Step(5);
    TPuzzles::MarkSolved(kWaterfallPuzzle);
    ASSERT_TRUE(StepUntil(StateGame, 200)) << "the solved script leaves the puzzle";

    const int32_t waterfall = story.IndexOf(326), chamber = story.IndexOf(341);
    int32_t waterfallAt = kNone, chamberAt = kNone, messageAt = kNone, waterfallEndAt = kNone;
    bool waterfallCard = false, chamberCard = false, savedWaterfall = false, savedChamber = false;
    for (int32_t f = 0; f < 4000 && !TScriptStore::IsFinished(342); ++f) {
        Step();
        const std::vector<const TScene*> running = RunningScenes();
        ASSERT_LE(running.size(), 1u) << story.SceneName(*running[0]) << " and " << story.SceneName(*running[1])
                                      << " run at frame " << f;
        const bool inWaterfall = TScriptStore::GetScript(waterfall)->IsRunning() == 1;
        const bool inChamber = TScriptStore::GetScript(chamber)->IsRunning() == 1;
        if (inWaterfall && waterfallAt == kNone) waterfallAt = f;
        if (inChamber && chamberAt == kNone) chamberAt = f;
        if (TScriptStore::IsFinished(328) && waterfallEndAt == kNone) waterfallEndAt = f;
        const bool card = TScreenFade::GetState() == kFadeCard;
        waterfallCard = waterfallCard || (inWaterfall && card);
        chamberCard = chamberCard || (inChamber && card);
        // A look at each scene once its actors stand and speak.
        if (inWaterfall && !savedWaterfall && f - waterfallAt == 150) {
            SaveFrame("scene-order-waterfall-door");
            savedWaterfall = true;
        }
        if (inChamber && !savedChamber && f - chamberAt == 200) {
            SaveFrame("scene-order-chamber");
            savedChamber = true;
        }
        if (g_application.GetState() == StateMessageBox) {
            if (messageAt == kNone) {
                messageAt = f;
                SaveFrame("scene-order-waterfall-message");
            }
            TMessageBox::Dismiss();
        }
    }
    ASSERT_NE(waterfallAt, kNone) << "the waterfall's last scene plays";
    ASSERT_NE(chamberAt, kNone) << "the chamber's scene plays";
    EXPECT_TRUE(waterfallCard);
    EXPECT_TRUE(chamberCard) << "the chamber's scene reaches its card";
    ASSERT_NE(waterfallEndAt, kNone);
    EXPECT_LT(waterfallAt, waterfallEndAt);
    EXPECT_LE(waterfallEndAt, chamberAt) << "the chamber's scene follows the waterfall's end script";
    ASSERT_NE(messageAt, kNone) << "the waterfall's message";
    EXPECT_GE(messageAt, waterfallEndAt);
    EXPECT_TRUE(TScriptStore::IsFinished(342)) << "the chamber's scene ends";
    EXPECT_EQ(TScreenFade::GetState(), kNone);
    EXPECT_EQ(TSession::IsWorldPaused(), 0);
    for (int32_t id = 20; id <= 24; ++id) EXPECT_EQ(TCharacters::FindById(id), nullptr) << "actor " << id;
}

// On the real camp, the right ziggurat's puzzle solved before: the left ziggurat's puzzle solved
// on its screen and left. Its reward shows the tip the sound of water waits on and, both
// ziggurats restored, sets the feast off too. The player reads the tip a while before closing
// it, and skips each scene at its card: never two scenes' scripts at once, no scene script acts
// on an actor that is not there, and every scene ends with its actors gone.
TEST_F(StorySceneOrderPlayTest, TheFeastAndTheSoundOfWaterPlayOneAfterTheOther) {
    constexpr int32_t kRightPuzzle = 4, kLeftPuzzle = 5, kWaterTip = 67;
    constexpr int32_t kFeast = 228, kWater = 309, kDryWaterfall = 321;
    InstallScenarioTable(scenario_);
    Build(BuildScenario);
    story.Collect();
    // Only the two scenes, the one that follows the sound of water, and the reward's script.
    std::set<int32_t> live;
    for (int32_t key : {kFeast, kWater, kDryWaterfall}) {
        const TScene* scene = story.SceneOf(story.IndexOf(key));
        ASSERT_NE(scene, nullptr) << key;
        live.insert(scene->body.begin(), scene->body.end());
        live.insert(scene->end);
    }
    for (int32_t i = 0; i < story.Count(); ++i) {
        const TScript& s = story.At(i);
        if (s.GetConditionCount() > 0 && s.GetConditionOpcode(0) == kCondPuzzleSolved &&
            RecordValue(s.GetConditionRecord(0), 0) == kLeftPuzzle)
            live.insert(i);
    }
    for (int32_t i = 0; i < story.Count(); ++i)
        if (!live.count(i)) TScriptStore::GetScript(i)->Cancel();
    for (int32_t zone = 1; zone < kCampZoneCount; ++zone) TCampState::OpenZone(zone);
    HireTheCrew();
    TPuzzles::MarkSolved(kRightPuzzle);
    TPuzzles::Enter(kLeftPuzzle, &g_application);
    ASSERT_TRUE(StepUntil(TPuzzles::GetScreenState(kLeftPuzzle)));
    Step(5);
    TPuzzles::MarkSolved(kLeftPuzzle);
    ASSERT_TRUE(StepUntil(StateGame, 200)) << "the solved script leaves the puzzle";

    test::TLogCapture log;
    const TScene* feast = story.SceneOf(story.IndexOf(kFeast));
    const TScene* dry = story.SceneOf(story.IndexOf(kDryWaterfall));
    int32_t tipAt = kNone, cardFrames = 0;
    std::set<const TScene*> played;
    for (int32_t f = 0; f < 5000 && !(TScriptStore::GetScript(feast->end)->IsFinished() &&
                                      TScriptStore::GetScript(dry->end)->IsFinished());
         ++f) {
        Step();
        const std::vector<const TScene*> running = RunningScenes();
        ASSERT_LE(running.size(), 1u) << story.SceneName(*running[0]) << " and " << story.SceneName(*running[1])
                                      << " run at frame " << f;
        played.insert(running.begin(), running.end());
        if (TTipBalloon::IsShown() && TTipBalloon::GetCurrent() == kWaterTip) {
            if (tipAt == kNone) tipAt = f;
            if (f - tipAt == 60) TTipBalloon::Hide();
        } else if (TTipBalloon::IsShown() && TTipBalloon::GetCurrent() != kWaterTip) {
            TTipBalloon::Hide();
        }
        if (g_application.GetState() == StateMessageBox) TMessageBox::Dismiss();
        cardFrames = TScreenFade::GetState() == kFadeCard ? cardFrames + 1 : 0;
        if (cardFrames == 30) TScreenFade::RequestSkip();
    }
    EXPECT_NE(tipAt, kNone) << "the reward shows the tip of the sound of water";
    EXPECT_EQ(played.count(feast), 1u) << "the feast plays";
    EXPECT_EQ(played.count(story.SceneOf(story.IndexOf(kWater))), 1u) << "the sound of water plays";
    EXPECT_TRUE(TScriptStore::GetScript(feast->end)->IsFinished()) << "the feast ends";
    EXPECT_TRUE(TScriptStore::GetScript(dry->end)->IsFinished()) << "the dry waterfall's scene ends";
    EXPECT_FALSE(log.Holds("no character with id")) << log.Text();
    EXPECT_EQ(TScreenFade::GetState(), kNone);
    EXPECT_EQ(TSession::IsWorldPaused(), 0);
    for (int32_t id = 20; id <= 24; ++id) EXPECT_EQ(TCharacters::FindById(id), nullptr) << "actor " << id;
}

// The texts a scene says with balloons.
std::set<int32_t> SaidTexts(const StoryScenes& story, const TScene& scene) {
    std::set<int32_t> texts;
    for (int32_t i : scene.body) {
        const TScript& s = story.At(i);
        for (int32_t a = 0; a < s.GetActionCount(); ++a)
            if (s.GetActionOpcode(a) == kActionSay) texts.insert(RecordValue(s.GetActionRecord(a), 4));
    }
    return texts;
}

// A line's name in a failure: its localization key.
std::string LineName(int32_t text) {
    const char* key = TLocalization::GetKeyName(text);
    return key ? key : "text " + std::to_string(text);
}

// The balloons of `lines` drawn now: only the scene actors' and the voices at places while a
// scene holds the camp, not the camp characters'. Each by its owner and text.
std::set<std::tuple<int32_t, int32_t, int32_t>> DrawnLines(const std::set<int32_t>& lines) {
    std::set<std::tuple<int32_t, int32_t, int32_t>> drawn;
    for (int32_t i = 0; i < kMaxBalloons; ++i) {
        const TBalloon* b = TBalloons::Get(i);
        if (!b || !b->IsUsed() || !lines.count(b->text)) continue;
        if (b->kind == kBalloonOfCharacter) {
            const TCharacter* c = TCharacters::Get(b->key);
            if (!c || !IsSceneCharacterType(c->GetId())) continue;
        }
        drawn.emplace(b->kind, b->key, b->text);
    }
    return drawn;
}

// Each scene played from its start to its end: every line it says shows, and while the card is
// up and the camera stands, every balloon stands in the view between the card's bands. While a
// scene holds the camp only the scene actors' balloons are drawn, not the camp characters', so
// the crew speaks in scenes as voices at the walk node where the speaker stands or where the
// camera looks; a line given to a crew member would not show, and one at a node out of the
// camera's way would stand outside. A line begins only once the camera stands (one begun while
// it pans is read on the move, or left behind), and no two actors stand on one spot.
TEST_F(StorySceneOrderPlayTest, TheScenesLinesShowWhereTheCameraLooks) {
    constexpr int32_t kBand = 96;      // the card's bands over the top and the bottom of the view
    constexpr int32_t kAbove = 200;    // a balloon stands this high over its owner's point at most
    struct Row {
        const char* name;
        int32_t begin;
        std::function<void()> camp;      // what the scene waits for in the camp
        std::vector<int32_t> before{};   // scenes that play first in a new game, lines checked too
    };
    // The arrivals keep the view the prologue's second scene leaves: on walk node 82.
    const auto prologueView = [] {
        const int32_t graph = 0, node = 82;
        const TPackedPosition* at = TWayGraph::GetNodePoint(graph, node);
        ASSERT_NE(at, nullptr);
        TCamera::SetX(at->x - TCamera::GetScreenWidth() / 2);
        TCamera::SetY(at->y - TCamera::GetScreenHeight() / 2);
    };
    // A surveyor of the hire rows with the surveying skill at a level, hired or not.
    const auto surveyor = [](int32_t id, int32_t node, int32_t level, int32_t hired) {
        TCharacterSpec spec;
        spec.id = id;
        spec.startNode = node;
        spec.firstSkillType = kSkillSurveying;
        spec.firstSkillLevel = level;
        spec.hired = hired;
        ASSERT_NE(TCharacters::Create(spec), kNone) << "character " << id;
    };
    // The crew where the prologue creates them (the rows share one camp: once).
    const auto crew = [] { HireTheCrew(); };
    const Row kRows[] = {
        {"the first arrivals", 85, prologueView},
        {"the analyst's arrival", 87, prologueView},
        {"the surveyor's arrival", 90, prologueView},
        {"the cook's hand's arrival", 91, prologueView},
        {"the crew's scene", 195, [] {}},
        {"the gate's pieces scene", 135, [] {}},
        {"the flower scene", 145, [] {}},
        {"the gate's scene", 307, [] {}},
        {"the spring's scene", 265, [] {}},
        {"the library studied", 267,
         [] {
             TBuilding* library = TBuildings::FindById(8);
             ASSERT_NE(library, nullptr);
             library->As<TPuzzleBuilding>()->SetAnalysisWork(0);
         }},
        {"the gate's scene told in two parts", 129, [] {}},
        {"the painter's scene", 220,
         [] {
             TPuzzles::MarkSolved(3);
             TBuilding* ziggurat = TBuildings::FindById(12);
             ASSERT_NE(ziggurat, nullptr);
             ziggurat->As<TPuzzleBuilding>()->excavationWork = 0;
         }},
        {"the library's scene", 273, [] {}},
        {"the fountain studied", 277,
         [] {
             TBuilding* fountain = TBuildings::FindById(11);
             ASSERT_NE(fountain, nullptr);
             ASSERT_NE(fountain->As<TPuzzleBuilding2>(), nullptr);
             fountain->As<TPuzzleBuilding2>()->analysisWork = 0;
         }},
        {"the fountain's pieces", 280, [] {}},
        {"the master surveyor's scene", 275, [&surveyor] { surveyor(6, 234, 4, 0); }},
        {"the stray dog's scene", 201,
         [] {
             Dog(234);
             for (int32_t tip : {30, 24}) TTipBalloon::Show(tip, 0, 1, 0);
             TTipBalloon::Hide();
         }},
        {"the storm", 225,
         [] {
             for (int32_t tip : {32, 34}) TTipBalloon::Show(tip, 0, 1, 0);
             TTipBalloon::Hide();
         }},
        {"the love scene", 236,
         [&crew] {
             crew();
             TCharacter* digger = TCharacters::FindById(4);
             TCharacter* brusher = TCharacters::FindById(9);
             digger->SetRelation(brusher->GetSlot(), kRelationInLove);
             brusher->SetRelation(digger->GetSlot(), kRelationInLove);
         }},
        {"the comfort scene", 211,
         [&crew] {
             crew();
             TCharacters::FindById(4)->SetRelation(TCharacters::FindById(0)->GetSlot(), kRelationBrokenhearted);
         }},
        {"the chamber's opening", 341, [] {}},
        {"the chamber's reward scene", 347, [] {}},
        {"the throne's chapter", 349,
         [&surveyor] {
             surveyor(13, 107, 6, 1);
             TBuilding* chamber = TBuildings::FindById(15);
             ASSERT_NE(chamber, nullptr);
             chamber->As<TPuzzleBuilding>()->SetAnalysisWork(0);
         }},
        {"the throne's scene", 355, [] {}},
        {"the trader's visit", 242,
         [] {
             TBuilding* fountain = TBuildings::FindById(11);
             ASSERT_NE(fountain, nullptr);
             ASSERT_NE(fountain->As<TPuzzleBuilding2>(), nullptr);
             fountain->As<TPuzzleBuilding2>()->excavationWork = 0;
         }},
        {"the feast", 228,
         [] {
             TPuzzles::MarkSolved(4);
             TPuzzles::MarkSolved(5);
         }},
        // Last: the new game's world stays for no other row.
        {"the prologue's second scene", 169, [] {}, {167}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const TScene* scene = row.before.empty() ? BuildSceneAlone(row.begin) : NewStoryGame(row.begin);
        ASSERT_NE(scene, nullptr);
        row.camp();
        std::set<int32_t> lines = SaidTexts(story, *scene);
        for (int32_t key : row.before) {
            const std::set<int32_t> earlier = SaidTexts(story, *story.SceneOf(story.IndexOf(key)));
            lines.insert(earlier.begin(), earlier.end());
        }
        std::set<int32_t> shown, outside;
        std::set<std::tuple<int32_t, int32_t, int32_t>> drawnBefore;
        std::set<std::pair<int32_t, int32_t>> stacked;  // actors found on one spot, by id
        int32_t lookAt = kNone;  // a few frames after the second line showed
        const int32_t endKey = story.At(scene->end).GetKey();
        for (int32_t f = 0; f < 3000 && !TScriptStore::GetScript(scene->end)->IsFinished(); ++f) {
            Step();
            if (f == lookAt) SaveFrame(std::string("scene-lines-") + std::to_string(row.begin));
            if (g_application.GetState() == StateMessageBox) TMessageBox::Dismiss();
            for (int32_t i = 0; i < TCharacters::Count(); ++i)
                for (int32_t k = i + 1; k < TCharacters::Count(); ++k) {
                    const TCharacter *a = TCharacters::Get(i), *b = TCharacters::Get(k);
                    if (a->GetId() == kNone || b->GetId() == kNone || !IsSceneCharacterType(a->GetId()) ||
                        !IsSceneCharacterType(b->GetId()))
                        continue;
                    const TPackedPosition pa = a->GetScreenPos(), pb = b->GetScreenPos();
                    if (pa.x == pb.x && pa.y == pb.y &&
                        stacked.emplace(a->GetId(), b->GetId()).second)
                        ADD_FAILURE() << "actors " << a->GetId() << " and " << b->GetId() << " stand on one spot ("
                                      << pa.x << ", " << pa.y << ") in frame " << f;
                }
            const std::set<std::tuple<int32_t, int32_t, int32_t>> drawn = DrawnLines(lines);
            for (const auto& line : drawn)
                if (!drawnBefore.count(line) && TCamera::IsPanning())
                    ADD_FAILURE() << "line " << LineName(std::get<2>(line)) << " begins while the camera pans, in frame "
                                  << f;
            drawnBefore = drawn;
            if (TScreenFade::GetState() != kFadeCard || TCamera::IsPanning()) continue;
            const int32_t left = TCamera::GetX(), top = TCamera::GetY();
            for (int32_t i = 0; i < kMaxBalloons; ++i) {
                const TBalloon* b = TBalloons::Get(i);
                if (!b || !b->IsUsed() || !drawn.count({b->kind, b->key, b->text})) continue;
                if (shown.insert(b->text).second && shown.size() == 2) lookAt = f + 5;
                const bool inView = b->x >= left && b->x < left + TCamera::GetScreenWidth() &&
                                    b->y - kAbove >= top + kBand && b->y < top + TCamera::GetScreenHeight() - kBand;
                if (!inView && outside.insert(b->text).second)
                    ADD_FAILURE() << "line " << LineName(b->text) << " at (" << b->x << ", " << b->y
                                  << ") outside the view at (" << left << ", " << top << ") in frame " << f;
            }
        }
        EXPECT_TRUE(TScriptStore::IsFinished(endKey)) << "the scene ends";
        std::set<std::string> missing;
        for (int32_t text : lines)
            if (!shown.count(text)) missing.insert(LineName(text));
        EXPECT_TRUE(missing.empty()) << "lines that never show: " << ::testing::PrintToString(missing);
        TScriptStore::Clear();
    }
}

}  // namespace
