// The flow actions on the game's tables: state requests, script control, no-ops and the waits on
// the application's own states.
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "script/ScriptStore.h"
#include "sim/Session.h"
#include "sim/World.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs small scripts against a bare TApplication and checks how far they get in a frame. A test
// fills TScriptStore through ResetWith, then one call of RunAll stands for one frame, after which
// the script is looked up by its key and the application's current and next state are read. AppIn
// requests a state and switches at once, so both states agree before a script runs. The script
// store, the session and the world are reached through static calls and outlive a test, so a test
// has to put back what it changes there.
TApplication* AppIn(TApplication* app, int32_t state) {
    app->SetNextState(state);
    app->SwitchState();
    return app;
}

// A wait {frames, state, count-in-pause} alone in its script, run frame by frame: the frame
// (from 1) in which it is done, 0 when not within the frames run.
struct TWaitRun {
    // With countInPause 1 the frames of a paused world count towards the wait, with 0 they do not.
    int32_t frames, state, countInPause;
    // kNoAppState leaves the application unswitched, so the wait runs with no current state to
    // compare.
    int32_t appState;
    bool paused;
};
// Returns the number of the first RunAll after which script 200 is finished. The midway hook runs
// before the RunAll of frame limit / 2, so that frame already sees its change. With a limit of 100
// and a wait of 20 that can count only from then on, frames 50 to 69 count and the result is 69.
int32_t FrameWaitEnds(const TWaitRun& w, int32_t limit, void (*midway)(TApplication*) = nullptr) {
    static TWaitRun s_wait;
    // The builder lambda captures nothing and can read the wait only from a static. It is assigned
    // in a statement of its own because an initialiser would run for the first call only.
    s_wait = w;
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(200);
        TScriptStore::AddAction(kActionWait, {s_wait.frames, s_wait.state, s_wait.countInPause});
        TScriptStore::EndScript();
    });
    TApplication app;  // in no state until it switches
    if (w.appState != kNoAppState) AppIn(&app, w.appState);
    TSession::SetWorldPaused(w.paused ? 1 : 0);
    int32_t ended = 0;
    for (int32_t f = 1; f <= limit && !ended; ++f) {
        if (midway && f == limit / 2) midway(&app);
        TScriptStore::RunAll(0, &app);
        if (TScriptStore::IsFinished(200)) ended = f;
    }
    // The pause belongs to the session, not to the local application, so a paused case would
    // otherwise leak into whatever runs next.
    TSession::SetWorldPaused(0);
    TScriptStore::Clear();
    return ended;
}

TEST(FlowActions, WaitsCountTheirFramesInTheirState) {
    struct Case {
        const char* name;
        TWaitRun wait;
        int32_t endsIn;  // frame, 0: not within 100 frames
    };
    // The starting frame counts, so a wait of 2 uses frames 1 and 2 and ends in 2. A length of 0
    // ends in frame 1 even in the wrong state and with the world paused: the length decides before
    // state and pause do.
    const Case kCases[] = {
        {"1 frame ends in the frame it starts", {1, StateGame, 1, StateGame, false}, 1},
        {"2 frames end one frame later", {2, StateGame, 1, StateGame, false}, 2},
        {"0 frames end at once", {0, StateGame, 1, StateGame, false}, 1},
        {"-5 frames end at once", {-5, StateGame, 1, StateGame, false}, 1},
        {"0 frames in another state end at once", {0, StateShuffle, 0, StateGame, true}, 1},
        {"50 frames while paused, counting the pause", {50, StateGame, 1, StateGame, true}, 50},
        {"50 frames while paused stand still", {50, StateGame, 0, StateGame, true}, 0},
        {"50 frames unpaused without the flag", {50, StateGame, 0, StateGame, false}, 50},
        {"50 frames of state 3 in state 7 count nothing", {50, StateWordRiddles, 1, StateGame, false}, 0},
        {"50 frames of state 3 in state 3", {50, StateWordRiddles, 1, StateWordRiddles, false}, 50},
        {"no state yet counts every frame", {3, StateGame, 1, kNoAppState, false}, 3},
    };
    for (const Case& c : kCases) EXPECT_EQ(FrameWaitEnds(c.wait, 100), c.endsIn) << c.name;
    // A pause that ends halfway: the frames before do not count.
    EXPECT_EQ(FrameWaitEnds({20, StateGame, 0, StateGame, true}, 100, [](TApplication*) { TSession::SetWorldPaused(0); }),
              69);
    // The state reached halfway: counting starts there.
    EXPECT_EQ(FrameWaitEnds({20, StateShuffle, 1, StateGame, false}, 100, [](TApplication* app) { AppIn(app, StateShuffle); }),
              69);
}

