// The camera, scene and actor actions on the real camp: each pan's done rule, the scene's frame
// (the fade, the pause, fast speed parked in register 7), the camp's own actors taken off stage
// and back, scene actors placed, walked, waited for and removed, the sounds of a scene, and the
// ids that name nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/Localization.h"
#include "engine/Sfx.h"
#include "engine/Sound.h"
#include "app/SaveGame.h"
#include "script/Hints.h"
#include "script/ScriptRegisters.h"
#include "script/Tutorial.h"
#include "tests/script/SaveInts.h"
#include "sim/Buildings.h"
#include "map/WayGraph.h"
#include "sim/MapObjects.h"
#include "sim/SleepingTent.h"
#include "sim/WorkTables.h"
#include "tests/script/CampSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/CampScenery.h"
#include "ui/FlyingSprites.h"
#include "ui/MarkerTables.h"
#include "script/ScriptMessage.h"
#include "ui/StatusIcons.h"

namespace {

using scene_test::CampSceneTest;

// The expected log lines in AnIdThatNamesNothingIsLoggedAndPassedOver spell this key out as
// "script key 700", so a change here has to be made in those strings too.
constexpr int32_t kKey = 700;

// The one script of a case: its actions, in order.
std::function<void()> g_actions;
// It takes no arguments, so the actions of a case reach it through g_actions. They are added
// between BeginScript and EndScript under kKey, the key that FramesToFinish and the tests later
// ask about.
void BuildOne() {
    TScriptStore::BeginScript(kKey);
    g_actions();
    TScriptStore::EndScript();
}

// A case hands its actions to Run, steps frames and then looks at the world. Aims are compared as
// points already clamped to the camera's limits, so expected and actual values meet in the same
// form whether or not the asked point lies near an edge.
class SceneActions : public CampSceneTest {
protected:
    void Run(std::function<void()> actions) {
        // Set before Build, because BuildOne calls whatever g_actions holds. The function stays
        // there until the next Run replaces it, so a case has one script at a time, though what an
        // earlier script did to the world remains.
        g_actions = std::move(actions);
        Build(BuildOne);
    }
    // Frames until the script has finished (1: the frame after Run), 0 past the limit.
    int FramesToFinish(int limit = 200) {
        // The count starts at the call, not at Run. A test that has already made a Step gets the
        // number of further frames. The script is looked at after the step, so a script that had
        // finished earlier gives 1, not 0.
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (TScriptStore::IsFinished(kKey)) return f;
        }
        // No real count is 0, so callers that can't know the exact length check for a result above
        // 0, and the ones that expect an immediate finish compare with 1.
        return 0;
    }
    // The view at rest somewhere in the middle of the camp.
    static void SettleAt(int32_t x, int32_t y) {
        // A very high speed brings the view to rest within a few updates. Only the camera is
        // updated here, so neither the scripts nor the actors get a frame out of it. The ten
        // updates are a cap; the helper does not report a pan that is still running after them.
        TCamera::PanTo(x, y, 5000.0f);
        for (int i = 0; i < 10 && TCamera::IsPanning(); ++i) TCamera::Update();
    }
    // Gives the point a pan to (x, y) really aims at. It reads the limits at the moment of the
    // call, so it must run under the same limits as the pan. std::clamp needs its low bound not
    // above its high one, which means limits at least 1024 apart across and 768 apart down.
    static std::pair<int32_t, int32_t> Target(int32_t x, int32_t y) {
        return {std::clamp(x, TCamera::GetMinX() + 512, TCamera::GetMaxX() - 512),
                std::clamp(y, TCamera::GetMinY() + 384, TCamera::GetMaxY() - 384)};
    }
    // Takes a slot, not a character's id, and reads the position anew at each call. For a
    // character that may move, it has to be called close to the frame in which the pan began.
    static std::pair<int32_t, int32_t> AtCharacter(int32_t slot) {
        const TPackedPosition p = TCharacters::Get(slot)->GetScreenPos();
        return Target(p.x, p.y);
    }
    static std::pair<int32_t, int32_t> PanTarget() { return {TCamera::GetPanTargetX(), TCamera::GetPanTargetY()}; }
};

