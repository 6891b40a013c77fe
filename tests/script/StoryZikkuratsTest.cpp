// The storyline's chapters of the right ziggurat (building 12, puzzle 4), the left ziggurat (13,
// puzzle 5) and the waterfall (14, puzzle 6) on the real camp. The story's own scripts run in
// the camp screen's frames; the chapters before them are taken as done (their scripts cancelled,
// the fountain solved and zone 4 open as its reward leaves them) and those after them are not
// played (cancelled too). The world is driven as the player's crew would drive it: a building's
// study done, its pieces stored, a puzzle solved on its screen, a tip closed, a scene skipped by
// a click on its card, a page replayed from the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "map/CampLayout.h"
#include "puzzles/Puzzles.h"
#include "screens/Backdrop.h"
#include "screens/MessageBox.h"
#include "script/Scenario.h"
#include "script/ScreenFade.h"
#include "script/ScriptMessage.h"
#include "script/ScriptOpcodes.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "sim/PuzzleBuilding.h"
#include "tests/script/CampSceneFixture.h"
#include "tests/script/StoryQueries.h"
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

constexpr int32_t kRightZikkurat = 12;
constexpr int32_t kLeftZikkurat = 13;
constexpr int32_t kWaterfall = 14;
// The first scene of the chapters; the region is the 30 scripts from it on.
constexpr int32_t kFirstScene = 308;
constexpr int32_t kRegionSize = 30;

