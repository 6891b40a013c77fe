// The placeholder sounds: every effect file of the effect table under "GameData/Sfx/" and every
// music track under "GameData/Music/", synthesised and encoded as Ogg Vorbis. Effects are mono
// 22,050 Hz (the mixer resamples them), music is stereo 44,100 Hz. Each sound is made to be told
// apart by ear: a click for buttons, a chime for money, a bark for the dog, rising notes for a
// level-up, murmured syllables for the characters, calm chord pieces for the music. The music
// peaks at 0.3 of full scale and effects at 0.6 at most, so an effect over the music never clips.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Music.h"
#include "engine/Sfx.h"
#include "tools/data/DataBuilder.h"
#include "tools/data/OggEncoder.h"
#include "tools/data/SoundSynth.h"

namespace {
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

// A linear congruential generator: the same seed gives the same run of values, so the random parts
// of a sound can be repeated.
struct TRandom {
    uint32_t s;
    double Next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        // 24 bits over 2^24 stay below 1, so Next() * 5 cast to int is at most 4, a valid index
        // into the five-note scales below.
        return static_cast<double>(s >> 8) / 16777216.0;
    }
};

// FNV-1a. The hash seeds noise and melodies and gives each stream its serial, so these depend on
// the file's name. The cast keeps the result the same whether char is signed or not.
uint32_t HashName(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Takes the pitch in semitones from A4, unlike Glide, which takes Hz; 15 gives about 1047 Hz. The
// zero after it means no glide.
TSynthNote Note(double start, double length, double semis, double amp, TSynthShape shape, double attack = 0.005,
                double release = 0.02, double decay = 0, double pan = 0) {
    return TSynthNote{start, length, NoteFrequency(semis), 0, amp, shape, attack, release, decay, pan, 0};
}

TSynthNote Glide(double start, double length, double f0, double f1, double amp, TSynthShape shape, double attack,
                 double release, double vibrato = 0) {
    return TSynthNote{start, length, f0, f1, amp, shape, attack, release, 0, 0, vibrato};
}

// One murmured syllable: a buzz gliding between two pitches with a breath of noise.
void Syllable(TSynthMix& m, double start, double length, double f0, double f1, double amp, double vibrato = 0.01) {
    // The second note doubles the pitch at a quarter of the level. The release takes 0.4 of the
    // length, so the syllable fades instead of stopping short.
    m.AddNote(Glide(start, length, f0, f1, amp, kShapeBuzz, 0.02, length * 0.4, vibrato));
    m.AddNote(Glide(start, length, f0 * 2, f1 * 2, amp * 0.25, kShapeSine, 0.02, length * 0.4, vibrato));
    m.AddNoise(start, length, amp * 0.08, 0.3, 0.01, length * 0.5, 0, HashName("breath") + static_cast<uint32_t>(f0));
}

// The trailing number of a base name ("sfxOnSelectMale3" -> 3), 0 without one.
int TrailingNumber(const std::string& base) {
    size_t i = base.size();
    while (i > 0 && isdigit(static_cast<unsigned char>(base[i - 1]))) --i;
    return i < base.size() ? atoi(base.c_str() + i) : 0;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

// Builds a character's voice from the file name alone: sex and trailing number set the base pitch,
// the prefix chooses the syllables. Male 3 speaks at 118 * 1.18, about 139 Hz; Female 2 at 225 *
// 1.12, 252 Hz.
std::vector<int16_t> Voice(const std::string& base) {
    bool female = base.find("Female") != std::string::npos;
    int v = TrailingNumber(base);
    double f0 = (female ? 225.0 : 118.0) * (1.0 + 0.06 * v);
    TSynthMix m(kEffectRate, 1, 1.1);
    // Must come before the sfxOnSelect test, whose shorter prefix matches these names too.
    if (StartsWith(base, "sfxOnSelectNotHired")) {
        Syllable(m, 0.0, 0.28, f0, f0 * 1.45, 0.8);
    } else if (StartsWith(base, "sfxOnSelect")) {
        Syllable(m, 0.0, 0.15, f0, f0 * 1.1, 0.8);
        Syllable(m, 0.2, 0.2 + 0.03 * v, f0 * 1.05, f0 * (1.3 + 0.05 * v), 0.8);
    } else if (StartsWith(base, "sfxOnPickUp")) {
        Syllable(m, 0.0, 0.13, f0 * 1.2, f0 * 1.55, 1.0);
    } else if (StartsWith(base, "sfxOnDrop")) {
        Syllable(m, 0.0, 0.22, f0 * 1.1, f0 * 0.8, 0.9);
    } else if (StartsWith(base, "sfxOnAssignTask")) {
        Syllable(m, 0.0, 0.12, f0 * (1.1 + 0.04 * v), f0 * 1.12, 0.8);
        Syllable(m, 0.16, 0.24, f0 * 1.2, f0 * (0.95 + 0.02 * v), 0.8);
    } else if (StartsWith(base, "sfxOnRefusal")) {
        Syllable(m, 0.0, 0.16, f0 * 0.95, f0 * 0.85, 0.8);
        Syllable(m, 0.25, 0.22, f0 * 0.9, f0 * 0.75, 0.8);
    } else if (StartsWith(base, "sfxOnSleepy")) {
        Syllable(m, 0.0, 0.95, f0 * 1.5, f0 * 0.7, 0.7, 0.005);
    } else if (StartsWith(base, "sfxOnHungry")) {
        Syllable(m, 0.0, 0.6 + 0.1 * v, f0 * 0.9, f0 * 0.72, 0.8, 0.04);
    } else if (StartsWith(base, "sfxOnSuccess")) {
        for (int k = 0; k < 3; ++k)
            Syllable(m, k * 0.14, 0.12 + (k == 2 ? 0.15 : 0), f0 * (1.0 + 0.15 * k + 0.03 * v), f0 * (1.1 + 0.2 * k), 0.8);
    } else {  // frustrated
        Syllable(m, 0.0, 0.5 + 0.08 * v, f0 * 1.05, f0 * 0.7, 0.9, 0.08);
    }
    return m.ToPcm(0.55, true);
}

// Chooses a recipe by the exact base name or its prefix. A name with no branch returns an empty
// vector, which WriteSounds counts as a failure, so a new whole effect in the table needs a branch
// here.
std::vector<int16_t> WholeEffect(const std::string& base) {
    if (StartsWith(base, "sfxOn")) return Voice(base);
    const int v = TrailingNumber(base);
    if (base == "sfxEnvironmentFountain") {
        TSynthMix m(kEffectRate, 1, 2.0);
        m.AddNoise(0, 2.0, 0.6, 0.6, 0.05, 0.05, 0, 1);
        m.AddNoise(0, 2.0, 0.4, 0.95, 0.05, 0.05, 0, 2);
        TRandom r{7};
        // Starts stay below 1.9 s so that each 0.08 s drop ends inside the 2 s mix; pitches run
        // from 1760 to 3520 Hz.
        for (int k = 0; k < 14; ++k) m.AddNote(Note(r.Next() * 1.9, 0.08, 24 + r.Next() * 12, 0.12, kShapeSine, 0.002, 0.02, 0.02));
        return m.ToPcm(0.45, true);
    }
    // The usual room for an effect; the button and the puzzle theme replace the mix, which must
    // happen before anything is added because it discards the contents.
    TSynthMix m(kEffectRate, 1, 1.2);
    if (base == "sfxAchievement") {
        const double semis[] = {3, 7, 10, 15};
        for (int k = 0; k < 4; ++k) m.AddNote(Note(k * 0.12, k == 3 ? 0.6 : 0.12, semis[k], 0.5, kShapeSquare, 0.005, 0.03));
        m.AddNote(Note(0.36, 0.6, 15, 0.4, kShapeBell, 0.005, 0.1, 0.3));
    } else if (base == "sfxKeyUse") {
        m.AddNoise(0, 0.01, 0.8, 0.0, 0, 0.005, 0, 3);
        m.AddNote(Note(0.0, 0.2, 43, 0.5, kShapeBell, 0.001, 0.02, 0.05));
        m.AddNote(Note(0.12, 0.28, 46, 0.5, kShapeBell, 0.001, 0.05, 0.08));
    } else if (base == "sfxMoney") {
        m.AddNote(Note(0.0, 0.7, 26, 0.6, kShapeBell, 0.002, 0.1, 0.25));
        m.AddNote(Note(0.08, 0.7, 31, 0.6, kShapeBell, 0.002, 0.1, 0.25));
    } else if (base == "sfxSkillLevelUp") {
        const double semis[] = {3, 5, 7, 10, 12, 15};
        for (int k = 0; k < 6; ++k) m.AddNote(Note(k * 0.09, k == 5 ? 0.45 : 0.1, semis[k], 0.5, kShapeSoft, 0.005, 0.03));
    } else if (base == "sfxMirrorPut") {
        m.AddNote(Note(0.0, 0.15, -31, 0.9, kShapeSine, 0.002, 0.05, 0.06));
        m.AddNote(Note(0.02, 0.45, 28, 0.35, kShapeBell, 0.001, 0.1, 0.15));
    } else if (base == "sfxMirrorMove") {
        m.AddNoise(0, 0.45, 0.8, 0.3, 0.15, 0.2, 0, 4);
        m.AddNote(Glide(0, 0.45, 600, 900, 0.15, kShapeSine, 0.15, 0.2));
    } else if (base == "sfxButtons") {
        m = TSynthMix(kEffectRate, 1, 0.08);
        m.AddNoise(0, 0.012, 1.0, 0.0, 0, 0.006, 0, 5);
        m.AddNote(Note(0, 0.05, 15, 0.5, kShapeSine, 0.001, 0.01, 0.01));
    } else if (base == "sfxMessageBoxAlert") {
        m.AddNote(Note(0.0, 0.12, 12, 0.5, kShapeSquare, 0.005, 0.02));
        m.AddNote(Note(0.14, 0.18, 7, 0.5, kShapeSquare, 0.005, 0.04));
    } else if (base == "sfxJournalOpen") {
        for (int k = 0; k < 3; ++k) m.AddNoise(k * 0.1, 0.07, 0.7, 0.2, 0.01, 0.04, 0, 10 + static_cast<uint32_t>(k));
    } else if (base == "sfxHint") {
        m.AddNote(Note(0.0, 0.8, 15, 0.5, kShapeBell, 0.002, 0.1, 0.3));
        m.AddNote(Note(0.15, 0.65, 19, 0.4, kShapeBell, 0.002, 0.1, 0.3));
    } else if (base == "sfxDogBark") {
        for (int k = 0; k < 2; ++k) {
            m.AddNote(Glide(k * 0.28, 0.13, 520, 300, 0.9, kShapeBuzz, 0.005, 0.05));
            m.AddNoise(k * 0.28, 0.1, 0.4, 0.5, 0.003, 0.05, 0, 20 + static_cast<uint32_t>(k));
        }
    } else if (base == "sfxDogWhine") {
        m.AddNote(Glide(0, 0.8, 950, 650, 0.6, kShapeSine, 0.05, 0.2, 0.03));
        m.AddNote(Glide(0, 0.8, 475, 325, 0.2, kShapeSoft, 0.05, 0.2, 0.03));
    } else if (base == "sfxSecondarySkillDiscovered") {
        const double semis[] = {15, 19, 22, 27};
        for (int k = 0; k < 4; ++k) m.AddNote(Note(k * 0.07, 0.7, semis[k], 0.4, kShapeBell, 0.002, 0.1, 0.25));
        m.AddNoise(0.2, 0.6, 0.1, 0.0, 0.2, 0.3, 0, 30);
    } else if (StartsWith(base, "sfxEnteringPuzzle")) {
        // Each number moves the chord up two semitones: v = 3 gives root -6. The intervals 0, 3, 7
        // and 10 make a minor seventh, faded in over 0.5 s.
        double root = -12 + v * 2;
        for (double s : {0.0, 3.0, 7.0, 10.0}) m.AddNote(Note(0, 1.2, root + s, 0.25, kShapeSoft, 0.5, 0.4));
    } else if (base == "sfxCompletePuzzleTheme") {
        // This branch must precede the sfxCompletePuzzle prefix test, which would also match.
        // Twelve notes 0.22 s apart need more than the usual 1.2 s.
        m = TSynthMix(kEffectRate, 1, 3.0);
        const double melody[] = {3, 7, 10, 8, 7, 3, 5, 7, 10, 12, 15, 15};
        for (int k = 0; k < 12; ++k) m.AddNote(Note(k * 0.22, k == 11 ? 0.6 : 0.22, melody[k], 0.4, kShapeSoft, 0.01, 0.05));
        for (double s : {-9.0, -5.0, -2.0}) m.AddNote(Note(0, 3.0, s, 0.15, kShapeSoft, 0.3, 0.6));
    } else if (StartsWith(base, "sfxCompletePuzzle")) {
        double root = 3 + v * 2;
        const double steps[] = {0, 4, 7, 12};
        for (int k = 0; k < 4; ++k) m.AddNote(Note(k * 0.1, k == 3 ? 0.6 : 0.12, root + steps[k], 0.45, kShapeSoft, 0.005, 0.04));
        m.AddNote(Note(0.3, 0.8, root + 12, 0.3, kShapeBell, 0.002, 0.2, 0.3));
    } else if (base == "sfxPuzzleReady") {
        m.AddNote(Note(0.0, 0.5, 19, 0.5, kShapeBell, 0.002, 0.1, 0.25));
        m.AddNote(Note(0.25, 0.55, 12, 0.5, kShapeBell, 0.002, 0.1, 0.3));
    } else {
        return {};
    }
    return m.ToPcm(0.6, true);
}

// Makes the longer sounds. Two names have recipes of their own; every other name falls through to
// a drone with bells shaped by its number, so the result is not empty for an unknown name.
std::vector<int16_t> StreamedEffect(const std::string& base) {
    const uint32_t h = HashName(base);
    TRandom r{h};
    if (base == "sfxCutsceneTrackStorm") {
        TSynthMix m(kEffectRate, 1, 4.0);
        m.AddNoise(0, 4.0, 0.5, 0.5, 0.3, 0.5, 0, h);
        m.AddNoise(0, 4.0, 0.6, 0.985, 0.3, 0.5, 0, h + 1);
        for (double t : {0.6, 2.3}) m.AddNoise(t, 1.0, 1.0, 0.97, 0.01, 0.8, 0, h + static_cast<uint32_t>(t * 10));
        return m.ToPcm(0.55);
    }
    if (base == "sfxCutsceneDiamond") {
        TSynthMix m(kEffectRate, 1, 2.5);
        for (int k = 0; k < 18; ++k) m.AddNote(Note(r.Next() * 2.0, 0.5, 30 + r.Next() * 14, 0.3, kShapeBell, 0.002, 0.1, 0.15));
        return m.ToPcm(0.5);
    }
    const bool pan = StartsWith(base, "sfxPanscene");
    // The 7 sets an _add sound apart from the one with the same number. Outside sfxPanscene, a
    // trailing 3 gives 4.25 s on root -21; with _add in the name it becomes 10 and gives 3.5 s on
    // root -22.
    const int n = TrailingNumber(base) + (base.find("_add") != std::string::npos ? 7 : 0);
    const double seconds = pan ? 3.0 : 2.0 + (n % 4) * 0.75;
    const double root = -24 + (n * 5) % 12;
    TSynthMix m(kEffectRate, 1, seconds);
    m.AddNote(Note(0, seconds, root, 0.3, kShapeSoft, 0.4, 0.6));
    m.AddNote(Note(0, seconds, root + 7, 0.2, kShapeSoft, 0.6, 0.6));
    m.AddNoise(0, seconds, 0.15, 0.97, 0.5, 0.5, 0, h);
    const double pentatonic[] = {0, 2, 4, 7, 9};
    // The bells are spread so that the last one ends inside the mix: at 2 s long, three start at
    // 0.3, 0.7 and 1.1 s.
    int notes = pan ? 6 : 3;
    for (int k = 0; k < notes; ++k)
        m.AddNote(Note(0.3 + k * (seconds - 0.8) / notes, 0.7, root + 24 + pentatonic[static_cast<int>(r.Next() * 5)],
                       0.25, kShapeBell, 0.005, 0.2, 0.35));
    return m.ToPcm(0.5);
}

struct TPiece {
    int rootSemis;     // relative to A4
    bool minor;
    double beat;       // seconds
    double seconds;
    double melodyChance;
};

// Composes a piece bar by bar: a three-note pad chord, two bass notes an octave below and, by
// chance, bell notes on the beats. The name picks the chord progression and the melody, the TPiece
// the key, tempo and length.
std::vector<int16_t> MusicPiece(const std::string& name, const TPiece& p) {
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    static const int kProgressions[3][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}};
    const int* scale = p.minor ? kMinor : kMajor;
    TRandom r{HashName(name)};
    const int* progression = kProgressions[HashName(name) % 3];
    TSynthMix m(kMusicRate, 2, p.seconds);
    // Degrees past 6 continue in the next octave: in major, 5, 7 and 9 give 9, 12 and 16
    // semitones, the chord built on degree 5.
    auto degree = [&](int d) { return scale[d % 7] + 12 * (d / 7); };
    const double bar = p.beat * 4;
    int chord = 0;
    // The 0.01 keeps rounding in the summed t from adding a bar of almost no length.
    for (double t = 0; t < p.seconds - 0.01; t += bar, ++chord) {
        int d = progression[chord % 4];
        // A tenth longer than the bar, so a chord fades out while the next one fades in, but cut
        // at the end of the piece.
        double length = std::min(bar * 1.1, p.seconds - t);
        const double pans[3] = {-0.3, 0.0, 0.3};
        for (int k = 0; k < 3; ++k)
            m.AddNote(Note(t, length, p.rootSemis + degree(d + 2 * k), 0.12, kShapeSoft, bar * 0.3, bar * 0.4, 0, pans[k]));
        for (int b = 0; b < 2 && t + b * 2 * p.beat < p.seconds; ++b)
            m.AddNote(Note(t + b * 2 * p.beat, std::min(2 * p.beat, p.seconds - t - b * 2 * p.beat),
                           p.rootSemis - 12 + degree(d), 0.2, kShapeSoft, 0.05, 0.3));
        for (int b = 0; b < 4; ++b) {
            double at = t + b * p.beat;
            // A beat within 0.2 s of the end stays empty. The first draw happens on each beat, the
            // pitch draw only for a note that plays, so changing melodyChance alters the tune as
            // well as its density.
            if (r.Next() >= p.melodyChance || at + 0.2 > p.seconds) continue;
            const int pentatonic[5] = {0, 2, 4, 7, 9};
            int note = pentatonic[static_cast<int>(r.Next() * 5)] + (p.minor ? 0 : 0);
            m.AddNote(Note(at, std::min(1.0, p.seconds - at), p.rootSemis + 12 + note, 0.22, kShapeBell, 0.005, 0.2, 0.6,
                           b % 2 ? 0.35 : -0.35));
        }
    }
    // Not trimmed, so the track keeps its full planned length.
    return m.ToPcm(0.3);
}

std::vector<int16_t> MusicTrack(int track) {
    const std::string name = TMusic::GetTrackFileName(track);
    // 0 the menu theme, 1..4 ambient, 5..7 themes, 8..17 the intros; the last intro is a short
    // sting whose data ends inside the stream's first segment.
    if (track == 17) {
        TSynthMix m(kMusicRate, 2, 0.18);
        for (double s : {3.0, 7.0, 10.0}) m.AddNote(Note(0, 0.18, s, 0.3, kShapeBell, 0.003, 0.08, 0.1, (s - 7) / 10));
        return m.ToPcm(0.3);
    }
    TPiece piece;
    if (track == 0) {
        piece = {-9, false, 0.5, 12.0, 0.7};
    } else if (track <= 4) {
        piece = {-14 + track * 2, track % 2 == 0, 0.75, 10.0, 0.35};
    } else if (track <= 7) {
        piece = {-7 + (track - 5) * 3, false, 0.4, 10.0, 0.75};
    } else {
        // Roots climb from -12 for track 8 to -4 for track 16; 9, 12 and 15 are minor.
        piece = {-12 + (track - 8), (track % 3) == 0, 0.45, 6.0, 0.6};
    }
    return MusicPiece(name, piece);
}

// One file to make. The path, recipe and format are set before the threads start; encoded and ok
// are filled by the one worker that takes the job.
struct TJob {
    std::string path;  // relative to GameData's parent ("GameData/...")
    std::function<std::vector<int16_t>()> make;
    int channels;
    int rate;
    std::string encoded;
    bool ok = false;
};

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    return path.substr(slash + 1, dot - slash - 1);
}

