/*
 * Drives the effect table and the music playlists on a virtual clock and a headless audio device,
 * then checks play cursors, buffer volumes in millibels and saved bytes. Tests switch playlists,
 * push and pop the history and let time pass with RunFor, because fades and track changes progress
 * in the sound system's update rather than in the call that asks for them. The tests count a fade
 * as over after 2040 ms. Music state is static, so a test that needs a fresh start for each row
 * initialises the sound system and the music again.
 */
#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/engine/SoundFixture.h"
#include "tests/support/TestSupport.h"

using test::SoundTest;

namespace {
class MusicTest : public SoundTest {
protected:
    // The base set-up must come first: it starts the clock and the sound system that the music
    // registers its tracks with. The game data is linked before Init so that the track files can
    // be found.
    void SetUp() override {
        SoundTest::SetUp();
        test::LinkGameData();
        TMusic::Init();
    }
    TSound* Track(int t) { return TMusic::GetTrack(t); }
};

int32_t IntAt(const TSaveArchive& a, int offset) {
    int32_t v;
    memcpy(&v, a.GetData() + offset, 4);
    return v;
}

// Size of the decoded track as 16-bit PCM: frames times channels times two, so 22050 stereo frames
// give 88200 bytes. A file that cannot be opened gives 0, which the caller's greater-than-zero
// check turns into a failure.
uint64_t PcmBytes(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return 0;
    uint64_t bytes = static_cast<uint64_t>(ov_pcm_total(&vf, 0)) * static_cast<uint64_t>(ov_info(&vf, -1)->channels) * 2;
    ov_clear(&vf);
    return bytes;
}
}  // namespace

TEST(SfxTable, NamesEveryIdAsTheTableSays) {
    struct Case { int id; const char* file; };
    // Many rows sit at the ends of runs of names, where a shifted table would show first. Ids 81
    // and 159 are gaps inside the table, and -1 and 160 lie outside it; both kinds give an empty
    // string, not null.
    static const Case kCases[] = {
        {0, "GameData/Sfx/sfxEnvironmentFountain.ogg"}, {1, "GameData/Sfx/sfxEnvironmentFountain.ogg"},
        {8, "GameData/Sfx/sfxButtons.ogg"},             {14, "GameData/Sfx/sfxOnSelectMale0.ogg"},
        {23, "GameData/Sfx/sfxOnSelectFemale4.ogg"},    {24, "GameData/Sfx/sfxOnSelectNotHiredMale.ogg"},
        {43, "GameData/Sfx/sfxOnAssignTaskFemale6.ogg"}, {69, "GameData/Sfx/sfxOnFrustratedFemale2.ogg"},
        {78, "GameData/Sfx/sfxCompletePuzzle4.ogg"},    {79, "GameData/Sfx/sfxCompletePuzzleTheme.ogg"},
        {80, "GameData/Sfx/sfxPuzzleReady.ogg"},        {81, ""},
        {82, "GameData/Sfx/sfxCutsceneTrack00.ogg"},    {134, "GameData/Sfx/sfxCutsceneTrack52.ogg"},
        {135, "GameData/Sfx/sfxCutsceneTrackStorm.ogg"}, {136, "GameData/Sfx/sfxCutsceneDiamond.ogg"},
        {137, "GameData/Sfx/sfxCutsceneTrack53.ogg"},   {138, "GameData/Sfx/sfxPansceneTrack00.ogg"},
        {157, "GameData/Sfx/sfxPansceneTrack19.ogg"},   {158, "GameData/Sfx/sfxPansceneTrack4_add.ogg"},
        {159, ""}, {-1, ""}, {160, ""},
    };
    for (const Case& c : kCases) EXPECT_STREQ(GetSfxFileName(c.id), c.file) << "id " << c.id;
}