class StoryZikkuratsTest : public CampSceneTest {
protected:
    // The whole storyline in the store; every script before the one with key `from` finished as
    // a game that came so far has it, and every one after the three chapters too (not played),
    // but those in `waiting`, which are left to their own conditions.
    // With `last`, the scripts after the one with that key are not played either.
    void BuildStory(int32_t from = kFirstScene, const std::set<int32_t>& waiting = {}, int32_t last = kNone) {
        InstallScenarioTable(scenario_);
        Build(BuildScenario);
        first_ = IndexOf(kFirstScene);
        const int32_t start = IndexOf(from);
        const int32_t end = last == kNone ? first_ + kRegionSize : IndexOf(last) + 1;
        ASSERT_GE(first_, 0);
        ASSERT_GE(start, first_);
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            if (i >= start && i < end) continue;
            TScript* s = TScriptStore::GetScript(i);
            if (s->GetKey() == kNone || !waiting.count(s->GetKey())) s->Cancel();
        }
    }
    // Every script of the chapters before `script` finished, as a game that came so far has it.
    void FinishBefore(const TScript* script) {
        for (int32_t i = first_; i < first_ + kRegionSize && TScriptStore::GetScript(i) != script; ++i)
            TScriptStore::GetScript(i)->Cancel();
    }
    static int32_t IndexOf(int32_t key) {
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i)
            if (TScriptStore::GetScript(i)->GetKey() == key) return i;
        return -1;
    }
    // A script of the chapters by its first condition (the unkeyed ones are found so).
    const TScript* ByCondition(int32_t opcode, int32_t value) const {
        for (int32_t i = first_; i < first_ + kRegionSize; ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            if (s->GetConditionCount() > 0 && s->GetConditionOpcode(0) == opcode &&
                RecordValue(s->GetConditionRecord(0), 0) == value)
                return s;
        }
        return nullptr;
    }
    // The first tick's set-up script and the map objects it closes.
    static std::set<int32_t> SetUpCloses() {
        std::set<int32_t> ids;
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            if (s->GetKey() != kNone || s->GetConditionCount() != 1 || s->GetConditionOpcode(0) != kCondCameraToBottom)
                continue;
            for (int32_t a = 0; a < s->GetActionCount(); ++a)
                if (s->GetActionOpcode(a) == kActionSetMapObjectClosed && RecordValue(s->GetActionRecord(a), 1) == 1)
                    ids.insert(RecordValue(s->GetActionRecord(a), 0));
        }
        return ids;
    }
    // As the fountain's reward leaves the camp: its puzzle solved and zone 4 open, the set-up's
    // closes of the later zones still standing.
    static void FountainDone() {
        for (int32_t id : SetUpCloses())
            if (ZoneOf(id) >= 5) TMapObjects::FindById(id)->SetClosed(1);
        TCampState::OpenZone(4);
        TPuzzles::MarkSolved(3);
    }

    void StepFrames(int n) { Step(n); }
    bool StepUntilFinished(int32_t key, int limit = 2000) {
        for (int f = 0; f < limit; ++f) {
            if (TScriptStore::IsFinished(key)) return true;
            Step();
        }
        return TScriptStore::IsFinished(key) == 1;
    }
    bool StepUntilRunning(int32_t key, int limit = 400) {
        for (int f = 0; f < limit; ++f) {
            if (TScriptStore::IsRunning(key)) return true;
            Step();
        }
        return TScriptStore::IsRunning(key) == 1;
    }
    // Steps until the scene shows a balloon, then asks to skip it as a click on the card does.
    void SkipScene(int32_t scene) {
        ASSERT_TRUE(StepUntilRunning(scene)) << "scene " << scene;
        for (int f = 0; f < 400 && CountStoryBalloons() == 0; ++f) Step();
        ASSERT_GT(CountStoryBalloons(), 0) << "scene " << scene << " shows no balloon; state " << g_application.GetState()
                                           << " action " << TScriptStore::FindByKey(scene)->GetCurrent();
        EXPECT_EQ(TSession::IsWorldPaused(), 1);
        Step();
        SaveFrame("story-scene-" + std::to_string(scene));  // with QUORVEL_FRAME_DIR set
        TScreenFade::RequestSkip();
        Step();
    }
    // The puzzle's screen up from the camp, the puzzle solved there, back in the camp.
    void SolveOnItsScreen(int32_t puzzle) {
        TPuzzles::Enter(puzzle, &g_application);
        ASSERT_TRUE(StepUntil(TPuzzles::GetScreenState(puzzle)));
        Step(5);
        TPuzzles::MarkSolved(puzzle);
        ASSERT_TRUE(StepUntil(StateGame, 200)) << "the solved script leaves the puzzle";
    }
    // The player closes the tip on the screen.
    static void CloseTip() { TTipBalloon::Hide(); }

    template <typename F>
    static void WithPuzzleBuilding(int32_t building, F f) {
        TBuilding* b = TBuildings::FindById(building);
        ASSERT_NE(b, nullptr);
        if (TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) return f(p);
        TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>();
        ASSERT_NE(p, nullptr);
        f(p);
    }
    static void StudyDone(int32_t building) {
        WithPuzzleBuilding(building, [](auto* p) { p->SetAnalysisWork(0); });
    }
    // Restored (state 5, waiting for its puzzle) with the given pieces found.
    static void Restored(int32_t building, const std::vector<int32_t>& pieces) {
        WithPuzzleBuilding(building, [](auto* p) {
            p->SetAnalysisWork(0);
            p->SetPendingState(kPuzzleRestored);
            p->SwitchState();
        });
        for (int32_t item : pieces) TItems::Get(item)->MoveTo(kItemStored, kNone);
    }
    static std::vector<int32_t> PiecesOf(int32_t building) {
        for (const TLayoutBuildingRow& b : kLayoutBuildings)
            if (b.id == building) return std::vector<int32_t>(b.items, b.items + b.itemCount);
        return {};
    }

    // The balloons that show a line of the story's scenes (the camp's own thoughts aside).
    static int32_t CountStoryBalloons() {
        int32_t n = 0;
        for (int32_t i = 0; i < kMaxBalloons; ++i) {
            const TBalloon* b = TBalloons::Get(i);
            if (!b || !b->IsUsed() || b->text == kNone) continue;
            const std::string key = TLocalization::GetKeyName(b->text);
            if (key.rfind("CutsceneBubble", 0) == 0 || key.rfind("PanScene", 0) == 0) ++n;
        }
        return n;
    }
    // Nothing of a scene is left: no balloon with a line of the story, no scene actor, the world
    // running, the fade idle and the camp view taking the mouse.
    static void ExpectNoSceneLeft(const std::string& scene) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(CountStoryBalloons(), 0);
        for (int32_t id = 20; id <= 24; ++id) EXPECT_EQ(TCharacters::FindById(id), nullptr) << "actor " << id;
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_EQ(TScreenFade::GetState(), kNone);
    }
    // No balloon shows a line the scene says.
    static bool NoneOfItsLinesShows(const TScript* scene) {
        std::set<int32_t> lines;
        for (int32_t a = 0; a < scene->GetActionCount(); ++a)
            if (scene->GetActionOpcode(a) == kActionSay) lines.insert(RecordValue(scene->GetActionRecord(a), 4));
        for (int32_t i = 0; i < kMaxBalloons; ++i) {
            const TBalloon* b = TBalloons::Get(i);
            if (b && b->IsUsed() && lines.count(b->text)) return false;
        }
        return true;
    }
    static int32_t Money(const TScript* s) {
        int32_t money = 0;
        for (int32_t a = 0; a < s->GetActionCount(); ++a)
            if (s->GetActionOpcode(a) == kActionAddMoney) money += RecordValue(s->GetActionRecord(a), 0);
        return money;
    }
    // The map objects a script reopens.
    static std::set<int32_t> Reopens(const TScript* s) {
        std::set<int32_t> ids;
        for (int32_t a = 0; a < s->GetActionCount(); ++a)
            if (s->GetActionOpcode(a) == kActionSetMapObjectClosed && RecordValue(s->GetActionRecord(a), 1) == 0)
                ids.insert(RecordValue(s->GetActionRecord(a), 0));
        return ids;
    }
    // A row begins in the camp: a message box a row before left open is closed.
    void BackToTheCamp() {
        if (g_application.GetState() == StateMessageBox || g_application.GetNextState() == StateMessageBox) {
            Step();
            TMessageBox::Dismiss();
        }
        ASSERT_TRUE(StepUntil(StateGame, 20));
    }
    // The message box, once it is up, closed as the player does.
    void CloseMessage() {
        ASSERT_TRUE(StepUntil(StateMessageBox, 20));
        TMessageBox::Dismiss();
        ASSERT_TRUE(StepUntil(StateGame, 20));
    }

    int32_t first_ = -1;
};

// --- The rewards -------------------------------------------------------------------------------

