// The world's lifecycle: a new game, the tick and its hold tests, requests, the leave hook, the
// pair event and its blossom factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/CyclingProp.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "sim/Session.h"
#include "sim/World.h"
#include "tests/sim/SimFixture.h"
#include "tests/sim/WorldChecker.h"

namespace {

using test::SimTest;

using test::TReferenceRandom;

std::vector<std::string> Names(const TTickStep* steps, int32_t n) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(steps[i].name);
    return out;
}
std::vector<std::string> Names(const TWorldStep* steps, int32_t n) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(steps[i].name);
    return out;
}

using WorldTest = SimTest;

// Each new game starts from a world dirtied on purpose, so a value that the new game forgets to
// reset shows up. From the second seed on, the game before it is left behind as well.
TEST_F(WorldTest, NewGameOverSeveralSeeds) {
    const uint32_t kSeeds[] = {1u, 7u, 20261219u, 0xFFFFFFFFu};
    for (uint32_t seed : kSeeds) {
        // What a previous game may have left behind.
        TSession::SetWorldPaused(1);
        TSession::RequestAppState(1, StateCredits);
        SetPickupSpotsActive(0);
        SetCyclingPropsActive(0);
        // Moves the world and camp clocks off zero, as both run while the world is held; without
        // these ticks the zero checks below would prove little for the first seed.
        Ticks(3);
        SeedGameRandom(seed);
        TWorld::NewGame();

        const std::string s = "seed " + std::to_string(seed);
        EXPECT_EQ(TMapObjects::Count(), 98) << s;
        EXPECT_EQ(TBuildings::Count(), 19) << s;
        EXPECT_EQ(TCharacters::Count(), 0) << s;
        EXPECT_EQ(TCampState::GetZone(), 0) << s;
        EXPECT_EQ(TCampState::GetPoints(), 40000) << s;
        EXPECT_EQ(TCampState::GetMoney(), 0) << s;
        EXPECT_EQ(TCampState::GetCampTicks(), 0) << s;
        EXPECT_EQ(TSession::GetWorldTicks(), 0) << s;
        EXPECT_EQ(TSession::IsWorldPaused(), 0) << s;
        EXPECT_EQ(TSession::GetAppStateRequestFlag(), 0) << s;
        EXPECT_EQ(TSession::GetRequestedAppState(), kNone) << s;
        EXPECT_EQ(GetPickupSpotsActive(), 1) << s;
        EXPECT_EQ(GetCyclingPropsActive(), 1) << s;
        // The new game draws, in order: each of the 11 pickup spots its countdown when made and
        // again when it enters waiting, then the pair-event countdown.
        TReferenceRandom r{seed};
        // Column 0 is the draw at creation, which the draw on entering the waiting state replaces;
        // it is taken just to keep the sequence in step. A draw of 3500 gives 3500 % 3000 + 9000 =
        // 9500.
        int32_t expectedPickups[11][2];
        for (auto& p : expectedPickups) {
            p[0] = r.Next() % 3000 + 9000;
            p[1] = r.Next() % 3000 + 9000;
        }
        // This is draw 23, after two for each of 11 spots, so one draw more or less in the new
        // game fails here. The remainder by 1501 lets the offset reach 1500: a draw of 1500 gives
        // 7500, and 1501 gives 6000.
        EXPECT_EQ(TSession::GetPairCountdown(), 6000 + r.Next() % 1501) << s;
        int32_t k = 0;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TPickupSpot* p = TMapObjects::Get(i)->As<TPickupSpot>();
            if (p == nullptr) continue;
            // k counts pickup spots alone, so the spots in object order are matched one by one
            // with the pairs of draws. Changing the order in which they are made breaks the match.
            EXPECT_EQ(p->countdown, expectedPickups[k][1]) << s << " pickup spot " << i;
            EXPECT_EQ(p->GetState(), kPickupWaiting);
            EXPECT_EQ(p->GetPrevState(), kNone) << "a pickup spot starts in no state";
            ++k;
        }
        EXPECT_EQ(k, 11);
        // Zone 0's nodes are free but for the locked work places; the walkways beyond are blocked.
        // (Open map objects and buildings free their own spot nodes wherever they stand.)
        std::vector<int32_t> inZone(kMaxWayNodes, 0), closedSpot(kMaxWayNodes, 0);
        for (int32_t j = 0; j < TIdGroups::GetCount(1); ++j) inZone[TIdGroups::GetId(1, j)] = 1;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            for (int32_t j = 0; j < o->GetNodeCount(); ++j) closedSpot[o->GetNode(j)] |= o->IsClosed();
        }
        for (int32_t n = 0; n < kMaxWayNodes; ++n) {
            // A node outside the zone that carries an owner mark is left unchecked, because its
            // state depends on whether the object or building owning it is open.
            if (inZone[n]) {
                EXPECT_EQ(TNodeStates::GetState(n), closedSpot[n] ? kNodeBlocked : kNodeFree) << s << " node " << n;
            } else if (TNodeStates::GetOwnerMark(n) == 0) {
                EXPECT_EQ(TNodeStates::GetState(n), kNodeBlocked) << s << " node " << n;
            }
        }
        const std::vector<std::string> problems = test::CheckWorld();
        EXPECT_TRUE(problems.empty()) << s << test::Problems(problems);
    }
}

