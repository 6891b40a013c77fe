#pragma once
// Controls of the headless display, for tests and tools.
#include <cstdint>
#include <vector>

// The frame shown last (kDisplayWidth x kDisplayHeight, rows packed), empty before the first.
const std::vector<uint32_t>& HeadlessLastFrame();
int HeadlessPresentCount();
bool HeadlessIsFullScreen();
bool HeadlessDisplayIsOpen();
// Makes the next opens, or the next full-screen requests, fail (as a desktop without a usable
// renderer, or one that refuses full screen, would).
void SetHeadlessDisplayFailures(bool failOpen, bool failFullScreen);
// Back to the start: no frame, no presents, windowed, nothing failing.
void ResetHeadlessDisplay();
