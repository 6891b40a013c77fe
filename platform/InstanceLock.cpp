/*
 * Turns the lock's name into a file path, opens or creates that file and takes a non-blocking
 * exclusive flock on it; the open descriptor is the lock. After kInstanceLockAcquired the caller
 * keeps the descriptor until it passes it to the release call, while every other result leaves the
 * handle at -1 and nothing open.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

TInstanceLockResult AcquireInstanceLockAsUser(const char* name, unsigned userId, int* handle) {
    *handle = -1;
    std::string file = name;
    // A slash would make the name point into a subfolder: "My Game/1" becomes "My_Game_1".
    for (char& c : file)
        if (c == '/' || c == ' ') c = '_';
    const char* folder = getenv("XDG_RUNTIME_DIR");
    if (!folder || folder[0] != '/') {
        // A folder every account shares: the name is this user's own.
        folder = getenv("TMPDIR");
        if (!folder || folder[0] != '/') folder = "/tmp";
        file += "-" + std::to_string(userId);
    }
    const std::string path = std::string(folder) + "/" + file + ".lock";
    // O_NOFOLLOW: a link planted at the name is never followed to a file elsewhere.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return kInstanceLockFailed;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != userId) {
        close(fd);
        return kInstanceLockFailed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? kInstanceLockHeldElsewhere : kInstanceLockFailed;
    }
    *handle = fd;
    return kInstanceLockAcquired;
}

TInstanceLockResult AcquireInstanceLock(const char* name, int* handle) {
    return AcquireInstanceLockAsUser(name, static_cast<unsigned>(geteuid()), handle);
}

void ReleaseInstanceLock(int handle) {
    if (handle < 0) return;
    // The file stays on disk: deleting it could let two processes lock different files under one
    // name.
    flock(handle, LOCK_UN);
    close(handle);
}