TEST_F(WorldTest, TablesRunInTheirOrder) {
    int32_t n = 0;
    const TWorldStep* newGame = TWorld::GetNewGameSteps(&n);
    EXPECT_EQ(Names(newGame, n),
              (std::vector<std::string>{"game counters", "walk graph", "characters", "walkers", "map objects",
                                        "built-in map objects", "items", "collections", "buildings",
                                        "built-in buildings", "puzzles", "camp state", "first zone", "session"}));
    const TTickStep* tick = TWorld::GetTickSteps(&n);
    EXPECT_EQ(Names(tick, n), (std::vector<std::string>{"map objects", "pair event", "buildings", "characters", "walkers",
                                                        "items", "collections", "camp clock"}));
    // Row i belongs to tick step i: the pair event at index 1 shares the reading made for the map
    // objects, while characters, walkers and the camp clock run even in a held world.
    const int32_t kHolds[] = {kTickHeldTest, kTickHeldSame, kTickHeldTest, kTickAlways,
                              kTickAlways,   kTickHeldTest, kTickHeldTest, kTickAlways};
    // n still holds the tick table's length here; fetching the next table before this loop would
    // compare the wrong number of rows.
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(tick[i].hold, kHolds[i]) << tick[i].name;
    const TWorldStep* clear = TWorld::GetClearSteps(&n);
    EXPECT_EQ(Names(clear, n), (std::vector<std::string>{"collections", "items", "walkers", "characters", "buildings",
                                                         "map objects", "camp zone"}));
}

// The hold flag is read before the first step (for the first two) and again before each later
// guarded step: a step that holds the world keeps the next guarded step of its own reading.
std::vector<std::string> g_calls;
// The probes write to a global, since a table step is a bare function with no argument to carry a
// log. This one sets the flag in the middle of the tick, after its own reading was taken.
void ProbeHolds() {
    g_calls.push_back("holds");
    TSession::SetWorldPaused(1);
}
void ProbeSame() { g_calls.push_back("same"); }
void ProbeTest() { g_calls.push_back("test"); }
void ProbeAlways() { g_calls.push_back("always"); }
void ProbeReleases() {
    g_calls.push_back("releases");
    TSession::SetWorldPaused(0);
}

