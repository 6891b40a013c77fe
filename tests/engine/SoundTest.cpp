/*
 * Checks sound playback from the arithmetic up: level conversion and buffer filling first, then
 * whole sounds played on a headless audio device. Most tests write a small Ogg file, build a
 * TSound on it, move a virtual clock by hand and call Update, since fades, refills and stops are
 * carried out there and not by the clock alone. Results are read back from the buffer's volume,
 * its play cursor and locked bytes, or from the captured output, which is compared with a separate
 * decoding of the same file. The define must come before vorbisfile.h, which otherwise defines
 * static callback tables in each file that includes it.
 */
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "engine/Sound.h"
#include "engine/SoundSystem.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/engine/SoundFixture.h"
#include "tests/support/TestSupport.h"

using test::SoundTest;

// The expected values are 1000 times the base-2 logarithm of the level, cut toward zero and held
// within -10000 to 0. Level 8000 is 0.8, whose logarithm is -0.3219, so -321. Level 10 gives
// -9965, while level 9 would give about -10117 and is raised to the floor. Level 0 has no
// logarithm and takes the floor as well.
TEST(LevelToMillibels, HalvingTheLevelLowersByOneThousand) {
    struct Case { int level; int millibels; };
    static const Case kCases[] = {
        {10000, 0}, {9999, 0}, {8000, -321}, {5000, -1000}, {2500, -2000}, {1000, -3321},
        {500, -4321}, {100, -6643}, {10, -9965}, {9, -10000}, {1, -10000}, {0, -10000},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LevelToMillibels(static_cast<float>(c.level) / 10000.0f), c.millibels) << "level " << c.level;
    // Levels outside 0 to 1 are accepted and land on the nearer end of the range.
    EXPECT_EQ(LevelToMillibels(1.5f), 0);
    EXPECT_EQ(LevelToMillibels(-0.5f), -10000);
}

// A scripted decoder: each read answers the next scripted value (bytes of 0x11, or a code).
class ScriptedSource : public TPcmSource {
public:
    ScriptedSource(std::initializer_list<int> reads, bool rewindWorks) : m_reads(reads), m_rewindWorks(rewindWorks) {}
    // Takes one scripted value per call and gives 0, the end of the data, once the script has run
    // out. A value larger than the room asked for is cut down and its remainder dropped, so a
    // script of 40, 40, 40 can fill exactly 100 bytes. Negative codes pass through untouched and
    // write nothing.
    int Read(uint8_t* out, int bytes) override {
        ++readCount;
        if (m_reads.empty() || readCount > 1000) return 0;
        int n = m_reads.front();
        m_reads.pop_front();
        if (n > bytes) n = bytes;
        if (n > 0) memset(out, 0x11, static_cast<size_t>(n));
        return n;
    }
    // Counts the attempt even when it is set to fail, and does not refill the script: what follows
    // a rewind must be written into the script after the 0.
    bool Rewind() override {
        ++rewinds;
        return m_rewindWorks;
    }
    int readCount = 0;
    int rewinds = 0;
private:
    std::deque<int> m_reads;
    bool m_rewindWorks;
};

