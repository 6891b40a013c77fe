/*
 * Plays a list of sounds one after another by polling: Tick looks whether the current entry's
 * sound still plays and moves on when it does not. m_stopped decides whether Tick may act; Start
 * and Resume clear it, Stop and Pause set it. The entries pass each call on to a sound they do not
 * own and do nothing without one.
 */
#include "engine/Playlist.h"

#include "engine/Sound.h"
#include "engine/SoundSystem.h"

namespace {
float FactorOfKind(int32_t kind) {
    return kind == kSoundKindMusic ? TSoundSystem::GetMusicFactor() : TSoundSystem::GetEffectsFactor();
}
}  // namespace

TPlaylistEntry::TPlaylistEntry()
    : kind(kPlaylistNone), id(kPlaylistNone), fadeIn(false), fadeOut(false), loop(false), sound(nullptr) {}

void TPlaylistEntry::Play() {
    if (sound) sound->Play(FactorOfKind(kind), fadeIn, loop);
}

void TPlaylistEntry::Stop() {
    if (sound) sound->Stop(fadeOut, false);
}

void TPlaylistEntry::Pause(bool immediate) {
    if (sound) sound->Pause(fadeOut && !immediate, false);
}

void TPlaylistEntry::Resume(bool immediate) {
    if (sound) sound->Resume(FactorOfKind(kind), fadeIn && !immediate);
}

bool TPlaylistEntry::IsPlaying() const { return sound && sound->IsPlaying(); }
bool TPlaylistEntry::IsPaused() const { return sound && sound->IsPaused(); }

TPlaylist::TPlaylist() : m_current(kPlaylistNone), m_count(0), m_entries(), m_loop(0), m_stopped(1) {}

// Stop reaches the entries' sounds, so these must still exist here or have been dropped through
// ForgetSounds first.
TPlaylist::~TPlaylist() { Stop(); }

// The entries keep their contents and only fall out of use through the count of 0. Nothing is
// silenced, which is why Reset calls Stop first, while m_count still covers the entries.
void TPlaylist::Clear() {
    m_current = kPlaylistNone;
    m_count = 0;
    m_stopped = 1;
    m_loop = 0;
}

void TPlaylist::SetLoop(int32_t loop) { m_loop = loop; }

bool TPlaylist::Add(int32_t kind, int32_t id, bool fadeIn, bool fadeOut, bool loop) {
    if (m_count >= static_cast<uint32_t>(kPlaylistEntries)) return false;
    TPlaylistEntry& e = m_entries[m_count];
    e.kind = kind;
    e.id = id;
    e.fadeIn = fadeIn;
    e.fadeOut = fadeOut;
    e.loop = loop;
    e.sound = TSoundSystem::GetSound(kind, id);
    ++m_count;
    return true;
}

bool TPlaylist::AddMusic(int32_t id, bool fadeIn, bool fadeOut, bool loop) {
    return Add(kSoundKindMusic, id, fadeIn, fadeOut, loop);
}

bool TPlaylist::AddEffect(int32_t id, bool fadeIn, bool fadeOut, bool loop) {
    return Add(kSoundKindEffect, id, fadeIn, fadeOut, loop);
}

void TPlaylist::Start() {
    Stop();
    m_current = 0;
    // An empty playlist has no entry 0 to play; it stays current at 0 and finishes at its tick.
    if (m_count > 0) m_entries[0].Play();
    m_stopped = 0;
}

void TPlaylist::Stop() {
    for (uint32_t i = 0; i < m_count; ++i) m_entries[i].Stop();
    m_stopped = 1;
}

void TPlaylist::Pause(bool immediate) {
    TPlaylistEntry* e = GetCurrentEntry();
    if (!e) return;
    e->Pause(immediate);
    m_stopped = 1;
}

void TPlaylist::Resume(bool immediate) {
    TPlaylistEntry* e = GetCurrentEntry();
    if (!e) return;
    e->Resume(immediate);
    m_stopped = 0;
}

void TPlaylist::Reset() {
    Stop();
    Clear();
}

void TPlaylist::Tick() {
    if (m_stopped != 0 || m_current == kPlaylistNone) return;
    TPlaylistEntry* e = GetCurrentEntry();
    // An entry without a sound counts as finished and is passed over at this tick.
    if (e && e->sound && e->sound->IsPlaying()) return;
    m_stopped = 1;
    // With seven entries and current entry 6, 6 + 1 is not below 7: a looping playlist goes back
    // to 0, another one stays at 6 with m_stopped at 1.
    if (static_cast<uint32_t>(m_current) + 1 < m_count) {
        ++m_current;
    } else if (m_loop == 1 && m_count > 0) {
        m_current = 0;
    } else {
        return;
    }
    m_entries[m_current].Play();
    m_stopped = 0;
}

TPlaylistEntry* TPlaylist::GetCurrentEntry() { return HasCurrent() ? &m_entries[m_current] : nullptr; }

bool TPlaylist::HasNext() const {
    return m_current != kPlaylistNone && static_cast<uint32_t>(m_current) + 1 < m_count;
}

// kPlaylistNone lies far above m_count, so the same comparison covers both no current entry and an
// empty playlist started at 0.
bool TPlaylist::HasCurrent() const { return m_current >= 0 && static_cast<uint32_t>(m_current) < m_count; }

bool TPlaylist::IsPlaying() const { return HasCurrent() && m_entries[m_current].IsPlaying(); }

bool TPlaylist::IsPaused() const { return HasCurrent() && m_entries[m_current].IsPaused(); }

void TPlaylist::ForgetSounds() {
    // Goes over the whole array, since entries beyond m_count can still hold old pointers after
    // Clear.
    for (TPlaylistEntry& e : m_entries) e.sound = nullptr;
}
