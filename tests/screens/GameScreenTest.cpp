// The camp screen: its tables driven in order (a call log over probe tables), the copies by the
// next state and which camp sprites reach which list, the drawing flag, the profile save and the
// autosave rules, Continue with and without a save, returning over the game, its save section
// and the camp's sections saved, loaded and saved again.
#include "screens/GameScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SaveGame.h"
#include "core/SaveArchive.h"
#include "engine/RenderList.h"
#include "script/ScenarioTable.h"
#include "script/ScreenFade.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/FlyingSprites.h"
#include "ui/MapBackground.h"
#include "ui/MapObjectViews.h"
#include "ui/MapSpots.h"
#include "ui/Selection.h"

namespace {

using screens_test::ScreenTest;

// Shared by the probe functions below, which only append to it. The tests compare the whole
// vector, so a missing, extra or swapped call shows up. A test with several parts has to clear it
// before each part.
std::vector<std::string> g_log;

// Probe rows: each logs its name (and, for passes, the list it was queued into).
template <int N>
void LogStep(TApplication*) {
    // N picks the text, so the order here must match the LogStep numbers used in the probe tables.
    // Index 3, for example, belongs to the update row that a fade suppresses.
    static const char* const kNames[] = {"init a", "init b", "update a", "update while no fade", "update b",
                                         "late", "leave a", "leave b", "teardown a", "teardown b"};
    g_log.push_back(kNames[N]);
}

// The three named lists are matched one by one. Whatever else a pass is given is logged as
// "screen".
const char* ListName(int32_t which) {
    switch (which) {
        case kWorldList: return "world";
        case kMapCopyList: return "map copy";
        case kBackdropList: return "backdrop";
        default: return "screen";
    }
}

// Pass k adds two entries out of depth order (y 20 then y 10) at x = k.
template <int K>
void LogPass(TRenderList* list, int32_t which) {
    g_log.push_back("pass " + std::to_string(K) + " " + ListName(which));
    // Static, so the surface outlives the call and an entry still in a list after the pass never
    // refers to a dead object. Each K has its own.
    static TSurface surface;
    // The larger y goes in first on purpose. An untouched pass reads back as 20, 10 and a sorted
    // one as 10, 20, so the y values alone tell whether sorting took place.
    list->AddSurface(&surface, K, 20, 0);
    list->AddSurface(&surface, K, 10, 0);
}

// A screen pass gets no list number, so the backdrop is recognised by comparing the pointer with
// the screen's own backdrop list. It adds no entries, which keeps the entry counts in the tests
// down to what the LogPass rows queued.
template <int K>
void LogScreenPass(TRenderList* list) {
    g_log.push_back("screen pass " + std::to_string(K) +
                    (list == TGameScreen::GetBackdropList() ? " backdrop" : " screen"));
}

// Changes the next state from inside the late step, when the frame has already filled its lists
// for StateGame. This is how a test gets a request that arrives too late for the normal choice of
// copies.
void RequestMessageBox(TApplication* app) {
    g_log.push_back("late asks for the message box");
    app->SetNextState(StateMessageBox);
}

// The middle row has a null function and still counts towards the table's length. It checks that
// the walk skips such a row and goes on to "init b" instead of stopping there.
const TGameStep kProbeInits[] = {{"init a", LogStep<0>, 0}, {"not built", nullptr, 0}, {"init b", LogStep<1>, 0}};
// The last field marks a row that runs only while no fade is active. Of these three, just the
// middle one drops out of the log during a fade.
const TGameStep kProbeUpdates[] = {
    {"update a", LogStep<2>, 0}, {"update while no fade", LogStep<3>, 1}, {"update b", LogStep<4>, 0}};
// The last two fields are "grouped" and "copied". A grouped pass has its own entries sorted by y,
// and a copied pass is queued again into the map copy and the backdrop when the next state wants
// them. Pass 3 is grouped but not copied, so it must turn up in the world list alone.
const TCampPass kProbePasses[] = {
    {"plain, copied", LogPass<1>, 0, 1},
    {"grouped, copied", LogPass<2>, 1, 1},
    {"not built", nullptr, 1, 1},
    {"grouped, world only", LogPass<3>, 1, 0},
};
// With the last field at 1 the pass runs a second time for the backdrop, but not for the map copy.
const TScreenPass kProbeScreenPasses[] = {{"screen only", LogScreenPass<1>, 0}, {"screen and backdrop", LogScreenPass<2>, 1}};
const TGameStep kProbeLate[] = {{"late", LogStep<5>, 0}};
const TGameStep kProbeLateRequest[] = {{"late", RequestMessageBox, 0}};
const TGameStep kProbeLeave[] = {{"leave a", LogStep<6>, 0}, {"leave b", LogStep<7>, 0}};
const TGameStep kProbeTeardown[] = {{"teardown a", LogStep<8>, 0}, {"teardown b", LogStep<9>, 0}};

// Each pointer is followed by its row count, since a bare pointer carries no length. The counts
// include the null rows (3 inits, 4 passes), so a row added above needs its number raised here
// too.
const TGameScreenTables kProbeTables = {kProbeInits,  3, kProbeUpdates,      3, kProbePasses, 4, kProbeScreenPasses, 2,
                                        kProbeLate,   1, kProbeLeave,        2, kProbeTeardown, 2};
// Same as kProbeTables except for the late row, so any difference in the log comes from the
// request made there.
const TGameScreenTables kProbeTablesLateRequest = {kProbeInits, 3, kProbeUpdates,     3, kProbePasses,   4,
                                                   kProbeScreenPasses, 2, kProbeLateRequest, 1, kProbeLeave, 2,
                                                   kProbeTeardown, 2};
// No rows at all: the screen's own logic alone.
const TGameScreenTables kEmptyTables = {};

// Lets an expected list be written in braces inside EXPECT_EQ. The preprocessor would split a bare
// braced list at its commas; the parentheses of this call protect them.
std::vector<std::string> Log(std::initializer_list<std::string> lines) { return lines; }

const TFadeParams kFade = {1, 1, 10, 10, 10, 10, 0, 0};

// A character of the camp as the storyline makes one, level 2 in its skill; its slot or none.
int32_t MakeCharacter(int32_t id, int32_t node, int32_t skill, int32_t hired) {
    // Fields not set here keep the defaults of TCharacterSpec. The caller gets the result of
    // Create and has to compare it with kNone, as a failed creation is not reported in any other
    // way.
    TCharacterSpec spec;
    spec.id = id;
    spec.startNode = node;
    spec.firstSkillType = skill;
    spec.firstSkillLevel = 2;
    spec.hired = hired;
    return TCharacters::Create(spec);
}

// Ends whatever fade runs: a scene that does not resume stops at once on Finish, leaving the
// fade idle (a Finish of a resuming scene would cover the card and brighten first).
void EndFade() {
    // Works on a copy, so kFade itself stays as the tests start it. The new scene is started first
    // and then finished, which means this can be called whether or not a fade is running; SetUp
    // and the case loops rely on that.
    TFadeParams stop = kFade;
    stop.resume = 0;
    TScreenFade::Start(stop);
    TScreenFade::Finish();
}

// The screen, world, fade, session and profile are all reached through static calls, so what one
// test changes would still be there for the next. SetUp therefore sets each of these explicitly,
// and TearDown takes the scene and the world down again.
class GameScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The screen's own workings, without the storyline's scenes moving the camera.
        scenario_ = GetScenarioTable();
        InstallScenarioTable(nullptr);
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        TWorld::NewGame();
        g_log.clear();
        // Must come before the Step below. With a reset request left over, entering the game state
        // would build a whole scene instead of doing nothing.
        TGameScreen::ClearResetRequest();
        TGameScreen::EnableDrawing();
        // A full count of 1,500 frames keeps the autosave out of tests that run only a few frames.
        // Tests about the autosave set their own counter.
        TGameScreen::SetAutosaveCounter(kAutosaveFrames);
        EndFade();
        TSession::SetWorldPaused(0);
        g_application.SetNextState(StateGame);
        g_application.Step();  // in the game state, with no scene request: the enter does nothing
    }
    void TearDown() override {
        // The scene's sprites go before the test's animation archive does.
        TGameScreen::UseTables(nullptr);
        // The main menu is one of the states that end the scene, so this Leave runs the teardown
        // rows too. The camp's own tables have to be back in place by then, or a probe table's
        // rows would run instead and the real scene would stay up.
        g_application.SetNextState(StateMainMenu);
        TGameScreen::Leave(&g_application);
        TMapBackground::Free();
        EndFade();
        TSession::SetWorldPaused(0);
        SetFastSpeed(0);
        TWorld::Clear();
        InstallScenarioTable(scenario_);
        ScreenTest::TearDown();
    }
    // Holds the table that SetUp removed, so that TearDown can install it again. The fixture does
    // not own it.
    const TScenarioTable* scenario_ = nullptr;
    // The "0" is the folder of profile 0, the one SetUp names and selects.
    std::string SaveFile(const char* name) const { return ProgramFolder() + "/0/" + name; }
    // A new or continued game's enter, as the main menu asks for it.
    void EnterNewScene() {
        // The request comes first because Enter builds a scene only when one was asked for.
        // Without it Enter is the return from a state over the game and leaves camera and counters
        // alone.
        TGameScreen::RequestReset();
        TGameScreen::Enter(&g_application);
    }
    // One screen frame with the next state as given.
    void FrameWithNext(int32_t next) {
        // Frame is called directly and not through Step, so the next state only influences what
        // this frame prepares and no switch takes place. Setting StateGame again afterwards keeps
        // a later Step in the game, and also wipes a state requested during the frame.
        g_application.SetNextState(next);
        TGameScreen::Frame(&g_application);
        g_application.SetNextState(StateGame);
    }
};

