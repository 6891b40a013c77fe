#pragma once
// The debugger-output channel. A normal run writes nothing to the terminal; a debug build
// (NDEBUG not defined) or a test (EnableDebugOutput) sends the text to standard error.
void DebugOutput(const char* text);
void EnableDebugOutput(bool enabled);

// For tests: a sink that receives every text passed to DebugOutput, one call per text, whether
// or not standard error gets it. Null removes it.
using TDebugOutputSink = void (*)(const char* text, void* user);
void SetDebugOutputSink(TDebugOutputSink sink, void* user);