// Only the end of the data leads to a rewind, a hole is read past, and other negative codes end
// the fill even when looping. A rewind that is followed at once by another 0 also ends it,
// otherwise a looping sound without samples would spin forever.
TEST(FillPcm, EndsLoopsAndSkipsAsTheDataSays) {
    struct Case {
        const char* name;
        // An initializer_list does not own its elements. The table being static keeps the arrays
        // behind these lists alive for the whole loop.
        std::initializer_list<int> reads;
        bool loop;
        bool rewindWorks;
        bool ended;
        uint32_t filled;  // leading bytes written with data; the rest must stay zero
        int rewinds;
    };
    static const Case kCases[] = {
        {"fills to the end", {40, 40, 40}, false, true, false, 100, 0},
        {"end of data, no loop", {30, 0}, false, true, true, 30, 0},
        {"end of data, looping", {30, 0, 70}, true, true, false, 100, 1},
        {"looping with no samples", {0, 0, 0, 0}, true, true, true, 0, 1},
        {"hole skipped", {30, kPcmReadHole, 70}, false, true, false, 100, 0},
        {"hard failure ends the fill", {30, -137, 70}, false, true, true, 30, 0},
        {"hard failure while looping", {30, -128}, true, true, true, 30, 0},
        {"rewind fails", {30, 0, 70}, true, false, true, 30, 1},
    };
    for (const Case& c : kCases) {
        uint8_t out[100] = {};
        // Reading uses the script up, so each case needs a source of its own.
        ScriptedSource source(c.reads, c.rewindWorks);
        EXPECT_EQ(FillPcm(out, sizeof out, c.loop, source), c.ended) << c.name;
        // Counts the leading bytes of 0x11. The loop after it then proves that the fill left the
        // rest of the buffer at zero, which is what a sound plays as silence after its end.
        uint32_t data = 0;
        while (data < sizeof out && out[data] == 0x11) ++data;
        EXPECT_EQ(data, c.filled) << c.name;
        for (uint32_t i = data; i < sizeof out; ++i) ASSERT_EQ(out[i], 0) << c.name << " byte " << i;
        EXPECT_EQ(source.rewinds, c.rewinds) << c.name;
    }
}

TEST_F(SoundTest, ApplyLevelWritesTheVolumeTwice) {
    test::WriteTestOgg("a.ogg", 1, 22050, 2000);
    TSound sound(AudioOpenDevice(), "a.ogg", true, 10000, nullptr);
    struct Case { int level; int32_t first, second; };
    // The first write is one step away from the wanted volume and the second is the volume itself.
    // The step goes down, as in -1001 then -1000, except at the floor, where it has to go up to
    // stay in range: -9999 then -10000.
    static const Case kCases[] = {{0, -9999, -10000}, {10000, -1, 0}, {5000, -1001, -1000}};
    for (const Case& c : kCases) {
        // Drops the writes of the constructor and of the previous case, so the comparison sees the
        // two from this call alone.
        HeadlessAudioVolumeWrites().clear();
        sound.ApplyLevel(c.level);
        EXPECT_EQ(HeadlessAudioVolumeWrites(), (std::vector<int32_t>{c.first, c.second})) << "level " << c.level;
        EXPECT_EQ(AudioGetBufferVolume(sound.GetBuffer()), c.second);
    }
}

// Inside the distance the level falls in a straight line: (300, 400) is 500 away, half of 1000, so
// 5000. The pans fit ten units for each unit by which the horizontal offset exceeds the distance:
// (2000 - 1500) * 10 = 5000, and an offset of 1 with distance 0 gives 10. In the limited case the
// offset is -60000, which does not fit in the 16 bits of a coordinate, so the difference needs a
// wider type.
TEST_F(SoundTest, LevelAndPanFollowDistanceAndFades) {
    test::WriteTestOgg("a.ogg", 1, 22050, 2000);
    struct Case {
        const char* name;
        int16_t source[2];
        bool positional;
        bool withListener;
        int16_t listener[2];
        uint32_t distance;
        int fade;            // 0 none, 1 in, -1 out
        // A fade lasts 2,000 ms, so 1000 is its middle and 2001 is just past its end.
        uint32_t elapsedMs;  // since the fade began
        unsigned level;
        int pan;
    };
    static const Case kCases[] = {
        {"plain sound", {0, 0}, false, false, {0, 0}, 0, 0, 0, 10000, 0},
        {"positional without listener", {0, 0}, true, false, {0, 0}, 1500, 0, 0, 0, 0},
        {"positional fade-in ignores distance", {0, 0}, true, false, {0, 0}, 1500, 1, 1000, 5000, 0},
        {"halfway to the distance", {300, 400}, true, true, {0, 0}, 1000, 0, 0, 5000, 0},
        {"beyond the distance, even fading in", {2000, 0}, true, true, {0, 0}, 1500, 1, 1000, 0, 5000},
        {"far to the left", {-2000, 0}, true, true, {0, 0}, 1500, 0, 0, 0, -5000},
        {"zero distance at the source", {7, 7}, true, true, {7, 7}, 0, 0, 0, 10000, 0},
        {"zero distance off the source", {8, 7}, true, true, {7, 7}, 0, 0, 0, 0, 10},
        {"pan limited", {-30000, 0}, true, true, {30000, 0}, 0, 0, 0, 0, -10000},
        {"fade-out halfway", {0, 0}, false, false, {0, 0}, 0, -1, 1000, 5000, 0},
        {"fade-in ended", {0, 0}, false, false, {0, 0}, 0, 1, 2001, 10000, 0},
        {"fade-out ended", {0, 0}, false, false, {0, 0}, 0, -1, 2001, 0, 0},
    };
    for (const Case& c : kCases) {
        TSound sound(AudioOpenDevice(), "a.ogg", true, 10000, nullptr);
        if (c.positional) sound.SetSource(c.source, c.distance);
        // Update is what hands the listener's position to the sound. Without this call a
        // positional sound has no listener and its level is 0 unless it is fading in.
        if (c.withListener) sound.Update(1.0f, c.listener);
        if (c.fade > 0) sound.StartFadeIn();
        if (c.fade < 0) sound.StartFadeOut();
        AdvanceVirtualClock(c.elapsedMs);
        EXPECT_EQ(sound.ComputeLevel(), c.level) << c.name;
        EXPECT_EQ(sound.ComputePan(), c.pan) << c.name;
    }
}

