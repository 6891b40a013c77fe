// The screen fade: every step's alpha against the fade's formulas in single precision, the
// state observers see, the skip request's one frame, the overlays it hides and shows, Finish
// from every state, and its save section.
#include "script/ScreenFade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Profiles.h"
#include "core/SaveArchive.h"
#include "script/ScriptStore.h"
#include "tests/script/FadeFixture.h"
#include "tests/script/SaveInts.h"

namespace {

class ScreenFade : public test::FadeTest {};

using test::ArchiveOf;
using test::Ints;

// The card's reveal and cover: trunc(t x 5.1) in single precision for t = 0..50 (it reaches
// 255 at t = 50; in double precision it would stop at 254).
const Ints kCardAlpha = {0,   5,   10,  15,  20,  25,  30,  35,  40,  45,  51,  56,  61,  66,  71,  76,  81,
                         86,  91,  96,  102, 107, 112, 117, 122, 127, 132, 137, 142, 147, 153, 158, 163, 168,
                         173, 178, 183, 188, 193, 198, 204, 209, 214, 219, 224, 229, 234, 239, 244, 249, 255};

// Darkening and brightening over n ticks, written out for the lengths the test uses.
struct TRamp {
    int32_t length;
    Ints darken;    // alpha at t = 0..length
    Ints brighten;
};
Ints Ramp(int32_t length, bool up) {
    Ints out;
    for (int32_t t = 0; t <= length; ++t) {
        const float q = 255.0f / static_cast<float>(length);
        const float x = q * static_cast<float>(t);
        out.push_back(up ? static_cast<int32_t>(x) : static_cast<int32_t>(255.0f - x));
    }
    return out;
}

struct TStepRecord {
    int32_t state;  // raw state before the step
    int32_t alpha;  // after it
    bool operator==(const TStepRecord& o) const { return state == o.state && alpha == o.alpha; }
};
std::ostream& operator<<(std::ostream& out, const TStepRecord& r) { return out << "{" << r.state << ", " << r.alpha << "}"; }

std::vector<TStepRecord> Expected(const TRamp& ramp, int32_t blackHold, int32_t hold) {
    std::vector<TStepRecord> out;
    for (int32_t a : ramp.darken) out.push_back({kFadeDarken, a});
    for (int32_t t = 0; t <= blackHold; ++t) out.push_back({kFadeBlackHold, 255});
    for (int32_t a : kCardAlpha) out.push_back({kFadeCardReveal, 255 - a});
    out.push_back({kFadeCard, 0});  // the card shows; the last fill stays
    for (int32_t a : kCardAlpha) out.push_back({kFadeCardCover, a});
    for (int32_t t = 0; t <= hold; ++t) out.push_back({kFadeHold, 255});
    for (int32_t a : ramp.brighten) out.push_back({kFadeBrighten, a});
    return out;
}

// Steps the fade until it is idle again, finishing it after its first step in state 3.
std::vector<TStepRecord> RunFade(const TFadeParams& p) {
    std::vector<TStepRecord> out;
    TScreenFade::Start(p);
    for (int guard = 0; guard < 10000 && TScreenFade::GetRawState() != kFadeIdle; ++guard) {
        const int32_t state = TScreenFade::GetRawState();
        TScreenFade::Step();
        out.push_back({state, TScreenFade::GetAlpha()});
        if (state == kFadeCard) TScreenFade::Finish();
    }
    return out;
}

TEST_F(ScreenFade, EveryStepsAlphaInEachState) {
    const TRamp kRamps[] = {
        {0, {255}, {0}},
        {1, {0, 255}, {255, 0}},
        // 255 / 7 in single precision: the last step stops at 254.
        {7, {0, 36, 72, 109, 145, 182, 218, 254}, {255, 218, 182, 145, 109, 72, 36, 0}},
        {300, Ramp(300, true), Ramp(300, false)},
    };
    for (const TRamp& r : kRamps) {
        TScreenFade::Init();
        const std::vector<TStepRecord> steps = RunFade({1, 1, 4, 6, r.length, r.length, 0, 0});
        EXPECT_EQ(steps, Expected(r, 4, 6)) << "length " << r.length;
    }
    // A spot value of the long ramp: 255 / 300 x 299 = 254.15.
    EXPECT_EQ(Ramp(300, true)[299], 254);
    // Negative lengths darken and brighten at once.
    TScreenFade::Init();
    EXPECT_EQ(RunFade({1, 1, 0, 0, -5, -5, 0, 0}), Expected({0, {255}, {0}}, 0, 0));
}

TEST_F(ScreenFade, StartOtherThanModeOneShowsTheCardAtOnce) {
    for (int32_t mode : {0, 2, -1}) {
        TScreenFade::Init();
        TScreenFade::Start({mode, 1, 10, 10, 10, 10, 0, 0});
        EXPECT_EQ(TScreenFade::GetRawState(), kFadeCard) << mode;
        EXPECT_EQ(TScreenFade::GetPrevState(), kFadeIdle) << mode;
    }
}

TEST_F(ScreenFade, ObserversSeeANewStateOneStepLate) {
    TScreenFade::Init();
    EXPECT_EQ(TScreenFade::GetState(), kFadeIdle);
    TScreenFade::Start({1, 1, 1, 1, 2, 2, 0, 0});
    const struct {
        int32_t raw, seen;
    } kSteps[] = {
        {kFadeDarken, kFadeIdle},       // started: counter 0
        {kFadeDarken, kFadeDarken},     // t 1
        {kFadeDarken, kFadeDarken},     // t 2
        {kFadeBlackHold, kFadeDarken},  // entered
        {kFadeBlackHold, kFadeBlackHold},
        {kFadeCardReveal, kFadeBlackHold},
        {kFadeCardReveal, kFadeCardReveal},
    };
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        if (i > 0) TScreenFade::Step();
        EXPECT_EQ(TScreenFade::GetRawState(), kSteps[i].raw) << "step " << i;
        EXPECT_EQ(TScreenFade::GetState(), kSteps[i].seen) << "step " << i;
    }
}

