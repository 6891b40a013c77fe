/*
 * Hands out the addresses of two static pointers, null until stored through.
 */
#include "core/MainWindowRef.h"

namespace {
TPlatformWindow* g_mainWindow = nullptr;
void* g_instance = nullptr;
}  // namespace

TPlatformWindow** GetMainWindowRef() { return &g_mainWindow; }
void** GetInstanceRef() { return &g_instance; }
