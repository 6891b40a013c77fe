#include "tools/data/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

double Wave(TSynthShape shape, double phase, double t) {
    switch (shape) {
        case kShapeSine:
            return std::sin(phase);
        case kShapeSoft:
            return std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        case kShapeBell:
            return std::sin(phase) + 0.5 * std::exp(-t * 6) * std::sin(2.76 * phase) +
                   0.25 * std::exp(-t * 12) * std::sin(5.4 * phase);
        case kShapeBuzz: {
            double v = 0;
            for (int k = 1; k <= 8; ++k) v += std::sin(k * phase) / k;
            return v * 0.6;
        }
        case kShapeSquare: {
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += std::sin(k * phase) / k;
            return v * 0.9;
        }
    }
    return 0;
}
}  // namespace

double NoteFrequency(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

TSynthMix::TSynthMix(int rate, int channels, double seconds)
    : m_rate(rate), m_channels(channels) {
    size_t frames = static_cast<size_t>(seconds * rate + 0.5);
    m_left.assign(frames, 0.0f);
    if (channels == 2) m_right.assign(frames, 0.0f);
}

void TSynthMix::Add(size_t frame, double value, double pan) {
    if (frame >= m_left.size()) return;
    if (m_channels == 1) {
        m_left[frame] += static_cast<float>(value);
        return;
    }
    m_left[frame] += static_cast<float>(value * (pan > 0 ? 1 - pan : 1));
    m_right[frame] += static_cast<float>(value * (pan < 0 ? 1 + pan : 1));
}

void TSynthMix::AddNote(const TSynthNote& n) {
    size_t first = static_cast<size_t>(n.start * m_rate);
    size_t count = static_cast<size_t>(n.length * m_rate);
    double freqEnd = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        double f = n.freq + (freqEnd - n.freq) * (t / n.length);
        if (n.vibrato > 0) f *= 1 + n.vibrato * std::sin(2 * kPi * 6 * t);
        phase += 2 * kPi * f / m_rate;
        double env = 1;
        if (n.attack > 0 && t < n.attack) env = t / n.attack;
        double left = n.length - t;
        if (n.release > 0 && left < n.release) env *= left / n.release;
        if (n.decay > 0) env *= std::exp(-t / n.decay);
        Add(first + i, n.amp * env * Wave(n.shape, phase, t), n.pan);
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
        double white = static_cast<double>(s >> 8) / 8388608.0 - 1.0;
        y = smooth * y + (1 - smooth) * white;
        double t = static_cast<double>(i) / m_rate;
        double env = 1;
        if (attack > 0 && t < attack) env = t / attack;
        if (release > 0 && length - t < release) env *= (length - t) / release;
        Add(first + i, amp * env * y * gain * 0.5, pan);
    }
}

std::vector<int16_t> TSynthMix::ToPcm(double peak, bool trim) const {
    double loudest = 1e-9;
    for (float v : m_left) loudest = std::fmax(loudest, std::fabs(v));
    for (float v : m_right) loudest = std::fmax(loudest, std::fabs(v));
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
