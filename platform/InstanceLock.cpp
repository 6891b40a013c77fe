#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

TInstanceLockResult AcquireInstanceLock(const char* name, int* handle) {
    *handle = -1;
    const char* folder = getenv("XDG_RUNTIME_DIR");
    if (!folder || folder[0] != '/') folder = getenv("TMPDIR");
    if (!folder || folder[0] != '/') folder = "/tmp";
    std::string file = name;
    for (char& c : file)
        if (c == '/' || c == ' ') c = '_';
    std::string path = std::string(folder) + "/" + file + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return kInstanceLockFailed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? kInstanceLockHeldElsewhere : kInstanceLockFailed;
    }
    *handle = fd;
    return kInstanceLockAcquired;
}

void ReleaseInstanceLock(int handle) {
    if (handle < 0) return;
    flock(handle, LOCK_UN);
    close(handle);
}
