// Fuzz target for the whole-game load over a fuzzed payload: the input is wrapped in a valid
// container as the profile save, found and read by LoadNewest and laid over the game by Load,
// through every section's loader of the game's table. A payload a loader marks damaged, or
// that ends inside a section, must be refused with the game left as it was; one that loads
// must leave every loaded value in its range.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "app/SaveGame.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "script/Hints.h"
#include "script/Tutorial.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {
std::string Container(const uint8_t* payload, uint32_t n) {
    const uint8_t header[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t length[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                               static_cast<uint8_t>(n >> 24)};
    uint64_t crc = TSaveGame::Crc64(header, 8, 0);
    crc = TSaveGame::Crc64(length, 4, crc);
    crc = TSaveGame::Crc64(payload, static_cast<int32_t>(n), crc);
    std::string out(reinterpret_cast<const char*>(header), 8);
    out += std::string(kSaveFormatTag, 36);
    out += std::string(reinterpret_cast<const char*>(length), 4);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(crc >> (8 * i)));
    out += std::string(reinterpret_cast<const char*>(payload), n);
    return out;
}

bool IsStateOrNone(int32_t s) { return s == kNoAppState || (s >= 0 && s < kAppStateCount); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path;
    if (path.empty()) {
        fuzz::Folder();
        TProfiles::Init();
        path = std::string(TProfiles::GetCurrentFolder()) + "/profile.dat";
    }
    if (size == 0 || size > (1u << 16)) return 0;
    const std::string file = Container(data, static_cast<uint32_t>(size));
    fuzz::WriteInput(path, reinterpret_cast<const uint8_t*>(file.data()), file.size());

    // The game the load starts from.
    TApplication application;
    application.Init();
    SetFastSpeed(0);
    if (TSaveGame::LoadNewest(0) != 1) abort();
    const bool loaded = TSaveGame::Load(&application);
    const TSaveArchive* archive = TSaveGame::GetArchive();
    if (loaded == (archive->IsDamaged() || archive->IsOverrun())) abort();
    if (!loaded && (GetFastSpeed() != 0 || application.GetState() != kNoAppState ||
                    application.GetNextState() != StateSplash))
        abort();
    if (!IsStateOrNone(application.GetPrevState()) || !IsStateOrNone(application.GetState()) ||
        !IsStateOrNone(application.GetNextState()))
        abort();
    if (GetFastSpeed() != 0 && GetFastSpeed() != 1) abort();
    if (TMusic::GetHistoryCount() > static_cast<uint32_t>(kMusicHistorySize)) abort();
    const int32_t current = TMusic::GetCurrent();
    if (current != kNone && (current < 0 || current >= kMusicPlaylistCount)) abort();
    const int32_t goal = TTutorial::GetCurrent();
    if (goal != kNoTutorialGoal && !GetTutorialGoal(goal)) abort();
    const int32_t queued = TTutorial::GetQueueCount();
    if (queued < 0 || queued > kTutorialQueueCapacity) abort();
    for (int32_t i = 0; i < queued; ++i)
        if (!GetTutorialGoal(TTutorial::GetQueued(i))) abort();
    if (THints::IsEnabled() != 0 && THints::IsEnabled() != 1) abort();
    TSaveGame::FreeStream();
    return 0;
}
