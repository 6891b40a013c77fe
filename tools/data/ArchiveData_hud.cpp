// The camp screen's interface pictures. Every panel has the size and opaque shape that the
// positions of what it carries imply, since the panels' hit tests take the clicks on their
// opaque pixels; bars have a frame for every value their formulas show; icons are distinct
// symbols with a short label. Everything is placed by its top-left corner unless it points at something, in which
// case its hot spot is the point.
#include <cstdint>
#include <string>
#include <vector>

#include "map/CampLayout.h"
#include "map/CampWayGraph.h"
#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchiveHud.h"
#include "tools/data/ArchivePaint.h"
#include "ui/Avatars.h"

namespace {
using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::Still;
using archive_paint::TCanvas;
using archive_paint::ValueNoise;

const uint32_t kLeather = Rgb(92, 60, 34);
const uint32_t kRim = Rgb(200, 160, 80);
const uint32_t kDark = Rgb(40, 26, 14);
const uint32_t kPaper = Rgb(240, 226, 190);
const uint32_t kWhite = Rgb(255, 250, 236);

enum TLook { kNormal, kHover, kPressed, kDisabled };

// A leather panel with a golden rim, rounded by r.
void Panel(TCanvas& c, int x0, int y0, int x1, int y1, int r) {
    c.RoundRect(x0, y0, x1, y1, r, kRim);
    c.RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, r > 2 ? r - 2 : 0, kDark);
    for (int y = y0 + 4 < 0 ? 0 : y0 + 4; y < y1 - 4 && y < c.h; ++y)
        for (int x = x0 + 4 < 0 ? 0 : x0 + 4; x < x1 - 4 && x < c.w; ++x)
            if (c.Get(x, y) == kDark) c.Set(x, y, Shade(kLeather, ValueNoise(x, y, 12, 71) / 24 - 5));
}

// A parchment card with a thin ink border.
void Card(TCanvas& c, int x0, int y0, int x1, int y1) {
    c.RoundRect(x0, y0, x1, y1, 6, kDark);
    for (int y = y0 + 2; y < y1 - 2; ++y)
        for (int x = x0 + 2; x < x1 - 2; ++x)
            if (c.Get(x, y) == kDark) c.Set(x, y, Shade(kPaper, -(ValueNoise(x, y, 20, 72) / 28)));
}

uint32_t FaceColour(uint32_t face, TLook look) {
    if (look == kHover) return Shade(face, 30);
    if (look == kPressed) return Shade(face, -30);
    if (look == kDisabled) return Rgb(140, 138, 132);
    return face;
}

// A bevelled button plate with an optional label.
TCanvas Plate(int w, int h, TLook look, uint32_t face, const char* label) {
    TCanvas c(w, h);
    const uint32_t f = FaceColour(face, look);
    c.RoundRect(0, 0, w, h, 6, kDark);
    c.RoundRect(2, 2, w - 2, h - 2, 5, f);
    const bool sunk = look == kPressed;
    c.Rect(5, 3, w - 5, 5, Shade(f, sunk ? -30 : 36));
    c.Rect(5, h - 5, w - 5, h - 3, Shade(f, sunk ? 36 : -40));
    if (label) {
        const int s = sunk ? 1 : 0;
        c.BoldCentred(w / 2 + s, (h - archive_font::kGlyphHeight * 2) / 2 + s, label, 2,
                      look == kDisabled ? Rgb(96, 94, 90) : kWhite);
    }
    return c;
}

// --- The HUD -------------------------------------------------------------------------------

// Top panel at (21, 0): a strip over the staff groups (their lists slide out from under it), the
// goal plaque (goal line at 380..731 by 5..57) and the right block under the three collection
// rows (740..814 by 10..92) and the money (836..920 by 0..81).
TArchiveAnimation TopPanel() {
    TCanvas c(982, 116);
    Panel(c, 0, 0, 346, 14, 4);
    Panel(c, 346, 0, 714, 62, 10);
    Card(c, 356, 4, 704, 56);
    Panel(c, 700, 0, 982, 116, 12);
    c.Disc(870, 44, 34, kRim);
    c.Disc(870, 44, 30, Rgb(210, 170, 60));
    c.TextCentred(870, 30, "CASH", 2, Rgb(120, 80, 20));
    return Still(c);
}