// The level moves evenly with time while the volume follows its logarithm: 500 ms into the fade-in
// the level is a quarter, so two halvings, -2000. The sound lasts 8 seconds, well beyond the two
// fades, so its own end cannot be mistaken for the stop.
TEST_F(SoundTest, AFadeReachesItsEndLevelAtItsEndTime) {
    test::WriteTestOgg("a.ogg", 1, 22050, 22050 * 8);
    TSound sound(AudioOpenDevice(), "a.ogg", false, 10000, nullptr);
    sound.Play(1.0f, true, true);
    EXPECT_EQ(AudioGetBufferVolume(sound.GetBuffer()), -10000);
    struct Step { uint32_t atMs; int32_t millibels; };
    static const Step kFadeIn[] = {{500, -2000}, {1000, -1000}, {2000, 0}, {2100, 0}};
    uint32_t start = GetTickCount();
    for (const Step& s : kFadeIn) {
        // Moves the clock to a fixed time after the start of the fade and not by a fixed amount,
        // so the steps in the tables are absolute times.
        AdvanceVirtualClock(start + s.atMs - GetTickCount());
        sound.Update(1.0f, nullptr);
        EXPECT_EQ(AudioGetBufferVolume(sound.GetBuffer()), s.millibels) << "fade-in at " << s.atMs;
    }
    sound.Stop(true, false);
    start = GetTickCount();
    static const Step kFadeOut[] = {{1000, -1000}, {1500, -2000}, {2000, -10000}};
    for (const Step& s : kFadeOut) {
        AdvanceVirtualClock(start + s.atMs - GetTickCount());
        sound.Update(1.0f, nullptr);
        EXPECT_EQ(AudioGetBufferVolume(sound.GetBuffer()), s.millibels) << "fade-out at " << s.atMs;
        EXPECT_TRUE(sound.IsPlaying()) << "fade-out at " << s.atMs;
    }
    // At exactly 2,000 ms the sound is silent but still playing. The stop comes with the first
    // update after that time, and it releases the buffer too.
    AdvanceVirtualClock(1);
    sound.Update(1.0f, nullptr);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(sound.HasBuffer());
}

