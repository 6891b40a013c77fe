#pragma once
// The program's one sound mixer: the audio device, every registered sound in two fixed tables
// (kMaxEffectSlots effects, kMaxMusicSlots music), each channel's volume (0..10000) and mute,
// and kMaxPlaylists playlists. Static for the whole run, main thread only. Sounds are made at
// registration and freed only by Shutdown. Update, polled by the screens' frame functions at
// most every kSoundUpdateIntervalMs of TimeGetTime, passes every sound its channel's factor and
// the listener point (refilling streams, ending fades) and then advances the playlists.
//
// Channel factor: 0 when the channel is muted, else its volume / 10000.
#include <cstdint>

#include "engine/Playlist.h"
#include "engine/Sound.h"

constexpr int kMaxEffectSlots = 200;
constexpr int kMaxMusicSlots = 30;
constexpr int kMaxPlaylists = 15;
constexpr uint32_t kSoundUpdateIntervalMs = 35;
constexpr int32_t kSoundKindEffect = 0;
constexpr int32_t kSoundKindMusic = 1;

struct TSoundDesc {
    int32_t kind;           // kSoundKindEffect or kSoundKindMusic
    const char* fileName;   // relative to the working folder
    bool whole;             // decoded whole at registration, else streamed
    int32_t id;
};

struct TPlatformWindow;

class TSoundSystem {
public:
    // Opens the device and empties every table; false (a silent game) without a device.
    static bool Init(TPlatformWindow* window);
    static bool IsInitialised();
    // The sound under the desc's kind and id, made (and its file opened) when not yet there;
    // null without a device, for another kind, or when the channel is full.
    static TSound* RegisterSound(const TSoundDesc* desc);
    static TSound* GetSound(int32_t kind, int32_t id);
    // `listener` is two int16 (x, y) or null; every sound keeps the pointer until the next update.
    static void Update(const int16_t* listener);
    static void PauseEffects();
    static void ResumeEffects();
    static void StopEffects();
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();
    static void SetEffectsVolume(int32_t volume);
    static int32_t GetEffectsVolume();
    static void SetMusicVolume(int32_t volume);
    static int32_t GetMusicVolume();
    static void SetEffectsMute(int32_t mute);
    static int32_t GetEffectsMute();
    static void SetMusicMute(int32_t mute);
    static int32_t GetMusicMute();
    // The next playlist not yet handed out; null once all kMaxPlaylists are.
    static TPlaylist* NewPlaylist();
    // Stops and frees every sound (their slots keep their ids).
    static void Shutdown();

    static float GetEffectsFactor();
    static float GetMusicFactor();
    static uint32_t GetPlaylistCount();
};
