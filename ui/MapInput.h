#pragma once
// The camp view's mouse: selects a character, drag-scrolls the camera, picks the selected
// character up on the first move of a press and drops it on a target, which is how every order is
// given. Module statics for the whole run: the block flag (the camp view ignores the mouse while a
// screen fade or a script blocks it; saved with the input states) and the press flag (a left press
// landed on a character and the button is still down). Main thread only.
#include <cstdint>

// What the game view's input frame hands over once a frame, eight int32 in this order.
struct TMapMouseEvent {
    int32_t consumed;      // nonzero: the HUD, the character panel or a world button took the mouse
    int32_t prevX;         // pointer of the previous poll, screen pixels
    int32_t prevY;
    int32_t x;             // pointer now, 0..1023
    int32_t y;             // 0..767
    int32_t leftReleased;  // the left button went up in this poll
    int32_t leftPressed;   // the left button went down in this poll inside the window
    int32_t rightPressed;  // the same for the right button
};
static_assert(sizeof(TMapMouseEvent) == 8 * sizeof(int32_t), "eight 32-bit fields");

// Where a carried character hangs below and right of the pointer, map pixels.
constexpr int32_t kCarryOffsetX = 10;
constexpr int32_t kCarryOffsetY = 50;

class TMapInput {
public:
    // The first rule that applies wins: blocked, end a drag, drag, right-press deselect, drop,
    // carry, the press on a character (pick-up on the first move), a press on the ground or on a
    // character.
    static void HandleMouse(const TMapMouseEvent& e);

    // Ends a carry with an empty order, ends a drag-scroll, forgets the press and ignores the
    // mouse until Unblock.
    static void Block();
    static void Unblock();
    static int32_t IsBlocked();
    // The input states' load puts the saved flag back.
    static void SetBlocked(int32_t flag);

    static int32_t IsPressed();
};

// Forgets a press on a character: the press flag back to 0 (the game view's input enter).
void ClearCharacterPickFlag();
