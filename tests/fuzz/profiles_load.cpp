// Feeds arbitrary bytes to the profiles list reader as "profiles.xml": whatever the file holds,
// the current slot ends up 0..6 or none and every name is a terminated text of at most 15 units.
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "app/Profiles.h"
#include "core/Folders.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {
// The crash reporter's handlers, which the reader installs, would hide a fault from the fuzzer:
// the fuzzer's own are put back after every input.
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_fuzzerHandlers[sizeof kSignals / sizeof kSignals[0]];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        fuzz::Folder();
        for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], nullptr, &g_fuzzerHandlers[i]);
        TProfiles::Init();
        ready = true;
    }
    fuzz::WriteInput(TProfiles::GetProfilesPath(), data, size);
    TProfiles::Load();
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &g_fuzzerHandlers[i], nullptr);
    const int32_t current = TProfiles::GetCurrent();
    if (current != kNoSlot && (current < 0 || current >= kProfileSlots)) abort();
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const char16_t* name = TProfiles::GetName(slot);
        int units = 0;
        while (units < kProfileNameUnits && name[units] != 0) ++units;
        if (units >= kProfileNameUnits) abort();
    }
    return 0;
}
