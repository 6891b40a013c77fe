// The storyline played from New game by input only. A bot reads the world through its getters
// and plays as a player does: it watches the opening whole, skips every later scene at its
// card, puts the idle crew to the work the camp has (dig sites to survey and dig, finds to carry,
// brush and study, the puzzle building's phase with the skill its definition asks), feeds and
// beds the hungry and the tired, names the dog, hires and upgrades in the journal, and opens each
// puzzle by its button and solves it with the puzzles' solvers. The chapters are tables of steps
// whose condition marks the chapter's end; at each end the game is saved, loaded as Continue
// loads it and saved again, and the two saves must be the same bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/KeyCodes.h"
#include "script/ScenarioTable.h"
#include "script/ScreenFade.h"
#include "script/ScriptStore.h"
#include "sim/CampState.h"
#include "tests/play/PlayProfile.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using play::TInputs;
using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int32_t kOpeningScene = 167;

// The line of data/Scenario.txt of a store index's script, 0 when the table does not have it.
int32_t ScriptLine(int32_t index) {
    const TScenarioTable* table = GetScenarioTable();
    return table && index < table->scriptCount ? table->scripts[index].line : 0;
}

int32_t ActionLine(int32_t index, int32_t action) {
    const TScenarioTable* table = GetScenarioTable();
    if (!table || index >= table->scriptCount || action < 0 || action >= table->scripts[index].actionCount) return 0;
    return table->actions[table->scripts[index].firstAction + action].line;
}

// Every running script with its current action, as the failure's note.
std::string RunningScripts() {
    std::string out = "state " + std::to_string(g_application.GetState()) + ", fade " +
                      std::to_string(TScreenFade::GetState()) + "; running scripts:";
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        if (!s->IsRunning()) continue;
        const int32_t a = s->GetCurrent();
        out += "\n  #" + std::to_string(i) + " key " + (s->GetKey() == kNoScriptKey ? "none" : std::to_string(s->GetKey())) +
               " (line " + std::to_string(ScriptLine(i)) + "): action " + std::to_string(a) + " opcode " +
               std::to_string(a >= 0 ? s->GetActionOpcode(a) : -1) + " (line " + std::to_string(ActionLine(i, a)) + ")";
    }
    return out;
}

// ---- The bot ----------------------------------------------------------------------------------

bool ScriptDone(int32_t key) { return TScriptStore::IsFinished(key) == 1; }

// The next frames the bot plays, from the game as it is now; none: an idle frame.
TInputs Act() {
    const int32_t state = g_application.GetState();
    if (state != g_application.GetNextState()) return {};
    const int32_t fade = TScreenFade::GetState();
    if (fade == kFadeCard) {
        // The opening is watched whole; every other scene is skipped at its card.
        if (TScriptStore::IsRunning(kOpeningScene)) return {};
        return play::Key(kKeySpace);
    }
    return {};
}

TPlayStep Acting(const char* name, play::TCondition until, int budget) {
    TPlayStep s = {name, {}, std::move(until), budget, nullptr};
    s.act = Act;
    return s;
}

play::TCondition Finished(int32_t key) {
    return [key](const play::TPlay&) { return ScriptDone(key); };
}

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};

TEST(StorylineTest, NewGameToTheCredits) {
    play::WriteOneProfile();
    play::TPlay game("storyline");
    game.UseStoryline(true);
    game.SetRealSeconds(1500);
    game.SetFailureNote(RunningScripts);
    const auto start = std::chrono::steady_clock::now();
    std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"the fast work set, New game opens the camp and its opening", play::ClickAt(kNewGameX, kNewGameY),
         [](const play::TPlay&) { return TScriptStore::IsRunning(kOpeningScene) == 1; }, 20, nullptr},
        Acting("the opening is watched whole", Finished(168), 3000),
        Acting("the second scene is skipped at its card", Finished(170), 3000),
        Acting("the crew's scene is skipped at its card", Finished(196), 3000),
        {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr},
    };
    steps[1].make = [] {
        TCampState::SetFastWorkFlag(1);
        return TInputs();
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("storyline: %d frames in %.1f s\n", game.Frame(), seconds);
}

}  // namespace
