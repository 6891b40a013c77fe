/*
 * Wraps POSIX file, folder and mapping calls, with failure mostly reported as a false result.
 * Deleting, moving and replacing first ask the test hook through MayChange; WriteFileAtomically
 * reaches it only in its final ReplaceFilePath, when the temporary is already written.
 * GetFileWriteTime, SetFileWriteTime and ListFolder share one nanosecond scale, so their values
 * can be compared and passed on. A view comes from MapFileView, may be preloaded by
 * LoadFileViewRange, and stays mapped until UnmapFileView.
 */
#include "platform/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool CopyOut(const std::string& text, char* out, size_t capacity) {
    if (capacity == 0) return false;
    // The extra byte is the terminator; a text that does not fit is dropped whole, since a
    // shortened path would name something else.
    if (text.size() + 1 > capacity) {
        out[0] = 0;
        return false;
    }
    memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Match(const char* p, const char* n) {
    while (*p) {
        if (*p == '*') {
            while (*p == '*') ++p;
            if (!*p) return true;
            // Tries the rest of the pattern at each remaining position, including the empty end.
            // For "*.sav" and "a.b.sav" the try at ".b.sav" fails and the one at ".sav" succeeds.
            for (const char* s = n; ; ++s) {
                if (Match(p, s)) return true;
                if (!*s) return false;
            }
        }
        if (!*n) return false;
        if (*p != '?' && FoldCase(*p) != FoldCase(*n)) return false;
        ++p;
        ++n;
    }
    // The pattern is used up, so the name must be too; "a?" does not match "abc".
    return *n == 0;
}
}  // namespace

bool GetWorkingFolderPath(char* out, size_t capacity) {
    if (capacity == 0) return false;
    if (getcwd(out, capacity) == nullptr) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool GetCommonAppDataPath(char* out, size_t capacity) {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return CopyOut(xdg, out, capacity);
    const char* home = getenv("HOME");
    // Without HOME, the account's own home folder: a shared folder such as /tmp would let
    // another account place links where the game writes its files.
    std::vector<char> record;
    // The strings of entry live inside record, so record is declared outside the block below: home
    // may still point into it at the final return.
    passwd entry;
    passwd* found = nullptr;
    if (!home || !home[0]) {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when the system states no limit, hence the fallback size.
        record.resize(size > 0 ? static_cast<size_t>(size) : 16384);
        if (getpwuid_r(getuid(), &entry, record.data(), record.size(), &found) != 0 || !found ||
            !found->pw_dir || found->pw_dir[0] != '/') {
            if (capacity > 0) out[0] = 0;
            return false;
        }
        home = found->pw_dir;
    }
    return CopyOut(std::string(home) + "/.local/share", out, capacity);
}

void NormalizeSlashes(char* path) {
    for (; *path; ++path)
        if (*path == '\\') *path = '/';
}

bool FormatPath(char* out, size_t capacity, const char* format, ...) {
    if (capacity == 0) return false;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(out, capacity, format, args);
    va_end(args);
    NormalizeSlashes(out);
    // vsnprintf returns the length the full text needs without its terminator, so a result equal
    // to capacity already means the text was cut.
    return n >= 0 && static_cast<size_t>(n) < capacity;
}

bool MakeFolder(const char* path) {
    if (mkdir(path, 0755) == 0) return true;
    // EEXIST is also reported when a plain file has the name, so the folder check decides.
    return errno == EEXIST && IsFolder(path);
}

bool MakeFolderPath(const char* path) {
    std::string partial = path;
    // Starts at 1 so the leading slash of an absolute path is not cut to an empty name. "/a/b/c"
    // makes "/a", then "/a/b", and the final call makes the whole path.
    for (size_t i = 1; i < partial.size(); ++i) {
        if (partial[i] != '/') continue;
        partial[i] = 0;
        MakeFolder(partial.c_str());  // a step that fails shows in the last one
        partial[i] = '/';
    }
    return MakeFolder(path);
}

bool FileExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

bool IsFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
TFileChangeHook g_changeHook = nullptr;

// False, with errno set, when the test's hook refuses the change.
bool MayChange(TFileChange change, const char* path) {
    if (!g_changeHook) return true;
    const int error = g_changeHook(change, path);
    if (error == 0) return true;
    // Callers see a refusal just as they would see a failed system call.
    errno = error;
    return false;
}
}  // namespace

void SetFileChangeHook(TFileChangeHook hook) { g_changeHook = hook; }

void IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

bool DeleteFilePath(const char* path) { return MayChange(kFileChangeDelete, path) && unlink(path) == 0; }

