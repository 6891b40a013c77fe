// The tutorial of the built-in storyline on the real camp: a seeded New game whose scenes are
// skipped at their cards, then the world is changed as a player's orders would change it (the
// camera moved, a worker picked up, a surveyor at work, a dig site found, an excavator digging)
// and each lesson's step is read back: its tip, its goal, the worker it selects and marks, and
// the next lesson starting. The journal pair: before the hiring lesson a press in the journal
// goes back to the camp and the next opening shows its tip again; from the lesson on the
// journal stays open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ScriptScreenTable.h"
#include "core/None.h"
#include "script/ScreenFade.h"
#include "script/ScriptScreens.h"
#include "script/Hints.h"
#include "script/ScriptStore.h"
#include "script/Tutorial.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "tests/script/CampScriptFixture.h"
#include "ui/Camera.h"
#include "ui/MapInput.h"
#include "ui/Markers.h"
#include "ui/Selection.h"
#include "ui/TipBalloon.h"

namespace {

using script_test::CampScriptTest;

constexpr int32_t kSurveyor = 0, kExcavator = 4;
constexpr int32_t kMarkCharacter = 2;  // a marker's kind over a character

class StoryTutorialTest : public CampScriptTest {
protected:
    void SetUp() override {
        CampScriptTest::SetUp();
        // This time with the storyline and the screens its actions talk to (the journal's
        // presses, the message box), as the program hands them over.
        HandScreensToScripts();
        InstallScenarioTable(scenario_);
        NewStoryCamp();
    }
    // New game, the generator seeded, until the camp screen or the opening's caption box is up.
    void NewStoryCamp() {
        g_application.SetNextState(StateMainMenu);
        Step();
        SeedGameRandom(20261219);
        TMainMenu::StartNewGame(&g_application);
        ASSERT_TRUE(FramesUntil([] { return g_application.GetState() == StateGame || g_application.GetState() == 1; }, 200));
    }
    void TearDown() override {
        UseScriptScreens(nullptr);
        CampScriptTest::TearDown();
    }

