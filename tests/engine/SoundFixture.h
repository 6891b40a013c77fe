#pragma once
// Shared set-up of the sound tests: a virtual clock, the headless audio device and Ogg files of
// exact shapes made with the data builder's encoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Writes an Ogg Vorbis file of `frames` frames of a distinct signal (a sweep with noise).
void WriteTestOgg(const std::string& path, int channels, int rate, size_t frames, uint32_t seed = 1);
// Every 16-bit sample of the file as the decoder gives it (interleaved).
std::vector<int16_t> DecodeOgg(const std::string& path);

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Advances the virtual clock in steps of `stepMs`, running the sound system's update after each.
    void RunFor(uint32_t ms, uint32_t stepMs = 20, const int16_t* listener = nullptr);
    // Starts keeping every mixed frame; Captured gives the left channel of what was kept.
    void StartCapture();
    std::vector<int16_t> CapturedLeft();
    std::vector<int16_t> CapturedRight();

    std::vector<int16_t> m_capture;
};

}  // namespace test
