// The game state runs the camp world: entering it with a new-game request builds the camp, each
// update is a world tick (two a frame at fast speed), leaving it for good empties the world.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "map/NodeStates.h"
#include "platform/Clock.h"
#include "screens/InputDispatcher.h"
#include "screens/ScreenDispatcher.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/World.h"

namespace {

void Nothing(TApplication*) {}
const TStateHandlers kQuiet[kAppStateCount] = {
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
    {Nothing, Nothing, Nothing}, {Nothing, Nothing, Nothing},
};

// The game's own logic table over screens and inputs that do nothing, on the virtual clock.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(1000, TUtcTime{2026, 1, 1, 0, 0, 0, 0});
        UseScreenTable(kQuiet);
        UseInputTable(kQuiet);
        TApplication::UseLogicTable(nullptr);
        SetFastSpeed(0);
        TWorld::Clear();
        g_application.Init();
    }
    void TearDown() override {
        SetFastSpeed(0);
        UseScreenTable(nullptr);
        UseInputTable(nullptr);
        TWorld::Clear();
    }
    static void Reach(int32_t state) {
        g_application.SetNextState(state);
        g_application.Step();
        ASSERT_EQ(g_application.GetState(), state);
    }
};

TEST_F(GameStateTest, NewGameRequestBuildsTheCampAndTheMenuClearsIt) {
    Reach(StateMainMenu);
    TSession::RequestNewGame();
    Reach(StateGame);
    EXPECT_EQ(TMapObjects::Count(), 98);
    EXPECT_EQ(TBuildings::Count(), 19);
    EXPECT_EQ(TCampState::GetZone(), 0);
    EXPECT_EQ(TNodeStates::GetState(107), kNodeFree) << "the first zone is open";
    EXPECT_EQ(TSession::GetWorldTicks(), 1) << "the frame of the enter ticked once";

    struct Case { int32_t fast; int32_t ticks; };
    const Case kCases[] = {{0, 1}, {1, 2}, {0, 1}};
    for (const Case& c : kCases) {
        SetFastSpeed(c.fast);
        const int32_t before = TSession::GetWorldTicks();
        g_application.Step();
        EXPECT_EQ(TSession::GetWorldTicks() - before, c.ticks) << "fast " << c.fast;
        EXPECT_EQ(TCampState::GetCampTicks(), TSession::GetWorldTicks());
    }
    SetFastSpeed(0);

    // Over the game and back: untouched, and no new game without a request.
    const int32_t ticks = TSession::GetWorldTicks();
    Reach(StateInGameMenu);
    EXPECT_EQ(TMapObjects::Count(), 98);
    Reach(StateGame);
    EXPECT_EQ(TSession::GetWorldTicks(), ticks + 1);

    Reach(StateMainMenu);
    EXPECT_EQ(TMapObjects::Count(), 0);
    EXPECT_EQ(TBuildings::Count(), 0);
}

TEST_F(GameStateTest, ARequestedStateIsPerformedByTheGamesOwnTick) {
    TSession::RequestNewGame();
    Reach(StateGame);
    // The in-game menu's way back to the main menu: a request, and the game state asked for.
    TSession::RequestAppState(1, StateMainMenu);
    g_application.SetNextState(StateGame);
    g_application.Step();
    EXPECT_EQ(g_application.GetNextState(), StateMainMenu);
    g_application.Step();
    EXPECT_EQ(g_application.GetState(), StateMainMenu);
    EXPECT_EQ(TMapObjects::Count(), 0) << "the leave saw the final next state";
}

}  // namespace
