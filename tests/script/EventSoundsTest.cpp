// The event sounds on a new game's camp, played through a layer that records every call and
// passes it on to the engine's effects: the jingles that answer events, the voices with their
// draws on a seeded generator, the dog's calls and their timing, the fountains' loops, and the
// silence of voices and the dog while the world is held or a puzzle is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sfx.h"
#include "engine/Sound.h"
#include "platform/Random.h"
#include "puzzles/Puzzles.h"
#include "script/EventSounds.h"
#include "script/Hints.h"
#include "sim/CampState.h"
#include "tests/script/CampScriptFixture.h"
#include "ui/Selection.h"

namespace {

using script_test::CampScriptTest;

constexpr int32_t N = kNone;

// One call of the layer: 'p' play, 's' stop, 'l' a fountain's loop started, 'e' ended; the
// effect id (a fountain's by its sound).
struct Call {
    char kind;
    int32_t id;
    bool operator==(const Call& o) const { return kind == o.kind && id == o.id; }
};
std::vector<Call> g_calls;

int32_t IdOfSound(TSound* s) {
    for (int32_t id = 0; id < kSfxCount; ++id)
        if (GetSfx(id) == s) return id;
    return N;
}
int RecordPlay(int id, bool loop) {
    g_calls.push_back({'p', id});
    return PlaySfx(id, loop);
}
int RecordStop(int id) {
    g_calls.push_back({'s', id});
    return StopSfx(id);
}
void RecordStartLoop(TSound* s) {
    g_calls.push_back({'l', IdOfSound(s)});
    s->Play(1.0f, false, true);
}
void RecordEndLoop(TSound* s) {
    g_calls.push_back({'e', IdOfSound(s)});
    s->Stop(false, false);
}
const TEventSoundLayer kRecorder = {RecordPlay, RecordStop, GetSfx, RecordStartLoop, RecordEndLoop};

std::vector<int32_t> Played() {
    std::vector<int32_t> ids;
    for (const Call& c : g_calls)
        if (c.kind == 'p') ids.push_back(c.id);
    return ids;
}

class EventSounds : public CampScriptTest {
protected:
    void SetUp() override {
        TEventSounds::SetLayer(&kRecorder);
        CampScriptTest::SetUp();
        g_calls.clear();
    }
    void TearDown() override {
        TSelection::Reset();
        CampScriptTest::TearDown();
        TEventSounds::SetLayer(nullptr);
    }
    // The detectors, then the sounds, as the camp screen's frame runs them, without the world.
    static void Frame() {
        THints::EvaluateEvents(&g_application);
        TEventSounds::Update(&g_application);
    }
    static TWalker* HeldDog() {
        TWalker* dog = MakeDog();
        dog->SetActive(0);
        return dog;
    }
};

TEST_F(EventSounds, JinglesAnswerTheirEvents) {
    Make(0, 107);
    Frame();
    Frame();
    g_calls.clear();
    TCampState::AddMoney(10);
    Frame();
    EXPECT_EQ(Played(), std::vector<int32_t>{4}) << "money";
    g_calls.clear();
    TCampState::SpendMoney(30);
    Frame();
    EXPECT_TRUE(g_calls.empty()) << "money going down is silent";
    TCharacter* c = TCharacters::Get(0);
    for (int i = 0; i < 100000 && !c->FirstSkillLevelledUp(); ++i) c->GainFirstSkillExperience();
    Frame();
    EXPECT_EQ(Played(), std::vector<int32_t>{5}) << "a skill level";
}

TEST_F(EventSounds, OpeningAPuzzleCutsOffTheVoicesAndTheDogBeforeItsJingle) {
    Frame();
    g_calls.clear();
    TPuzzles::Enter(0, &g_application);
    Step();
    ASSERT_NE(g_application.GetState(), StateGame);
    std::vector<Call> expected;
    for (int32_t id = 14; id <= 69; ++id) expected.push_back({'s', id});
    expected.push_back({'s', 12});
    expected.push_back({'s', 13});
    ASSERT_EQ(g_calls.size(), expected.size() + 1) << "the stops and one jingle";
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), g_calls.begin()));
    EXPECT_EQ(g_calls.back().kind, 'p');
    EXPECT_GE(g_calls.back().id, 71);
    EXPECT_LE(g_calls.back().id, 73);

    // In the puzzle's screen the dog is silent; solving plays a finish and the theme.
    HeldDog()->ForceState(kWalkerFound);
    g_calls.clear();
    Step(3);
    EXPECT_TRUE(Played().empty()) << "no bark in a puzzle screen";
    TPuzzles::Finish(1, &g_application);
    Step();
    const std::vector<int32_t> played = Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_GE(played[0], 74);
    EXPECT_LE(played[0], 78);
    EXPECT_EQ(played[1], 79);
    EXPECT_EQ(g_calls.front().kind, 's') << "the voices stopped first";
    TPuzzles::Leave(&g_application);
    Step();
}

