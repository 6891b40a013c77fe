// The storyline's last chapters on the real camp: the first chamber (building 15, puzzle 7), the
// throne (building 16, puzzle 8) and the end. The story's own scripts run in the camp screen's
// frames; the earlier chapters are taken as done (their scripts cancelled, the waterfall solved
// and zone 7 open as its reward leaves them), and the world is driven as the player's crew
// would drive it: a building's study done, a puzzle solved on its screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "engine/Localization.h"
#include "puzzles/Puzzles.h"
#include "screens/MessageBox.h"
#include "script/Scenario.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "sim/PuzzleBuilding.h"
#include "tests/script/CampSceneFixture.h"
#include "tests/script/StoryQueries.h"
#include "tests/support/TestSupport.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/Journal.h"
#include "ui/JournalTables.h"
#include "ui/Markers.h"
#include "ui/TipBalloon.h"

namespace {

using story_test::BuildingMarked;
using story_test::HirePrice;
using story_test::kBuildingMarkerTag;
using story_test::ZoneOf;

using scene_test::CampSceneTest;

constexpr int32_t kChamber = 15;
constexpr int32_t kThrone = 16;
constexpr int32_t kChamberPuzzle = 7;
constexpr int32_t kThronePuzzle = 8;

// What zone 8 brings back into play when the chamber is solved: its six dig sites and the
// three other objects the first tick's set-up closes there.
const int32_t kZoneEightClosed[] = {69, 71, 72, 76, 77, 78, 87, 88, 94};

class StoryThroneTest : public CampSceneTest {
protected:
    // The whole storyline in the store, every script before the one with key `from` finished
    // as a finished game would have it, but those in `waiting`, which are left to their own
    // conditions (a lesson the player never took, the reminder).
    void BuildStoryFrom(int32_t from, const std::set<int32_t>& waiting = {}) {
        InstallScenarioTable(scenario_);
        Build(BuildScenario);
        const int32_t first = IndexOf(from);
        ASSERT_GE(first, 0);
        for (int32_t i = 0; i < first; ++i) {
            TScript* s = TScriptStore::GetScript(i);
            if (s->GetKey() == kNone || !waiting.count(s->GetKey())) s->Cancel();
        }
    }
    static int32_t IndexOf(int32_t key) {
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i)
            if (TScriptStore::GetScript(i)->GetKey() == key) return i;
        return -1;
    }

    // Steps until the script with the key has finished; false past the limit.
    bool StepUntilFinished(int32_t key, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (TScriptStore::IsFinished(key)) return true;
            Step();
        }
        return TScriptStore::IsFinished(key) == 1;
    }
    // Steps until the scene runs, then asks to skip it as a click on the card does.
    void SkipScene(int32_t scene) {
        for (int f = 0; f < 200 && !TScriptStore::IsRunning(scene); ++f) Step();
        ASSERT_EQ(TScriptStore::IsRunning(scene), 1) << "scene " << scene;
        Step(20);
        TScreenFade::RequestSkip();
        Step();
    }
    // The waterfall's puzzle solved and its zone open, as its chapter leaves the camp.
    static void WaterfallDone() {
        TCampState::OpenZone(7);
        TPuzzles::MarkSolved(6);
    }
    // The puzzle's screen up from the camp, the puzzle solved there, back in the camp.
    void SolveOnItsScreen(int32_t puzzle) {
        TPuzzles::Enter(puzzle, &g_application);
        ASSERT_TRUE(StepUntil(TPuzzles::GetScreenState(puzzle)));
        Step(5);
        TPuzzles::MarkSolved(puzzle);
        ASSERT_TRUE(StepUntil(StateGame, 200)) << "the solved script leaves the puzzle";
    }
    static void StudyDone(int32_t building) {
        TBuilding* b = TBuildings::FindById(building);
        ASSERT_NE(b, nullptr);
        TPuzzleBuilding* p = b->As<TPuzzleBuilding>();
        ASSERT_NE(p, nullptr);
        p->SetAnalysisWork(0);
    }

    // Nothing of a scene is left: no balloon with a line of the story's scenes, no scene
    // actor, the world running and the fade idle.
    static void ExpectNoSceneLeft(const std::string& scene) {
        SCOPED_TRACE(scene);
        for (int32_t i = 0; i < kMaxBalloons; ++i) {
            const TBalloon* b = TBalloons::Get(i);
            if (!b || !b->IsUsed()) continue;
            const std::string key = TLocalization::GetKeyName(b->text);
            EXPECT_NE(key.rfind("CutsceneBubble", 0), 0u) << "balloon " << key;
        }
        for (int32_t id = 20; id <= 24; ++id) EXPECT_EQ(TCharacters::FindById(id), nullptr) << "actor " << id;
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_EQ(TScreenFade::GetState(), kNone);
    }
    // The number of the given workers whose skill of that type reaches the level.
    static int32_t CountAtLevel(const std::vector<int32_t>& ids, int32_t skill, int32_t level) {
        int32_t n = 0;
        for (int32_t id : ids) {
            const TCharacter* c = TCharacters::FindById(id);
            if (c && c->FindSkill(skill).found == 1 && c->FindSkill(skill).level >= level) ++n;
        }
        return n;
    }

    // The first chamber's chapter up to its set-up's end, its opening scene skipped.
    void BeginTheChamber() {
        BuildStoryFrom(341);
        WaterfallDone();
        SkipScene(341);
        ASSERT_TRUE(StepUntilFinished(343, 300));
    }
};

