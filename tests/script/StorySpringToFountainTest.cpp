// The storyline from the gate's scene to the fountain, on the built-in scenario: the rewards of
// the spring, the library and the fountain (zone, camera, money, pages), what each reward
// reopens against what the first tick's set-up closed, the workers the chapters create for
// their buildings, each scene's skip script cleaning up and handing on, and the replay of the
// gate's scene from the journal. The scripts are stepped as the screens step them, with the
// screen fade stepped beside them; the world is the store's, with no camp map.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/None.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptScreens.h"
#include "script/ScriptStore.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/LayoutRows.h"
#include "sim/Session.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/script/StoryQueries.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/JournalTables.h"
#include "ui/TipBalloon.h"

namespace {

// What the journal tells the scripts, as this test sets it.
std::set<int32_t> g_unlockedPages;
std::set<int32_t> g_replayedKeys;

void UnlockPage(int32_t page) { g_unlockedPages.insert(page); }
int32_t WasReplayed(int32_t key) { return g_replayedKeys.count(key) ? 1 : 0; }

class StoryChapterTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        g_unlockedPages.clear();
        g_replayedKeys.clear();
        screens_ = TScriptScreens{};
        screens_.unlockStoryPage = UnlockPage;
        screens_.wasStoryReplayed = WasReplayed;
        UseScriptScreens(&screens_);
        TWayGraph::Rebuild();
        TPuzzles::Reset();
        TCampState::Reset();
        TCharacters::Reset();
        TBalloons::Clear();
        TTipBalloon::Init();
        TScreenFade::Init();
        TScriptStore::Reset();
        CreateCrew();
        Enter(app_, StateGame);
    }
    void TearDown() override {
        TScriptStore::Clear();
        TTipBalloon::Hide();
        TBalloons::Clear();
        TCharacters::ClearAll();
        TScreenFade::Init();
        TSession::SetWorldPaused(0);
        UseScriptScreens(nullptr);
        ScreenTest::TearDown();
    }

    static void Enter(TApplication& app, int32_t state) {
        app.SetNextState(state);
        app.SwitchState();
    }
    // One frame as the screens run it: the fade, then the scripts.
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            TScreenFade::Step();
            TScriptStore::RunAll(0, &app_);
        }
    }
    // Frames until the test holds, at most `limit`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int32_t limit = 2000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static const TScript* Key(int32_t key) { return TScriptStore::FindByKey(key); }
    static bool IsFinished(int32_t key) { return TScriptStore::IsFinished(key) == 1; }
    static bool IsRunning(int32_t key) { return TScriptStore::IsRunning(key) == 1; }

    // The script whose first condition is `opcode` on `value` (the unkeyed ones are found so).
    static const TScript* ByCondition(int32_t opcode, int32_t value) {
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            if (s->GetConditionCount() > 0 && s->GetConditionOpcode(0) == opcode &&
                RecordValue(s->GetConditionRecord(0), 0) == value)
                return s;
        }
        return nullptr;
    }
    // The crew and the hiring lesson's two workers, hired, as the tutorial leaves them.
    static void CreateCrew() {
        for (int32_t id : {0, 4, 9, 18, 19, 8, 1}) {
            TCharacterSpec spec;
            spec.id = id;
            spec.startNode = 107;
            spec.firstSkillType = 1;
            spec.hired = 1;
            TCharacters::Create(spec);
        }
    }
    static int32_t CountBalloons() {
        int32_t n = 0;
        for (int32_t i = 0; i < kMaxBalloons; ++i)
            if (const TBalloon* b = TBalloons::Get(i); b && b->IsUsed()) ++n;
        return n;
    }
    static int32_t CountSceneActors() {
        int32_t n = 0;
        for (int32_t i = 0; i < TCharacters::Count(); ++i)
            if (IsSceneCharacterType(TCharacters::Get(i)->GetId())) ++n;
        return n;
    }

    // The scene `previous` leads to is skipped at once; its follower shows `tip`, and the scene
    // that waits for the tip shows nothing until the player closes it.
    void CloseTheTipOfTheSceneAfter(int32_t previous, int32_t tip) {
        TScriptStore::Cancel(previous);
        ASSERT_TRUE(FramesUntil([tip] { return TTipBalloon::IsShown() && TTipBalloon::GetCurrent() == tip; }, 200));
        Frames(5);
        EXPECT_EQ(CountBalloons(), 0);
        TTipBalloon::Hide();
    }

    TScriptScreens screens_{};
    TApplication app_;
};

// --- The rewards -------------------------------------------------------------------------------

