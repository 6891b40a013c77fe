/*
 * Decodes Ogg Vorbis data into 16-bit PCM buffers and plays them with distance volume, pan, fades,
 * pauses and looping. The constructor opens the file, Play prepares and starts the buffer, and
 * from then on Update must be called regularly to keep a stream supplied and to finish fades.
 * FillSegment is the one path from decoder to buffer, for the single segment of a whole sound and
 * for the ring of a stream. m_currentSegment follows the play cursor and m_endSegment marks where
 * the data ran out; together they decide whether Update refills, silences or stops. Loudness goes
 * from ComputeLevel through the channel factor in ScaledLevel to millibels in ApplyLevel.
 */
#include "engine/Sound.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "engine/Localization.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

static_assert(kPcmReadHole == OV_HOLE, "a hole in the data is skipped, never counted as bytes");

namespace {
// Consecutive holes after which the data counts as broken rather than gapped.
constexpr int kMaxHolesInARow = 64;

// Wrap-safe "a is later than b" for millisecond ticks.
bool IsAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// Falls back to the key itself when it has no valid id or its text is empty, so the error box
// still has something to show.
const char* TextOfKey(const char* key) {
    int id = TLocalization::FindKey(key);
    if (id < 0 || id >= kTextCount) return key;
    const char* text = TLocalization::GetText(id);
    return text && *text ? text : key;
}

// Borrows the decoder and holds no position of its own, so a new one made for each segment goes on
// where the last one stopped.
class TVorbisSource : public TPcmSource {
public:
    explicit TVorbisSource(OggVorbis_File* decoder) : m_decoder(decoder) {}
    int Read(uint8_t* out, int bytes) override {
        // Asks for little-endian, two-byte, signed samples, matching the format set in Open.
        // ov_read may return far fewer bytes than requested, which is why FillPcm calls it in a
        // loop.
        return static_cast<int>(ov_read(m_decoder, reinterpret_cast<char*>(out), bytes, 0, 2, 1, nullptr));
    }
    bool Rewind() override { return ov_time_seek(m_decoder, 0.0) == 0; }
private:
    OggVorbis_File* m_decoder;
};
}  // namespace

// With 1000 bytes of data and a 32768-byte segment, a source that does not loop writes 1000 bytes,
// reads 0 and returns true. A looping one rewinds and repeats until the segment is full, then
// returns false.
bool FillPcm(uint8_t* out, uint32_t bytes, bool loop, TPcmSource& source) {
    uint32_t written = 0;
    bool rewound = false;
    bool dataSinceRewind = false;
    int holes = 0;
    while (written < bytes) {
        uint32_t want = bytes - written;
        int n = source.Read(out + written, want > INT_MAX ? INT_MAX : static_cast<int>(want));
        if (n > 0) {
            // Counting at most want keeps written from passing bytes, so the subtraction above
            // cannot wrap.
            written += static_cast<uint32_t>(n) < want ? static_cast<uint32_t>(n) : want;
            dataSinceRewind = true;
            holes = 0;
            continue;
        }
        // A successful read resets the count, so 63 holes in a row are skipped and the 64th falls
        // through to the failure below.
        if (n == kPcmReadHole && ++holes < kMaxHolesInARow) continue;
        if (n < 0) return true;  // broken data: what was decoded stays, the rest stays zero
        if (!loop) return true;
        // The first end of data in a call is followed by a rewind even if nothing was read,
        // because the previous segment may have finished exactly at the end. Only a rewind that
        // yields no bytes proves the source empty.
        if (rewound && !dataSinceRewind) return true;  // nothing to loop over
        if (!source.Rewind()) return true;
        rewound = true;
        dataSinceRewind = false;
    }
    return false;
}

int LevelToMillibels(float x) {
    if (x >= 1.0f) return 0;
    if (x <= 0.0f) return kAudioVolumeMin;
    float l = std::log10(x);
    // For example 0.1 gives -3321, while 0.0001 comes to about -13287 and is raised to -10000. The
    // two tests above keep zero and negative values away from the logarithm.
    double m = std::trunc(static_cast<double>(l) * 3321.928);
    return m < kAudioVolumeMin ? kAudioVolumeMin : static_cast<int>(m);
}

