// The placeholder animation archive: "animinfo.inf" and "trd.pak" with every animation id.
// Pictures show what they stand for where the game gives them a known role (the camp's ground
// tiles, the intro title screens, the loading screen and its bar, the front end's screens and
// buttons in tools/data/ArchiveFrontEnd.cpp, the puzzles' in tools/data/ArchiveData_puzzles.cpp,
// the scenery's in tools/data/ArchiveData_scenery.cpp, the characters', the camp's and the
// finds' in tools/data/ArchiveData_characters.cpp, _camp.cpp and _items.cpp); every other animation is a framed shape with its id written on
// it, in two frames so that its delta frame and its loop can be seen.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchiveData.h"
#include "tools/data/ArchiveEncoder.h"
#include "tools/data/ArchiveFont.h"
#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchiveHud.h"
#include "tools/data/ArchiveJournal.h"
#include "tools/data/ArchivePaint.h"
#include "tools/data/ArchivePuzzles.h"
#include "tools/data/ArchiveScenery.h"
#include "tools/data/DataBuilder.h"

namespace {

constexpr int kAnimations = 2062;
constexpr int kFirstGroundTile = 15;
constexpr int kLastGroundTile = 209;
constexpr int kGroundColumns = 13;    // 13 x 15 tiles of 256 x 256 over the 3,263 x 3,720 camp
constexpr int kTileSize = 256;
constexpr int kFirstIntro = 970;
constexpr int kLastIntro = 979;
constexpr int kIntroFrames = 4;
constexpr int kIntroFrameTicks = 25;
constexpr int kLoadingBackground = 1714;
constexpr int kLoadingBar = 1715;
constexpr int kBarX = 399, kBarY = 308, kBarWidth = 226, kBarHeight = 20, kBarFrames = 21;
constexpr int kMarkWidth = 56, kMarkHeight = 40;
constexpr int kSceneCard = 827;       // the cut scenes' title card, full screen

using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::ValueNoise;

// Sandy, trodden ground with patches of darker earth, tufts of dry grass and pebbles, drawn in
// map coordinates so that neighbouring tiles join without a seam.
TArchiveAnimation GroundTile(int id) {
    const int tile = id - kFirstGroundTile;
    const int ox = (tile % kGroundColumns) * kTileSize, oy = (tile / kGroundColumns) * kTileSize;
    TArchiveAnimation a;
    a.width = a.height = kTileSize;
    a.durations = {1};
    std::vector<uint32_t> p(static_cast<size_t>(kTileSize) * kTileSize);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            const int mx = ox + x, my = oy + y;
            const int earth = ValueNoise(mx, my, 96, 1) + ValueNoise(mx, my, 24, 2) / 3 - 40;
            const int grass = ValueNoise(mx, my, 64, 3);
            const int grain = static_cast<int>(Hash(mx, my, 4) & 15) - 8;
            int r = 206 - earth / 5 + grain, g = 178 - earth / 5 + grain, b = 128 - earth / 6 + grain;
            if (grass > 190) {
                const int k = grass - 190;
                r -= k;
                g -= k / 3;
                b -= k;
            }
            if ((Hash(mx / 3, my / 3, 5) & 1023) == 0) {
                r -= 60;
                g -= 60;
                b -= 55;
            }
            p[static_cast<size_t>(y) * kTileSize + x] = Rgb(r, g, b);
        }
    a.frames.push_back(std::move(p));
    return a;
}