TEST_F(MusicTest, TheDataSetHoldsEverySoundInItsShape) {
    RegisterAllSfx();
    for (int id = 0; id < kSfxCount; ++id) {
        TSound* s = GetSfx(id);
        if (id == 81 || id == 159) {
            EXPECT_EQ(s, nullptr) << id;
            EXPECT_EQ(PlaySfx(id, false), 0) << id;
            EXPECT_EQ(StopSfx(id), 0) << id;
            continue;
        }
        ASSERT_NE(s, nullptr) << id;
        // Ids below 81 are held whole. The cutscene and panscene tracks above are streamed and
        // have no buffer yet.
        EXPECT_EQ(s->IsWhole(), id < 81) << id;
        EXPECT_EQ(s->HasBuffer(), id < 81) << id << ": whole effects are decoded at registration";
    }
    EXPECT_NE(GetSfx(0), GetSfx(1));
    int shortTracks = 0;
    for (int t = 0; t < kMusicTrackCount; ++t) {
        ASSERT_NE(Track(t), nullptr) << t;
        uint64_t bytes = PcmBytes(TMusic::GetTrackFileName(t));
        EXPECT_GT(bytes, 0u) << t;
        // A track that ends inside the first segment takes a different path from one that wraps
        // around the ring, so the data has to keep covering both.
        if (bytes < kSoundSegmentBytes) {
            ++shortTracks;
        } else {
            EXPECT_GT(bytes, 4u * kSoundStreamSegments * kSoundSegmentBytes) << t << ": wraps the ring many times";
        }
    }
    EXPECT_EQ(shortTracks, 1) << "one track ends inside its first segment";
}

TEST_F(MusicTest, PlaySfxLeavesAPlayingEffectAloneAndUsesTheEffectsFactor) {
    RegisterAllSfx();
    TSound* money = GetSfx(4);
    // 2500 of 10000 is the factor 0.25. A halving costs 1000 millibels on this scale, so two
    // halvings give -2000.
    TSoundSystem::SetEffectsVolume(2500);
    HeadlessAudioVolumeWrites().clear();
    EXPECT_EQ(PlaySfx(4, false), 1);
    EXPECT_EQ(AudioGetBufferVolume(money->GetBuffer()), -2000) << "factor 0.25";
    AdvanceVirtualClock(100);
    uint32_t cursor = AudioGetPlayCursor(money->GetBuffer());
    EXPECT_GT(cursor, 0u);
    HeadlessAudioVolumeWrites().clear();
    EXPECT_EQ(PlaySfx(4, true), 1);
    EXPECT_TRUE(HeadlessAudioVolumeWrites().empty()) << "not restarted";
    EXPECT_EQ(AudioGetPlayCursor(money->GetBuffer()), cursor);
    // Long enough for a single pass to end; a looping effect would still be playing.
    AdvanceVirtualClock(3000);
    EXPECT_FALSE(money->IsPlaying()) << "the loop argument of the second call was not applied";

    TSoundSystem::SetEffectsMute(1);
    EXPECT_EQ(PlaySfx(4, false), 1);
    EXPECT_EQ(AudioGetBufferVolume(money->GetBuffer()), -10000) << "muted: factor 0";
    EXPECT_EQ(StopSfx(4), 1);
    EXPECT_FALSE(money->IsPlaying());

    TSoundSystem::SetEffectsMute(0);
    EXPECT_EQ(PlaySfx(0, true), 1);
    EXPECT_EQ(PlaySfx(1, true), 1);
    EXPECT_TRUE(GetSfx(0)->IsPlaying() && GetSfx(1)->IsPlaying()) << "the fountain twice at once";
}

