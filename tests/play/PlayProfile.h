#pragma once
// What an earlier run of the game leaves for a play: the program folder with a profile "Ann" in
// slot 0, current.
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace play {

inline std::string ProgramFolder() { return test::AppDataDir() + "/Quorvel"; }
inline std::string ProfileFile(const std::string& name) { return ProgramFolder() + "/0/" + name; }

inline void WriteOneProfile() {
    std::filesystem::create_directories(ProgramFolder());
    test::WriteFile(ProgramFolder() + "/profiles.xml",
                    "<profiles current_slot=\"0\"><profile name=\"Ann\" id=\"0\"/><profile name=\"\" id=\"1\"/>"
                    "<profile name=\"\" id=\"2\"/><profile name=\"\" id=\"3\"/><profile name=\"\" id=\"4\"/>"
                    "<profile name=\"\" id=\"5\"/><profile name=\"\" id=\"6\"/></profiles>");
}

}  // namespace play
