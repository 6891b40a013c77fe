// The camp's own life in the storyline, played on the real camp: a case builds the whole story,
// marks every script finished (what came before counts as done, nothing else starts), re-arms
// the camp-life scripts it plays, drives the world to their conditions and runs frames. A scene
// skipped or played out must leave no balloon, no scene actor, no pose and no blocked input.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "map/CampLayout.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "sim/PuzzleBuilding.h"
#include "tests/script/CampSceneFixture.h"
#include "ui/Balloons.h"
#include "ui/MapInput.h"
#include "ui/StatusIcons.h"
#include "ui/TipBalloon.h"

namespace {

using scene_test::CampSceneTest;

// The crew as the storyline hires it: surveyor, digger, brusher, analyst, cook.
constexpr int32_t kCrew[] = {0, 4, 9, 18, 19};

class StoryCampLife : public CampSceneTest {
protected:
    void SetUp() override {
        CampSceneTest::SetUp();
        InstallScenarioTable(scenario_);
        TScriptStore::Reset();
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) TScriptStore::GetScript(i)->Cancel();
        const int32_t nodes[] = {107, 108, 82, 83, 234};
        for (int32_t k = 0; k < 5; ++k) slot_[k] = Hire(kCrew[k], nodes[k]);
        Dog(86);
    }

    static void Arm(std::initializer_list<int32_t> keys) {
        for (int32_t key : keys) {
            TScript* s = TScriptStore::FindByKey(key);
            ASSERT_NE(s, nullptr) << key;
            s->Rearm();
        }
    }
    // Frames until the script with the key has finished; false past the limit.
    bool StepUntilFinished(int32_t key, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (TScriptStore::IsFinished(key)) return true;
            Step();
        }
        return TScriptStore::IsFinished(key) == 1;
    }
    bool StepUntilRunning(int32_t key, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (TScriptStore::IsRunning(key)) return true;
            Step();
        }
        return TScriptStore::IsRunning(key) == 1;
    }

    // What every scene leaves behind: no balloon, no scene actor, no crew member posed, the camp
    // view taking the mouse, the world running and the fade idle.
    // With `balloons` 0 the balloons are left out (a follower may speak in the same frame).
    static void ExpectCampResumed(bool balloons = true) {
        for (int32_t i = 0; balloons && i < kMaxBalloons; ++i)
            EXPECT_EQ(TBalloons::Get(i)->kind, kNone) << "balloon " << i;
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (c->GetId() == kNone) continue;
            EXPECT_FALSE(IsSceneCharacterType(c->GetId())) << "scene actor " << c->GetId();
            EXPECT_LT(c->GetState(), 26) << "character " << c->GetId() << " left posed";
        }
        EXPECT_EQ(TWalkers::FindById(kSceneWalkerId), nullptr);
        EXPECT_EQ(TMapInput::IsBlocked(), 0);
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_EQ(TScreenFade::GetState(), kFadeIdle);
    }

    // The zone whose area holds the walk node's point; kNone outside every area.
    static int32_t ZoneOfNode(int32_t node) {
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, node);
        for (int32_t a = 0; p && a < kCampZoneAreaCount; ++a) {
            const TCampZoneArea& z = kCampZoneAreas[a];
            if (p->x >= z.x0 && p->x < z.x1 && p->y >= z.y0 && p->y < z.y1) return z.zone;
        }
        return kNone;
    }

    int32_t slot_[5] = {};
};

