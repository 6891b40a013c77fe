/*
 * Tests the sound system's channels, update timing, pause marks and playlists with short generated
 * Ogg files. Sounds are registered by kind and id, then played, and the virtual clock is advanced
 * before Update is called. An update within 35 ms of the last one that ran does nothing, so tests
 * that expect an effect step by 40 ms or more. Results are read from the mixer buffers as byte
 * cursors and millibels.
 */
#include <gtest/gtest.h>

#include "engine/SoundSystem.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/engine/SoundFixture.h"

using test::SoundTest;

namespace {
// Returns null when the kind is unknown, the channel is full or there is no device. An id already
// present in the channel returns its existing sound.
TSound* Register(int32_t kind, const char* file, bool whole, int32_t id) {
    TSoundDesc desc{kind, file, whole, id};
    return TSoundSystem::RegisterSound(&desc);
}
}  // namespace

TEST_F(SoundTest, UpdateRunsAtMostEvery35Milliseconds) {
    test::WriteTestOgg("a.ogg", 1, 22050, 22050 * 3);
    TSound* sound = Register(kSoundKindEffect, "a.ogg", true, 5);
    ASSERT_NE(sound, nullptr);
    // Each row: a new effects volume, then an update that many ms after the last one that ran.
    struct Case { const char* name; int32_t volume; uint32_t afterMs; int32_t millibels; };
    static const Case kCases[] = {
        {"first update runs", 5000, 35, -1000},
        {"20 ms later does nothing", 2500, 20, -1000},
        {"34 ms after the last run does nothing", 2500, 14, -1000},
        {"35 ms after the last run runs", 2500, 1, -2000},
        {"a later one runs", 10000, 100, 0},
    };
    sound->Play(1.0f, false, true);
    // This run sets the time the first row counts from. The skipped rows add up: 20 ms, then 14
    // more make 34, and 1 more makes the 35 that lets the update run.
    TSoundSystem::Update(nullptr);
    for (const Case& c : kCases) {
        TSoundSystem::SetEffectsVolume(c.volume);
        AdvanceVirtualClock(c.afterMs);
        TSoundSystem::Update(nullptr);
        EXPECT_EQ(AudioGetBufferVolume(sound->GetBuffer()), c.millibels) << c.name;
    }
}

// With a range of 1000, a listener 500 away gives half the full level of 10000. The move to 1000
// away comes 20 ms after the last run, so the level stays at 5000.
TEST_F(SoundTest, SkippedUpdateKeepsTheEarlierListener) {
    test::WriteTestOgg("a.ogg", 1, 22050, 22050 * 3);
    TSound* sound = Register(kSoundKindEffect, "a.ogg", true, 1);
    static const int16_t kSource[2] = {0, 0};
    static const int16_t kNear[2] = {0, 500};
    static const int16_t kFar[2] = {0, 1000};
    sound->SetSource(kSource, 1000);
    sound->Play(1.0f, false, true);
    AdvanceVirtualClock(100);
    TSoundSystem::Update(kNear);
    EXPECT_EQ(sound->ComputeLevel(), 5000u);
    AdvanceVirtualClock(20);
    TSoundSystem::Update(kFar);
    EXPECT_EQ(sound->ComputeLevel(), 5000u) << "the second update within 35 ms stores nothing";
}

TEST_F(SoundTest, ChannelFactorFollowsVolumeAndMute) {
    test::WriteTestOgg("a.ogg", 1, 22050, 22050 * 3);
    TSound* effect = Register(kSoundKindEffect, "a.ogg", true, 7);
    TSound* music = Register(kSoundKindMusic, "a.ogg", false, 7);
    ASSERT_NE(effect, music) << "the same id in the two channels is two sounds";
    struct Case { const char* name; int32_t volume, mute; int32_t millibels; };
    static const Case kCases[] = {
        {"full", 10000, 0, 0}, {"half", 5000, 0, -1000}, {"muted", 5000, 1, -10000}, {"muted at full", 10000, 1, -10000},
        // The setters store any value: beyond the ends the channel sounds as at the ends.
        {"above full", 30000, 0, 0}, {"the largest volume", INT32_MAX, 0, 0}, {"negative", -5000, 0, -10000},
        {"the smallest volume", INT32_MIN, 0, -10000},
    };
    effect->Play(1.0f, false, true);
    music->Play(1.0f, false, true);
    for (const Case& c : kCases) {
        TSoundSystem::SetEffectsVolume(c.volume);
        TSoundSystem::SetEffectsMute(c.mute);
        // 40 ms gets past the 35 ms limit; with less, the row would read the volume of the row
        // before.
        AdvanceVirtualClock(40);
        TSoundSystem::Update(nullptr);
        EXPECT_EQ(AudioGetBufferVolume(effect->GetBuffer()), c.millibels) << c.name;
        EXPECT_EQ(AudioGetBufferVolume(music->GetBuffer()), 0) << c.name << ": the music channel is apart";
    }
}