// Puzzle k solved: 75 frames in its screen (the first frame starts the wait), then zone k+1, the camera's top for it, the money
// and the pages; nothing of it before the wait is over.
TEST_F(StoryChapterTest, EachRestoredBuildingOpensTheNextZoneAndPays) {
    struct Row {
        const char* building;
        int32_t puzzle;
        int32_t money;
        std::set<int32_t> pages;
    };
    const Row kRows[] = {
        {"spring", 1, 3000, {2, 3}},
        {"library", 2, 2500, {4, 5}},
        {"fountain", 3, 2000, {6, 7}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.building);
        TCampState::Reset();
        TPuzzles::Reset();
        TScriptStore::Reset();
        g_unlockedPages.clear();
        Enter(app_, TPuzzles::GetScreenState(row.puzzle));
        const int32_t money = TCampState::GetMoney();
        TPuzzles::MarkSolved(row.puzzle);
        Frames(74);
        EXPECT_NE(TCampState::GetZone(), row.puzzle + 1);
        EXPECT_EQ(TCampState::GetMoney(), money);
        Frames(1);
        EXPECT_EQ(TCampState::GetZone(), row.puzzle + 1);
        EXPECT_EQ(TCamera::GetMinY(), kCampZoneCameraTop[row.puzzle + 1]);
        EXPECT_EQ(TCamera::GetMaxX(), 3263);
        EXPECT_EQ(TCampState::GetMoney(), money + row.money);
        EXPECT_EQ(g_unlockedPages, row.pages);
    }
}

// Every object the first tick's set-up closes in zones 1..4 is reopened by that zone's reward,
// and a reward reopens nothing outside its zone nor a table a tent owns (its tent's level opens
// and closes those).
TEST_F(StoryChapterTest, EachRewardReopensWhatTheSetUpClosedInItsZone) {
    const TScript* setUp = nullptr;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        if (s->GetKey() == kNone && s->GetConditionCount() == 1 && s->GetConditionOpcode(0) == kCondCameraToBottom)
            setUp = s;
    }
    ASSERT_NE(setUp, nullptr);
    const auto zoneOf = story_test::ZoneOf;
    std::set<int32_t> ownedByTents;
    for (const TLayoutBuildingRow& b : kLayoutBuildings)
        for (int32_t i = 0; i < b.attachedCount; ++i) ownedByTents.insert(b.attached[i]);
    auto closes = [](const TScript& s, int32_t flag) {
        std::set<int32_t> ids;
        for (int32_t a = 0; a < s.GetActionCount(); ++a)
            if (s.GetActionOpcode(a) == kActionSetMapObjectClosed && RecordValue(s.GetActionRecord(a), 1) == flag)
                ids.insert(RecordValue(s.GetActionRecord(a), 0));
        return ids;
    };
    const std::set<int32_t> closed = closes(*setUp, 1);
    struct Row {
        int32_t zone;
        std::vector<const TScript*> rewards;
    };
    const Row kRows[] = {
        {1, {Key(106), Key(108)}},  // the gate's reward and the spring chapter's beginning
        {2, {Key(263)}},
        {3, {Key(272)}},
        {4, {ByCondition(kCondPuzzleSolved, 3)}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE("zone " + std::to_string(row.zone));
        std::set<int32_t> reopened;
        for (const TScript* s : row.rewards) {
            ASSERT_NE(s, nullptr);
            for (int32_t id : closes(*s, 0)) reopened.insert(id);
        }
        // A tent's own tables open again by the tent's level, not by a reward.
        for (int32_t id : closed) {
            if (zoneOf(id) == row.zone && !ownedByTents.count(id)) {
                EXPECT_EQ(reopened.count(id), 1u) << "object " << id << " stays closed";
            }
        }
        for (int32_t id : reopened) {
            EXPECT_EQ(zoneOf(id), row.zone) << "object " << id;
            EXPECT_EQ(ownedByTents.count(id), 0u) << "object " << id;
        }
    }
}

// --- The workers -------------------------------------------------------------------------------