// A title screen: sky over desert hills with the game's name and the picture's own caption; the
// sun stands sunDrop pixels lower than at its highest.
std::vector<uint32_t> TitleScreen(int hue, const char* caption, int captionY, int sunDrop = 0) {
    const int w = 1024, h = 768;
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int hill = 520 + ValueNoise(x, 0, 160, 7 + hue) / 3 - 40;
            uint32_t c;
            if (y < hill)
                c = Rgb(40 + y / 5 + hue * 9, 70 + y / 6, 150 - y / 8 + hue * 5);
            else
                c = Rgb(190 - (y - hill) / 4, 150 - (y - hill) / 4, 90 - (y - hill) / 6);
            p[static_cast<size_t>(y) * w + x] = c;
        }
    // A low sun behind the hills.
    const int sunY = 430 + sunDrop;
    for (int y = sunY - 90; y < sunY + 90; ++y)
        for (int x = 680; x < 860; ++x) {
            const int dx = x - 770, dy = y - sunY;
            if (dx * dx + dy * dy < 90 * 90 && y < 520 + ValueNoise(x, 0, 160, 7 + hue) / 3 - 40)
                p[static_cast<size_t>(y) * w + x] = Rgb(255, 210, 120);
        }
    archive_font::DrawTextCentred(p, w, h, w / 2 + 4, 164, "QUORVEL", 14, Rgb(60, 30, 10));
    archive_font::DrawTextCentred(p, w, h, w / 2, 160, "QUORVEL", 14, Rgb(250, 220, 150));
    archive_font::DrawTextCentred(p, w, h, w / 2, captionY, caption, 4, Rgb(255, 255, 255));
    return p;
}

// An intro: four seconds of a setting sun, in four frames of a second each, not looping, so
// that a splash without a wait time of its own lasts as long as its animation.
TArchiveAnimation Intro(int id) {
    TArchiveAnimation a;
    a.width = 1024;
    a.height = 768;
    const std::string caption = "INTRO PICTURE " + std::to_string(id);
    for (int k = 0; k < kIntroFrames; ++k) {
        a.frames.push_back(TitleScreen(id - kFirstIntro, caption.c_str(), 290, 12 * k));
        a.durations.push_back(kIntroFrameTicks);
    }
    return a;
}

TArchiveAnimation LoadingBackground() {
    TArchiveAnimation a;
    a.width = 1024;
    a.height = 768;
    a.durations = {1};
    std::vector<uint32_t> p = TitleScreen(3, "LOADING", kBarY + kBarHeight + 24);
    // The slot the bar fills, with a frame around it.
    for (int y = kBarY - 3; y < kBarY + kBarHeight + 3; ++y)
        for (int x = kBarX - 3; x < kBarX + kBarWidth + 3; ++x) {
            const bool inside = x >= kBarX && x < kBarX + kBarWidth && y >= kBarY && y < kBarY + kBarHeight;
            p[static_cast<size_t>(y) * 1024 + x] = inside ? Rgb(40, 30, 20) : Rgb(240, 220, 180);
        }
    a.frames.push_back(std::move(p));
    return a;
}

// The cut scenes' card: a letterbox, two dark bands over the camp while a scene plays (the
// scene's actors and balloons show between them). The game writes "click to skip" in the bottom
// band at (750, 700).
TArchiveAnimation SceneCard() {
    const int w = 1024, h = 768, band = 96;
    TArchiveAnimation a;
    a.width = w;
    a.height = h;
    a.durations = {1};
    std::vector<uint32_t> p(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        if (y >= band && y < h - band) continue;
        const bool edge = y == band - 1 || y == h - band;
        for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = edge ? Rgb(210, 170, 90) : Rgb(8, 6, 6);
    }
    archive_font::DrawTextCentred(p, w, h, w / 2, 36, "CUT SCENE", 3, Rgb(210, 170, 90));
    a.frames.push_back(std::move(p));
    return a;
}

// The loading bar: frame k fills k twentieths of the slot; each frame is stored as a delta.
TArchiveAnimation LoadingBar() {
    TArchiveAnimation a;
    a.width = kBarWidth;
    a.height = kBarHeight;
    for (int k = 0; k < kBarFrames; ++k) {
        std::vector<uint32_t> p(static_cast<size_t>(kBarWidth) * kBarHeight);
        const int filled = kBarWidth * k / (kBarFrames - 1);
        for (int y = 0; y < kBarHeight; ++y)
            for (int x = 0; x < kBarWidth; ++x)
                p[static_cast<size_t>(y) * kBarWidth + x] =
                    x < filled ? Rgb(250 - y * 3, 150 - y * 2, 40) : Rgb(40, 30, 20);
        a.frames.push_back(std::move(p));
        a.durations.push_back(1);
    }
    return a;
}

