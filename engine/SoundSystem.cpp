/*
 * Holds the registered sounds in two fixed tables and drives them from one polled Update. Init
 * must succeed first, because it opens the device that RegisterSound gives to new sounds. Volume
 * and mute are kept as plain numbers and combined into a factor whenever a sound is started,
 * resumed or updated, so a changed setting reaches playing sounds at the next Update that is due.
 * The mark arrays record by slot what a pause stopped, and resuming goes by them. Playlists come
 * from a fixed pool and point at sounds they do not own, which sets the order of teardown.
 */
#include "engine/SoundSystem.h"

#include "platform/Clock.h"

namespace {
// A slot is free when sound is null; the id alone proves nothing, since freeing a sound leaves its
// id behind.
struct TSoundSlot {
    TSound* sound;
    int32_t id;
};

TSoundSlot g_effects[kMaxEffectSlots];
TSoundSlot g_music[kMaxMusicSlots];
// Marks share their index with the sound tables: entry i belongs to the sound in slot i.
bool g_effectMarks[kMaxEffectSlots];
bool g_musicMarks[kMaxMusicSlots];
int32_t g_effectsVolume = 10000;
int32_t g_musicVolume = 10000;
int32_t g_effectsMute = 0;
int32_t g_musicMute = 0;
bool g_initialised = false;
TAudioDevice* g_device = nullptr;
TPlaylist g_playlists[kMaxPlaylists];
uint32_t g_playlistCount = 0;
uint32_t g_lastUpdate = 0;

// Any nonzero mute gives 0 and leaves the stored volume alone, so unmuting brings the old loudness
// back. A volume of 5000 gives 0.5.
float Factor(int32_t mute, int32_t volume) { return mute != 0 ? 0.0f : static_cast<float>(volume) / 10000.0f; }

TSound* FindIn(TSoundSlot* slots, int count, int32_t id) {
    for (int i = 0; i < count; ++i)
        if (slots[i].sound && slots[i].id == id) return slots[i].sound;
    return nullptr;
}

void FreeSounds(TSoundSlot* slots, int count) {
    for (int i = 0; i < count; ++i) {
        delete slots[i].sound;
        slots[i].sound = nullptr;
    }
}
}  // namespace

bool TSoundSystem::Init(TPlatformWindow*) {
    // A second Init (tests) must not leak what a first one registered.
    for (uint32_t i = 0; i < g_playlistCount; ++i) g_playlists[i].ForgetSounds();
    // The playlists let go of their sounds above, before these are deleted.
    FreeSounds(g_effects, kMaxEffectSlots);
    FreeSounds(g_music, kMaxMusicSlots);

    g_initialised = true;
    g_effectsMute = g_musicMute = 0;
    g_effectsVolume = g_musicVolume = 10000;
    g_playlistCount = 0;
    for (TPlaylist& p : g_playlists) p.Clear();
    for (TSoundSlot& s : g_music) s = {nullptr, kPlaylistNone};
    for (TSoundSlot& s : g_effects) s = {nullptr, kPlaylistNone};
    for (bool& m : g_effectMarks) m = false;
    for (bool& m : g_musicMarks) m = false;
    g_lastUpdate = 0;
    g_device = AudioOpenDevice();
    // Without a device RegisterSound refuses every request, so the tables stay empty and later
    // lookups find nothing to play.
    if (!g_device) {
        g_initialised = false;
        return false;
    }
    return true;
}

bool TSoundSystem::IsInitialised() { return g_initialised; }

TSound* TSoundSystem::RegisterSound(const TSoundDesc* desc) {
    if (!g_initialised || !desc) return nullptr;
    TSoundSlot* slots;
    int count;
    if (desc->kind == kSoundKindEffect) {
        slots = g_effects;
        count = kMaxEffectSlots;
    } else if (desc->kind == kSoundKindMusic) {
        slots = g_music;
        count = kMaxMusicSlots;
    } else {
        return nullptr;
    }
    // Registering an id again returns the first sound; the file name and whole flag of the new
    // desc are ignored, and no file is opened.
    if (TSound* existing = FindIn(slots, count, desc->id)) return existing;
    for (int i = 0; i < count; ++i) {
        if (slots[i].sound) continue;
        // Starts at full own volume and without a source point, so it is not positional until
        // SetSource is called. A full channel never gets here, so no file is opened for it.
        TSound* sound = new TSound(g_device, desc->fileName, desc->whole, 10000, nullptr);
        slots[i] = {sound, desc->id};
        return sound;
    }
    return nullptr;
}

TSound* TSoundSystem::GetSound(int32_t kind, int32_t id) {
    if (kind == kSoundKindEffect) return FindIn(g_effects, kMaxEffectSlots, id);
    if (kind == kSoundKindMusic) return FindIn(g_music, kMaxMusicSlots, id);
    return nullptr;
}

