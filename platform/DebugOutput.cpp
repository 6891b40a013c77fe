#include "platform/DebugOutput.h"

#include <cstdio>

namespace {
#ifdef NDEBUG
bool g_enabled = false;
#else
bool g_enabled = true;
#endif
}  // namespace

void DebugOutput(const char* text) {
    if (g_enabled) fputs(text, stderr);
}

void EnableDebugOutput(bool enabled) { g_enabled = enabled; }