// Bottom-left panel at (0, 524), under the speed button (0, 600) and the menu button (0, 694),
// both 44 wide; it stays left of the open character panel's step button (48, 661).
TArchiveAnimation BottomLeftPanel() {
    TCanvas c(48, 244);
    Panel(c, -12, 40, 48, 256, 10);
    return Still(c);
}

// Bottom-right panel at (737, 486), under the journal (765, 612) and map (758, 675) buttons and
// the 135 x 135 minimap at (855, 606), with the minimap's caption line at y 763.
TArchiveAnimation BottomRightPanel() {
    TCanvas c(287, 282);
    Panel(c, 8, 96, 300, 300, 16);
    c.Rect(114, 116, 257, 259, kRim);
    c.Rect(117, 119, 254, 256, kDark);
    return Still(c);
}

// The log's backdrop, sliding down from (350, -50) behind the rows (icons at x 397, texts from
// x 432 to about 700, rows 30 pixels apart).
TArchiveAnimation LogBackdrop() {
    TCanvas c(360, 150);
    Card(c, 0, 0, 360, 146);
    for (int x = 4; x < 356; ++x) c.Set(x, 146, Rgb(120, 90, 50));
    return Still(c);
}

// The log toggle at (342, 65 + offset): an arrow down to unfold the log, up to fold it.
TArchiveAnimation LogToggle(bool down, TLook look) {
    TCanvas c = Plate(28, 24, look, Rgb(150, 100, 40), nullptr);
    const uint32_t ink = look == kDisabled ? Rgb(96, 94, 90) : kWhite;
    for (int i = 0; i < 6; ++i) {
        const int y = down ? 9 + i : 15 - i;
        c.Rect(14 - (6 - i), y, 14 + (6 - i), y + 1, ink);
    }
    return Still(c);
}

TArchiveAnimation TooltipCard() {
    TCanvas c(180, 30);
    Card(c, 0, 0, 180, 30);
    return Still(c);
}

// The plain card: the collection tooltip (three lines from (7, 20)) and the information card
// (title at (10, 15), description at (10, 36), the info line at (10, 68)).
TArchiveAnimation PlainCard() {
    TCanvas c(300, 100);
    Card(c, 0, 0, 300, 100);
    c.Rect(10, 28, 290, 29, Rgb(180, 150, 100));
    return Still(c);
}

// The camera's place on the minimap: the view's outline at the minimap's scale.
TArchiveAnimation MinimapMarker() {
    TCanvas c(42, 34);
    c.Frame(0, 0, 42, 34, 2, Rgb(255, 230, 60));
    c.Frame(2, 2, 40, 32, 1, kDark);
    return Still(c);
}

// The minimap of zone z: the rectangle (x0, x1, y0, y1) of its row holds the camera's scrollable
// area (x 0..3263, y from the zone's top limit to 3720); inside, the open ground of zones 0..z is
// sand, the ground not yet open darker; the open walkways are light dots, the work places red.
struct TMinimapRow {
    int zone, x0, x1, y0, y1;
};
const TMinimapRow kMinimapRows[] = {
    {0, 0, 135, 38, 108}, {1, 0, 135, 37, 120}, {2, 0, 135, 36, 122}, {3, 0, 135, 20, 126}, {4, 0, 135, 16, 133},
    {5, 0, 135, 8, 141},  {6, 0, 135, 0, 154},  {7, 0, 135, 0, 154},  {8, 0, 135, 0, 154},
};

bool InOpenArea(int zone, int x, int y) {
    for (int i = 0; i < kCampZoneAreaCount; ++i) {
        const TCampZoneArea& a = kCampZoneAreas[i];
        if (a.zone <= zone && x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1) return true;
    }
    return false;
}