// Follows one scene through enter, three kinds of frame and both kinds of leave, with the log
// cleared between them. Because the whole log is compared, it fixes the order across tables as
// well as inside each: updates, passes, screen passes, then the late row.
TEST_F(GameScreenTest, OneCallLogOverTheTables) {
    TGameScreen::UseTables(&kProbeTables);
    EnterNewScene();
    EXPECT_EQ(g_log, Log({"init a", "init b"})) << "rows without a function are passed over";

    g_log.clear();
    FrameWithNext(StateGame);
    EXPECT_EQ(g_log, Log({"update a", "update while no fade", "update b", "pass 1 world", "pass 2 world", "pass 3 world",
                          "screen pass 1 screen", "screen pass 2 screen", "late"}))
        << "an ordinary frame fills the world and screen lists only";

    g_log.clear();
    TScreenFade::Start(kFade);
    TScreenFade::Step();  // the game sees a fade one step after it began
    FrameWithNext(StateInGameMenu);
    // Each pass goes to all its lists before the next pass starts, the world list first. Pass 3 is
    // not marked as copied and so has no backdrop line, and the flagged update row is gone because
    // of the fade.
    EXPECT_EQ(g_log, Log({"update a", "update b", "pass 1 world", "pass 1 backdrop", "pass 2 world", "pass 2 backdrop",
                          "pass 3 world", "screen pass 1 screen", "screen pass 2 screen", "screen pass 2 backdrop",
                          "late"}))
        << "during a fade, a state over the game: the backdrop copy";
    EndFade();

    g_log.clear();
    FrameWithNext(StateMap);
    EXPECT_EQ(g_log, Log({"update a", "update while no fade", "update b", "pass 1 world", "pass 1 map copy",
                          "pass 1 backdrop", "pass 2 world", "pass 2 map copy", "pass 2 backdrop", "pass 3 world",
                          "screen pass 1 screen", "screen pass 2 screen", "screen pass 2 backdrop", "late"}))
        << "the camp map: the map copy and then the backdrop";

    g_log.clear();
    g_application.SetNextState(StateJournal);
    TGameScreen::Leave(&g_application);
    EXPECT_EQ(g_log, Log({"leave a", "leave b"})) << "toward a state over the game the scene stays";
    // These states end the scene, so the teardown rows must follow the leave rows. The probe rows
    // only log, which is why Leave can be repeated here without entering again.
    const int32_t kEnds[] = {StateQuit, StateMainMenu, StateCredits};
    for (int32_t next : kEnds) {
        g_log.clear();
        g_application.SetNextState(next);
        TGameScreen::Leave(&g_application);
        EXPECT_EQ(g_log, Log({"leave a", "leave b", "teardown a", "teardown b"})) << "toward " << next;
    }
    g_application.SetNextState(StateGame);
}

