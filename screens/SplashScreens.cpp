/*
 * Reads a list of splashes from XML and plays them in turn, each centred over a tiled colour with
 * a fade at both ends, then asks for StateLoading. Enter starts the engine's services, loads the
 * list and caches the animations; each Frame call advances the current splash by one step, and
 * OnPress skips by moving the step counter to the end. They share g_splash, where playIndex
 * selects the splash and t is its frame, with -1 meaning not yet started. Enter and Leave must be
 * paired, because the player's music settings are set aside in one and restored in the other.
 */
#include "screens/SplashScreens.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/Folders.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/XmlFile.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/ImageUtils.h"
#include "engine/Music.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "platform/Files.h"
#include "screens/CampMap.h"
#include "screens/GameScreen.h"
#include "screens/Settings.h"
#include "ui/Button.h"

namespace {
// Turns the file's seconds into steps of t, which advances by one for each call of Frame.
constexpr int32_t kFramesPerSecond = 25;
constexpr float kDefaultFadeSeconds = 0.5f;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// 64 tiles of 16 pixels across and 48 down cover 1024 by 768.
constexpr int32_t kTile = 16, kTilesAcross = 64, kTilesDown = 48;

struct TSplashName {
    const char* name;
    int32_t animation;
};
// The row's position matters as well as its number: FindSplashPlaylist adds the row index to the
// first intro playlist, so Intro_04 gets the first playlist plus 3. Reordering the rows would
// change the music.
const TSplashName kSplashNames[kSplashNameCount] = {
    {"Intro_01", 979}, {"Intro_02", 978}, {"Intro_03", 974}, {"Intro_04", 977}, {"Intro_05", 970},
    {"Intro_06", 971}, {"Intro_07", 972}, {"Intro_08", 973}, {"Intro_09", 975}, {"Intro_10", 976},
};

struct TSplashRecord {
    TSplash splashes[kMaxSplashes] = {};
    // Only the first count entries of splashes are valid; later ones may hold leftovers of a
    // refused element.
    int32_t count = 0;
    int32_t playIndex = 0;
    int32_t t = -1;           // frame of the current splash, -1 before it starts
    int32_t overlayAlpha = 0;
    TSprite sprite;
    int32_t spriteX = 0, spriteY = 0;
    TPicture background;
    TPicture overlay;
    TRenderList list;
    int32_t savedMusicMute = 0;
    int32_t savedMusicVolume = 0;
};
TSplashRecord g_splash;

// Seconds as a decimal number: false for anything else, a negative value or more than an hour.
bool ParseSeconds(const char* text, float* seconds) {
    char* end = nullptr;
    const double value = strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Blanks after the number are accepted, other text is not: "1.5 " passes and "1.5s" fails. NaN
    // needs its own test because each comparison with it is false; infinity fails the upper limit.
    if (*end != 0 || std::isnan(value) || value < 0.0 || value > kSplashMaxSeconds) return false;
    *seconds = static_cast<float>(value);
    return true;
}

// The animation's length in frames, from the index's durations (the archive is not open yet).
int32_t AnimationLength(int32_t animation) {
    const TAnimInfo* info = GetAnimInfo(animation);
    int64_t total = 0;
    // An animation without index data or durations gives length 0. The sum runs in 64 bits and is
    // cut to the int32 range on return.
    for (int32_t f = 0; info && info->durations && f < info->frameCount; ++f) total += info->durations[f];
    return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
}

// Reads one Splash element; false (with a log line) when it is refused.
bool ReadSplash(const TiXmlElement* element, const char* name, TSplash* splash) {
    const char* frames = element->Attribute("frames");
    splash->animation = frames ? FindSplashAnimation(frames) : kNone;
    if (splash->animation == kNone) {
        WriteLog("%s: a splash names no known intro (\"%s\"); it is left out", name, frames ? frames : "");
        return false;
    }
    splash->skippable = 1;
    // A missing attribute leaves the splash skippable, but one that is present must read exactly
    // "true"; "1" or "True" makes it unskippable.
    if (const char* skip = element->Attribute("isSkipable")) splash->skippable = strcmp(skip, "true") == 0 ? 1 : 0;

    float fadeSeconds = kDefaultFadeSeconds;
    const char* fadeText = element->Attribute("fadetime");
    if (fadeText && !ParseSeconds(fadeText, &fadeSeconds)) {
        WriteLog("%s: the splash %s has the fade time \"%s\"; it is left out", name, frames, fadeText);
        return false;
    }
    // Fractions are dropped: the default half second gives 12 frames, not 12.5.
    splash->fade = static_cast<int32_t>(fadeSeconds * kFramesPerSecond);
    if (const char* waitText = element->Attribute("waittime")) {
        float waitSeconds = 0.0f;
        if (!ParseSeconds(waitText, &waitSeconds)) {
            WriteLog("%s: the splash %s has the wait time \"%s\"; it is left out", name, frames, waitText);
            return false;
        }
        // The fade is taken off the total: 4 seconds with the default fade end at frame 100 - 12 =
        // 88. The fade-out lies inside that end, from frame 76 on.
        splash->end = static_cast<int32_t>(waitSeconds * kFramesPerSecond - static_cast<float>(splash->fade));
    } else {
        splash->end = AnimationLength(splash->animation) - splash->fade;
    }
    // A splash too short for its fade gets none. An animation of length 0 with the default fade
    // has end -12, so it loses the fade and finishes on the first frame it is shown.
    if (splash->end < splash->fade) splash->fade = 0;

    splash->colour = kOpaqueBlack;
    if (const char* colour = element->Attribute("colour")) {
        char* end = nullptr;
        const unsigned long value = strtoul(colour, &end, 16);
        // The text is read as hexadecimal; one without any digits keeps opaque black.
        if (end != colour) splash->colour = static_cast<uint32_t>(value);
    }
    splash->playlist = kNone;
    if (const char* sound = element->Attribute("sound")) {
        splash->playlist = FindSplashPlaylist(sound);
        // An unknown track is only logged: the splash is still shown and leaves the music as it
        // is.
        if (splash->playlist == kNone) WriteLog("%s: the splash %s names no known intro track (\"%s\")", name, frames, sound);
    }
    return true;
}

void StartSplash(TSplash& s) {
    TSplashRecord& r = g_splash;
    r.sprite.Bind(s.animation, 1, nullptr, 0);
    // The alpha is forced to full, so a colour written with six digits still gives a solid
    // background.
    r.background.Fill(s.colour | kOpaqueBlack);
    r.t = 0;
    const int32_t w = CurrentFrameWidth(&r.sprite), h = CurrentFrameHeight(&r.sprite);
    const TSurface* surface = r.sprite.GetSurface();
    // Half the free space on each side, shifted by the surface's hot point: a picture 200 pixels
    // narrower than the screen starts from 100. This is worked out once, from the first frame, so
    // later frames of another size keep the position.
    r.spriteX = (kFrameWidth - w) / 2 + (surface ? surface->hotX : 0);
    r.spriteY = (kFrameHeight - h) / 2 + (surface ? surface->hotY : 0);
    if (s.playlist != kNone) TMusic::SwitchTo(s.playlist);
}
}  // namespace

