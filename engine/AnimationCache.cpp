/*
 * Turns the index into a table of animation records and moves each record's frame pieces in and
 * out of memory. Calls that take an id reach their record through Record, which builds the table
 * on first need. A piece comes in through TryLoad and ReadPiece, which check it before they
 * publish pointers into it. The stream, its view, its length and its position are shared by all
 * pieces, so the archive must be open before a load, though not before the table is built.
 * Failures travel up as a reason text, and the variants that end the program pass that text to
 * FailDataFile.
 */
#include "engine/AnimationCache.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Folders.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

namespace {
TAnimInfo* g_table = nullptr;
// Set while there is no complete table; a build that is unwound halfway leaves it set.
bool g_buildPending = true;
int32_t g_generation = 0;                // resets so far
FILE* g_archive = nullptr;
TFileView g_view;                        // the open archive in place; empty when it cannot be viewed
std::vector<TFileView> g_retiredViews;   // views of closed archives that loaded pieces may still use
int64_t g_archiveLength = 0;
int64_t g_archivePosition = 0;   // where the shared stream stands, kept here to spare a query per piece
char g_indexPath[kFolderPathBytes];
char g_archivePath[kFolderPathBytes];

// Largest picture and frame count an index record may claim; anything above is a damaged file.
constexpr int32_t kMaxFrames = 1 << 16;
constexpr int64_t kMaxPicturePixels = 1 << 24;

bool IsId(int32_t id) { return id >= 0 && id < kAnimationCount; }

TAnimationDataError g_dataError = nullptr;

// The handler runs first and may leave by throwing. If it returns or none is set, the text goes to
// stderr and the message box, and the process exits, so callers need no path for a return.
[[noreturn]] void FailDataFile(const char* path, const char* what) {
    if (g_dataError) g_dataError(path, what);
    char text[kFolderPathBytes + 256];
    snprintf(text, sizeof text, "The game data file \"%s\" %s.\nThe application will exit now.", path, what);
    fprintf(stderr, "%s\n", text);
    fflush(stdout);
    ShowMessageBox(text, "Error", kMessageBoxError);
    exit(3);
}

// Before the first attempt to open the archive the path is still empty, so messages fall back to
// the bare file name.
const char* ArchivePathForMessages() { return g_archivePath[0] ? g_archivePath : "trd.pak"; }

// Assembles the word byte by byte, so the pointer needs no alignment: bytes 2C 01 00 00 give 300.
// The shifts are done unsigned because a high byte of 0x80 or more reaches the sign bit.
int32_t ReadWord(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                 static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// Also copes with a table whose build was unwound: records not reached have frameCount 0, and
// pieces not yet created are null.
void FreeTable() {
    if (!g_table) return;
    for (int id = 0; id < kAnimationCount; ++id) {
        TAnimInfo& info = g_table[id];
        for (int32_t f = 0; f < info.frameCount && info.pieces; ++f) {
            if (!info.pieces[f]) continue;
            info.pieces[f]->FreeAll();
            delete info.pieces[f];
        }
        delete[] info.pieces;
        delete[] info.durations;
    }
    delete[] g_table;
    g_table = nullptr;
}

// Each index record is seven header words, n durations, then n pairs of archive offset and size.
// With n = 2 that is 7 + 3 * 2 = 13 words: durations start at byte 28, pairs at byte 36, and the
// next record at byte 52.
void BuildAnimationTable() {
    printf("[------------------------------------ANIMINFO Init Start] {%i}\n", static_cast<int>(GetTickCount()));
    g_table = new TAnimInfo[kAnimationCount];
    // No animation of this game is built into the program: every record comes from the index.
    // A path that does not fit is never cut: it would name another file.
    if (!FormatPath(g_indexPath, sizeof g_indexPath, "%s/DATA00/animinfo.inf", GetProgramFolder()))
        FailDataFile("animinfo.inf", "lies in a folder whose path is too long");
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(g_indexPath, &bytes)) {
        printf("openFileResult == 0\n");
        FailDataFile(g_indexPath, "cannot be opened");
    }
    // Only whole words count; up to three trailing bytes are ignored, as are words after the last
    // record.
    const size_t words = bytes.size() / 4;
    size_t at = 0;
    for (int id = 0; id < kAnimationCount; ++id) {
        // The header must be inside the file before its words are read; the check below covers the
        // part whose length depends on n.
        if (at + 7 > words) FailDataFile(g_indexPath, "is too short");
        const uint8_t* w = bytes.data() + at * 4;
        const int32_t n = ReadWord(w);
        TAnimInfo& info = g_table[id];
        info.width = ReadWord(w + 4);
        info.height = ReadWord(w + 8);
        info.hotX = ReadWord(w + 12);
        info.hotY = ReadWord(w + 16);
        info.loop = ReadWord(w + 20);
        info.loopFrom = ReadWord(w + 24);
        // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in an int32 and pass the
        // limit. The frame count is bounded here, before it sizes the arrays.
        if (n < 0 || n > kMaxFrames || info.width < 0 || info.height < 0 ||
            static_cast<int64_t>(info.width) * info.height > kMaxPicturePixels)
            FailDataFile(g_indexPath, "is damaged");
        if (at + 7 + 3 * static_cast<size_t>(n) > words) FailDataFile(g_indexPath, "is too short");
        info.state = kAnimInPak;
        info.frameCount = n;
        info.durations = new int32_t[n > 0 ? n : 1];
        // The trailing () sets every entry to null, which FreeTable relies on if the build stops
        // before all pieces exist.
        info.pieces = new TAnimFrame*[n > 0 ? n : 1]();
        // Every partial sum of the durations must stay an int32: the sprites add them up
        // (TSprite::GetTotalDuration), and a sum that leaves the range is a damaged file.
        int64_t total = 0;
        for (int32_t f = 0; f < n; ++f) {
            info.durations[f] = ReadWord(w + 28 + 4 * f);
            total += info.durations[f];
            if (total > INT32_MAX || total < INT32_MIN) FailDataFile(g_indexPath, "is damaged");
        }
        for (int32_t f = 0; f < n; ++f) {
            const uint8_t* place = w + 28 + 4 * n + 8 * f;
            // The piece gets the address of g_archive, not the stream itself, so it follows every
            // later open and close of the archive.
            info.pieces[f] = new TAnimFrame(new TRowTables, &g_archive, ReadWord(place), ReadWord(place + 4));
        }
        at += 7 + 3 * static_cast<size_t>(n);
    }
    printf("[------------------------------------ANIMINFO Init End] {%i}\n", static_cast<int>(GetTickCount()));
}

// The flag is cleared only after the build has returned, so an unwound build is never taken for a
// usable table.
void EnsureTable() {
    if (!g_buildPending) return;
    BuildAnimationTable();
    g_buildPending = false;
}

// The id is tested first, so a bad id neither builds the table nor indexes it. The pointer is
// valid until ResetAnimationCache.
TAnimInfo* Record(int32_t id) {
    if (!IsId(id)) return nullptr;
    EnsureTable();
    return &g_table[id];
}
}  // namespace

