/*
 * Plays small known buffers through the headless audio device and checks the mixed samples, the
 * play cursors and the buffer locks against worked-out values. Make fills a buffer through a lock
 * and MixFrames pulls device frames straight from the mixer, which moves the playing buffers on;
 * other tests advance the virtual clock instead and let the cursors follow it. The mixer sums
 * whatever is playing, so a test has to stop a buffer before it checks another one alone. The
 * fixture sets the clock before opening the device and releases the buffers at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessAudio.h"

namespace {
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(5000, TUtcTime{2026, 1, 1, 0, 0, 0, 0});
        SetHeadlessAudioAvailable(true);
        m_device = AudioOpenDevice();
        ASSERT_NE(m_device, nullptr);
    }
    void TearDown() override {
        SetHeadlessAudioCapture(nullptr);
        for (TAudioBuffer* b : m_buffers) AudioReleaseBuffer(b);
    }
    // A buffer holding `samples` (interleaved).
    TAudioBuffer* Make(int channels, int rate, const std::vector<int16_t>& samples) {
        TAudioBuffer* b = AudioCreateBuffer(m_device, {channels, rate}, static_cast<uint32_t>(samples.size() * 2));
        EXPECT_NE(b, nullptr);
        void *p1, *p2;
        uint32_t s1, s2;
        // A lock over the whole buffer from offset 0 does not wrap, so the first part takes all
        // the samples and the second can be ignored.
        EXPECT_TRUE(AudioLockBuffer(b, 0, static_cast<uint32_t>(samples.size() * 2), &p1, &s1, &p2, &s2));
        memcpy(p1, samples.data(), s1);
        AudioUnlockBuffer(b);
        m_buffers.push_back(b);
        return b;
    }
    // Mixes `frames` device frames and returns them (interleaved stereo).
    std::vector<int16_t> MixFrames(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        TAudioMixer::Mix(out.data(), frames);
        return out;
    }
    TAudioDevice* m_device = nullptr;
    std::vector<TAudioBuffer*> m_buffers;
};
}  // namespace

// Volume and pan are in hundredths of a decibel, and pan only lowers the side it moves away from.
// Volume -600 gives 10^(-6/20) = 0.501, so 10000 becomes 5012. In the last case the volume takes
// both sides to 1000 and the pan takes the right side down another 20 dB to 100.
TEST_F(AudioMixerTest, VolumeAndPanScaleTheChannels) {
    struct Case { const char* name; int32_t volume, pan; int16_t left, right; };
    static const Case kCases[] = {
        {"full", 0, 0, 10000, 10000},
        {"-20 dB", -2000, 0, 1000, 1000},
        {"-6 dB", -600, 0, 5012, 5012},
        {"silence", -10000, 0, 0, 0},
        {"below silence", -20000, 0, 0, 0},
        {"hard left", 0, -10000, 10000, 0},
        {"right, 20 dB off the left", 0, 2000, 1000, 10000},
        {"left and quieter", -2000, -2000, 1000, 100},
    };
    for (const Case& c : kCases) {
        TAudioBuffer* b = Make(1, kAudioDeviceRate, std::vector<int16_t>(64, 10000));
        AudioSetBufferVolume(b, c.volume);
        AudioSetBufferPan(b, c.pan);
        AudioPlayBuffer(b, true);
        std::vector<int16_t> out = MixFrames(8);
        EXPECT_NEAR(out[4], c.left, 1) << c.name;
        EXPECT_NEAR(out[5], c.right, 1) << c.name;
        // Without this the looping buffer would be added to the next case's output.
        AudioStopBuffer(b);
    }
}

TEST_F(AudioMixerTest, SumsClipInsteadOfWrapping) {
    TAudioBuffer* a = Make(2, kAudioDeviceRate, std::vector<int16_t>(64, 30000));
    TAudioBuffer* b = Make(2, kAudioDeviceRate, std::vector<int16_t>(64, 30000));
    TAudioBuffer* c = Make(2, kAudioDeviceRate, std::vector<int16_t>(64, -30000));
    AudioPlayBuffer(a, true);
    AudioPlayBuffer(b, true);
    std::vector<int16_t> out = MixFrames(4);
    EXPECT_EQ(out[0], 32767);
    AudioStopBuffer(a);
    AudioStopBuffer(b);
    AudioPlayBuffer(c, true);
    std::vector<int16_t> low = MixFrames(4);
    AudioPlayBuffer(a, true);
    AudioPlayBuffer(b, true);
    // The sum is clipped once, after the buffers are added: 30000 + 30000 - 30000 is 30000, while
    // clipping after the first two would leave 2767.
    std::vector<int16_t> both = MixFrames(4);
    EXPECT_EQ(low[0], -30000);
    EXPECT_EQ(both[0], 30000);
}

TEST_F(AudioMixerTest, ResamplesAndStopsAtTheEndOfAOneShotBuffer) {
    // 100 frames at half the device rate: a ramp, heard over 200 device frames, interpolated.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<int16_t>(i * 100));
    TAudioBuffer* b = Make(1, kAudioDeviceRate / 2, ramp);
    AudioPlayBuffer(b, false);
    // Device frame f reads source position f / 2: frame 1 lies halfway between 0 and 100 and gives
    // 50, frame 101 gives 5050, and frame 198 is the last source frame, 9900. The mono source must
    // reach the right channel too, which the odd index checks.
    std::vector<int16_t> out = MixFrames(300);
    EXPECT_EQ(out[0 * 2], 0);
    EXPECT_EQ(out[1 * 2], 50);
    EXPECT_EQ(out[2 * 2], 100);
    EXPECT_EQ(out[101 * 2 + 1], 5050);
    EXPECT_EQ(out[198 * 2], 9900);
    for (int f = 200; f < 300; ++f) ASSERT_EQ(out[f * 2], 0) << f;
    EXPECT_FALSE(AudioIsBufferPlaying(b));
    EXPECT_EQ(AudioGetPlayCursor(b), 0u) << "a buffer played once goes back to its start";
}

TEST_F(AudioMixerTest, LoopingBufferWrapsAndTheCursorCountsBytes) {
    std::vector<int16_t> stereo(2 * 1000);
    for (int f = 0; f < 1000; ++f) stereo[f * 2] = stereo[f * 2 + 1] = static_cast<int16_t>(f);
    TAudioBuffer* b = Make(2, kAudioDeviceRate, stereo);
    AudioPlayBuffer(b, true);
    std::vector<int16_t> out = MixFrames(1500);
    EXPECT_EQ(out[999 * 2], 999);
    EXPECT_EQ(out[1000 * 2], 0);
    EXPECT_EQ(out[1499 * 2], 499);
    EXPECT_TRUE(AudioIsBufferPlaying(b));
    // 1500 frames are one pass of 1000 and 500 more, and a stereo 16-bit frame takes 4 bytes, so
    // the cursor stands at byte 2000.
    EXPECT_EQ(AudioGetPlayCursor(b), 500u * 4);
    // Stopping keeps the position; setting it moves it.
    AudioStopBuffer(b);
    MixFrames(100);
    EXPECT_EQ(AudioGetPlayCursor(b), 500u * 4);
    AudioSetBufferPosition(b, 16);
    EXPECT_EQ(AudioGetPlayCursor(b), 16u);
}

TEST_F(AudioMixerTest, HeadlessCursorsFollowTheClock) {
    TAudioBuffer* b = Make(1, 22050, std::vector<int16_t>(22050, 1));
    AudioPlayBuffer(b, false);
    AdvanceVirtualClock(100);
    // 100 ms at 22050 Hz are 2205 frames of 2 bytes. Nothing is mixed here; the clock alone moves
    // the cursor, and after 1100 ms the one-second buffer has ended.
    EXPECT_EQ(AudioGetPlayCursor(b), 2205u * 2);
    AdvanceVirtualClock(1000);
    EXPECT_FALSE(AudioIsBufferPlaying(b));
}

TEST_F(AudioMixerTest, LocksWrapAndRefuseBadRanges) {
    TAudioBuffer* b = AudioCreateBuffer(m_device, {1, 22050}, 1000);
    ASSERT_NE(b, nullptr);
    m_buffers.push_back(b);
    void *p1, *p2;
    uint32_t s1, s2;
    // 200 bytes from offset 900 of 1000 run past the end, so the lock comes in two parts: 900 to
    // 999, then 0 to 99.
    ASSERT_TRUE(AudioLockBuffer(b, 900, 200, &p1, &s1, &p2, &s2));
    EXPECT_EQ(s1, 100u);
    EXPECT_EQ(s2, 100u);
    ASSERT_NE(p2, nullptr);
    EXPECT_FALSE(AudioLockBuffer(b, 0, 10, &p1, &s1, &p2, &s2)) << "already locked";
    AudioUnlockBuffer(b);
    // An offset equal to the buffer size is already out of range, and a lock may not be longer
    // than the buffer.
    EXPECT_FALSE(AudioLockBuffer(b, 1000, 10, &p1, &s1, &p2, &s2));
    EXPECT_FALSE(AudioLockBuffer(b, 0, 1001, &p1, &s1, &p2, &s2));
    EXPECT_FALSE(AudioLockBuffer(nullptr, 0, 10, &p1, &s1, &p2, &s2));
    struct Case { const char* name; TAudioFormat format; uint32_t bytes; };
    // Each entry has one fault: 6 bytes are one and a half stereo frames, while 60 bytes would be
    // ten whole frames of three channels, so there only the channel count is refused.
    static const Case kBad[] = {
        {"no bytes", {1, 22050}, 0}, {"half a frame", {2, 22050}, 6}, {"three channels", {3, 22050}, 60},
        {"no rate", {1, 0}, 100},
    };
    for (const Case& c : kBad) EXPECT_EQ(AudioCreateBuffer(m_device, c.format, c.bytes), nullptr) << c.name;
    EXPECT_EQ(AudioCreateBuffer(nullptr, {1, 22050}, 100), nullptr);
}

// A sound decoded whole is locked once, over all of its bytes: the lock's copy must not stay
// beside the samples for the rest of the run. Stream segments keep theirs for the next refill.
TEST_F(AudioMixerTest, LargeLockCopiesAreFreedAtTheUnlock) {
    struct Case { const char* name; uint32_t bufferBytes, lockBytes; bool kept; };
    static const Case kCases[] = {
        {"whole sound of 1 MiB", 1u << 20, 1u << 20, false},
        {"stream segment", 131072, 32768, true},
    };
    for (const Case& c : kCases) {
        TAudioBuffer* b = AudioCreateBuffer(m_device, {2, 44100}, c.bufferBytes);
        ASSERT_NE(b, nullptr) << c.name;
        m_buffers.push_back(b);
        void *p1, *p2;
        uint32_t s1, s2;
        ASSERT_TRUE(AudioLockBuffer(b, 0, c.lockBytes, &p1, &s1, &p2, &s2)) << c.name;
        memset(p1, 0x22, s1);
        AudioUnlockBuffer(b);
        // Checks the capacity and not the size, because a vector that is merely cleared keeps its
        // memory.
        EXPECT_EQ(b->lockArea.capacity() > 0, c.kept) << c.name;
        ASSERT_TRUE(AudioLockBuffer(b, c.lockBytes - 4, 4, &p1, &s1, &p2, &s2)) << c.name;
        EXPECT_EQ(static_cast<const uint8_t*>(p1)[3], 0x22) << c.name << ": the data went into the buffer";
        AudioUnlockBuffer(b);
    }
}

TEST_F(AudioMixerTest, VolumeChangesWhilePlayingGlideButAStartIsAtOnce) {
    TAudioBuffer* b = Make(1, kAudioDeviceRate, std::vector<int16_t>(4096, 10000));
    AudioSetBufferVolume(b, -10000);
    // Both changes come before the start, so neither may leave a glide behind for the first frame.
    AudioSetBufferVolume(b, 0);
    AudioPlayBuffer(b, true);
    std::vector<int16_t> start = MixFrames(4);
    EXPECT_EQ(start[0], 10000) << "a start is at its level at once";
    AudioSetBufferVolume(b, -10000);
    std::vector<int16_t> fall = MixFrames(kGainRampFrames + 16);
    EXPECT_GT(fall[0], 9900) << "no jump to silence";
    // The gain falls in a straight line, so halfway through the ramp it is near half of 10000.
    // From frame kGainRampFrames on the output must be exactly 0.
    EXPECT_NEAR(fall[(kGainRampFrames / 2) * 2], 5000, 60);
    for (int f = 1; f < kGainRampFrames; ++f) ASSERT_LE(fall[f * 2], fall[(f - 1) * 2]) << f;
    EXPECT_EQ(fall[kGainRampFrames * 2], 0);
    EXPECT_EQ(fall[(kGainRampFrames + 15) * 2], 0);
}

TEST_F(AudioMixerTest, CursorsWithoutCaptureMatchMixingAndSurviveLongJumps) {
    // The same buffers, once moved on by the clock alone and once mixed for a listener.
    struct Case { const char* name; int rate; uint32_t frames; bool looping; uint32_t ms; };
    static const Case kCases[] = {
        {"half rate, looping", 22050, 1000, true, 1234},
        {"odd rate, looping", 32000, 777, true, 999},
        {"one shot ends", 22050, 22050, false, 1500},
        {"one shot still playing", 44100, 44100, false, 700},
    };
    for (const Case& c : kCases) {
        TAudioBuffer* quiet = Make(1, c.rate, std::vector<int16_t>(c.frames, 7));
        TAudioBuffer* heard = Make(1, c.rate, std::vector<int16_t>(c.frames, 7));
        AudioPlayBuffer(quiet, c.looping);
        AdvanceVirtualClock(c.ms);
        // Brings the buffers up to the clock while no capture is set, so this stretch is finished
        // before the capture below makes the same stretch go through the mixer.
        SyncHeadlessAudio();
        bool quietPlaying = AudioIsBufferPlaying(quiet);
        // Stopping keeps the cursor for the comparison and keeps this buffer out of the second
        // run.
        AudioStopBuffer(quiet);
        std::vector<int16_t> capture;
        SetHeadlessAudioCapture(&capture);
        AudioPlayBuffer(heard, c.looping);
        AdvanceVirtualClock(c.ms);
        SyncHeadlessAudio();
        SetHeadlessAudioCapture(nullptr);
        EXPECT_EQ(AudioIsBufferPlaying(heard), quietPlaying) << c.name;
        AudioStopBuffer(heard);
        EXPECT_EQ(AudioGetPlayCursor(heard), AudioGetPlayCursor(quiet)) << c.name;
    }
    // Twenty days: 76,204,805,424 device frames, half as many source frames, 712 past a whole
    // number of passes of 1,000 frames.
    RestartHeadlessAudioClock();
    TAudioBuffer* looping = Make(1, 22050, std::vector<int16_t>(1000, 7));
    AudioPlayBuffer(looping, true);
    // Both frame counts are far above what 32 bits hold, so a count kept in 32 bits would wrap and
    // miss frame 712, which is byte 1424.
    AdvanceVirtualClock(1728000123u);
    EXPECT_TRUE(AudioIsBufferPlaying(looping));
    EXPECT_EQ(AudioGetPlayCursor(looping), 712u * 2);
}