TEST_F(GameScreenTest, GroupedPassesAreDepthSortedAndPlainOnesKeepTheirOrder) {
    TGameScreen::UseTables(&kProbeTables);
    // The message box wants a backdrop but no map copy, so one frame gives a list with all passes,
    // one with the copied passes only and one that must stay empty.
    FrameWithNext(StateMessageBox);
    struct Case {
        const char* name;
        TRenderList* list;
        std::vector<int32_t> ys;  // entry order
    };
    // Passes 2 and 3 are each sorted by themselves: the world list ends in 10, 20, 10, 20. Had
    // they been sorted as one group it would end in 10, 10, 20, 20, and a sort reaching back into
    // pass 1 would disturb the leading 20, 10.
    const Case kCases[] = {
        {"world: pass 1 as queued, passes 2 and 3 sorted", TGameScreen::GetWorldList(), {20, 10, 10, 20, 10, 20}},
        {"backdrop: pass 1 as queued, pass 2 sorted, no pass 3", TGameScreen::GetBackdropList(), {20, 10, 10, 20}},
        {"map copy: not filled for the message box", TGameScreen::GetMapCopyList(), {}},
    };
    for (const Case& c : kCases) {
        std::vector<int32_t> ys;
        for (int32_t i = 0; i < c.list->GetCount(); ++i) ys.push_back(c.list->GetEntry(i).y);
        EXPECT_EQ(ys, c.ys) << c.name;
    }
    // A group still open here would let entries queued later be sorted together with those of pass
    // 3.
    EXPECT_EQ(TGameScreen::GetWorldList()->GetGroupStart(), kNone) << "no group left open";
}

TEST_F(GameScreenTest, TheNextStateDecidesTheCopies) {
    struct Case {
        const char* name;
        int32_t next;
        bool backdrop, mapCopy;
    };
    // Only the camp map wants both copies. The states that leave the game for good, the game
    // itself and the options want neither, and they stand after the camp map so that flags left
    // set by an earlier frame would be caught.
    const Case kCases[] = {
        {"message box", StateMessageBox, true, false},   {"in-game menu", StateInGameMenu, true, false},
        {"word riddles", StateWordRiddles, true, false}, {"shuffle", StateShuffle, true, false},
        {"mirrors", StateMirrors, true, false},          {"overlay 6", StateOverlay6, true, false},
        {"overlay 10", StateOverlay10, true, false},     {"overlay 11", StateOverlay11, true, false},
        {"journal", StateJournal, true, false},          {"overlay 13", StateOverlay13, true, false},
        {"overlay 21", StateOverlay21, true, false},     {"text input", StateTextInput, true, false},
        {"camp map", StateMap, true, true},              {"the game itself", StateGame, false, false},
        {"main menu", StateMainMenu, false, false},      {"quit", StateQuit, false, false},
        {"credits", StateCredits, false, false},         {"options", StateOptions, false, false},
    };
    // With no rows nothing is queued, so the filled flags checked below follow from the next state
    // alone and not from a list having entries.
    TGameScreen::UseTables(&kEmptyTables);
    for (const Case& c : kCases) {
        // The rule is checked twice: as a plain question about a state, and through the flags a
        // real frame leaves behind. The two must agree for each state.
        EXPECT_EQ(TGameScreen::WantsBackdrop(c.next), c.backdrop) << c.name;
        EXPECT_EQ(TGameScreen::WantsMapCopy(c.next), c.mapCopy) << c.name;
        FrameWithNext(c.next);
        EXPECT_EQ(TGameScreen::IsBackdropFilled() != 0, c.backdrop) << c.name;
        EXPECT_EQ(TGameScreen::IsMapCopyFilled() != 0, c.mapCopy) << c.name;
    }
}