// The digger courts the brusher, the flower is taken: the love scene begins with hearts on both,
// the player skips it in its second part, and the skip takes the hearts, balloons and poses
// away; the cook's teasing follows and the others may pair again.
TEST_F(StoryCampLife, TheLoveSceneIsSkippedAndTheCampResumes) {
    Arm({236, 206, 207, 208});
    TCharacter* digger = TCharacters::Get(slot_[1]);
    TCharacter* brusher = TCharacters::Get(slot_[2]);
    TCharacters::FindById(0)->SetMayPair(0);
    digger->SetRelation(slot_[2], kRelationInLove);
    brusher->SetRelation(slot_[1], kRelationInLove);

    ASSERT_TRUE(StepUntilRunning(236, 5));
    EXPECT_EQ(TSession::IsWorldPaused(), 1);
    EXPECT_EQ(TMapInput::IsBlocked(), 1);
    EXPECT_EQ(TStatusIcons::Get(slot_[1])->effect.GetAnimationId(), 1749);
    // The two walk to the lookout over the food store and speak there, at the nodes they stand
    // on: a camp character's own balloon is not drawn while a scene holds the camp.
    constexpr int32_t kDiggersNode = 53, kBrushersNode = 54;
    EXPECT_EQ(digger->IsWalking(), 1);
    EXPECT_EQ(brusher->IsWalking(), 1);

    bool spoke = false;
    for (int f = 0; f < 1000 && !TScriptStore::IsRunning(206); ++f) {
        if (!spoke && TBalloons::Find(kBalloonAtNode, kDiggersNode, 0, 0) != kNone) {
            spoke = true;
            EXPECT_EQ(digger->GetNode(), kDiggersNode);
            EXPECT_EQ(brusher->GetNode(), kBrushersNode);
            EXPECT_EQ(TBalloons::HasCharacterBalloon(slot_[1]), 0);
            SaveFrame("camp-life-love-scene");
        }
        Step();
    }
    EXPECT_TRUE(spoke) << "the digger's line at the lookout";
    ASSERT_EQ(TScriptStore::IsRunning(206), 1);
    TScreenFade::RequestSkip();
    Step();
    EXPECT_EQ(TScriptStore::FindByKey(207)->IsTriggered(), 1);
    ASSERT_TRUE(StepUntilFinished(207, 300));

    ExpectCampResumed(false);
    EXPECT_EQ(TBalloons::Find(kBalloonAtNode, kDiggersNode, 0, 0), kNone);
    EXPECT_EQ(TBalloons::Find(kBalloonAtNode, kBrushersNode, 0, 0), kNone);
    EXPECT_FALSE(TStatusIcons::Get(slot_[1])->effect.IsBound());
    EXPECT_FALSE(TStatusIcons::Get(slot_[2])->effect.IsBound());
    EXPECT_EQ(digger->GetNoWander(), 0);
    EXPECT_EQ(brusher->GetNoWander(), 0);
    EXPECT_EQ(digger->GetRelationState(), kRelationInLove);
    ASSERT_TRUE(StepUntilFinished(208, 200));
    EXPECT_EQ(TCharacters::FindById(0)->MayPair(), 1);
    ExpectCampResumed();
}

// Two of the crew meet by a table after work: each walks to its node in a zone open when the
// script runs, waits there holding the node while the world runs on (nobody in the camp's life
// takes them away before the moment is over), and is let go afterwards with the node freed.
TEST_F(StoryCampLife, TwoOfTheCrewMeetAndWaitTogetherWhileTheWorldRuns) {
    struct TMeeting {
        const char* name;
        int32_t key;
        int32_t zone;  // the zones open when the script runs: up to this one
        std::function<void()> cause;  // what the script's condition waits for
        int32_t first, firstNode, second, secondNode;
    };
    auto tipSeen = [](int32_t tip) {
        return [tip] {
            TTipBalloon::Show(tip, 0, 1, 1);
            TTipBalloon::Hide();
        };
    };
    const TMeeting kMeetings[] = {
        {"the cook and the surveyor, the gate's pieces found", 239, 0, tipSeen(18), 19, 86, 0, 23},
        {"the surveyor and the analyst, the gate's reward told", 237, 0, tipSeen(27), 0, 22, 18, 89},
        {"the digger shows the new digger round", 240, 0, [] { Hire(8, 234); }, 4, 20, 8, 80},
        {"the digger and the brusher, the spring's pieces found", 238, 1, tipSeen(34), 4, 90, 9, 112},
    };
    for (const TMeeting& m : kMeetings) {
        SCOPED_TRACE(m.name);
        if (m.zone > TCampState::GetZone()) TCampState::OpenZone(m.zone);
        // Fed and rested after work: only a worn-out member leaves a wait of its own accord.
        m.cause();
        for (int32_t id : {m.first, m.second}) {
            TCharacters::FindById(id)->SetHunger(0);
            TCharacters::FindById(id)->SetEnergy(kMeterFull);
        }
        Arm({m.key});
        ASSERT_TRUE(StepUntilRunning(m.key, 5));
        const int32_t ids[2] = {m.first, m.second}, nodes[2] = {m.firstNode, m.secondNode};
        auto bothWaiting = [&] {
            for (int32_t id : ids)
                if (TCharacters::FindById(id)->GetState() != kStateWaiting) return false;
            return true;
        };
        for (int f = 0; f < 3000 && !bothWaiting(); ++f) Step();
        ASSERT_TRUE(bothWaiting());
        for (int k = 0; k < 2; ++k) {
            const TCharacter* c = TCharacters::FindById(ids[k]);
            EXPECT_EQ(c->GetNode(), nodes[k]) << ids[k];
            EXPECT_LE(ZoneOfNode(nodes[k]), TCampState::GetZone()) << "node " << nodes[k] << " in an open zone";
            EXPECT_NE(ZoneOfNode(nodes[k]), kNone) << "node " << nodes[k];
            EXPECT_EQ(TNodeStates::GetState(nodes[k]), kNodeOccupied) << "node " << nodes[k];
        }
        Step(100);
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        for (int32_t id : ids) EXPECT_EQ(TCharacters::FindById(id)->GetState(), kStateWaiting) << id << " held while the world runs";
        ASSERT_TRUE(StepUntilFinished(m.key, 400));
        for (int k = 0; k < 2; ++k) {
            EXPECT_NE(TCharacters::FindById(ids[k])->GetState(), kStateWaiting) << ids[k];
            EXPECT_EQ(TNodeStates::GetState(nodes[k]), kNodeFree) << "node " << nodes[k];
        }
        ExpectCampResumed();
    }
}