TEST_F(WorldTest, HoldFlagIsReadWhereTheTableSays) {
    const TTickStep kProbe[] = {
        {"holds", ProbeHolds, kTickHeldTest},    {"same", ProbeSame, kTickHeldSame},
        {"test", ProbeTest, kTickHeldTest},      {"always", ProbeAlways, kTickAlways},
        {"releases", ProbeReleases, kTickAlways}, {"same after", ProbeSame, kTickHeldSame},
        {"test after", ProbeTest, kTickHeldTest},
    };
    TWorld::UseTickSteps(kProbe, 7);
    g_calls.clear();
    Ticks(1);
    // The first reading is 0, so "holds" and "same" run although the flag is 1 by the second.
    // "test" reads 1 and is skipped. "same after" reuses that 1 and is skipped although "releases"
    // has cleared the flag, and "test after" reads 0 and runs, which gives the last "test".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"holds", "same", "always", "releases", "test"}));
    EXPECT_EQ(TSession::GetWorldTicks(), 1);
}

TEST_F(WorldTest, HeldWorldKeepsTheClockAndTheRequestGoing) {
    TMapObject* site = TMapObjects::FindById(0);
    const int32_t siteTicks = site->GetTotalTicks();
    const int32_t storeTicks = TBuildings::Get(1)->GetTotalTicks();
    const int32_t itemClock = TItems::Get(0)->GetClock();
    const int32_t countdown = TSession::GetPairCountdown();
    TSession::SetWorldPaused(1);
    TSession::RequestAppState(1, StateMainMenu);
    app_.SetNextState(StateGame);
    Ticks(10);
    EXPECT_EQ(site->GetTotalTicks(), siteTicks) << "map objects stand still";
    EXPECT_EQ(TBuildings::Get(1)->GetTotalTicks(), storeTicks) << "buildings stand still";
    EXPECT_EQ(TItems::Get(0)->GetClock(), itemClock) << "items stand still";
    EXPECT_EQ(TSession::GetPairCountdown(), countdown) << "the pair event stands still";
    EXPECT_EQ(TCampState::GetCampTicks(), 10);
    EXPECT_EQ(TSession::GetWorldTicks(), 10);
    EXPECT_EQ(app_.GetNextState(), StateMainMenu) << "the request is performed while held";

    // One tick after the release moves each counter by exactly one, so the ten held ticks are not
    // made up for later.
    TSession::SetWorldPaused(0);
    Ticks(1);
    EXPECT_EQ(site->GetTotalTicks(), siteTicks + 1);
    EXPECT_EQ(TItems::Get(0)->GetClock(), itemClock + 1);
    EXPECT_EQ(TSession::GetPairCountdown(), countdown - 1);
}

TEST_F(WorldTest, RequestsArePerformedOnceAndOnlyWithFlagOne) {
    struct Case {
        const char* name;
        int32_t flag;
        int32_t state;
        int32_t nextAfterFirst;
    };
    const Case kCases[] = {
        {"flag 1, main menu", 1, StateMainMenu, StateMainMenu},
        {"flag 1, credits", 1, StateCredits, StateCredits},
        {"flag 0 is never performed", 0, StateCredits, StateGame},
        {"flag 2 is never performed", 2, StateCredits, StateGame},
    };
    for (const Case& c : kCases) {
        app_.Init();
        app_.SetNextState(StateGame);
        TSession::RequestAppState(c.flag, c.state);
        Ticks(1);
        EXPECT_EQ(app_.GetNextState(), c.nextAfterFirst) << c.name;
        // Performing a request clears its flag, while a flag of 0 or 2 stays as it was, so a
        // request that is passed over is neither taken nor wiped.
        EXPECT_EQ(TSession::GetAppStateRequestFlag(), c.flag == 1 ? 0 : c.flag) << c.name;
        app_.SetNextState(StateGame);
        Ticks(1);
        EXPECT_EQ(app_.GetNextState(), StateGame) << c.name << ": a request is performed once";
    }
}