TEST_F(SoundTest, RegistrationFindsTheExistingIdAndRefusesAFullChannel) {
    test::WriteTestOgg("a.ogg", 1, 22050, 100);
    test::WriteTestOgg("b.ogg", 1, 22050, 200);
    TSound* first = Register(kSoundKindEffect, "a.ogg", true, 3);
    // The id is matched before the file or the whole flag matters, so neither changes the sound
    // already there.
    EXPECT_EQ(Register(kSoundKindEffect, "b.ogg", false, 3), first) << "even with another file";
    EXPECT_EQ(TSoundSystem::GetSound(kSoundKindEffect, 3), first);
    EXPECT_EQ(TSoundSystem::GetSound(kSoundKindMusic, 3), nullptr);
    EXPECT_EQ(TSoundSystem::GetSound(2, 3), nullptr);
    EXPECT_EQ(Register(2, "a.ogg", true, 4), nullptr);
    // The music channel is still empty here, so exactly kMaxMusicSlots ids fit. The lookups and
    // the refused kind above took no slot.
    for (int32_t id = 100; id < 100 + kMaxMusicSlots; ++id) EXPECT_NE(Register(kSoundKindMusic, "a.ogg", false, id), nullptr);
    EXPECT_EQ(Register(kSoundKindMusic, "a.ogg", false, 999), nullptr);
}

TEST_F(SoundTest, WithoutADeviceNothingRegistersAndNothingFails) {
    // SetUp has already started the system with a device, so this second Init also has to leave it
    // uninitialised. The calls below must then do nothing, as must the Shutdown in TearDown.
    SetHeadlessAudioAvailable(false);
    EXPECT_FALSE(TSoundSystem::Init(nullptr));
    EXPECT_FALSE(TSoundSystem::IsInitialised());
    test::WriteTestOgg("a.ogg", 1, 22050, 100);
    EXPECT_EQ(Register(kSoundKindEffect, "a.ogg", true, 0), nullptr);
    TSoundSystem::Update(nullptr);
    TSoundSystem::PauseEffects();
    TSoundSystem::ResumeEffects();
    TSoundSystem::StopAll();
}

TEST_F(SoundTest, PausedEffectsResumeWhereTheyStoppedAndEndedOnesStayEnded) {
    test::WriteTestOgg("long.ogg", 1, kAudioDeviceRate, 44100 * 2);
    test::WriteTestOgg("short.ogg", 1, kAudioDeviceRate, 441);
    TSound* longOne = Register(kSoundKindEffect, "long.ogg", true, 1);
    TSound* shortOne = Register(kSoundKindEffect, "short.ogg", true, 2);
    longOne->Play(1.0f, false, false);
    shortOne->Play(1.0f, false, false);
    AdvanceVirtualClock(500);
    EXPECT_FALSE(shortOne->IsPlaying());
    TSoundSystem::PauseEffects();
    uint32_t cursor = AudioGetPlayCursor(longOne->GetBuffer());
    // Mono 16-bit sound at 44100 Hz is 88200 bytes a second, so 500 ms is 44100 bytes. The short
    // sound lasts 10 ms and is over before the pause, so it gets no mark and must not start again.
    EXPECT_EQ(cursor, 44100u);
    // A second pause keeps the earlier marks: the paused sound is resumed too.
    TSoundSystem::PauseEffects();
    AdvanceVirtualClock(500);
    TSoundSystem::ResumeEffects();
    EXPECT_TRUE(longOne->IsPlaying());
    EXPECT_FALSE(shortOne->IsPlaying());
    AdvanceVirtualClock(100);
    // 100 ms is 8820 bytes. The 500 ms spent paused add nothing.
    EXPECT_EQ(AudioGetPlayCursor(longOne->GetBuffer()), cursor + 8820u);
    // Resume again: the marks were cleared, nothing happens to a sound paused since by hand.
    longOne->Pause(false, true);
    TSoundSystem::ResumeEffects();
    EXPECT_FALSE(longOne->IsPlaying());
}

TEST_F(SoundTest, StopAllStopsEffectsAndMusic) {
    test::WriteTestOgg("a.ogg", 1, kAudioDeviceRate, 44100 * 2);
    TSound* effect = Register(kSoundKindEffect, "a.ogg", true, 1);
    TSound* music = Register(kSoundKindMusic, "a.ogg", false, 1);
    effect->Play(1.0f, false, true);
    music->Play(1.0f, true, true);
    TSoundSystem::StopAll();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    // Stopping a streamed sound also gives up its buffer.
    EXPECT_FALSE(music->HasBuffer());
}

