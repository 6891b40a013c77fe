#pragma once
// Small services shared by several screens.

// Copies the terminated UTF-16 text src into dst, which holds capacity units (at least 1).
// Returns the units copied, not counting the terminator.
int CopyWideString(char16_t* dst, int capacity, const char16_t* src);
