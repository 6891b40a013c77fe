#pragma once
// The per-profile settings file "settings.xml" in the current profile's folder: music and sound
// effects on or off with their volumes, and full screen on or off. XML without a declaration:
//   <settings><music enabled="1" volume="10000"/><sfx enabled="1" volume="10000"/>
//   <fullscreen enabled="1"/></settings>
// Read when the splash screen starts the services and whenever a profile is accepted; written by
// the options screen and the in-game menu, through a temporary file renamed over the old one.
// Main thread only.
#include <cstddef>
#include <cstdint>

constexpr int32_t kFullVolume = 10000;

struct TSettingsValues {
    int32_t musicOn = 1;
    int32_t musicVolume = kFullVolume;  // passed on as read, without clamping
    int32_t sfxOn = 1;
    int32_t sfxVolume = kFullVolume;
    int32_t fullScreen = 1;
};

class TSettings {
public:
    // Reads the file (the defaults where it is missing, refused or silent) and applies it: the
    // sound system at once, and the display mode, also when none was set before. Full screen is
    // forced when a 1024 by 768 window does not fit the work area.
    static void Load();
    // Writes the sound system's state and the display mode. A failed write is logged and the
    // old file kept.
    static bool Save();

    // The values of a document's text over the defaults. A text that is not XML, or whose root is
    // not "settings", is refused (false, with one log line naming `name`); an element or
    // attribute that is missing keeps its default.
    static bool Parse(const char* text, const char* name, TSettingsValues* values);
    // The file's values; a missing file gives the defaults without a log line.
    static bool Read(const char* path, TSettingsValues* values);
    static bool Write(const char* path, const TSettingsValues& values);
    // "<current profile folder>/settings.xml"; false (empty) when it does not fit.
    static bool GetPath(char* out, size_t capacity);
};

// Attribute numbers: leading blanks, an optional sign, the leading digits; 0 without digits.
// Beyond the int32 range the nearest end of it.
int32_t ParseSettingsNumber(const char* text);

// Switches the video mode when the request differs from the windowed flag. The options screen and
// the in-game menu use this form; the start-up form also sets a mode when none was set before.
void ApplyDisplayMode(int32_t fullScreen);
void ApplyStartupDisplayMode(int32_t fullScreen);
