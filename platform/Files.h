#pragma once
// Files and folders, in the shape the game's modules use them. Paths are 8-bit strings; parts
// are joined with "/" and a backslash written by game code is turned into "/" before the
// operating system sees it, so no name on disk holds a backslash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The process's current folder; false (and an empty text) when it does not fit.
bool GetWorkingFolderPath(char* out, size_t capacity);
// The common application-data folder: $XDG_DATA_HOME when it is absolute, else
// ~/.local/share ($HOME, or the account's home folder when HOME is unset or empty). False (and
// an empty text) when there is none or it does not fit.
bool GetCommonAppDataPath(char* out, size_t capacity);

// Turns every backslash of the terminated path into "/" in place.
void NormalizeSlashes(char* path);
// Bounded formatting of a path (snprintf, then NormalizeSlashes). Returns false when cut.
bool FormatPath(char* out, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));

bool MakeFolder(const char* path);           // an existing folder is no error
// Makes the folder and every missing folder along its path; true when the folder exists after.
bool MakeFolderPath(const char* path);
bool FileExists(const char* path);            // a file or a folder
bool IsFolder(const char* path);
bool DeleteFilePath(const char* path);        // unlink: never a folder, never recursive
bool MoveFileNoReplace(const char* from, const char* to);  // fails when the target exists
bool ReplaceFilePath(const char* from, const char* to);    // atomic rename over the target

// Tests: a hook called before each of the changes above (and the rename of WriteFileAtomically)
// with the path it changes (the source of a move). It returns 0 to let the change happen, or an
// errno value with which the change then fails without touching anything; a test may also end
// the process there, as a kill at that moment would. Null removes it.
enum TFileChange { kFileChangeDelete, kFileChangeMove, kFileChangeReplace };
using TFileChangeHook = int (*)(TFileChange change, const char* path);
void SetFileChangeHook(TFileChangeHook hook);

// A write past the process's file-size limit then fails (EFBIG) and is reported like a full disk,
// instead of the limit's signal ending the game. Called once at start-up.
void IgnoreFileSizeSignal();

// Last-write time in nanoseconds since 1970; false when the file is missing.
bool GetFileWriteTime(const char* path, int64_t* time);
bool SetFileWriteTime(const char* path, int64_t time);
// -1, 0 or 1 as a's write time is older than, equal to or newer than b's.
int CompareFileTimes(int64_t a, int64_t b);

struct TFolderEntry {
    std::string name;     // the entry's name, without the folder
    bool isFolder;
    int64_t writeTime;    // nanoseconds since 1970
};
// Lists the entries of a folder whose names match the pattern ('*' and '?', letters compared
// without regard to case, as on the original platform; "*.*" matches every name). "." and ".."
// are never listed. The order is whatever the file system gives. False when the folder
// cannot be read.
bool ListFolder(const char* folder, const char* pattern, std::vector<TFolderEntry>* entries);
bool MatchFilePattern(const char* pattern, const char* name);

// Helpers for writers and readers that keep their own open stream.
// Flushes the stream and asks the system to put the file's data on the disk; false on failure,
// with errno set.
bool FlushFileToDisk(FILE* file);
// The byte size of an open regular file; false for anything else (a pipe, a device) or on failure.
bool GetOpenFileSize(FILE* file, int64_t* size);

// A copy-on-write view of a whole open regular file, shared with the system's file cache: what
// the game writes into it stays in memory and never reaches the file. The view outlives the
// stream it was made from.
struct TFileView {
    uint8_t* data = nullptr;
    int64_t size = 0;
};
// False (and an empty view) for an empty file, a file that is not regular, or a failure.
bool MapFileView(FILE* file, TFileView* view);
void UnmapFileView(TFileView* view);
// Reads the pages of bytes [offset, offset + size) of the view into memory now, so later reads
// of them never wait for the disk.
void LoadFileViewRange(const TFileView& view, int64_t offset, int64_t size);

// Whole-file helpers.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes);
// Writes to the temporary file "<path>.tmp" beside the target and renames it over the target only
// when every write succeeded, so the old file survives a crash or a full disk. The temporary's
// name is fixed, so one left by a crash is replaced by the next write, and a failed write removes
// it before returning.
bool WriteFileAtomically(const char* path, const void* data, size_t size);