// A pan that waits is done in the frame after the one whose camera update ended the pan.
TEST_F(SceneActions, EachPanIsDoneAsItsRuleSays) {
    const int32_t hired = Hire(3, 83);
    // It stands still, so the point the pan aims at is where it stood before.
    TCharacters::Get(hired)->SetActive(0);
    // Both aims are worked out before the cases run. The building's marker point is used as it is,
    // while the map object's marker is only an offset and has to be added to the object's
    // position.
    int32_t shrine = kNone;
    TBuildings::FindById(8, &shrine);
    const TMapPoint building = GetBuildingMarkerPoint(shrine);
    const TMapObject* site = TMapObjects::FindById(27);
    const TMapPoint offset = GetMapObjectMarkerOffset(27);
    const TPackedPosition sitePoint = site->GetPosition(nullptr);

    // One row describes the world before the script, the script itself and what must follow. An
    // empty target goes with rows that do not pan, and it is never called for them, since calling
    // an empty std::function would throw.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> actions;
        bool pans;
        std::function<std::pair<int32_t, int32_t>()> target;  // read once the pan began
        // Picks the finish rule: true means the script ends one frame after the camera came to
        // rest, false means it ends in its first frame even if the camera is still moving.
        bool waitsForTheCamera;
    };
    const Case kCases[] = {
        {"18 with nobody selected", [] { TSelection::SetSelected(kNone); },
         [] { TScriptStore::AddAction(kActionPanToSelected); }, false, {}, false},
        {"18 to the selected character",
         [hired] {
             // A selection stays on an active character only.
             TCharacters::Get(hired)->SetActive(1);
             TSelection::SetSelected(hired);
         },
         [] { TScriptStore::AddAction(kActionPanToSelected); }, true, [hired] { return AtCharacter(hired); }, true},
        {"19 to a building's centre", nullptr, [] { TScriptStore::AddAction(kActionPanToBuilding, {8}); }, true,
         [building] { return Target(building.x, building.y); }, true},
        {"20 to a map object's centre", nullptr, [] { TScriptStore::AddAction(kActionPanToMapObject, {27}); }, true,
         [sitePoint, offset] { return Target(sitePoint.x + offset.x, sitePoint.y + offset.y); }, true},
        {"21 without its wait flag", nullptr,
         [] { TScriptStore::AddAction(kActionPanTo, {PackInt16Pair(2400, 2900), 0, 40}); }, true, [] { return Target(2400, 2900); },
         false},
        {"21 with its wait flag", nullptr,
         [] { TScriptStore::AddAction(kActionPanTo, {PackInt16Pair(2400, 2900), 1, 40}); }, true, [] { return Target(2400, 2900); },
         true},
        {"21 with another flag does not wait", nullptr,
         [] { TScriptStore::AddAction(kActionPanTo, {PackInt16Pair(2400, 2900), 2, 40}); }, true, [] { return Target(2400, 2900); },
         false},
        {"92 to the one just hired",
         [this, hired] {
             // Hiring is stamped with the character's own ticks: it takes one, then stands.
             TCharacters::Get(hired)->SetActive(1);
             Step();
             TCharacters::Get(hired)->SetActive(0);
             TCharacters::Get(hired)->Hire();
         },
         [] { TScriptStore::AddAction(kActionPanToJustHired); }, true, [hired] { return AtCharacter(hired); }, true},
        {"92 with nobody just hired",
         [this, hired] {
             TCharacters::Get(hired)->SetActive(1);
             Step(3);  // its hiring is older than a tick
             TCharacters::Get(hired)->SetActive(0);
         }, [] { TScriptStore::AddAction(kActionPanToJustHired); }, false, {}, false},
        {"127 waits for a pan under way", [] { TCamera::PanTo(2400, 2900, 40.0f); },
         [] { TScriptStore::AddAction(kActionWaitCameraStill); }, true, [] { return Target(2400, 2900); }, true},
        {"127 with the camera still", nullptr, [] { TScriptStore::AddAction(kActionWaitCameraStill); }, false, {},
         false},
    };
    for (const Case& c : kCases) {
        // Every case starts from the same resting view, away from the points it pans to. Without
        // this, a pan could begin at its own target and end at once, and the check that it takes
        // frames would fail.
        SettleAt(1600, 1800);
        Step(3);  // "just hired" is over
        if (c.setUp) c.setUp();
        Run(c.actions);
        int stillAfter = 0, finished = 0;
        // Read before the first frame, because the set-up of a row may have started a pan itself,
        // as the one for action 127 does.
        bool panned = TCamera::IsPanning();
        std::pair<int32_t, int32_t> aim, target;
        for (int f = 1; f <= 300 && !finished; ++f) {
            Step();
            // Aim and target are both read right after the first frame. The selected character is
            // active in one row, so a target read later could have moved away from the point the
            // pan took.
            if (f == 1 && c.pans) {
                aim = PanTarget();
                target = c.target();
            }
            if (TCamera::IsPanning()) panned = true;
            // Holds the first frame that ended with the camera at rest. In a row without a pan
            // that is frame 1. In a row that pans without waiting it stays 0, as the loop ends
            // with the script in frame 1.
            if (!stillAfter && !TCamera::IsPanning()) stillAfter = f;
            if (TScriptStore::IsFinished(kKey)) finished = f;
        }
        EXPECT_EQ(panned, c.pans) << c.name;
        if (c.pans) {
            EXPECT_EQ(aim, target) << c.name;
        }
        if (c.waitsForTheCamera) {
            EXPECT_GT(stillAfter, 1) << c.name << ": the pan takes frames";
            // The script looks at the camera before the camera is updated in the same frame, so it
            // learns of the rest one frame late. If the pan ends in frame 12, the script finishes
            // in frame 13.
            EXPECT_EQ(finished, stillAfter + 1) << c.name;
        } else {
            EXPECT_EQ(finished, 1) << c.name;
        }
        // Undoes what a row may have set up: the selection goes and the character stands still
        // again, so the next row does not inherit a target or a walking character.
        TSelection::SetSelected(kNone);
        TCharacters::Get(hired)->SetActive(0);
    }
}

// Unlike the pans to a building or a map object, these two do not hold the script: it finishes in
// its first frame while the pan target is already set. With nothing to pan to they finish just as
// fast and leave the camera alone.
TEST_F(SceneActions, TheDogsAndTheRememberedPansAreDoneAtOnce) {
    SettleAt(1600, 1800);
    // No dog and no flower bed remembered: nothing pans, both finish.
    Run([] {
        TScriptStore::AddAction(kActionPanToWalker);
        TScriptStore::AddAction(kActionPanToRemembered);
    });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TCamera::IsPanning(), 0);

    // Read before the script gets its frame, so the comparison relies on the dog not having moved
    // when the action looks at it.
    const TPackedPosition dog = TWalkers::Get(Dog(107))->GetScreenPos();
    Run([] { TScriptStore::AddAction(kActionPanToWalker); });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(PanTarget(), Target(dog.x, dog.y));

    int32_t bed = kNone;
    for (int32_t i = 0; i < TMapObjects::Count() && bed == kNone; ++i)
        if (TMapObjects::Get(i)->GetType() == kObjectFlowerBed) bed = i;
    ASSERT_NE(bed, kNone);
    // Brings the view back and replaces the dog's pan target, so the old aim can't be mistaken for
    // the one the next action sets.
    SettleAt(1600, 1800);
    Run([] { TScriptStore::AddAction(kActionPanToRemembered); });
    // The register holds an index into TMapObjects, not an id. It is set after the script was
    // built, which works because the action reads it when it runs. The aim is the bed's plain
    // position, with no marker offset added.
    TScriptRegisters::Set(kRegFlowerBed, bed);
    EXPECT_EQ(FramesToFinish(), 1);
    const TPackedPosition p = TMapObjects::Get(bed)->GetPosition(nullptr);
    EXPECT_EQ(PanTarget(), Target(p.x, p.y));
}

// {top, right} in one value, top in the low half.
TEST_F(SceneActions, CameraLimitsComeFromOnePackedValue) {
    Run([] { TScriptStore::AddAction(kActionSetCameraLimits, {PackInt16Pair(640, 2900)}); });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TCamera::GetMinY(), 640);
    EXPECT_EQ(TCamera::GetMaxX(), 2900);
    // The next pan keeps the view inside them.
    TCamera::PanTo(3200, 0, 100.0f);
    // The asked point (3200, 0) lies beyond both new limits. Across it becomes 2900 - 512 = 2388,
    // and down it becomes 640 + 384 = 1024.
    EXPECT_EQ(PanTarget(), std::make_pair(2900 - 512, 640 + 384));
}