TEST_F(ScreenFade, SkipRequestLastsUntilTheNextStep) {
    TScreenFade::Init();
    TScreenFade::Start({0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(TScreenFade::IsSkipRequested(), 0);
    TScreenFade::RequestSkip();
    EXPECT_EQ(TScreenFade::IsSkipRequested(), 1);
    TScreenFade::Step();
    EXPECT_EQ(TScreenFade::IsSkipRequested(), 0);
    TScreenFade::Step();
    EXPECT_EQ(TScreenFade::IsSkipRequested(), 0);
    // Finish clears it too.
    TScreenFade::RequestSkip();
    TScreenFade::Finish();
    EXPECT_EQ(TScreenFade::IsSkipRequested(), 0);
}

// The scene's pairing: script 300 is the scene (a wait that holds while the journal is up),
// script 301 its skip script, which cancels it once it is finished or skipped.
void BuildSceneAndSkip() {
    TScriptStore::BeginScript(300);
    TScriptStore::AddAction(kActionWaitJournalClosed);
    TScriptStore::EndScript();
    TScriptStore::BeginScript(301);
    TScriptStore::AddCondition(kCondScriptDoneOrSkipped, {300});
    TScriptStore::AddAction(kActionCancelScript, {300});
    TScriptStore::EndScript();
}

TEST_F(ScreenFade, ASkipIsSeenByTheSameFramesScriptsOnly) {
    TApplication app;
    app.SetNextState(StateJournal);
    app.SwitchState();
    struct Case {
        const char* name;
        bool scriptsBeforeStep;  // the game's order: input, scripts, fade step
        int32_t skipped;
    };
    const Case kCases[] = {{"input, scripts, step", true, 1}, {"input, step, scripts", false, 0}};
    for (const Case& c : kCases) {
        TScreenFade::Init();
        TScriptStore::ResetWith(BuildSceneAndSkip);
        TScreenFade::Start({0, 1, 0, 0, 0, 0, 0, 0});
        TScriptStore::RunAll(0, &app);
        TScreenFade::Step();
        TScreenFade::RequestSkip();
        if (c.scriptsBeforeStep) TScriptStore::RunAll(0, &app);
        TScreenFade::Step();
        if (!c.scriptsBeforeStep) TScriptStore::RunAll(0, &app);
        EXPECT_EQ(TScriptStore::IsFinished(301), c.skipped) << c.name;
        EXPECT_EQ(TScriptStore::IsRunning(300), 1 - c.skipped) << c.name;
    }
    TScriptStore::Clear();
}

// A recording overlay table: each call is logged with the step it happened in (0: Start).
std::vector<std::string> g_calls;
int g_step = 0;
const char* const kNames[kFadeOverlayCount] = {"panel", "hud", "popup", "highlights"};
template <int I>
void Hide() {
    g_calls.push_back(std::to_string(g_step) + " hide " + kNames[I]);
}
template <int I>
void Show() {
    g_calls.push_back(std::to_string(g_step) + " show " + kNames[I]);
}
const TFadeOverlay kRecording[kFadeOverlayCount] = {
    {"panel", Hide<0>, Show<0>},
    {"hud", Hide<1>, Show<1>},
    {"popup", Hide<2>, Show<2>},
    {"highlights", Hide<3>, Show<3>},
};

std::vector<std::string> Calls(int step, const char* what) {
    std::vector<std::string> out;
    for (const char* n : kNames) out.push_back(std::to_string(step) + " " + what + " " + n);
    return out;
}

TEST_F(ScreenFade, OverlaysGoAndComeBackByLateHideAndRestorePoint) {
    // Darken 2 (steps 1-3), black hold 1 (4-5), reveal (6-56), card (57), Finish, cover
    // (58-108), hold 1 (109-110), brighten 2 (111-113).
    struct Case {
        const char* name;
        int32_t lateHide, restorePoint;
        int hideStep, showStep;  // -1: no such call
    };
    const Case kCases[] = {
        {"hidden at the start, back after the brightening", 0, 0, 0, 113},
        {"hidden at the start, back after the hold", 0, 1, 0, 110},
        {"hidden when black, back after the brightening", 1, 0, 4, 113},
        {"hidden when black, back after the hold", 1, 1, 4, 110},
        {"hidden when black, left to the scene", 1, 2, 4, -1},
        {"a late-hide flag of 2 hides nothing", 2, 0, -1, 113},
    };
    TScreenFade::UseOverlays(kRecording);
    for (const Case& c : kCases) {
        g_calls.clear();
        g_step = 0;
        TScreenFade::Init();
        TScreenFade::Start({1, 1, 1, 1, 2, 2, c.lateHide, c.restorePoint});
        while (TScreenFade::GetRawState() != kFadeIdle && g_step < 1000) {
            ++g_step;
            const bool card = TScreenFade::GetRawState() == kFadeCard;
            TScreenFade::Step();
            if (card) TScreenFade::Finish();
        }
        EXPECT_EQ(g_step, 113) << c.name;
        std::vector<std::string> expected;
        if (c.hideStep >= 0) expected = Calls(c.hideStep, "hide");
        if (c.showStep >= 0) {
            const std::vector<std::string> shown = Calls(c.showStep, "show");
            expected.insert(expected.end(), shown.begin(), shown.end());
        }
        EXPECT_EQ(g_calls, expected) << c.name;
    }
    TScreenFade::UseOverlays(nullptr);
}

Ints SaveFade() { return test::SavedInts(TScreenFade::Save); }

TEST_F(ScreenFade, FinishFromEveryStateWithEitherResumeFlag) {
    TScreenFade::UseOverlays(kRecording);
    for (int32_t state : {kFadeIdle, 0, 1, 2, 3, 4, 5, 6}) {
        for (int32_t resume : {0, 1}) {
            TScreenFade::Init();
            // The state as a saved game would hold it, with a skip request pending.
            auto a = ArchiveOf({1, state, 2, 9, 10, 11, 12, 13, 0, 0, resume, 1});
            TScreenFade::Load(a.get());
            ASSERT_FALSE(a->IsDamaged());
            g_calls.clear();
            g_step = 0;
            TScreenFade::Finish();
            const std::string name = "state " + std::to_string(state) + " resume " + std::to_string(resume);
            EXPECT_EQ(TScreenFade::GetRawState(), resume ? kFadeCardCover : kFadeIdle) << name;
            EXPECT_EQ(TScreenFade::GetPrevState(), state) << name;
            EXPECT_EQ(TScreenFade::GetCounter(), 0) << name;
            EXPECT_EQ(TScreenFade::IsSkipRequested(), 0) << name;
            EXPECT_EQ(g_calls, resume ? std::vector<std::string>{} : Calls(0, "show")) << name;
        }
    }
    TScreenFade::UseOverlays(nullptr);
}

TEST_F(ScreenFade, SectionBytesAndAMidFadeRoundTrip) {
    TScreenFade::Init();
    EXPECT_EQ(SaveFade(), (Ints{1, kFadeIdle, kFadeIdle, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    TScreenFade::Start({1, 1, 3, 4, 5, 6, 1, 2});
    for (int i = 0; i < 12; ++i) TScreenFade::Step();  // darken 0-5, black 0-3, reveal t 0 and 1
    TScreenFade::RequestSkip();
    const Ints saved = SaveFade();
    EXPECT_EQ(saved, (Ints{1, kFadeCardReveal, kFadeBlackHold, 2, 3, 4, 5, 6, 1, 2, 1, 1}));
    TScreenFade::Step();
    const int32_t alphaAfter = TScreenFade::GetAlpha();
    const Ints next = SaveFade();

    // A new world, then the saved fade laid over it: it goes on from the saved counter.
    TScreenFade::Init();
    auto a = ArchiveOf(saved);
    TScreenFade::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(SaveFade(), saved);
    TScreenFade::Step();
    EXPECT_EQ(TScreenFade::GetAlpha(), alphaAfter);
    EXPECT_EQ(alphaAfter, 255 - 10);
    EXPECT_EQ(SaveFade(), next);
}

TEST_F(ScreenFade, RefusedLoads) {
    struct Case {
        const char* name;
        int index;
        int32_t value;  // -99: cut before that value
    };
    const Case kCases[] = {
        {"state 7", 1, 7},          {"state -1", 1, -1},     {"previous state 8", 2, 8},
        {"previous state -5", 2, -5}, {"counter -1", 3, -1}, {"cut before the skip flag", 11, -99},
    };
    TProfiles::Init();
    for (const Case& c : kCases) {
        TScreenFade::Init();
        TScreenFade::Start({1, 1, 3, 4, 5, 6, 0, 0});
        TScreenFade::Step();
        const Ints before = SaveFade();
        Ints file = {1, kFadeCardCover, kFadeCard, 7, 1, 2, 3, 4, 0, 0, 1, 0};
        if (c.value == -99) file.resize(static_cast<size_t>(c.index));
        else file[static_cast<size_t>(c.index)] = c.value;
        auto a = ArchiveOf(file);
        TScreenFade::Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        EXPECT_EQ(SaveFade(), before) << c.name;
    }
}

}  // namespace
