// The music's save section from any bytes: Load must stay within the archive, keep every
// playlist index within 0..11 and the history count within 0..5.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "engine/SoundSystem.h"
#include "platform/headless/HeadlessAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // No device: the playlists exist but hold no sounds, so nothing is opened or played.
        SetHeadlessAudioAvailable(false);
        TSoundSystem::Init(nullptr);
        TMusic::Init();
        return true;
    }();
    (void)ready;
    static TSaveArchive* archive = new TSaveArchive;
    archive->Reset();
    archive->Assign(data, static_cast<int32_t>(size > 64 ? 64 : size));
    TMusic::Load(archive);
    if (TMusic::GetCurrent() < 0 || TMusic::GetCurrent() >= kMusicPlaylistCount) abort();
    if (TMusic::GetHistoryCount() > static_cast<uint32_t>(kMusicHistorySize)) abort();
    for (uint32_t i = 0; i < TMusic::GetHistoryCount(); ++i)
        if (TMusic::GetHistory(static_cast<int>(i)) < 0 || TMusic::GetHistory(static_cast<int>(i)) >= kMusicPlaylistCount) abort();
    if (archive->GetReadPos() > 36) abort();
    TMusic::PopHistory();
    TMusic::PushHistory();
    return 0;
}
