/*
 * Keeps one shared record of the current goal, the goals waiting behind it and whether the current
 * goal's action ran, and looks up a goal's text and camera action by its number. Goal numbers are
 * checked before they enter the record or index the table, so the lookups after that need no
 * further test. Running an action goes from the goal's row to a switch that finds the target and
 * moves the camera, or asks for the journal. Reset has to come first in a new world; Load replaces
 * the whole record or leaves it as it was.
 */
#include "script/Tutorial.h"

#include "app/Application.h"
#include "core/Log.h"
#include "core/SaveArchive.h"
#include "engine/Localization.h"
#include "script/ScriptScreens.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/MapObjects.h"
#include "ui/Camera.h"
#include "ui/Selection.h"

namespace {

// Goals 0..23 show texts 253.., goals 24..48 texts 279.. (277 and 278 are no goals).
constexpr int32_t Text(int32_t goal) { return goal < 24 ? 253 + goal : 255 + goal; }

// The two journal tabs that rows 23 and 24 pass as their argument; RunGoalAction hands the number
// on to ScreensSetJournalTab.
constexpr int32_t kTabHire = 2;
constexpr int32_t kTabUpgrade = 3;

// {text id, camera action, argument}, one row per goal, its localization key in the comment.
const TTutorialGoal kGoals[kTutorialGoalCount] = {
    /*  0 MoveCamera      */ {Text(0), kGoalNothing, kNone},
    /*  1 MoveCharacter   */ {Text(1), kGoalPanToMapObject, 27},
    /*  2 Survey          */ {Text(2), kGoalPanToMapObject, 27},
    /*  3 Excavate        */ {Text(3), kGoalPanToMapObject, 0},
    /*  4 Excavate1       */ {Text(4), kGoalPanToMapObject, 0},
    /*  5 Brush           */ {Text(5), kGoalPanToMapObject, 1},
    /*  6 Brush1          */ {Text(6), kGoalPanToMapObject, 1},
    /*  7 Analyze         */ {Text(7), kGoalPanToMapObject, 2},
    /*  8 Analyze1        */ {Text(8), kGoalPanToMapObject, 2},
    /*  9 Carry           */ {Text(9), kGoalPanToMapObject, 1},
    /* 10 FeedCharacter   */ {Text(10), kGoalPanToHungryOrEating, kNone},
    /* 11 FeedCharacter1  */ {Text(11), kGoalPanToHungryOrEating, kNone},
    /* 12 SleepCharacter  */ {Text(12), kGoalPanToExhausted, kNone},
    /* 13 NapCharacter    */ {Text(13), kGoalPanToTired, kNone},
    /* 14 Gate            */ {Text(14), kGoalPanToBuilding, 4},
    /* 15 Gate0           */ {Text(15), kGoalPanToBuilding, 4},
    /* 16 Gate1           */ {Text(16), kGoalPanToBuilding, 4},
    /* 17 Gate2           */ {Text(17), kGoalPanToBuilding, 4},
    /* 18 FreePlay        */ {Text(18), kGoalNothing, kNone},
    /* 19 FortuneFlower   */ {Text(19), kGoalPanToBlossom, kNone},
    /* 20 FortuneFlower1  */ {Text(20), kGoalPanToBuilding, 3},
    /* 21 EnjoyCharater   */ {Text(21), kGoalNothing, kNone},
    /* 22 Cook            */ {Text(22), kGoalPanToBuilding, 6},
    /* 23 Upgrade1        */ {Text(23), kGoalOpenJournal, kTabUpgrade},
    /* 24 Hire            */ {Text(24), kGoalOpenJournal, kTabHire},
    /* 25 Continue1       */ {Text(25), kGoalNothing, kNone},
    /* 26 Spring          */ {Text(26), kGoalPanToBuilding, 7},
    /* 27 Spring1         */ {Text(27), kGoalPanToBuilding, 7},
    /* 28 Library         */ {Text(28), kGoalPanToBuilding, 8},
    /* 29 Library1        */ {Text(29), kGoalPanToBuilding, 8},
    /* 30 Library2        */ {Text(30), kGoalPanToBuilding, 8},
    /* 31 AFountain       */ {Text(31), kGoalPanToBuilding, 11},
    /* 32 AFountain1      */ {Text(32), kGoalPanToBuilding, 11},
    /* 33 AFountain2      */ {Text(33), kGoalPanToBuilding, 11},
    /* 34 RightZikkurat   */ {Text(34), kGoalPanToBuilding, 12},
    /* 35 RightZikkurat1  */ {Text(35), kGoalPanToBuilding, 12},
    /* 36 RightZikkurat2  */ {Text(36), kGoalPanToBuilding, 12},
    /* 37 LeftZikkurat    */ {Text(37), kGoalPanToBuilding, 13},
    /* 38 LeftZikkurat1   */ {Text(38), kGoalPanToBuilding, 13},
    /* 39 LeftZikkurat2   */ {Text(39), kGoalPanToBuilding, 13},
    /* 40 Waterfall       */ {Text(40), kGoalPanToBuilding, 14},
    /* 41 Waterfall1      */ {Text(41), kGoalPanToBuilding, 14},
    /* 42 Waterfall2      */ {Text(42), kGoalPanToBuilding, 14},
    /* 43 FirstChamber    */ {Text(43), kGoalPanToBuilding, 15},
    /* 44 FirstChamber1   */ {Text(44), kGoalPanToBuilding, 15},
    /* 45 FirstChamber2   */ {Text(45), kGoalPanToBuilding, 15},
    /* 46 Throne          */ {Text(46), kGoalPanToBuilding, 16},
    /* 47 Throne1         */ {Text(47), kGoalPanToBuilding, 16},
    /* 48 Throne2         */ {Text(48), kGoalPanToBuilding, 16},
};
static_assert(sizeof kGoals / sizeof kGoals[0] == kTutorialGoalCount, "one row per goal");

// Places 0..count-1 of the queue are in use, without gaps. The queue has no initializer here, so a
// local record must have its places filled before use, as Load does.
struct TTutorialRecord {
    int32_t current = kNoTutorialGoal;
    int32_t queue[kTutorialQueueCapacity];
    int32_t count = 0;
    int32_t actionRan = 0;
};
TTutorialRecord g_tutorial;

// The guard in front of each index into kGoals. Callers that also accept kNoTutorialGoal test for
// that themselves.
bool IsGoal(int32_t goal) { return goal >= 0 && goal < kTutorialGoalCount; }

// Drops the followed selection before asking for the pan; the building case below keeps the same
// order.
void PanTo(TPackedPosition point) {
    TSelection::ClearFollowed();
    TCamera::PanTo(point.x, point.y, kTutorialPanSpeed);
}

// The first character in pool order that passes the test; null when none does.
template <typename TTest>
const TCharacter* FirstCharacter(TTest test) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        // A pool place whose id is none is passed over before the test sees it, so the tests may
        // assume a real character.
        if (c->GetId() != kNone && test(*c)) return c;
    }
    return nullptr;
}

