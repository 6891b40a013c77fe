#pragma once
// Test support. Every test runs in a fresh folder of its own, which is its working folder and
// holds its XDG_DATA_HOME ("xdg") and its lock location ("run"); the folder is removed after the
// test unless QUORVEL_KEEP_TEST_FOLDERS is set.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

const std::string& TestFolder();        // the current test's working folder
std::string BuildDir();                 // the build folder (game, Unpack, GameData)
std::string SourceDir();
std::string AppDataDir();               // the test's XDG_DATA_HOME

// Makes "GameData" in the test's working folder a link to the build's placeholder data.
void LinkGameData();
// Makes the program's data folder ("<XDG_DATA_HOME>/Quorvel/DATA00") a link to the animation
// archive the build made for the tests, with its version file, so the game needs no unpacking.
void LinkArchive();

// Files.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// Makes a folder under the test's folder, starting with the given name, whose absolute path is
// exactly `length` characters (in steps no longer than a file name may be); returns its path.
std::string MakeLongFolder(const std::string& name, size_t length);

// Starts the build's game ("<build>/quorvel") in the test's working folder with the test's
// environment, less the variables whose names start with one of `drop`, plus `extra`
// ("NAME=value"). With an output path, its standard error goes there and its standard output
// nowhere. The process id, or -1.
int SpawnGame(const std::vector<std::string>& extra, const std::vector<std::string>& drop, const std::string& output);

// Writes pixels (0xAARRGGBB words) as a PNG file, for a person to look at.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, bool keepAlpha);

}  // namespace test
