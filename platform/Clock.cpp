/*
 * Serves time from one of two sources, the kernel's clocks or a counter in memory, chosen on each
 * call by g_virtual. UseVirtualClock sets the counter and its UTC anchor; afterwards
 * SleepMilliseconds and AdvanceVirtualClock move the counter and then run the hook. The virtual
 * UTC time is never stored but derived from the anchor and the counter's progress. The state is
 * plain globals without locking.
 */
#include "platform/Clock.h"

#include <ctime>
#include <time.h>

namespace {
bool g_virtual = false;
uint32_t g_virtualMs = 0;
uint32_t g_virtualStartMs = 0;
TUtcTime g_virtualUtcStart{};
TVirtualClockHook g_hook = nullptr;
void* g_hookUser = nullptr;

uint32_t MonotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return static_cast<uint32_t>(ms);
}

void BreakDown(time_t seconds, int millisecond, TUtcTime* out) {
    tm parts;
    gmtime_r(&seconds, &parts);
    out->year = parts.tm_year + 1900;
    out->month = parts.tm_mon + 1;
    out->day = parts.tm_mday;
    out->hour = parts.tm_hour;
    out->minute = parts.tm_min;
    out->second = parts.tm_sec;
    out->millisecond = millisecond;
}

void RunHook() {
    if (g_hook) g_hook(g_virtualMs, g_hookUser);
}
}  // namespace

uint32_t TimeGetTime() { return g_virtual ? g_virtualMs : MonotonicMs(); }
uint32_t GetTickCount() { return g_virtual ? g_virtualMs : MonotonicMs(); }

void SleepMilliseconds(uint32_t ms) {
    if (g_virtual) {
        g_virtualMs += ms;
        RunHook();
        return;
    }
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the remaining time in ts, so the next
    // round sleeps only the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void GetSystemUtcTime(TUtcTime* out) {
    if (g_virtual) {
        tm start{};
        start.tm_year = g_virtualUtcStart.year - 1900;
        start.tm_mon = g_virtualUtcStart.month - 1;
        start.tm_mday = g_virtualUtcStart.day;
        start.tm_hour = g_virtualUtcStart.hour;
        start.tm_min = g_virtualUtcStart.minute;
        start.tm_sec = g_virtualUtcStart.second;
        // Unsigned subtraction survives a wrap of the counter: from 4294967000 to 704 gives 1000
        // ms. With a start millisecond of 900 the sum is 1900, so one second carries over and 900
        // remains.
        uint64_t elapsed = static_cast<uint32_t>(g_virtualMs - g_virtualStartMs) + g_virtualUtcStart.millisecond;
        time_t seconds = timegm(&start) + static_cast<time_t>(elapsed / 1000);
        BreakDown(seconds, static_cast<int>(elapsed % 1000), out);
        return;
    }
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    BreakDown(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000L), out);
}

void UseVirtualClock(uint32_t startMs, const TUtcTime& utcStart) {
    g_virtual = true;
    g_virtualMs = startMs;
    g_virtualStartMs = startMs;
    g_virtualUtcStart = utcStart;
}

void AdvanceVirtualClock(uint32_t ms) {
    g_virtualMs += ms;
    RunHook();
}

bool IsVirtualClock() { return g_virtual; }

void UseSystemClock() {
    g_virtual = false;
    g_hook = nullptr;
    g_hookUser = nullptr;
}

void SetVirtualClockHook(TVirtualClockHook hook, void* user) {
    g_hook = hook;
    g_hookUser = user;
}