// The section is nine 32-bit integers: version at 0, five history slots from 4, current playlist
// at 24, history count at 28 and playing flag at 32. The offsets are literal so that a moved field
// fails here.
TEST_F(MusicTest, SavedSectionIs36BytesInItsLayout) {
    // The history's slots are written as they are, also those at or above the count.
    struct Case { const char* name; int setup; int32_t current, count, playing; };
    static const Case kCases[] = {
        {"nothing current", 0, INT_MAX, 0, 0},
        {"menu theme playing", 1, 0, 0, 1},
        {"in game after the menu", 2, 1, 1, 1},
        {"paused by the focus", 3, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        // Initialised anew so that no playlist or history of the row before carries over. The
        // sound system comes first, as in SetUp.
        TSoundSystem::Init(nullptr);
        TMusic::Init();
        if (c.setup >= 1) TMusic::SwitchTo(0);
        if (c.setup == 2) {
            // Pushing stores the current playlist, 0, in slot 0 and raises the count to 1.
            // Switching first would store 1 instead.
            TMusic::PushHistory();
            TMusic::SwitchTo(1);
        }
        if (c.setup == 3) TMusic::PauseCurrent();
        auto archive = std::make_unique<TSaveArchive>();
        TMusic::Save(archive.get());
        ASSERT_EQ(archive->GetSize(), 36) << c.name;
        EXPECT_EQ(IntAt(*archive, 0), 2) << c.name;
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(IntAt(*archive, 4 + slot * 4), TMusic::GetHistory(slot)) << c.name;
        if (c.setup == 2) {
            EXPECT_EQ(IntAt(*archive, 4), 0) << c.name;
        }
        EXPECT_EQ(IntAt(*archive, 24), c.current) << c.name;
        EXPECT_EQ(IntAt(*archive, 28), c.count) << c.name;
        EXPECT_EQ(IntAt(*archive, 32), c.playing) << c.name;
        if (c.setup == 3) TMusic::ResumeCurrent();
    }
}

// Valid playlist indexes run from 0 to 11. Load turns a current index or a counted history entry
// outside that range into 11, so 40, 12, -1 and -4 all become 11. Slots at or above the count stay
// as read, which is why the second 40 survives. A count outside 0 to 5 becomes 0 and marks the
// archive damaged, yet the rest is still read and the current playlist still starts.
TEST_F(MusicTest, LoadLimitsIndexesAndStartsTheSavedPlaylist) {
    struct Case {
        const char* name;
        int32_t version, history[5], current, count;
        int32_t wantCurrent, wantCount, wantHistory[5];
        int consumed;
        bool damaged;   // a count the game never stores marks the section damaged
    };
    const int32_t M = INT_MAX;
    const Case kCases[] = {
        {"no playlist saved", 2, {M, M, M, M, M}, M, 0, 11, 0, {M, M, M, M, M}, 36, false},
        {"in game", 2, {0, M, M, M, M}, 1, 1, 1, 1, {0, M, M, M, M}, 36, false},
        {"version 1 has no playing field", 1, {0, M, M, M, M}, 0, 0, 0, 0, {0, M, M, M, M}, 32, false},
        {"history entries below the count", 2, {40, 3, 12, 40, M}, 2, 3, 2, 3, {11, 3, 11, 40, M}, 36, false},
        {"a full history", 2, {1, 2, 3, 4, 5}, 0, 5, 0, 5, {1, 2, 3, 4, 5}, 36, false},
        {"a count above five", 2, {1, 2, 3, 4, 5}, 0, 9, 0, 0, {1, 2, 3, 4, 5}, 36, true},
        {"a negative count", 2, {1, 2, 3, 4, 5}, 0, -1, 0, 0, {1, 2, 3, 4, 5}, 36, true},
        {"negative indexes", 2, {-4, M, M, M, M}, -1, 1, 11, 1, {11, M, M, M, M}, 36, false},
    };
    for (const Case& c : kCases) {
        auto archive = std::make_unique<TSaveArchive>();
        archive->WriteInt(c.version);
        for (int32_t h : c.history) archive->WriteInt(h);
        archive->WriteInt(c.current);
        archive->WriteInt(c.count);
        // Version 1 stops before this field: eight integers, 32 bytes. The integer written after
        // the section gives a Load that reads too far something to consume, so the read position
        // shows it.
        if (c.version >= 2) archive->WriteInt(1);
        archive->WriteInt(0x5EC7104);  // the next section
        TMusic::Load(archive.get());
        EXPECT_EQ(archive->GetReadPos(), c.consumed) << c.name;
        EXPECT_EQ(archive->IsDamaged(), c.damaged) << c.name;
        EXPECT_EQ(TMusic::GetCurrent(), c.wantCurrent) << c.name;
        EXPECT_EQ(TMusic::GetHistoryCount(), static_cast<uint32_t>(c.wantCount)) << c.name;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(TMusic::GetHistory(i), c.wantHistory[i]) << c.name << " slot " << i;
        EXPECT_TRUE(TMusic::IsPlaying(c.wantCurrent)) << c.name;
        int32_t track = TMusic::GetPlaylist(c.wantCurrent)->GetEntry(0).id;
        EXPECT_EQ(AudioGetPlayCursor(Track(track)->GetBuffer()), 0u) << c.name << ": from the first entry";
        AdvanceVirtualClock(3000);
        TSoundSystem::Update(nullptr);
    }
}

TEST_F(MusicTest, LoadRestartsTheRotationFromItsFirstTrack) {
    TMusic::SwitchTo(1);
    // Tracks 1 and 5 play out (ten seconds each); the third entry, track 2, plays.
    RunFor(21000, 40);
    // GetCurrent gives an entry's position, not a track number. Entries 0, 1 and 2 are tracks 1, 5
    // and 2, so the 2 here and the 2 below agree by chance.
    ASSERT_EQ(TMusic::GetPlaylist(1)->GetCurrent(), 2);
    ASSERT_TRUE(Track(2)->IsPlaying());
    auto archive = std::make_unique<TSaveArchive>();
    TMusic::Save(archive.get());
    TMusic::Load(archive.get());
    // The saved section holds the playlist's index but not the entry it had reached, so loading
    // begins at entry 0, which is track 1.
    EXPECT_EQ(TMusic::GetPlaylist(1)->GetCurrent(), 0);
    EXPECT_TRUE(Track(1)->IsPlaying());
    RunFor(2040, 40);
    EXPECT_FALSE(Track(2)->IsPlaying()) << "track 2 faded out";
    EXPECT_TRUE(Track(1)->IsPlaying());
}

TEST_F(MusicTest, EnteringAndLeavingTheGameFadesBetweenMenuAndRotation) {
    TMusic::SwitchTo(0);
    RunFor(3000, 40);
    ASSERT_TRUE(Track(0)->IsPlaying());
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), 0);

    ASSERT_TRUE(TMusic::PushHistory());
    TMusic::SwitchTo(1);
    EXPECT_TRUE(Track(0)->IsPlaying()) << "the menu theme fades out";
    EXPECT_TRUE(Track(1)->IsPlaying());
    // Both tracks play during the crossfade. The new one starts at -10000, which is silence, and
    // reaches 0 when the fade ends.
    EXPECT_EQ(AudioGetBufferVolume(Track(1)->GetBuffer()), -10000) << "track 1 fades in";
    RunFor(2040, 40);
    EXPECT_FALSE(Track(0)->IsPlaying());
    // Paused rather than stopped, so the position is kept for the return to the menu.
    EXPECT_TRUE(Track(0)->IsPaused());
    EXPECT_EQ(AudioGetBufferVolume(Track(1)->GetBuffer()), 0);
    uint32_t pausedAt = AudioGetPlayCursor(Track(0)->GetBuffer());

    TMusic::Stop(1);
    ASSERT_TRUE(TMusic::PopHistory());
    EXPECT_EQ(TMusic::GetCurrent(), 0);
    EXPECT_TRUE(Track(1)->IsPlaying()) << "the rotation fades out";
    EXPECT_TRUE(Track(0)->IsPlaying());
    EXPECT_EQ(AudioGetPlayCursor(Track(0)->GetBuffer()), pausedAt) << "from where it paused";
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), -10000) << "fading in";
    RunFor(2040, 40);
    EXPECT_FALSE(Track(1)->IsPlaying());
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), 0);
    EXPECT_FALSE(TMusic::PopHistory()) << "the history is empty again";
}

