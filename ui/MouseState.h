#pragma once
// The mouse as every input frame hands it to buttons, hot zones and screens: built afresh from
// TInput (engine/Input.h) in the poll of that frame. A frame fills the fields its receivers read
// and leaves the others 0 (the credits and the splash screens leave the inside flag 0, only the
// shuffle screen fills the previous pointer).
#include <cstdint>

class TApplication;

struct TMouseState {
    int32_t x;             // pointer, 0..1023
    int32_t y;             // pointer, 0..767
    int32_t inside;        // 1 while the unclamped pointer lies in the client area
    int32_t leftHeld;      // the left button is down now
    int32_t leftClicked;   // the left button went up in this poll
    int32_t leftPressed;   // the left button went down in this poll
    int32_t prevX;         // the pointer of the previous poll
    int32_t prevY;
    TApplication* application;  // handed on to every widget callback
};