TEST_F(GameScreenTest, AStateAskedForAfterTheListsWereFilledStillGetsItsBackdrop) {
    TGameScreen::UseTables(&kProbeTablesLateRequest);
    FrameWithNext(StateGame);
    // The lines after the request are the point. The backdrop is made up for in the same frame, by
    // the copied passes only, while the world and screen lists are not filled a second time.
    EXPECT_EQ(g_log, Log({"update a", "update while no fade", "update b", "pass 1 world", "pass 2 world", "pass 3 world",
                          "screen pass 1 screen", "screen pass 2 screen", "late asks for the message box",
                          "pass 1 backdrop", "pass 2 backdrop", "screen pass 2 backdrop"}));
    EXPECT_EQ(TGameScreen::IsBackdropFilled(), 1);
    // Two copied passes with two entries each. A backdrop filled twice would hold 8.
    EXPECT_EQ(TGameScreen::GetBackdropList()->GetCount(), 4);
}

TEST_F(GameScreenTest, OnlyTheDrawingFlagPresents) {
    TGameScreen::UseTables(&kEmptyTables);
    // The present count keeps running across tests, so only differences from this value mean
    // anything.
    const int32_t before = TVideo::GetPresentCount();
    TGameScreen::DisableDrawing();
    TGameScreen::Frame(&g_application);
    EXPECT_EQ(TVideo::GetPresentCount(), before) << "undrawn pass";
    TGameScreen::EnableDrawing();
    TGameScreen::Frame(&g_application);
    EXPECT_EQ(TVideo::GetPresentCount(), before + 1);
    // The view origin follows the camera in either case.
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCamera::SetX(300);
    TCamera::SetY(400);
    // Drawing is switched off again to show that an undrawn pass still moves the view origin. Only
    // the presenting depends on the flag.
    TGameScreen::DisableDrawing();
    TGameScreen::Frame(&g_application);
    EXPECT_EQ(TVideo::GetViewOriginX(), 300);
    EXPECT_EQ(TVideo::GetViewOriginY(), 400);
    TGameScreen::EnableDrawing();
}

TEST_F(GameScreenTest, TheFirstFrameOfAGameWritesTheProfileSave) {
    TGameScreen::UseTables(&kEmptyTables);
    EnterNewScene();
    // Enter only marks the save as due. The file appears with the first frame, which also clears
    // the mark.
    EXPECT_EQ(TGameScreen::GetProfileSavePending(), 1);
    EXPECT_FALSE(test::Exists(SaveFile("profile.dat")));
    TGameScreen::Frame(&g_application);
    EXPECT_TRUE(test::Exists(SaveFile("profile.dat")));
    EXPECT_EQ(TGameScreen::GetProfileSavePending(), 0);
    // It stores the pending flag as 1: continuing from it writes it again on the first frame.
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    ASSERT_TRUE(TSaveGame::Load(&g_application));
    TSaveGame::FreeStream();
    EXPECT_EQ(TGameScreen::GetProfileSavePending(), 1);
    // Later frames write nothing more.
    TGameScreen::Frame(&g_application);
    // The frame before this used up the pending flag that came back with the load. The file is
    // then replaced by a marker text, so a further write by any of the next five frames would be
    // seen as lost "gone".
    test::WriteFile(SaveFile("profile.dat"), "gone");
    for (int i = 0; i < 5; ++i) TGameScreen::Frame(&g_application);
    EXPECT_EQ(test::ReadFile(SaveFile("profile.dat")), "gone");
    // A save that cannot be opened (the profile's folder is a file) is given up all the same.
    EnterNewScene();
    // With a plain file in the folder's place the save cannot be opened. The pending flag must
    // drop to 0 even so, or each following frame would try again. The folder is made anew at the
    // end for whatever still needs it.
    const std::string folder = ProgramFolder() + "/0";
    std::filesystem::remove_all(folder);
    test::WriteFile(folder, "not a folder");
    TGameScreen::Frame(&g_application);
    EXPECT_EQ(TGameScreen::GetProfileSavePending(), 0);
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
}

TEST_F(GameScreenTest, TheAutosaveCountsPlayWithoutPauseOrFade) {
    TGameScreen::UseTables(&kEmptyTables);
    struct Case {
        const char* name;
        int32_t counter;   // before the frame
        bool paused, fade;
        int32_t after;
        bool writes;
    };
    // The counter drops by one and the save is written when it reaches 0: 1500 becomes 1499, while
    // 1 becomes 0, writes and starts again at 1500. A pause or a fade does not freeze the count
    // but puts it to 0 without writing, so 700 becomes 0 and the save falls due on the first free
    // frame.
    const Case kCases[] = {
        {"counting down", 1500, false, false, 1499, false},
        {"the last frame writes and starts again", 1, false, false, 1500, true},
        {"a counter already at 0 writes at once", 0, false, false, 1500, true},
        {"the world held by a scene: held at 0", 700, true, false, 0, false},
        {"a fade: held at 0", 700, false, true, 0, false},
        {"both", 1, true, true, 0, false},
    };
    for (const Case& c : kCases) {
        // Files of the previous case have to go first, since the check below only asks whether
        // autosave0.dat exists.
        TSaveGame::DeleteAll();
        TGameScreen::SetAutosaveCounter(c.counter);
        TSession::SetWorldPaused(c.paused ? 1 : 0);
        if (c.fade) {
            TScreenFade::Start(kFade);
            TScreenFade::Step();  // the game sees a fade one step after it began
        }
        TGameScreen::Frame(&g_application);
        EXPECT_EQ(TGameScreen::GetAutosaveCounter(), c.after) << c.name;
        EXPECT_EQ(test::Exists(SaveFile("autosave0.dat")), c.writes) << c.name;
        EndFade();
        TSession::SetWorldPaused(0);
    }
    // After a scene the first frame writes, then every 1,500 frames; a new game's enter keeps the
    // counter.
    TSaveGame::DeleteAll();
    // One paused frame brings the counter to 0. Entering a new scene must leave it there, so the
    // very first frame afterwards writes autosave0.dat and sets the counter to 1500.
    TSession::SetWorldPaused(1);
    TGameScreen::Frame(&g_application);
    TSession::SetWorldPaused(0);
    EnterNewScene();
    EXPECT_EQ(TGameScreen::GetAutosaveCounter(), 0);
    TGameScreen::Frame(&g_application);
    EXPECT_TRUE(test::Exists(SaveFile("autosave0.dat")));
    TGameScreen::DisableDrawing();
    // These 1,499 frames take the counter from 1500 to 1, one short of a save; the single frame
    // after the loop writes it. They run undrawn, as the countdown does not depend on drawing.
    for (int i = 0; i < 1499; ++i) TGameScreen::Frame(&g_application);
    TGameScreen::EnableDrawing();
    EXPECT_FALSE(test::Exists(SaveFile("autosave1.dat")));
    TGameScreen::Frame(&g_application);
    EXPECT_TRUE(test::Exists(SaveFile("autosave1.dat"))) << "the second autosave rotates the first";
}