    // One camp frame; a scene's card is skipped as a player would skip it.
    void Frame() {
        if (skipScenes_ && TScreenFade::GetState() == kFadeCard) TScreenFade::RequestSkip();
        Step();
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static bool Finished(int32_t key) { return TScriptStore::IsFinished(key) == 1; }
    static bool Running(int32_t key) { return TScriptStore::IsRunning(key) == 1; }
    static bool Triggered(int32_t key) { return TScriptStore::FindByKey(key)->IsTriggered() == 1; }

    static TCharacter* Crew(int32_t id) { return TCharacters::FindById(id); }
    static int32_t Slot(int32_t id) { return TCharacters::IndexOfId(id); }
    static bool Marked(int32_t id, int32_t tag) {
        for (int32_t i = 0; i < TMarkers::Count(); ++i) {
            const TMarker* m = TMarkers::Get(i);
            if (m->kind == kMarkCharacter && m->key == Slot(id) && m->tag == tag && m->references > 0) return true;
        }
        return false;
    }
    static TMapObject* DigSite(int32_t id, int32_t* slot) { return TMapObjects::FindById(id, slot); }

    // From New game to the camera lesson: the opening, the second scene and the crew's scene.
    void ToTheCameraLesson() { ASSERT_TRUE(FramesUntil([] { return Finished(171); }, 6000)); }

    void OpenJournal() {
        g_application.SetNextState(StateJournal);
        ASSERT_TRUE(StepUntil(StateJournal));
    }

    bool skipScenes_ = true;
};

// The lessons from the camera to the dig, each answered by the change its wait looks for.
TEST_F(StoryTutorialTest, EachLessonWaitsForTheWorldAndHandsOnToTheNext) {
    ToTheCameraLesson();
    struct Step {
        const char* name;
        std::function<void()> act;     // the player's order, done on the world
        std::function<bool()> until;   // the step's wait is answered
        int32_t tip, goal;             // what shows then (none: no tip, no goal)
        int32_t selected;              // the character selected then, by id (none: not checked)
        std::function<void()> check;   // the rest of the step's state
    };
    TMapObject* site = nullptr;
    int32_t siteSlot = kNone;
    const Step kSteps[] = {
        {"the camera lesson shows its tip and goal", [] {}, [] { return Finished(171); }, 0, 0, kNone,
         [] { EXPECT_EQ(TMapInput::IsBlocked(), 0); }},
        {"the camera moved and came to rest: after the tour and the orders scene, the orders lesson marks, "
         "selects and shows the surveyor",
         [] { TCamera::SetX(TCamera::GetX() + 300); },
         [] { return Finished(112) && TTutorial::GetCurrent() == 1; }, 1, 1, kSurveyor,
         [] {
             EXPECT_TRUE(Finished(157)) << "the tour";
             EXPECT_EQ(TScreenFade::GetState(), kFadeIdle);
             EXPECT_EQ(TMapInput::IsBlocked(), 0);
             EXPECT_TRUE(Marked(kSurveyor, 40));
             EXPECT_TRUE(Running(174)) << "waits for the surveyor to be picked up";
             EXPECT_TRUE(Running(114)) << "its reminder";
         }},
        {"the surveyor picked up: the survey lesson begins, the reminder is over",
         [] {
             // Held, so that the world's ticks leave the state as the order puts it.
             Crew(kSurveyor)->SetActive(0);
             Crew(kSurveyor)->RequestOrder();
             Crew(kSurveyor)->JumpTo(kStateAwaitingOrder);
         },
         // the staged pick-up has no pointer to follow: it ends, and the selection with it
         [] { return Finished(174) && TTutorial::GetCurrent() == 2; }, 2, 2, kNone,
         [] {
             EXPECT_FALSE(Marked(kSurveyor, 40));
             EXPECT_TRUE(Marked(kSurveyor, 43));
             EXPECT_TRUE(Finished(114));
             EXPECT_FALSE(Running(114));
         }},
        {"the surveyor looks around: the survey lesson ends with its praise",
         [] { Crew(kSurveyor)->JumpTo(kStateSurveying); }, [] { return Finished(175); }, 6, 2, kNone,
         [] { EXPECT_FALSE(Marked(kSurveyor, 43)); }},
        {"a dig site is found by the surveyor: the dig lesson selects the excavator",
         [&] {
             site = DigSite(21, &siteSlot);
             ASSERT_NE(site, nullptr);
             site->GetDigSite()->SetDiscovered(1, 0);
         },
         [] { return Running(176) && TTutorial::GetCurrent() == 3; }, 3, 3, kExcavator,
         [] { EXPECT_TRUE(Marked(kExcavator, 40)); }},
        {"the excavator digs there: the dig lesson ends, digging takes its time",
         [&] {
             TCharacter* e = Crew(kExcavator);
             e->SetTargetMapObject(siteSlot);
             e->SetActive(0);
             e->JumpTo(kStateExcavating);
         },
         [] { return Finished(176) && Running(118); }, 4, 4, kNone,
         [] { EXPECT_FALSE(Marked(kExcavator, 40)); }},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(FramesUntil(step.until, 3000));
        EXPECT_EQ(TTipBalloon::GetCurrent(), step.tip);
        EXPECT_EQ(TTutorial::GetCurrent(), step.goal);
        if (step.selected != kNone) { EXPECT_EQ(TSelection::GetSelected(), Slot(step.selected)); }
        step.check();
    }
}

// A scene played to its end, and one skipped at its card: either way its skip script takes its
// actors and balloons off, the world runs again and the lesson after it starts.
TEST_F(StoryTutorialTest, TheOrdersScenesSkipScriptCleansUpPlayedOrSkipped) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped at its card" : "played to its end");
        if (skipped) NewStoryCamp();
        ToTheCameraLesson();
        TCamera::SetX(TCamera::GetX() + 300);
        ASSERT_TRUE(FramesUntil([] { return Running(113); }, 3000));
        skipScenes_ = skipped;
        ASSERT_TRUE(FramesUntil([] { return Crew(20) != nullptr && Crew(21) != nullptr; }, 100)) << "its actors";
        EXPECT_EQ(TSession::IsWorldPaused(), 1);
        EXPECT_EQ(THints::IsEnabled(), 0);
        ASSERT_TRUE(FramesUntil([] { return Finished(112); }, 3000));
        skipScenes_ = true;
        ASSERT_TRUE(FramesUntil([] { return TScreenFade::GetState() == kFadeIdle; }, 300));
        EXPECT_EQ(Crew(20), nullptr);
        EXPECT_EQ(Crew(21), nullptr);
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_EQ(THints::IsEnabled(), 1);
        EXPECT_TRUE(FramesUntil([] { return Running(174); }, 10)) << "the orders lesson";
    }
}

// The gate's scene is told in two parts; a skip at the first part's card skips both parts in that
// frame, and the gate lesson starts on a camp without the scene's actors. The lessons before it
// are taken as played: the nap lesson is finished as its end would finish it.
TEST_F(StoryTutorialTest, SkippingTheGateScenesFirstPartSkipsTheWholeScene) {
    ToTheCameraLesson();
    TScriptStore::Cancel(128);
    skipScenes_ = false;
    ASSERT_TRUE(FramesUntil([] { return Running(129) && TScreenFade::GetState() == kFadeCard; }, 600));
    EXPECT_NE(Crew(20), nullptr);
    TScreenFade::RequestSkip();
    Step();
    EXPECT_TRUE(Finished(130)) << "the first part's skip";
    EXPECT_TRUE(Finished(131)) << "the second part, cancelled by its own skip in the same frame";
    EXPECT_TRUE(Triggered(132)) << "the second part's skip, which ends the scene";
    EXPECT_EQ(Crew(20), nullptr);
    EXPECT_EQ(Crew(21), nullptr);
    EXPECT_EQ(TSession::IsWorldPaused(), 0);
    ASSERT_TRUE(FramesUntil([] { return Finished(132); }, 300)) << "once the fade is idle";
    ASSERT_TRUE(FramesUntil([] { return Running(184) && TTipBalloon::GetCurrent() == 9; }, 300)) << "the gate lesson";
    EXPECT_TRUE(FramesUntil([] { return TTutorial::GetCurrent() == 14; }, 300)) << "the gate is untouched: its goal";
}