TArchiveAnimation Minimap(int zone) {
    constexpr int kSize = 135, kMapWidth = 3263, kMapHeight = 3720;
    const TMinimapRow& r = kMinimapRows[zone];
    const int top = kCampZoneCameraTop[zone];
    TCanvas c(kSize, kSize, Rgb(30, 22, 14));
    auto mapX = [&](int px) { return px * kMapWidth / (r.x1 - r.x0); };
    auto mapY = [&](int py) { return top + (py - r.y0) * (kMapHeight - top) / (r.y1 - r.y0); };
    for (int py = r.y0; py < r.y1 && py < kSize; ++py)
        for (int px = r.x0; px < r.x1 && px < kSize; ++px) {
            const int mx = mapX(px), my = mapY(py);
            const int n = ValueNoise(mx, my, 200, 73) / 10;
            c.Set(px, py, InOpenArea(zone, mx, my) ? Rgb(214 - n, 184 - n, 130 - n) : Rgb(104 - n / 2, 86 - n / 2, 60 - n / 2));
        }
    auto toPx = [&](int mx, int my, int* px, int* py) {
        *px = r.x0 + mx * (r.x1 - r.x0) / kMapWidth;
        *py = r.y0 + (my - top) * (r.y1 - r.y0) / (kMapHeight - top);
        return my >= top;
    };
    for (const TCampNodeRow& n : kCampNodes) {
        int px, py;
        if (toPx(n.x, n.y, &px, &py) && InOpenArea(zone, n.x, n.y)) c.Set(px, py, n.ownerMark ? Rgb(150, 40, 30) : Rgb(250, 240, 210));
    }
    const std::string label = "ZONE " + std::to_string(zone + 1);
    c.Text(3, kSize - 9, label.c_str(), 1, kWhite);
    return Still(c);
}

// --- Icons ---------------------------------------------------------------------------------

// A round token in a colour of its own with a short label.
TCanvas Token(int w, int h, uint32_t colour, const char* label, int scale = 1) {
    TCanvas c(w, h);
    const int r = (w < h ? w : h) / 2 - 1;
    c.Disc(w / 2, h / 2, r, kDark);
    c.Disc(w / 2, h / 2, r - 2, colour);
    c.BoldCentred(w / 2, (h - archive_font::kGlyphHeight * scale) / 2, label, scale, kWhite);
    return c;
}

uint32_t HashColour(int id) {
    const uint32_t h = Hash(id, 3, 74);
    return Rgb(70 + (h & 127), 60 + ((h >> 8) & 127), 50 + ((h >> 16) & 127));
}

// The skills' colours and symbols (0 surveying, 1 excavation, 2 brushing, 3 analyzing, 4 cooking).
const uint32_t kSkillColours[5] = {Rgb(60, 140, 60), Rgb(170, 100, 40), Rgb(60, 110, 190), Rgb(150, 60, 160),
                                   Rgb(200, 60, 40)};
const char* const kSkillLetters[5] = {"S", "E", "B", "A", "C"};

// A worker with the tool of a skill, 20 x 30: filled in the skill's colour, or an empty outline.
TArchiveAnimation Worker(int skill, bool filled) {
    TCanvas c(20, 30);
    const uint32_t body = filled ? kSkillColours[skill] : Rgb(150, 146, 140);
    c.Disc(10, 6, 5, kDark);
    c.Disc(10, 6, 4, filled ? Rgb(240, 200, 160) : Rgb(200, 198, 194));
    c.RoundRect(3, 12, 17, 30, 4, kDark);
    c.RoundRect(5, 13, 15, 29, 3, body);
    c.TextCentred(10, 17, kSkillLetters[skill], 1, filled ? kWhite : kDark);
    return Still(c);
}

// The five skill icons of the staff groups and the character panel, 24 x 20.
TArchiveAnimation SkillIcon(int skill) { return Still(Token(24, 20, kSkillColours[skill], kSkillLetters[skill])); }

// The notices' icons (32 x 30): what the notice is about, or the face of a character type with a
// mark for arrived (?) and hired (+).
struct TNoticeIconArt {
    int id;
    const char* label;
    uint32_t colour;
};
const TNoticeIconArt kNoticeIcons[] = {
    {1991, "$", Rgb(210, 170, 40)}, {1992, "!", Rgb(200, 60, 40)}, {1988, "#", Rgb(150, 110, 50)},
    {2000, "+", Rgb(60, 150, 70)},  {1990, "K", Rgb(110, 90, 160)}, {1989, "OK", Rgb(40, 150, 90)},
    {1740, "C", kSkillColours[4]},
};

int NoticeCharacterType(int id, bool* hired) {
    // Icons 12..45 of the notices' table that are characters' faces, as the hints index them.
    static const int kArrived[20] = {2006, 2007, 2011, 1994, 2003, 2013, 1996, 2001, 2030, 2016,
                                     2033, 2027, 2036, 2025, 2023, 2009, 2020, 2005, 2015, 2031};
    static const int kHired[20] = {2008, 2028, 2010, 1995, 2002, 2014, 2034, 1997, 2019, 2004,
                                   2032, 2035, 2000, 2026, 2024, 1993, 2021, 2022, 2029, 2012};
    for (int t = 0; t < 20; ++t) {
        if (kArrived[t] == id) return *hired = false, t;
        if (kHired[t] == id) return *hired = true, t;
    }
    return -1;
}