// The library's and the fountain's chapters create their specialists unhired with the planned
// skills; with the crew and the hiring lesson's two they meet every phase of the library at
// once, and every phase of the fountain with at most one level that work still has to give.
TEST_F(StoryChapterTest, TheChaptersCreateTheWorkersTheirBuildingsAsk) {
    // The skills of every character the storyline creates, by id, read from the records.
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> skills;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        for (int32_t a = 0; a < s->GetActionCount(); ++a) {
            const int32_t op = s->GetActionOpcode(a);
            if (op != kActionAddCharacter && op != kActionAddCharacterOnce) continue;
            const void* r = s->GetActionRecord(a);
            auto& list = skills[RecordValue(r, 0)];
            list.push_back({RecordValue(r, 5), RecordValue(r, 6)});
            if (RecordValue(r, 7) != kNone) list.push_back({RecordValue(r, 7), RecordValue(r, 8)});
        }
    }
    // Play the library's and the fountain's beginnings: their scenes skipped at once.
    TScriptStore::Cancel(263);
    ASSERT_TRUE(FramesUntil([] { return IsFinished(266); }));
    Frames(2);
    TScriptStore::Cancel(272);
    ASSERT_TRUE(FramesUntil([] { return IsFinished(274); }));
    Frames(2);
    struct Worker {
        int32_t id;
        int32_t first, firstLevel, second, secondLevel;
    };
    const Worker kWorkers[] = {
        {2, kSkillSurveying, 3, kSkillAnalyzing, 3},
        {3, kSkillSurveying, 3, kSkillBrushing, 3},
        {5, kSkillAnalyzing, 3, kSkillExcavation, 3},
        {6, kSkillSurveying, 4, kSkillExcavation, 3},
    };
    for (const Worker& w : kWorkers) {
        SCOPED_TRACE("character " + std::to_string(w.id));
        const TCharacter* c = TCharacters::FindById(w.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->IsHired(), 0);
        EXPECT_EQ(c->GetFirstSkillType(), w.first);
        EXPECT_EQ(c->GetFirstSkillLevel(), w.firstLevel);
        EXPECT_EQ(c->GetSecondSkillType(), w.second);
        EXPECT_EQ(c->GetSecondSkillLevel(), w.secondLevel);
    }
    // Workers at the level or at most `short` below it, for a phase of a building.
    auto count = [&](int32_t skill, int32_t level, int32_t shortBy) {
        int32_t n = 0;
        for (const auto& [id, list] : skills) {
            bool able = false;
            for (const auto& [type, at] : list) able = able || (type == skill && at + shortBy >= level);
            if (able) ++n;
        }
        return n;
    };
    for (const TLayoutPuzzleRow& row : kLayoutPuzzles) {
        if (row.building != 8 && row.building != 11) continue;
        SCOPED_TRACE("building " + std::to_string(row.building));
        const int32_t shortBy = row.building == 8 ? 0 : 1;
        EXPECT_GE(count(kSkillSurveying, row.surveyLevel, shortBy), row.surveyWorkers);
        EXPECT_GE(count(kSkillExcavation, row.excavationLevel, shortBy), row.excavationWorkers);
        EXPECT_GE(count(kSkillBrushing, row.brushingLevel, shortBy), row.brushingWorkers);
        EXPECT_GE(count(kSkillAnalyzing, row.analysisLevel, shortBy), row.analysisWorkers);
    }
}

// The reward before each chapter pays its hires and a sleeping-tent upgrade for their beds.
TEST_F(StoryChapterTest, TheRewardBeforeAChapterPaysItsHiresAndTheirBeds) {
    auto priceOf = [](int32_t id) {
        for (const THireRow& row : kHireRows)
            if (row.character == id) return row.price;
        return kNone;
    };
    const TUpgradeRow* tent = FindUpgradeRow(2, 0);
    ASSERT_NE(tent, nullptr);
    auto moneyOf = [](const TScript* s) {
        int32_t money = 0;
        for (int32_t a = 0; a < s->GetActionCount(); ++a)
            if (s->GetActionOpcode(a) == kActionAddMoney) money += RecordValue(s->GetActionRecord(a), 0);
        return money;
    };
    EXPECT_GE(moneyOf(Key(263)), priceOf(2) + priceOf(3) + priceOf(5) + tent->price);
    EXPECT_GE(moneyOf(Key(272)), priceOf(6) + tent->price);
}

// --- The scenes --------------------------------------------------------------------------------