TEST_F(EventSounds, TheBarkRepeatsEvery75TicksAndRestartsAtOnce) {
    TWalker* dog = HeldDog();
    dog->ForceState(kWalkerFound);
    std::vector<int32_t> barks;
    for (int32_t tick = 0; tick < 160; ++tick) {
        g_calls.clear();
        TEventSounds::Update(&g_application);
        if (Played() == std::vector<int32_t>{12}) barks.push_back(tick);
    }
    EXPECT_EQ(barks, (std::vector<int32_t>{0, 75, 150}));
    dog->ForceState(kWalkerIdle);
    TEventSounds::Update(&g_application);
    EXPECT_EQ(TEventSounds::GetBarkCountdown(), -1);
    dog->ForceState(kWalkerFound);
    g_calls.clear();
    TEventSounds::Update(&g_application);
    EXPECT_EQ(Played(), std::vector<int32_t>{12}) << "back in its state: at once";
    // The whine has its own countdown.
    dog->ForceState(kWalkerNeedsAttention);
    g_calls.clear();
    TEventSounds::Update(&g_application);
    EXPECT_EQ(Played(), std::vector<int32_t>{13});
    EXPECT_EQ(TEventSounds::GetWhineCountdown(), 74);
}

TEST_F(EventSounds, VoicesAndTheDogAreSilentWhileTheWorldIsHeld) {
    Make(0, 107);
    HeldDog()->ForceState(kWalkerFound);
    Frame();
    TSession::SetWorldPaused(1);
    g_calls.clear();
    TSelection::SetSelected(0);
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_TRUE(Played().empty());
    TCampState::AddMoney(5);
    Frame();
    EXPECT_EQ(Played(), std::vector<int32_t>{4}) << "jingles still play";
    TSession::SetWorldPaused(0);
}

