/*
 * Gives sound tests repeatable input and time. SetUp fixes the clock and makes the device
 * available before it starts the sound system, and TearDown detaches the capture before the
 * fixture's vector goes away. RunFor is what moves sounds, fades and playlists on.
 */
#include "tests/engine/SoundFixture.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cmath>

#include "engine/SoundSystem.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/support/TestSupport.h"
#include "tools/data/OggEncoder.h"

namespace test {

void WriteTestOgg(const std::string& path, int channels, int rate, size_t frames, uint32_t seed) {
    std::vector<int16_t> pcm;
    uint32_t s = seed;
    double phase = 0;
    for (size_t f = 0; f < frames; ++f) {
        // The phase is accumulated so that the pitch can rise from 200 Hz towards 2200 Hz without
        // jumps.
        phase += 2 * 3.14159265358979 * (200.0 + 2000.0 * static_cast<double>(f) / static_cast<double>(frames + 1)) / rate;
        s = s * 1664525u + 1013904223u;
        double v = 0.5 * std::sin(phase) + 0.05 * (static_cast<double>(s >> 16) / 32768.0 - 1.0);
        // The second channel is inverted, so swapped channels can be told apart. The peak is 0.55
        // times 20000, or 11000, well inside 16 bits.
        for (int c = 0; c < channels; ++c) pcm.push_back(static_cast<int16_t>(v * (c ? -20000 : 20000)));
    }
    std::string bytes;
    ASSERT_TRUE(EncodeOggVorbis(pcm, channels, rate, 0.4f, seed, &bytes));
    WriteFile(path, bytes);
}

std::vector<int16_t> DecodeOgg(const std::string& path) {
    std::vector<int16_t> out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    char buffer[4096];
    for (;;) {
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, nullptr);
        // A hole is a negative result too, so it must be tested before the end-or-error check
        // below.
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        const int16_t* p = reinterpret_cast<const int16_t*>(buffer);
        out.insert(out.end(), p, p + n / 2);
    }
    ov_clear(&vf);
    return out;
}

void SoundTest::SetUp() {
    UseVirtualClock(100000, TUtcTime{2026, 1, 1, 0, 0, 0, 0});
    SetHeadlessAudioAvailable(true);
    HeadlessAudioVolumeWrites().clear();
    ASSERT_TRUE(TSoundSystem::Init(nullptr));
}

void SoundTest::TearDown() {
    SetHeadlessAudioCapture(nullptr);
    TSoundSystem::Shutdown();
    SetHeadlessAudioAvailable(true);
}

void SoundTest::RunFor(uint32_t ms, uint32_t stepMs, const int16_t* listener) {
    // Runs whole steps, so 100 ms in steps of 40 advances 120. `stepMs` must not be 0, or the loop
    // never ends.
    for (uint32_t t = 0; t < ms; t += stepMs) {
        AdvanceVirtualClock(stepMs);
        TSoundSystem::Update(listener);
    }
}

void SoundTest::StartCapture() {
    m_capture.clear();
    SetHeadlessAudioCapture(&m_capture);
}

std::vector<int16_t> SoundTest::CapturedLeft() {
    SyncHeadlessAudio();
    std::vector<int16_t> left;
    for (size_t i = 0; i < m_capture.size(); i += 2) left.push_back(m_capture[i]);
    return left;
}

std::vector<int16_t> SoundTest::CapturedRight() {
    SyncHeadlessAudio();
    std::vector<int16_t> right;
    for (size_t i = 1; i < m_capture.size(); i += 2) right.push_back(m_capture[i]);
    return right;
}

}  // namespace test
