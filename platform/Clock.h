#pragma once
// Millisecond clocks, sleeping and UTC time. Game code reads time only through these calls, so
// that tests can install a virtual clock which advances only when code sleeps or the test says so.
// Both counters are 32-bit and wrap; compare them with wrap-safe differences (now - start < n).
#include <cstdint>

struct TUtcTime {
    int year;         // four digits
    int month;        // 1..12
    int day;          // 1..31
    int hour;         // 0..23
    int minute;       // 0..59
    int second;       // 0..59
    int millisecond;  // 0..999
};

uint32_t TimeGetTime();    // multimedia timer, milliseconds
uint32_t GetTickCount();   // system tick count, milliseconds
void SleepMilliseconds(uint32_t ms);
void GetSystemUtcTime(TUtcTime* out);

// Virtual clock for tests: both counters read the same virtual milliseconds; sleeping advances
// them by the time slept; the UTC time advances with them from the given start.
void UseVirtualClock(uint32_t startMs, const TUtcTime& utcStart);
void AdvanceVirtualClock(uint32_t ms);
bool IsVirtualClock();
void UseSystemClock();

// Optional hook called after every virtual sleep or advance (a test can script events by time).
using TVirtualClockHook = void (*)(uint32_t nowMs, void* user);
void SetVirtualClockHook(TVirtualClockHook hook, void* user);