// --- The staff panel -----------------------------------------------------------------------

// The header of a group at (x + 6, 4): a tab on the left, transparent beside it where the group's
// icon (x + 27, 7) shows, the body under the portrait (x + 5, 21) and the name (x + 29, 89).
TArchiveAnimation StaffHeader(TLook look) {
    TCanvas c(48, 92);
    const uint32_t f = FaceColour(Rgb(130, 90, 50), look);
    c.RoundRect(0, 0, 20, 30, 4, kDark);
    c.RoundRect(0, 24, 48, 92, 6, kDark);
    c.RoundRect(2, 2, 18, 30, 3, f);
    c.RoundRect(2, 26, 46, 90, 5, f);
    return Still(c);
}

// A list row at (x, y + 5), 56 x 62: under a portrait (x + 8, y + 6) and a name (x + 32, y + 61).
TArchiveAnimation StaffRow(TLook look) {
    TCanvas c(56, 62);
    const uint32_t f = FaceColour(Rgb(120, 84, 48), look);
    c.RoundRect(0, 0, 56, 62, 5, kDark);
    c.RoundRect(2, 2, 54, 60, 4, f);
    return Still(c);
}

// --- The character panel -------------------------------------------------------------------

// The background at (20, 559) down to the bottom edge: the left block under the live view
// (75..164 by 581..711), the portrait and name, the two buttons (48, 661) and (132, 666) and the
// skill name line at y 715; the right block under the meters (from x 222), the activity line,
// the skills (to x 610) and the relationship (666..731), from y 686.
TArchiveAnimation CharPanelBackground() {
    TCanvas c(724, 209);
    Panel(c, 0, 0, 210, 230, 16);
    Panel(c, 190, 127, 724, 230, 14);
    c.Rect(194, 131, 206, 209, Shade(kLeather, -4));
    return Still(c);
}

// The live view's frame: a border around the 79 x 115 window at (75, 586); its hot spot is the
// window's corner.
TArchiveAnimation LiveViewFrame() {
    TCanvas c(89, 125);
    c.Frame(0, 0, 89, 125, 5, kRim);
    c.Frame(1, 1, 88, 124, 1, kDark);
    c.Frame(4, 4, 85, 121, 1, kDark);
    return Still(c, 5, 5);
}

// A vertical gauge of n + 1 frames: frame k filled k / n from the bottom.
TArchiveAnimation Gauge(uint32_t colour, int frames) {
    std::vector<TCanvas> all;
    for (int k = 0; k < frames; ++k) {
        TCanvas c(20, 64);
        c.RoundRect(0, 0, 20, 64, 4, kDark);
        c.Rect(3, 3, 17, 61, Rgb(70, 56, 44));
        const int fill = 58 * k / (frames - 1);
        c.Rect(3, 61 - fill, 17, 61, colour);
        all.push_back(std::move(c));
    }
    return Frames(std::move(all), 0, 0, 1, 0);
}

// A horizontal bar of n frames: frame k lights k of n - 1 pips.
TArchiveAnimation PipBar(uint32_t colour, int frames, int w, int h) {
    std::vector<TCanvas> all;
    const int pips = frames - 1;
    const int step = (w - 4) / pips;
    for (int k = 0; k < frames; ++k) {
        TCanvas c(w, h);
        c.RoundRect(0, 0, w, h, 3, kDark);
        for (int i = 0; i < pips; ++i) c.Rect(3 + i * step, 3, 1 + (i + 1) * step, h - 3, i < k ? colour : Rgb(80, 66, 54));
        all.push_back(std::move(c));
    }
    return Frames(std::move(all), 0, 0, 1, 0);
}

TArchiveAnimation TrendArrow(bool up) {
    TCanvas c(14, 14);
    const uint32_t colour = up ? Rgb(60, 190, 60) : Rgb(210, 50, 40);
    for (int i = 0; i < 7; ++i) {
        const int y = up ? 1 + i : 12 - i;
        c.Rect(7 - i, y, 7 + i + 1, y + 1, colour);
    }
    c.Rect(5, up ? 8 : 1, 9, up ? 13 : 6, colour);
    return Still(c);
}

