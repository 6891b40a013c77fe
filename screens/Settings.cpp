/*
 * Carries the player's settings between an XML file in the current profile's folder and the
 * running engine. Load starts from default values, lets the file replace those it names, and
 * applies the result to the sound system and the display. Save goes the other way and collects the
 * values from the engine itself. The current profile therefore has to be chosen before either is
 * called.
 */
#include "screens/Settings.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/Folders.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/ProcessFlags.h"
#include "core/XmlFile.h"
#include "engine/SoundSystem.h"
#include "engine/Video.h"
#include "platform/Files.h"

namespace {
// A missing element or attribute leaves the value as it was, but an attribute without a number in
// it sets 0.
void ReadAttribute(const TiXmlElement* element, const char* name, int32_t* value) {
    if (!element) return;
    if (const char* text = element->Attribute(name)) *value = ParseSettingsNumber(text);
}

// Any nonzero enabled is written as 1. A null volume leaves that attribute out, as for fullscreen.
// The root takes ownership of the new element.
void AddElement(TiXmlElement* root, const char* name, int32_t enabled, const int32_t* volume) {
    TiXmlElement* element = new TiXmlElement(name);
    element->SetAttribute("enabled", enabled ? 1 : 0);
    if (volume) element->SetAttribute("volume", *volume);
    root->LinkEndChild(element);
}
}  // namespace

// Reads leading digits and ignores what follows: " -12px" gives -12 and "x5" gives 0. The text
// must not be null.
int32_t ParseSettingsNumber(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    // Takes one sign at most; in "+-5" the second sign ends the number at once, giving 0.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Capping at every digit keeps a long number from overflowing 64 bits. The cap is one
        // above INT32_MAX so that -2147483648 can still be reached; "9999999999" ends as
        // 2147483647.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

// Both failures return before a value is written, so the caller's values stay whole.
bool TSettings::Parse(const char* text, const char* name, TSettingsValues* values) {
    TiXmlDocument document;
    if (!ParseXml(&document, text, strlen(text), TIXML_ENCODING_UTF8)) {
        WriteLog("The settings file %s is not XML; the defaults are used", name);
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "settings") {
        WriteLog("The settings file %s has no settings element; the defaults are used", name);
        return false;
    }
    const TiXmlElement* music = root->FirstChildElement("music");
    const TiXmlElement* sfx = root->FirstChildElement("sfx");
    ReadAttribute(music, "enabled", &values->musicOn);
    ReadAttribute(music, "volume", &values->musicVolume);
    ReadAttribute(sfx, "enabled", &values->sfxOn);
    ReadAttribute(sfx, "volume", &values->sfxVolume);
    ReadAttribute(root->FirstChildElement("fullscreen"), "enabled", &values->fullScreen);
    return true;
}

bool TSettings::Read(const char* path, TSettingsValues* values) {
    std::vector<uint8_t> bytes;
    if (IsFolder(path) || !ReadWholeFile(path, &bytes)) return false;
    // The text ends at a zero byte, as TinyXML reads a file.
    const std::string text(bytes.begin(), bytes.end());
    // Starts from the caller's values, so whatever the file does not name keeps its default, and
    // the caller sees a change only after a successful parse.
    TSettingsValues read = *values;
    if (!Parse(text.c_str(), path, &read)) return false;
    *values = read;
    return true;
}

bool TSettings::Write(const char* path, const TSettingsValues& values) {
    TiXmlDocument document;
    TiXmlElement* root = new TiXmlElement("settings");
    // The document owns the root from here on and frees the whole tree when it goes out of scope.
    document.LinkEndChild(root);
    AddElement(root, "music", values.musicOn, &values.musicVolume);
    AddElement(root, "sfx", values.sfxOn, &values.sfxVolume);
    AddElement(root, "fullscreen", values.fullScreen, nullptr);
    TiXmlPrinter printer;
    document.Accept(&printer);
    const std::string& text = printer.Str();
    if (WriteFileAtomically(path, text.data(), text.size())) return true;
    WriteLog("Could not write %s; the settings file stays as it was", path);
    return false;
}

bool TSettings::GetPath(char* out, size_t capacity) {
    return JoinPath(out, capacity, TProfiles::GetCurrentFolder(), "settings.xml");
}

void TSettings::Load() {
    TSettingsValues values;
    char path[kFolderPathBytes];
    // If the path does not fit or the file cannot be used, the defaults stay in values and are
    // applied below all the same.
    if (GetPath(path, sizeof path)) Read(path, &values);
    // The file stores "on" while the sound system takes "mute", so the flag is turned round:
    // musicOn 1 becomes mute 0. Save turns it back.
    TSoundSystem::SetMusicMute(values.musicOn == 0 ? 1 : 0);
    TSoundSystem::SetEffectsMute(values.sfxOn == 0 ? 1 : 0);
    TSoundSystem::SetMusicVolume(values.musicVolume);
    TSoundSystem::SetEffectsVolume(values.sfxVolume);
    // Where the game cannot run windowed, full screen is forced whatever the file says.
    const int32_t fullScreen = CanRunWindowed() ? (values.fullScreen != 0 ? 1 : 0) : 1;
    ApplyStartupDisplayMode(fullScreen);
}

bool TSettings::Save() {
    TSettingsValues values;
    values.musicOn = TSoundSystem::GetMusicMute() ? 0 : 1;
    values.musicVolume = TSoundSystem::GetMusicVolume();
    values.sfxOn = TSoundSystem::GetEffectsMute() ? 0 : 1;
    values.sfxVolume = TSoundSystem::GetEffectsVolume();
    // Taken from the mode actually in force, which may differ from the one last asked for.
    values.fullScreen = GetWindowedFlag() == 0 ? 1 : 0;
    char path[kFolderPathBytes];
    if (!GetPath(path, sizeof path)) {
        WriteLog("The settings path in %s is too long; nothing is written", TProfiles::GetCurrentFolder());
        return false;
    }
    return Write(path, values);
}

namespace {
// The video device sets the windowed flag itself, also when a full screen it cannot set leaves
// the game windowed.
void SetMode(int32_t windowed) {
    // The running video is shut down before the other mode is set on the same window.
    TVideo::Shutdown(0);
    TVideo::SetDisplayMode(GetMainWindowRef(), windowed ? kVideoWindowed : kVideoFullScreen);
}
}  // namespace

void ApplyDisplayMode(int32_t fullScreen) {
    const int32_t windowed = fullScreen == 0 ? 1 : 0;
    // An unchanged mode is left alone, which spares a shutdown: fullScreen 1 with a windowed flag
    // of 0 does nothing.
    if (windowed != GetWindowedFlag()) SetMode(windowed);
}

void ApplyStartupDisplayMode(int32_t fullScreen) {
    const int32_t windowed = fullScreen == 0 ? 1 : 0;
    // kNone means that no video mode is set yet, so the first call always sets one.
    if (GetWindowedFlag() == kNone || windowed != GetWindowedFlag()) SetMode(windowed);
}