template <typename TTest>
void PanToFirstCharacter(TTest test) {
    if (const TCharacter* c = FirstCharacter(test)) PanTo(c->GetScreenPos());
}

// Takes the first match in pool order, not the nearest one. With no pickup spot in state 1 or 2
// the camera and the followed selection stay as they are.
void PanToBlossom() {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* object = TMapObjects::Get(i);
        if (object->GetType() != kObjectPickupSpot) continue;
        const int32_t state = object->GetState();
        if (state == 1 || state == 2) {
            PanTo(object->GetPosition(nullptr));
            return;
        }
    }
}

// A target that does not exist (no such map object, building or character) moves nothing.
void RunGoalAction(const TTutorialGoal& goal, TApplication* app) {
    switch (goal.action) {
    case kGoalPanToMapObject:
        if (const TMapObject* object = TMapObjects::FindById(goal.argument)) PanTo(object->GetPosition(nullptr));
        break;
    case kGoalPanToHungryOrEating:
        // Either condition is enough and neither is preferred: an eating character early in the
        // pool is chosen before a starving one later in it.
        PanToFirstCharacter([](const TCharacter& c) { return c.IsHungerMax() || c.GetState() == kStateEating; });
        break;
    case kGoalPanToExhausted:
        PanToFirstCharacter([](const TCharacter& c) { return c.IsExhausted() != 0; });
        break;
    case kGoalPanToTired:
        PanToFirstCharacter([](const TCharacter& c) { return c.IsTired() != 0; });
        break;
    case kGoalPanToBlossom:
        PanToBlossom();
        break;
    case kGoalPanToBuilding: {
        int32_t slot = kNone;
        // The table names a building by id while the camera wants its slot, so the lookup delivers
        // the slot. Following is dropped only once the building is found, so a missing one changes
        // nothing.
        if (TBuildings::FindById(goal.argument, &slot)) {
            TSelection::ClearFollowed();
            TCamera::PanToBuilding(slot, kTutorialPanSpeed);
        }
        break;
    }
    case kGoalOpenJournal:
        // The tab is set before the state change is requested, so it is already in place when the
        // journal opens.
        ScreensSetJournalTab(goal.argument);
        app->SetNextState(StateJournal);
        break;
    // kGoalNothing ends here, so such a goal can be clicked without any effect on the camera.
    default:
        break;
    }
}

}  // namespace

const TTutorialGoal* GetTutorialGoal(int32_t goal) { return IsGoal(goal) ? &kGoals[goal] : nullptr; }

// Every place is set to none, not just the count to 0, so that no goal of the previous world stays
// behind in the record.
void TTutorial::Reset() {
    g_tutorial.current = kNoTutorialGoal;
    g_tutorial.count = 0;
    g_tutorial.actionRan = 0;
    for (int32_t& place : g_tutorial.queue) place = kNoTutorialGoal;
}

void TTutorial::BeginFrame() { g_tutorial.actionRan = 0; }

