// The mixer's cost per second of output with 16 effects and one streamed music track playing,
// beside the cost of decoding the same Ogg Vorbis data (one second of each sound) with
// libvorbisfile alone. The mixer should cost well under a tenth of the decoding.
#include <benchmark/benchmark.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Sfx.h"
#include "engine/Sound.h"
#include "platform/Audio.h"
#include "platform/AudioMixer.h"

namespace {
// Counts the effects only; the decoding benchmark opens one file more, for the music.
constexpr int kEffects = 16;
// Effects of different lengths, among them the streamed cutscene tracks.
const int kEffectIds[kEffects] = {0, 2, 4, 5, 8, 9, 11, 12, 13, 14, 30, 54, 79, 82, 135, 138};
const char* const kMusicFile = "GameData/Music/mIngameTheme1.ogg";

std::string DataPath(const std::string& file) { return std::string(QUORVEL_BUILD_DIR) + "/" + file; }

// Samples are interleaved 16-bit values, so their count is frames times channels. The defaults,
// with no samples, are what a failed open leaves.
struct TDecoded {
    int channels = 0, rate = 0;
    std::vector<int16_t> samples;
};

TDecoded DecodeSeconds(const std::string& path, double seconds) {
    TDecoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = static_cast<int>(ov_info(&vf, -1)->rate);
    // Counted in samples over all channels: 1.0 s of 44100 Hz stereo gives 44100 * 2 = 88200.
    size_t want = static_cast<size_t>(seconds * d.rate) * static_cast<size_t>(d.channels);
    char buffer[4096];
    while (d.samples.size() < want) {
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, nullptr);
        // A hole is a gap in the data that reading can pass. It must be tested first: the code is
        // negative, and the branch below would rewind the sound.
        if (n == OV_HOLE) continue;
        if (n <= 0) {
            ov_time_seek(&vf, 0.0);  // short sounds loop to fill their second
            continue;
        }
        const int16_t* p = reinterpret_cast<const int16_t*>(buffer);
        // ov_read returns bytes, and each sample takes two, so a full 4096-byte read adds 2048
        // samples.
        d.samples.insert(d.samples.end(), p, p + n / 2);
    }
    // The last read can run past the wanted length; the surplus is cut, so that every sound has
    // exactly the asked duration.
    d.samples.resize(want);
    ov_clear(&vf);
    return d;
}

// The buffer's size is given apart from the data, because the music's ring is not as long as its
// decoded second. The copy stops at the shorter of the first locked span and the samples.
TAudioBuffer* MakeBuffer(TAudioDevice* device, const TDecoded& d, size_t bytes) {
    TAudioBuffer* b = AudioCreateBuffer(device, {d.channels, d.rate}, static_cast<uint32_t>(bytes));
    void *p1, *p2;
    uint32_t s1, s2;
    if (b && AudioLockBuffer(b, 0, static_cast<uint32_t>(bytes), &p1, &s1, &p2, &s2)) {
        memcpy(p1, d.samples.data(), std::min<size_t>(s1, d.samples.size() * 2));
        AudioUnlockBuffer(b);
    }
    AudioSetBufferVolume(b, -600);
    AudioSetBufferPan(b, 0);
    AudioPlayBuffer(b, true);
    return b;
}

void BM_MixOneSecond(benchmark::State& state) {
    TAudioDevice* device = AudioOpenDevice();
    std::vector<TAudioBuffer*> buffers;
    for (int id : kEffectIds) {
        TDecoded d = DecodeSeconds(DataPath(GetSfxFileName(id)), 1.0);
        if (d.samples.empty()) {
            state.SkipWithError("the placeholder data set is missing: build the gamedata target");
            return;
        }
        buffers.push_back(MakeBuffer(device, d, d.samples.size() * 2));
    }
    // The streamed track plays through its 131,072-byte ring.
    TDecoded music = DecodeSeconds(DataPath(kMusicFile), 1.0);
    // One second of 44100 Hz stereo would be 176400 bytes, more than the ring, so only its
    // beginning is copied. The timed loop does no refilling itself.
    buffers.push_back(MakeBuffer(device, music, kSoundStreamSegments * kSoundSegmentBytes));
    std::vector<int16_t> out(static_cast<size_t>(kAudioDeviceRate) * 2);
    for (auto _ : state) {
        TAudioMixer::Mix(out.data(), kAudioDeviceRate);
        benchmark::DoNotOptimize(out.data());
    }
    // Each iteration stands for one second of sound, so iterations per second of run time read as
    // seconds of audio per second: 50 iterations in 0.1 s show 500.
    state.counters["audio_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (TAudioBuffer* b : buffers) AudioReleaseBuffer(b);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMicrosecond);

void BM_DecodeOneSecond(benchmark::State& state) {
    // Sized once, before anything is opened: an open handle holds pointers into itself, so the
    // elements must not move.
    std::vector<OggVorbis_File> files(kEffects + 1);
    std::vector<std::string> paths;
    for (int id : kEffectIds) paths.push_back(DataPath(GetSfxFileName(id)));
    paths.push_back(DataPath(kMusicFile));
    for (size_t i = 0; i < paths.size(); ++i) {
        if (ov_fopen(paths[i].c_str(), &files[i]) != 0) {
            state.SkipWithError("the placeholder data set is missing: build the gamedata target");
            return;
        }
    }
    char buffer[4096];
    for (auto _ : state) {
        for (OggVorbis_File& vf : files) {
            // Rewinding makes each iteration decode the same opening second; the seek is inside
            // the timing.
            ov_time_seek(&vf, 0.0);
            const vorbis_info* info = ov_info(&vf, -1);
            long want = info->rate * info->channels * 2;
            while (want > 0) {
                // The request shrinks with what is left, so the count never goes below zero: with
                // 272 bytes to go, it asks for 272 rather than 4096.
                long n = ov_read(&vf, buffer, static_cast<int>(std::min<long>(want, sizeof buffer)), 0, 2, 1, nullptr);
                if (n == OV_HOLE) continue;
                if (n <= 0) {
                    // Short sounds start over, as in DecodeSeconds, so both benchmarks handle
                    // equal lengths.
                    ov_time_seek(&vf, 0.0);
                    continue;
                }
                want -= n;
            }
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (size_t i = 0; i < paths.size(); ++i) ov_clear(&files[i]);
}
BENCHMARK(BM_DecodeOneSecond)->Unit(benchmark::kMicrosecond);
}  // namespace

// No ratio is printed here; the two reported times are compared by the reader.
BENCHMARK_MAIN();