TSound::TSound(TAudioDevice* device, const char* fileName, bool whole, unsigned volume, const int16_t* source)
    : m_format{},
      m_device(device),
      m_buffer(nullptr),
      m_decoder(new OggVorbis_File()),
      m_decoderOpen(false),
      m_distance(0),
      m_source(source),
      m_listener(nullptr),
      m_volume(1.0f),
      m_segmentCount(0),
      m_segmentSize(0),
      m_bufferSize(0),
      m_currentSegment(0),
      m_endSegment(kSoundNoSegment),
      m_fileName{},
      m_loop(false),
      m_whole(whole),
      m_fadingOut(false),
      m_fadingIn(false),
      m_fadeStart(0),
      m_fadeEnd(0),
      m_pauseAfterFade(false),
      m_paused(false) {
    // The name is copied, so the caller's string need not outlive the call; anything beyond 259
    // characters is cut off.
    snprintf(m_fileName, sizeof m_fileName, "%s", fileName ? fileName : "");
    Open();
    SetVolume(static_cast<float>(volume) / 10000.0f);
}

TSound::~TSound() {
    // ov_clear also closes the file that ov_fopen opened, so it has to run before the struct is
    // deleted.
    if (m_decoderOpen) ov_clear(m_decoder);
    delete m_decoder;
    ReleaseBuffer();
}

void TSound::Open() {
    if (ov_fopen(m_fileName, m_decoder) != 0) {
        WriteLog("Cannot open the sound file %s", m_fileName);
        ShowMessageBox(TextOfKey("DataFileCorrupted"), TextOfKey("Error"), 0);
        exit(3);
    }
    m_decoderOpen = true;
    const vorbis_info* info = ov_info(m_decoder, -1);
    uint16_t channels = info ? static_cast<uint16_t>(info->channels) : 0;
    uint32_t rate = info && info->rate > 0 ? static_cast<uint32_t>(info->rate) : 0;
    // For 44100 Hz stereo this gives a block of 4 bytes and 176400 bytes per second. CreateBuffer
    // relies on blockAlign to turn frames into bytes.
    m_format.formatTag = 1;
    m_format.channels = channels;
    m_format.samplesPerSec = rate;
    m_format.bitsPerSample = 16;
    m_format.blockAlign = static_cast<uint16_t>(channels * 2);
    m_format.avgBytesPerSec = rate * channels * 2u;
    m_format.cbSize = 18;
    // A streamed sound gets no buffer here; Play makes one for each start.
    if (m_whole) {
        CreateBuffer();
        FillSegment(0);
    }
}

void TSound::CreateBuffer() {
    if (m_whole) {
        ogg_int64_t frames = ov_pcm_total(m_decoder, 0);
        ogg_int64_t bytes = frames > 0 ? frames * m_format.blockAlign : 0;
        // A size the buffer cannot hold makes no buffer: the sound stays silent.
        m_segmentCount = 1;
        m_segmentSize = bytes > 0 && bytes <= INT32_MAX ? static_cast<uint32_t>(bytes) : 0;
    } else {
        // Four segments make 131072 bytes, about 0.74 seconds of 44100 Hz stereo, which is how far
        // decoding can run ahead of the play cursor.
        m_segmentCount = kSoundStreamSegments;
        m_segmentSize = kSoundSegmentBytes;
    }
    m_bufferSize = m_segmentCount * m_segmentSize;
    ReleaseBuffer();
    TAudioFormat format{m_format.channels, static_cast<int>(m_format.samplesPerSec)};
    m_buffer = AudioCreateBuffer(m_device, format, m_bufferSize);
}

void TSound::ReleaseBuffer() {
    if (!m_buffer) return;
    AudioReleaseBuffer(m_buffer);
    m_buffer = nullptr;
}