TEST_F(GameScreenTest, BothPassesOfAFastStepCountAndOnlyTheFirstDraws) {
    TGameScreen::UseTables(&kEmptyTables);
    SetFastSpeed(1);
    TGameScreen::SetAutosaveCounter(10);
    const int32_t presents = TVideo::GetPresentCount();
    g_application.Step();
    // One fast step runs the frame twice, so 10 becomes 8, yet the present count rises by one
    // only. Drawing is off just for the second pass and must be on again when the step ends.
    EXPECT_EQ(TGameScreen::GetAutosaveCounter(), 8);
    EXPECT_EQ(TVideo::GetPresentCount(), presents + 1);
    EXPECT_EQ(TGameScreen::IsDrawingEnabled(), 1);
    // The autosave can fall in the second, undrawn pass.
    TGameScreen::SetAutosaveCounter(2);
    g_application.Step();
    EXPECT_TRUE(test::Exists(SaveFile("autosave0.dat")));
    EXPECT_EQ(TGameScreen::GetAutosaveCounter(), kAutosaveFrames);
}

TEST_F(GameScreenTest, ReturningOverTheGameRebuildsNothing) {
    TGameScreen::UseTables(nullptr);
    EnterNewScene();
    EXPECT_EQ(TCamera::GetX(), kCampStartX);
    EXPECT_EQ(TCamera::GetY(), kCampStartY);
    // Uses up the profile save that the enter made due. A pending flag of 1 inside the loop could
    // then only come from a scene being built again.
    TGameScreen::Frame(&g_application);
    // This camera position and the counter of 321 are values a fresh scene would not have, since
    // its camera starts at x 88. They survive the loop only if Enter leaves the scene alone.
    TCamera::SetX(1000);
    TGameScreen::SetAutosaveCounter(321);
    const int32_t kOver[] = {StateInGameMenu, StateJournal, StateMap, StateWordRiddles, StateMessageBox};
    for (int32_t over : kOver) {
        g_application.SetNextState(over);
        TGameScreen::Leave(&g_application);
        g_application.SetNextState(StateGame);
        TGameScreen::Enter(&g_application);
        EXPECT_EQ(TCamera::GetX(), 1000) << over;
        EXPECT_EQ(TGameScreen::GetAutosaveCounter(), 321) << over;
        EXPECT_EQ(TGameScreen::GetProfileSavePending(), 0) << over;
    }
}

TEST_F(GameScreenTest, TheSceneStartsTheCampAtItsStartPoint) {
    TGameScreen::UseTables(nullptr);
    // Set before the enter so that the 0 expected below shows the scene switching it off, and not
    // merely a value that was 0 all along.
    SetFastSpeed(1);
    EnterNewScene();
    EXPECT_EQ(TCamera::GetMapWidth(), 3263);
    EXPECT_EQ(TCamera::GetMapHeight(), 3720);
    EXPECT_EQ(TCamera::GetMaxX(), 3263);
    EXPECT_EQ(TCamera::GetMaxY(), 3720);
    EXPECT_EQ(TCamera::GetX(), 88);
    EXPECT_EQ(TCamera::GetY(), 216);
    EXPECT_EQ(GetFastSpeed(), 0);
    EXPECT_EQ(TMusic::GetCurrent(), 1) << "the in-game playlist";
    // The camp map never shows the glints; 933 stays.
    for (int32_t id = 929; id <= 940; ++id)
        EXPECT_EQ(TGameScreen::GetMapCopyList()->IsHidden(id), id == 933 ? 0 : 1) << id;
    // Hiding belongs to each list separately: 930 is hidden in the map copy and still shows in the
    // world list.
    EXPECT_EQ(TGameScreen::GetWorldList()->IsHidden(930), 0);
}