// The register tells a running scene from none. The begin stores the speed there, 0 included, and
// switches to normal speed; the end gives the stored speed back and sets the register to kNone. An
// end that finds kNone has nothing to give back and leaves the speed as it is.
TEST_F(SceneActions, ASceneParksFastSpeedAndGivesItBack) {
    struct Case {
        const char* name;
        int32_t fast;
        bool begin;
        int32_t fastAfter;
    };
    const Case kCases[] = {
        {"fast speed off and back on", 1, true, 1},
        {"normal speed stays normal", 0, true, 0},
        {"an end without a begin keeps the speed", 1, false, 1},
        {"an end without a begin at normal speed", 0, false, 0},
    };
    // Static, so the lambda below can read it without a capture. It has to be set before Run,
    // because it decides whether the begin action is put into the script at all.
    static bool s_begin = false;
    for (const Case& c : kCases) {
        s_begin = c.begin;
        // One script: the scene's begin, a few frames of it, its end and the wait for the fade.
        Run([] {
            static const TFadeParams kQuick = {1, 1, 2, 2, 3, 3, 0, 1};
            if (s_begin) TScriptStore::AddActionRecord(kActionBeginScene, kQuick);
            TScriptStore::AddAction(kActionWait, {4, StateGame, 1});
            TScriptStore::AddAction(kActionEndScene);
            TScriptStore::AddAction(kActionWaitFadeIdle);
        });
        // Comes after Run but before the first frame. The begin action parks the speed it finds
        // when it runs, not the one in force when the script was built.
        SetFastSpeed(c.fast);
        // Two frames get past the begin but not past the wait of 4, so the checks below see the
        // middle of the scene and not its end.
        Step(2);
        if (c.begin) {
            EXPECT_EQ(GetFastSpeed(), 0) << c.name;
            EXPECT_EQ(TScriptRegisters::Get(kRegFastSpeed), c.fast) << c.name;
            EXPECT_EQ(TSession::IsWorldPaused(), 1) << c.name;
            EXPECT_NE(TScreenFade::GetRawState(), kFadeIdle) << c.name;
        } else {
            EXPECT_EQ(TScriptRegisters::Get(kRegFastSpeed), kNone) << c.name;
        }
        EXPECT_GT(FramesToFinish(), 0) << c.name;
        EXPECT_EQ(GetFastSpeed(), c.fastAfter) << c.name;
        EXPECT_EQ(TScriptRegisters::Get(kRegFastSpeed), kNone) << c.name;
        EXPECT_EQ(TSession::IsWorldPaused(), 0) << c.name;
        EXPECT_EQ(TScreenFade::GetRawState(), kFadeIdle) << c.name;
        // The speed outlives the script, so it is put back to normal for the next row and the next
        // test.
        SetFastSpeed(0);
    }
}

// 109 holds until the card is up and is done in the frame after the fade reached it (the
// scripts run before the fade steps); 110 likewise once the fade is idle again.
TEST_F(SceneActions, TheWaitsOnTheFadeHoldUntilItsStates) {
    static const TFadeParams kScene = {1, 1, 4, 4, 6, 6, 0, 1};
    Run([] {
        TScriptStore::AddActionRecord(kActionBeginScene, kScene);
        TScriptStore::AddAction(kActionWaitSceneCard);
    });
    // Two frame numbers are taken in one loop: when the script finished and when the fade first
    // showed state 3. The loop ends with the script, so if the script finished without that state
    // being seen, up would stay 0 and the checks would fail.
    int card = 0, up = 0;
    for (int f = 1; f <= 200 && !card; ++f) {
        Step();
        if (TScriptStore::IsFinished(kKey)) card = f;
        if (!up && TScreenFade::GetState() == 3) up = f;
    }
    // With 7 and 5 frames for the two stages, the card may not be up before frame 13.
    EXPECT_GT(up, 7 + 5) << "darkening and the black hold come first";
    EXPECT_EQ(card, up + 1);
    // The wait only watches the fade. The card stays up after the script is done, and the next
    // script picks the scene up from there with its end.
    EXPECT_EQ(TScreenFade::GetState(), 3);
    Run([] {
        TScriptStore::AddAction(kActionEndScene);
        TScriptStore::AddAction(kActionWaitFadeIdle);
    });
    int idle = 0, done = 0;
    for (int f = 1; f <= 200 && !done; ++f) {
        Step();
        if (TScriptStore::IsFinished(kKey)) done = f;
        if (!idle && TScreenFade::GetState() == kFadeIdle) idle = f;
    }
    EXPECT_GT(idle, 5 + 7) << "the card is covered, held and the camp brightens";
    // The same one-frame delay as for the card: if the fade turns idle in frame 13, the script
    // finishes in frame 14.
    EXPECT_EQ(done, idle + 1);
}

TEST_F(SceneActions, TheCampsOwnActorsLeaveTheStageAndComeBack) {
    // Character 21 counts as the scene's, while 3, 5 and 7 are the camp's. The one to be removed
    // is hired between others, so suspending and resuming have to pass over an emptied record and
    // still reach the last character behind it.
    const int32_t camp = Hire(3, 83), scene = Hire(21, 82), gone = Hire(5, 107), last = Hire(7, 84);
    TCharacters::Remove(gone);
    const int32_t dog = Dog(107);
    TWalkerSpec extra;
    extra.id = kSceneWalkerId;
    extra.startNode = 86;
    // This walker differs from the dog by its id, and that is enough to keep it on stage while the
    // dog is suspended.
    const int32_t sceneDog = TWalkers::Spawn(extra);

    Run([] { TScriptStore::AddAction(kActionSuspendExtras); });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TCharacters::Get(camp)->IsActive(), 0);
    EXPECT_EQ(TCharacters::Get(last)->IsActive(), 0);
    EXPECT_EQ(TCharacters::Get(scene)->IsActive(), 1) << "a scene character stays";
    EXPECT_EQ(TWalkers::Get(dog)->IsActive(), 0);
    EXPECT_EQ(TWalkers::Get(sceneDog)->IsActive(), 1) << "the scene's walker stays";

    Run([] { TScriptStore::AddAction(kActionResumeExtras); });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TCharacters::Get(camp)->IsActive(), 1);
    EXPECT_EQ(TCharacters::Get(last)->IsActive(), 1);
    EXPECT_EQ(TWalkers::Get(dog)->IsActive(), 1);
    // The emptied record must not be switched on along with the others. An active record without
    // an id would be an actor that no script could name.
    EXPECT_EQ(TCharacters::Get(gone)->IsActive(), 0) << "a removed record is no actor";
    EXPECT_EQ(TCharacters::Get(gone)->GetId(), kNone);
}

