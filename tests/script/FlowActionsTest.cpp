// The flow actions on the game's tables: state requests, script control, no-ops and the waits on
// the application's own states.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "script/ScriptStore.h"

namespace {

TApplication* AppIn(TApplication* app, int32_t state) {
    app->SetNextState(state);
    app->SwitchState();
    return app;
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
        EXPECT_EQ(TScriptStore::FindByKey(100)->GetCurrent(), 2) << c.name;
        EXPECT_EQ(TScriptStore::IsRunning(100), 1) << c.name;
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
        TScriptStore::AddCondition(kCondScriptFinished, {121});
        TScriptStore::AddAction(kActionCancelScript, {120});
        TScriptStore::AddAction(kActionRearmScript, {121});
        TScriptStore::AddAction(kActionRearmScript, {999});
        TScriptStore::AddAction(kActionCancelScript, {-1});
        TScriptStore::AddAction(kActionNoop93, {5, 6});
        TScriptStore::EndScript();
    });
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(TScriptStore::IsFinished(120), 1);
    EXPECT_EQ(TScriptStore::FindByKey(120)->GetCurrent(), 0);
    EXPECT_EQ(TScriptStore::FindByKey(121)->IsTriggered(), 0);
    EXPECT_EQ(TScriptStore::IsFinished(122), 1);
    // 121 runs again in the next frame; 122 stays finished.
    TScriptStore::RunAll(0, &app);
    EXPECT_EQ(TScriptStore::IsFinished(121), 1);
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
        TScriptStore::AddCondition(kCondScriptNotRunning, {131});
        TScriptStore::AddAction(kActionRearmScript, {130});
        TScriptStore::EndScript();
    });
    for (int frame = 0; frame < 3; ++frame) {
        TScriptStore::RunAll(0, &app);
        const TScript* s = TScriptStore::FindByKey(130);
        EXPECT_EQ(s->IsTriggered(), 0) << frame;
        EXPECT_EQ(s->GetCurrent(), -1) << frame;
    }
    TScriptStore::Clear();
}

}  // namespace