// A streamed sound plays through its ring of segments exactly what the decoder gives, in order,
// then silence, and stops once the cursor has left the segment that holds the end.
TEST_F(SoundTest, StreamedSoundPlaysItsDecodedSamplesInOrderToTheEnd) {
    struct Case { const char* name; int channels; size_t frames; };
    static const Case kCases[] = {
        {"ends in the first segment", 1, 5000},
        {"exactly two segments", 1, 32768},
        {"wraps the ring twice", 1, 150000},
        {"stereo, several wraps", 2, 120000},
    };
    for (const Case& c : kCases) {
        // Writing the file at the device's own rate lets one decoded frame answer to one captured
        // frame, so the samples can be compared exactly.
        test::WriteTestOgg("s.ogg", c.channels, kAudioDeviceRate, c.frames);
        std::vector<int16_t> decoded = test::DecodeOgg("s.ogg");
        ASSERT_EQ(decoded.size(), c.frames * static_cast<size_t>(c.channels)) << c.name;
        TSound sound(AudioOpenDevice(), "s.ogg", false, 10000, nullptr);
        StartCapture();
        sound.Play(1.0f, false, false);
        uint32_t started = GetTickCount();
        // The limit of 20 virtual seconds ends the loop if a stream never stops, and the check
        // after the loop then fails instead of the test hanging.
        while (sound.IsPlaying() && GetTickCount() - started < 20000) {
            AdvanceVirtualClock(35);
            sound.Update(1.0f, nullptr);
        }
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        EXPECT_FALSE(sound.HasBuffer()) << c.name;
        std::vector<int16_t> left = CapturedLeft();
        std::vector<int16_t> right = CapturedRight();
        ASSERT_GE(left.size(), c.frames) << c.name;
        size_t wrong = 0;
        for (size_t f = 0; f < c.frames; ++f) {
            int16_t l = decoded[f * c.channels];
            // For a mono file this is the same sample as the left one, because mono is heard
            // equally on both sides; for stereo it is the second of the pair.
            int16_t r = decoded[f * c.channels + (c.channels - 1)];
            if (left[f] != l || right[f] != r) ++wrong;
        }
        EXPECT_EQ(wrong, 0u) << c.name;
        size_t noise = 0;
        for (size_t f = c.frames; f < left.size(); ++f) noise += left[f] != 0;
        EXPECT_EQ(noise, 0u) << c.name << ": nothing but silence after the data";
        // It stops within one pass of the ring after the segment that holds the end.
        size_t endSegmentFrames = (c.frames * c.channels * 2 / kSoundSegmentBytes + 1) * kSoundSegmentBytes / (c.channels * 2);
        EXPECT_LE(left.size(), endSegmentFrames + kSoundStreamSegments * kSoundSegmentBytes / (c.channels * 2) + 2048)
            << c.name;
        // Exactly: at the first update after the cursor left the last segment that reported the
        // end. With the end inside the first fill, all four report it (one full pass of the ring);
        // otherwise it is the segment that holds the last byte.
        size_t bytes = c.frames * static_cast<size_t>(c.channels) * 2;
        // The byte count is rounded up to whole segments. With segments of 32,768 bytes, 150,000
        // mono frames are 300,000 bytes and need 10 segments, so the stop falls at frame 163,840.
        // The 5,000-frame sound needs one segment but is raised to the four of the ring, so it
        // stops at frame 65,536.
        size_t stopSegments = std::max<size_t>(kSoundStreamSegments, (bytes + kSoundSegmentBytes - 1) / kSoundSegmentBytes);
        size_t stopFrames = stopSegments * kSoundSegmentBytes / static_cast<size_t>(c.channels * 2);
        EXPECT_GE(left.size(), stopFrames) << c.name << ": not before";
        // The sound can only stop inside Update, which runs every 35 ms, so up to 1,543 further
        // frames may be captured at 44,100 Hz.
        EXPECT_LE(left.size(), stopFrames + 35u * kAudioDeviceRate / 1000u) << c.name << ": at the next update";
        SetHeadlessAudioCapture(nullptr);
    }
}