// A re-armed wait counts its whole length again: the reminder that repeats every n frames.
TEST(FlowActions, ARearmedWaitCountsInFull) {
    TApplication app;
    AppIn(&app, StateGame);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(279);
        TScriptStore::AddAction(kActionWait, {3, StateGame, 1});
        TScriptStore::AddAction(kActionRearmScript, {279});
        TScriptStore::EndScript();
    });
    std::string pattern;
    for (int f = 0; f < 9; ++f) {
        TScriptStore::RunAll(0, &app);
        // Read after the frame has run: "R" marks a frame that left the script re-armed. The
        // wait's last frame and the re-arm share one RunAll, so the period is 3 frames, not 4.
        pattern += TScriptStore::FindByKey(279)->IsTriggered() ? "." : "R";
    }
    // Frames 1-2 wait, frame 3 ends and re-arms; frame 4 starts again.
    EXPECT_EQ(pattern, "..R..R..R");
    TScriptStore::Clear();
}

TEST(FlowActions, TheStoryEndDeletesTheSavesAndAsksForTheCredits) {
    TProfiles::Init();
    TProfiles::Select(0);
    const std::string folder = TProfiles::GetCurrentFolder();
    // The upper-case extension has to be matched too, while the last two names must survive the
    // deletion.
    for (const char* name : {"profile.dat", "autosave0.dat", "autosave3.DAT", "settings.xml", "notes.txt"})
        test::WriteFile(folder + "/" + name, "x");
    TWorld::NewGame();
    TApplication app;
    AppIn(&app, StateGame);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(381);
        TScriptStore::AddAction(kActionEndStory);
        TScriptStore::EndScript();
    });
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(TScriptStore::IsFinished(381), 1);
    for (const char* gone : {"profile.dat", "autosave0.dat", "autosave3.DAT"})
        EXPECT_FALSE(test::Exists(folder + "/" + gone)) << gone;
    for (const char* kept : {"settings.xml", "notes.txt"}) EXPECT_TRUE(test::Exists(folder + "/" + kept)) << kept;
    // The credits come with the next world tick, not at once.
    EXPECT_EQ(app.GetNextState(), StateGame);
    // The action only leaves a flag and a state in the session. The application's next state stays
    // as AppIn set it until the world tick passes the request on.
    EXPECT_EQ(TSession::GetAppStateRequestFlag(), 1);
    EXPECT_EQ(TSession::GetRequestedAppState(), StateCredits);
    TWorld::Tick(&app);
    EXPECT_EQ(app.GetNextState(), StateCredits);
    TScriptStore::Clear();
    TWorld::Clear();
}

TEST(FlowActions, StateRequestsTakeEffectAtTheNextStep) {
    struct Case {
        const char* name;
        int32_t opcode;
        int32_t requested;
    };
    const Case kCases[] = {
        {"quit", kActionQuitGame, StateQuit},
        {"back to the camp", kActionRequestState83, StateGame},
        {"the camp map", kActionRequestState88, StateMap},
    };
    for (const Case& c : kCases) {
        TApplication app;
        // The message box must be the current state at the start, or the wait at the end of the
        // script would have nothing to hold it.
        AppIn(&app, StateMessageBox);
        // The request and, in the same frame, a wait that sees the old state still current.
        static int32_t s_opcode;
        s_opcode = c.opcode;
        TScriptStore::ResetWith([] {
            TScriptStore::BeginScript(100);
            TScriptStore::AddAction(s_opcode);
            TScriptStore::AddAction(kActionNoop119);
            TScriptStore::AddAction(kActionWaitMessageClosed);
            TScriptStore::EndScript();
        });
        TScriptStore::RunAll(0, &app);
        EXPECT_EQ(app.GetNextState(), c.requested) << c.name;
        EXPECT_EQ(app.GetState(), StateMessageBox) << c.name;
        // Actions count from 0, so 2 is the wait: the request and the no-op were both done in this
        // one frame.
        EXPECT_EQ(TScriptStore::FindByKey(100)->GetCurrent(), 2) << c.name;
        EXPECT_EQ(TScriptStore::IsRunning(100), 1) << c.name;
        // Makes the requested state current. Only then is the message box gone from both the
        // current and the next state, and the wait can finish.
        app.SwitchState();
        TScriptStore::RunAll(0, &app);
        EXPECT_EQ(TScriptStore::IsFinished(100), 1) << c.name;
    }
    TScriptStore::Clear();
}

