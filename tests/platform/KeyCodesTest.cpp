/*
 * Checks two input conversions: USB keyboard usages to the game's key codes, and window points to
 * points in the game's picture. A table fixes the codes of chosen keys, and a sweep over the
 * usages then looks for missing and shared ones. Points in the bands around the picture must come
 * out beyond its edges and not be clamped to them.
 */
#include <gtest/gtest.h>

#include "platform/InputDevice.h"
#include "platform/KeyCodes.h"

namespace {

TEST(KeyCodesTest, UsbUsagesGiveTheGamesKeyCodes) {
    struct Case {
        const char* name;
        int usage;
        int code;
    };
    // A usage below 0 or at the table's size gives 0, the same answer as no key, so 0 cannot stand
    // for a real key.
    static const Case kCases[] = {
        {"escape", 0x29, kKeyEscape},    {"enter", 0x28, kKeyEnter},        {"space", 0x2C, kKeySpace},
        {"left", 0x50, kKeyLeft},        {"right", 0x4F, kKeyRight},        {"keypad 4", 0x5C, kKeyNumpad4},
        {"keypad 6", 0x5E, kKeyNumpad6}, {"A", 0x04, 0x1E},                 {"Z", 0x1D, 0x2C},
        {"1", 0x1E, 0x02},               {"0", 0x27, 0x0B},                 {"F1", 0x3A, 0x3B},
        {"F10", 0x43, 0x44},             {"F11", 0x44, 0x57},               {"F12", 0x45, 0x58},
        {"backspace", 0x2A, 0x0E},       {"tab", 0x2B, 0x0F},               {"up", 0x52, 0xC8},
        {"down", 0x51, 0xD0},            {"keypad enter", 0x58, 0x9C},      {"keypad /", 0x54, 0xB5},
        {"left ctrl", 0xE0, 0x1D},       {"right ctrl", 0xE4, 0x9D},        {"left shift", 0xE1, 0x2A},
        {"right shift", 0xE5, 0x36},     {"left alt", 0xE2, 0x38},          {"right alt", 0xE6, 0xB8},
        {"delete", 0x4C, 0xD3},          {"insert", 0x49, 0xD2},            {"ISO extra key", 0x64, 0x56},
        {"no key", 0x00, 0},             {"past the table", kUsbKeyUsageCount, 0}, {"negative", -1, 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(KeyCodeFromUsbUsage(c.usage), c.code) << c.name;
}

TEST(KeyCodesTest, EveryStandardKeyHasACodeOfItsOwn) {
    // Letters, digits, the main block, F1..F12, the editing and arrow keys, the keypad and the
    // modifiers: usages 0x04..0x65 and 0xE0..0xE7.
    int owner[kKeyCodeCount] = {};
    // The owner array keeps the first usage seen for each code, with 0 for a free one. That works
    // because the sweep starts at 4, so no usage in it is 0.
    for (int usage = 0x04; usage < kUsbKeyUsageCount; ++usage) {
        // Usages from 0x66 to 0xDF may have no code, but one that has a code must still not share
        // it.
        bool standard = usage <= 0x65 || usage >= 0xE0;
        int code = KeyCodeFromUsbUsage(usage);
        if (standard) {
            EXPECT_NE(code, 0) << "usage " << usage;
        }
        // Unmapped usages all give 0 and would otherwise be reported as sharing a code.
        if (code == 0) continue;
        EXPECT_LT(code, kKeyCodeCount);
        // The ISO key beside Enter (non-US #) is the ANSI backslash key's position.
        if (owner[code] != 0 && !(owner[code] == 0x31 && usage == 0x32))
            ADD_FAILURE() << "usages " << owner[code] << " and " << usage << " share code " << code;
        // The first owner stays, so after 0x31 and 0x32 share a code, a third usage with it is
        // still reported.
        if (owner[code] == 0) owner[code] = usage;
    }
}

TEST(InputMappingTest, WindowPointsMapThroughThePicturePlacement) {
    struct Case {
        const char* name;
        int wx, wy, px, py;
        float scale;
        int gx, gy;
    };
    // The offset is taken off first, then the result is divided by the scale and rounded down. At
    // x 239, -1 / 1.40625 is -0.71 and gives -1; cutting off the fraction would give 0, a point
    // inside the picture. At x 1679, 1439 / 1.40625 is 1023.3 and gives 1023, the last column.
    static const Case kCases[] = {
        {"windowed: unchanged", 300, 200, 0, 0, 1.0f, 300, 200},
        {"windowed: left of the window", -7, 10, 0, 0, 1.0f, -7, 10},
        // 1920x1080 screen, the picture scaled by 1.40625 to 1440x1080 from x 240.
        {"full screen: picture corner", 240, 0, 240, 0, 1.40625f, 0, 0},
        {"full screen: centre", 960, 540, 240, 0, 1.40625f, 512, 384},
        {"full screen: last pixel", 1679, 1079, 240, 0, 1.40625f, 1023, 767},
        {"full screen: left band", 239, 500, 240, 0, 1.40625f, -1, 355},
        {"full screen: left band edge", 0, 0, 240, 0, 1.40625f, -171, 0},
        {"full screen: right band", 1680, 500, 240, 0, 1.40625f, 1024, 355},
        // 1280x1024: picture 1280x960 from y 32.
        {"full screen: top band", 640, 31, 0, 32, 1.25f, 512, -1},
        {"full screen: bottom band", 640, 992, 0, 32, 1.25f, 512, 768},
        {"no scale counts as 1", 30, 40, 10, 10, 0.0f, 20, 30},
    };
    for (const Case& c : kCases) {
        int32_t gx = 0, gy = 0;
        MapWindowPointToGame(c.wx, c.wy, c.px, c.py, c.scale, &gx, &gy);
        EXPECT_EQ(gx, c.gx) << c.name;
        EXPECT_EQ(gy, c.gy) << c.name;
    }
}

}  // namespace