int32_t FindSplashAnimation(const char* name) {
    for (const TSplashName& s : kSplashNames)
        if (strcmp(s.name, name) == 0) return s.animation;
    return kNone;
}

int32_t FindSplashPlaylist(const char* name) {
    for (int32_t i = 0; i < kSplashNameCount; ++i)
        if (strcmp(kSplashNames[i].name, name) == 0) return i + kSplashFirstIntroPlaylist;
    return kNone;
}

// Gives 255 for fully covered down to -1 for no overlay. With fade 12 and end 88, frame 0 gives
// 255, frame 6 gives 127, frames 12 to 76 give -1, frame 82 gives 127 and frame 88 gives 255.
// Where the two fades overlap, the fade-in wins.
int32_t SplashOverlayAlpha(const TSplash& s, int32_t t) {
    if (s.fade <= 0) return -1;
    int64_t alpha = -1;
    if (t < s.fade) {
        alpha = static_cast<int64_t>(s.fade - t) * 255 / s.fade;
    } else if (t > s.end - s.fade) {
        alpha = (static_cast<int64_t>(t) - (s.end - s.fade)) * 255 / s.fade;
    }
    // The frame after a skip lies past the end of the fade-out.
    return alpha > 255 ? 255 : static_cast<int32_t>(alpha);
}

void TSplashScreens::Parse(const char* text, const char* name) {
    TSplashRecord& r = g_splash;
    // The old list is dropped before anything can fail, so a refused text leaves no splashes and
    // Frame goes straight on to loading.
    r.count = 0;
    r.playIndex = 0;
    r.t = -1;
    TiXmlDocument document;
    if (!ParseXml(&document, text, strlen(text), TIXML_ENCODING_UTF8)) {
        WriteLog("The splash file %s is not XML; no splash is shown", name);
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "SplashScreens") {
        WriteLog("The splash file %s has no SplashScreens element; no splash is shown", name);
        return;
    }
    for (const TiXmlNode* node = root->FirstChild(); node && node->ToElement(); node = node->NextSibling()) {
        const TiXmlElement* element = node->ToElement();
        if (element->ValueStr() != "Splash") continue;
        if (r.count >= kMaxSplashes) {
            WriteLog("%s: more than %d splashes; the rest are left out", name, kMaxSplashes);
            break;
        }
        // The element is read into the next free slot, and the count grows only on success; a
        // refused one is overwritten by its successor. ReadSplash therefore has to set each field
        // of a splash it accepts.
        if (ReadSplash(element, name, &r.splashes[r.count])) ++r.count;
    }
}

void TSplashScreens::Load() {
    g_splash.count = 0;
    g_splash.playIndex = 0;
    g_splash.t = -1;
    char path[kFolderPathBytes];
    std::vector<uint8_t> bytes;
    if (!JoinPath(path, sizeof path, GetWorkingFolder(), "GameData/SplashScreens.xml")) return;
    if (IsFolder(path) || !ReadWholeFile(path, &bytes)) return;
    // The copy into a string supplies the terminating zero that Parse relies on for strlen.
    const std::string text(bytes.begin(), bytes.end());
    Parse(text.c_str(), path);
}

