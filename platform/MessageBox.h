#pragma once
// Modal message boxes. The SDL backend shows SDL's message box when a display is there and
// otherwise writes the title and text to standard error; the headless backend records them.

enum TMessageBoxIcon { kMessageBoxInformation = 0x40, kMessageBoxError = 0x10, kMessageBoxWarning = 0x30 };

// Title and text are UTF-8.
void ShowMessageBox(const char* text, const char* title, int icon);