struct TWorkerRow {
    int32_t id, firstSkill, firstLevel, secondSkill, secondLevel;
};

void ExpectWorkersForHire(const std::vector<TWorkerRow>& rows) {
    for (const TWorkerRow& w : rows) {
        SCOPED_TRACE("worker " + std::to_string(w.id));
        const TCharacter* c = TCharacters::FindById(w.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->IsHired(), 0);
        EXPECT_EQ(c->GetFirstSkillType(), w.firstSkill);
        EXPECT_EQ(c->GetFirstSkillLevel(), w.firstLevel);
        EXPECT_EQ(c->FindSkill(w.secondSkill).found, 1) << "the second skill is shown";
        EXPECT_EQ(c->FindSkill(w.secondSkill).level, w.secondLevel);
    }
}

// The chapter waits for the waterfall to be solved and left and for the waterfall's last scene
// to end; its scene, once skipped, leaves nothing behind, and the set-up brings the workers the
// chamber asks for with their wages.
TEST_F(StoryThroneTest, TheChamberBeginsOnceTheWaterfallIsSolvedAndItsLastSceneOver) {
    BuildStoryFrom(341, {326, 327, 328});
    const int32_t moneyBefore = TCampState::GetMoney();
    Step(10);
    EXPECT_EQ(TScriptStore::FindByKey(341)->IsTriggered(), 0) << "the waterfall is not solved yet";

    SolveOnItsScreen(6);
    SkipScene(326);
    EXPECT_EQ(TScriptStore::FindByKey(341)->IsTriggered(), 0) << "the waterfall's last scene ends first";
    ASSERT_TRUE(StepUntilFinished(328, 300));
    Step();
    ASSERT_EQ(TScriptStore::IsRunning(341), 1);
    EXPECT_EQ(TSession::IsWorldPaused(), 1);
    EXPECT_NE(TCharacters::FindById(20), nullptr);
    EXPECT_NE(TCharacters::FindById(21), nullptr);
    Step(120);
    SaveFrame("story-chamber-door");
    SkipScene(341);
    ASSERT_TRUE(StepUntilFinished(343, 300));

    ExpectNoSceneLeft("the chamber's opening, skipped");
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(14), 1);
    ExpectWorkersForHire({{13, 0, 6, 3, 5}, {14, 0, 6, 2, 5}, {15, 0, 6, 3, 5}});
    const int32_t paid = TCampState::GetMoney() - moneyBefore;
    EXPECT_EQ(paid, 10000);
    EXPECT_GE(paid, HirePrice(13) + HirePrice(14) + HirePrice(15) + 2 * 4000) << "wages and two sleeping tents' last levels";
    // With them the chamber has its three master surveyors, and a brusher and two analysts at its level.
    const TLayoutPuzzleRow& chamber = kLayoutPuzzles[kChamberPuzzle];
    EXPECT_EQ(chamber.building, kChamber);
    EXPECT_GE(CountAtLevel({13, 14, 15}, kSkillSurveying, chamber.surveyLevel), chamber.surveyWorkers);
    EXPECT_EQ(CountAtLevel({13, 14, 15}, kSkillBrushing, chamber.brushingLevel), 1);
    EXPECT_EQ(CountAtLevel({13, 14, 15}, kSkillAnalyzing, chamber.analysisLevel), 2);
    EXPECT_TRUE(BuildingMarked(kChamber));
    EXPECT_EQ(TTutorial::GetCurrent(), 43);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 70);
    Step(2);
    SaveFrame("story-chamber-tip");
}

