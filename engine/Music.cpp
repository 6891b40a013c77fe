/*
 * Builds the game's playlists out of its music tracks and keeps note of which one is current. Init
 * must run first: it registers the tracks before it fills the playlists, because an entry looks
 * its sound up when it is added. SwitchTo and ResumePlaylist pause everything, set one playlist
 * going and record it in g_current, which PauseCurrent, PushHistory and Save then use. The history
 * is a stack of playlist indexes, pushed from g_current and popped through ResumePlaylist. Load
 * has to read its fields in the order in which Save writes them.
 */
#include "engine/Music.h"

#include <climits>

#include "core/SaveArchive.h"
#include "engine/Playlist.h"
#include "engine/SoundSystem.h"

namespace {
// Slots below g_historyCount hold the stack. A popped slot keeps its old index until it is pushed
// over, and Save writes all five either way.
int32_t g_history[kMusicHistorySize] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
const char* const kTrackNames[kMusicTrackCount] = {
    "GameData/Music/mMenuTheme.ogg",      "GameData/Music/mIngameAmbient1.ogg",
    "GameData/Music/mIngameAmbient2.ogg", "GameData/Music/mIngameAmbient3A.ogg",
    "GameData/Music/mIngameAmbient3B.ogg", "GameData/Music/mIngameTheme1.ogg",
    "GameData/Music/mIngameTheme2.ogg",   "GameData/Music/mIngameTheme3.ogg",
    "GameData/Music/Intro_01.ogg",        "GameData/Music/Intro_02.ogg",
    "GameData/Music/Intro_03.ogg",        "GameData/Music/Intro_04.ogg",
    "GameData/Music/Intro_05.ogg",        "GameData/Music/Intro_06.ogg",
    "GameData/Music/Intro_07.ogg",        "GameData/Music/Intro_08.ogg",
    "GameData/Music/Intro_09.ogg",        "GameData/Music/Intro_10.ogg",
};
// INT_MAX means no current playlist; At rejects it like an index out of range, so callers need no
// separate test.
int32_t g_current = INT_MAX;
uint32_t g_historyCount = 0;
TPlaylist* g_playlists[kMusicPlaylistCount] = {};
int32_t g_pausedByFocus = 0;

// The in-game rotation, in playing order.
const int32_t kRotation[] = {1, 5, 2, 6, 3, 7, 4};

// Gives null both for a bad index and for a playlist the sound system did not hand out; the
// callers that act on a playlist then do nothing.
TPlaylist* At(int32_t index) {
    if (index < 0 || index >= kMusicPlaylistCount) return nullptr;
    return g_playlists[index];
}

// Saved indexes of 12 and more (and, since nothing writes them, negative ones) become 11.
int32_t LimitLoadedIndex(int32_t index) { return index >= kMusicPlaylistCount || index < 0 ? 11 : index; }
}  // namespace

const char* TMusic::GetTrackFileName(int track) {
    return track >= 0 && track < kMusicTrackCount ? kTrackNames[track] : "";
}

void TMusic::Init() {
    for (int32_t t = 0; t < kMusicTrackCount; ++t) {
        TSoundDesc desc{kSoundKindMusic, kTrackNames[t], false, t};
        TSoundSystem::RegisterSound(&desc);
    }
    g_current = INT_MAX;
    g_historyCount = 0;
    for (TPlaylist*& p : g_playlists) p = nullptr;

    if ((g_playlists[0] = TSoundSystem::NewPlaylist())) {
        g_playlists[0]->SetLoop(1);
        g_playlists[0]->AddMusic(0, true, true, true);
    }
    if ((g_playlists[1] = TSoundSystem::NewPlaylist())) {
        g_playlists[1]->SetLoop(1);
        for (int32_t track : kRotation) g_playlists[1]->AddMusic(track, true, true, false);
    }
    for (int32_t p = 2; p < kMusicPlaylistCount; ++p) {
        // Playlist 2 gets track 2 + 6 = 8, the first intro track, and playlist 11 gets track 17,
        // the last one.
        if ((g_playlists[p] = TSoundSystem::NewPlaylist())) g_playlists[p]->AddMusic(p + 6, false, false, false);
    }
}

void TMusic::SwitchTo(int32_t index) {
    TPlaylist* target = At(index);
    // Checked before PauseAll, so that a bad index leaves the present music playing.
    if (!target) return;
    PauseAll();
    target->Start();
    g_current = index;
}