TArchiveAnimation Heart() {
    TCanvas c(26, 22);
    const uint32_t red = Rgb(210, 50, 70);
    c.Disc(8, 8, 6, red);
    c.Disc(18, 8, 6, red);
    for (int i = 0; i < 10; ++i) c.Rect(3 + i, 11 + i, 23 - i, 12 + i, red);
    return Still(c);
}

// Previous (arrow left) and next (arrow right) character.
TArchiveAnimation ArrowButton(bool left, TLook look) {
    TCanvas c = Plate(30, 30, look, Rgb(150, 100, 40), nullptr);
    const uint32_t ink = look == kDisabled ? Rgb(96, 94, 90) : kWhite;
    for (int i = 0; i < 8; ++i) {
        const int x = left ? 9 + i : 21 - i;
        c.Rect(x, 15 - i, x + 1, 15 + i + 1, ink);
    }
    return Still(c);
}

// --- Cards, balloon, counters, buttons -----------------------------------------------------

// The puzzle building's card: item slots in a row at (10 + 60 i, 70), the title at 23, the task
// at 43, the workers from (190, 20), the status at 122.
TArchiveAnimation PuzzleCard() {
    TCanvas c(380, 140);
    Card(c, 0, 0, 380, 140);
    c.Rect(10, 60, 370, 61, Rgb(180, 150, 100));
    return Still(c);
}

TArchiveAnimation ItemSlot() {
    TCanvas c(52, 52);
    c.Frame(0, 0, 52, 52, 3, Rgb(150, 120, 80));
    c.Frame(3, 3, 49, 49, 1, kDark);
    return Still(c);
}

// An item's icon inside its slot: a pot, a coin, a tablet or a figurine by the icon's id.
TArchiveAnimation ItemIcon(int id) {
    TCanvas c(44, 44);
    const uint32_t colour = HashColour(id);
    switch (id % 4) {
        case 0: c.RoundRect(10, 12, 34, 40, 9, colour); c.Rect(15, 6, 29, 13, Shade(colour, -30)); break;
        case 1: c.Disc(22, 22, 16, Shade(colour, 30)); c.Disc(22, 22, 12, colour); break;
        case 2: c.Rect(8, 6, 36, 40, colour); c.Frame(8, 6, 36, 40, 2, Shade(colour, -40)); break;
        default: c.Disc(22, 10, 7, colour); c.RoundRect(13, 16, 31, 40, 6, colour); break;
    }
    const std::string label = std::to_string(id);
    c.TextCentred(22, 34, label.c_str(), 1, kWhite);
    return Still(c);
}

// The tip balloon: room for the text from (20, 37) and the close line centred on (160, 150),
// with its tail at the bottom left.
TArchiveAnimation TipBalloon() {
    TCanvas c(340, 178);
    c.RoundRect(0, 0, 340, 162, 18, kDark);
    c.RoundRect(3, 3, 337, 159, 16, kWhite);
    for (int i = 0; i < 16; ++i) c.Rect(40 + i, 158 + i, 62 - i / 2, 159 + i, i < 14 ? kWhite : kDark);
    c.Text(20, 12, "TIP", 2, Rgb(180, 120, 30));
    return Still(c);
}

// The counter behind a number: the icon at (3, 0), the number centred on (48, 25).
TArchiveAnimation CounterBackground() {
    TCanvas c(68, 40);
    c.RoundRect(0, 4, 68, 40, 8, kDark);
    c.RoundRect(2, 6, 66, 38, 7, kWhite);
    c.Disc(48, 22, 13, Rgb(252, 236, 170));
    return Still(c);
}

// The food store's sign: a bowl, full with room for the portions' number at (60, 38), or
// empty and crossed out.
TArchiveAnimation FoodSign(bool full) {
    TCanvas c(84, 54);
    c.RoundRect(0, 0, 84, 54, 8, kDark);
    c.RoundRect(2, 2, 82, 52, 7, kWhite);
    c.RoundRect(8, 22, 44, 44, 10, Rgb(170, 110, 60));
    if (full) {
        c.Disc(26, 22, 12, Rgb(220, 180, 90));
        c.Disc(60, 34, 14, Rgb(252, 236, 170));
    } else {
        c.Line(8, 14, 46, 48, 3, Rgb(200, 40, 30));
        c.Line(46, 14, 8, 48, 3, Rgb(200, 40, 30));
    }
    return Still(c);
}

