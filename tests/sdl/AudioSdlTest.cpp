#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Music.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

// Waits (in real time: SDL's audio thread runs on the system clock) until `done` holds, running
// the sound system's update as the game's frames would; false after `limitMs`.
template <typename Done>
bool WaitRealTime(uint32_t limitMs, Done done) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TSoundSystem::Update(nullptr);
    }
    return true;
}

// A system with no sound output at all: the game runs silent, its cursors following the clock,
// and nothing fails. The device is opened once per process: CTest runs each test in its own, and
// in a run of the whole program the test after this one plays on the clock-driven device.
TEST(AudioSdlTest, NoAudioDeviceMeansSilenceNeverAFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    UseVirtualClock(1000, TUtcTime{2026, 1, 1, 0, 0, 0, 0});
    test::LinkGameData();
    ASSERT_TRUE(TSoundSystem::Init(nullptr));
    RegisterAllSfx();
    ASSERT_EQ(PlaySfx(8, false), 1);
    TSound* click = GetSfx(8);
    AdvanceVirtualClock(20);
    EXPECT_TRUE(click->IsPlaying());
    // 20 ms of a 22,050 Hz mono effect: 441 frames, 882 bytes.
    EXPECT_EQ(AudioGetPlayCursor(click->GetBuffer()), 882u);
    AdvanceVirtualClock(1000);
    EXPECT_FALSE(click->IsPlaying());
    TSoundSystem::StopAll();
}

// Under SDL's dummy audio driver the device is real to SDL: its thread calls our mixer, which
// moves the play cursors on, ends effects played once and lets a streamed track run to its end.
TEST(AudioSdlTest, TheDummyDeviceMixesOnItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::LinkGameData();
    ASSERT_TRUE(TSoundSystem::Init(nullptr));
    RegisterAllSfx();
    TMusic::Init();

    ASSERT_EQ(PlaySfx(8, true), 1);
    TSound* click = GetSfx(8);
    EXPECT_TRUE(WaitRealTime(3000, [&] { return AudioGetPlayCursor(click->GetBuffer()) > 0; }))
        << "the audio thread mixes";
    StopSfx(8);
    ASSERT_EQ(PlaySfx(8, false), 1);
    EXPECT_TRUE(WaitRealTime(3000, [&] { return !click->IsPlaying(); })) << "an effect played once ends by itself";

    // The last intro ends inside its first segment; the ring then plays out once and stops.
    TMusic::SwitchTo(11);
    TSound* intro = TMusic::GetTrack(17);
    EXPECT_TRUE(intro->IsPlaying());
    EXPECT_TRUE(WaitRealTime(5000, [&] { return !intro->IsPlaying(); }));
    EXPECT_FALSE(intro->HasBuffer());
    EXPECT_FALSE(TMusic::IsPlaying(11));
    TSoundSystem::StopAll();
}

}  // namespace