TEST_F(WorldTest, LeavingClearsTheWorldOnlyForGood) {
    struct Case {
        const char* name;
        int32_t next;
        bool clears;
    };
    const Case kCases[] = {
        {"quit", StateQuit, true},           {"main menu", StateMainMenu, true},
        {"credits", StateCredits, true},     {"in-game menu", StateInGameMenu, false},
        {"word riddles", StateWordRiddles, false}, {"shuffle", StateShuffle, false},
        {"mirrors", StateMirrors, false},    {"journal", StateJournal, false},
        {"camp map", StateMap, false},       {"message box", StateMessageBox, false},
        {"text input", StateTextInput, false},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        // Storing item 5 gives it a place that differs from the cleared one, so the location check
        // can tell a kept world from a wiped one. The new game above is needed because a row that
        // clears leaves nothing for the next.
        TItems::Get(5)->MoveTo(kItemStored, kNone);
        app_.SetNextState(c.next);
        TSession::OnLeaveGame(&app_);
        EXPECT_EQ(TMapObjects::Count(), c.clears ? 0 : 98) << c.name;
        EXPECT_EQ(TBuildings::Count(), c.clears ? 0 : 19) << c.name;
        EXPECT_EQ(TItems::Get(5)->GetId(), c.clears ? kNone : 5) << c.name;
        EXPECT_EQ(TItems::Get(5)->GetLocationKind(), c.clears ? kItemHidden : kItemStored) << c.name;
    }
}

TEST_F(WorldTest, NewGameRequestIsTakenByTheEnter) {
    Ticks(5);
    TWorld::ResetIfRequested(&app_);
    EXPECT_EQ(TSession::GetWorldTicks(), 5) << "no request: the world stays";
    TSession::RequestNewGame();
    // This call takes the request and clears it; were it left set, the next entry into the game
    // would reset the world again.
    TWorld::ResetIfRequested(&app_);
    EXPECT_EQ(TSession::GetWorldTicks(), 0);
    EXPECT_EQ(TSession::IsNewGameRequested(), 0);
}

// Sets `n` flower beds blossoming (state 1); the others growing.
void Blossom(int32_t n) {
    int32_t done = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TFlowerBed* bed = TMapObjects::Get(i)->As<TFlowerBed>();
        if (bed == nullptr) continue;
        // Beds are taken in object order. The rest are set to growing rather than skipped, so
        // exactly n blossom whatever they did before, or all of them when n is larger than their
        // number.
        bed->JumpTo(done < n ? kBedBlossoming : kBedGrowing);
        ++done;
    }
}

// The factor goes by steps of the count: under three beds give 0, three or four give 0.7, five or
// more give 1. Closing one of five leaves four, hence 0.7; disabling one of three leaves two,
// hence 0.
TEST_F(WorldTest, BlossomFactorCountsOpenEnabledBlossomingBeds) {
    struct Case {
        const char* name;
        int32_t blossoming;
        int32_t disableOne;  // of the blossoming beds
        int32_t closeOne;
        float factor;
    };
    const Case kCases[] = {
        {"none", 0, 0, 0, 0.0f},       {"two", 2, 0, 0, 0.0f},           {"three", 3, 0, 0, 0.7f},
        {"four", 4, 0, 0, 0.7f},       {"five", 5, 0, 0, 1.0f},          {"all seven", 7, 0, 0, 1.0f},
        {"three, one disabled", 3, 1, 0, 0.0f}, {"five, one closed", 5, 0, 1, 0.7f},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        Blossom(c.blossoming);
        // Object 91 has to be one of the first three beds in object order, since a bed that is
        // still growing would not change the count.
        if (c.disableOne) TMapObjects::FindById(91)->SetEnabled(0);
        if (c.closeOne) TMapObjects::FindById(91)->SetClosed(1);
        EXPECT_EQ(GetBlossomFactor(), c.factor) << c.name;
    }
}