// Puzzle k solved on its screen: zone k+1 opens, the camera's top for it, every object the
// first tick's set-up closed there is open again, the money, the pages, the workers of the next
// chapter and its goal and marker; the restored building's marker goes.
TEST_F(StoryZikkuratsTest, EachPuzzleSolvedOpensTheNextZoneAndPays) {
    struct Row {
        const char* building;
        int32_t id, puzzle, money;
        std::set<int32_t> pages, created;
        int32_t goal, next, tip;
    };
    const Row kRows[] = {
        {"right ziggurat", kRightZikkurat, 4, 1000, {9}, {10}, 37, kLeftZikkurat, 66},
        {"left ziggurat", kLeftZikkurat, 5, 4000, {}, {11, 12}, 40, kWaterfall, 67},
        {"waterfall", kWaterfall, 6, 0, {}, {}, kNone, kNone, kNone},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.building);
        BackToTheCamp();
        BuildStory();
        // The waterfall's last scene, before its puzzle's script in the store, waits for it.
        const TScript* from = row.puzzle == 6 ? TScriptStore::FindByKey(326) : ByCondition(kCondPuzzleSolved, row.puzzle);
        ASSERT_NE(from, nullptr);
        FinishBefore(from);
        FountainDone();
        for (int32_t p = 4; p < row.puzzle; ++p) TPuzzles::MarkSolved(p);
        TCampState::OpenZone(row.puzzle);
        TTutorial::ClearCurrent();
        TTipBalloon::Hide();
        const int32_t money = TCampState::GetMoney();
        std::set<int32_t> before;
        for (int32_t page = 0; page < kStoryPageCount; ++page)
            if (TJournal::IsStoryPageUnlocked(page)) before.insert(page);
        SolveOnItsScreen(row.puzzle);
        EXPECT_EQ(TCampState::GetZone(), row.puzzle + 1);
        EXPECT_EQ(TCamera::GetMinY(), kCampZoneCameraTop[row.puzzle + 1]);
        EXPECT_EQ(TCamera::GetMaxX(), 3263);
        for (int32_t id : SetUpCloses())
            if (ZoneOf(id) == row.puzzle + 1) { EXPECT_EQ(TMapObjects::FindById(id)->IsClosed(), 0) << "object " << id; }
        EXPECT_EQ(TCampState::GetMoney(), money + row.money);
        std::set<int32_t> pages;
        for (int32_t page = 0; page < kStoryPageCount; ++page)
            if (TJournal::IsStoryPageUnlocked(page) && !before.count(page)) pages.insert(page);
        EXPECT_EQ(pages, row.pages);
        for (int32_t id : row.created) {
            const TCharacter* c = TCharacters::FindById(id);
            ASSERT_NE(c, nullptr) << "character " << id;
            EXPECT_EQ(c->IsHired(), 0) << "character " << id;
        }
        EXPECT_FALSE(BuildingMarked(row.id));
        if (row.next != kNone) { EXPECT_TRUE(BuildingMarked(row.next)); }
        EXPECT_EQ(TTutorial::GetCurrent(), row.goal);
        EXPECT_EQ(TTipBalloon::IsShown() ? TTipBalloon::GetCurrent() : kNone, row.tip);
    }
}

// What each reward reopens is exactly what the set-up closed in its new zone. Besides zone 5's
// dig sites the prologue's set-up closes two flower beds and a pickup spot there, which zone 5's
// reward opens too.
TEST_F(StoryZikkuratsTest, EachRewardReopensExactlyWhatTheSetUpClosedInItsZone) {
    BuildStory();
    std::set<int32_t> closed = SetUpCloses();
    for (int32_t id : {89, 95, 97}) {
        EXPECT_EQ(ZoneOf(id), 5) << "object " << id;
        closed.insert(id);
    }
    for (int32_t puzzle : {4, 5, 6}) {
        const int32_t zone = puzzle + 1;
        SCOPED_TRACE("zone " + std::to_string(zone));
        const TScript* reward = ByCondition(kCondPuzzleSolved, puzzle);
        ASSERT_NE(reward, nullptr);
        std::set<int32_t> closedThere;
        for (int32_t id : closed)
            if (ZoneOf(id) == zone) closedThere.insert(id);
        EXPECT_FALSE(closedThere.empty());
        EXPECT_EQ(Reopens(reward), closedThere);
    }
}

// --- The workers -------------------------------------------------------------------------------

