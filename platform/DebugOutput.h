#pragma once
// The debugger-output channel. A normal run writes nothing to the terminal; a debug build
// (NDEBUG not defined) or a test (EnableDebugOutput) sends the text to standard error.
void DebugOutput(const char* text);
void EnableDebugOutput(bool enabled);
