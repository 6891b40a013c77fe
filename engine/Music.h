#pragma once
// The music: kMusicTrackCount streamed tracks (the music channel's ids 0..17) and
// kMusicPlaylistCount playlists made from them (0 the menu theme, 1 the in-game rotation,
// 2..11 the intro tracks), with a history of up to kMusicHistorySize playlists so that leaving
// the game returns to the music that played before. Static for the whole run, main thread only;
// made by Init when the splash state is entered. Playlist indexes outside 0..11 are ignored.
#include <cstdint>

class TPlaylist;
class TSaveArchive;
class TSound;

constexpr int kMusicTrackCount = 18;
constexpr int kMusicPlaylistCount = 12;
constexpr int kMusicHistorySize = 5;
constexpr int32_t kMusicSectionVersion = 2;

class TMusic {
public:
    static const char* GetTrackFileName(int track);  // "" outside 0..17
    static void Init();
    // Pauses every playlist (fading where the entry fades) and starts playlist i from its first entry.
    static void SwitchTo(int32_t index);
    static void Stop(int32_t index);
    // Records the current playlist; refused (false) when the history is full or none is current.
    static bool PushHistory();
    // Resumes the playlist recorded last; false with an empty history.
    static bool PopHistory();
    static void ResumePlaylist(int32_t index);
    static void PauseCurrent();
    static void ResumeCurrent();
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
    static void Pause(int32_t index);
    static bool IsPlaying(int32_t index);
    static void Reset(int32_t index);
    static void AddTrack(int32_t index, int32_t track, bool fadeIn, bool fadeOut, bool loop);
    static void StopAll();
    static void PauseAll();
    static TSound* GetTrack(int32_t track);

    static int32_t GetCurrent();
    static uint32_t GetHistoryCount();
    static int32_t GetHistory(int slot);
    static TPlaylist* GetPlaylist(int32_t index);
};