void TMusic::Stop(int32_t index) {
    if (TPlaylist* p = At(index)) p->Stop();
}

bool TMusic::PushHistory() {
    if (g_current == INT_MAX || g_historyCount >= static_cast<uint32_t>(kMusicHistorySize)) return false;
    g_history[g_historyCount++] = g_current;
    return true;
}

bool TMusic::PopHistory() {
    if (g_historyCount == 0) return false;
    // The count drops first, and the slot it then names is the newest: with a count of 3, slot 2
    // is resumed and two entries remain.
    --g_historyCount;
    ResumePlaylist(g_history[g_historyCount]);
    return true;
}

void TMusic::ResumePlaylist(int32_t index) {
    TPlaylist* target = At(index);
    if (!target) return;
    PauseAll();
    target->Resume(false);
    g_current = index;
}

void TMusic::PauseCurrent() {
    TPlaylist* p = At(g_current);
    if (!p) return;
    g_pausedByFocus = 1;
    p->Pause(true);
}

void TMusic::ResumeCurrent() {
    TPlaylist* p = At(g_current);
    if (!p || g_pausedByFocus != 1) return;
    p->Resume(true);
}

void TMusic::Save(TSaveArchive* archive) {
    archive->WriteInt(kMusicSectionVersion);
    for (int32_t h : g_history) archive->WriteInt(h);
    archive->WriteInt(g_current);
    archive->WriteInt(static_cast<int32_t>(g_historyCount));
    TPlaylist* p = At(g_current);
    archive->WriteInt(p && p->IsPlaying() && !p->IsPaused() ? 1 : 0);
}

void TMusic::Load(TSaveArchive* archive) {
    StopAll();
    int32_t version = 0, current = 0, count = 0;
    int32_t history[kMusicHistorySize];
    archive->ReadInt(&version);
    for (int32_t& h : history) archive->ReadInt(&h);
    archive->ReadInt(&current);
    archive->ReadInt(&count);
    // The game never stores a count the history cannot hold: such a section is damaged.
    if (count < 0 || count > kMusicHistorySize) {
        archive->MarkDamaged("music history count", count);
        count = 0;
    }
    current = LimitLoadedIndex(current);
    for (int i = 0; i < kMusicHistorySize; ++i) {
        // Only slots in use are limited. With a count of 2, a saved 14 in slot 1 becomes 11, while
        // INT_MAX in slot 4 stays as it is.
        g_history[i] = i < count ? LimitLoadedIndex(history[i]) : history[i];
    }
    g_historyCount = static_cast<uint32_t>(count);
    g_current = current;
    if (version >= 2) {
        int32_t playing;
        archive->ReadInt(&playing);
    }
    PauseAll();
    if (TPlaylist* p = At(g_current)) p->Start();
}

void TMusic::Pause(int32_t index) {
    if (TPlaylist* p = At(index)) p->Pause(false);
}

bool TMusic::IsPlaying(int32_t index) {
    TPlaylist* p = At(index);
    return p && p->IsPlaying();
}

// Empties the playlist and turns its looping off as well, so it needs AddTrack before it can sound
// again; g_current is left alone.
void TMusic::Reset(int32_t index) {
    if (TPlaylist* p = At(index)) p->Reset();
}

void TMusic::AddTrack(int32_t index, int32_t track, bool fadeIn, bool fadeOut, bool loop) {
    if (TPlaylist* p = At(index)) p->AddMusic(track, fadeIn, fadeOut, loop);
}

void TMusic::StopAll() {
    for (TPlaylist* p : g_playlists)
        if (p) p->Stop();
}

void TMusic::PauseAll() {
    for (TPlaylist* p : g_playlists)
        if (p) p->Pause(false);
}

TSound* TMusic::GetTrack(int32_t track) { return TSoundSystem::GetSound(kSoundKindMusic, track); }

int32_t TMusic::GetCurrent() { return g_current; }
uint32_t TMusic::GetHistoryCount() { return g_historyCount; }
int32_t TMusic::GetHistory(int slot) { return slot >= 0 && slot < kMusicHistorySize ? g_history[slot] : INT_MAX; }
TPlaylist* TMusic::GetPlaylist(int32_t index) { return At(index); }
