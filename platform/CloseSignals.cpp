#include <csignal>

#include "platform/Window.h"

namespace {
volatile sig_atomic_t g_closeSignal = 0;

void OnCloseSignal(int) { g_closeSignal = 1; }
}  // namespace

void InstallCloseSignals() {
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress sees EINTR and retries on its own.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal() {
    if (!g_closeSignal) return false;
    g_closeSignal = 0;
    return true;
}

bool IsScreenSaverRunning() { return false; }
