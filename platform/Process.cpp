#include "platform/Process.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

TProcessResult RunProcessAndWait(const char* path, int* exitCode) {
    *exitCode = 0;
    char* argv[] = {const_cast<char*>(path), nullptr};
    // With SIGCHLD ignored (a launcher may hand it down so) the kernel reaps the child by itself
    // and its exit code is lost: the default disposition holds until the wait is over.
    struct sigaction childDefault = {}, childBefore = {};
    childDefault.sa_handler = SIG_DFL;
    sigemptyset(&childDefault.sa_mask);
    sigaction(SIGCHLD, &childDefault, &childBefore);

    TProcessResult result = kProcessCannotStart;
    pid_t child = 0;
    // posix_spawn reports a program that cannot be executed as its own error, rather than as a
    // child that ends with 127 as a fork-then-exec would.
    if (posix_spawn(&child, path, nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        pid_t waited;
        do {
            waited = waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited != child || !WIFEXITED(status)) {
            result = kProcessNoExitCode;
        } else {
            *exitCode = WEXITSTATUS(status);
            result = kProcessExited;
        }
    }
    sigaction(SIGCHLD, &childBefore, nullptr);
    return result;
}