// Scene actors in neighbouring slots all go in one call; the camp's stay.
TEST_F(SceneActions, RemovingTheSceneActorsTakesEveryOne) {
    const int32_t camp = Hire(3, 83);
    Hire(20, 82);
    Hire(22, 84);
    const int32_t tail = Hire(24, 107);
    const int32_t dog = Dog(107);
    TWalkerSpec extra;
    extra.id = kSceneWalkerId;
    extra.startNode = 86;
    TWalkers::Spawn(extra);
    // The case depends on the slots being neighbours. A pass that removes an actor and then skips
    // the slot after it would leave one of the three behind, and this would go unnoticed if the
    // slots had gaps.
    ASSERT_EQ(tail, camp + 3);

    Run([] { TScriptStore::AddAction(kActionRemoveSceneActors); });
    EXPECT_EQ(FramesToFinish(), 1);
    // The count shrinks to just past the last character left. If the camp's character is in slot
    // 0, the scene's are in 1 to 3, and the count falls from 4 to 1. The records behind it can
    // still be read and have no id.
    EXPECT_EQ(TCharacters::Count(), camp + 1);
    EXPECT_EQ(TCharacters::Get(camp)->GetId(), 3);
    for (int32_t i = camp + 1; i <= tail; ++i) EXPECT_EQ(TCharacters::Get(i)->GetId(), kNone) << "slot " << i;
    EXPECT_EQ(TWalkers::Count(), dog + 1);
    EXPECT_EQ(TWalkers::FindById(kSceneWalkerId), nullptr);
    EXPECT_NE(TWalkers::FindById(kDogId), nullptr);
}

// Placing, starting the walk and beginning to wait all happen in the first frame, since placing
// and starting do not hold the script. The idle state at the end is set by the last action, so it
// can only appear once the wait has let the script go on.
TEST_F(SceneActions, AWalkerIsPlacedSetWalkedAndWaitedFor) {
    Run([] {
        TScriptStore::AddAction(kActionPlaceWalker, {kSceneWalkerId, kWalkerIdle, 107, 0});
        TScriptStore::AddAction(kActionWalkWalkerTo, {kSceneWalkerId, 82});
        TScriptStore::AddAction(kActionWaitWalkerArrived, {kSceneWalkerId, 0});
        TScriptStore::AddAction(kActionSetWalkerState, {kSceneWalkerId, kWalkerIdle, 0});
    });
    Step();
    TWalker* w = TWalkers::FindById(kSceneWalkerId);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), kWalkerScriptWalking);
    EXPECT_EQ(w->parameter, 0);
    EXPECT_EQ(TScriptStore::IsFinished(kKey), 0) << "walking";
    // More than 5 frames shows that the walker really walked and was not simply put on node 82.
    // The frame already stepped above is not in this count.
    EXPECT_GT(FramesToFinish(), 5);
    EXPECT_EQ(w->GetPlace(), 82);
    EXPECT_EQ(w->GetState(), kWalkerIdle);
    EXPECT_EQ(w->IsWalking(), 0);

    Run([] { TScriptStore::AddAction(kActionRemoveWalker, {kSceneWalkerId}); });
    EXPECT_EQ(FramesToFinish(), 1);
    // Looked up by id again and not through w, because the pointer should not be used once its
    // walker has been removed.
    EXPECT_EQ(TWalkers::FindById(kSceneWalkerId), nullptr);
}

TEST_F(SceneActions, ACharacterWalksToANodeAndTheWaitEndsItsWalk) {
    const int32_t slot = Hire(21, 107);
    Run([] {
        TScriptStore::AddAction(kActionWalkCharacterTo, {21, 82});
        TScriptStore::AddAction(kActionWaitCharacterArrived, {21, 0});
    });
    // One frame starts the walk and reaches the wait, which then holds the script. No later action
    // changes the character's state, so the end of the walk below is due to the wait itself.
    Step();
    TCharacter* c = TCharacters::Get(slot);
    EXPECT_EQ(c->GetState(), kStateScriptWalk);
    EXPECT_EQ(c->IsWalking(), 1);
    const int frames = FramesToFinish();
    EXPECT_GT(frames, 5);
    EXPECT_EQ(c->GetNode(), 82);
    EXPECT_EQ(c->IsWalking(), 0);

    // Not in the scripted walk: the wait is done at once.
    Run([] { TScriptStore::AddAction(kActionWaitCharacterArrived, {3, 0}); });
    // Hired after the script was built: the id is looked up when the action runs, so an actor need
    // not exist at build time.
    Hire(3, 83);
    EXPECT_EQ(FramesToFinish(), 1);
}