// The chapters create their hands unhired with the skills their buildings ask, and the script
// that creates them pays their wages and, where the beds run short, a sleeping-tent upgrade.
TEST_F(StoryZikkuratsTest, TheChaptersCreateTheirWorkersWithTheMoneyForThem) {
    BuildStory();
    struct Worker {
        int32_t id;
        int32_t first, firstLevel, second, secondLevel;
        int32_t building;  // whose phases the skills are for
    };
    struct Row {
        const char* script;
        const TScript* creator;
        std::vector<Worker> workers;
        bool beds;  // the script pays a sleeping-tent upgrade too
    };
    const Row kRows[] = {
        {"the right ziggurat's set-up", TScriptStore::FindByKey(304),
         {{7, kSkillSurveying, 4, kSkillAnalyzing, 3, kRightZikkurat}}, true},
        {"the right ziggurat's reward", ByCondition(kCondPuzzleSolved, 4),
         {{10, kSkillExcavation, 4, kSkillBrushing, 4, kLeftZikkurat}}, false},
        {"the left ziggurat's reward", ByCondition(kCondPuzzleSolved, 5),
         {{11, kSkillSurveying, 5, kSkillExcavation, 5, kWaterfall}, {12, kSkillAnalyzing, 4, kSkillBrushing, 5, kWaterfall}},
         true},
    };
    const TUpgradeRow* tent = FindUpgradeRow(2, 1);
    ASSERT_NE(tent, nullptr);
    auto phaseLevel = [](int32_t building, int32_t skill) {
        for (const TLayoutPuzzleRow& r : kLayoutPuzzles) {
            if (r.building != building) continue;
            const int32_t levels[] = {r.surveyLevel, r.excavationLevel, r.brushingLevel, r.analysisLevel};
            return levels[skill];
        }
        return kNone;
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.script);
        ASSERT_NE(row.creator, nullptr);
        int32_t wages = 0;
        for (const Worker& w : row.workers) {
            SCOPED_TRACE("character " + std::to_string(w.id));
            const void* record = nullptr;
            for (int32_t a = 0; a < row.creator->GetActionCount(); ++a)
                if (row.creator->GetActionOpcode(a) == kActionAddCharacterOnce &&
                    RecordValue(row.creator->GetActionRecord(a), 0) == w.id)
                    record = row.creator->GetActionRecord(a);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(RecordValue(record, 5), w.first);
            EXPECT_EQ(RecordValue(record, 6), w.firstLevel);
            EXPECT_EQ(RecordValue(record, 7), w.second);
            EXPECT_EQ(RecordValue(record, 8), w.secondLevel);
            EXPECT_EQ(RecordValue(record, 9), 0) << "the second skill shows";
            EXPECT_EQ(RecordValue(record, 10), 0) << "created unhired";
            EXPECT_GE(w.firstLevel, phaseLevel(w.building, w.first));
            EXPECT_GE(w.secondLevel, phaseLevel(w.building, w.second));
            wages += HirePrice(w.id);
        }
        EXPECT_GE(Money(row.creator), wages + (row.beds ? tent->price : 0));
    }
}

// --- The scenes --------------------------------------------------------------------------------

// Each scene is played until a balloon shows, then skipped: its skip script ends the scene,
// takes every balloon and scene actor away, and what follows the skip starts.
TEST_F(StoryZikkuratsTest, EachScenesSkipCleansUpAndHandsOn) {
    struct Row {
        const char* scene;
        int32_t key, skip;
        std::set<int32_t> waiting;  // earlier scripts left to their own conditions
        std::function<void()> start;
        std::function<bool()> followed;
    };
    const Row kRows[] = {
        {"the two towers", 308, 303, {}, [] {},
         [] { return TCharacters::FindById(7) != nullptr && TTutorial::GetCurrent() == 34; }},
        {"the right ziggurat studied", 305, 306, {},
         [] {
             StudyDone(kRightZikkurat);
             Restored(kRightZikkurat, PiecesOf(kRightZikkurat));
         },
         [] { return TScriptStore::IsRunning(310) == 1; }},
        {"the guide on the right ziggurat", 311, 312, {},
         [] {
             TTipBalloon::Show(66, 0, 1, 1);
             CloseTip();
         },
         [] { return TScriptStore::IsRunning(314) == 1; }},
        {"the left ziggurat", 314, 315, {}, [] { TCampState::OpenZone(5); }, [] { return TScriptStore::IsRunning(316) == 1; }},
        // The left ziggurat's reminder runs (its surveyor came with the right one's set-up) and
        // waits while the scene plays.
        {"the left ziggurat studied", 317, 318, {304, 316},
         [] {
             TCampState::OpenZone(5);
             StudyDone(kRightZikkurat);
             StudyDone(kLeftZikkurat);
         },
         [] { return TTutorial::GetCurrent() == 39 && TScriptStore::IsRunning(316) == 1; }},
        {"the sound of water", 309, 319, {},
         [] {
             TCampState::OpenZone(6);
             TTipBalloon::Show(67, 0, 1, 1);
             CloseTip();
         },
         [] { return TScriptStore::IsRunning(321) == 1; }},
        {"the dry waterfall", 321, 322, {}, [] { TCampState::OpenZone(6); }, [] { return TScriptStore::IsRunning(323) == 1; }},
        {"the waterfall studied", 324, 325, {323},
         [] {
             TCampState::OpenZone(6);
             for (int32_t building : {4, 7, 8, 11, kRightZikkurat, kLeftZikkurat}) Restored(building, PiecesOf(building));
             StudyDone(kWaterfall);
         },
         [] { return TTutorial::GetCurrent() == 42 && TScriptStore::IsRunning(323) == 1; }},
        {"the waterfall runs again", 326, 328, {},
         [] {
             TCampState::OpenZone(7);
             TScriptStore::Cancel(327);
         },
         [] { return TJournal::IsStoryPageUnlocked(13) == 1; }},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.scene);
        BackToTheCamp();
        BuildStory(row.key, row.waiting);
        FountainDone();
        TTipBalloon::Hide();
        row.start();
        SkipScene(row.key);
        ASSERT_TRUE(StepUntilFinished(row.skip, 300));
        EXPECT_FALSE(TScriptStore::IsRunning(row.key));
        // A scene that follows begins in the frame its predecessor's skip ends: then only the
        // skipped scene's own lines must be gone.
        const bool sceneFollows = row.key == 311 || row.key == 309;
        if (sceneFollows) {
            EXPECT_TRUE(NoneOfItsLinesShows(TScriptStore::FindByKey(row.key)));
        } else {
            ExpectNoSceneLeft(row.scene);
        }
        bool followed = row.followed();
        for (int f = 0; f < 20 && !followed; ++f) {
            if (g_application.GetState() == StateMessageBox) TMessageBox::Dismiss();
            Step();
            followed = row.followed();
        }
        EXPECT_TRUE(followed);
    }
}