TAnimFrame::TAnimFrame(TRowTables* tables, FILE** stream, int32_t offset, int32_t size)
    : rowTables(tables), archive(stream), archiveOffset(offset), byteSize(size) {}

void TAnimFrame::Load(int32_t height, int32_t width) {
    if (const char* problem = TryLoad(height, width)) FailDataFile(ArchivePathForMessages(), problem);
}

// The kept row-table copy must go first, because ReadPiece overwrites that pointer with a new
// allocation. The state changes last, so a failed read leaves the piece marked as not loaded.
const char* TAnimFrame::TryLoad(int32_t height, int32_t width) {
    if (state == kPieceLoaded) return nullptr;
    if (rowTableCopy) FreeRowTables();
    if (const char* problem = ReadPiece(height, width)) return problem;
    state = kPieceLoaded;
    return nullptr;
}

// A piece is three header words (run count n, pixel count d, row-table flag), n offsets, n
// lengths, d pixels and, with flag 1, three words per picture row. With n = 2, d = 100 and height
// 50 this needs 3 + 4 + 100 + 150 = 257 words, or 1028 bytes. No member is set until every check
// has passed.
const char* TAnimFrame::ReadPiece(int32_t height, int32_t width) {
    FILE* stream = archive ? *archive : nullptr;
    if (!stream) return "cannot be opened";
    // Twelve bytes are the three header words. The end is computed in 64 bits because offset plus
    // size can exceed an int32.
    if (archiveOffset < 0 || byteSize < 12 || byteSize % 4 != 0 ||
        static_cast<int64_t>(archiveOffset) + byteSize > g_archiveLength)
        return "is too short";
    // The piece is used in place when the view holds it on a word boundary, else read.
    uint8_t* bytes;
    // Owns a block that was read until the checks are over, so each early return below frees it.
    std::unique_ptr<uint8_t[]> owned;
    if (g_view.data && archiveOffset % 4 == 0 && static_cast<int64_t>(archiveOffset) + byteSize <= g_view.size) {
        bytes = g_view.data + archiveOffset;
    } else {
        owned.reset(new uint8_t[byteSize]);
        bytes = owned.get();
        // Pieces that follow each other in the archive need no seek: the last read ended where the
        // next begins.
        if (g_archivePosition != archiveOffset) {
            // The position is unknown after a failed seek or read.
            g_archivePosition = -1;
            if (fseek(stream, archiveOffset, SEEK_SET) != 0) return "cannot be read";
            g_archivePosition = archiveOffset;
        }
        if (fread(bytes, 1, static_cast<size_t>(byteSize), stream) != static_cast<size_t>(byteSize)) {
            g_archivePosition = -1;
            return "cannot be read";
        }
        g_archivePosition += byteSize;
    }

    // Check the piece against its size and its picture before any sprite copies from it.
    const int64_t words = byteSize / 4;
    const int32_t n = ReadWord(bytes), d = ReadWord(bytes + 4), flag = ReadWord(bytes + 8);
    const int64_t tableWords = flag == 1 ? 3 * static_cast<int64_t>(height) : 0;
    if (n < 0 || d < 0 || 3 + 2 * static_cast<int64_t>(n) + d + tableWords > words)
        return "is damaged";
    int32_t* words32 = reinterpret_cast<int32_t*>(bytes);   // the archive is little-endian, as we are
    const int64_t picture = static_cast<int64_t>(width) * height;
    int64_t used = 0;
    for (int32_t r = 0; r < n; ++r) {
        // Offsets count pixels and lengths count bytes. In a 100 x 50 picture a run at 4990 may be
        // 40 bytes long, ending exactly at pixel 5000; 44 bytes would be refused.
        const int64_t offset = words32[3 + r], length = words32[3 + n + r];
        if (offset < 0 || length < 0 || length % 4 != 0 || offset + length / 4 > picture)
            return "is damaged";
        used += length / 4;
    }
    // The runs take their pixels one after the other from the d stored ones, so their sum must not
    // exceed d or the last run would read into the row tables or past the block.
    if (used > d) return "is damaged";
    // A span row must lie within its row: the blitter's clipping counts on it.
    if (flag == 1) {
        // The row tables follow the pixels as three arrays of height words: row types, span starts
        // in pixels, span lengths in bytes.
        const int32_t* types = words32 + 3 + 2 * n + d;
        const int32_t* starts = types + height;
        const int32_t* lengths = starts + height;
        for (int32_t y = 0; y < height; ++y) {
            if (types[y] != kLineSpan) continue;
            const int64_t start = starts[y], length = lengths[y];
            if (start < 0 || length < 0 || length % 4 != 0 || start + length / 4 > width)
                return "is damaged";
        }
    }

    runCount = n;
    block = bytes;
    // Ownership must be noted before release(), which empties the pointer; the other way round the
    // block would count as part of the view and never be freed.
    ownsBlock = owned != nullptr;
    owned.release();
    runOffsets = words32 + 3;
    runLengths = words32 + 3 + n;
    pixelData = reinterpret_cast<uint32_t*>(words32 + 3 + 2 * n);
    if (flag == 1) {
        // The tables are copied out of the piece so that they outlive Unload, which gives up the
        // block but not this copy.
        rowTableCopy = new int32_t[3 * static_cast<size_t>(height > 0 ? height : 1)];
        memcpy(rowTableCopy, words32 + 3 + 2 * n + d, 12 * static_cast<size_t>(height));
        if (!rowTables) rowTables = new TRowTables;
        rowTables->Set(rowTableCopy, rowTableCopy + height, rowTableCopy + 2 * height);
    } else if (rowTables) {
        // A piece without tables must not keep an older set, because the blitter picks its way of
        // drawing by their presence.
        rowTables->Clear();
        delete rowTables;
        rowTables = nullptr;
    }
    return nullptr;
}