TEST(FlowActions, WaitsOnTheApplicationsStates) {
    struct Case {
        const char* name;
        int32_t opcode;
        int32_t current, requested;
        int32_t done;
    };
    // A wait is done only when its state is neither current nor requested, so opening and closing
    // both hold it. The last row shows that the message wait ignores the journal.
    const Case kCases[] = {
        {"journal up", kActionWaitJournalClosed, StateJournal, StateJournal, 0},
        {"journal about to open", kActionWaitJournalClosed, StateGame, StateJournal, 0},
        {"journal about to close", kActionWaitJournalClosed, StateJournal, StateGame, 0},
        {"journal closed", kActionWaitJournalClosed, StateGame, StateGame, 1},
        {"box up", kActionWaitMessageClosed, StateMessageBox, StateMessageBox, 0},
        {"box about to open", kActionWaitMessageClosed, StateShuffle, StateMessageBox, 0},
        {"box about to close", kActionWaitMessageClosed, StateMessageBox, StateShuffle, 0},
        {"box closed", kActionWaitMessageClosed, StateShuffle, StateShuffle, 1},
        {"box closed, journal up", kActionWaitMessageClosed, StateJournal, StateJournal, 1},
    };
    for (const Case& c : kCases) {
        TApplication app;
        AppIn(&app, c.current);
        // Requested without a switch, so the two states can differ while the script runs.
        app.SetNextState(c.requested);
        static int32_t s_opcode;
        s_opcode = c.opcode;
        TScriptStore::ResetWith([] {
            TScriptStore::BeginScript(110);
            TScriptStore::AddAction(s_opcode);
            TScriptStore::EndScript();
        });
        TScriptStore::RunAll(0, &app);
        EXPECT_EQ(TScriptStore::IsFinished(110), c.done) << c.name;
    }
    TScriptStore::Clear();
}

TEST(FlowActions, RearmAndCancelByKey) {
    TApplication app;
    AppIn(&app, StateJournal);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(120);  // holds while the journal is up
        TScriptStore::AddAction(kActionWaitJournalClosed);
        TScriptStore::EndScript();
        TScriptStore::BeginScript(121);  // finishes at once
        TScriptStore::AddAction(kActionNoop135);
        TScriptStore::EndScript();
        TScriptStore::BeginScript(122);  // cancels 120, re-arms 121, then a key of nobody
        // Script 121 comes earlier in the store and finishes at once, so this condition already
        // holds in the first RunAll.
        TScriptStore::AddCondition(kCondScriptFinished, {121});
        TScriptStore::AddAction(kActionCancelScript, {120});
        TScriptStore::AddAction(kActionRearmScript, {121});
        // No script has key 999 or -1. Such actions must pass without effect and let the script go
        // on to its last action.
        TScriptStore::AddAction(kActionRearmScript, {999});
        TScriptStore::AddAction(kActionCancelScript, {-1});
        TScriptStore::AddAction(kActionNoop93, {5, 6});
        TScriptStore::EndScript();
    });
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(TScriptStore::IsFinished(120), 1);
    // Cancelling finishes the script where it stands: its position is still that of the wait,
    // action 0.
    EXPECT_EQ(TScriptStore::FindByKey(120)->GetCurrent(), 0);
    EXPECT_EQ(TScriptStore::FindByKey(121)->IsTriggered(), 0);
    EXPECT_EQ(TScriptStore::IsFinished(122), 1);
    // 121 runs again in the next frame; 122 stays finished.
    TScriptStore::RunAll(0, &app);
    // This also shows that 122 did not run twice, since a second run would have re-armed 121 after
    // it finished.
    EXPECT_EQ(TScriptStore::IsFinished(121), 1);
    // Index of the last of its five actions, where a finished script stays.
    EXPECT_EQ(TScriptStore::FindByKey(122)->GetCurrent(), 4);
    TScriptStore::Clear();
}

// A reminder that re-arms itself as its last action runs again every frame its conditions
// hold, never twice in one frame.
TEST(FlowActions, ASelfRearmingReminderRepeatsOnceAFrame) {
    TApplication app;
    AppIn(&app, StateGame);
    TScriptStore::ResetWith([] {
        TScriptStore::BeginScript(130);
        // No script 131 is built here, so the condition holds in each of the three frames.
        TScriptStore::AddCondition(kCondScriptNotRunning, {131});
        TScriptStore::AddAction(kActionRearmScript, {130});
        TScriptStore::EndScript();
    });
    for (int frame = 0; frame < 3; ++frame) {
        TScriptStore::RunAll(0, &app);
        const TScript* s = TScriptStore::FindByKey(130);
        EXPECT_EQ(s->IsTriggered(), 0) << frame;
        // Re-arming puts the position back before action 0. The script must not be left standing
        // at the action that re-armed it, or marked as triggered.
        EXPECT_EQ(s->GetCurrent(), -1) << frame;
    }
    TScriptStore::Clear();
}

}  // namespace
