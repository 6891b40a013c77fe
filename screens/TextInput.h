#pragma once
// The modal one-line text input (state 24). The window passes it every typed UTF-16 code unit
// while it is the current state; Backspace comes as 8.
class TTextInput {
public:
    static void OnChar(char16_t unit);
};