// A refill whose lock fails writes nothing and decodes nothing: the next refill goes on with the
// data that follows what the ring holds, so the stream has no gap.
TEST_F(SoundTest, AFailedLockLeavesTheSegmentAndTheDecoderAsTheyWere) {
    test::WriteTestOgg("s.ogg", 1, kAudioDeviceRate, 100000);
    std::vector<int16_t> decoded = test::DecodeOgg("s.ogg");
    TSound sound(AudioOpenDevice(), "s.ogg", false, 10000, nullptr);
    sound.Play(1.0f, false, false);
    void *p1, *p2;
    uint32_t s1, s2;
    // Holding a lock of our own on the buffer is what makes the lock inside FillSegment fail.
    ASSERT_TRUE(AudioLockBuffer(sound.GetBuffer(), 0, 4, &p1, &s1, &p2, &s2));
    // False means that the end of the data was not reached, not that the fill worked: the later
    // call, which does refill the segment, returns false as well. Only the comparisons of the
    // bytes tell the two apart.
    EXPECT_FALSE(sound.FillSegment(0));
    AudioUnlockBuffer(sound.GetBuffer());
    ASSERT_TRUE(AudioLockBuffer(sound.GetBuffer(), 0, kSoundSegmentBytes, &p1, &s1, &p2, &s2));
    EXPECT_EQ(memcmp(p1, decoded.data(), kSoundSegmentBytes), 0) << "segment 0 as it was";
    AudioUnlockBuffer(sound.GetBuffer());
    EXPECT_FALSE(sound.FillSegment(0));
    // Play has already filled all the segments, so the decoder stands at sample 4 * 32768 / 2 =
    // 65,536. The file's 100,000 samples leave more than the 16,384 that one further segment
    // takes.
    const size_t next = kSoundStreamSegments * kSoundSegmentBytes / 2;  // samples already in the ring
    ASSERT_TRUE(AudioLockBuffer(sound.GetBuffer(), 0, kSoundSegmentBytes, &p1, &s1, &p2, &s2));
    EXPECT_EQ(memcmp(p1, decoded.data() + next, kSoundSegmentBytes), 0) << "the data right after the ring's";
    AudioUnlockBuffer(sound.GetBuffer());
}

// The end of the data falls exactly on a segment boundary, where a segment is full before the
// decoder has reported the end. That must not be taken for the end of a looping sound, so no end
// segment may ever be recorded.
TEST_F(SoundTest, LoopingStreamOfWholeSegmentsNeverEnds) {
    test::WriteTestOgg("s.ogg", 1, kAudioDeviceRate, 32768);  // 65,536 bytes: two segments
    std::vector<int16_t> decoded = test::DecodeOgg("s.ogg");
    TSound sound(AudioOpenDevice(), "s.ogg", false, 10000, nullptr);
    StartCapture();
    sound.Play(1.0f, false, true);
    for (int i = 0; i < 200; ++i) {  // 7 s, more than four times around
        AdvanceVirtualClock(35);
        sound.Update(1.0f, nullptr);
        ASSERT_TRUE(sound.IsPlaying()) << "update " << i;
        ASSERT_EQ(sound.GetEndSegment(), kSoundNoSegment) << "update " << i;
    }
    std::vector<int16_t> left = CapturedLeft();
    size_t wrong = 0;
    // The capture runs through the data more than nine times, so the expected sample is found by
    // wrapping the index at the decoded length. A repeated or missing sample at any seam would
    // shift everything after it.
    for (size_t f = 0; f < left.size(); ++f) wrong += left[f] != decoded[f % decoded.size()];
    EXPECT_EQ(wrong, 0u);
}

