#pragma once
// The animation cache: the table of all kAnimationCount animations of the game's art, built from
// the index "animinfo.inf" by the first operation that needs it and kept until the process ends.
// Each animation is either cached (every frame piece in memory) or left in the frame archive
// "trd.pak" ("in pak"), in which case the sprite that shows it reads each piece when it applies
// that frame and frees its pixel data right afterwards (streaming). Both files are in the data
// folder, the program folder followed by "/DATA00".
//
// The open archive is viewed in place through the system's file cache (TFileView): a loaded
// piece points into the view instead of a copy, and caching an animation reads its pages in, so
// caching the whole archive costs little more than reading it once. Where no view can be made,
// pieces are read into blocks of their own. A view stays valid after the archive is closed, until
// ResetAnimationCache, because cached pieces keep pointing into it.
//
// Sprites bind animations by id; the cache counts the binds, and a second sprite that binds a
// streamed animation caches it. A reset of the cache frees every record: the sprites see it by
// its generation count and drop what they bound. The table is built on the main thread before the loading
// screen's worker calls CacheAnimationData; there is no lock, the callers keep the two threads
// apart (the main thread draws only what was cached before the worker started).
//
// Diagnostic lines go to standard output with printf, never to the log file.
//
// A missing or short index or archive, an animation whose frame durations cannot be summed in
// an int32, or a piece whose runs or span rows do not fit its size or its animation's picture,
// ends the program (message box naming the file, exit code 3): every later draw depends on them. Ids outside 0..kAnimationCount-1 are refused by every entry point.
#include <cstdint>
#include <cstdio>

#include "engine/Surface.h"

constexpr int kAnimationCount = 2062;

// Animation states.
constexpr int32_t kAnimBuiltIn = 0;
constexpr int32_t kAnimCached = 1;
constexpr int32_t kAnimInPak = 2;
constexpr int32_t kAnimUnset = 3;
// Piece states.
constexpr int32_t kPieceLoaded = 1;
constexpr int32_t kPieceNotLoaded = 2;

// One frame of an animation as stored in "trd.pak": runs of pixels copied over the previous
// frame's picture, and optionally the row tables of the composed picture.
struct TAnimFrame {
    int32_t* runOffsets = nullptr;    // destination pixel index of each run (row * width + column)
    int32_t* runLengths = nullptr;    // bytes, multiples of 4
    uint32_t* pixelData = nullptr;    // the runs' pixels, one run after the other
    int32_t runCount = 0;
    uint8_t* block = nullptr;         // the piece's bytes (only while loaded)
    bool ownsBlock = false;           // block was read into memory of its own, else it lies in the archive's view
    int32_t* rowTableCopy = nullptr;  // owned: 3 x height words, or none
    TRowTables* rowTables = nullptr;  // owned; none once a read found the piece without row tables
    FILE** archive = nullptr;         // the cache's one shared stream
    int32_t archiveOffset = -1;       // bytes into "trd.pak"
    int32_t byteSize = -1;
    int32_t state = kPieceNotLoaded;

    TAnimFrame() = default;
    TAnimFrame(TRowTables* rowTables, FILE** archive, int32_t offset, int32_t size);

    // Loads the piece unless it is loaded (a kept row-table copy is freed first): in place in the
    // archive's view, or read into a block of its own. A piece that cannot be read is fatal.
    void Load(int32_t height, int32_t width);
    // The same without the fatal end: null, or what is wrong with the archive ("is damaged"...);
    // the piece then stays unloaded.
    const char* TryLoad(int32_t height, int32_t width);
    const char* ReadPiece(int32_t height, int32_t width);
    // Frees the pixel block (loaded pieces only); the row-table copy stays.
    void Unload();
    // Frees the row-table copy of a piece that is not loaded; the record stays, empty.
    void FreeRowTables();
    void FreeAll();
};

struct TAnimInfo {
    TAnimFrame** pieces = nullptr;    // frameCount pieces (owned)
    int32_t width = 0;
    int32_t height = 0;               // also the number of rows of every piece's row tables
    int32_t hotX = 0;
    int32_t hotY = 0;
    int32_t loop = 0;                 // 1: after the last frame continue at loopFrom
    int32_t frameCount = 0;
    int32_t* durations = nullptr;     // ticks of 40 ms per frame (owned)
    int32_t loopFrom = 0;
    int32_t state = kAnimUnset;
    int32_t bindCount = 0;
};

// Opens "trd.pak" for reading and keeps it as the shared stream; returns it (none when missing).
FILE* OpenAnimationPak();
void CloseAnimationPak();

void CacheAnimationData(int32_t id);
// CacheAnimationData without the fatal end, for the loading screen's worker thread: null, or what
// is wrong with "trd.pak"; the animation then stays in the archive. FailAnimationArchive shows
// that reason's fatal message naming the file (exit code 3), on the main thread.
const char* TryCacheAnimationData(int32_t id);
[[noreturn]] void FailAnimationArchive(const char* problem);
void UncacheAnimationData(int32_t id);
TAnimInfo* GetAnimInfo(int32_t id);   // none for an id out of range
int32_t IsAnimationCached(int32_t id);
int32_t CanUseAnimation(int32_t id);
void AddAnimationBind(int32_t id);
void RemoveAnimationBind(int32_t id);
void StreamAnimationFrame(int32_t id, int32_t frame);
void ReleaseStreamedFrame(int32_t id);
void UnloadAnimationFrames(int32_t id, int32_t freeRowTables);

// Tests and fuzzing only: called with the file and what is wrong with it in place of the message
// box and the exit, for a caller that unwinds (throws); if it returns, the program ends as ever.
// Null restores the ending. After an unwind only ResetAnimationCache may follow.
using TAnimationDataError = void (*)(const char* path, const char* what);
void SetAnimationDataErrorHandler(TAnimationDataError handler);

// Tests and tools only: forgets the table (its memory included) so that the next operation
// builds it again from the index, and closes the archive. Counts one more generation.
void ResetAnimationCache();
// How many times the table was forgotten. A sprite bound under an earlier count points into
// freed memory and lets go of its animation instead of using it (engine/Sprite.h).
int32_t GetAnimationCacheGeneration();
