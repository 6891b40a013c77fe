// The scripts' frame passes over the scripts a step would leave as they are (finished ones, and
// untriggered ones whose first condition waits on another script). Played on the real camp with
// the built-in storyline from New game, with random acts that move the scripts' flags the way
// the game does (a scene skipped, a story page replayed, a caption closed with its key, a puzzle
// solved, a zone opened, the scripts' section saved and loaded again): every frame, each script
// the frame passed over must be one a step leaves unchanged, and a play that steps every script
// must leave every script in the same state, frame by frame, as the play that passes over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "puzzles/Puzzles.h"
#include "screens/GameScreen.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "sim/CampState.h"
#include "sim/Session.h"
#include "tests/script/CampSceneFixture.h"

namespace {

// One frame's scripts: triggered, running and current action of each, in store order.
using TStates = std::vector<int32_t>;

TStates ScriptStates() {
    TStates states;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        states.push_back(s->IsTriggered());
        states.push_back(s->IsRunning());
        states.push_back(s->GetCurrent());
    }
    return states;
}

// The throne's page (357), its last tip (356) and the final scene's four scripts at the store's
// end lead to the credits, which leave the game: the acts keep clear of them.
constexpr int32_t kEndingScripts = 4;
bool LeadsToTheCredits(int32_t index, int32_t key) {
    return index >= TScriptStore::GetCount() - kEndingScripts || key == 356 || key == 357;
}

// A key of the store's scripts, drawn; none for a script that leads to the credits.
int32_t DrawnKey() {
    if (TScriptStore::GetCount() == 0) return kNoScriptKey;
    const int32_t index = GameRandom() % TScriptStore::GetCount();
    const int32_t key = TScriptStore::GetScript(index)->GetKey();
    return LeadsToTheCredits(index, key) ? kNoScriptKey : key;
}

class ScriptPassOverTest : public scene_test::CampSceneTest {
protected:
    void SetUp() override {
        screens_test::ScreenTest::SetUp();
        scenario_ = GetScenarioTable();
        ASSERT_NE(scenario_, nullptr) << "the built-in storyline";
    }
    void TearDown() override {
        TScriptStore::CheckIdleScripts(false);
        CampSceneTest::TearDown();
    }

    // A new game played for `frames` frames with the drawn acts; the scripts' states after each
    // frame. With `check`, every script is stepped and each step of one the frame would have
    // passed over that changed it is counted in misses (with the frame of the first).
    std::vector<TStates> Play(bool check, int32_t frames) {
        NewGame();
        TScriptStore::CheckIdleScripts(check);
        std::vector<TStates> played;
        for (int32_t f = 0; f < frames; ++f) {
            // A play that reaches the credits leaves the camp: a new game begins.
            if (TScriptStore::GetCount() == 0) {
                NewGame();
                ++newGames_;
            }
            Act();
            TGameScreen::DisableDrawing();
            Step();
            TGameScreen::EnableDrawing();
            played.push_back(ScriptStates());
            if (check && TScriptStore::GetIdleMisses() > 0 && firstMiss_ < 0) firstMiss_ = f;
        }
        if (check) misses_ = TScriptStore::GetIdleMisses();
        TScriptStore::CheckIdleScripts(false);
        return played;
    }
    // An earlier game is left for the main menu first, as a player leaves it.
    void NewGame() {
        g_application.SetNextState(StateMainMenu);
        Step();
        TSession::SetWorldPaused(0);
        SetFastSpeed(0);
        saved_.reset();
        RequestNewGame();
        auto started = [] { return TSession::IsNewGameRequested() == 0 && TSession::GetWorldTicks() >= 1; };
        for (int i = 0; i < 20 && !started(); ++i) Step();
        EXPECT_TRUE(started()) << "the new game's first tick";
    }

    // Before a frame, now and then, one of the acts that change scripts' flags from outside
    // their own steps.
    static void Act() {
        const int32_t roll = GameRandom() % 100;
        if (roll < 3) {
            TScreenFade::RequestSkip();
        } else if (roll < 5) {
            TScriptStore::Rearm(DrawnKey());
        } else if (roll < 8) {
            TScriptStore::Cancel(DrawnKey());
        } else if (roll < 9) {
            TPuzzles::MarkSolved(GameRandom() % 8);  // not the throne's
        } else if (roll < 10) {
            if (TCampState::GetZone() < 8) TCampState::OpenZone(TCampState::GetZone() + 1);
        } else if (roll < 11) {
            // The progress saved at the last such act is loaded over today's; today's is kept.
            auto archive = std::make_unique<TSaveArchive>();
            TScriptStore::Save(archive.get());
            if (saved_ && TScriptStore::GetCount() > 0) {
                TScriptStore::Load(saved_.get());
                EXPECT_FALSE(saved_->IsDamaged());
            }
            saved_ = std::move(archive);
        }
    }
    static std::unique_ptr<TSaveArchive> saved_;

    int32_t newGames_ = 0;
    int32_t misses_ = 0;
    int32_t firstMiss_ = -1;
};
std::unique_ptr<TSaveArchive> ScriptPassOverTest::saved_;