// The Puzzle button: the label "Puzzle" stands from 70 pixels left of its centre, the piece on
// the right.
TArchiveAnimation PuzzleButton(TLook look) {
    TCanvas c = Plate(150, 40, look, Rgb(60, 110, 160), nullptr);
    const uint32_t piece = look == kDisabled ? Rgb(110, 108, 104) : Rgb(240, 200, 80);
    c.Rect(106, 10, 130, 32, piece);
    c.Disc(118, 10, 5, piece);
    c.Disc(130, 21, 5, piece);
    return Still(c);
}

// --- Pointers ------------------------------------------------------------------------------

// An arrow whose tip is the hot spot, bobbing toward its point in four frames. dir: 0 points
// down, 1 up, 2 left.
TArchiveAnimation Pointer(uint32_t colour, int dir) {
    std::vector<TCanvas> frames;
    constexpr int kLong = 44, kWide = 30;
    const int w = dir == 2 ? kLong : kWide, h = dir == 2 ? kWide : kLong;
    for (int f = 0; f < 4; ++f) {
        TCanvas c(w, h);
        const int bob = f == 0 ? 0 : f == 1 ? 2 : f == 2 ? 4 : 2;
        for (int i = 0; i < 14; ++i) {  // the head: 14 rows widening from the tip
            const int half = i * 14 / 13 / 1;
            if (dir == 0) c.Rect(kWide / 2 - half, h - 1 - i - bob, kWide / 2 + half + 1, h - i - bob, colour);
            if (dir == 1) c.Rect(kWide / 2 - half, i + bob, kWide / 2 + half + 1, i + 1 + bob, colour);
            if (dir == 2) c.Rect(i + bob, kWide / 2 - half, i + 1 + bob, kWide / 2 + half + 1, colour);
        }
        if (dir == 0) c.Rect(kWide / 2 - 5, 2 - bob + 4, kWide / 2 + 5, h - 14 - bob, colour);
        if (dir == 1) c.Rect(kWide / 2 - 5, 14 + bob, kWide / 2 + 5, h - 2 + bob - 4, colour);
        if (dir == 2) c.Rect(14 + bob, kWide / 2 - 5, w - 6 + bob, kWide / 2 + 5, colour);
        // A dark outline keeps the arrow readable over sand and panels alike.
        TCanvas o = c;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (c.Get(x, y) != 0) continue;
                const bool edge = (x > 0 && c.Get(x - 1, y)) || (x + 1 < w && c.Get(x + 1, y)) ||
                                  (y > 0 && c.Get(x, y - 1)) || (y + 1 < h && c.Get(x, y + 1));
                if (edge) o.Set(x, y, kDark);
            }
        frames.push_back(std::move(o));
    }
    const int hotX = dir == 2 ? 0 : kWide / 2, hotY = dir == 0 ? h - 1 : dir == 1 ? 0 : kWide / 2;
    return Frames(std::move(frames), hotX, hotY, 3, 1);
}

}  // namespace