// The chamber studied: the reading scene plays to its end and the pieces' tip follows; the
// puzzle's first try takes the marker off; solved, it opens zone 8 with all that the set-up
// closed there, widens the camera to the top and pays; the reward scene and the throne's
// opening follow, and the throne's set-up brings its two workers.
TEST_F(StoryThroneTest, TheChamberSolvedOpensZoneEightAndTheThroneChapter) {
    BeginTheChamber();
    for (int32_t id : kZoneEightClosed) TMapObjects::FindById(id)->SetClosed(1);

    StudyDone(kChamber);
    Step();
    ASSERT_EQ(TScriptStore::IsRunning(344), 1) << "the reading scene";
    // The reading's balloons stand at the chamber's walk nodes while it plays.
    bool voiceAtTheChamber = false;
    for (int f = 0; f < 400 && !voiceAtTheChamber; ++f) {
        Step();
        for (int32_t i = 0; i < kMaxBalloons; ++i) {
            const TBalloon* b = TBalloons::Get(i);
            voiceAtTheChamber = voiceAtTheChamber || (b && b->IsUsed() && b->kind == kBalloonAtNode && b->key == 501);
        }
    }
    EXPECT_TRUE(voiceAtTheChamber);
    ASSERT_TRUE(StepUntilFinished(345, 1000)) << "played to its end, the skip script cleans up";
    Step(2);
    ExpectNoSceneLeft("the reading, played");
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(15), 1);
    EXPECT_EQ(TTutorial::GetCurrent(), 44);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 71);

    const int32_t moneyBefore = TCampState::GetMoney();
    TPuzzles::Enter(kChamberPuzzle, &g_application);
    ASSERT_TRUE(StepUntil(TPuzzles::GetScreenState(kChamberPuzzle)));
    Step(3);
    EXPECT_FALSE(BuildingMarked(kChamber)) << "the first try takes the marker off";
    EXPECT_EQ(TTutorial::GetCurrent(), 45);
    TPuzzles::MarkSolved(kChamberPuzzle);
    Step(74);
    EXPECT_NE(TCampState::GetZone(), 8) << "the solved puzzle stays up for 75 frames";
    ASSERT_TRUE(StepUntil(StateGame, 50));
    EXPECT_EQ(TCampState::GetZone(), 8);
    EXPECT_EQ(TCamera::GetMinY(), 0);
    for (int32_t id : kZoneEightClosed) EXPECT_EQ(TMapObjects::FindById(id)->IsClosed(), 0) << "object " << id;
    EXPECT_EQ(TCampState::GetMoney() - moneyBefore, 3000);
    EXPECT_EQ(TTutorial::GetCurrent(), kNone);

    SkipScene(347);
    ASSERT_TRUE(StepUntilFinished(348, 300));
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(16), 1);
    SkipScene(349);
    ASSERT_TRUE(StepUntilFinished(350, 300));
    ExpectNoSceneLeft("the throne's opening, skipped");
    EXPECT_EQ(TSelection::GetSelected(), kNone) << "the surveyor the scene showed is no longer selected";
    for (int f = 0; f < 600 && g_application.GetState() != StateMessageBox; ++f) Step();
    ASSERT_EQ(g_application.GetState(), StateMessageBox) << "the throne's message; set-up at action "
                                                          << TScriptStore::FindByKey(351)->GetCurrent();
    Step(30);
    SaveFrame("story-throne-message");
    TMessageBox::Dismiss();
    ASSERT_TRUE(StepUntilFinished(351, 50));
    ASSERT_TRUE(StepUntil(StateGame, 50));
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(17), 1);
    ExpectWorkersForHire({{16, 1, 6, 2, 6}, {17, 1, 6, 3, 6}});
    EXPECT_EQ(TCampState::GetMoney() - moneyBefore, 3000 + 5500);
    EXPECT_GE(5500, HirePrice(16) + HirePrice(17) + 4000) << "wages and a tent's upgrade";
    // The throne's four surveyors at its level: the chamber's three and one of the crew.
    const TLayoutPuzzleRow& throne = kLayoutPuzzles[kThronePuzzle];
    EXPECT_EQ(throne.building, kThrone);
    EXPECT_EQ(CountAtLevel({13, 14, 15, 16, 17}, kSkillSurveying, throne.surveyLevel), 3);
    EXPECT_EQ(CountAtLevel({13, 14, 15, 16, 17}, kSkillExcavation, throne.excavationLevel), 2);
    EXPECT_TRUE(BuildingMarked(kThrone));
    EXPECT_EQ(TTutorial::GetCurrent(), 46);
}