// Characters of pair group 0 (types 0, 2) and group 1 (types 1, 3).
TEST_F(WorldTest, PairEventOnlyReArmsWithoutAPair) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;  // staged hired characters
        int32_t blossoming;
        int32_t drawsBeforeCountdown;  // initiator, chance
    };
    // The last column follows how far the event gets: without a candidate it draws nothing,
    // without a partner it stops after choosing the initiator, and with two beds the factor is 0,
    // so it stops at the chance.
    const Case kCases[] = {
        {"no candidate", {}, 7, 0},
        {"no partner of the other group", {0, 2, 4}, 7, 1},
        {"fewer than three beds in flower", {0, 1}, 2, 2},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        for (size_t i = 0; i < c.ids.size(); ++i) Stage(static_cast<int32_t>(i), c.ids[i], 0, 0);
        Blossom(c.blossoming);
        const uint32_t seed = 99;
        // Seeded after the staging but before the long countdown: the ticks that merely count down
        // must draw nothing, or the value expected below would be off.
        SeedGameRandom(seed);
        const int32_t before = TSession::GetPairCountdown();
        for (int32_t t = 0; t < before - 1; ++t) TSession::TickPairEvent();
        EXPECT_EQ(TSession::GetPairCountdown(), 1) << c.name;
        TSession::TickPairEvent();
        TReferenceRandom r{seed};
        for (int32_t d = 0; d < c.drawsBeforeCountdown; ++d) r.Next();
        EXPECT_EQ(TSession::GetPairCountdown(), 6000 + r.Next() % 1501) << c.name;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(TCharacters::Get(static_cast<int32_t>(i))->GetRelationState(), kRelationSingle) << c.name;
        }
    }
}

TEST_F(WorldTest, PairEventPairsAcrossGroupsWhenItsCountdownReachesZeroOrBelow) {
    // The countdown is lowered first and then tested: 1 becomes 0, 0 becomes -1 and -5 becomes -6,
    // and the event must run for all three. A test for exactly zero would miss the last two.
    for (int32_t countdown : {1, 0, -5}) {
        TWorld::NewGame();
        TCharacter* a = Stage(0, 0, 0, 0);   // group 0
        TCharacter* b = Stage(1, 2, 0, 0);   // group 0
        TCharacter* c = Stage(2, 1, 0, 0);   // group 1
        Stage(3, 3, 0, 0)->hired = 0;        // group 1, not hired
        // With b barred and slot 3 not hired, one candidate of each group remains, so the partner
        // is fixed once the initiator is known.
        b->mayPair = 0;
        Blossom(5);
        // The pair event's countdown, set through a save's row.
        TSaveArchive* archive = new TSaveArchive();
        archive->WriteInt(countdown);
        TSession::LoadPairCountdown(archive);
        delete archive;
        SeedGameRandom(5);
        TReferenceRandom r{5};
        const int32_t initiatorDraw = r.Next();
        TSession::TickPairEvent();
        // Candidates: slots 0 and 2; partners of the other group: one.
        const int32_t initiator = initiatorDraw % 2 == 0 ? 0 : 2;
        const int32_t partner = initiator == 0 ? 2 : 0;
        r.Next();  // the chance, below 1.0
        // A draw is used up even when there is a single partner to choose from, so it has to be
        // skipped here before the countdown's draw.
        r.Next();  // the partner among one
        EXPECT_EQ(TSession::GetPairCountdown(), 6000 + r.Next() % 1501) << countdown;
        EXPECT_EQ(TCharacters::Get(initiator)->GetRelationState(), kRelationThinkingOf) << countdown;
        EXPECT_EQ(TCharacters::Get(initiator)->GetPartner(), partner) << countdown;
        EXPECT_EQ(TCharacters::Get(partner)->GetRelationState(), kRelationThoughtOf) << countdown;
        EXPECT_EQ(TCharacters::Get(partner)->GetPartner(), initiator) << countdown;
        EXPECT_EQ(TCharacters::Get(partner)->relationCountdown, 4500);
        EXPECT_EQ(b->GetRelationState(), kRelationSingle);
        (void)a;
        (void)c;
    }
}

TEST_F(WorldTest, CheckerHoldsAfterTicksOfANewGame) {
    for (int32_t t = 0; t < 400; ++t) {
        Ticks(1);
        const std::vector<std::string> problems = test::CheckWorld();
        // Asserting ends the test at the first broken tick, so the message names the tick where
        // the trouble began and later ones do not bury it.
        ASSERT_TRUE(problems.empty()) << "tick " << t << test::Problems(problems);
    }
}

}  // namespace
