// The per-state screen and input tables and the input layer's own memory.
#include <gtest/gtest.h>

#include <memory>

#include "core/SaveArchive.h"
#include "screens/InputDispatcher.h"
#include "screens/InputStates.h"
#include "screens/ScreenDispatcher.h"
#include "tests/app/PlayingSounds.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/MapInput.h"

namespace {

using screens_test::ScreenTest;

// Adds nothing to ScreenTest, whose SetUp and TearDown run around each of these tests.
class ScreenTablesTest : public ScreenTest {};

TEST_F(ScreenTablesTest, TheReservedStateHandsOverToFifteen) {
    Enter(StateReserved15);
    // Taken once state 15 is entered, so the comparison at the end covers the five steps that
    // follow it.
    const int32_t presents = TVideo::GetPresentCount();
    g_application.SetNextState(StateReserved0);
    Step();
    EXPECT_EQ(g_application.GetState(), StateReserved0);
    // A single step both makes state 0 current and runs its frame, so the request for 15 is
    // already pending here; the next step carries it out.
    EXPECT_EQ(g_application.GetNextState(), StateReserved15) << "state 0's frame asks for 15";
    Step();
    EXPECT_EQ(g_application.GetState(), StateReserved15);
    Step(3);
    EXPECT_EQ(g_application.GetState(), StateReserved15) << "15 reacts to nothing";
    EXPECT_EQ(TVideo::GetPresentCount(), presents) << "neither draws";
}

// The section is a version number and then one pair per value, a 1 followed by the value itself.
// Version 1 ends after three pairs, version 2 adds the camp-view flag as the fourth.
TEST_F(ScreenTablesTest, InputSectionRoundTripsAndAnOldSectionKeepsTheCampViewFlag) {
    struct Case {
        const char* name;
        int32_t version;
        bool campViewRead;
        bool damaged;
    };
    const Case kCases[] = {
        {"version 2", 2, true, false},
        {"version 1 has no camp-view flag", 1, false, false},
        {"an unknown version", 3, false, true},
    };
    for (const Case& c : kCases) {
        auto archive = std::make_unique<TSaveArchive>();
        archive->WriteInt(c.version);
        const int32_t values[4] = {5, 1, 0, 1};  // fade state, character panel, HUD, camp view
        // The unknown version also gets four full pairs, so it is refused for its number and not
        // for being short.
        for (int i = 0; i < (c.version >= 2 ? 4 : 3); ++i) {
            archive->WriteInt(1);
            archive->WriteInt(values[i]);
        }
        ResetInputLayerFlags();
        // Neither a 0 nor the 1 in the archive, so finding 7 after the load proves that the flag
        // was left alone.
        TMapInput::SetBlocked(7);
        LoadInputStates(archive.get());
        const TInputLayerFlags& f = InputLayerFlags();
        EXPECT_EQ(archive->IsDamaged(), c.damaged) << c.name;
        if (c.damaged) {
            EXPECT_EQ(f.lastFadeState, kNone) << c.name << ": nothing read";
            // The remaining checks expect loaded values, which a refused section does not have.
            continue;
        }
        EXPECT_EQ(f.lastFadeState, 5) << c.name;
        EXPECT_EQ(f.charPanelBlocked, 1) << c.name;
        EXPECT_EQ(f.hudBlocked, 0) << c.name;
        EXPECT_EQ(TMapInput::IsBlocked(), c.campViewRead ? 1 : 7) << c.name;
        // That is 28 bytes for version 1 and 36 for version 2; a wrong pair count would leave the
        // position elsewhere.
        EXPECT_EQ(archive->GetReadPos(), archive->GetSize()) << c.name << ": every byte read";
    }
    // The save writes what a load reads back, in this order.
    ResetInputLayerFlags();
    InputLayerFlags().lastFadeState = 3;
    InputLayerFlags().charPanelBlocked = 1;
    TMapInput::SetBlocked(1);
    auto archive = std::make_unique<TSaveArchive>();
    SaveInputStates(archive.get());
    // Version 2, then the pairs for fade state 3, character panel 1, HUD 0 and camp view 1. The
    // HUD's 0 comes from the reset, as nothing here sets it.
    const int32_t expected[] = {2, 1, 3, 1, 1, 1, 0, 1, 1};
    // Nine words of four bytes make 36; a shorter archive stops the test before the loop reads
    // past its end.
    ASSERT_EQ(archive->GetSize(), static_cast<int32_t>(sizeof expected));
    for (size_t i = 0; i < 9; ++i) {
        int32_t v = 0;
        archive->ReadInt(&v);
        EXPECT_EQ(v, expected[i]) << "word " << i;
    }
    ResetInputLayerFlags();
}

TEST_F(ScreenTablesTest, AFailedPollPostsACloseAndTheFrameGoesOn) {
    TProfiles::Rename(0, u"Ann");
    TProfiles::Select(0);
    Enter(StateMainMenu);
    // The fault lasts for one step and is cleared straight after, so later polls find the keyboard
    // again.
    HeadlessInputFaults().keyboardStaysLost = true;
    const int32_t presents = TVideo::GetPresentCount();
    Step();
    HeadlessInputFaults().keyboardStaysLost = false;
    EXPECT_EQ(TVideo::GetPresentCount(), presents + 1) << "the frame still ran";
    // The failed poll only queues an event and leaves the state alone.
    EXPECT_EQ(g_application.GetNextState(), StateMainMenu) << "the close is the window procedure's";
    // Plays the window procedure's part: the queued close becomes RequestQuit, and that sets the
    // next state to StateQuit.
    DrainWindowEvents([](const TWindowEvent& e) {
        if (e.kind == kWindowEventClose) g_application.RequestQuit();
    });
    EXPECT_EQ(g_application.GetNextState(), StateQuit);
}

TEST_F(ScreenTablesTest, TheQuitStateStopsEverythingAndDestroysTheWindow) {
    TProfiles::Rename(0, u"Ann");
    TProfiles::Select(0);
    Enter(StateMainMenu);
    test::TPlayingSounds sounds;
    // Music and effect must really be playing first, or finding them silent after the quit would
    // prove nothing.
    ASSERT_TRUE(sounds.Start());
    g_application.SetNextState(StateQuit);
    Step();
    // TearDown passes this pointer to DestroyPlatformWindow, so the old value would have the same
    // window destroyed twice.
    window = nullptr;  // gone with the quit state
    EXPECT_EQ(g_application.GetState(), StateQuit);
    EXPECT_FALSE(sounds.music->IsPlaying());
    EXPECT_FALSE(sounds.effect->IsPlaying());
    // The playlists stopped too: a later update does not start the next track.
    SleepMilliseconds(100);
    TSoundSystem::Update(nullptr);
    EXPECT_FALSE(sounds.music->IsPlaying());
    EXPECT_EQ(TVideo::GetMode(), kVideoNone);
    EXPECT_EQ(TVideo::GetFrameBuffer(), nullptr);
    EXPECT_EQ(GetWindowedFlag(), kNone);
    EXPECT_EQ(*GetMainWindowRef(), nullptr);
    // A non-null result is the failure here, which is why the check asks for one.
    EXPECT_NE(TryCacheAnimationData(500), nullptr) << "the archive is closed";
    // Input is therefore still up when TearDown calls TInput::Shutdown.
    EXPECT_NE(TInput::GetUseSystemCursor(), kNone) << "the quit state is never left: input stays";
}

}  // namespace