// The chapters played through from the fountain's reward, every scene skipped: the set-up's tip,
// the studied buildings' goals, the rewards' tips that call the next scene, to the waterfall's
// last page and the money for the next chapter.
TEST_F(StoryZikkuratsTest, TheChaptersPlayThroughFromTheFountainToTheWaterfall) {
    BuildStory();
    FountainDone();
    SkipScene(308);
    ASSERT_TRUE(StepUntilFinished(303, 300));
    ASSERT_TRUE(StepUntilRunning(304, 5));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 65);
    EXPECT_TRUE(BuildingMarked(kRightZikkurat));
    EXPECT_EQ(TJournal::IsStoryPageUnlocked(8), 1);
    CloseTip();

    StudyDone(kRightZikkurat);
    SkipScene(305);
    ASSERT_TRUE(StepUntilFinished(306, 300));
    EXPECT_EQ(TTutorial::GetCurrent(), 36);
    EXPECT_TRUE(TScriptStore::IsFinished(304)) << "the set-up's wait for the brushers is over";
    Restored(kRightZikkurat, PiecesOf(kRightZikkurat));
    ASSERT_TRUE(StepUntilRunning(310, 20)) << "the ziggurat's reminder";
    SolveOnItsScreen(4);
    EXPECT_FALSE(TScriptStore::IsRunning(310));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 66);
    Step(20);
    EXPECT_EQ(TScriptStore::FindByKey(311)->GetCurrent(), 0) << "the scene waits for the tip to close";
    EXPECT_EQ(TSession::IsWorldPaused(), 0);
    CloseTip();
    SkipScene(311);
    SkipScene(314);
    ASSERT_TRUE(StepUntilRunning(316, 300)) << "the left ziggurat's reminder";

    StudyDone(kLeftZikkurat);
    SkipScene(317);
    ASSERT_TRUE(StepUntilFinished(318, 300));
    Step(3);
    EXPECT_EQ(TTutorial::GetCurrent(), 39);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 68);
    CloseTip();
    EXPECT_TRUE(TScriptStore::IsRunning(316)) << "the reminder goes on after the scene";
    Restored(kLeftZikkurat, PiecesOf(kLeftZikkurat));
    SolveOnItsScreen(5);
    EXPECT_FALSE(TScriptStore::IsRunning(316));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 67);
    CloseTip();
    SkipScene(309);
    SkipScene(321);
    ASSERT_TRUE(StepUntilRunning(323, 300)) << "the waterfall's reminder";

    for (int32_t building : {4, 7, 8, 11}) Restored(building, PiecesOf(building));
    StudyDone(kWaterfall);
    SkipScene(324);
    ASSERT_TRUE(StepUntilFinished(325, 300));
    CloseMessage();
    EXPECT_EQ(TTutorial::GetCurrent(), 42);
    Restored(kWaterfall, PiecesOf(kWaterfall));
    const int32_t money = TCampState::GetMoney();
    SolveOnItsScreen(6);
    EXPECT_FALSE(TScriptStore::IsRunning(323));
    SkipScene(326);
    ASSERT_TRUE(StepUntilFinished(328, 300));
    CloseMessage();
    EXPECT_EQ(TCampState::GetMoney(), money + 2000);
    EXPECT_EQ(TTutorial::GetCurrent(), kNone);
    for (int32_t page = 8; page <= 13; ++page) EXPECT_EQ(TJournal::IsStoryPageUnlocked(page), 1) << "page " << page;
    ExpectNoSceneLeft("the end of the waterfall's chapter");
}

// --- The replays -------------------------------------------------------------------------------