// A camp character a script walks away or poses, from its bed or its work, leaves them as it
// would by itself: the tent's bed is free again, the table has no worker. A walk that finds no
// path leaves the character where it is, in bed or at work; the pose that follows takes it out.
TEST_F(SceneActions, ACharacterWalkedOrPosedFromItsBedOrWorkLeavesThemFirst) {
    int32_t tent = kNone;
    for (int32_t i = 0; i < TBuildings::Count() && tent == kNone; ++i)
        if (TBuildings::Get(i)->As<TSleepingTent>()) tent = i;
    ASSERT_NE(tent, kNone);
    TBuildings::Get(tent)->As<TSleepingTent>()->SetLevel(1);  // a tent with beds
    // Slot 1 of the map objects is taken to be a brushing table, and the check below stops the
    // test if the map no longer has one there. The brusher's target uses the same slot number.
    TBrushingTable* table = TMapObjects::Get(1)->As<TBrushingTable>();
    ASSERT_NE(table, nullptr);
    struct TPlace {
        const char* name;
        int32_t state;
        std::function<void(TCharacter*)> target;
        // Asks the tent or the table, not the character. A character can already be in its new
        // state while the place still counts it, and that mismatch is what this test looks for.
        std::function<bool()> held;  // the place still counts the character
    };
    const TPlace places[] = {
        {"a sleeper in the tent", kStateSleeping, [tent](TCharacter* c) { c->SetTargetBuilding(tent); },
         [tent] { return TBuildings::Get(tent)->As<TSleepingTent>()->GetOccupiedBeds() != 0; }},
        {"a brusher at the table", kStateBrushing, [](TCharacter* c) { c->SetTargetMapObject(1); },
         [table] { return table->GetWorker() != kNone; }},
    };
    struct TTaking {
        const char* name;
        int32_t state;  // the character's state after the script's first frame
        std::function<void()> actions;
    };
    const TTaking takings[] = {
        {"walked away", kStateScriptWalk,
         [] {
             TScriptStore::AddAction(kActionWalkCharacterTo, {19, 82});
             TScriptStore::AddAction(kActionWaitCharacterArrived, {19, 0});
         }},
        {"posed", 26, [] { TScriptStore::AddAction(kActionSetCharacterState, {19, 26, 2}); }},
    };
    // Two places and two ways of taking give four runs. Each hires character 19 anew and removes
    // it at the end, so a bed or table left occupied by one run does not decide the next.
    for (const TPlace& place : places)
        for (const TTaking& taking : takings) {
            const int32_t slot = Hire(19, 83);
            TCharacter* c = TCharacters::Get(slot);
            // The target comes first, because entering the state is what takes the bed or the
            // table, and it needs to know which one.
            place.target(c);
            c->ForceState(place.state);
            // Without this check, the later one that the place was let go would also pass for a
            // character that never held it.
            ASSERT_TRUE(place.held()) << place.name;
            Run(taking.actions);
            Step();
            EXPECT_EQ(c->GetState(), taking.state) << place.name << ", " << taking.name;
            EXPECT_FALSE(place.held()) << place.name << ", " << taking.name << ": the place is let go";
            // The pose is done within the frame already stepped, so this gives 1 at once; the walk
            // takes as many frames as the way needs. Both only have to stay under the limit.
            EXPECT_GT(FramesToFinish(), 0) << place.name << ", " << taking.name;
            TCharacters::Remove(slot);
        }

    // No path to the walk's node (beyond the open zone): the sleeper stays in its bed.
    const int32_t slot = Hire(19, 83);
    places[0].target(TCharacters::Get(slot));
    TCharacters::Get(slot)->ForceState(kStateSleeping);
    // Created before the frame is stepped, so that it is in place when the failed walk writes its
    // line.
    test::TLogCapture log;
    Run([] { TScriptStore::AddAction(kActionWalkCharacterTo, {19, 162}); });
    Step();
    EXPECT_TRUE(log.Holds("character 19 cannot reach walk node 162")) << log.Text();
    EXPECT_EQ(TCharacters::Get(slot)->GetState(), kStateSleeping);
    EXPECT_TRUE(places[0].held());
}

// An id that names nothing: one log line with the action, the script's key and the id; nothing
// changes and the script goes on (a wait on a missing actor is done).
TEST_F(SceneActions, AnIdThatNamesNothingIsLoggedAndPassedOver) {
    const int32_t dog = Dog(107);
    Step();  // the spawned dog enters its first state
    TWalkers::Get(dog)->SetActive(0);  // from here its state changes only by a script
    struct Case {
        const char* name;
        std::function<void()> action;
        // A part of the log line, not all of it. The last row differs in form: the node number is
        // refused by its range, and the message counts values from 0, so value 1 is the second
        // one, 600.
        const char* logged;
    };
    const Case kCases[] = {
        {"19 no building", [] { TScriptStore::AddAction(kActionPanToBuilding, {99}); },
         "Script action 19 (ActionPanToBuilding) in script key 700: no building with id 99"},
        {"20 no map object", [] { TScriptStore::AddAction(kActionPanToMapObject, {999}); },
         "Script action 20 (ActionPanToMapObject) in script key 700: no map object with id 999"},
        {"115 no character", [] { TScriptStore::AddAction(kActionRemoveCharacter, {17}); },
         "Script action 115 (ActionRemoveCharacter) in script key 700: no character with id 17"},
        {"117 no character", [] { TScriptStore::AddAction(kActionWalkCharacterTo, {17, 82}); },
         "Script action 117 (ActionWalkCharacterTo) in script key 700: no character with id 17"},
        {"118 no character", [] { TScriptStore::AddAction(kActionWaitCharacterArrived, {17, 0}); },
         "Script action 118 (ActionWaitCharacterArrived) in script key 700: no character with id 17"},
        {"116 no character", [] { TScriptStore::AddAction(kActionSetCharacterState, {17, 26, 2}); },
         "Script action 116 (ActionSetCharacterState) in script key 700: no character with id 17"},
        {"129 no walker", [] { TScriptStore::AddAction(kActionUnsay, {kBalloonOfWalker, 4, 0, 0, 0}); },
         "Script action 129 (ActionUnsay) in script key 700: no walker with id 4"},
        {"130 no character", [] { TScriptStore::AddAction(kActionSetStatusEffect, {17, 1600}); },
         "Script action 130 (ActionSetStatusEffect) in script key 700: no character with id 17"},
        {"131 no character", [] { TScriptStore::AddAction(kActionClearStatusEffect, {17, 0}); },
         "Script action 131 (ActionClearStatusEffect) in script key 700: no character with id 17"},
        {"121 no walker", [] { TScriptStore::AddAction(kActionRemoveWalker, {4}); },
         "Script action 121 (ActionRemoveWalker) in script key 700: no walker with id 4"},
        {"122 no walker", [] { TScriptStore::AddAction(kActionSetWalkerState, {4, 1, 0}); },
         "Script action 122 (ActionSetWalkerState) in script key 700: no walker with id 4"},
        {"123 no walker", [] { TScriptStore::AddAction(kActionWalkWalkerTo, {4, 82}); },
         "Script action 123 (ActionWalkWalkerTo) in script key 700: no walker with id 4"},
        {"124 no walker", [] { TScriptStore::AddAction(kActionWaitWalkerArrived, {4, 0}); },
         "Script action 124 (ActionWaitWalkerArrived) in script key 700: no walker with id 4"},
        {"123 to a node out of the graph", [] { TScriptStore::AddAction(kActionWalkWalkerTo, {kDogId, 600}); },
         "value 1 is 600, outside walk node 0..535"},
    };
    for (const Case& c : kCases) {
        SettleAt(1600, 1800);
        const int32_t state = TWalkers::Get(dog)->GetState();
        Run([&c] {
            c.action();
            // A marker behind the action under test. It raises the dog's script flag, so a raised
            // flag proves that the script went on past the bad id and did not merely stop.
            TScriptStore::AddAction(kActionWalkerOp46);
        });
        // Lowered after the build and before the first frame, since the previous row left it
        // raised. A flag of 1 afterwards can only come from this row's script.
        TWalkers::Get(dog)->SetScriptFlag(0);
        EXPECT_EQ(FramesToFinish(), 1) << c.name;
        EXPECT_EQ(TWalkers::Get(dog)->GetScriptFlag(), 1) << c.name << ": the script went on";
        EXPECT_EQ(TCamera::IsPanning(), 0) << c.name;
        EXPECT_EQ(TWalkers::Get(dog)->GetState(), state) << c.name;
        const std::string log = LogText();
        const size_t at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << c.name << "\n" << log;
        // Searches again from one character past the first hit. If there was no hit, npos + 1
        // wraps round to 0 and the search finds nothing again, so a missing line fails only the
        // check above. The expected strings all differ, so lines of earlier rows are not counted.
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << c.name << ": logged once";
    }
}