// A continued game loads its music while the menu theme still fades toward its pause: that fade
// still ends in the pause, so leaving the game resumes the theme where it was.
TEST_F(MusicTest, LeavingAContinuedGameResumesTheMenuThemeWhereItPaused) {
    TMusic::SwitchTo(0);
    RunFor(3000, 40);
    ASSERT_TRUE(TMusic::PushHistory());
    TMusic::SwitchTo(1);
    auto archive = std::make_unique<TSaveArchive>();
    TMusic::Save(archive.get());
    // 400 ms leaves the menu theme partway through its fade when Load replaces the current
    // playlist. The archive was saved with one history entry, so the pop below still finds
    // playlist 0.
    RunFor(400, 40);
    TMusic::Load(archive.get());
    RunFor(2040, 40);
    ASSERT_TRUE(Track(0)->IsPaused());
    uint32_t pausedAt = AudioGetPlayCursor(Track(0)->GetBuffer());
    EXPECT_GT(pausedAt, 0u);
    TMusic::Stop(1);
    ASSERT_TRUE(TMusic::PopHistory());
    EXPECT_TRUE(Track(0)->IsPlaying());
    EXPECT_EQ(AudioGetPlayCursor(Track(0)->GetBuffer()), pausedAt);
}

TEST_F(MusicTest, SwitchingToTheCurrentPlaylistStartsItAgain) {
    TMusic::SwitchTo(0);
    RunFor(3000, 40);
    ASSERT_GT(AudioGetPlayCursor(Track(0)->GetBuffer()), 0u);
    // Naming the current playlist is a restart, not a call without effect.
    TMusic::SwitchTo(0);
    EXPECT_TRUE(Track(0)->IsPlaying());
    EXPECT_EQ(AudioGetPlayCursor(Track(0)->GetBuffer()), 0u) << "from its first entry's start";
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), -10000) << "with the entry's fade-in";
    RunFor(2040, 40);
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), 0);
    TMusic::SwitchTo(1);
    RunFor(2040, 40);
    EXPECT_FALSE(Track(0)->IsPlaying()) << "and it still pauses for the next playlist";
    EXPECT_TRUE(Track(0)->IsPaused());
}