// Returns true when the data ended within this segment. A missing buffer or a failed lock returns
// false, which callers take as data still to come.
bool TSound::FillSegment(uint32_t index) {
    void* part1;
    void* part2;
    uint32_t size1, size2;
    if (!m_buffer || !AudioLockBuffer(m_buffer, index * m_segmentSize, m_segmentSize, &part1, &size1, &part2, &size2))
        return false;
    // FillPcm leaves the tail untouched when the data ends, so without the zeroing the old
    // contents of the ring would be heard again after the last sample.
    memset(part1, 0, size1);
    TVorbisSource source(m_decoder);
    bool ended = FillPcm(static_cast<uint8_t*>(part1), size1, m_loop, source);
    AudioUnlockBuffer(m_buffer);
    // Data that ends exactly at the segment's end is an end too: the next read would give 0.
    if (!ended && !m_loop && ov_time_tell(m_decoder) == ov_time_total(m_decoder, -1)) ended = true;
    return ended;
}

// Walks backwards from the segment behind the play cursor to the end segment and zeroes what lies
// between, which has already been played. With the cursor in 1 and the end in 3, segment 0 is
// zeroed while 2 and 3 keep their data. The guard limits the walk to one round.
void TSound::SilenceSegments() {
    if (!m_buffer || m_segmentCount == 0) return;
    uint32_t n = AudioGetPlayCursor(m_buffer) / m_segmentSize;
    n = n == 0 ? m_segmentCount - 1 : n - 1;
    for (uint32_t guard = 0; n != m_endSegment && guard < m_segmentCount; ++guard) {
        void* part1;
        void* part2;
        uint32_t size1, size2;
        if (!AudioLockBuffer(m_buffer, n * m_segmentSize, m_segmentSize, &part1, &size1, &part2, &size2)) break;
        memset(part1, 0, size1);
        AudioUnlockBuffer(m_buffer);
        n = n == 0 ? m_segmentCount - 1 : n - 1;
    }
}

// Takes the sound's own volume, reduces it by distance, then applies a fade. At full volume with
// m_distance 400 and the listener 100 away the level is 300 * 10000 / 400 = 7500; with half of a
// fade-out left it is 3750. A positional sound is silent until it has a listener.
unsigned TSound::ComputeLevel() const {
    const unsigned own = static_cast<unsigned>(m_volume * 10000.0f);
    unsigned base = own;
    if (!m_listener) {
        if (m_source) base = 0;
    } else if (m_source) {
        // Differences of two int16 values reach 65535, and the sum of their squares does not fit
        // in 32 bits.
        int64_t dx = static_cast<int64_t>(m_source[0]) - m_listener[0];
        int64_t dy = static_cast<int64_t>(m_source[1]) - m_listener[1];
        uint32_t d = static_cast<uint32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (d > m_distance) return 0;
        // A distance of 0 is heard only at the source point itself, at full level.
        if (m_distance > 0)
            base = static_cast<unsigned>(static_cast<uint64_t>(m_distance - d) * base / m_distance);
    }
    if (!m_fadingOut && !m_fadingIn) return base;
    uint32_t now = GetTickCount();
    // Tested before the subtraction below, where a time past the end would wrap to a huge value.
    // This covers the gap until Update clears the fade flags.
    if (IsAfter(now, m_fadeEnd)) return m_fadingOut ? 0 : own;
    if (m_fadingOut) return static_cast<unsigned>(static_cast<uint64_t>(m_fadeEnd - now) * base / kSoundFadeMs);
    return static_cast<unsigned>(static_cast<uint64_t>(now - m_fadeStart) * own / kSoundFadeMs);
}

// A source within m_distance horizontally is centred and each pixel beyond adds 10, so dx = -500
// with m_distance 400 gives -1000.
int TSound::ComputePan() const {
    if (!m_source || !m_listener) return 0;
    int64_t dx = static_cast<int64_t>(m_source[0]) - m_listener[0];
    int64_t excess = (dx < 0 ? -dx : dx) - static_cast<int64_t>(m_distance);
    if (excess < 0) excess = 0;
    int64_t pan = excess * 10 * (dx >= 0 ? 1 : -1);
    if (pan > kAudioPanRight) pan = kAudioPanRight;
    if (pan < kAudioPanLeft) pan = kAudioPanLeft;
    return static_cast<int>(pan);
}