TEST_F(GameScreenTest, WhichPassesReachWhichList) {
    TGameScreen::UseTables(nullptr);
    EnterNewScene();
    TFlyingSprites::Start();
    // The camp map is the one next state that fills the world list, the map copy and the backdrop
    // in a single frame, so all three can be compared for the same scene.
    FrameWithNext(StateMap);
    auto holds = [](TRenderList* list, int32_t animation) {
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (list->GetEntry(i).animationId == animation) return true;
        return false;
    };
    struct Case {
        const char* name;
        int32_t animation;
        bool world, mapCopy, backdrop;
    };
    // Each row takes one animation as a sign that its pass ran for a list. The birds are the
    // counterexample: present in the world list, absent from both copies.
    const Case kCases[] = {
        {"the ground, copied", kFirstGroundTileAnimation, true, true, true},
        {"back scenery, copied", 881, true, true, true},
        {"sorted scenery, copied", 211, true, true, true},
        {"front scenery, copied", 1272, true, true, true},
        {"the birds, the world list only", kFlyingSpriteAnimation, true, false, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(holds(TGameScreen::GetWorldList(), c.animation), c.world) << c.name;
        EXPECT_EQ(holds(TGameScreen::GetMapCopyList(), c.animation), c.mapCopy) << c.name;
        EXPECT_EQ(holds(TGameScreen::GetBackdropList(), c.animation), c.backdrop) << c.name;
    }
    TFlyingSprites::Stop();
}

// The camp's sprites that only some lists get: the glint of a discovered site's find never in
// the map copy, the carried character last in the world list and in no copy, the selection
// ring nowhere while a fade runs.
TEST_F(GameScreenTest, GlintsTheCarriedCharacterAndTheRingByList) {
    TGameScreen::UseTables(nullptr);
    EnterNewScene();
    ASSERT_NE(MakeCharacter(1, 107, kSkillSurveying, 1), kNone);
    ASSERT_NE(MakeCharacter(2, 108, kSkillSurveying, 1), kNone);
    TMapObjects::Get(0)->GetDigSite()->SetDiscovered(1, kDiscoveredByLooking);
    TSelection::SetSelected(0);
    // A few steps of the game: the characters start, the avatars attach, the glint starts.
    for (int frame = 0; frame < 5; ++frame) g_application.Step();

    // Where the character's picture is in the list: its index, kNone when absent.
    auto indexOf = [](TRenderList* list, const TAvatar* a) {
        // An entry does not say whose picture it is, so it is matched by animation and exact
        // position. The two characters start at different nodes, which keeps them apart even when
        // they show the same animation.
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const TRenderEntry& e = list->GetEntry(i);
            if (e.animationId == a->sprite.GetAnimationId() && e.x == a->position.x && e.y == a->position.y) return i;
        }
        return kNone;
    };
    auto holds = [](TRenderList* list, int32_t animation) {
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (list->GetEntry(i).animationId == animation) return true;
        return false;
    };
    const int32_t glint = TMapObjectViews::Get(0)->overlay.GetAnimationId();
    ASSERT_NE(glint, kNone) << "a discovered site shows its find's glint";

    struct Case {
        const char* name;
        bool picking, fade;
        int32_t next;
        bool ringInWorld, ringInCopies;
    };
    // The two conditions are crossed. Carrying keeps the ring out of the copies but not off the
    // camp, and a fade removes it from every list. The fade cases use the in-game menu, so for
    // them the copy that gets filled is the backdrop.
    const Case kCases[] = {
        {"selected: the ring in every list", false, false, StateMap, true, true},
        {"carried: the ring on the camp only", true, false, StateMap, true, false},
        {"selected during a fade: no ring", false, true, StateInGameMenu, false, false},
        {"carried during a fade: no ring", true, true, StateInGameMenu, false, false},
    };
    for (const Case& c : kCases) {
        if (c.picking) TSelection::StartPicking();
        if (c.fade) {
            TScreenFade::Start(kFade);
            TScreenFade::Step();
        }
        FrameWithNext(c.next);
        TRenderList* world = TGameScreen::GetWorldList();
        // For the camp map this is the map copy, and the backdrop is checked separately below.
        // Otherwise the map copy is not filled and the backdrop stands in for it.
        TRenderList* copy = c.next == StateMap ? TGameScreen::GetMapCopyList() : TGameScreen::GetBackdropList();
        EXPECT_EQ(holds(world, kSelectionRingAnimation), c.ringInWorld) << c.name;
        EXPECT_EQ(holds(copy, kSelectionRingAnimation), c.ringInCopies) << c.name;
        EXPECT_EQ(holds(TGameScreen::GetBackdropList(), kSelectionRingAnimation), c.ringInCopies) << c.name;
        EXPECT_TRUE(holds(world, glint)) << c.name;
        if (c.next == StateMap) {
            EXPECT_FALSE(holds(TGameScreen::GetMapCopyList(), glint)) << c.name;
        }
        EXPECT_TRUE(holds(TGameScreen::GetBackdropList(), glint)) << c.name << ": the backdrop keeps the glints";

        // Character 0 is the selected one. It is looked up under this name in the cases without a
        // carry too, where it must be drawn and copied like anyone else.
        const TAvatar* carried = TAvatars::Get(0);
        const TAvatar* other = TAvatars::Get(1);
        const int32_t at = indexOf(world, carried);
        ASSERT_NE(at, kNone) << c.name;
        ASSERT_NE(indexOf(world, other), kNone) << c.name;
        if (c.picking) {
            EXPECT_GT(at, indexOf(world, other)) << c.name;
            // After it only what the carry pass adds for it: its icons, its balloon, the marker.
            for (int32_t i = at + 1; i < world->GetCount(); ++i)
                EXPECT_NE(world->GetEntry(i).flags, 1) << c.name << ": no other figure after the carried one";
            EXPECT_EQ(indexOf(copy, carried), kNone) << c.name << ": the carried character is in no copy";
            EXPECT_EQ(indexOf(TGameScreen::GetBackdropList(), carried), kNone) << c.name;
        } else {
            EXPECT_NE(indexOf(copy, carried), kNone) << c.name << ": a character standing is copied";
        }
        EXPECT_NE(indexOf(copy, other), kNone) << c.name;
        // Ends the carry without giving a target. The cases share one scene, so the next one would
        // otherwise start with character 0 still carried.
        if (c.picking) TSelection::OrderSelected(kNone, kNone, kNone);
        if (c.fade) EndFade();
    }
}