// Before the hiring lesson the journal pair answers every opening: its tip, and the first press
// goes back to the camp; the pair re-arms itself for the next opening.
TEST_F(StoryTutorialTest, BeforeTheHiringLessonTheJournalsFirstPressGoesBackToTheCamp) {
    ToTheCameraLesson();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        OpenJournal();
        ASSERT_TRUE(FramesUntil([] { return Running(302); }, 5));
        EXPECT_EQ(TTipBalloon::GetCurrent(), 35);
        EXPECT_EQ(TTipBalloon::GetScreen(), 1) << "on the journal";
        PressAt(520, 400);
        ASSERT_TRUE(StepUntil(StateGame, 10)) << "the press goes back to the camp";
        EXPECT_TRUE(FramesUntil([] { return !Triggered(302); }, 5)) << "re-armed by 378";
        EXPECT_EQ(TTipBalloon::GetCurrent(), kNone);
    }
}

// The hiring lesson and the reminder after it guard the pair: the journal stays open at its
// presses from the lesson on. The lessons before it are taken as played: the hiring scene's
// skip script is finished as the scene's end would finish it.
TEST_F(StoryTutorialTest, FromTheHiringLessonOnTheJournalStaysOpen) {
    ToTheCameraLesson();
    const int32_t money = TCampState::GetMoney();
    TScriptStore::Cancel(149);
    ASSERT_TRUE(FramesUntil([] { return Finished(192); }, 5));
    for (const int32_t id : {8, 1}) {
        SCOPED_TRACE("worker " + std::to_string(id));
        ASSERT_NE(Crew(id), nullptr);
        EXPECT_EQ(Crew(id)->IsHired(), 0);
    }
    EXPECT_EQ(TCampState::GetMoney(), money + 5400) << "the two wages and the beds for them";
    EXPECT_EQ(TTipBalloon::GetCurrent(), 19);
    EXPECT_EQ(TTutorial::GetCurrent(), 24);

    OpenJournal();
    ASSERT_TRUE(FramesUntil([] { return Running(301); }, 5));
    EXPECT_FALSE(Triggered(302));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 20);
    PressAt(520, 400);
    ASSERT_TRUE(FramesUntil([] { return Finished(301) && Running(279); }, 5));
    Step(5);
    EXPECT_EQ(g_application.GetState(), StateJournal) << "the lesson's press keeps the journal open";

    g_application.SetNextState(StateGame);
    ASSERT_TRUE(StepUntil(StateGame));
    OpenJournal();
    PressAt(520, 400);
    Step(5);
    EXPECT_EQ(g_application.GetState(), StateJournal) << "the reminder runs: the pair stays idle";
    EXPECT_FALSE(Triggered(302));
}

// The camp tracks its collections from the collections scene on, whichever lesson comes first
// after the analyze lesson: the food lesson (a worker at the hunger cap) cancels the collections
// lesson, also before that lesson has begun. The analyze lesson is taken as played.
TEST_F(StoryTutorialTest, TheCollectionsAreTrackedWhetherTheFoodLessonOrTheCollectionsSceneComesFirst) {
    struct Row {
        const char* name;
        bool hungerFirst;
    };
    const Row kRows[] = {{"the first find is stored first", false}, {"a worker is hungry first", true}};
    bool first = true;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        if (!first) NewStoryCamp();
        first = false;
        ToTheCameraLesson();
        ASSERT_EQ(TCollections::IsTracking(), 0) << "the first tick's set-up leaves them untracked";
        // The crew comes hungry from the road: fed, so that only the row's worker is hungry.
        for (int32_t i = 0; i < TCharacters::Count(); ++i)
            if (TCharacters::Get(i)->GetId() != kNone) TCharacters::Get(i)->SetHunger(0);
        TScriptStore::Cancel(181);
        TCollection* collection = TCollections::Get(0);
        ASSERT_NE(collection, nullptr);
        auto hungry = [] { Crew(kSurveyor)->SetHunger(kMeterFull); };
        auto stored = [collection] { TItems::Get(collection->GetItem(0))->MoveTo(kItemStored, kNone); };
        if (row.hungerFirst) {
            hungry();
            ASSERT_TRUE(FramesUntil([] { return Running(182); }, 10)) << "the food lesson";
            EXPECT_TRUE(Triggered(124)) << "the collections lesson, cancelled before it began";
            stored();
        } else {
            stored();
        }
        ASSERT_TRUE(FramesUntil([] { return Finished(122) && Triggered(124); }, 3000)) << "the scene is over, its lesson on or cancelled";
        EXPECT_EQ(Running(124), !row.hungerFirst);
        EXPECT_EQ(TCollections::IsTracking(), 1);
        EXPECT_EQ(collection->IsStarted(), 1) << "the first collection";
    }
}

}  // namespace