// The throne studied: its reading leads to the pieces' tip. Solved, the throne's scene, its
// page and the last tip lead to the final scene; played to its end, the saved games are gone,
// the credits come, the lessons the player never took and the reminder are stopped, and no
// script runs on.
TEST_F(StoryThroneTest, TheThroneLeadsToTheFinalSceneAndTheCredits) {
    const std::string folder = TProfiles::GetCurrentFolder();
    for (const char* name : {"profile.dat", "autosave0.dat"}) test::WriteFile(folder + "/" + name, "x");
    // The reminder runs (the hiring lesson is done) and two lessons still wait for the player:
    // the picked flower and the journal's upgrade page.
    BuildStoryFrom(352, {279, 189, 193});
    TCampState::OpenZone(8);
    Step(3);
    ASSERT_EQ(TScriptStore::IsRunning(279), 1);
    ASSERT_EQ(TScriptStore::FindByKey(189)->IsTriggered(), 0);
    ASSERT_EQ(TScriptStore::FindByKey(193)->IsTriggered(), 0);

    StudyDone(kThrone);
    SkipScene(352);
    ASSERT_TRUE(StepUntilFinished(353, 300));
    Step(2);
    ExpectNoSceneLeft("the throne's reading, skipped");
    EXPECT_EQ(TTutorial::GetCurrent(), 47);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 72);

    const int32_t moneyBefore = TCampState::GetMoney();
    SolveOnItsScreen(kThronePuzzle);
    EXPECT_EQ(TCampState::GetMoney() - moneyBefore, 5000);
    SkipScene(355);
    ASSERT_TRUE(StepUntilFinished(357, 300));
    ExpectNoSceneLeft("the throne's scene, skipped");
    Step(2);
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(18), 1);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 73) << "the last tip";
    Step(250);
    EXPECT_EQ(TScriptStore::FindByKey(358)->IsTriggered(), 0) << "the final scene waits while the tip shows";
    ASSERT_TRUE(StepUntilFinished(356, 100));
    Step();
    EXPECT_EQ(TScriptStore::IsRunning(358), 1);
    EXPECT_EQ(TTipBalloon::GetCurrent(), kNone) << "the final scene puts the tip away";

    // The final scene plays through its captions to its end.
    for (int f = 0; f < 2000 && g_application.GetState() != StateMessageBox; ++f) Step();
    Step(30);
    SaveFrame("story-final-caption");
    ASSERT_TRUE(StepUntilFinished(358, 6000)) << "the final scene";
    ASSERT_TRUE(StepUntilFinished(359, 10)) << "the story's end";
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(19), 1);
    for (const char* gone : {"profile.dat", "autosave0.dat"}) EXPECT_FALSE(test::Exists(folder + "/" + gone)) << gone;
    for (int32_t key : {279, 189, 193}) {
        const TScript* s = TScriptStore::FindByKey(key);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->IsFinished(), 1) << key;
        if (key != 279) {
            EXPECT_EQ(s->GetCurrent(), -1) << key << " never ran";
        }
    }
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i)
        EXPECT_EQ(TScriptStore::GetScript(i)->IsRunning(), 0) << "script " << i << " runs on";
    EXPECT_TRUE(StepUntil(StateCredits, 10)) << "the credits come with the next world tick";
}

}  // namespace
