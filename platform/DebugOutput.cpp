/*
 * Hands each text to the sink first and then, if enabled, to standard error; the build type
 * decides only the initial setting of g_enabled.
 */
#include "platform/DebugOutput.h"

#include <cstdio>

namespace {
#ifdef NDEBUG
bool g_enabled = false;
#else
bool g_enabled = true;
#endif
TDebugOutputSink g_sink = nullptr;
void* g_sinkUser = nullptr;
}  // namespace

void DebugOutput(const char* text) {
    if (g_sink) g_sink(text, g_sinkUser);
    if (g_enabled) fputs(text, stderr);
}

void SetDebugOutputSink(TDebugOutputSink sink, void* user) {
    g_sink = sink;
    g_sinkUser = user;
}

void EnableDebugOutput(bool enabled) { g_enabled = enabled; }