TEST_F(SoundTest, PauseAndResumeKeepThePosition) {
    struct Case { const char* name; bool whole; };
    static const Case kCases[] = {{"whole", true}, {"streamed", false}};
    for (const Case& c : kCases) {
        test::WriteTestOgg("p.ogg", 1, kAudioDeviceRate, 100000);
        std::vector<int16_t> decoded = test::DecodeOgg("p.ogg");
        TSound sound(AudioOpenDevice(), "p.ogg", c.whole, 10000, nullptr);
        StartCapture();
        sound.Play(1.0f, false, false);
        for (int i = 0; i < 10; ++i) {
            AdvanceVirtualClock(35);
            sound.Update(1.0f, nullptr);
        }
        sound.Pause(false, false);
        EXPECT_TRUE(sound.IsPaused()) << c.name;
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        uint32_t cursor = AudioGetPlayCursor(sound.GetBuffer());
        // 350 ms are 15,435 frames, or 30,870 bytes. That still lies in the first segment of a
        // stream, so the same cursor is right for both the whole and the streamed case.
        EXPECT_EQ(cursor, 350u * 44100 / 1000 * 2) << c.name;
        // The capture keeps running during the pause, so this length marks the frame where the
        // silence must begin.
        size_t heard = CapturedLeft().size();
        AdvanceVirtualClock(1000);
        EXPECT_EQ(AudioGetPlayCursor(sound.GetBuffer()), cursor) << c.name;
        sound.Resume(1.0f, false);
        EXPECT_TRUE(sound.IsPlaying()) << c.name;
        EXPECT_TRUE(sound.IsPaused()) << c.name << ": the flag stays until the next play or stop";
        AdvanceVirtualClock(100);
        sound.Update(1.0f, nullptr);
        std::vector<int16_t> left = CapturedLeft();
        // What played: the first part, a second of silence, then on from the same sample.
        size_t paused = 44100;
        ASSERT_GE(left.size(), heard + paused + 4410) << c.name;
        size_t wrong = 0;
        for (size_t f = 0; f < heard; ++f) wrong += left[f] != decoded[f];
        for (size_t f = 0; f < paused; ++f) wrong += left[heard + f] != 0;
        for (size_t f = 0; f < 4410; ++f) wrong += left[heard + paused + f] != decoded[heard + f];
        EXPECT_EQ(wrong, 0u) << c.name;
        SetHeadlessAudioCapture(nullptr);
    }
}

TEST_F(SoundTest, APausedStreamPlaysAgainFromTheStartWithAFreshBuffer) {
    test::WriteTestOgg("p.ogg", 1, kAudioDeviceRate, 100000);
    TSound sound(AudioOpenDevice(), "p.ogg", false, 10000, nullptr);
    sound.Play(1.0f, false, false);
    AdvanceVirtualClock(300);
    sound.Pause(false, true);
    EXPECT_GT(AudioGetPlayCursor(sound.GetBuffer()), 0u);
    // Counted while the paused buffer still exists. If Play made its new buffer without releasing
    // this one, the count would go up by one.
    int live = TAudioMixer::LiveBufferCount();
    sound.Play(1.0f, false, false);
    EXPECT_EQ(AudioGetPlayCursor(sound.GetBuffer()), 0u);
    EXPECT_FALSE(sound.IsPaused());
    EXPECT_EQ(TAudioMixer::LiveBufferCount(), live) << "the old buffer is released";
    // Resume on a stopped (not paused) sound does nothing.
    sound.Stop(false, true);
    sound.Resume(1.0f, false);
    EXPECT_FALSE(sound.IsPlaying());
}

// The sound loops, so reaching its end cannot explain a change of state. After 1,500 and 501 ms
// the first pause fade is 2,001 ms old and has ended, whereas a fade begun by the second call
// would be only 501 ms old. The stop shows the opposite outcome with the same times.
TEST_F(SoundTest, PauseFadeIsNotRestartedButStopFadeIs) {
    test::WriteTestOgg("a.ogg", 1, kAudioDeviceRate, 44100 * 6);
    TSound sound(AudioOpenDevice(), "a.ogg", true, 10000, nullptr);
    sound.Play(1.0f, false, true);
    sound.Pause(true, false);
    AdvanceVirtualClock(1500);
    sound.Pause(true, false);
    AdvanceVirtualClock(501);
    sound.Update(1.0f, nullptr);
    EXPECT_TRUE(sound.IsPaused()) << "the first fade ended 2,000 ms after it began";
    sound.Play(1.0f, false, true);
    sound.Stop(true, false);
    AdvanceVirtualClock(1500);
    sound.Stop(true, false);
    AdvanceVirtualClock(501);
    sound.Update(1.0f, nullptr);
    EXPECT_TRUE(sound.IsPlaying()) << "the second stop began a new fade";
}

