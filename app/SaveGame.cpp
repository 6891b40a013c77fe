#include "app/SaveGame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "app/SavedGames.h"
#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "platform/Files.h"
#include "screens/GameScreen.h"
#include "screens/InputStates.h"
#include "script/Hints.h"
#include "script/ScreenFade.h"
#include "script/Hints.h"
#include "script/ScriptStore.h"
#include "script/Tutorial.h"
#include "sim/WorldSave.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/FortunePopup.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/Journal.h"
#include "ui/MapSpots.h"
#include "ui/Markers.h"
#include "ui/Notices.h"
#include "ui/TipBalloon.h"

const char kSaveFormatTag[37] = "58640e4c-7230-4e04-8696-5321b90f9b25";

namespace {
constexpr int kTagBytes = 36;
constexpr int kTempPathBytes = kSavePathBytes + 8;
// The fixed header, the two int32 values 5 and 0 as little-endian bytes.
const uint8_t kHeader[8] = {5, 0, 0, 0, 0, 0, 0, 0};

// The game's sections in file order: each module puts its own save and load functions into its
// row. A minimum world version leaves a subsection out of files whose world is older than it.
const TSaveSection kGameSections[] = {
    /* camp simulation       */ {SaveAllSubsystems, LoadAllSubsystems, 0},
    /* input states          */ {SaveInputStates, LoadInputStates, 0},
    /* world  1 avatars      */ {TAvatars::Save, TAvatars::Load, 0},
    /* world  2 map spots    */ {TMapSpots::Save, TMapSpots::Load, 3},
    /* world  3 detectors    */ {THints::SaveDetectors, THints::LoadDetectors, 0},
    /* world  4 fortune pop. */ {TFortunePopup::Save, TFortunePopup::Load, 0},
    /* world  5 game screen  */ {TGameScreen::Save, TGameScreen::Load, 0},
    /* world  6 screen fade  */ {TScreenFade::Save, TScreenFade::Load, 0},
    /* world  7 tutorial     */ {TTutorial::Save, TTutorial::Load, 0},
    /* world  8 journal      */ {TJournal::Save, TJournal::Load, 4},
    /* world  9 highlights   */ {THighlights::Save, THighlights::Load, 0},
    /* world 10 notices      */ {TNotices::Save, TNotices::Load, 0},
    /* world 11 markers      */ {TMarkers::Save, TMarkers::Load, 0},
    /* world 12 hud          */ {THud::Save, THud::Load, 0},
    /* world 13 char panel   */ {TCharPanel::Save, TCharPanel::Load, 2},
    /* world 14 tip balloon  */ {TTipBalloon::Save, TTipBalloon::Load, 0},
    /* world 15 hints on     */ {THints::SaveEnabled, THints::LoadEnabled, 0},
    /* world 16 camera       */ {TCamera::Save, TCamera::Load, 0},
    /* world 17 music        */ {TMusic::Save, TMusic::Load, 0},
    /* world 18 script store */ {TScriptStore::Save, TScriptStore::Load, 0},
    /* world 19 balloons     */ {TBalloons::Save, TBalloons::Load, 0},
    /* world 20 fast speed   */ {SaveFastSpeed, LoadFastSpeed, 0},
};
static_assert(sizeof kGameSections / sizeof kGameSections[0] == kSaveSectionCount, "one row per section");

const TSaveSection* g_sections = kGameSections;
void (*g_searchHook)(const char*) = nullptr;

TSaveArchive* g_archive = nullptr;
char g_loadedPath[kSavePathBytes];       // the file LoadNewest read into the archive
FILE* g_file = nullptr;                  // the open temporary file, between OpenForWrite and Save
char g_targetPath[kSavePathBytes];       // where the save goes once complete
char g_tempPath[kTempPathBytes];         // "<target>.tmp"

// Entry i: the register after shifting i, placed in the top byte, through eight steps of the
// polynomial.
struct TCrcTable {
    uint64_t entry[256];
    constexpr TCrcTable() : entry() {
        for (int i = 0; i < 256; ++i) {
            uint64_t r = static_cast<uint64_t>(i) << 56;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x8000000000000000ULL) ? (r << 1) ^ 0x42F0E1EBA9EA3693ULL : r << 1;
            entry[i] = r;
        }
    }
};
constexpr TCrcTable kCrcTable;