// Pages 8 and 11 replay their scenes from the journal: the scene plays again in the camp and
// is cleaned up again, as often as the player asks, and nothing of the chapter runs again (no
// money, no worker, no goal); the right ziggurat's reminder, paused during the replay, goes on.
TEST_F(StoryZikkuratsTest, ThePagesScenesReplayFromTheJournalWithoutTheirConsequences) {
    struct Row {
        const char* page;
        int32_t number, scene, skip;
        int32_t last;  // the chapter's last script played
        std::function<void()> playOnce;
    };
    // The page's chapter is played from its scene on.
    const Row kRows[] = {
        {"page 8", 8, 308, 303, 313,
         [this] {
             SkipScene(308);
             ASSERT_TRUE(StepUntilFinished(303, 300));
             Step(3);
             CloseTip();
             // The ziggurat restored and nearly complete: its reminder runs.
             StudyDone(kRightZikkurat);
             SkipScene(305);
             ASSERT_TRUE(StepUntilFinished(306, 300));
             Restored(kRightZikkurat, PiecesOf(kRightZikkurat));
             ASSERT_TRUE(StepUntilRunning(310, 20));
         }},
        {"page 11", 11, 309, 319, 320,
         [this] {
             TCampState::OpenZone(6);
             TTipBalloon::Show(67, 0, 1, 1);
             CloseTip();
             SkipScene(309);
             ASSERT_TRUE(StepUntilFinished(319, 300));
         }},
    };
    ASSERT_EQ(kStoryPages[8].scriptKey, 308);
    ASSERT_EQ(kStoryPages[11].scriptKey, 309);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.page);
        BackToTheCamp();
        BuildStory(row.scene, {}, row.last);
        FountainDone();
        TTipBalloon::Hide();
        row.playOnce();
        ASSERT_EQ(TJournal::IsStoryPageUnlocked(row.number), 1);
        ExpectNoSceneLeft("the scene's first play");
        for (int32_t page = 0; page < kStoryPageCount; ++page) TJournal::UnlockStoryPage(page);
        const int32_t money = TCampState::GetMoney();
        const int32_t goal = TTutorial::GetCurrent();
        const int32_t characters = TCharacters::Count();
        for (int replay = 0; replay < 2; ++replay) {
            SCOPED_TRACE("replay " + std::to_string(replay + 1));
            TJournal::SetTab(kJournalStoryline);
            g_application.SetNextState(StateJournal);
            ASSERT_TRUE(StepUntil(StateJournal, 20));
            for (int32_t s = 0; s < row.number / 2; ++s) {
                TButton* next = TJournal::GetStoryButton(1);
                ClickAt(next->GetCenterX(), next->GetCenterY());
            }
            ASSERT_EQ(TJournal::GetSpread(), row.number / 2);
            TButton* replayButton = TJournal::GetStoryButton(2 + row.number % 2);
            ASSERT_FALSE(replayButton->IsHidden());
            ClickAt(replayButton->GetCenterX(), replayButton->GetCenterY());
            ASSERT_EQ(TJournal::WasStoryReplayed(row.scene), 1);
            Step(3);
            // In the journal the scene waits for the camp, and nothing of it shows.
            EXPECT_EQ(TScriptStore::IsRunning(row.scene), 1);
            for (int32_t id = 20; id <= 24; ++id) EXPECT_EQ(TCharacters::FindById(id), nullptr);
            if (row.number == 8) { EXPECT_FALSE(TScriptStore::IsRunning(310)) << "the reminder waits"; }
            g_application.SetNextState(StateGame);
            ASSERT_TRUE(StepUntil(StateGame, 20));
            for (int f = 0; f < 400 && CountStoryBalloons() == 0; ++f) Step();
            EXPECT_GT(CountStoryBalloons(), 0) << "the scene plays again";
            ASSERT_TRUE(StepUntilFinished(row.skip, 2000)) << "and is cleaned up again";
            ExpectNoSceneLeft("the replay");
            Step(5);
            EXPECT_EQ(TCampState::GetMoney(), money);
            EXPECT_EQ(TTutorial::GetCurrent(), goal);
            EXPECT_EQ(TCharacters::Count(), characters);
            if (row.number == 8) { EXPECT_TRUE(TScriptStore::IsRunning(310)) << "the reminder goes on"; }
        }
    }
}

// --- The texts ---------------------------------------------------------------------------------

// Every line the story's balloons show fits the balloon of its line count, and every tip fits
// the tip balloon above its close button.
TEST_F(StoryZikkuratsTest, TheStorysTextsFitTheirBalloons) {
    BuildStory();
    std::set<int32_t> says, tips;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        for (int32_t a = 0; a < s->GetActionCount(); ++a) {
            if (s->GetActionOpcode(a) == kActionSay) says.insert(RecordValue(s->GetActionRecord(a), 4));
            if (s->GetActionOpcode(a) == kActionShowTip) tips.insert(GetTipTextId(RecordValue(s->GetActionRecord(a), 0)));
        }
    }
    ASSERT_FALSE(says.empty());
    ASSERT_FALSE(tips.empty());
    static TSurface* surfaces[kMaxLaidOutGlyphs];
    static int32_t xs[kMaxLaidOutGlyphs], ys[kMaxLaidOutGlyphs];
    // The glyphs of the text laid out at (x, y) lie within (left, top)..(right, bottom).
    auto expectWithin = [](const int32_t* glyphs, int32_t x, int32_t y, int32_t font, int32_t centred, int32_t left,
                           int32_t top, int32_t right, int32_t bottom, const std::string& what) {
        TGlyphLayout layout{glyphs, x, y, font, centred, 0, surfaces, xs, ys, kMaxLaidOutGlyphs};
        const int n = LayOutGlyphs(&layout);
        for (int g = 0; g < n; ++g) {
            if (!surfaces[g] || surfaces[g]->width == 0) continue;
            const int x0 = xs[g] - surfaces[g]->hotX, y0 = ys[g] - surfaces[g]->hotY;
            EXPECT_GE(x0, left) << what;
            EXPECT_LE(x0 + surfaces[g]->width, right) << what;
            EXPECT_GE(y0, top) << what;
            EXPECT_LE(y0 + surfaces[g]->height, bottom) << what;
        }
    };
    for (int32_t text : says) {
        const std::string key = TLocalization::GetKeyName(text);
        TSprite balloon;
        balloon.Bind(GetBalloonAnimation(CountLineFeeds(TLocalization::GetWideText(text))), 0, nullptr, 0);
        balloon.Tick();
        const TSurface* frame = balloon.GetSurface();
        ASSERT_NE(frame, nullptr) << key;
        // The card is the picture above its tail, which takes the bottom 12 rows.
        expectWithin(TLocalization::GetGlyphs(text), kBalloonTextX, kBalloonTextY, kBalloonFont, 1, 3, 0, frame->width - 3,
                     frame->height - 12, key);
        balloon.Release();
    }
    const TSurface* tipFrame = TTipBalloon::GetSprite()->GetSurface();
    ASSERT_NE(tipFrame, nullptr);
    for (int32_t text : tips) {
        const std::string key = TLocalization::GetKeyName(text);
        expectWithin(TLocalization::GetGlyphs(text), 20, 37, 9, 0, 3, 0, tipFrame->width - 3, 150, key);
    }
}