// A fade toward a pause that something cut short must not linger: the next fading pause of the
// same sound still fades and pauses.
TEST_F(SoundTest, AnInterruptedPauseFadeLeavesLaterPausesWorking) {
    struct Case { const char* name; bool whole; bool stopFirst; };
    static const Case kCases[] = {
        {"played again, whole", true, false},
        {"played again, streamed", false, false},
        {"stopped at once, then played", false, true},
    };
    test::WriteTestOgg("a.ogg", 1, kAudioDeviceRate, 44100 * 6);
    for (const Case& c : kCases) {
        TSound sound(AudioOpenDevice(), "a.ogg", c.whole, 10000, nullptr);
        sound.Play(1.0f, false, true);
        sound.Pause(true, false);
        AdvanceVirtualClock(500);
        if (c.stopFirst) sound.Stop(false, true);
        sound.Play(1.0f, false, true);
        AdvanceVirtualClock(500);
        sound.Update(1.0f, nullptr);
        // If the state of the interrupted fade were still set, this call would count as a repeat
        // of a pause already under way and would start no fade.
        sound.Pause(true, false);
        AdvanceVirtualClock(1000);
        sound.Update(1.0f, nullptr);
        // Halfway through the fade the volume should be near -1000. With no fade running it would
        // still be 0, so the bound of -900 separates the two.
        EXPECT_LT(AudioGetBufferVolume(sound.GetBuffer()), -900) << c.name << ": the pause fades";
        AdvanceVirtualClock(1001);
        sound.Update(1.0f, nullptr);
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        EXPECT_TRUE(sound.IsPaused()) << c.name;
    }
}

// A sound loaded whole gets no buffer when there are no samples, while a streamed one has its
// buffer and plays silence until the cursor has passed the end segment.
TEST_F(SoundTest, SoundsWithoutSamplesOrBufferStaySilent) {
    test::WriteTestOgg("empty.ogg", 1, 22050, 0);
    TSound whole(AudioOpenDevice(), "empty.ogg", true, 10000, nullptr);
    EXPECT_FALSE(whole.HasBuffer());
    whole.Play(1.0f, true, true);
    whole.Update(1.0f, nullptr);
    whole.Pause(false, true);
    whole.Resume(1.0f, false);
    EXPECT_FALSE(whole.IsPlaying());

    TSound looping(AudioOpenDevice(), "empty.ogg", false, 10000, nullptr);
    looping.Play(1.0f, false, true);  // must return: there is nothing to loop over
    // The very first fill finds no data even after a rewind, so the end is already recorded when
    // Play returns, although looping was asked for.
    EXPECT_NE(looping.GetEndSegment(), kSoundNoSegment);
    // One pass of the ring is 131,072 bytes at 44,100 bytes a second, about 3 seconds. The 200
    // updates cover 7 seconds, which leaves ample room for the stop.
    for (int i = 0; i < 200 && looping.IsPlaying(); ++i) {
        AdvanceVirtualClock(35);
        looping.Update(1.0f, nullptr);
    }
    EXPECT_FALSE(looping.IsPlaying());

    // A device-less sound (its buffer could not be made) takes every call.
    TSound orphan(nullptr, "empty.ogg", false, 10000, nullptr);
    orphan.Play(1.0f, true, false);
    orphan.Update(1.0f, nullptr);
    // Asks for a fading stop, but with no buffer there is nothing to fade and the sound must not
    // count as playing.
    orphan.Stop(true, false);
    EXPECT_FALSE(orphan.IsPlaying());
}

namespace {
// Runs in the child process of the death test as it exits. The parent can match only what the
// child writes to stderr, so the recorded boxes are printed there.
void PrintRecordedBoxes() {
    for (const TRecordedMessageBox& box : HeadlessMessageBoxes())
        fprintf(stderr, "box [%s] [%s]\n", box.title.c_str(), box.text.c_str());
}
}  // namespace