// Switching back must cancel the pause waiting at the end of the fade, yet leave that pause
// working for the following switch. 600 ms is inside the fade, and the next 3000 ms run past both
// the old fade and the new fade-in.
TEST_F(MusicTest, SwitchingBackDuringAFadeLeavesTheNextSwitchWorking) {
    TMusic::SwitchTo(0);
    RunFor(3000, 40);
    TMusic::SwitchTo(1);
    RunFor(600, 40);
    TMusic::SwitchTo(0);  // back while the menu theme still fades toward its pause
    RunFor(3000, 40);
    ASSERT_TRUE(Track(0)->IsPlaying());
    TMusic::SwitchTo(1);
    RunFor(2040, 40);
    EXPECT_FALSE(Track(0)->IsPlaying()) << "the menu theme does not play on under the rotation";
    EXPECT_TRUE(Track(0)->IsPaused());
    EXPECT_TRUE(Track(1)->IsPlaying());
}

// PushHistory returns false and adds nothing when no playlist is current or five entries are held.
// Duplicates are accepted: playlist 3 fills all five slots.
TEST_F(MusicTest, HistoryHoldsFiveEntries) {
    EXPECT_FALSE(TMusic::PushHistory()) << "nothing current";
    TMusic::SwitchTo(3);
    for (int i = 0; i < kMusicHistorySize; ++i) EXPECT_TRUE(TMusic::PushHistory()) << i;
    EXPECT_FALSE(TMusic::PushHistory()) << "a sixth";
    EXPECT_EQ(TMusic::GetHistoryCount(), 5u);
    // Bad indexes are ignored.
    TMusic::SwitchTo(12);
    TMusic::SwitchTo(-1);
    EXPECT_EQ(TMusic::GetCurrent(), 3);
}