// The game's sections of a camp in play: a crew, the dog, balloons of every owner kind with a
// freed slot between them, a selection, a facing, map spots and a pan half done. Saved, loaded
// over another view of the same camp and saved again, they give the same bytes.
TEST_F(GameScreenTest, TheCampsSectionsSaveLoadAndSaveTheSameBytes) {
    TGameScreen::UseTables(nullptr);
    EnterNewScene();
    const int32_t kNodes[] = {107, 108, 82};
    // Ids 1 to 3 with skill types 0 to 2. The third character is left unhired so that both kinds
    // are in the save.
    for (int32_t k = 0; k < 3; ++k) ASSERT_NE(MakeCharacter(k + 1, kNodes[k], k, k != 2 ? 1 : 0), kNone);
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.startNode = 107;
    ASSERT_NE(TWalkers::Spawn(dog), kNone);
    for (int frame = 0; frame < 20; ++frame) g_application.Step();
    TBalloons::ShowForCharacter(0, GetThoughtTextId(4), kNone);
    TBalloons::ShowAtPoint(1500, 2900, GetThoughtTextId(7), kNone);
    TBalloons::ShowForWalker(0, GetThoughtTextId(1), 40);
    TBalloons::ShowAtNode(108, GetThoughtTextId(12), kNone);
    // Removes the second of the four balloons. The gap has to come through the save: the later
    // ones must still be found and this one must not come back.
    TBalloons::HideAtPoint(1500, 2900);
    TSelection::SetSelected(1);
    TAvatars::SetFacing(0, 6);
    TMapSpots::Add(1700, 3100);
    TMapSpots::Add(1750, 3180);
    TCamera::SetX(1000);
    TCamera::SetY(2400);
    TCamera::StartPan(1900, 3300, 10.0f);
    for (int frame = 0; frame < 3; ++frame) g_application.Step();
    // An assertion and not a mere expectation: with the pan already over, the test would pass
    // without ever saving one.
    ASSERT_EQ(TCamera::IsPanning(), 1) << "saved mid-pan";

    auto save = [] {
        std::unique_ptr<TSaveArchive> a(new TSaveArchive());
        TSaveGame::SaveWorld(a.get());
        // The string is built with an explicit length, so zero bytes do not cut it short and two
        // saves can be compared with ==.
        return std::string(reinterpret_cast<const char*>(a->GetData()), static_cast<size_t>(a->GetSize()));
    };
    const std::string first = save();
    // Taken now because the reset below moves the camera, and these are the values the load has to
    // bring back.
    const int32_t x = TCamera::GetX(), y = TCamera::GetY();

    // Another view of the same camp: nobody selected, no balloons or spots, the camera at its
    // start with no pan (the map's size is the scene's and stays).
    TSelection::Reset();
    TBalloons::Clear();
    TMapSpots::Clear();
    TAvatars::SetFacing(0, kNone);
    const int32_t width = TCamera::GetMapWidth(), height = TCamera::GetMapHeight();
    TCamera::Reset();
    TCamera::SetMapWidth(width);
    TCamera::SetMapHeight(height);
    std::unique_ptr<TSaveArchive> b(new TSaveArchive());
    b->Assign(first.data(), static_cast<int32_t>(first.size()));
    TSaveGame::LoadWorld(b.get());
    ASSERT_FALSE(b->IsDamaged());
    // Everything written has also been read. A section that took fewer or more values than it
    // saved would end elsewhere or throw the following sections out of step.
    EXPECT_EQ(b->GetReadPos(), b->GetSize());
    // Equal bytes cover every saved field at once, but not something that neither the save nor the
    // load handles. The single checks below ask the game itself for that reason.
    EXPECT_EQ(save(), first);
    EXPECT_EQ(TCamera::GetX(), x);
    EXPECT_EQ(TCamera::GetY(), y);
    EXPECT_EQ(TCamera::IsPanning(), 1);
    EXPECT_EQ(TSelection::GetSelected(), 1);
    EXPECT_EQ(TMapSpots::Count(), 2);
    EXPECT_EQ(TBalloons::HasCharacterBalloon(0), 1);
    EXPECT_NE(TBalloons::Find(kBalloonOfWalker, 0, 0, 0), kNone);
    EXPECT_EQ(TBalloons::Find(kBalloonAtPoint, -1, 1500, 2900), kNone);
}

