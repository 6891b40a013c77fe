/*
 * Builds, ticks and empties the camp world by walking ordered tables of plain functions, so the
 * order of the rows is the order of the work. A new game and a clear run their rows without
 * conditions. A tick also weighs each row against the world-hold flag and then hands over to the
 * session, which closes the tick. The tick table is reached through a replaceable pointer and
 * count, the one state kept here; the world itself lives in the modules the rows call.
 */
#include "sim/World.h"

#include "app/Application.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "sim/BuiltInLayout.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/CyclingProp.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "sim/Session.h"
#include "sim/Walkers.h"

namespace {

void RebuildWalkGraph() { TWayGraph::Rebuild(); }
// A row's function takes no argument, so the zone number is bound here.
void OpenFirstZone() { TCampState::OpenZone(0); }
// The session's values, and the flags a script may have changed in the last game, as a fresh
// start of the program has them.
void StartSession() {
    TSession::StartNewGame();
    SetPickupSpotsActive(1);
    SetCyclingPropsActive(1);
}

// The built-in objects and buildings each come after the reset of their own module, and the zone
// opens after the camp state's reset; swapped, a reset would run over what had just been set up.
const TWorldStep kNewGameSteps[] = {
    {"game counters", TGameCounters::Reset},
    {"walk graph", RebuildWalkGraph},
    {"characters", TCharacters::Reset},
    {"walkers", TWalkers::ResetAll},
    {"map objects", TMapObjects::Reset},
    {"built-in map objects", CreateBuiltInMapObjects},
    {"items", TItems::DefineAll},
    {"collections", TCollections::CreateAll},
    {"buildings", TBuildings::Reset},
    {"built-in buildings", CreateBuiltInBuildings},
    {"puzzles", TPuzzles::Reset},
    {"camp state", TCampState::Reset},
    {"first zone", OpenFirstZone},
    {"session", StartSession},
};

// The pair event shares the map objects' reading of the hold flag. If a map object pauses the
// world during its update, the pair event still runs in that tick, while buildings reads the flag
// again and is skipped.
const TTickStep kTickSteps[] = {
    {"map objects", TMapObjects::UpdateAll, kTickHeldTest},
    {"pair event", TSession::TickPairEvent, kTickHeldSame},
    {"buildings", TBuildings::Tick, kTickHeldTest},
    {"characters", TCharacters::UpdateAll, kTickAlways},
    {"walkers", TWalkers::UpdateAll, kTickAlways},
    {"items", TItems::TickAll, kTickHeldTest},
    {"collections", TCollections::Tick, kTickHeldTest},
    {"camp clock", TCampState::Tick, kTickAlways},
};

const TWorldStep kClearSteps[] = {
    {"collections", TCollections::Clear},
    {"items", TItems::ClearAll},
    {"walkers", TWalkers::ClearAll},
    {"characters", TCharacters::ClearAll},
    {"buildings", TBuildings::DestroyAll},
    {"map objects", TMapObjects::DestroyAll},
    // No zone is open while no world exists; a block saved now says so and loads back as no world.
    {"camp zone", TCampState::ClearZone},
};

template <class T, int32_t N>
constexpr int32_t CountOf(const T (&)[N]) {
    return N;
}

// Pointer and count describe one table and must change together.
const TTickStep* g_tickSteps = kTickSteps;
int32_t g_tickStepCount = CountOf(kTickSteps);

void RunSteps(const TWorldStep* steps, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (steps[i].run) steps[i].run();
    }
}

}  // namespace

void TWorld::NewGame() { RunSteps(kNewGameSteps, CountOf(kNewGameSteps)); }

void TWorld::ResetIfRequested(TApplication*) {
    if (TSession::TakeNewGameRequest()) NewGame();
}

void TWorld::Tick(TApplication* application) {
    bool held = false;
    for (int32_t i = 0; i < g_tickStepCount; ++i) {
        const TTickStep& step = g_tickSteps[i];
        if (step.hold == kTickHeldTest) held = TSession::IsWorldPaused() != 0;
        if (step.hold != kTickAlways && held) continue;
        if (step.run) step.run();
    }
    // Reached on held ticks too, since a held row is skipped without leaving the loop.
    TSession::EndWorldTick(application);
}

void TWorld::Clear() { RunSteps(kClearSteps, CountOf(kClearSteps)); }

const TWorldStep* TWorld::GetNewGameSteps(int32_t* count) {
    *count = CountOf(kNewGameSteps);
    return kNewGameSteps;
}

const TTickStep* TWorld::GetTickSteps(int32_t* count) {
    *count = g_tickStepCount;
    return g_tickSteps;
}

const TWorldStep* TWorld::GetClearSteps(int32_t* count) {
    *count = CountOf(kClearSteps);
    return kClearSteps;
}

// The table is not copied, so it must outlive its use here. With null the count is ignored.
void TWorld::UseTickSteps(const TTickStep* steps, int32_t count) {
    g_tickSteps = steps ? steps : kTickSteps;
    g_tickStepCount = steps ? count : CountOf(kTickSteps);
}