void TSound::ApplyLevel(int level) {
    // The step goes down except at the bottom of the range, where it goes up, so both values stay
    // within -10000..0.
    int m = LevelToMillibels(static_cast<float>(level) / 10000.0f);
    // Written twice, the first time one step off, so the device always sees a change.
    AudioSetBufferVolume(m_buffer, m == kAudioVolumeMin ? m + 1 : m - 1);
    AudioSetBufferVolume(m_buffer, m);
}

int TSound::ScaledLevel(float factor) const {
    // A channel factor is its volume / 10000 as stored, unchecked: the product can leave 0..10000
    // (and, near INT_MAX, the range of int). Beyond the ends it sounds the same as the ends.
    float level = static_cast<float>(ComputeLevel()) * factor;
    // Written as a negation so that a NaN product gives 0 too. The upper end is compared as a
    // float, before a conversion that could overflow int.
    if (!(level > 0.0f)) return 0;
    if (level >= static_cast<float>(kSoundLevelFull)) return kSoundLevelFull;
    return static_cast<int>(level);
}

bool TSound::IsPlaying() const { return m_buffer && AudioIsBufferPlaying(m_buffer); }

// Keeps the pointer and reads it at each level calculation, so a moving source is followed without
// another call; the point must outlive its use here.
void TSound::SetSource(const int16_t* source, uint32_t distance) {
    m_source = source;
    m_distance = distance;
}

void TSound::SetVolume(float volume) { m_volume = volume > 1.0f ? 1.0f : volume < 0.0f ? 0.0f : volume; }

// Replaces a fade in the other direction, so the two flags are never both set. The end tick may
// wrap past zero, which IsAfter allows for.
void TSound::StartFade(bool out) {
    m_fadingOut = out;
    m_fadingIn = !out;
    m_fadeStart = GetTickCount();
    m_fadeEnd = m_fadeStart + kSoundFadeMs;
}

void TSound::StartFadeOut() { StartFade(true); }
void TSound::StartFadeIn() { StartFade(false); }

// Needs a buffer, so callers check IsPlaying first. The decoder is rewound along with the buffer,
// and a stream gives its buffer up, while a whole sound keeps its decoded data for the next Play.
void TSound::StopNow() {
    AudioStopBuffer(m_buffer);
    AudioSetBufferPosition(m_buffer, 0);
    ov_time_seek(m_decoder, 0.0);
    if (!m_whole) ReleaseBuffer();
    m_fadingOut = false;
    m_fadingIn = false;
    // A pause that was waiting for a fade-out is void once the sound stopped: left set, it would
    // make every later fading pause of this sound do nothing.
    m_pauseAfterFade = false;
    m_paused = false;
}

// Leaves the buffer, its cursor and the decoder where they are, so that Resume continues from the
// same point.
void TSound::PauseNow() {
    AudioStopBuffer(m_buffer);
    m_fadingIn = false;
    m_fadingOut = false;
    m_pauseAfterFade = false;
    m_paused = true;
}

void TSound::Play(float volume, bool fadeIn, bool loop) {
    // Set before any segment is filled, because FillSegment uses it to choose between rewinding
    // and ending.
    m_loop = loop;
    m_paused = false;
    if (IsPlaying()) StopNow();
    // A fresh start ends a fade toward a pause as well (see StopNow).
    m_fadingOut = false;
    m_pauseAfterFade = false;
    if (fadeIn) {
        StartFadeIn();
    } else {
        m_fadingIn = false;
    }
    m_endSegment = kSoundNoSegment;
    // The device loops a stream's buffer whatever the caller asked for, since it is a ring; Update
    // stops it at the real end.
    bool looping = loop;
    if (!m_whole) {
        CreateBuffer();
        m_currentSegment = 0;
        ov_raw_seek(m_decoder, 0);
        // The loop goes on after the data ends, and later segments report an end too. A 40000-byte
        // stream ends in segment 1, yet m_endSegment becomes 3 and silence plays until the cursor
        // leaves that segment.
        for (uint32_t i = 0; i < kSoundStreamSegments && m_buffer; ++i)
            if (FillSegment(i)) m_endSegment = i;
        looping = true;
    }
    // A sound whose buffer could not be made stays silent.
    if (!m_buffer) return;
    // Level and pan are set before playback starts, so nothing is heard at the values of the
    // previous play. A fade-in has its start time by now and begins near 0.
    int level = ScaledLevel(volume);
    int pan = ComputePan();
    ApplyLevel(level);
    AudioSetBufferPan(m_buffer, pan);
    AudioSetBufferPosition(m_buffer, 0);
    AudioPlayBuffer(m_buffer, looping);
}