// A piece inside the view has no memory of its own to free; dropping the pointers is enough.
void TAnimFrame::Unload() {
    if (state != kPieceLoaded) return;
    if (ownsBlock) delete[] block;
    block = nullptr;
    ownsBlock = false;
    runOffsets = nullptr;
    runLengths = nullptr;
    pixelData = nullptr;
    state = kPieceNotLoaded;
}

// A loaded piece is refused, so callers run Unload first.
void TAnimFrame::FreeRowTables() {
    if (state == kPieceLoaded || !rowTableCopy) return;
    delete[] rowTableCopy;
    rowTableCopy = nullptr;
    if (rowTables) rowTables->Clear();
}

// Unlike Unload and FreeRowTables this does not look at the state: everything owned goes, and
// since the pointers are nulled, a second call does no harm.
void TAnimFrame::FreeAll() {
    if (ownsBlock) delete[] block;
    block = nullptr;
    ownsBlock = false;
    delete[] rowTableCopy;
    rowTableCopy = nullptr;
    delete rowTables;
    rowTables = nullptr;
    runOffsets = runLengths = nullptr;
    pixelData = nullptr;
    state = kPieceNotLoaded;
}

FILE* OpenAnimationPak() {
    CloseAnimationPak();
    // A path that does not fit is never cut; the archive then counts as missing.
    if (FormatPath(g_archivePath, sizeof g_archivePath, "%s/DATA00/trd.pak", GetProgramFolder()))
        g_archive = fopen(g_archivePath, "rb");
    else
        snprintf(g_archivePath, sizeof g_archivePath, "%s", "trd.pak");
    // If the end cannot be found the length stays 0, and ReadPiece then refuses every piece as
    // outside the archive.
    g_archiveLength = 0;
    if (g_archive && fseek(g_archive, 0, SEEK_END) == 0) {
        g_archiveLength = ftell(g_archive);
        fseek(g_archive, 0, SEEK_SET);
    }
    g_archivePosition = 0;
    // A view whose size differs from the measured length is given up, and pieces are then read
    // through the stream.
    if (g_archive && MapFileView(g_archive, &g_view) && g_view.size != g_archiveLength) UnmapFileView(&g_view);
    return g_archive;
}