// The spring's puzzle is solved and the library dug free: birds flee, the storm blows, the
// camp's own pickup spots are closed while it blows; played out, its skip script hands the camp
// back and the morning after reopens them with a tip.
TEST_F(StoryCampLife, TheStormBlowsOverAndTheCampClearsUp) {
    Arm({223, 225, 245, 226, 227});
    TPuzzles::MarkSolved(1);
    TBuilding* library = TBuildings::FindById(8);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->As<TPuzzleBuilding>(), nullptr);
    library->As<TPuzzleBuilding>()->excavationWork = 0;
    TTipBalloon::Show(32, 0, 1, 1);
    TTipBalloon::Show(34, 0, 1, 1);
    TTipBalloon::Hide();

    ASSERT_TRUE(StepUntilRunning(225, 200));
    EXPECT_EQ(TMapObjects::FindById(18)->IsClosed(), 1);
    EXPECT_EQ(GetPickupSpotsActive(), 0);
    ASSERT_TRUE(StepUntilRunning(245, 600));
    SaveFrame("camp-life-storm");
    EXPECT_EQ(TCharacters::FindById(4)->GetState(), 29) << "the crew huddles";
    ASSERT_TRUE(StepUntilFinished(227, 900));

    ExpectCampResumed();
    for (int32_t id : {18, 19, 82}) EXPECT_EQ(TMapObjects::FindById(id)->IsClosed(), 0) << id;
    EXPECT_EQ(TMapObjects::FindById(83)->IsClosed(), 0) << "a spot of the gate's zone is left alone";
    EXPECT_EQ(GetPickupSpotsActive(), 1);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 51);
}

// Once the lessons are over, the dog's first find brings a tip that names it and marks it; the
// tip waits for a tip already up to close first, so a lesson's tip is never covered.
TEST_F(StoryCampLife, TheDogsFindTipWaitsForTheTipUpAndNamesTheDog) {
    Arm({197});
    TTipBalloon::Show(33, 0, 1, 0);
    TWalker* dog = TWalkers::FindById(kDogId);
    ASSERT_NE(dog, nullptr);
    // The dog is shown in the found state as the scripts look at the camp.
    for (int f = 0; f < 5 && !TScriptStore::IsRunning(197); ++f) {
        dog->SetNextState(kWalkerFound);
        dog->SwitchState();
        TScriptStore::RunAll(0, &g_application);
    }
    ASSERT_EQ(TScriptStore::IsRunning(197), 1);
    Step(10);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 33) << "the spring's tip stays until it is closed";
    TTipBalloon::Hide();
    Step(3);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 48);
    TTipBalloon::Hide();
    ASSERT_TRUE(StepUntilFinished(197, 10));
}

// The festival night waits on the camp's story flag, which nothing in the story sets: with the
// whole camp life armed and played for a while, it never starts.
TEST_F(StoryCampLife, TheFestivalNightNeverStarts) {
    // The camp's life stands between the tutorial and the gate's chapter.
    constexpr int32_t kFirst = 119, kLast = 186;
    const TScript* never = nullptr;
    for (int32_t i = kFirst; i <= kLast; ++i) {
        TScript* s = TScriptStore::GetScript(i);
        if (s->GetConditionCount() == 1 && s->GetConditionOpcode(0) == kCondCampFlag) never = s;
        s->Rearm();
    }
    ASSERT_NE(never, nullptr);
    Step(200);
    EXPECT_EQ(TCampState::GetStoryFlag(), 0);
    EXPECT_EQ(never->IsTriggered(), 0);
}

}  // namespace
