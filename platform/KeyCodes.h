#pragma once
// The game's key codes: the 256 scan-code-style codes of the classic PC keyboard interface
// (set-1 scan codes, with 0x80 added for the extended keys). The input reports every key under
// these codes; a backend turns its own key numbering into them through the tables here.
#include <cstdint>

constexpr int kKeyCodeCount = 256;

// The codes the game reads.
constexpr int kKeyEscape = 0x01;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeySpace = 0x39;
constexpr int kKeyNumpad4 = 0x4B;
constexpr int kKeyNumpad6 = 0x4D;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;

// USB HID keyboard usages (page 7) numbered 0..kUsbKeyUsageCount-1 are what SDL's scancodes
// are; usages of no standard key give 0.
constexpr int kUsbKeyUsageCount = 0xE8;
int KeyCodeFromUsbUsage(int usage);