// Buttons whose role is known: each of their images drawn as a button in the state it shows.
enum TButtonState { kNormal, kHover, kPressed, kDisabled };
struct TButtonArt {
    int id;
    const char* label;   // none when the screen writes the label over the button itself
    TButtonState state;
    int width, height;
};
const TButtonArt kButtons[] = {
    // The game screen's world buttons.
    // The menu and speed buttons stand at the left edge, left of the open character panel's step
    // button (x 48) and live view (x 75), so they are narrow.
    {1955, "MENU", kNormal, 44, 40}, {1954, "MENU", kHover, 44, 40}, {1953, "MENU", kPressed, 44, 40},
    {1956, "MENU", kDisabled, 44, 40},
    {1971, "FAST", kNormal, 44, 40}, {1970, "FAST", kHover, 44, 40}, {1974, "FAST", kPressed, 44, 40},
    {1972, "FAST", kDisabled, 44, 40},
    {1968, "PLAY", kNormal, 44, 40}, {1967, "PLAY", kHover, 44, 40}, {1966, "PLAY", kPressed, 44, 40},
    {1969, "PLAY", kDisabled, 44, 40},
    {1951, "JOURNAL", kNormal, 100, 36}, {1950, "JOURNAL", kHover, 100, 36}, {1949, "JOURNAL", kPressed, 100, 36},
    {1952, "JOURNAL", kDisabled, 100, 36},
    {1957, "MAP", kNormal, 100, 36}, {1960, "MAP", kHover, 100, 36}, {1959, "MAP", kPressed, 100, 36},
    {1958, "MAP", kDisabled, 100, 36},
    // The puzzle screens' buttons; their labels come from the texts.
    {1294, nullptr, kNormal, 96, 30}, {1295, nullptr, kHover, 96, 30}, {1296, nullptr, kPressed, 96, 30},
    {1293, nullptr, kDisabled, 96, 30},
    {1286, nullptr, kNormal, 96, 30}, {1287, nullptr, kHover, 96, 30}, {1288, nullptr, kPressed, 96, 30},
    {1285, nullptr, kDisabled, 96, 30},
    {1290, nullptr, kNormal, 96, 30}, {1291, nullptr, kHover, 96, 30}, {1292, nullptr, kPressed, 96, 30},
    {1289, nullptr, kDisabled, 96, 30},
    {1282, "X", kNormal, 32, 32}, {1283, "X", kHover, 32, 32}, {1284, "X", kPressed, 32, 32},
};

const TButtonArt* FindButton(int id) {
    for (const TButtonArt& b : kButtons)
        if (b.id == id) return &b;
    return nullptr;
}

// A raised plate with a bevel and its label; pressed sinks it, hover lights it, disabled greys it.
TArchiveAnimation Button(const TButtonArt& b) {
    TArchiveAnimation a;
    a.width = b.width;
    a.height = b.height;
    a.durations = {1};
    int r = 150, g = 96, bl = 48;
    if (b.state == kHover) r += 50, g += 40, bl += 25;
    if (b.state == kPressed) r -= 40, g -= 30, bl -= 15;
    if (b.state == kDisabled) r = g = bl = 128;
    std::vector<uint32_t> p(static_cast<size_t>(b.width) * b.height);
    const bool sunk = b.state == kPressed;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1;
            const bool light = x < 3 || y < 3, dark = x >= b.width - 3 || y >= b.height - 3;
            int k = 0;
            if (light) k = sunk ? -45 : 45;
            if (dark) k = sunk ? 45 : -45;
            p[static_cast<size_t>(y) * b.width + x] = edge ? Rgb(30, 20, 10) : Rgb(r + k, g + k, bl + k);
        }
    if (b.label) {
        int scale = b.width >= 80 ? 2 : 3;
        while (scale > 1 && archive_font::TextWidth(b.label, scale) > b.width - 8) --scale;
        const int shift = sunk ? 1 : 0;
        const uint32_t ink = b.state == kDisabled ? Rgb(90, 90, 90) : Rgb(255, 244, 210);
        archive_font::DrawTextCentred(p, b.width, b.height, b.width / 2 + shift,
                                      (b.height - archive_font::kGlyphHeight * scale) / 2 + shift, b.label, scale, ink);
    }
    a.frames.push_back(std::move(p));
    return a;
}