TEST_F(GameScreenTest, ContinueLaysTheNewestSaveOverTheNewWorld) {
    TGameScreen::UseTables(nullptr);
    // A game whose camera stands elsewhere, saved.
    EnterNewScene();
    // Far from the start point 88, 216, so the camera position tells below whether the save or the
    // new world won.
    TCamera::SetX(1500);
    TCamera::SetY(2000);
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    ASSERT_TRUE(TSaveGame::Save(&g_application));
    TSaveGame::FreeStream();

    struct Case {
        const char* name;
        const char* file;  // what profile.dat holds; null: no save at all
        int32_t x, y;      // the camera afterwards
        int32_t pending;   // profile save on the first frame
    };
    // Kept in memory because each case deletes all saves and then writes the file it needs.
    const std::string saved = test::ReadFile(SaveFile("profile.dat"));
    // The same file with a current state past the state table (payload offset 12) and a CRC
    // that fits it: valid as a file, refused by the load.
    std::string damaged = saved;
    // Has to be changed before the CRC is worked out below, as the payload is part of it. With the
    // old CRC the file would fail as a container and never reach the check of the state.
    damaged[kSaveContainerHeaderBytes + 12] = 26;
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(damaged.data());
        const uint32_t n = static_cast<uint32_t>(damaged.size() - kSaveContainerHeaderBytes);
        // The sum is chained over three pieces, each call going on from the previous result: bytes
        // 0 to 7, bytes 44 to 47, then the payload. The CRC's own field, bytes 48 to 55, is not
        // part of it.
        uint64_t crc = TSaveGame::Crc64(bytes, 8, 0);
        crc = TSaveGame::Crc64(bytes + 44, 4, crc);
        crc = TSaveGame::Crc64(bytes + kSaveContainerHeaderBytes, static_cast<int32_t>(n), crc);
        // Stored with the lowest byte first: i = 0 puts bits 0 to 7 at offset 48, and i = 7 puts
        // the top byte at 55.
        for (int i = 0; i < 8; ++i) damaged[48 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
    }
    // Pending stays 1 with no save, as in any new game, and is 1 after a good load because the
    // file stores it so. A refused load leaves the new world standing but drops the flag, since
    // the first frame would otherwise replace the player's file.
    const Case kCases[] = {
        {"a save", "saved", 1500, 2000, 1},
        {"no save", nullptr, 88, 216, 1},
        {"a save the load refuses: no profile save over it", "damaged", 88, 216, 0},
    };
    for (const Case& c : kCases) {
        TSaveGame::DeleteAll();
        if (c.file) test::WriteFile(SaveFile("profile.dat"), std::string(c.file) == "saved" ? saved : damaged);
        g_application.SetContinueFlag(1);
        // Any state other than the game would do here. It makes the check for StateGame below show
        // that the continue path sets the next state itself.
        g_application.SetNextState(StateReserved15);
        EnterNewScene();
        EXPECT_EQ(TCamera::GetX(), c.x) << c.name;
        EXPECT_EQ(TCamera::GetY(), c.y) << c.name;
        EXPECT_EQ(g_application.GetNextState(), StateGame) << c.name;
        EXPECT_EQ(g_application.GetContinueFlag(), 0) << c.name;
        EXPECT_EQ(TGameScreen::GetProfileSavePending(), c.pending) << c.name;
        EXPECT_EQ(TSaveGame::GetArchive(), nullptr) << c.name << ": the stream is freed";
        if (c.file && std::string(c.file) == "damaged") {
            // The frame that would normally write the profile save runs here, and the damaged file
            // must come out byte for byte the same.
            TGameScreen::Frame(&g_application);
            EXPECT_EQ(test::ReadFile(SaveFile("profile.dat")), damaged) << c.name << ": the file is left as it is";
        }
    }
}

TEST_F(GameScreenTest, TheSectionRoundTripsAndRefusesWhatItCannotUse) {
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    SetFastSpeed(1);
    TGameScreen::DisableDrawing();
    EnterNewScene();  // pending 1
    // Entering the scene has just switched fast speed off, so it is set again to get a 1 into the
    // section.
    SetFastSpeed(1);
    TGameScreen::Save(a.get());
    // Four 4-byte values in the order version, drawing flag, pending flag, fast speed.
    ASSERT_EQ(a->GetSize(), 16);
    TGameScreen::EnableDrawing();
    // All three settings are turned to the opposite of what was saved, so the load alone can
    // account for the values found afterwards.
    TGameScreen::DropProfileSave();
    SetFastSpeed(0);
    TGameScreen::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TGameScreen::IsDrawingEnabled(), 0);
    EXPECT_EQ(TGameScreen::GetProfileSavePending(), 1);
    EXPECT_EQ(GetFastSpeed(), 1);
    TGameScreen::EnableDrawing();

    struct Case {
        const char* name;
        std::vector<int32_t> words;
        bool damaged;
        int32_t fast;  // afterwards (0 before)
    };
    // The words stand in the order they are read. Versions 1 and 2 are accepted and the flags may
    // only be 0 or 1. Each refused row ends in a fast-speed word of 1 while 0 is expected
    // afterwards: a section found damaged must not change the setting.
    const Case kCases[] = {
        {"version 1 holds no fast-speed flag", {1, 1, 0}, false, 0},
        {"version 2 sets it", {2, 1, 0, 1}, false, 1},
        {"version 3", {3, 1, 0, 1}, true, 0},
        {"version 0", {0, 1, 0, 1}, true, 0},
        {"drawing flag 2", {2, 2, 0, 1}, true, 0},
        {"pending flag -1", {2, 1, -1, 1}, true, 0},
    };
    for (const Case& c : kCases) {
        std::unique_ptr<TSaveArchive> b(new TSaveArchive());
        for (int32_t w : c.words) b->WriteInt(w);
        SetFastSpeed(0);
        TGameScreen::Load(b.get());
        EXPECT_EQ(b->IsDamaged(), c.damaged) << c.name;
        EXPECT_EQ(GetFastSpeed(), c.fast) << c.name;
        // Only an accepted section has to be read to its end, which is 12 bytes for version 1 and
        // 16 for version 2. Where a refused one stops is left open.
        EXPECT_EQ(b->GetReadPos(), c.damaged ? b->GetReadPos() : b->GetSize()) << c.name;
    }
    // Accepted sections bring their own drawing flag, so it is set explicitly before the fixture
    // is taken down.
    TGameScreen::EnableDrawing();
}

}  // namespace