bool HudPicture(int id, TArchiveAnimation* out) {
    if (id >= 2040 && id <= 2048) return *out = Minimap(2048 - id), true;
    // The items' icons of the information card.
    if (id >= 1900 && id <= 1939) return *out = ItemIcon(id), true;
    for (const TNoticeIconArt& n : kNoticeIcons)
        if (n.id == id) return *out = Still(Token(32, 30, n.colour, n.label)), true;
    if (id >= 1988 && id <= 2038) {
        bool hired = false;
        const int type = NoticeCharacterType(id, &hired);
        if (type >= 0) {
            // The type's panel portrait, shrunk to the icon.
            TArchiveAnimation portrait;
            TCanvas c(32, 30);
            if (CharacterPicture(GetPortraitAnimation(1, type), &portrait))
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 28; ++x)
                        c.Set(x, y, portrait.frames[0][static_cast<size_t>(y * portrait.height / 30) * portrait.width + x * portrait.width / 28]);
            c.Disc(26, 6, 5, hired ? Rgb(40, 150, 60) : Rgb(60, 90, 200));
            c.TextCentred(27, 3, hired ? "+" : "?", 1, kWhite);
            return *out = Still(c), true;
        }
        const std::string label = std::to_string(id % 100);
        return *out = Still(Token(32, 30, HashColour(id), label.c_str())), true;
    }
    switch (id) {
        case 1943: *out = TopPanel(); return true;
        case 1942: *out = BottomLeftPanel(); return true;
        case 1944: *out = BottomRightPanel(); return true;
        case 1941: *out = LogBackdrop(); return true;
        case 1961: *out = LogToggle(true, kNormal); return true;
        case 1962: *out = LogToggle(true, kHover); return true;
        case 1963: *out = LogToggle(true, kPressed); return true;
        case 1964: *out = LogToggle(true, kDisabled); return true;
        case 1945: *out = LogToggle(false, kNormal); return true;
        case 1946: *out = LogToggle(false, kHover); return true;
        case 1947: *out = LogToggle(false, kPressed); return true;
        case 1948: *out = LogToggle(false, kDisabled); return true;
        case 2056: *out = TooltipCard(); return true;
        case 2051: *out = PlainCard(); return true;
        case 2039: *out = MinimapMarker(); return true;
        case 1894: *out = Worker(0, true); return true;
        case 1895: *out = Worker(0, false); return true;
        case 1892: *out = Worker(1, true); return true;
        case 1893: *out = Worker(1, false); return true;
        case 1890: *out = Worker(2, true); return true;
        case 1891: *out = Worker(2, false); return true;
        case 1883: *out = Worker(3, true); return true;
        case 1884: *out = Worker(3, false); return true;
        case 1794: *out = SkillIcon(0); return true;
        case 1795: *out = SkillIcon(1); return true;
        case 1797: *out = SkillIcon(2); return true;
        case 1798: *out = SkillIcon(3); return true;
        case 1796: *out = SkillIcon(4); return true;
        case 1980: *out = StaffHeader(kNormal); return true;
        case 1979: *out = StaffHeader(kHover); return true;
        case 1978: *out = StaffHeader(kPressed); return true;
        case 1977: *out = StaffHeader(kDisabled); return true;
        case 1976: *out = StaffRow(kNormal); return true;
        case 1975: *out = StaffRow(kHover); return true;
        case 1776: *out = CharPanelBackground(); return true;
        case 1775: *out = LiveViewFrame(); return true;
        case 1790: *out = Gauge(Rgb(240, 200, 40), 6); return true;   // energy
        case 1789: *out = Gauge(Rgb(90, 190, 70), 6); return true;    // satiety
        case 1787: *out = TrendArrow(true); return true;
        case 1788: *out = TrendArrow(false); return true;
        case 1791: *out = PipBar(Rgb(80, 170, 220), 11, 60, 14); return true;   // activity
        case 1793: *out = PipBar(Rgb(240, 190, 60), 11, 104, 10); return true;  // first skill level
        case 1792: *out = PipBar(Rgb(180, 180, 200), 11, 94, 10); return true;  // second skill level
        case 1774: *out = Heart(); return true;
        case 1783: *out = ArrowButton(true, kNormal); return true;
        case 1782: *out = ArrowButton(true, kHover); return true;
        case 1781: *out = ArrowButton(true, kPressed); return true;
        case 1784: *out = ArrowButton(true, kDisabled); return true;
        case 1779: *out = ArrowButton(false, kNormal); return true;
        case 1778: *out = ArrowButton(false, kHover); return true;
        case 1777: *out = ArrowButton(false, kPressed); return true;
        case 1780: *out = ArrowButton(false, kDisabled); return true;
        case 1885: *out = PuzzleCard(); return true;
        case 1889: *out = ItemSlot(); return true;
        case 2049: *out = TipBalloon(); return true;
        case 1888: *out = CounterBackground(); return true;
        case 1886: *out = FoodSign(true); return true;
        case 1887: *out = FoodSign(false); return true;
        case 1897: *out = PuzzleButton(kNormal); return true;
        case 1898: *out = PuzzleButton(kHover); return true;
        case 1899: *out = PuzzleButton(kPressed); return true;
        case 1896: *out = PuzzleButton(kDisabled); return true;
        case 2060: *out = Pointer(Rgb(255, 210, 40), 1); return true;
        case 2059: *out = Pointer(Rgb(255, 210, 40), 0); return true;
        case 2058: *out = Pointer(Rgb(255, 210, 40), 2); return true;
        case 2061: *out = Pointer(Rgb(255, 120, 30), 0); return true;
        default: return false;
    }
}