// The view is retired rather than unmapped, because loaded pieces may still point into it. This
// happens before the test of the stream, so it does not depend on one being open.
void CloseAnimationPak() {
    if (g_view.data) {
        g_retiredViews.push_back(g_view);
        g_view = TFileView{};
    }
    if (!g_archive) return;
    fclose(g_archive);
    g_archive = nullptr;
    g_archiveLength = 0;
}

void CacheAnimationData(int32_t id) {
    if (const char* problem = TryCacheAnimationData(id)) FailDataFile(ArchivePathForMessages(), problem);
}

// A failure partway leaves the earlier pieces loaded while the record stays in the archive state.
// A repeated call passes over those pieces, and UnloadAnimationFrames can still release them.
const char* TryCacheAnimationData(int32_t id) {
    printf("CacheAnimationData(%i)\n", id);
    TAnimInfo* info = Record(id);
    if (!info || info->state != kAnimInPak) return nullptr;
    // Start values for a minimum and a maximum. Pieces at 1000 (200 bytes) and 1200 (300 bytes)
    // give first 1000 and end 1500, a range of 500 bytes. If every piece owns its block, end stays
    // below first and no range is read.
    int64_t first = INT64_MAX, end = 0;
    for (int32_t f = 0; f < info->frameCount; ++f) {
        TAnimFrame* piece = info->pieces[f];
        if (const char* problem = piece->TryLoad(info->height, info->width)) return problem;
        if (piece->ownsBlock) continue;
        if (piece->archiveOffset < first) first = piece->archiveOffset;
        if (piece->archiveOffset + static_cast<int64_t>(piece->byteSize) > end) end = piece->archiveOffset + static_cast<int64_t>(piece->byteSize);
    }
    // Pieces in the view are in memory once their pages are: the frames of an animation lie
    // one after the other in the archive, so one range brings them all in.
    if (end > first) LoadFileViewRange(g_view, first, end - first);
    info->state = kAnimCached;
    return nullptr;
}

