// The data set is synthesised on every build, the sanitised debug build too: optimise this
// file there as well, so the build stays quick.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "tools/data/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Sine from a table (linear interpolation); the data set needs speed far more than the last
// bit of purity. `phase` is in radians, 0..16 pi.
constexpr int kSineTable = 8192;
struct TSineTable {
    // One entry more than the table's cycle, so that values[i + 1] exists for i = 8191.
    float values[kSineTable + 1];
    TSineTable() {
        for (int i = 0; i <= kSineTable; ++i) values[i] = static_cast<float>(std::sin(2 * kPi * i / kSineTable));
    }
};
// Built on the first call; C++ makes that initialisation thread-safe, so mixes on several threads
// can share the table.
const TSineTable& Sines() {
    static const TSineTable table;
    return table;
}

inline double FastSin(const TSineTable& table, double phase) {
    double x = phase * (kSineTable / (2 * kPi));
    int i = static_cast<int>(x);
    double frac = x - i;
    // Wraps whole turns, which works because the table size is a power of two: a phase of 3 pi
    // gives 12288, which becomes 4096.
    i &= kSineTable - 1;
    return table.values[i] + (table.values[i + 1] - table.values[i]) * frac;
}

// `bell2` and `bell3` are the decays of the bell's upper partials at this moment.
double Wave(const TSineTable& t, TSynthShape shape, double phase, double bell2, double bell3) {
    switch (shape) {
        case kShapeSine:
            return FastSin(t, phase);
        case kShapeSoft:
            return FastSin(t, phase) + 0.3 * FastSin(t, 2 * phase) + 0.12 * FastSin(t, 3 * phase);
        case kShapeBell:
            return FastSin(t, phase) + 0.5 * bell2 * FastSin(t, 2.76 * phase) + 0.25 * bell3 * FastSin(t, 5.4 * phase);
        // Harmonic k at strength 1/k, the sawtooth series cut after eight terms.
        case kShapeBuzz: {
            double v = 0;
            for (int k = 1; k <= 8; ++k) v += FastSin(t, k * phase) / k;
            return v * 0.6;
        }
        // The same weights on the odd harmonics 1, 3, 5 and 7, the start of a square wave's
        // series.
        case kShapeSquare: {
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += FastSin(t, k * phase) / k;
            return v * 0.9;
        }
    }
    return 0;
}
}  // namespace

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
double NoteFrequency(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

TSynthMix::TSynthMix(int rate, int channels, double seconds)
    : m_rate(rate), m_channels(channels) {
    size_t frames = static_cast<size_t>(seconds * rate + 0.5);
    m_left.assign(frames, 0.0f);
    // Left empty for mono, so ToPcm can scan both sides without a test.
    if (channels == 2) m_right.assign(frames, 0.0f);
}

void TSynthMix::Add(size_t frame, double value, double pan) {
    // Frames past the end are dropped, so a note may outlast the mix.
    if (frame >= m_left.size()) return;
    if (m_channels == 1) {
        m_left[frame] += static_cast<float>(value);
        return;
    }
    // Panning only lowers the far side: at pan 0.3 the left gets 0.7 of the value and the right
    // all of it.
    m_left[frame] += static_cast<float>(value * (pan > 0 ? 1 - pan : 1));
    m_right[frame] += static_cast<float>(value * (pan < 0 ? 1 + pan : 1));
}

void TSynthMix::AddNote(const TSynthNote& n) {
    size_t first = static_cast<size_t>(n.start * m_rate);
    size_t count = static_cast<size_t>(n.length * m_rate);
    const TSineTable& sines = Sines();
    double freqEnd = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = 0;
    // Exponential decays as running products, one multiplication a sample.
    double decay = 1, bell2 = 1, bell3 = 1;
    // After n.decay seconds the product has fallen to 1/e, about 0.37.
    const double decayStep = n.decay > 0 ? std::exp(-1.0 / (n.decay * m_rate)) : 1;
    const double bell2Step = std::exp(-6.0 / m_rate), bell3Step = std::exp(-12.0 / m_rate);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        double f = n.freq + (freqEnd - n.freq) * (t / n.length);
        if (n.vibrato > 0) f *= 1 + n.vibrato * FastSin(sines, std::fmod(2 * kPi * 6 * t, 2 * kPi));
        // The phase is summed step by step because the frequency moves during a glide or vibrato;
        // computing it from f * t would bend the pitch wrongly.
        phase += 2 * kPi * f / m_rate;
        if (phase >= 2 * kPi) phase -= 2 * kPi;
        double env = decay;
        if (n.attack > 0 && t < n.attack) env *= t / n.attack;
        double left = n.length - t;
        if (n.release > 0 && left < n.release) env *= left / n.release;
        Add(first + i, n.amp * env * Wave(sines, n.shape, phase, bell2, bell3), n.pan);
        decay *= decayStep;
        bell2 *= bell2Step;
        bell3 *= bell3Step;
    }
}

void TSynthMix::AddNoise(double start, double length, double amp, double smooth, double attack, double release,
                         double pan, uint32_t seed) {
    size_t first = static_cast<size_t>(start * m_rate);
    size_t count = static_cast<size_t>(length * m_rate);
    uint32_t s = seed * 2654435761u + 1;
    double y = 0;
    // Low-passing lowers the level; make up for most of it.
    double gain = 1.0 / std::sqrt((1 - smooth) / (1 + smooth));
    for (size_t i = 0; i < count; ++i) {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 and shifted give -1 up to just under 1.
        double white = static_cast<double>(s >> 8) / 8388608.0 - 1.0;
        // One-pole low-pass: with smooth at 0 the noise passes unchanged. It must stay below 1,
        // where the gain above would be infinite.
        y = smooth * y + (1 - smooth) * white;
        double t = static_cast<double>(i) / m_rate;
        double env = 1;
        if (attack > 0 && t < attack) env = t / attack;
        if (release > 0 && length - t < release) env *= (length - t) / release;
        Add(first + i, amp * env * y * gain * 0.5, pan);
    }
}

std::vector<int16_t> TSynthMix::ToPcm(double peak, bool trim) const {
    // The tiny floor keeps the division below defined for a silent mix, which then comes out as
    // zeros.
    double loudest = 1e-9;
    for (float v : m_left) loudest = std::fmax(loudest, std::fabs(v));
    for (float v : m_right) loudest = std::fmax(loudest, std::fabs(v));
    // Sums above 1 in the mix are fine, as the loudest sample sets the scale: at peak 0.5 and
    // loudest 2 it is about 8192.
    double scale = peak * 32767.0 / loudest;
    size_t frames = m_left.size();
    if (trim) {
        // Keep 10 ms after the last sample above -60 dB of the peak.
        while (frames > 0 && std::fabs(m_left[frames - 1]) < loudest / 1000 &&
               (m_channels == 1 || std::fabs(m_right[frames - 1]) < loudest / 1000))
            --frames;
        frames = std::min(m_left.size(), frames + static_cast<size_t>(m_rate / 100));
    }
    std::vector<int16_t> out;
    out.reserve(frames * static_cast<size_t>(m_channels));
    for (size_t i = 0; i < frames; ++i) {
        out.push_back(static_cast<int16_t>(std::lround(m_left[i] * scale)));
        if (m_channels == 2) out.push_back(static_cast<int16_t>(std::lround(m_right[i] * scale)));
    }
    return out;
}
