#pragma once
// A list of up to kPlaylistEntries registered sounds played one after another, each entry with
// its own fade-in, fade-out and loop flags; a looping playlist starts again at its first entry
// after the last. The sound system owns kMaxPlaylists of them (engine/SoundSystem.h) and
// advances the ones it handed out with TPlaylist::Tick at each of its updates.
#include <cstdint>

class TSound;

constexpr int kPlaylistEntries = 13;
constexpr int32_t kPlaylistNone = 2147483647;  // INT_MAX: no entry, no kind, no id

struct TPlaylistEntry {
    TPlaylistEntry();
    void Play();
    void Stop();
    void Pause(bool immediate);
    void Resume(bool immediate);
    bool IsPlaying() const;
    bool IsPaused() const;

    int32_t kind;   // 0 effect, 1 music; kPlaylistNone when unset
    int32_t id;     // the sound's id in its channel; kPlaylistNone when unset
    bool fadeIn;    // start and resume with a fade-in
    bool fadeOut;   // stop and pause with a fade-out
    bool loop;      // the sound itself repeats
    TSound* sound;  // not owned; null when nothing was registered under kind and id
};

class TPlaylist {
public:
    TPlaylist();
    ~TPlaylist();

    void Clear();
    void SetLoop(int32_t loop);
    // False (and nothing added) when all kPlaylistEntries entries are in use.
    bool Add(int32_t kind, int32_t id, bool fadeIn, bool fadeOut, bool loop);
    bool AddMusic(int32_t id, bool fadeIn, bool fadeOut, bool loop);
    bool AddEffect(int32_t id, bool fadeIn, bool fadeOut, bool loop);
    void Start();
    void Stop();
    void Pause(bool immediate);
    void Resume(bool immediate);
    void Reset();
    void Tick();
    TPlaylistEntry* GetCurrentEntry();
    bool HasNext() const;
    bool IsPlaying() const;
    bool IsPaused() const;

    int32_t GetCurrent() const { return m_current; }
    uint32_t GetCount() const { return m_count; }
    int32_t GetLoop() const { return m_loop; }
    int32_t IsStopped() const { return m_stopped; }
    const TPlaylistEntry& GetEntry(int index) const { return m_entries[index]; }
    // Drops the entries' sound pointers (the sound system frees the sounds).
    void ForgetSounds();

private:
    bool HasCurrent() const;

    int32_t m_current;  // the entry that plays or played last; kPlaylistNone for none
    uint32_t m_count;   // entries in use, 0..kPlaylistEntries
    TPlaylistEntry m_entries[kPlaylistEntries];
    int32_t m_loop;     // 0 or 1
    int32_t m_stopped;  // 1 = not advanced (stopped, paused or finished)
};
