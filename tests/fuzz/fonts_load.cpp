// Feeds arbitrary bytes to the font description reader as "fonts.xml", with the system's DejaVu
// files as the font folder: the reader either makes every font or names what is wrong, and the
// fonts it made are freed again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Fonts.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        const std::string folder = fuzz::Folder().path;
        std::error_code error;
        std::filesystem::create_directory_symlink("/usr/share/fonts/truetype/dejavu", folder + "/GameData/Fonts", error);
        ready = true;
    }
    if (size > 65536) return 0;
    const std::string error = TFonts::ReadDescription(data, size);
    if (error.empty()) {
        for (int font = 0; font < kFontCount; ++font)
            if (TFonts::GetMetrics(font).height < 0) abort();
    }
    TFonts::Free();
    return 0;
}