bool MoveFileNoReplace(const char* from, const char* to) {
    if (!MayChange(kFileChangeMove, from)) return false;
    // A hard link fails when the target exists, which is the rule we need; fall back to a
    // checked rename on file systems without hard links.
    if (link(from, to) == 0) {
        // The file already has its new name here, so a stop between the two calls leaves it under
        // both names rather than losing it.
        unlink(from);
        return true;
    }
    if (errno == EEXIST) return false;
    if (FileExists(to)) return false;
    return rename(from, to) == 0;
}

bool ReplaceFilePath(const char* from, const char* to) {
    return MayChange(kFileChangeReplace, from) && rename(from, to) == 0;
}

bool GetFileWriteTime(const char* path, int64_t* time) {
    struct stat st;
    if (stat(path, &st) != 0) return false;
    *time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

bool SetFileWriteTime(const char* path, int64_t time) {
    timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; only the second entry, the write time, is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time / 1000000000LL);
    times[1].tv_nsec = static_cast<long>(time % 1000000000LL);
    return utimensat(AT_FDCWD, path, times, 0) == 0;
}

int CompareFileTimes(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool MatchFilePattern(const char* pattern, const char* name) {
    // Match alone would demand a dot and so miss names without an extension.
    if (strcmp(pattern, "*.*") == 0) return true;
    return Match(pattern, name);
}

bool ListFolder(const char* folder, const char* pattern, std::vector<TFolderEntry>* entries) {
    entries->clear();
    DIR* dir = opendir(folder);
    if (!dir) return false;
    while (dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0) continue;
        if (!MatchFilePattern(pattern, d->d_name)) continue;
        std::string path = std::string(folder) + "/" + d->d_name;
        struct stat st;
        // Skips an entry that vanished since readdir returned it, or a link whose target is
        // missing.
        if (stat(path.c_str(), &st) != 0) continue;
        TFolderEntry e;
        e.name = d->d_name;
        e.isFolder = S_ISDIR(st.st_mode);
        e.writeTime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        entries->push_back(e);
    }
    closedir(dir);
    return true;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After an
    // error, bytes still holds what was read before it.
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool WriteFileAtomically(const char* path, const void* data, size_t size) {
    const std::string temp = std::string(path) + ".tmp";
    // O_NOFOLLOW: a link at the temporary's name is not written through.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may accept only part of the data, so the loop continues with the remainder.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the target's
    // name on incomplete contents.
    if (ok && fsync(fd) != 0) ok = false;
    // The mode given to open is reduced by the umask and ignored for a leftover temporary; this
    // sets it exactly.
    if (fchmod(fd, 0644) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && !ReplaceFilePath(temp.c_str(), path)) ok = false;
    if (!ok) {
        // unlink may overwrite errno, and the caller needs the error of the step that failed.
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
    }
    return ok;
}

// fflush has to come first: fsync knows nothing of bytes still in the stream's own buffer.
bool FlushFileToDisk(FILE* file) { return fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool GetOpenFileSize(FILE* file, int64_t* size) {
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *size = static_cast<int64_t>(st.st_size);
    return true;
}

bool MapFileView(FILE* file, TFileView* view) {
    *view = TFileView{};
    int64_t size = 0;
    if (!file || !GetOpenFileSize(file, &size) || size <= 0 || static_cast<uint64_t>(size) > SIZE_MAX) return false;
    // MAP_PRIVATE permits writing to the memory even when the stream was opened only for reading.
    void* data = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fileno(file), 0);
    if (data == MAP_FAILED) return false;
    view->data = static_cast<uint8_t*>(data);
    view->size = size;
    return true;
}

void UnmapFileView(TFileView* view) {
    if (view->data) munmap(view->data, static_cast<size_t>(view->size));
    *view = TFileView{};
}

void LoadFileViewRange(const TFileView& view, int64_t offset, int64_t size) {
    if (!view.data || offset < 0 || size <= 0 || offset >= view.size) return;
    // Subtracting avoids the overflow that offset + size could cause with a huge size.
    if (size > view.size - offset) size = view.size - offset;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounds down to the page start, as madvise requires. With 4096-byte pages, offset 5000 and
    // size 100 give the range from 4096 to 5100.
    const uintptr_t first = reinterpret_cast<uintptr_t>(view.data + offset) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(view.data + offset + size);
#ifdef MADV_POPULATE_READ
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_READ) == 0) return;
#endif
    // Kernels before 5.14: one read per page brings it in.
    volatile uint8_t sink = 0;
    // The view starts on a page, so the first page of the range lies inside it.
    for (uintptr_t at = first; at < end; at += page) sink = sink + *reinterpret_cast<const uint8_t*>(at);
}