// Each scene is played until a balloon shows, then skipped: its skip script ends the scene,
// takes every balloon and scene actor away, and what follows the skip starts.
TEST_F(StoryChapterTest, EachScenesSkipCleansUpAndHandsOn) {
    struct Row {
        const char* scene;
        std::function<void()> start;
        int32_t key, skip;
        std::function<bool()> followed;
    };
    const Row kRows[] = {
        {"the gate's scene", [] { TScriptStore::Cancel(107); }, 307, 261,
         [] { return IsFinished(108); }},
        {"the spring's scene", [] { TScriptStore::Cancel(263); }, 265, 266,
         [] { return TCharacters::FindById(2) != nullptr; }},
        // The scene waits for the player to close the hiring tip that calls it.
        {"the specialists' scene", [this] { CloseTheTipOfTheSceneAfter(265, 60); }, 270, 271, [] { return true; }},
        {"the library's scene", [] { TScriptStore::Cancel(272); }, 273, 274,
         [] { return TCharacters::FindById(6) != nullptr; }},
        // The newcomer speaks once the player closes the tip that came along.
        {"the surveyor's scene", [this] { CloseTheTipOfTheSceneAfter(273, 62); }, 275, 276,
         [] { return Key(282)->IsTriggered() == 0; }},
        {"the fountain's pieces", [] { TScriptStore::Cancel(278); }, 280, 283,
         [] { return Key(282)->IsTriggered() == 0; }},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.scene);
        TScriptStore::Reset();
        TCharacters::Reset();
        CreateCrew();
        TBalloons::Clear();
        // A new game's tips: none seen yet, so a scene on an earlier row's tip does not begin.
        TTipBalloon::Init();
        TScreenFade::Init();
        TSession::SetWorldPaused(0);
        Enter(app_, StateGame);
        row.start();
        ASSERT_TRUE(FramesUntil([&] { return CountBalloons() > 0 && IsRunning(row.key); }));
        EXPECT_EQ(TSession::IsWorldPaused(), 1);
        TScreenFade::RequestSkip();
        ASSERT_TRUE(FramesUntil([&] { return IsFinished(row.skip); }));
        EXPECT_FALSE(IsRunning(row.key));
        EXPECT_EQ(CountBalloons(), 0);
        EXPECT_EQ(CountSceneActors(), 0);
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_TRUE(FramesUntil(row.followed, 10));
    }
    // The fountain's last scene to play hands on to its reminder only once the surveyor's
    // scene is over too: with it skipped, the reminder shows its tip.
    TScriptStore::Cancel(276);
    ASSERT_TRUE(FramesUntil([] { return IsRunning(282); }, 10));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 63);
}

// The journal's replay of page 1 plays the gate's scene again and cleans it up again, as often
// as the player asks, without paying the gate's money again or touching the zone.
TEST_F(StoryChapterTest, TheGatesSceneReplaysFromTheJournalWithoutItsConsequences) {
    ASSERT_EQ(kStoryPages[1].scriptKey, 307);
    // Long after the hiring lesson the journal pair no longer answers an opening of the journal
    // (in a game the reminder guards it); this camp has not played the lessons, so it is
    // taken out of play here.
    TScriptStore::Cancel(302);
    TScriptStore::Cancel(378);
    TPuzzles::MarkSolved(0);
    Enter(app_, TPuzzles::GetScreenState(0));
    ASSERT_TRUE(FramesUntil([] { return IsFinished(107); }, 200));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 27);
    TTipBalloon::Hide();  // the player closes the gate's tip: the scene begins
    Enter(app_, StateGame);
    ASSERT_TRUE(FramesUntil([] { return IsFinished(108); }));
    const int32_t money = TCampState::GetMoney();
    const int32_t zone = TCampState::GetZone();
    EXPECT_EQ(zone, 1);
    for (int32_t replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE("replay " + std::to_string(replay + 1));
        // The player has closed the chapter's tip, then presses the replay button in the
        // journal: the flag and the scene re-armed.
        TTipBalloon::Hide();
        Enter(app_, StateJournal);
        g_replayedKeys = {307};
        TScriptStore::Rearm(307);
        Frames(3);
        // In the journal the scene waits for the camp, and nothing of it shows.
        EXPECT_TRUE(IsRunning(307));
        EXPECT_EQ(CountSceneActors(), 0);
        EXPECT_FALSE(IsFinished(261));
        Enter(app_, StateGame);
        ASSERT_TRUE(FramesUntil([] { return CountBalloons() > 0; }));
        ASSERT_TRUE(FramesUntil([] { return IsFinished(261); }));
        EXPECT_EQ(CountBalloons(), 0);
        EXPECT_EQ(CountSceneActors(), 0);
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        Frames(5);
        EXPECT_EQ(TCampState::GetMoney(), money);
        EXPECT_EQ(TCampState::GetZone(), zone);
        EXPECT_TRUE(IsFinished(307));
        EXPECT_TRUE(IsFinished(108));
        // The journal's flag lasts until its story page is built again; in the camp it re-arms
        // nothing, so the skip does not run again.
        EXPECT_TRUE(IsFinished(261));
        g_replayedKeys.clear();
    }
}

}  // namespace