// The first script turns the three switches on and the second turns them off, so each off is
// tested from a state that was really on. Slot 0 is the dog, the one walker this test adds.
TEST_F(SceneActions, TheDogsScriptFlagAndTheScenerySwitches) {
    Dog(107);
    Run([] {
        TScriptStore::AddAction(kActionWalkerOp46);
        TScriptStore::AddAction(kActionShowFlyingSprites);
        TScriptStore::AddAction(kActionShowSceneSprite);
    });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TWalkers::Get(0)->GetScriptFlag(), 1);
    EXPECT_EQ(TFlyingSprites::IsActive(), 1);
    EXPECT_EQ(TCampScenery::IsExtraShown(), 1);
    Run([] {
        TScriptStore::AddAction(kActionWalkerOp47);
        TScriptStore::AddAction(kActionHideFlyingSprites);
        TScriptStore::AddAction(kActionHideSceneSprite);
    });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(TWalkers::Get(0)->GetScriptFlag(), 0);
    EXPECT_EQ(TFlyingSprites::IsActive(), 0);
    EXPECT_EQ(TCampScenery::IsExtraShown(), 0);
}

// 132 and 133 on the game's own sound layer; an effect id past the table is refused by its range.
TEST_F(SceneActions, ASceneStartsAndStopsItsSounds) {
    Run([] { TScriptStore::AddAction(kActionPlaySound, {90}); });
    EXPECT_EQ(FramesToFinish(), 1);
    ASSERT_NE(GetSfx(90), nullptr);
    EXPECT_TRUE(GetSfx(90)->IsPlaying());
    Run([] {
        TScriptStore::AddAction(kActionStopSound, {90});
        // 160 is the first number past the range 0..159. The refused action does not hold up the
        // script, which still finishes in its first frame.
        TScriptStore::AddAction(kActionPlaySound, {160});
    });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_FALSE(GetSfx(90)->IsPlaying());
    EXPECT_NE(LogText().find("value 0 is 160, outside sound effect 0..159"), std::string::npos);
}


// Speech for each kind of owner, taken down by owner: two balloons at one kind stay apart.
TEST_F(SceneActions, SpeechGoesUpAndComesDownByItsOwner) {
    // The script names characters by id, but a balloon is kept under the character's slot, so both
    // numbers are needed: 20 in the actions and speaker in the lookups.
    const int32_t speaker = Hire(20, 82), other = Hire(21, 84);
    const int32_t dog = Dog(107);
    const int32_t line = TLocalization::FindKey("Gate1");
    Run([line] {
        TScriptStore::AddAction(kActionSay, {kBalloonOfCharacter, 20, 0, 0, line});
        TScriptStore::AddAction(kActionSay, {kBalloonOfCharacter, 21, 0, 0, line});
        TScriptStore::AddAction(kActionSay, {kBalloonOfWalker, kDogId, 0, 0, line});
        TScriptStore::AddAction(kActionSay, {kBalloonAtPoint, 0, 1500, 1700, line});
        TScriptStore::AddAction(kActionSay, {kBalloonAtNode, 83, 0, 0, line});
        // No character has this id, so this one puts up no balloon and leaves a log line, which is
        // checked after the loop.
        TScriptStore::AddAction(kActionSay, {kBalloonOfCharacter, 17, 0, 0, line});
    });
    EXPECT_EQ(FramesToFinish(), 1);
    struct Owner {
        const char* name;
        // What the key means depends on the kind: a slot for characters and walkers, a node number
        // for a node. A balloon at a point has key 0 and is told apart by x and y alone.
        int32_t kind, key, x, y;
    };
    const Owner kOwners[] = {{"character 20", kBalloonOfCharacter, speaker, 0, 0},
                             {"character 21", kBalloonOfCharacter, other, 0, 0},
                             {"the dog", kBalloonOfWalker, dog, 0, 0},
                             {"a point", kBalloonAtPoint, 0, 1500, 1700},
                             {"a node", kBalloonAtNode, 83, 0, 0}};
    for (const Owner& o : kOwners) {
        const int32_t slot = TBalloons::Find(o.kind, o.key, o.x, o.y);
        ASSERT_NE(slot, kNone) << o.name;
        EXPECT_EQ(TBalloons::Get(slot)->text, line) << o.name;
        EXPECT_EQ(TBalloons::Get(slot)->countdown, kNone) << o.name << ": it stays";
    }
    EXPECT_NE(LogText().find("Script action 128 (ActionSay) in script key 700: no character with id 17"),
              std::string::npos);
    const TPackedPosition stage = *TWayGraph::GetNodePoint(0, 82);
    SettleAt(stage.x, stage.y);
    TSession::SetWorldPaused(1);  // as in a scene: the scene's actors' balloons show
    Step(2);
    SaveFrame("scene_speech");
    TSession::SetWorldPaused(0);

    Run([] {
        TScriptStore::AddAction(kActionUnsay, {kBalloonOfCharacter, 20, 0, 0, 0});
        // The point has to be given again exactly as it was in the say action, because its
        // coordinates are all that identifies this balloon.
        TScriptStore::AddAction(kActionUnsay, {kBalloonAtPoint, 0, 1500, 1700, 0});
    });
    Step(60);  // the balloons' own countdowns do not take the others down
    EXPECT_EQ(TBalloons::Find(kBalloonOfCharacter, speaker, 0, 0), kNone);
    EXPECT_EQ(TBalloons::Find(kBalloonAtPoint, 0, 1500, 1700), kNone);
    // Another character's balloon survives although it has the same kind as the one taken down, so
    // the removal goes by kind and key together.
    EXPECT_NE(TBalloons::Find(kBalloonOfCharacter, other, 0, 0), kNone);
    EXPECT_NE(TBalloons::Find(kBalloonOfWalker, dog, 0, 0), kNone);
    EXPECT_NE(TBalloons::Find(kBalloonAtNode, 83, 0, 0), kNone);
}