// The container's CRC: the header, the four length bytes and the payload, chained in that order.
uint64_t ContainerCrc(const uint8_t* header, const uint8_t* length, const uint8_t* payload, uint32_t n) {
    uint64_t crc = TSaveGame::Crc64(header, 8, 0);
    crc = TSaveGame::Crc64(length, 4, crc);
    return TSaveGame::Crc64(payload, static_cast<int32_t>(n), crc);
}

void FreeArchive() {
    delete g_archive;
    g_archive = nullptr;
}

// Closes an opened temporary file that was never completed and removes it.
void DropTempFile() {
    if (!g_file) return;
    fclose(g_file);
    g_file = nullptr;
    DeleteFilePath(g_tempPath);
}

bool WriteBlock(const void* data, size_t size) { return fwrite(data, 1, size, g_file) == size; }

// The whole payload in file order: the game part, the input states, the world.
void WritePayload(TSaveArchive* archive, TApplication* application) {
    SaveWholeGame(archive, application);
    if (g_sections[kSectionInputStates].save) g_sections[kSectionInputStates].save(archive);
    TSaveGame::SaveWorld(archive);
}

void ReadPayload(TSaveArchive* archive, TApplication* application) {
    LoadWholeGame(archive, application);
    if (g_sections[kSectionInputStates].load) g_sections[kSectionInputStates].load(archive);
    TSaveGame::LoadWorld(archive);
}