void TTutorial::SetCurrent(int32_t goal) {
    // None passes this test, which makes SetCurrent(kNoTutorialGoal) equal to ClearCurrent. The
    // queue and the action-ran flag are not touched by a change of goal.
    if (goal != kNoTutorialGoal && !IsGoal(goal)) {
        WriteLog("Tutorial goal %d does not exist; the current goal stays %d", goal, g_tutorial.current);
        return;
    }
    g_tutorial.current = goal;
}

void TTutorial::ClearCurrent() { g_tutorial.current = kNoTutorialGoal; }

// Duplicates are accepted: a goal that is already queued or current takes another place.
void TTutorial::Push(int32_t goal) {
    if (!IsGoal(goal)) {
        WriteLog("Tutorial goal %d does not exist; nothing is queued", goal);
        return;
    }
    // Tested before the write, because count is also the index of the next free place: with 15
    // goals queued that would be place 15, one past the last.
    if (g_tutorial.count >= kTutorialQueueCapacity) {
        WriteLog("The tutorial's queue holds %d goals already; goal %d is not queued", kTutorialQueueCapacity, goal);
        return;
    }
    g_tutorial.queue[g_tutorial.count++] = goal;
}

void TTutorial::Remove(int32_t goal) {
    TTutorialRecord& t = g_tutorial;
    for (int32_t i = 0; i < t.count; ++i) {
        if (t.queue[i] != goal) continue;
        // Closes the gap by moving later goals down one place. Removing 9 from 4, 9, 6 copies 6
        // into place 1, then count drops to 2 and place 2 becomes none. For the last entry the
        // loop does not run.
        for (int32_t j = i; j + 1 < t.count; ++j) t.queue[j] = t.queue[j + 1];
        t.queue[--t.count] = kNoTutorialGoal;
    }
}

int32_t TTutorial::GetCurrent() { return g_tutorial.current; }
int32_t TTutorial::GetQueueCount() { return g_tutorial.count; }
int32_t TTutorial::GetQueued(int32_t index) {
    return index >= 0 && index < g_tutorial.count ? g_tutorial.queue[index] : kNoTutorialGoal;
}

int32_t TTutorial::GetTextId(int32_t goal) { return IsGoal(goal) ? kGoals[goal].textId : kNone; }

const int32_t* TTutorial::GetText(int32_t goal) { return TLocalization::GetGlyphs(GetTextId(goal)); }

void TTutorial::RunAction(TApplication* app) {
    // Without a current goal no action runs, yet the flag below is still set, as it is when the
    // target was not found.
    if (IsGoal(g_tutorial.current)) RunGoalAction(kGoals[g_tutorial.current], app);
    g_tutorial.actionRan = 1;
}

void TTutorial::RunActionOf(int32_t goal, TApplication* app) {
    if (IsGoal(goal)) RunGoalAction(kGoals[goal], app);
}

int32_t TTutorial::WasActionRun() { return g_tutorial.actionRan; }

void TTutorial::Save(TSaveArchive* archive) {
    archive->WriteInt(kTutorialSaveVersion);
    archive->WriteInt(g_tutorial.current);
    archive->WriteInt(g_tutorial.count);
    // Only the places in use are written, so the section's length depends on count: with two
    // queued goals it is six integers. Load must read in this same order.
    for (int32_t i = 0; i < g_tutorial.count; ++i) archive->WriteInt(g_tutorial.queue[i]);
    archive->WriteInt(g_tutorial.actionRan);
}

void TTutorial::Load(TSaveArchive* archive) {
    if (archive->IsDamaged()) return;
    archive->SkipInt(kTutorialSaveVersion);
    // Values are gathered in a local record, so each early return below leaves the live one
    // untouched.
    TTutorialRecord loaded;
    for (int32_t& place : loaded.queue) place = kNoTutorialGoal;
    archive->ReadInt(&loaded.current);
    if (loaded.current != kNoTutorialGoal && !IsGoal(loaded.current)) {
        archive->MarkDamaged("tutorial goal", loaded.current);
        return;
    }
    archive->ReadInt(&loaded.count);
    // Must precede the loop, since count bounds the writes into the queue: 15 is accepted, 16 is
    // refused.
    if (loaded.count < 0 || loaded.count > kTutorialQueueCapacity) {
        archive->MarkDamaged("tutorial queue count", loaded.count);
        return;
    }
    for (int32_t i = 0; i < loaded.count; ++i) {
        archive->ReadInt(&loaded.queue[i]);
        if (!IsGoal(loaded.queue[i])) {
            archive->MarkDamaged("tutorial queued goal", loaded.queue[i]);
            return;
        }
    }
    archive->ReadInt(&loaded.actionRan);
    if (loaded.actionRan != 0 && loaded.actionRan != 1) {
        archive->MarkDamaged("tutorial action-ran flag", loaded.actionRan);
        return;
    }
    // One check after the last read covers them all: values from a section that ended too soon are
    // dropped even if each passed its range test.
    if (archive->IsOverrun()) return archive->MarkDamaged("tutorial", archive->GetReadPos());
    g_tutorial = loaded;
}
