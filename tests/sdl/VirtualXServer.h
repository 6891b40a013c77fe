#pragma once
// A virtual X server of the test's own (Xvfb, 1280 by 1024), on a display number it picks itself;
// stopped when it goes out of scope. Name() is empty when no server could be started.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace test {

class VirtualXServer {
public:
    VirtualXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        char number[16] = {};
        size_t length = 0;
        pollfd wait = {fds[0], POLLIN, 0};
        while (pid_ && length + 1 < sizeof number && poll(&wait, 1, 10000) == 1) {
            ssize_t got = read(fds[0], number + length, 1);
            if (got != 1 || number[length] == '\n') break;
            ++length;
        }
        close(fds[0]);
        if (length > 0) name_ = std::string(":") + std::string(number, length);
    }
    ~VirtualXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Empty when the server could not be started.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace test