TEST_F(ScriptPassOverTest, PassingOverIdleScriptsPlaysAsSteppingEveryScript) {
    constexpr int32_t kFrames = 3000;
    const std::vector<TStates> whole = Play(true, kFrames);
    EXPECT_EQ(misses_, 0) << "a script passed over would have changed, first in frame " << firstMiss_;
    const std::vector<TStates> passing = Play(false, kFrames);
    ASSERT_EQ(whole.size(), passing.size());
    for (int32_t f = 0; f < kFrames; ++f) ASSERT_EQ(whole[f], passing[f]) << "the scripts differ in frame " << f;
    // The play went far into the store: most scripts ran or were cancelled on the way.
    std::vector<bool> finished(whole[0].size() / 3, false);
    for (const TStates& states : whole)
        for (size_t i = 0; i + 2 < states.size(); i += 3)
            if (states[i] == 1 && states[i + 1] == 0) finished[i / 3] = true;
    EXPECT_GT(std::count(finished.begin(), finished.end(), true), 100);
    EXPECT_GT(newGames_, 0) << "a play to the credits and a new game after it";
}

// Small stores where a flag moves without a step of the script that watches it: every frame
// the same with the scripts passed over as with every script stepped, and no passed-over script
// a step would have changed.
TEST(ScriptPassOver, WatchersSeeTheFlagsTheyWaitOnMove) {
    struct TCase {
        const char* name;
        TScriptBuilder build;
        void (*act)(int32_t frame);  // before each frame, from outside the scripts
    };
    static const auto nothing = [](int32_t) {};
    // A wait of n frames that counts in the camp and in a pause.
    static const auto wait = [](int32_t n) { TScriptStore::AddAction(kActionWait, {n, StateGame, 1}); };
    const TCase kCases[] = {
        {"a clean-up stepped before its scene sees the skip while the scene runs",
         [] {
             TScriptStore::BeginScript(20);
             TScriptStore::AddCondition(kCondScriptDoneOrSkipped, {21});
             wait(1);
             TScriptStore::EndScript();
             TScriptStore::BeginScript(21);
             wait(12);
             TScriptStore::EndScript();
         },
         [](int32_t frame) {
             if (frame == 5) TScreenFade::RequestSkip();
         }},
        {"a guard on a script without actions, which is finished when it triggers",
         [] {
             TScriptStore::BeginScript(30);
             TScriptStore::AddCondition(kCondScriptFinished, {31});
             wait(2);
             TScriptStore::EndScript();
             TScriptStore::BeginScript(31);
             TScriptStore::AddCondition(kCondScriptFinished, {32});
             TScriptStore::EndScript();
             TScriptStore::BeginScript(32);
             wait(3);
             TScriptStore::EndScript();
         },
         nothing},
        {"a scene's watcher waits while it runs and goes on when it ends",
         [] {
             TScriptStore::BeginScript(40);
             TScriptStore::AddCondition(kCondScriptNotRunning, {41});
             TScriptStore::AddCondition(kCondScriptFinished, {41});
             wait(1);
             TScriptStore::EndScript();
             TScriptStore::BeginScript(41);
             wait(4);
             TScriptStore::EndScript();
         },
         nothing},
        {"a puzzle's reward waits until the puzzle is marked solved from outside",
         [] {
             TScriptStore::BeginScript(50);
             TScriptStore::AddCondition(kCondPuzzleSolved, {3});
             wait(2);
             TScriptStore::EndScript();
         },
         [](int32_t frame) {
             if (frame == 0) TPuzzles::Reset();
             if (frame == 6) TPuzzles::MarkSolved(3);
         }},
        {"a reward stepped after the script that marks its puzzle solved goes on in that frame",
         [] {
             TScriptStore::BeginScript(60);
             wait(3);
             TScriptStore::AddAction(kActionMarkPuzzleSolved, {4});
             wait(3);  // the marking script runs on: no script's flags move with the mark
             TScriptStore::EndScript();
             TScriptStore::BeginScript(61);
             TScriptStore::AddCondition(kCondPuzzleSolved, {4});
             wait(2);
             TScriptStore::EndScript();
         },
         [](int32_t frame) {
             if (frame == 0) TPuzzles::Reset();
         }},
    };
    TApplication app;
    app.SetNextState(StateGame);
    app.SwitchState();
    TScriptStore::UseTables(nullptr, nullptr);
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TStates> played[2];
        for (int32_t check = 0; check < 2; ++check) {
            TScriptStore::ResetWith(c.build);
            TScriptStore::CheckIdleScripts(check == 1);
            for (int32_t f = 0; f < 20; ++f) {
                c.act(f);
                TScriptStore::RunAll(0, &app);
                TScreenFade::Step();  // the frame's skip request is over
                played[check].push_back(ScriptStates());
            }
            if (check) {
                EXPECT_EQ(TScriptStore::GetIdleMisses(), 0);
            }
            TScriptStore::CheckIdleScripts(false);
        }
        for (int32_t f = 0; f < 20; ++f) EXPECT_EQ(played[0][f], played[1][f]) << "frame " << f;
        // Every script ran to its end.
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) EXPECT_EQ(TScriptStore::GetScript(i)->IsFinished(), 1) << i;
    }
    TScriptStore::Clear();
    TPuzzles::Reset();
}

}  // namespace
