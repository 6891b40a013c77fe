#pragma once
// The placeholder archive's pictures, one animation id at a time (what "animinfo.inf" and
// "trd.pak" hold for the id), for tests that compose frames from a few of them.
#include "tools/data/ArchiveEncoder.h"

TArchiveAnimation PlaceholderAnimation(int id);