// A placed actor takes its state and facing at once; 116 poses it again; 130 and 131 bind and
// release its effect.
TEST_F(SceneActions, ActorsArePlacedPosedAndMarked) {
    Run([] {
        // The values are id, state, node and facing, as the checks below show. The effect can
        // follow in the same script because the character exists as soon as this action has run.
        TScriptStore::AddAction(kActionPlaceCharacter, {20, 26, 82, 3});
        TScriptStore::AddAction(kActionSetStatusEffect, {20, 1600});
    });
    EXPECT_EQ(FramesToFinish(), 1);
    const int32_t slot = TCharacters::IndexOfId(20);
    ASSERT_NE(slot, kNone);
    const TCharacter* c = TCharacters::Get(slot);
    EXPECT_EQ(c->GetState(), 26);
    EXPECT_EQ(c->GetNode(), 82);
    EXPECT_EQ(c->GetFirstSkillType(), 1);
    // Avatars and status icons are looked up with the character's slot, so the id has to be turned
    // into a slot first.
    EXPECT_EQ(TAvatars::Get(slot)->facing, 3);
    EXPECT_NE(TStatusIcons::Get(slot)->effect.GetAnimationId(), kNone);

    Run([] {
        TScriptStore::AddAction(kActionSetCharacterState, {20, 27, 6});
        TScriptStore::AddAction(kActionClearStatusEffect, {20, 0});
    });
    EXPECT_EQ(FramesToFinish(), 1);
    EXPECT_EQ(c->GetState(), 27);
    EXPECT_EQ(TAvatars::Get(slot)->facing, 6);
    EXPECT_EQ(TStatusIcons::Get(slot)->effect.GetAnimationId(), kNone);
}

// A whole cut-scene as the storyline stages one: the begin darkens the camp and parks fast
// speed, the camp's own actors leave, the scene's are placed, the camera pans to them, a caption
// shows over the card, the actors speak, pose and walk; the skip script cancels it halfway, ends
// the scene, takes the balloons and the actors down, silences it and brings the camp back.
constexpr int32_t kScene = 720, kSkip = 721;
// BuildScene takes no arguments, so what it needs from the loaded game comes in through these
// globals. Both tests fill them before Build, and the save test builds the same scripts a second
// time from the same values.
int32_t g_lineA, g_lineB;
TScriptMessage g_caption;
TPackedPosition g_stage;

void BuildScene() {
    static const TFadeParams kFade = {1, 1, 4, 4, 6, 6, 0, 1};
    TScriptStore::BeginScript(kScene);
    TScriptStore::AddActionRecord(kActionBeginScene, kFade);
    TScriptStore::AddAction(kActionSuspendExtras);
    TScriptStore::AddAction(kActionStopEventSounds);
    TScriptStore::AddAction(kActionPlaceCharacter, {20, 26, 82, 2});
    TScriptStore::AddAction(kActionPlaceCharacter, {21, 26, 84, 6});
    TScriptStore::AddAction(kActionPlaceWalker, {kSceneWalkerId, kWalkerIdle, 86, 0});
    // The wait flag is 1, so the script stays here until the camera rests, and only then starts to
    // wait for the card. Everything above it is carried out without waiting.
    TScriptStore::AddAction(kActionPanTo, {PackInt16Pair(g_stage.x, g_stage.y), 1, 400});
    TScriptStore::AddAction(kActionWaitSceneCard);
    TScriptStore::AddActionRecord(kActionShowCaption, g_caption);
    TScriptStore::AddAction(kActionPlaySound, {90});
    TScriptStore::AddAction(kActionSay, {kBalloonOfCharacter, 20, 0, 0, g_lineA});
    TScriptStore::AddAction(kActionWait, {20, StateGame, 1});
    // Placed before the second character speaks. The tests wait for that second balloon, and by
    // then the first actor has its new pose.
    TScriptStore::AddAction(kActionSetCharacterState, {20, 27, 4});
    TScriptStore::AddAction(kActionSay, {kBalloonOfCharacter, 21, 0, 0, g_lineB});
    TScriptStore::AddAction(kActionWalkCharacterTo, {21, 107});
    TScriptStore::AddAction(kActionWaitCharacterArrived, {21, 0});
    // The seventeenth and last action, number 16 counted from 0. It keeps the scene running long
    // enough for the skip script to cancel it.
    TScriptStore::AddAction(kActionWait, {400, StateGame, 1});
    TScriptStore::EndScript();

    TScriptStore::BeginScript(kSkip);
    TScriptStore::AddAction(kActionWait, {90, StateGame, 1});
    // The scene is stopped before anything is cleaned up; otherwise it could go on talking or
    // moving its actors while the actions below take them away.
    TScriptStore::AddAction(kActionCancelScript, {kScene});
    TScriptStore::AddAction(kActionEndScene);
    // Speech comes down before the actors go. The action finds the balloon's owner by id, and once
    // the character was removed the id would name nothing and the action would only write a log
    // line.
    TScriptStore::AddAction(kActionUnsay, {kBalloonOfCharacter, 20, 0, 0, 0});
    TScriptStore::AddAction(kActionUnsay, {kBalloonOfCharacter, 21, 0, 0, 0});
    TScriptStore::AddAction(kActionRemoveSceneActors);
    TScriptStore::AddAction(kActionStopSound, {90});
    TScriptStore::AddAction(kActionResumeExtras);
    TScriptStore::AddAction(kActionWaitFadeIdle);
    TScriptStore::EndScript();
}