// Any other animation: a rounded, half-transparent plate in a colour of its own with a solid
// border and its id in white; frame 1 lights a corner mark, and the two frames loop.
TArchiveAnimation IdMark(int id) {
    TArchiveAnimation a;
    a.width = kMarkWidth;
    a.height = kMarkHeight;
    a.hotX = kMarkWidth / 2;
    a.hotY = kMarkHeight / 2;
    a.loop = 1;
    a.durations = {8, 8};
    const uint32_t h = Hash(id, 0, 9);
    const int r = 60 + (h & 127), g = 60 + ((h >> 8) & 127), b = 60 + ((h >> 16) & 127);
    std::vector<uint32_t> p(static_cast<size_t>(kMarkWidth) * kMarkHeight, 0);
    const int radius = 6;
    for (int y = 0; y < kMarkHeight; ++y)
        for (int x = 0; x < kMarkWidth; ++x) {
            const int cx = x < radius ? radius - x : x >= kMarkWidth - radius ? x - (kMarkWidth - radius - 1) : 0;
            const int cy = y < radius ? radius - y : y >= kMarkHeight - radius ? y - (kMarkHeight - radius - 1) : 0;
            const int d = cx * cx + cy * cy;
            if (d > radius * radius) continue;
            const bool border = x < 2 || y < 2 || x >= kMarkWidth - 2 || y >= kMarkHeight - 2 ||
                                d > (radius - 2) * (radius - 2);
            p[static_cast<size_t>(y) * kMarkWidth + x] =
                border ? Rgb(r / 2, g / 2, b / 2) : (0xC0000000u | (Rgb(r, g, b) & 0x00FFFFFFu));
        }
    const std::string text = std::to_string(id);
    archive_font::DrawTextCentred(p, kMarkWidth, kMarkHeight, kMarkWidth / 2, 13, text.c_str(), 2,
                                  Rgb(255, 255, 255));
    a.frames.push_back(p);
    for (int y = 4; y < 9; ++y)
        for (int x = kMarkWidth - 9; x < kMarkWidth - 4; ++x)
            p[static_cast<size_t>(y) * kMarkWidth + x] = Rgb(255, 240, 80);
    a.frames.push_back(std::move(p));
    return a;
}

}  // namespace

TArchiveAnimation PlaceholderAnimation(int id) {
    if (id >= kFirstGroundTile && id <= kLastGroundTile) return GroundTile(id);
    if (id >= kFirstIntro && id <= kLastIntro) return Intro(id);
    if (id == kLoadingBackground) return LoadingBackground();
    if (id == kLoadingBar) return LoadingBar();
    if (id == kSceneCard) return SceneCard();
    if (const TButtonArt* button = FindButton(id)) return Button(*button);
    TArchiveAnimation frontEnd;
    if (FrontEndPicture(id, &frontEnd)) return frontEnd;
    TArchiveAnimation puzzle;
    if (PuzzlePicture(id, &puzzle)) return puzzle;
    TArchiveAnimation hud;
    if (HudPicture(id, &hud)) return hud;
    TArchiveAnimation journal;
    if (JournalPicture(id, &journal)) return journal;
    TArchiveAnimation scenery;
    if (SceneryPicture(id, &scenery)) return scenery;
    TArchiveAnimation camp;
    if (CharacterPicture(id, &camp) || CampPicture(id, &camp) || ItemPicture(id, &camp)) return camp;
    return IdMark(id);
}

namespace {

bool BuildArchive(const std::string& folder) {
    TArchiveEncoder encoder;
    encoder.pak.reserve(120u << 20);
    for (int id = 0; id < kAnimations; ++id) encoder.Add(PlaceholderAnimation(id));
    return WriteDataFile(folder + "/animinfo.inf", encoder.index.data(), encoder.index.size()) &&
           WriteDataFile(folder + "/trd.pak", encoder.pak.data(), encoder.pak.size());
}

const TDataStepRegistrar kArchiveStep("archive", kDataArchiveFolder, BuildArchive);

}  // namespace
