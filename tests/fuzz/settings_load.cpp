// Feeds arbitrary bytes to the settings reader as the text of "settings.xml": it must either
// refuse the text or give values, and never read outside it.
#include <cstdint>
#include <string>

#include "screens/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TSettingsValues values;
    if (!TSettings::Parse(text.c_str(), "fuzz", &values)) {
        // A refused text leaves the defaults.
        const TSettingsValues defaults;
        if (values.musicOn != defaults.musicOn || values.musicVolume != defaults.musicVolume ||
            values.sfxOn != defaults.sfxOn || values.sfxVolume != defaults.sfxVolume ||
            values.fullScreen != defaults.fullScreen)
            __builtin_trap();
    }
    ParseSettingsNumber(text.c_str());
    return 0;
}