TEST_F(SceneActions, AWholeSceneIsStagedSkippedAndCleanedUp) {
    const int32_t camp = Hire(3, 83);
    const int32_t dog = Dog(107);
    g_lineA = TLocalization::FindKey("Gate1");
    g_lineB = TLocalization::FindKey("FreePlay");
    g_caption = TScriptMessage();
    message_record::SetCaption(g_caption, 0, 0, TLocalization::FindKey("ClickToSkipToTheNextScene"), 260, 430,
                               kNoMessage, 0, 0, 0, 30, kNoMessage, kSkip);
    g_stage = *TWayGraph::GetNodePoint(0, 82);
    // Switched on before the scripts run, so that the scene has a fast speed to park and the end
    // of the test can tell whether it came back.
    SetFastSpeed(1);
    Build(BuildScene);

    Step(2);
    EXPECT_EQ(GetFastSpeed(), 0);
    EXPECT_EQ(TSession::IsWorldPaused(), 1);
    EXPECT_EQ(TCharacters::Get(camp)->IsActive(), 0);
    EXPECT_EQ(TWalkers::Get(dog)->IsActive(), 0);
    // The slots are kept for the whole test. After the clean-up the ids lead nowhere, and the
    // slots are then the only way to ask for these actors' balloons.
    const int32_t a = TCharacters::IndexOfId(20), b = TCharacters::IndexOfId(21);
    ASSERT_NE(a, kNone);
    ASSERT_NE(b, kNone);
    EXPECT_EQ(TAvatars::Get(b)->facing, 6);
    EXPECT_NE(TWalkers::FindById(kSceneWalkerId), nullptr);
    EXPECT_EQ(TCamera::GetPanTargetX(), std::clamp(static_cast<int32_t>(g_stage.x), 512, TCamera::GetMaxX() - 512));

    // The card comes up, the caption shows over it and closes by itself, the actors speak.
    bool captionSeen = false, spoke = false;
    for (int f = 0; f < 200 && !spoke; ++f) {
        Step();
        if (TMessageBox::GetShownId() == g_caption.serial && TMessageBox::IsVisible()) {
            if (!captionSeen) {
                // These frames pass inside one turn of the loop and are not counted against its
                // limit of 200. They run once, as captionSeen is set right after them.
                Step(8);
                SaveFrame("scene_caption");
            }
            captionSeen = true;
        }
        // The second actor speaks after the first one has spoken, waited and been posed, so this
        // balloon tells that those actions are done. The checks below depend on it.
        spoke = TBalloons::Find(kBalloonOfCharacter, b, 0, 0) != kNone;
    }
    EXPECT_TRUE(captionSeen);
    ASSERT_TRUE(spoke);
    EXPECT_NE(TBalloons::Find(kBalloonOfCharacter, a, 0, 0), kNone);
    EXPECT_EQ(TCharacters::Get(a)->GetState(), 27);
    EXPECT_EQ(TAvatars::Get(a)->facing, 4);
    EXPECT_EQ(TCharacters::Get(b)->GetState(), kStateScriptWalk) << "the walker of the scene is under way";
    EXPECT_TRUE(GetSfx(90)->IsPlaying());
    Step(4);
    SaveFrame("scene_actors_speaking");

    // The skip script ends it all.
    int done = 0;
    for (int f = 1; f <= 300 && !done; ++f) {
        Step();
        if (TScriptStore::IsFinished(kSkip)) done = f;
    }
    ASSERT_GT(done, 0);
    ASSERT_NE(TScriptStore::FindByKey(kScene), nullptr);
    // A cancelled script stays in the store with its position. The scene has 17 actions, numbered
    // 0 to 16, so a position below 17 means its last wait was never passed.
    EXPECT_LT(TScriptStore::FindByKey(kScene)->GetCurrent(), 17) << "cancelled before its last wait ended";
    EXPECT_EQ(GetFastSpeed(), 1) << "fast speed is back";
    EXPECT_EQ(TSession::IsWorldPaused(), 0);
    EXPECT_EQ(TScreenFade::GetRawState(), kFadeIdle);
    EXPECT_EQ(TCharacters::IndexOfId(20), kNone);
    EXPECT_EQ(TCharacters::IndexOfId(21), kNone);
    EXPECT_EQ(TWalkers::FindById(kSceneWalkerId), nullptr);
    EXPECT_EQ(TBalloons::Find(kBalloonOfCharacter, a, 0, 0), kNone);
    EXPECT_EQ(TBalloons::Find(kBalloonOfCharacter, b, 0, 0), kNone);
    EXPECT_FALSE(GetSfx(90)->IsPlaying());
    EXPECT_EQ(TCharacters::Get(camp)->IsActive(), 1);
    EXPECT_EQ(TWalkers::Get(dog)->IsActive(), 1);
}

// A game saved mid-scene, with a goal set and queued and the hints off, reloads into a world
// that saves the same words.
TEST_F(SceneActions, AGameSavedMidSceneSavesTheSameAfterItsLoad) {
    Hire(3, 83);
    Dog(107);
    g_lineA = TLocalization::FindKey("Gate1");
    g_lineB = TLocalization::FindKey("FreePlay");
    g_caption = TScriptMessage();
    message_record::SetCaption(g_caption, 0, 0, TLocalization::FindKey("ClickToSkipToTheNextScene"), 260, 430,
                               kNoMessage, 0, 0, 0, 30, kNoMessage, kSkip);
    g_stage = *TWayGraph::GetNodePoint(0, 82);
    Build(BuildScene);
    // The slot is looked up again on each turn, because character 21 does not exist until the
    // scene's first actions have run. The loop stops when it speaks, which is in the middle of the
    // scene.
    for (int f = 0; f < 200 && TBalloons::Find(kBalloonOfCharacter, TCharacters::IndexOfId(21), 0, 0) == kNone; ++f)
        Step();
    // Makes sure the game is saved with the card up; a save from an idle fade would leave the
    // scene's state untested.
    ASSERT_EQ(TScreenFade::GetRawState(), kFadeCard);
    TTutorial::SetCurrent(3);
    TTutorial::Push(5);
    TTutorial::Push(7);
    THints::SetEnabled(0);

    auto first = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(first.get());
    // Kept as plain words, so that the load reads from a copy of these and the second save can be
    // compared with them one by one.
    const test::Ints saved = test::Words(*first);

    // A fresh store and tutorial, the hints on: the load brings the saved ones back.
    TScriptStore::ResetWith(BuildScene);
    TTutorial::Reset();
    THints::Enable();
    auto again = test::ArchiveOf(saved);
    TSaveGame::LoadWorld(again.get());
    // Stops here if the archive could not be read properly, since the comparisons below would then
    // say little about the load.
    ASSERT_FALSE(again->IsDamaged());
    EXPECT_EQ(TTutorial::GetCurrent(), 3);
    EXPECT_EQ(TTutorial::GetQueueCount(), 2);
    EXPECT_EQ(THints::IsEnabled(), 0);
    EXPECT_EQ(TScreenFade::GetRawState(), kFadeCard);
    auto second = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(second.get());
    // Covers whatever the save writes, not just the four values checked above: a word that the
    // load dropped or changed comes out different in the second save.
    EXPECT_EQ(test::Words(*second), saved);
}

}  // namespace