// Each voice's line, drawn from a seeded generator in its order: the 15 % draw where the line
// has one, then the line of the group's range.
TEST_F(EventSounds, VoicesDrawTheirLinesInOrder) {
    struct Case {
        const char* name;
        int32_t id;  // character id: 0 male, 1 female
        int32_t hired;
        int32_t thought;  // a new thought, or none for a selection
        bool chance;
        int32_t first, last;
    };
    const Case kCases[] = {
        {"selected, male", 0, 1, N, true, 14, 18},
        {"selected, female", 1, 1, N, true, 19, 23},
        {"selected, not hired, male", 2, 0, N, true, 24, 24},
        {"selected, not hired, female", 3, 0, N, true, 25, 25},
        {"a new task, female", 5, 1, kThoughtAccepted, true, 37, 43},
        {"refused, male", 4, 1, kThoughtRejected, false, 44, 44},
        {"done, female", 7, 1, kThoughtDone, false, 59, 63},
        {"hungry, male", 6, 1, kThoughtHungry, false, 48, 50},
        {"frustrated, female", 9, 1, 27, false, 67, 69},
        {"sleepy, male", 8, 1, kThoughtSleepy, false, 46, 46},
    };
    for (const Case& c : kCases) {
        int heard = 0, silent = 0;
        for (uint32_t k = 1; k <= 40; ++k) {
            const uint32_t seed = k * 0x9E3779B9u;  // spread: a small seed's first draw is small
            NewCamp();
            TCharacter* ch = Make(c.id, 107);
            ch->hired = c.hired;
            Frame();
            Frame();
            // What the generator gives in the voice's order.
            SeedGameRandom(seed);
            const bool passes = !c.chance || static_cast<float>(GameRandom() / 32767.0) < 0.15f;
            const int32_t expected = c.first == c.last ? c.first : c.first + GameRandom() % (c.last - c.first + 1);
            SeedGameRandom(seed);
            if (c.thought == N) TSelection::SetSelected(0);
            else ch->SetThought(c.thought);
            g_calls.clear();
            Frame();
            if (passes) {
                EXPECT_EQ(Played(), std::vector<int32_t>{expected}) << c.name << " seed " << seed;
                ++heard;
            } else {
                EXPECT_TRUE(Played().empty()) << c.name << " seed " << seed;
                ++silent;
            }
            TSelection::Reset();
            if (!c.chance) break;  // no draw decides it
        }
        EXPECT_GT(heard, 0) << c.name;
        if (c.chance) {
            EXPECT_GT(silent, 0) << c.name;
        }
    }
}

TEST_F(EventSounds, VoiceGroupsByCharacterId) {
    struct Case {
        int32_t id, group;
    };
    const Case kCases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 1}, {12, 0}, {17, 1}, {21, 1}, {23, 1}, {31, 0},
                           {32, N}, {-1, N}, {N, N}};
    for (const Case& c : kCases) EXPECT_EQ(TEventSounds::GetVoiceGroup(c.id), c.group) << "id " << c.id;
}

TEST_F(EventSounds, AFountainLoopsWhileItsBuildingIsFinished) {
    TEventSounds::Init();
    struct Fountain {
        int32_t building, effect;
    };
    for (const Fountain& f : {Fountain{11, 0}, Fountain{14, 1}}) {
        ASSERT_NE(TBuildings::FindById(f.building), nullptr) << f.building;
        g_calls.clear();
        Frame();
        EXPECT_TRUE(g_calls.empty()) << "silent before its building is finished";
        SwitchPuzzleBuildingById(f.building, kPuzzleFinished);
        Frame();
        EXPECT_EQ(g_calls, (std::vector<Call>{{'l', f.effect}})) << "on the first tick";
        EXPECT_TRUE(GetSfx(f.effect)->IsPlaying());
        g_calls.clear();
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_TRUE(g_calls.empty()) << "never restarted while it plays";
        SwitchPuzzleBuildingById(f.building, kPuzzleRestored);
        Frame();
        EXPECT_EQ(g_calls, (std::vector<Call>{{'e', f.effect}}));
    }
}

// The sound system freed its sounds and registered them anew (a fountain found before must not be
// used): the fountain loops on the new sound.
TEST_F(EventSounds, AFountainPlaysTheSoundRegisteredAfterTheSoundSystemRestarts) {
    TEventSounds::Init();
    Frame();
    TSoundSystem::Shutdown();
    g_calls.clear();
    Frame();
    EXPECT_TRUE(g_calls.empty()) << "no sounds registered";
    ASSERT_TRUE(TSoundSystem::Init(window));
    RegisterAllSfx();
    SwitchPuzzleBuildingById(11, kPuzzleFinished);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<Call>{{'l', 0}}));
    ASSERT_NE(GetSfx(0), nullptr);
    EXPECT_TRUE(GetSfx(0)->IsPlaying());
}

}  // namespace
