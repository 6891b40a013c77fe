/*
 * Raises SIGINT and SIGTERM in the test process itself and checks that each becomes one close
 * event, ahead of a window event queued later. The handlers must be in place before the first
 * raise, since either signal ends the process by default.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {

std::vector<TWindowEventKind> g_events;
void Collect(const TWindowEvent& event) { g_events.push_back(event.kind); }

TEST(CloseSignalsTest, InterruptAndTerminateArriveAsOneCloseEachAtTheNextDrain) {
    InstallCloseSignals();
    HeadlessResetWindowEvents();
    for (int signal : {SIGINT, SIGTERM}) {
        g_events.clear();
        raise(signal);
        raise(signal);  // a second signal before the drain is the same request
        HeadlessPushWindowEvent(TWindowEvent{kWindowEventFocusLost, 0});
        DrainWindowEvents(Collect);
        EXPECT_EQ(g_events, (std::vector<TWindowEventKind>{kWindowEventClose, kWindowEventFocusLost})) << signal;
        g_events.clear();
        // Nothing new was raised, so the first drain must have used up the request.
        DrainWindowEvents(Collect);
        EXPECT_TRUE(g_events.empty()) << signal;
    }
    HeadlessResetWindowEvents();
}

}  // namespace