// The constructor itself must end the process: if it returned, the statement would run to its end
// and the death test would fail.
TEST(SoundDeathTest, AFileThatCannotBeOpenedEndsTheProgramWithCode3) {
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, so it also writes broken.ogg itself before reaching the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::WriteFile("broken.ogg", "not an ogg file at all");
    for (const char* name : {"missing.ogg", "broken.ogg"}) {
        EXPECT_EXIT(
            {
                HeadlessMessageBoxes();  // made before the handler, so it is destroyed after it
                atexit(PrintRecordedBoxes);
                TSound sound(AudioOpenDevice(), name, true, 10000, nullptr);
            },
            ::testing::ExitedWithCode(3), "box \\[Error\\] \\[DataFileCorrupted\\]")
            << name;
    }
}

TEST_F(SoundTest, AGapInTheDataIsSkippedAndDecodingGoesOn) {
    test::WriteTestOgg("gap.ogg", 1, 22050, 22050 * 8);
    std::string bytes = test::ReadFile("gap.ogg");
    std::vector<size_t> pages;
    for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 4)) pages.push_back(at);
    // The Vorbis headers take up the first pages. With at least seven pages the middle one has
    // index 3 or more and so carries audio.
    ASSERT_GT(pages.size(), 6u);
    // Spoil one audio page in the middle: its checksum fails and the decoder reports a hole.
    size_t page = pages[pages.size() / 2];
    // Offset 40 is past the 27 bytes of the fixed page header, so the page is still recognised by
    // its start. The exclusive or with a non-zero value is certain to change the byte, and the
    // checksum covers the whole page.
    bytes[page + 40] = static_cast<char>(bytes[page + 40] ^ 0x5A);
    test::WriteFile("gap.ogg", bytes);

    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen("gap.ogg", &vf), 0);
    int holes = 0;
    char scratch[4096];
    // Reads signed 16-bit little-endian samples until 0 marks the end. A hole is a negative result
    // too, but decoding can go on after it; other negative results end the loop.
    for (long n; (n = ov_read(&vf, scratch, sizeof scratch, 0, 2, 1, nullptr)) != 0;) {
        if (n == OV_HOLE) ++holes;
        if (n < 0 && n != OV_HOLE) break;
    }
    // Also closes the file that ov_fopen opened, before the sound opens it again.
    ov_clear(&vf);
    ASSERT_GT(holes, 0) << "the spoilt page must make a hole for this test to mean anything";

    TSound sound(AudioOpenDevice(), "gap.ogg", true, 10000, nullptr);
    ASSERT_TRUE(sound.HasBuffer());
    // The buffer holds what the decoder gives around the hole: the data after it moves up by
    // the gap, and the rest of the buffer stays zero.
    std::vector<int16_t> decoded = test::DecodeOgg("gap.ogg");
    // Something must be missing, but less than 2 of the 8 seconds: decoding that gave up at the
    // hole in the middle would fall well below the lower bound.
    EXPECT_LT(decoded.size(), static_cast<size_t>(22050 * 8));
    EXPECT_GT(decoded.size(), static_cast<size_t>(22050 * 6));
    void *p1, *p2;
    uint32_t s1, s2;
    std::vector<int16_t> head(decoded.begin(), decoded.begin() + 1000);
    ASSERT_TRUE(AudioLockBuffer(sound.GetBuffer(), 0, 2000, &p1, &s1, &p2, &s2));
    EXPECT_EQ(memcmp(p1, head.data(), 2000), 0);
    AudioUnlockBuffer(sound.GetBuffer());
    // The last 1,000 decoded samples take 2,000 bytes and end at decoded.size() * 2. Had the fill
    // stopped at the hole, this range would hold zeros.
    ASSERT_TRUE(AudioLockBuffer(sound.GetBuffer(), static_cast<uint32_t>(decoded.size() * 2 - 2000), 2000, &p1, &s1, &p2, &s2));
    EXPECT_EQ(memcmp(p1, decoded.data() + decoded.size() - 1000, 2000), 0) << "the data after the hole is all there";
    AudioUnlockBuffer(sound.GetBuffer());
}
