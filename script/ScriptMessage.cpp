/*
 * Hands out message serials from 1 upwards, one per call.
 */
#include "script/ScriptMessage.h"

namespace {
int32_t g_serials = 0;
}

int32_t DrawMessageSerial() { return ++g_serials; }
