#include "platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

TProcessResult RunProcessAndWait(const char* path, int* exitCode) {
    *exitCode = 0;
    char* argv[] = {const_cast<char*>(path), nullptr};
    pid_t child = 0;
    // posix_spawn reports a program that cannot be executed as its own error, rather than as a
    // child that ends with 127 as a fork-then-exec would.
    if (posix_spawn(&child, path, nullptr, nullptr, argv, environ) != 0) return kProcessCannotStart;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child || !WIFEXITED(status)) return kProcessNoExitCode;
    *exitCode = WEXITSTATUS(status);
    return kProcessExited;
}