TEST_F(SoundTest, PlaylistsAdvanceEndAndLoop) {
    test::WriteTestOgg("t.ogg", 1, kAudioDeviceRate, 4410);  // 100 ms
    for (int32_t id = 0; id < 7; ++id) Register(kSoundKindMusic, "t.ogg", false, id);

    TPlaylist* once = TSoundSystem::NewPlaylist();
    once->AddMusic(0, false, false, false);
    once->Start();
    EXPECT_EQ(once->GetCurrent(), 0);
    RunFor(2000, 40);
    // The end is noticed by an update, after which the list reports itself stopped but stays on
    // its last entry.
    EXPECT_EQ(once->IsStopped(), 1) << "a non-looping playlist of one entry finishes";
    EXPECT_EQ(once->GetCurrent(), 0);
    EXPECT_FALSE(once->IsPlaying());
    once->Stop();

    TPlaylist* seven = TSoundSystem::NewPlaylist();
    seven->SetLoop(1);
    for (int32_t id = 0; id < 7; ++id) seven->AddMusic(id, false, false, false);
    seven->Start();
    int32_t last = 0;
    bool wrapped = false;
    // The limit of 400 steps, 16 seconds, ends the loop if the list never wraps. Seven entries of
    // 100 ms need far less.
    for (int step = 0; step < 400 && !wrapped; ++step) {
        AdvanceVirtualClock(40);
        TSoundSystem::Update(nullptr);
        int32_t now = seven->GetCurrent();
        if (now != last) {
            // The entry may move on by one at a time, with 6 followed by 0.
            EXPECT_EQ(now, (last + 1) % 7) << "step " << step;
            EXPECT_TRUE(seven->IsPlaying()) << "the next entry starts in the same update";
            wrapped = now == 0;
            last = now;
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(seven->IsStopped(), 0);
}

TEST_F(SoundTest, PlaylistCapacitiesAreChecked) {
    for (int i = 0; i < kMaxPlaylists; ++i) EXPECT_NE(TSoundSystem::NewPlaylist(), nullptr) << i;
    EXPECT_EQ(TSoundSystem::NewPlaylist(), nullptr) << "a sixteenth playlist";
    EXPECT_EQ(TSoundSystem::GetPlaylistCount(), static_cast<uint32_t>(kMaxPlaylists));
    // This list stands alone and no sound is registered: an entry is accepted by its id, whether
    // or not a sound exists for it.
    TPlaylist list;
    for (int i = 0; i < kPlaylistEntries; ++i) EXPECT_TRUE(list.AddEffect(i, false, false, false)) << i;
    EXPECT_FALSE(list.AddEffect(99, false, false, false)) << "a fourteenth entry";
    EXPECT_EQ(list.GetCount(), static_cast<uint32_t>(kPlaylistEntries));
}

TEST_F(SoundTest, ResumedPlaylistWhoseSoundWasStoppedMovesOn) {
    test::WriteTestOgg("t.ogg", 1, kAudioDeviceRate, 44100);
    Register(kSoundKindMusic, "t.ogg", false, 0);
    Register(kSoundKindMusic, "t.ogg", false, 1);
    TPlaylist* list = TSoundSystem::NewPlaylist();
    list->AddMusic(0, false, false, false);
    list->AddMusic(1, false, false, false);
    list->Start();
    list->Stop();
    // Resuming does not restart a sound that was stopped. The next update finds entry 0 silent,
    // takes it as finished and starts entry 1.
    list->Resume(false);
    AdvanceVirtualClock(40);
    TSoundSystem::Update(nullptr);
    EXPECT_EQ(list->GetCurrent(), 1);
    EXPECT_TRUE(list->IsPlaying());
}

// ResumeAll clears the effect marks but leaves the music marks set. A later ResumeAll therefore
// also restarts music that was paused by hand, while an effect paused by hand stays paused.
TEST_F(SoundTest, PauseAllAndResumeAllKeepTheMusicMarks) {
    test::WriteTestOgg("a.ogg", 1, kAudioDeviceRate, 44100 * 3);
    TSound* effect = Register(kSoundKindEffect, "a.ogg", true, 1);
    TSound* music = Register(kSoundKindMusic, "a.ogg", false, 1);
    effect->Play(1.0f, false, true);
    music->Play(1.0f, false, true);
    TSoundSystem::PauseAll();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    TSoundSystem::ResumeAll();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->Pause(false, true);
    effect->Pause(false, true);
    TSoundSystem::ResumeAll();
    EXPECT_TRUE(music->IsPlaying()) << "the music marks stay set";
    EXPECT_FALSE(effect->IsPlaying()) << "the effect marks were cleared";
}

// Shutdown frees the sounds while the test still holds the playlist, so the list has to cope with
// an entry whose id no longer finds one. The buffer count of 0 shows that nothing was left
// allocated in the mixer.
TEST_F(SoundTest, ShutdownFreesTheSoundsAndLeavesNothingPointingAtThem) {
    test::WriteTestOgg("a.ogg", 1, kAudioDeviceRate, 4410);
    Register(kSoundKindMusic, "a.ogg", false, 0);
    TPlaylist* list = TSoundSystem::NewPlaylist();
    list->SetLoop(1);
    list->AddMusic(0, true, true, false);
    list->Start();
    TSoundSystem::Shutdown();
    EXPECT_EQ(TSoundSystem::GetSound(kSoundKindMusic, 0), nullptr);
    RunFor(200, 40);  // the playlist ticks on over an entry without a sound
    list->Stop();
    list->Pause(true);
    EXPECT_FALSE(list->IsPlaying());
    EXPECT_EQ(TAudioMixer::LiveBufferCount(), 0);
}