void FailAnimationArchive(const char* problem) { FailDataFile(ArchivePathForMessages(), problem); }

// With two or more binds the frames stay, since streaming keeps just one frame at a time; a single
// bound sprite can go back to streaming.
void UncacheAnimationData(int32_t id) {
    printf("UncacheAnimationData(%i)\n", id);
    TAnimInfo* info = Record(id);
    if (!info || info->state != kAnimCached || info->bindCount >= 2) return;
    UnloadAnimationFrames(id, 1);
}

TAnimInfo* GetAnimInfo(int32_t id) { return Record(id); }

int32_t IsAnimationCached(int32_t id) {
    TAnimInfo* info = Record(id);
    return info && info->state == kAnimCached ? 1 : 0;
}

// A streamed animation is free only while nobody has bound it: StreamAnimationFrame drops all
// other frames, so two sprites would take each other's pieces away.
int32_t CanUseAnimation(int32_t id) {
    TAnimInfo* info = Record(id);
    if (!info) return 0;
    if (info->state == kAnimBuiltIn || info->state == kAnimCached) return 1;
    if (info->state == kAnimInPak && info->bindCount == 0) return 1;
    printf("Animation %i can't be used [%i]\n", id, info->bindCount);
    return 0;
}

// While the animation is in the archive only the first bind is counted. A second user must cache
// it before binding, or its bind is silently not counted.
void AddAnimationBind(int32_t id) {
    TAnimInfo* info = Record(id);
    if (!info) return;
    if (info->bindCount == 0 || info->state == kAnimBuiltIn || info->state == kAnimCached) ++info->bindCount;
}

void RemoveAnimationBind(int32_t id) {
    // Without a table no sprite can hold a bind (a sprite outliving a reset of the cache).
    if (g_buildPending) return;
    TAnimInfo* info = Record(id);
    if (!info) return;
    if (info->bindCount > 0) {
        --info->bindCount;
        printf("Animation %i unbinded [%i]\n", id, info->bindCount);
    }
    // The last unbind releases only a streamed animation; a cached one keeps its frames until it
    // is uncached.
    if (info->bindCount == 0 && info->state == kAnimInPak) UnloadAnimationFrames(id, 1);
}

// Everything loaded is dropped first, row tables included, so at most one piece is in memory. The
// record stays in the archive state even though that piece is loaded.
void StreamAnimationFrame(int32_t id, int32_t frame) {
    TAnimInfo* info = Record(id);
    if (!info || info->state != kAnimInPak || frame < 0 || frame >= info->frameCount) return;
    UnloadAnimationFrames(id, 1);
    info->pieces[frame]->Load(info->height, info->width);
}

void ReleaseStreamedFrame(int32_t id) {
    TAnimInfo* info = Record(id);
    if (!info || info->state != kAnimInPak) return;
    // Passing 0 keeps the row tables, which describe the composed picture and are still needed to
    // draw it after the pixels have been applied.
    UnloadAnimationFrames(id, 0);
}

// Works whatever the bind count is; callers decide whether the frames may go. Each piece is
// unloaded before its row tables, since FreeRowTables refuses a loaded piece.
void UnloadAnimationFrames(int32_t id, int32_t freeRowTables) {
    TAnimInfo* info = Record(id);
    if (!info || info->state == kAnimBuiltIn) return;
    for (int32_t f = 0; f < info->frameCount; ++f) {
        info->pieces[f]->Unload();
        if (freeRowTables == 1) info->pieces[f]->FreeRowTables();
    }
    info->state = kAnimInPak;
}

void SetAnimationDataErrorHandler(TAnimationDataError handler) { g_dataError = handler; }

// Closing first moves the current view to the retired ones, so the loop unmaps it as well. The
// table goes before the views, so no piece is left pointing into an unmapped one.
void ResetAnimationCache() {
    CloseAnimationPak();
    FreeTable();
    for (TFileView& view : g_retiredViews) UnmapFileView(&view);
    g_retiredViews.clear();
    g_buildPending = true;
    ++g_generation;
}

int32_t GetAnimationCacheGeneration() { return g_generation; }
