#pragma once
// A small synthesiser for the placeholder sounds: notes of a few timbres and filtered noise,
// added into a float stereo or mono mix, then turned into 16-bit PCM at a chosen peak.
#include <cstddef>
#include <cstdint>
#include <vector>

enum TSynthShape {
    kShapeSine,      // pure tone
    kShapeSoft,      // tone with a soft second and third harmonic (pads, bass)
    kShapeBell,      // inharmonic partials with a fast decay of the upper ones (chimes)
    kShapeBuzz,      // many harmonics (voices, barks)
    kShapeSquare,    // band-limited square (beeps)
};

struct TSynthNote {
    double start;          // seconds
    double length;         // seconds
    double freq;           // Hz at the start
    double freqEnd;        // Hz at the end (a glide); 0 = freq
    double amp;            // 0..1
    TSynthShape shape;
    double attack;         // seconds
    double release;        // seconds, at the end of the note
    double decay;          // seconds of exponential decay; 0 = none
    double pan;            // -1 left .. 1 right
    double vibrato;        // depth as a fraction of the frequency (6 Hz)
};

class TSynthMix {
public:
    TSynthMix(int rate, int channels, double seconds);
    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    void AddNote(const TSynthNote& note);
    // Noise low-passed by `smooth` (0 = white, 0.99 = a deep rumble).
    void AddNoise(double start, double length, double amp, double smooth, double attack, double release,
                  double pan, uint32_t seed);
    // Interleaved 16-bit frames scaled so that the loudest sample reaches `peak` (0..1).
    // With `trim`, the silence after the last audible sample is cut, so that an effect ends
    // (and can be played again) when it is no longer heard.
    std::vector<int16_t> ToPcm(double peak, bool trim = false) const;

private:
    void Add(size_t frame, double value, double pan);

    int m_rate;
    int m_channels;
    std::vector<float> m_left, m_right;
};

// Equal-tempered frequency of a note `semitones` above (or below) A4 = 440 Hz.
double NoteFrequency(double semitones);
