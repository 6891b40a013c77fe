#pragma once
// Save files: a whole game turned into a file of the current profile's folder and back.
// The payload is built in one TSaveArchive (game part, input-state section, world section with
// its twenty subsections) and wrapped in a container:
//   0  int32 5, int32 0      fixed header
//   8  36 ASCII bytes        format tag, no terminator, not covered by the CRC
//  44  uint32 n              payload length
//  48  uint64                CRC-64 of the header, the length and the payload, low half first
//  56  n bytes               payload
// The files are "profile.dat" and the rotating "autosave0.dat" (newest) to "autosave4.dat";
// every "*.dat" of the folder (letters in any case) counts as a save file.
//
// A save never touches the previous file until the new one is complete: the container goes to
// "<name>.tmp" beside the target (which never matches "*.dat") and is renamed over the target
// only after every write succeeded. A temporary left by a crash is ignored by the search and
// overwritten by the next save of the same name. A failed write removes its temporary before it
// logs the failure (on a full disk the log line needs that room).
//
// One archive is held between OpenForWrite/LoadNewest and FreeStream; main thread only.
#include <cstdint>

class TApplication;
class TSaveArchive;

constexpr int kSavePathBytes = 2048;
// Where a complete new autosave waits while the older ones move up; it matches "*.dat", so a
// save cut off in the middle of the rotation is still found as the newest.
constexpr const char* kFreshAutosaveName = "autosave-new.dat";
constexpr int kSaveContainerHeaderBytes = 56;
constexpr int kAutosaveCount = 5;
constexpr int32_t kWorldSectionVersion = 4;

// The payload's sections after the game marker and the application section, in file order.
// Each module fills its own row of the table in SaveGame.cpp; an empty row saves and loads
// nothing.
enum TSaveSectionId {
    kSectionCampSimulation,  // the camp simulation's whole-game section, version 2
    kSectionInputStates,     // the per-state input handlers, version 2
    // The world section's twenty subsections.
    kWorldAvatars,
    kWorldMapSpots,
    kWorldEventDetectors,
    kWorldFortunePopup,
    kWorldGameScreen,
    kWorldScreenFade,
    kWorldTutorial,
    kWorldJournal,
    kWorldHighlights,
    kWorldNotices,
    kWorldMarkers,
    kWorldHud,
    kWorldCharPanel,
    kWorldTipBalloon,
    kWorldHintsEnabled,
    kWorldCamera,
    kWorldMusic,
    kWorldScriptStore,
    kWorldBalloons,
    kWorldFastSpeed,
    kSaveSectionCount
};
constexpr int kFirstWorldSection = kWorldAvatars;
constexpr int kWorldSubsectionCount = kSaveSectionCount - kFirstWorldSection;
static_assert(kWorldSubsectionCount == 20, "the world section has twenty subsections");

typedef void (*TSaveSectionFn)(TSaveArchive* archive);

struct TSaveSection {
    TSaveSectionFn save;  // appends the section at the write position, or nothing when null
    TSaveSectionFn load;  // reads exactly what save wrote, or nothing when null
    // World subsections only: loaded only when the stored world version is at least this
    // (older files do not hold the subsection). 0 for every version.
    int32_t minWorldVersion;
};

class TSaveGame {
public:
    // Opens "<path>.tmp" (path null: "profile.dat" of the current folder) for writing and makes
    // a fresh archive. False, with no archive held, when the file cannot be opened.
    static bool OpenForWrite(const char* path);
    // Builds the payload, writes the container to the temporary file and renames it over the
    // target. True when the target now holds the new save; on any failure the failure is
    // logged, the temporary removed and the old target left as it was. The archive stays held.
    static bool Save(TApplication* application);
    // Frees the held archive and makes a new one; finds the newest valid save file and, unless
    // check-only, reads it again into the archive. 1 when a valid file was found (and, when not
    // check-only, its payload is now in the archive), else 0. The archive stays held.
    static int LoadNewest(int checkOnly);
    // Lays the held payload over the running game: the game part, the input states, the world.
    // A payload that a section marks damaged (a count or value out of range, logged with the
    // section and the value) or that ends inside a section is refused as a whole: the game is
    // put back as it was before the load, a log line names the file, and false is returned; the
    // file itself is left as it is, and the caller goes on with that game.
    static bool Load(TApplication* application);
    // Frees the held archive (and drops an opened, unsaved temporary file).
    static void FreeStream();
    // Deletes every file directly in the current folder whose name matches "*.dat".
    static void DeleteAll();
    // Writes a new "autosave0.dat" after moving the older ones up by one ("autosave4.dat" is
    // dropped). The rotation happens only once the new file is complete and has been renamed to
    // kFreshAutosaveName, so a failed autosave loses none of the older ones, and one cut off at
    // any step keeps the new file where the search finds it and loses at most the oldest.
    static void Autosave(TApplication* application);

    // CRC-64 (polynomial 0x42F0E1EBA9EA3693, not reflected, initial value and final XOR all
    // ones), chained: feeding a result back as previous continues the CRC over both runs;
    // start from 0.
    static uint64_t Crc64(const void* data, int32_t count, uint64_t previous);
    // Reads and checks one container. 1 valid, 0 not; when valid and an archive is given, the
    // payload is assigned to it. A stored length above the archive's capacity is invalid.
    static int ReadContainer(const char* path, TSaveArchive* archive);
    // The valid file matching the pattern in the current folder with the latest write time (a
    // candidate wins only when strictly newer than the best so far); without one, the default
    // file's path and its validity. outPath holds kSavePathBytes.
    static int FindNewest(const char* pattern, char* outPath, const char* defaultName);
    // Current folder, "/" and the name; false (and an empty path) when it does not fit.
    static bool MakePath(char* outPath, const char* fileName);  // outPath holds kSavePathBytes
    static void AutosaveName(int index, char* outName, int capacity);

    static void SaveWorld(TSaveArchive* archive);
    static void LoadWorld(TSaveArchive* archive);

    static TSaveArchive* GetArchive();
    static const TSaveSection* GetSections();  // kSaveSectionCount rows, in file order

    // Tests replace the game's section table (null restores it) and may watch the moment
    // between LoadNewest's search and its read of the chosen file.
    static void InstallSections(const TSaveSection* table);
    static void SetSearchHook(void (*hook)(const char* foundPath));
};

// The first part of every saved game: the int32 marker 1, the application section, then the
// camp simulation's whole-game section. The load passes over the marker without testing it.
void SaveWholeGame(TSaveArchive* archive, TApplication* application);
void LoadWholeGame(TSaveArchive* archive, TApplication* application);

// The format tag at offset 8 of every container (36 bytes, no terminator).
extern const char kSaveFormatTag[37];