void TSplashScreens::Enter(TApplication*) {
    TSplashRecord& r = g_splash;
    TFonts::Load();
    // The sound system comes up before the effects, the music and the settings, since
    // TSettings::Load applies the stored volumes to it. That load in turn must precede the saving
    // of mute and volume below, or the defaults would be saved instead of the player's choice.
    TSoundSystem::Init(*GetMainWindowRef());
    RegisterAllSfx();
    TMusic::Init();
    TCursors::Init();
    TCursors::SetCurrent(kCursorPointer);
    TSettings::Load();
    Load();
    TCampMap::Init(kCampMapWidth, kCampMapHeight);
    r.background.Create(kTile, kTile, kTilesAcross, kTilesDown);
    r.overlay.Create(kTile, kTile, kTilesAcross, kTilesDown);
    OpenAnimationPak();
    // The whole table is cached, whether or not the file names each intro, so Leave can release by
    // the same table. The sound system is updated between the loads to keep it served meanwhile.
    for (const TSplashName& s : kSplashNames) {
        CacheAnimationData(s.animation);
        TSoundSystem::Update(nullptr);
    }
    // The splashes play their music at full volume whatever the player chose.
    r.savedMusicMute = TSoundSystem::GetMusicMute();
    r.savedMusicVolume = TSoundSystem::GetMusicVolume();
    TSoundSystem::SetMusicMute(0);
    TSoundSystem::SetMusicVolume(kFullVolume);
}

void TSplashScreens::Frame(TApplication* application) {
    TSplashRecord& r = g_splash;
    // Also the way out for an empty list: the next state is requested on the first call and
    // nothing is drawn.
    if (r.playIndex >= r.count) {
        application->SetNextState(StateLoading);
        return;
    }
    TSplash& s = r.splashes[r.playIndex];
    r.list.Clear();
    // The first call for a splash shows frame 0 without a tick; the following calls advance the
    // counter and the sprite together.
    if (r.t < 0) {
        StartSplash(s);
    } else {
        ++r.t;
        r.sprite.Tick();
    }
    r.background.DrawTiled(&r.list);
    r.list.BeginGroup();
    r.list.AddSprite(&r.sprite, r.spriteX, r.spriteY, 0);
    r.list.EndGroup();
    const int32_t alpha = SplashOverlayAlpha(s, r.t);
    r.overlayAlpha = alpha < 0 ? 0 : alpha;
    if (alpha >= 0) {
        r.overlay.Fill((static_cast<uint32_t>(alpha) << 24) | s.colour);
        r.overlay.DrawTiled(&r.list);
    }
    // The last frame is still drawn below. Setting t to -1 makes the next call start the following
    // splash.
    if (r.t >= s.end) {
        if (s.playlist != kNone) TMusic::Stop(s.playlist);
        ++r.playIndex;
        r.t = -1;
    }
    TCursors::Apply();
    DrawRenderList(&r.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
    TSoundSystem::Update(nullptr);
    // Released only after drawing, because the render list was given this sprite's address.
    if (r.t < 0) r.sprite.Release();
}

void TSplashScreens::Leave(TApplication*) {
    TSplashRecord& r = g_splash;
    r.sprite.Release();
    r.background.Free();
    r.overlay.Free();
    for (const TSplashName& s : kSplashNames) UncacheAnimationData(s.animation);
    // The values come from Enter; without it they would be the record's zeros, and the music would
    // be left at volume 0.
    TSoundSystem::SetMusicMute(r.savedMusicMute);
    TSoundSystem::SetMusicVolume(r.savedMusicVolume);
}

void TSplashScreens::OnPress(const TMouseState& mouse) {
    TSplashRecord& r = g_splash;
    if (!mouse.leftPressed || r.playIndex >= r.count) return;
    const TSplash& s = r.splashes[r.playIndex];
    // The next Frame steps to end + 1, where the overlay's alpha is capped at 255, and then
    // finishes the splash. The comparison keeps a second press from setting the counter back.
    if (s.skippable && r.t < s.end) r.t = s.end;
}

int32_t TSplashScreens::GetCount() { return g_splash.count; }
const TSplash* TSplashScreens::GetSplash(int32_t i) {
    // The pointer leads into the shared record, so the next Parse may overwrite what it shows.
    return i >= 0 && i < g_splash.count ? &g_splash.splashes[i] : nullptr;
}
int32_t TSplashScreens::GetPlayIndex() { return g_splash.playIndex; }
int32_t TSplashScreens::GetFrameCounter() { return g_splash.t; }
int32_t TSplashScreens::GetOverlayAlpha() { return g_splash.overlayAlpha; }
TRenderList* TSplashScreens::GetRenderList() { return &g_splash.list; }

// Drops the playback state and the pictures only; the animations cached by Enter are released by
// Leave.
void TSplashScreens::Reset() {
    TSplashRecord& r = g_splash;
    r.count = 0;
    r.playIndex = 0;
    r.t = -1;
    r.sprite.Release();
    r.background.Free();
    r.overlay.Free();
    r.list.Clear();
}