void TSound::Update(float volume, const int16_t* listener) {
    // Stored even when the sound is silent, so that a later Play can already work out distance and
    // pan.
    m_listener = listener;
    if (!IsPlaying()) return;
    uint32_t now = GetTickCount();
    // Both ways of finishing a fade-out return at once, because StopNow may have released the
    // buffer used below.
    if ((m_fadingOut || m_fadingIn) && IsAfter(now, m_fadeEnd)) {
        if (m_fadingOut) {
            if (m_pauseAfterFade) {
                PauseNow();
            } else {
                StopNow();
            }
            return;
        }
        m_fadingIn = false;
    }
    int level = ScaledLevel(volume);
    ApplyLevel(level);
    AudioSetBufferPan(m_buffer, ComputePan());

    uint32_t p = AudioGetPlayCursor(m_buffer);
    if (p >= m_bufferSize) p = m_bufferSize - 1;
    uint32_t seg = p / m_segmentSize;
    // A whole sound has the single segment 0, so with m_currentSegment at 0 it returns here.
    if (seg == m_currentSegment) return;
    // A stream passes through three stages: refill while data remains, silence played segments
    // once the end is decoded, and stop when the cursor leaves the end segment. If the end turns
    // up while refilling 2 with the cursor in 3, then 3, 0, 1 and 2 still play before the stop.
    if (m_endSegment == kSoundNoSegment) {
        // Only the segment just left is refilled; it plays after the three ahead of it.
        if (FillSegment(m_currentSegment)) m_endSegment = m_currentSegment;
        m_currentSegment = seg;
    } else if (m_currentSegment == m_endSegment) {
        StopNow();
        m_currentSegment = seg;
        m_paused = false;
    } else {
        SilenceSegments();
        m_currentSegment = seg;
    }
}

// With a fade the sound keeps playing for kSoundFadeMs and Update completes the stop; immediate
// overrides fadeOut. On a paused sound this just drops the pause, after which Resume does nothing.
void TSound::Stop(bool fadeOut, bool immediate) {
    if (!IsPlaying()) {
        m_paused = false;
        return;
    }
    if (fadeOut && !immediate) {
        StartFadeOut();
        m_paused = false;
        return;
    }
    StopNow();
}

void TSound::Pause(bool withFade, bool immediate) {
    if (!IsPlaying()) return;
    if (withFade && !immediate) {
        // A repeated request must not restart the fade: calls made on every frame would keep
        // moving its end and the pause would never come.
        if (!m_pauseAfterFade) {
            m_pauseAfterFade = true;
            StartFadeOut();
        }
        return;
    }
    PauseNow();
}

// Acts on a completed pause only; while a fade toward a pause is still running, m_paused is false
// and the call returns.
void TSound::Resume(float volume, bool fadeIn) {
    if (!m_paused) return;
    m_pauseAfterFade = false;
    m_fadingOut = false;
    if (fadeIn) {
        StartFadeIn();
    } else {
        m_fadingIn = false;
    }
    if (!m_buffer) return;
    int level = ScaledLevel(volume);
    AudioSetBufferPan(m_buffer, ComputePan());
    ApplyLevel(level);
    // The same looping rule as in Play: a stream's ring loops in either case, a whole sound only
    // if it was started that way. No position is set, so playback goes on from the paused point.
    AudioPlayBuffer(m_buffer, !(m_whole && !m_loop));
}

void TSound::SetWhole(bool whole) {
    if (whole == m_whole) return;
    // Changed before CreateBuffer, which picks the buffer size by it. Switching to streaming
    // leaves the sound without a buffer until the next Play.
    m_whole = whole;
    ReleaseBuffer();
    if (whole) {
        CreateBuffer();
        FillSegment(0);
    }
}
