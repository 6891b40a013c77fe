/*
 * Checks that CopyWideString copies at most capacity - 1 units and ends them with a zero, returns
 * how many it copied, and touches nothing outside the capacity.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ImageUtils.h"

TEST(CopyWideString, CopiesWithinTheCapacity) {
    struct Case { const char* name; int capacity; std::u16string src; std::u16string copied; };
    const Case kCases[] = {
        {"capacity one", 1, u"abc", u""},
        {"five units into four", 4, u"abcde", u"abc"},
        {"empty source", 8, u"", u""},
        {"fits", 8, u"abc", u"abc"},
        {"exactly full", 4, u"abc", u"abc"},
    };
    for (const Case& c : kCases) {
        char16_t dst[16];
        // Filler makes a stray write visible; the largest capacity is 8, so dst[c.capacity] stays
        // inside the 16 units.
        for (char16_t& u : dst) u = u'#';
        int n = CopyWideString(dst, c.capacity, c.src.c_str());
        EXPECT_EQ(n, static_cast<int>(c.copied.size())) << c.name;
        EXPECT_EQ(std::u16string(dst), c.copied) << c.name;
        EXPECT_EQ(dst[c.capacity], u'#') << c.name << ": wrote past the capacity";
    }
}

TEST(CopyWideString, NoCapacityWritesNothing) {
    for (int capacity : {0, -1, -100}) {
        char16_t dst[4] = {u'#', u'#', u'#', u'#'};
        // Starting in the middle leaves filler on both sides of the pointer.
        EXPECT_EQ(CopyWideString(dst + 2, capacity, u"abc"), 0) << capacity;
        for (char16_t u : dst) EXPECT_EQ(u, u'#') << capacity;
    }
}