// Each action of the built store with its record, in store order.
void ForEachStoredAction(const std::function<void(int32_t opcode, const void* record)>& f) {
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        for (int32_t a = 0; a < s->GetActionCount(); ++a) f(s->GetActionOpcode(a), s->GetActionRecord(a));
    }
}

// Every message and caption the story shows, and the dog's name prompt, reads whole on its box:
// the text's glyphs lie on the paper around its start point (the box's picture scanned from there
// to its border), clear of the portrait, and above what stands below: the row of a message's
// buttons (top 486), a caption's close button and its "click to continue" line (from 608 down),
// the name field under the prompt (its frame from 347 down).
TEST_F(StoryZikkuratsTest, TheStorysMessagesAndCaptionsFitTheirBoxes) {
    BuildStory();
    struct TBoxText {
        TScriptMessage m;
        int32_t font, floor;  // the text's font; the lowest row its glyphs may reach
    };
    std::vector<TBoxText> messages;
    ForEachStoredAction([&](int32_t opcode, const void* record) {
        if (opcode == kActionShowMessage || opcode == kActionShowCaption) {
            const TScriptMessage& m = *static_cast<const TScriptMessage*>(record);
            const bool caption = m.kind == kScriptMessageCaption;
            messages.push_back({m, caption ? kFontMain18Black : kFontMain16Black, caption ? 600 : 480});
        }
        if (opcode == kActionAskName) {
            // The naming dialog: the prompt centred at (512, 300) on the dialog panel.
            TBoxText prompt{TScriptMessage(), kFontMain18Black, 340};
            message_record::SetTextAt(prompt.m, RecordValue(record, 1), 512, 300, 1, 1);
            prompt.m.image = kDialogPanel;
            messages.push_back(prompt);
        }
    });
    ASSERT_FALSE(messages.empty());
    // A picture's frame and its box on the screen, drawn at (x, y).
    struct TPicture {
        TSprite sprite;
        const TSurface* frame = nullptr;
        int32_t left = 0, top = 0;
        bool Bind(int32_t id, int32_t x, int32_t y) {
            sprite.Bind(id, 0, nullptr, 0);
            sprite.Tick();
            frame = sprite.GetSurface();
            if (!frame) return false;
            left = x - frame->hotX;
            top = y - frame->hotY;
            return true;
        }
        ~TPicture() { sprite.Release(); }
    };
    // Two pixels differ where their colours are far apart: the paper ends there.
    auto differs = [](uint32_t a, uint32_t b) {
        int32_t d = 0;
        for (int32_t shift : {0, 8, 16}) d += std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF));
        return d > 60 || ((a >> 24) == 0) != ((b >> 24) == 0);
    };
    static TSurface* surfaces[kMaxLaidOutGlyphs];
    static int32_t xs[kMaxLaidOutGlyphs], ys[kMaxLaidOutGlyphs];
    for (const TBoxText& shown : messages) {
        const TScriptMessage& m = shown.m;
        const std::string key = TLocalization::GetKeyName(m.text);
        SCOPED_TRACE(key);
        TPicture box;
        ASSERT_TRUE(box.Bind(m.image, m.imageX, m.imageY));
        const TSurface& f = *box.frame;
        // The paper: from a point just above the text's start, as far as its colour goes.
        const int32_t px = m.textX - box.left, py = m.textY - 4 - box.top;
        ASSERT_TRUE(px >= 0 && px < f.width && py >= 0 && py < f.height) << "the text starts off its box";
        const uint32_t paper = f.GetPixel(px, py);
        int32_t left = px, right = px, top = py, bottom = py;
        while (left > 0 && !differs(f.GetPixel(left - 1, py), paper)) --left;
        while (right + 1 < f.width && !differs(f.GetPixel(right + 1, py), paper)) ++right;
        while (top > 0 && !differs(f.GetPixel(px, top - 1), paper)) --top;
        while (bottom + 1 < f.height && !differs(f.GetPixel(px, bottom + 1), paper)) ++bottom;
        left += box.left + 4;
        right += box.left - 4;
        top += box.top + 4;
        bottom = std::min(bottom + box.top - 4, shown.floor);
        TPicture portrait;
        const bool hasPortrait = m.portrait != kScriptMessageNone && portrait.Bind(m.portrait, m.portraitX, m.portraitY);
        TGlyphLayout layout{TLocalization::GetGlyphs(m.text), m.textX, m.textY, shown.font, m.centreLines, m.centreBlock,
                            surfaces, xs, ys, kMaxLaidOutGlyphs};
        const int n = LayOutGlyphs(&layout);
        ASSERT_GT(n, 0);
        for (int g = 0; g < n; ++g) {
            if (!surfaces[g] || surfaces[g]->width == 0) continue;
            const int32_t x0 = xs[g] - surfaces[g]->hotX, y0 = ys[g] - surfaces[g]->hotY;
            const int32_t x1 = x0 + surfaces[g]->width, y1 = y0 + surfaces[g]->height;
            EXPECT_TRUE(x0 >= left && x1 <= right && y0 >= top && y1 <= bottom)
                << "glyph " << g << " at (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ") off the paper ("
                << left << ", " << top << ")-(" << right << ", " << bottom << ")";
            if (hasPortrait) {
                const bool clear = x1 <= portrait.left || x0 >= portrait.left + portrait.frame->width ||
                                   y1 <= portrait.top || y0 >= portrait.top + portrait.frame->height;
                EXPECT_TRUE(clear) << "glyph " << g << " at (" << x0 << ", " << y0 << ") on the portrait";
            }
        }
    }
}