// Builds the payload into the held archive and writes the whole container to the temporary
// file, which is closed afterwards. False (logged, temporary removed) when anything failed.
bool WriteTempFile(TApplication* application) {
    if (!g_archive || !g_file) return false;
    WritePayload(g_archive, application);
    if (g_archive->IsOverrun()) {
        // The payload did not fit: a cut payload would load as a damaged game.
        DropTempFile();
        WriteLog("Save %s failed: the game does not fit the save buffer", g_targetPath);
        return false;
    }

    uint32_t n = static_cast<uint32_t>(g_archive->GetSize());
    uint8_t length[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                         static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    uint64_t crc = ContainerCrc(kHeader, length, g_archive->GetData(), n);
    uint8_t crcBytes[8];
    for (int i = 0; i < 8; ++i) crcBytes[i] = static_cast<uint8_t>(crc >> (8 * i));

    bool ok = WriteBlock(kHeader, 8) && WriteBlock(kSaveFormatTag, kTagBytes) && WriteBlock(length, 4) &&
              WriteBlock(crcBytes, 8) && WriteBlock(g_archive->GetData(), n);
    ok = ok && FlushFileToDisk(g_file);
    int error = ok ? 0 : errno;
    if (fclose(g_file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    g_file = nullptr;
    if (!ok) {
        // The temporary goes first: on a full disk the log line needs the room it took.
        DeleteFilePath(g_tempPath);
        WriteLog("Save %s failed: %s", g_targetPath, strerror(error));
    }
    return ok;
}

// Renames the completed temporary file to `to`.
bool CommitTempFileTo(const char* to) {
    if (ReplaceFilePath(g_tempPath, to)) return true;
    const int error = errno;
    DeleteFilePath(g_tempPath);
    WriteLog("Save %s failed: %s", to, strerror(error));
    return false;
}

bool CommitTempFile() { return CommitTempFileTo(g_targetPath); }

// Puts a complete new autosave at `fresh` into the rotation as autosave 0. The older ones move
// up by one into the first free place: the lowest missing "autosave<i>.dat", or, with all five
// there, the place of "autosave4.dat", which is dropped. Each step is one rename, and the new
// file has its searchable name throughout, so a rotation cut off anywhere (and finished by the
// next one) loses at most the oldest autosave, never the newest.
void RotateIn(const char* fresh, char (*paths)[kSavePathBytes]) {
    int gap = 0;
    while (gap < kAutosaveCount && FileExists(paths[gap])) ++gap;
    if (gap == kAutosaveCount) {
        gap = kAutosaveCount - 1;
        DeleteFilePath(paths[gap]);
    }
    // A move onto a place that is still taken (a folder in it) leaves its file where it is.
    for (int n = gap - 1; n >= 0; --n) MoveFileNoReplace(paths[n], paths[n + 1]);
    if (!ReplaceFilePath(fresh, paths[0])) WriteLog("Autosave %s stays as %s: %s", paths[0], fresh, strerror(errno));
}

int ReadOpenContainer(FILE* f, TSaveArchive* archive) {
    uint8_t header[8];
    if (fread(header, 1, 8, f) != 8 || memcmp(header, kHeader, 8) != 0) return 0;
    char tag[kTagBytes] = {};
    if (fread(tag, 1, kTagBytes, f) != static_cast<size_t>(kTagBytes)) return 0;
    if (memcmp(tag, kSaveFormatTag, kTagBytes) != 0) return 0;
    uint8_t length[4];
    uint8_t stored[8];
    if (fread(length, 1, 4, f) != 4 || fread(stored, 1, 8, f) != 8) return 0;
    uint32_t n = length[0] | (length[1] << 8) | (length[2] << 16) | (static_cast<uint32_t>(length[3]) << 24);
    // Checked before anything is allocated: a length the archive cannot hold, or more bytes
    // than the file has, is a damaged file.
    if (n == 0 || n > static_cast<uint32_t>(kSaveArchiveCapacity)) return 0;
    int64_t fileSize;
    if (GetOpenFileSize(f, &fileSize) && fileSize < kSaveContainerHeaderBytes + static_cast<int64_t>(n)) return 0;
    std::unique_ptr<uint8_t[]> payload(new (std::nothrow) uint8_t[n]);
    if (!payload || fread(payload.get(), 1, n, f) != n) return 0;

    uint64_t expected = 0;
    for (int i = 7; i >= 0; --i) expected = (expected << 8) | stored[i];
    if (ContainerCrc(header, length, payload.get(), n) != expected) return 0;
    if (archive) archive->Assign(payload.get(), static_cast<int32_t>(n));
    return 1;
}
}  // namespace

uint64_t TSaveGame::Crc64(const void* data, int32_t count, uint64_t previous) {
    const uint64_t* table = kCrcTable.entry;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t r = ~previous;
    for (int32_t i = 0; i < count; ++i) r = (r << 8) ^ table[((r >> 56) ^ bytes[i]) & 0xFF];
    return ~r;
}

bool TSaveGame::MakePath(char* outPath, const char* fileName) {
    if (FormatPath(outPath, kSavePathBytes, "%s/%s", TProfiles::GetCurrentFolder(), fileName)) return true;
    outPath[0] = 0;
    return false;
}

void TSaveGame::AutosaveName(int index, char* outName, int capacity) {
    snprintf(outName, static_cast<size_t>(capacity), "autosave%d.dat", index);
}

bool TSaveGame::OpenForWrite(const char* path) {
    DropTempFile();
    FreeArchive();
    if (path) {
        if (!FormatPath(g_targetPath, sizeof g_targetPath, "%s", path)) {
            WriteLog("Save path too long: %s", path);
            return false;
        }
    } else if (!MakePath(g_targetPath, "profile.dat")) {
        WriteLog("Save path too long in %s", TProfiles::GetCurrentFolder());
        return false;
    }
    FormatPath(g_tempPath, sizeof g_tempPath, "%s.tmp", g_targetPath);
    // "wb" truncates a temporary left behind by an earlier crash.
    g_file = fopen(g_tempPath, "wb");
    if (!g_file) {
        WriteLog("Could not open %s for writing: %s", g_tempPath, strerror(errno));
        return false;
    }
    g_archive = new TSaveArchive();
    return true;
}

bool TSaveGame::Save(TApplication* application) {
    if (!g_archive || !g_file) return false;
    return WriteTempFile(application) && CommitTempFile();
}

void TSaveGame::FreeStream() {
    DropTempFile();
    FreeArchive();
}

void TSaveGame::Autosave(TApplication* application) {
    char paths[kAutosaveCount][kSavePathBytes];
    char fresh[kSavePathBytes];
    for (int i = 0; i < kAutosaveCount; ++i) {
        char name[32];
        AutosaveName(i, name, sizeof name);
        if (!MakePath(paths[i], name)) {
            WriteLog("Save path too long in %s", TProfiles::GetCurrentFolder());
            return;
        }
    }
    if (!MakePath(fresh, kFreshAutosaveName)) {
        WriteLog("Save path too long in %s", TProfiles::GetCurrentFolder());
        return;
    }
    if (!OpenForWrite(paths[0])) return;
    // The new file is complete before anything else moves, so a failed write keeps every
    // autosave. One left at the fresh name by a rotation that was cut off joins the rotation
    // first: it is the newest of the older saves.
    if (WriteTempFile(application)) {
        if (FileExists(fresh)) RotateIn(fresh, paths);
        if (CommitTempFileTo(fresh)) RotateIn(fresh, paths);
    }
    FreeStream();
}

int TSaveGame::ReadContainer(const char* path, TSaveArchive* archive) {
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    int valid = ReadOpenContainer(f, archive);
    fclose(f);
    return valid;
}

int TSaveGame::FindNewest(const char* pattern, char* outPath, const char* defaultName) {
    // No best yet: the first valid file wins whatever its time, even one dated at or before
    // 1970, which a best time starting at 0 would pass over.
    bool haveBest = false;
    int64_t bestTime = 0;
    std::string bestName;
    std::vector<TFolderEntry> entries;
    ListFolder(TProfiles::GetCurrentFolder(), pattern, &entries);
    for (const TFolderEntry& e : entries) {
        if (e.isFolder) continue;
        char path[kSavePathBytes];
        if (!MakePath(path, e.name.c_str())) continue;
        // Only a file that would win is read and checked.
        if ((!haveBest || CompareFileTimes(e.writeTime, bestTime) == 1) && ReadContainer(path, nullptr) == 1) {
            haveBest = true;
            bestTime = e.writeTime;
            bestName = e.name;
        }
    }
    if (haveBest && MakePath(outPath, bestName.c_str())) return 1;
    if (!MakePath(outPath, defaultName)) return 0;
    return ReadContainer(outPath, nullptr);
}

int TSaveGame::LoadNewest(int checkOnly) {
    DropTempFile();
    FreeArchive();
    g_loadedPath[0] = 0;
    g_archive = new TSaveArchive();
    char path[kSavePathBytes];
    int found = FindNewest("*.dat", path, "profile.dat");
    if (!found || checkOnly) return found;
    if (g_searchHook) g_searchHook(path);
    snprintf(g_loadedPath, sizeof g_loadedPath, "%s", path);
    // The file is read and checked again: what was valid during the search may have changed.
    return ReadContainer(path, g_archive);
}

bool TSaveGame::Load(TApplication* application) {
    if (!g_archive) return false;
    // What the game holds now, put back if the file turns out damaged. Loading starts a new
    // game before it lays the saved values over it, so this is the game the load began from.
    std::unique_ptr<TSaveArchive> before(new (std::nothrow) TSaveArchive());
    if (before) WritePayload(before.get(), application);
    ReadPayload(g_archive, application);
    if (!g_archive->IsDamaged() && !g_archive->IsOverrun()) return true;
    // The damaged section has logged itself; a payload that ends inside a section is cut.
    if (!g_archive->IsDamaged())
        WriteLog("Saved game damaged: its %d bytes end inside a section", g_archive->GetSize());
    WriteLog("Saved game %s refused; the file is left as it is", g_loadedPath);
    if (before && !before->IsOverrun()) ReadPayload(before.get(), application);
    return false;
}

void TSaveGame::DeleteAll() {
    std::vector<TFolderEntry> entries;
    if (!ListFolder(TProfiles::GetCurrentFolder(), "*.dat", &entries)) return;
    for (const TFolderEntry& e : entries) {
        if (e.isFolder) continue;
        char path[kSavePathBytes];
        if (MakePath(path, e.name.c_str())) DeleteFilePath(path);
    }
}

void DeleteAllSavedGames() { TSaveGame::DeleteAll(); }

void TSaveGame::SaveWorld(TSaveArchive* archive) {
    archive->WriteInt(kWorldSectionVersion);
    for (int i = kFirstWorldSection; i < kSaveSectionCount; ++i)
        if (g_sections[i].save) g_sections[i].save(archive);
}

void TSaveGame::LoadWorld(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    // Only versions 1 to the current one were ever written; another one cannot be read.
    if (version < 1 || version > kWorldSectionVersion) {
        archive->MarkDamaged("world section version", version);
        return;
    }
    for (int i = kFirstWorldSection; i < kSaveSectionCount; ++i) {
        const TSaveSection& s = g_sections[i];
        // A subsection newer than the stored world is not in the file: its module keeps the
        // state of the freshly started game.
        if (s.load && version >= s.minWorldVersion) s.load(archive);
    }
}

TSaveArchive* TSaveGame::GetArchive() { return g_archive; }
const TSaveSection* TSaveGame::GetSections() { return g_sections; }
void TSaveGame::InstallSections(const TSaveSection* table) { g_sections = table ? table : kGameSections; }
void TSaveGame::SetSearchHook(void (*hook)(const char*)) { g_searchHook = hook; }