void TSoundSystem::Update(const int16_t* listener) {
    uint32_t now = TimeGetTime();
    // Unsigned subtraction keeps the interval right when the clock wraps. After an update at 1000
    // a call at 1034 is skipped and one at 1035 runs.
    if (now - g_lastUpdate < kSoundUpdateIntervalMs) return;
    g_lastUpdate = now;
    float music = GetMusicFactor();
    for (TSoundSlot& s : g_music)
        if (s.sound) s.sound->Update(music, listener);
    float effects = GetEffectsFactor();
    for (TSoundSlot& s : g_effects)
        if (s.sound) s.sound->Update(effects, listener);
    // Playlists run after the sounds, so a track that Update stopped in this pass is already
    // stopped when its playlist ticks.
    for (uint32_t i = 0; i < g_playlistCount; ++i) g_playlists[i].Tick();
}

void TSoundSystem::PauseEffects() {
    for (int i = 0; i < kMaxEffectSlots; ++i) {
        TSound* s = g_effects[i].sound;
        // The existing mark counts as well as IsPlaying: after a first pause the sound no longer
        // plays, and a second call would otherwise clear its mark and ResumeEffects would leave it
        // silent.
        if (s && (g_effectMarks[i] || s->IsPlaying())) {
            g_effectMarks[i] = true;
            s->Pause(false, false);
        } else {
            g_effectMarks[i] = false;
        }
    }
}

void TSoundSystem::ResumeEffects() {
    for (int i = 0; i < kMaxEffectSlots; ++i) {
        if (!g_effectMarks[i] || !g_effects[i].sound) continue;
        // An effect stopped since the pause is no longer in the paused state, so Resume returns
        // without starting it.
        g_effects[i].sound->Resume(GetEffectsFactor(), false);
        g_effectMarks[i] = false;
    }
}

void TSoundSystem::StopEffects() {
    for (int i = 0; i < kMaxEffectSlots; ++i) {
        if (g_effects[i].sound) g_effects[i].sound->Stop(false, false);
        // Clearing the marks keeps a later ResumeEffects from acting on effects that were paused
        // before this stop.
        g_effectMarks[i] = false;
    }
}

void TSoundSystem::StopAll() {
    StopEffects();
    for (TSoundSlot& s : g_music)
        if (s.sound) s.sound->Stop(false, false);
}

void TSoundSystem::PauseAll() {
    PauseEffects();
    for (int i = 0; i < kMaxMusicSlots; ++i) {
        TSound* s = g_music[i].sound;
        g_musicMarks[i] = s && s->IsPlaying();
        if (g_musicMarks[i]) s->Pause(false, false);
    }
}

void TSoundSystem::ResumeAll() {
    ResumeEffects();
    // The music marks stay set.
    for (int i = 0; i < kMaxMusicSlots; ++i)
        if (g_musicMarks[i] && g_music[i].sound) g_music[i].sound->Resume(GetMusicFactor(), false);
}

void TSoundSystem::SetEffectsVolume(int32_t volume) { g_effectsVolume = volume; }
int32_t TSoundSystem::GetEffectsVolume() { return g_effectsVolume; }
void TSoundSystem::SetMusicVolume(int32_t volume) { g_musicVolume = volume; }
int32_t TSoundSystem::GetMusicVolume() { return g_musicVolume; }
void TSoundSystem::SetEffectsMute(int32_t mute) { g_effectsMute = mute; }
int32_t TSoundSystem::GetEffectsMute() { return g_effectsMute; }
void TSoundSystem::SetMusicMute(int32_t mute) { g_musicMute = mute; }
int32_t TSoundSystem::GetMusicMute() { return g_musicMute; }

// Playlists are handed out in order and not given back singly; Init resets the count, after which
// the same objects are handed out again.
TPlaylist* TSoundSystem::NewPlaylist() {
    if (g_playlistCount >= static_cast<uint32_t>(kMaxPlaylists)) return nullptr;
    return &g_playlists[g_playlistCount++];
}

// The order matters: playlists stop while their sounds still exist, the sounds stop, the playlists
// drop their pointers, and then the sounds are deleted.
void TSoundSystem::Shutdown() {
    for (uint32_t i = 0; i < g_playlistCount; ++i) g_playlists[i].Stop();
    for (int i = 0; i < kMaxEffectSlots; ++i) {
        if (g_effects[i].sound) g_effects[i].sound->Stop(false, true);
        g_effectMarks[i] = false;
    }
    for (TSoundSlot& s : g_music)
        if (s.sound) s.sound->Stop(false, true);
    // The playlists outlive the sounds: they must not point at freed ones.
    for (TPlaylist& p : g_playlists) p.ForgetSounds();
    FreeSounds(g_music, kMaxMusicSlots);
    FreeSounds(g_effects, kMaxEffectSlots);
}

float TSoundSystem::GetEffectsFactor() { return Factor(g_effectsMute, g_effectsVolume); }
float TSoundSystem::GetMusicFactor() { return Factor(g_musicMute, g_musicVolume); }
uint32_t TSoundSystem::GetPlaylistCount() { return g_playlistCount; }