// The goals the story sets read whole on the HUD's goal line: one line from (388, 31) in its
// font, ending before the line's right edge (700, where its click area ends).
TEST_F(StoryZikkuratsTest, TheStorysGoalsFitTheGoalLine) {
    BuildStory();
    std::set<int32_t> goals;
    ForEachStoredAction([&](int32_t opcode, const void* record) {
        if (opcode == kActionSetTutorialMessage || opcode == kActionQueueTutorialMessage)
            goals.insert(RecordValue(record, 0));
    });
    ASSERT_FALSE(goals.empty());
    static TSurface* surfaces[kMaxLaidOutGlyphs];
    static int32_t xs[kMaxLaidOutGlyphs], ys[kMaxLaidOutGlyphs];
    for (int32_t goal : goals) {
        const std::string key = TLocalization::GetKeyName(TTutorial::GetTextId(goal));
        SCOPED_TRACE(key);
        EXPECT_EQ(CountLineFeeds(TLocalization::GetWideText(TTutorial::GetTextId(goal))), 0);
        TGlyphLayout layout{TTutorial::GetText(goal), 388, 31, 3, 0, 0, surfaces, xs, ys, kMaxLaidOutGlyphs};
        const int n = LayOutGlyphs(&layout);
        ASSERT_GT(n, 0);
        int32_t right = 0;
        for (int g = 0; g < n; ++g)
            if (surfaces[g] && surfaces[g]->width > 0) right = std::max(right, xs[g] - surfaces[g]->hotX + surfaces[g]->width);
        EXPECT_LE(right, 700);
    }
}

// Each storyline page the story unlocks reads whole on its side of the open journal: its header
// (from y 150) and its text (from y 370) stay inside the page's border lines (x 62..493 on the
// left page, 530..961 on the right) and above the page's replay button (top 560).
TEST_F(StoryZikkuratsTest, TheStoryPagesFitTheirPages) {
    static TSurface* surfaces[kMaxLaidOutGlyphs];
    static int32_t xs[kMaxLaidOutGlyphs], ys[kMaxLaidOutGlyphs];
    for (int32_t page = 0; page < kStoryPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const int32_t side = page % 2, x = side ? 570 : 114, left = side ? 532 : 64, right = side ? 959 : 491;
        const struct {
            const char* key;
            int32_t y, font;
        } kTexts[] = {{kStoryPages[page].header, 150, kFontJournalHeader}, {kStoryPages[page].body, 370, kFontMain14Orange}};
        for (const auto& text : kTexts) {
            SCOPED_TRACE(text.key);
            const int32_t id = TLocalization::FindKey(text.key);
            ASSERT_NE(id, kNone);
            TGlyphLayout layout{TLocalization::GetGlyphs(id), x, text.y, text.font, 0, 0, surfaces, xs, ys, kMaxLaidOutGlyphs};
            const int n = LayOutGlyphs(&layout);
            ASSERT_GT(n, 0);
            for (int g = 0; g < n; ++g) {
                if (!surfaces[g] || surfaces[g]->width == 0) continue;
                const int32_t x0 = xs[g] - surfaces[g]->hotX, y1 = ys[g] - surfaces[g]->hotY + surfaces[g]->height;
                EXPECT_LE(x0 + surfaces[g]->width, right) << "glyph " << g;
                EXPECT_GE(x0, left) << "glyph " << g;
                EXPECT_LE(y1, 555) << "glyph " << g;
            }
        }
    }
}

}  // namespace