// The first 2500 ms let the fade-in finish, so a volume of 0 after resuming shows that no new fade
// began. The 700 ms spent paused must not move the cursor.
TEST_F(MusicTest, FocusPausesAndResumesAtOnceWithoutFades) {
    TMusic::SwitchTo(0);
    RunFor(2500, 40);
    TMusic::PauseCurrent();
    EXPECT_FALSE(Track(0)->IsPlaying()) << "paused at once";
    uint32_t cursor = AudioGetPlayCursor(Track(0)->GetBuffer());
    AdvanceVirtualClock(700);
    TMusic::ResumeCurrent();
    EXPECT_TRUE(Track(0)->IsPlaying());
    EXPECT_EQ(AudioGetPlayCursor(Track(0)->GetBuffer()), cursor);
    EXPECT_EQ(AudioGetBufferVolume(Track(0)->GetBuffer()), 0) << "no fade-in";
}

namespace {
// A 16-bit stereo WAV file at the device rate, for a person to listen to.
void WriteWav(const std::string& path, const std::vector<int16_t>& frames) {
    // WAV fields are stored low byte first, so 0x01020304 is pushed as 04 03 02 01 whatever the
    // host's byte order.
    auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [](std::string& s, uint16_t v) { s.push_back(static_cast<char>(v)); s.push_back(static_cast<char>(v >> 8)); };
    std::string w = "RIFF";
    // `frames` holds interleaved samples, two for a stereo frame, so its size times two is the
    // data length in bytes. The RIFF size adds the 36 header bytes that follow that field.
    uint32_t data = static_cast<uint32_t>(frames.size() * 2);
    u32(w, 36 + data);
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);
    u16(w, 2);
    u32(w, kAudioDeviceRate);
    u32(w, kAudioDeviceRate * 4);
    u16(w, 4);
    u16(w, 16);
    w += "data";
    u32(w, data);
    w.append(reinterpret_cast<const char*>(frames.data()), data);
    test::WriteFile(path, w);
}
}  // namespace

TEST_F(MusicTest, EffectsOverTheMenuThemeAreHeardWithoutClipping) {
    RegisterAllSfx();
    // Capture starts before the music, so the checks below cover the theme's fade-in too.
    StartCapture();
    TMusic::SwitchTo(0);
    RunFor(2000, 40);
    const int kEffectsInTurn[] = {8, 4, 12, 5, 16, 11};
    for (int id : kEffectsInTurn) {
        // Each effect ends before the next: one effect over the music at a time.
        EXPECT_EQ(PlaySfx(id, false), 1) << id;
        RunFor(1200, 40);
    }
    SetHeadlessAudioCapture(nullptr);
    // Kept with QUORVEL_KEEP_TEST_FOLDERS set, to be listened to.
    WriteWav("mix.wav", m_capture);
    size_t clipped = 0;
    double energy = 0;
    for (int16_t v : m_capture) {
        clipped += v == 32767 || v == -32768;
        energy += static_cast<double>(v) * v;
    }
    // Silence would pass the clipping check, so loudness is checked as well. An empty capture
    // divides 0 by 0, and the resulting NaN fails the comparison.
    double rms = std::sqrt(energy / static_cast<double>(m_capture.size()));
    EXPECT_EQ(clipped, 0u);
    EXPECT_GT(rms, 1000.0) << "the music and the effects are heard";
    // 2000 ms of music and six turns of 1200 ms make 9.2 seconds. With two samples in a frame that
    // is 811440 samples at 44100 Hz.
    EXPECT_GE(m_capture.size(), static_cast<size_t>(9.2 * kAudioDeviceRate * 2));
}