// Lists the jobs, lets worker threads synthesise and encode them, then writes the files one after
// another on the calling thread. A sound that fails is reported and the others are still written.
bool WriteSounds(const std::string& folder) {
    std::vector<TJob> jobs;
    std::set<std::string> seen;
    for (int id = 0; id < kSfxCount; ++id) {
        std::string path = GetSfxFileName(id);
        // Ids may share a file; the first one makes it and decides whether it counts as whole or
        // streamed.
        if (path.empty() || !seen.insert(path).second) continue;
        std::string base = BaseName(path);
        bool whole = id < kSfxFirstStreamed;
        jobs.push_back({path, [base, whole] { return whole ? WholeEffect(base) : StreamedEffect(base); }, 1, kEffectRate, {}});
    }
    for (int t = 0; t < kMusicTrackCount; ++t)
        jobs.push_back({TMusic::GetTrackFileName(t), [t] { return MusicTrack(t); }, 2, kMusicRate, {}});

    // Each increment hands one index to one worker, so no lock is needed. The jobs vector must not
    // grow from here on, since the workers index into it.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::vector<int16_t> pcm = jobs[i].make();
            jobs[i].ok = !pcm.empty() && EncodeOggVorbis(pcm, jobs[i].channels, jobs[i].rate, 0.2f,
                                                         HashName(jobs[i].path), &jobs[i].encoded);
        }
    };
    // May be 0 when the count is unknown, hence the lower bound of 1.
    unsigned count = std::thread::hardware_concurrency();
    count = count < 1 ? 1 : count > 4 ? 4 : count;
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < count; ++k) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    bool ok = true;
    // The paths begin with "GameData/"; the step's folder is GameData itself.
    const size_t prefix = strlen("GameData/");
    for (const TJob& job : jobs) {
        if (!job.ok) {
            fprintf(stderr, "Unpack: cannot make the sound %s\n", job.path.c_str());
            ok = false;
            continue;
        }
        // The write stands before && ok so that it still runs after an earlier failure.
        ok = WriteDataFile(folder + "/" + job.path.substr(prefix), job.encoded.data(), job.encoded.size()) && ok;
    }
    return ok;
}

TDataStepRegistrar g_sounds("sounds", kDataGameData, WriteSounds);
}  // namespace
