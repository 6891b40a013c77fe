/*
 * Checks that the virtual clock moves its millisecond counters and UTC time together and reports
 * each move to a hook, then that the system clock really waits. Each test sets the clock it needs
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"

namespace {
const TUtcTime kNewYearsEve{2026, 12, 31, 23, 59, 58, 500};

TUtcTime Utc() {
    TUtcTime t{};
    GetSystemUtcTime(&t);
    return t;
}
}  // namespace

// The millisecond counters wrap at 32 bits; the UTC time must run on across the wrap, and the
// day, month and year roll over with it.
TEST(Clock, VirtualTimeRunsOnAcrossTheCounterWrap) {
    struct Case { const char* name; uint32_t advance; uint32_t ms; TUtcTime utc; };
    const Case kCases[] = {
        {"before the wrap", 1000, 0xFFFFFBE8u, {2026, 12, 31, 23, 59, 59, 500}},
        {"past the wrap and midnight", 1500, 452u, {2027, 1, 1, 0, 0, 1, 0}},
        {"a day later", 86400000u, 86400452u, {2027, 1, 2, 0, 0, 1, 0}},
    };
    // The advances add up: 1000 and 1500 make 2500 ms, which is 452 past the wrap, and
    // 23:59:58.500 becomes 00:00:01.000 on the next day.
    UseVirtualClock(0xFFFFF800u, kNewYearsEve);   // 2,048 ms before the wrap
    for (const Case& c : kCases) {
        AdvanceVirtualClock(c.advance);
        EXPECT_EQ(TimeGetTime(), c.ms) << c.name;
        EXPECT_EQ(GetTickCount(), c.ms) << c.name;
        const TUtcTime t = Utc();
        EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}),
                  std::vector<int>({c.utc.year, c.utc.month, c.utc.day, c.utc.hour, c.utc.minute, c.utc.second,
                                    c.utc.millisecond}))
            << c.name;
    }
}

TEST(Clock, VirtualSleepAdvancesAndCallsTheHook) {
    UseVirtualClock(100, kNewYearsEve);
    std::vector<uint32_t> seen;
    SetVirtualClockHook([](uint32_t now, void* user) { static_cast<std::vector<uint32_t>*>(user)->push_back(now); },
                        &seen);
    SleepMilliseconds(40);
    // A sleep of 0 leaves the time at 140 but still calls the hook, hence the repeated entry.
    SleepMilliseconds(0);
    AdvanceVirtualClock(5);
    EXPECT_EQ(TimeGetTime(), 145u);
    EXPECT_EQ(seen, (std::vector<uint32_t>{140, 140, 145}));
    UseSystemClock();
    EXPECT_FALSE(IsVirtualClock());
    const uint32_t start = TimeGetTime();
    SleepMilliseconds(20);
    // Unsigned subtraction gives the right elapsed time even if the counter wraps in between.
    EXPECT_GE(TimeGetTime() - start, 20u) << "a real sleep waits at least its time";
    EXPECT_LT(TimeGetTime() - start, 5000u);
}
