#pragma once
// One playable sound: an Ogg Vorbis file opened once and kept open, bound to one audio buffer of
// 16-bit PCM. A whole sound is decoded into its buffer at creation (the short effects); a streamed
// sound plays through a ring of kSoundStreamSegments segments of kSoundSegmentBytes that its
// update refills as the play cursor leaves each one. Sounds are made by the sound system's
// registration and live for the whole run; everything here runs on the main thread and is
// polled: fades (kSoundFadeMs, timed with GetTickCount), refills and the end of a stream happen
// in TSound::Update.
//
// Levels are integers 0..10000 (10000 = full); buffer volumes are millibels -10000..0; pans
// -10000 (left)..10000 (right). Points are two int16 (x, y) in map pixels, owned by the caller.
#include <cstdint>

#include "platform/Audio.h"

struct OggVorbis_File;

constexpr uint32_t kSoundSegmentBytes = 32768;
constexpr uint32_t kSoundStreamSegments = 4;
constexpr uint32_t kSoundFadeMs = 2000;
constexpr uint32_t kSoundNoSegment = 0xFFFFFFFFu;
constexpr int kSoundFileNameSize = 260;
constexpr int kSoundLevelFull = 10000;

// The PCM format of a decoded sound (the layout of a wave-format header).
struct TWaveFormat {
    uint16_t formatTag;       // 1, PCM
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;  // rate x channels x 2
    uint16_t blockAlign;      // channels x 2
    uint16_t bitsPerSample;   // 16
    uint16_t cbSize;          // 18
};

// Where decoded PCM comes from when a segment is filled. Read answers the bytes written (> 0),
// 0 at the end of the data, kPcmReadHole for a recoverable gap in the data, any other negative
// value for a failure that ends decoding. Rewind goes back to the start; false when it cannot.
constexpr int kPcmReadHole = -3;
class TPcmSource {
public:
    virtual int Read(uint8_t* out, int bytes) = 0;
    virtual bool Rewind() = 0;
protected:
    ~TPcmSource() = default;
};

// Decodes exactly `bytes` bytes into `out` (zeroed beforehand by the caller): a looping source
// goes back to its start at the end of its data; a source that does not loop leaves the rest as
// it is. The result is true when the data ended: the end of a source that does not loop, a
// failed read, or a looping source with no data at all (which would otherwise rewind for ever).
bool FillPcm(uint8_t* out, uint32_t bytes, bool loop, TPcmSource& source);

// Millibels for a level given as a real 0..1: 0 at 1 and above, -10000 at 0 and below, each
// halving -1000 (trunc(log10(x) x 1000 / log10 2)), never below -10000.
int LevelToMillibels(float x);

class TSound {
public:
    TSound(TAudioDevice* device, const char* fileName, bool whole, unsigned volume, const int16_t* source);
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    void Play(float volume, bool fadeIn, bool loop);
    void Stop(bool fadeOut, bool immediate);
    void Pause(bool withFade, bool immediate);
    void Resume(float volume, bool fadeIn);
    // Keeps the listener pointer until the next update: it must outlive the call.
    void Update(float volume, const int16_t* listener);

    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    void SetSource(const int16_t* source, uint32_t distance);
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    bool HasBuffer() const { return m_buffer != nullptr; }
    bool IsWhole() const { return m_whole; }
    void ReleaseBuffer();
    void SetWhole(bool whole);
    void StartFadeOut();
    void StartFadeIn();

    void Open();
    void CreateBuffer();
    bool FillSegment(uint32_t index);
    void SilenceSegments();
    unsigned ComputeLevel() const;
    int ComputePan() const;
    void ApplyLevel(int level);

    // For the sound system's tests and tools.
    TAudioBuffer* GetBuffer() const { return m_buffer; }
    const TWaveFormat& GetFormat() const { return m_format; }
    uint32_t GetBufferSize() const { return m_bufferSize; }
    uint32_t GetSegmentSize() const { return m_segmentSize; }
    uint32_t GetCurrentSegment() const { return m_currentSegment; }
    uint32_t GetEndSegment() const { return m_endSegment; }
    const char* GetFileName() const { return m_fileName; }

private:
    // trunc(ComputeLevel() x factor), limited to 0..10000.
    int ScaledLevel(float factor) const;
    void StopNow();
    void PauseNow();
    void StartFade(bool out);

    TWaveFormat m_format;
    TAudioDevice* m_device;         // not owned
    TAudioBuffer* m_buffer;         // owned; null when the sound holds none
    OggVorbis_File* m_decoder;      // owned, for the sound's whole life
    bool m_decoderOpen;
    uint32_t m_distance;            // pixels
    const int16_t* m_source;        // (x, y); null for a sound that is not positional
    const int16_t* m_listener;      // (x, y) of the last update; null until then
    float m_volume;                 // 0..1
    uint32_t m_segmentCount;
    uint32_t m_segmentSize;         // bytes
    uint32_t m_bufferSize;          // bytes
    uint32_t m_currentSegment;
    uint32_t m_endSegment;          // kSoundNoSegment while the end is not decoded
    char m_fileName[kSoundFileNameSize];
    bool m_loop;
    bool m_whole;
    bool m_fadingOut;
    bool m_fadingIn;
    uint32_t m_fadeStart;           // GetTickCount milliseconds
    uint32_t m_fadeEnd;
    bool m_pauseAfterFade;
    bool m_paused;
};
