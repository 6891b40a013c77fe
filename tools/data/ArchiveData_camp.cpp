// The camp's placeholder pictures: the map objects (dig sites by stage, brushing and analyzing
// tables, dining tables, resting spots, cooking stations, pickup spots, flower beds by growth,
// the glints of hidden finds), the buildings by type and level or restoration state with the
// tents' see-through variants, beds and restoration stages, and the hit masks that cover each
// footprint. What each id shows is read from the view tables (tools/data/CampRoles.h); a
// building stands around its marker point (ui/MarkerTables.h). The scenery and the birds are
// tools/data/ArchiveData_scenery.cpp's.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/Buildings.h"
#include "sim/BuiltInLayout.h"
#include "sim/MapObjects.h"
#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchivePaint.h"
#include "tools/data/CampRoles.h"
#include "tools/data/TextsLocalization.h"
#include "ui/BuildingViews.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/MarkerTables.h"
#include "ui/WorldOverlays.h"

namespace {

using archive_paint::Frames;
using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::TCanvas;

const uint32_t kInk = Rgb(40, 28, 20), kWood = Rgb(150, 104, 60), kDarkWood = Rgb(100, 66, 36);
const uint32_t kCanvasCloth = Rgb(232, 220, 190), kStone = Rgb(170, 160, 142), kEarth = Rgb(120, 86, 54);
const uint32_t kMaskColour = 0xFFFF00FFu;  // never drawn: any colour of 2 or more counts

// A label on a dark plate, centred on (cx, y).
void Label(TCanvas& c, int cx, int y, const std::string& text, int scale = 1) {
    const int w = archive_font::TextWidth(text.c_str(), scale) + 6, h = archive_font::kGlyphHeight * scale + 4;
    c.Rect(cx - w / 2, y, cx - w / 2 + w, y + h, Rgb(40, 30, 20));
    c.TextCentred(cx, y + 2, text.c_str(), scale, Rgb(255, 240, 200));
}

// Upper-case, cut to n letters.
std::string Short(std::string text, size_t n) {
    for (char& ch : text) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    if (text.size() > n) text.resize(n);
    return text;
}

// ----- Map objects. Each stands just above its point (the hot spot at its bottom middle); the
// characters work at its spot node a little below it.

TArchiveAnimation Table(const char* what, uint32_t top, int kind, bool big) {
    const int w = big ? 120 : 96;
    TCanvas c(w, 56);
    c.Rect(8, 32, 12, 56, kDarkWood);
    c.Rect(w - 12, 32, w - 8, 56, kDarkWood);
    c.RoundRect(2, 16, w - 2, 36, 3, kWood);
    c.Rect(4, 18, w - 4, 24, top);
    if (kind == 0) {  // a microscope
        c.Rect(52, 4, 58, 20, Rgb(60, 70, 90));
        c.Rect(48, 14, 64, 18, Rgb(90, 100, 120));
    } else {  // a brush and a cloth
        c.Rect(20, 14, 40, 20, Rgb(240, 236, 220));
        c.Rect(50, 12, 54, 20, kDarkWood);
        c.Rect(48, 18, 56, 21, Rgb(230, 210, 120));
    }
    Label(c, w / 2, 38, what);
    return archive_paint::Still(std::move(c));
}

TArchiveAnimation DiningTable() {
    TCanvas c(96, 44);
    c.Rect(6, 34, 90, 40, kDarkWood);  // bench
    c.RoundRect(10, 12, 86, 28, 3, kWood);
    for (int k = 0; k < 3; ++k) c.Disc(26 + k * 22, 18, 5, Rgb(245, 245, 235));
    c.Rect(14, 28, 18, 44, kDarkWood);
    c.Rect(78, 28, 82, 44, kDarkWood);
    return archive_paint::Still(std::move(c), 48, 44);
}

TArchiveAnimation RestingSpot() {
    TCanvas c(80, 34);
    c.RoundRect(4, 10, 76, 30, 8, Rgb(90, 140, 170));
    c.Rect(10, 14, 70, 18, Rgb(200, 220, 230));
    c.RoundRect(6, 12, 22, 26, 5, Rgb(240, 240, 240));  // pillow
    Label(c, 46, 19, "REST");
    return archive_paint::Still(std::move(c), 40, 34);
}

TArchiveAnimation CookingStation(bool busy) {
    std::vector<TCanvas> frames;
    for (int k = 0; k < (busy ? 2 : 1); ++k) {
        TCanvas c(64, 64);
        c.RoundRect(6, 36, 58, 64, 4, kStone);
        c.Rect(14, 44, 50, 56, Rgb(40, 30, 26));
        if (busy) {
            for (int f = 0; f < 4; ++f) c.Disc(20 + f * 8, 52 - (f + k) % 2 * 3, 4, f % 2 ? Rgb(255, 170, 30) : Rgb(240, 90, 20));
            for (int s = 0; s < 3; ++s) c.Disc(26 + s * 6 + k * 3, 10 + s * 4, 3, Rgb(230, 230, 230));
        }
        c.RoundRect(18, 22, 46, 38, 4, Rgb(120, 124, 130));
        c.Rect(14, 22, 50, 25, Rgb(90, 94, 100));
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 32, 64, 5, 1);
}

// A find waiting at a pickup spot: it appears, offers itself with a sparkle, and fades.
TArchiveAnimation PickupSpot(int state) {
    std::vector<TCanvas> frames;
    const int count = state == 2 ? 2 : 4;
    for (int k = 0; k < count; ++k) {
        TCanvas c(48, 48);
        const int grow = state == 1 ? (k + 1) * 25 : state == 3 ? (count - k) * 25 : 100;
        const int s = 8 * grow / 100;
        c.Rect(24 - 2 * s, 46 - 3 * s, 24 + 2 * s, 46, Rgb(170, 120, 70));
        c.Frame(24 - 2 * s, 46 - 3 * s, 24 + 2 * s, 46, 1, kDarkWood);
        if (state == 2) {
            const int r = k ? 6 : 3;
            c.Rect(38 - r, 8, 38 + r + 1, 9, Rgb(255, 255, 180));
            c.Rect(38, 8 - r, 39, 8 + r + 1, Rgb(255, 255, 180));
            c.TextCentred(24, 26, "?", 1, Rgb(255, 255, 255));
        }
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 24, 48, state == 2 ? 10 : 4, state == 2 ? 1 : 0);
}

TArchiveAnimation FlowerBed(int state) {
    TCanvas c(72, 40);
    c.RoundRect(2, 20, 70, 40, 8, Rgb(110, 76, 46));
    for (int k = 0; k < 5; ++k) {
        const int x = 10 + k * 13;
        const uint32_t stem = state == 2 ? Rgb(130, 110, 60) : Rgb(60, 150, 60);
        const int h = state == 0 ? 8 : 18;
        c.Line(x, 28, x, 28 - h, 2, stem);
        if (state == 1) c.Disc(x, 28 - h, 4, k % 2 ? Rgb(240, 80, 140) : Rgb(250, 210, 60));
        if (state == 2) c.Disc(x + 2, 28 - h + 3, 3, Rgb(140, 100, 70));
    }
    return archive_paint::Still(std::move(c), 36, 40);
}

// The dig sites: hidden ground, a mound while finds lie in it, a pit while being dug.
TArchiveAnimation DigSite(int picture) {
    TCanvas c(96, 60);
    const uint32_t earth = Rgb(150, 112, 72), dark = Rgb(96, 68, 40);
    switch (picture) {
        case 0:  // untouched ground, a few stones
            for (int k = 0; k < 7; ++k)
                c.Disc(20 + static_cast<int>(Hash(k, 1, 9) % 56), 34 + static_cast<int>(Hash(k, 2, 9) % 18), 3, kStone);
            c.Line(22, 40, 70, 46, 1, Shade(earth, -30));
            break;
        case 1:  // a mound with a marker peg
            c.RoundRect(8, 24, 88, 58, 16, earth);
            c.RoundRect(20, 30, 76, 50, 12, Shade(earth, 20));
            c.Rect(60, 6, 63, 34, kDarkWood);
            c.Rect(63, 6, 76, 14, Rgb(230, 60, 40));
            break;
        default:  // an open pit with its spoil heap
            c.RoundRect(6, 26, 70, 58, 14, earth);
            c.RoundRect(14, 32, 62, 52, 10, dark);
            c.RoundRect(66, 14, 94, 40, 10, Shade(earth, 16));
            break;
    }
    return archive_paint::Still(std::move(c), 48, 48);
}

// A glint of a hidden find, a star whose colour tells the find's group.
TArchiveAnimation Glint(int group, int dx, int dy) {
    std::vector<TCanvas> frames;
    const uint32_t colour = Rgb(255, 255 - group * 20, 140 + group * 10);
    for (int k = 0; k < 6; ++k) {
        TCanvas c(24, 24);
        const int r = (k < 3 ? k : 5 - k) * 3 + 2;
        c.Rect(12 - r, 11, 12 + r + 1, 13, colour);
        c.Rect(11, 12 - r, 13, 12 + r + 1, colour);
        c.Disc(12, 12, 2, Rgb(255, 255, 255));
        frames.push_back(std::move(c));
    }
    // Centred 16 pixels above the site's point, wherever its offset puts it.
    return Frames(std::move(frames), 12 + dx, 12 + dy + 16, 3, 1);
}

// The overlay of a site found and holding finds: a small pennant.
TArchiveAnimation Pennant(int dx, int dy) {
    TCanvas c(20, 24);
    c.Rect(2, 0, 4, 24, kDarkWood);
    c.Rect(4, 0, 18, 8, Rgb(255, 220, 60));
    return archive_paint::Still(std::move(c), 10 + dx, 12 + dy + 20);
}

// The analyzing table's lamp while someone works: a warm glow over the table top, 20 pixels
// above the table's centre (its marker point) wherever the overlay's offset puts it.
TArchiveAnimation TableLamp(int objectId, int dx, int dy) {
    const TMapPoint centre = GetMapObjectMarkerOffset(objectId);
    std::vector<TCanvas> frames;
    for (int k = 0; k < 2; ++k) {
        TCanvas c(28, 28);
        c.Disc(14, 14, 12 - k * 2, 0x80FFE080u);
        c.Disc(14, 14, 4, Rgb(255, 250, 200));
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 14 + dx - centre.x, 14 + dy - (centre.y - 20), 6, 1);
}

const TCampUse* FirstUse(const TCampRole& role) { return role.uses.empty() ? nullptr : &role.uses.front(); }

// A map object's picture is centred on its marker point (the view point plus its id's marker
// offset), where the target marker and the queued finds go; a dig site's on its own point.
TArchiveAnimation CentredOnMarker(TArchiveAnimation a, int objectId) {
    const TMapPoint offset = GetMapObjectMarkerOffset(objectId);
    a.hotX = a.width / 2 - offset.x;
    a.hotY = a.height / 2 - offset.y;
    return a;
}

TArchiveAnimation ObjectBody(const TCampRole& role) {
    const TCampUse* use = FirstUse(role);
    // The two tables that stand alone are bigger than the tents' ones.
    const bool alone = use->a == 1 || use->a == 2;
    switch (role.owner) {
        case kObjectAnalyzingTable: return CentredOnMarker(Table("ANALYZE", Rgb(90, 110, 150), 0, alone), use->a);
        case kObjectBrushingTable: return CentredOnMarker(Table("BRUSH", Rgb(120, 150, 90), 1, alone), use->a);
        case kObjectDiningTable: return CentredOnMarker(DiningTable(), use->a);
        case kObjectSingleSpot: return CentredOnMarker(RestingSpot(), use->a);
        case kObjectCookingStation: return CentredOnMarker(CookingStation(use->b == 1), use->a);
        case kObjectPickupSpot: return CentredOnMarker(PickupSpot(use->b), use->a);
        case kObjectFlowerBed: return CentredOnMarker(FlowerBed(use->b), use->a);
        case kObjectDigSite: {
            // By the dig code: 0 no finds, hidden; a code with finds and not dug; being dug.
            const int code = use->b;
            return DigSite(code == 0 ? 0 : (code & 2) ? 2 : 1);
        }
        default: return TArchiveAnimation();
    }
}

TArchiveAnimation ObjectOverlay(const TCampRole& role) {
    const TCampUse* use = FirstUse(role);
    if (role.owner == kObjectAnalyzingTable) return TableLamp(use->a, use->c, use->d);
    return Pennant(use->c, use->d);
}

// ----- Buildings: each stands around its marker point, within a footprint of at most 400 x 360.

struct TFootprint {
    int w, h, hotX, hotY;
    int raised;  // rows added above the centred picture, so that it reaches up to its Puzzle button
};

int TypeOfBuilding(int id) { return id < kBuiltInBuildingCount ? GetBuiltInBuildingSpec(id).type : kNone; }

bool IsPuzzleBuilding(int id) {
    const int type = TypeOfBuilding(id);
    return type == kBuildingPuzzle || type == kBuildingPuzzle2;
}

// A raised picture starts this far above the Puzzle button's anchor, and the building stands up to
// this far below it (about the button's height), so the button lies on the building's top.
constexpr int kButtonOverlap = 40;

TFootprint FootprintOf(int id) {
    TMapPoint centre = GetBuildingMarkerOffset(id);
    if (centre.x <= 0 || centre.y <= 0) centre = TMapPoint{200, 180};
    TFootprint f;
    f.w = std::min(2 * centre.x, 400);
    f.h = std::min(2 * centre.y, 360);
    // The picture's top left lies at the view point plus (centre - half the size).
    f.hotX = f.w / 2 - centre.x;
    f.hotY = f.h / 2 - centre.y;
    f.raised = 0;
    // A puzzle building's button anchor is placed for the finished building, which is often taller
    // than the centred picture: the picture grows upwards until the button sits on its top.
    if (IsPuzzleBuilding(id)) {
        int32_t dx = 0, dy = 0;
        GetBuildingOverlayOffset(id, &dx, &dy);
        const int top = centre.y - f.h / 2;
        if (dy - kButtonOverlap < top) {
            f.raised = top - dy + kButtonOverlap;
            f.h += f.raised;
            f.hotY += f.raised;
        }
    }
    return f;
}

std::string BuildingName(int id) {
    const int text = GetBuildingNameTextId(id);
    return text == kNone ? "RUIN" : Short(PlaceholderText(text), 18);
}

// A tent: a ground cloth over the footprint and a canvas roof that grows with the level; the
// see-through variant keeps the cloth and the outline and lets the inside show.
TCanvas Tent(int id, int level, bool seeThrough) {
    const TFootprint f = FootprintOf(id);
    TCanvas c(f.w, f.h);
    const int type = TypeOfBuilding(id);
    const uint32_t band = type == kBuildingSleepingTent ? Rgb(90, 120, 200) : type == kBuildingCookingTent ? Rgb(220, 120, 40)
                          : type == kBuildingBrushingTent ? Rgb(90, 160, 80) : type == kBuildingAnalyzingTent ? Rgb(80, 110, 190)
                                                                             : Rgb(160, 90, 160);
    const int inset = (3 - std::min(level, 3)) * f.w / 14;
    const int x0 = inset, x1 = f.w - inset, y1 = f.h - f.h / 10;
    const int roofTop = f.h / 8 + inset / 2, eave = f.h / 2;
    c.RoundRect(x0, eave - 10, x1, y1, 10, Rgb(196, 176, 132));  // the ground cloth
    const uint32_t cloth = seeThrough ? 0x50E8DCBEu : kCanvasCloth;
    for (int y = roofTop; y < y1; ++y) {
        // A ridge tent: narrow at the ridge, full width from the eaves down.
        const int half = y < eave ? (x1 - x0) / 2 * (y - roofTop + 8) / (eave - roofTop + 8) : (x1 - x0) / 2;
        const int cx = (x0 + x1) / 2;
        for (int x = cx - half; x < cx + half; ++x) c.Set(x, y, (x - cx + half) % 24 < 2 ? Shade(kCanvasCloth, -40) : cloth);
    }
    c.Frame(x0, eave, x1, y1, 2, Shade(kCanvasCloth, -80));
    c.Line((x0 + x1) / 2, roofTop, x0, eave, 2, Shade(kCanvasCloth, -80));
    c.Line((x0 + x1) / 2, roofTop, x1 - 1, eave, 2, Shade(kCanvasCloth, -80));
    c.Rect(x0, eave, x1, eave + 8, band);
    if (!seeThrough) c.Rect((x0 + x1) / 2 - 18, y1 - 60, (x0 + x1) / 2 + 18, y1, Rgb(90, 70, 50));  // the entrance
    for (int k = 0; k < level; ++k) c.Rect(x1 - 30 - k * 14, roofTop - 4, x1 - 22 - k * 14, roofTop + 12, Rgb(240, 200, 40));
    const std::string name = BuildingName(id) + (level > 0 ? " " + std::to_string(level + 1) : "");
    Label(c, f.w / 2, eave + 14, name, archive_font::TextWidth(name.c_str(), 2) + 6 <= x1 - x0 ? 2 : 1);
    return c;
}

TCanvas FoodStore(int id, int state) {
    const TFootprint f = FootprintOf(id);
    TCanvas c(f.w, f.h);
    const int x0 = f.w / 10, x1 = f.w - f.w / 10, y0 = f.h / 6, y1 = f.h * 2 / 3;
    c.Rect(x0, y0 + 30, x1, y1, kWood);
    for (int y = y0 + 30; y < y1; y += 12) c.Rect(x0, y, x1, y + 2, kDarkWood);
    for (int y = y0; y < y0 + 36; ++y) c.Rect(x0 - 10 + (y - y0) / 3, y, x1 + 10 - (y - y0) / 3, y + 1, Rgb(170, 60, 40));
    c.Rect(x0 + 20, y1 - 20, x1 - 20, y1, Rgb(200, 170, 120));  // the counter
    for (int k = 0; k < 4 - state % 4; ++k) c.Rect(x0 + 26 + k * 30, y1 - 34, x0 + 48 + k * 30, y1 - 20, Rgb(180, 130, 70));
    Label(c, f.w / 2, y0 + 40, BuildingName(id), 2);
    return c;
}

TCanvas FortuneTeller(int id, int state) {
    const TFootprint f = FootprintOf(id);
    TCanvas c(f.w, f.h);
    const int cx = f.w / 2, r = std::min(f.w, f.h) / 2 - 6;
    c.Disc(cx, f.h / 2, r, Rgb(120, 60, 150));
    c.Disc(cx, f.h / 2 - r / 3, r / 2, Rgb(160, 90, 190));
    c.Disc(cx, f.h / 2 + r / 3, r / 4, state ? Rgb(200, 240, 255) : Rgb(120, 160, 200));
    Label(c, cx, f.h - 16, "FORTUNE");
    return c;
}

// A puzzle building by its stage: a field of fallen blocks, then its shape rising from the
// ground (a third, two thirds), then whole with a banner. Each building has a shape of its own.
enum TRuinShape { kArch, kPool, kColonnade, kFountain, kZiggurat, kWaterfall, kPalace, kThrone };

TRuinShape ShapeOf(int id) {
    switch (id) {
        case 4: return kArch;
        case 7: return kPool;
        case 11: return kFountain;
        case 12: case 13: return kZiggurat;
        case 14: return kWaterfall;
        case 15: return kPalace;
        case 16: return kThrone;
        default: return kColonnade;
    }
}

// The whole building, standing on `ground`, between x0 and x1, at most `height` tall.
void DrawShape(TCanvas& c, TRuinShape shape, int x0, int x1, int ground, int height, uint32_t stone) {
    const uint32_t dark = Shade(stone, -50), water = Rgb(70, 140, 210);
    const int w = x1 - x0, cx = (x0 + x1) / 2;
    switch (shape) {
        case kArch:
            c.Rect(x0, ground - height, x0 + w / 4, ground, stone);
            c.Rect(x1 - w / 4, ground - height, x1, ground, stone);
            c.Rect(x0, ground - height, x1, ground - height * 3 / 4, stone);
            c.Disc(cx, ground - height * 3 / 4, w / 4, 0);
            c.Rect(x0 + w / 4, ground - height * 3 / 4, x1 - w / 4, ground, 0);
            break;
        case kPool:
            c.RoundRect(x0, ground - height / 2, x1, ground, height / 4, stone);
            c.RoundRect(x0 + 12, ground - height / 2 + 10, x1 - 12, ground - 8, height / 5, water);
            c.Rect(cx - 10, ground - height, cx + 10, ground - height / 2, stone);
            break;
        case kFountain:
            c.RoundRect(x0, ground - height / 3, x1, ground, 20, stone);
            c.RoundRect(x0 + 10, ground - height / 3 + 8, x1 - 10, ground - 6, 16, water);
            c.Rect(cx - 12, ground - height, cx + 12, ground - height / 3, stone);
            c.Disc(cx, ground - height, 26, stone);
            c.Disc(cx, ground - height - 6, 14, water);
            break;
        case kZiggurat:
            for (int k = 0; k < 5; ++k) {
                const int inset = k * w / 11, step = height / 5;
                c.Rect(x0 + inset, ground - step * (k + 1), x1 - inset, ground - step * k, k % 2 ? stone : Shade(stone, -15));
            }
            c.Rect(cx - 8, ground - height, cx + 8, ground, dark);
            break;
        case kWaterfall:
            c.Rect(x0, ground - height, x1, ground - height / 3, stone);
            c.Rect(cx - w / 6, ground - height, cx + w / 6, ground, water);
            c.RoundRect(x0, ground - height / 4, x1, ground, 16, water);
            break;
        case kPalace:
            c.Rect(x0 + w / 8, ground - height * 2 / 3, x1 - w / 8, ground, stone);
            c.Rect(x0, ground - height, x0 + w / 6, ground, stone);
            c.Rect(x1 - w / 6, ground - height, x1, ground, stone);
            c.Disc(cx, ground - height * 2 / 3, w / 6, Shade(stone, 20));
            break;
        case kThrone:
            for (int k = 0; k < 3; ++k) c.Rect(x0 + k * w / 8, ground - (k + 1) * height / 8, x1 - k * w / 8, ground - k * height / 8, stone);
            c.Rect(cx - w / 8, ground - height, cx + w / 8, ground - height * 3 / 8, Rgb(200, 160, 60));
            c.Rect(cx - w / 6, ground - height / 2, cx + w / 6, ground - height * 3 / 8, Rgb(200, 160, 60));
            break;
        case kColonnade:
            for (int k = 0; k < 5; ++k) {
                const int cx0 = x0 + w * k / 5 + 6, cx1 = x0 + w * (k + 1) / 5 - 6;
                c.Rect(cx0, ground - height + 14, cx1, ground, stone);
                c.Frame(cx0, ground - height + 14, cx1, ground, 2, dark);
            }
            for (int y = 0; y < 14; ++y) c.Rect(x0 + y * 2, ground - height + y, x1 - y * 2, ground - height + y + 1, stone);
            break;
    }
}

TCanvas Ruin(int id, int stage) {
    const TFootprint f = FootprintOf(id);
    TCanvas c(f.w, f.h);
    const uint32_t stone = Rgb(196 - id * 3, 174 - id * 2, 140), dark = Shade(stone, -50);
    const int centred = f.h - f.raised;
    const int x0 = f.w / 8, x1 = f.w - f.w / 8, ground = f.raised + centred * 3 / 4;
    // A raised picture's building reaches up under its button.
    const int height = f.raised > 0 ? ground - 2 * kButtonOverlap : std::min(centred * 5 / 8, 220);
    c.RoundRect(x0 - 10, ground - 12, x1 + 10, ground + 10, 6, Rgb(160, 140, 110));
    TCanvas whole(f.w, f.h);
    DrawShape(whole, ShapeOf(id), x0, x1, ground, height, stone);
    // Only what has been rebuilt so far stands: rows up to a line that rises with the stage.
    // A raised picture is restored whole, since its Puzzle button (on its top) shows at that stage.
    const int restored = f.raised > 0 ? 0 : ground - height * 2 / 3;
    const int cut = stage == 0 ? ground - height / 8 : stage == 1 ? ground - height / 3 : stage == 2 ? restored : 0;
    for (int y = cut; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if (whole.Get(x, y)) c.Set(x, y, whole.Get(x, y));
    if (stage == 3) {
        c.Rect(f.w / 2 - 2, ground - height - 50, f.w / 2 + 2, ground - height, kDarkWood);
        c.Rect(f.w / 2 + 2, ground - height - 50, f.w / 2 + 40, ground - height - 30, Rgb(200, 40, 40));
    }
    if (stage < 2)
        for (int k = 0; k < 9; ++k) {
            const int bx = x0 + static_cast<int>(Hash(id, k, 7) % static_cast<uint32_t>(x1 - x0));
            c.Rect(bx, ground - 6, bx + 16, ground + 4, dark);
        }
    static const char* const kStages[] = {"RUIN", "BRUSHED", "RESTORED", "FINISHED"};
    Label(c, f.w / 2, ground + 12, BuildingName(id), 2);
    Label(c, f.w / 2, ground + 34, kStages[stage]);
    return c;
}

// The stage of a puzzle building a body shows, by the state it is used in.
int RuinStage(int state) { return state <= 2 ? 0 : state == 3 ? 1 : state <= 5 ? 2 : 3; }

TArchiveAnimation BuildingBody(const TCampRole& role, bool seeThrough) {
    const TCampUse* use = FirstUse(role);
    const int id = use->a, index = use->b;
    const TFootprint f = FootprintOf(id);
    TCanvas c(1, 1);
    switch (role.owner) {
        case kBuildingFoodStore: c = FoodStore(id, index); break;
        case kBuildingFortuneTeller: c = FortuneTeller(id, index); break;
        case kBuildingSleepingTent:
        case kBuildingCookingTent:
        case kBuildingBrushingTent:
        case kBuildingAnalyzingTent:
        case kBuildingExcavatorsTent:
        case kBuildingSurveyorsTent: c = Tent(id, index, seeThrough); break;
        default: c = Ruin(id, RuinStage(index)); break;
    }
    return archive_paint::Still(std::move(c), f.hotX, f.hotY);
}

TArchiveAnimation Bed(const TCampUse& use) {
    TCanvas c(52, 24);
    c.RoundRect(0, 4, 52, 22, 4, kDarkWood);
    c.RoundRect(2, 6, 50, 20, 3, Rgb(90, 130, 190));
    c.RoundRect(3, 7, 14, 19, 3, Rgb(245, 245, 245));
    (void)use;
    return archive_paint::Still(std::move(c), 26, 12);
}

// What a puzzle building's workers leave beside it: stakes and line while surveying, a trench
// while excavating, brushes and a bucket while brushing, a finds table while analysing.
TArchiveAnimation Stage(int state) {
    TCanvas c(72, 44);
    switch (state) {
        case 1:
            for (int k = 0; k < 4; ++k) c.Rect(6 + k * 20, 10, 10 + k * 20, 40, kWood);
            c.Line(8, 14, 68, 14, 1, Rgb(240, 60, 40));
            break;
        case 2:
            c.RoundRect(4, 18, 68, 44, 8, kEarth);
            c.RoundRect(12, 24, 60, 38, 6, Shade(kEarth, -40));
            break;
        case 3:
            c.Rect(10, 20, 30, 42, Rgb(120, 130, 140));
            for (int k = 0; k < 3; ++k) c.Rect(40 + k * 9, 26, 44 + k * 9, 42, kDarkWood);
            break;
        default:
            c.RoundRect(4, 20, 68, 34, 3, kWood);
            c.Disc(46, 16, 6, Rgb(200, 220, 240));
            break;
    }
    static const char* const kWhat[] = {"", "SURVEY", "DIG", "BRUSH", "ANALYZE"};
    c.TextCentred(36, 0, kWhat[std::min(std::max(state, 0), 4)], 1, Rgb(255, 255, 255));
    return archive_paint::Still(std::move(c), 36, 44);
}

// ----- Hit masks: the union of the bodies of every view that uses the mask, each placed as its
// view places it.

struct TPlaced {
    TArchiveAnimation picture;
};

void AddBodies(int animation, std::vector<TArchiveAnimation>* bodies) {
    if (animation == kNone) return;
    TArchiveAnimation body;
    if (CampPicture(animation, &body) && !body.frames.empty()) bodies->push_back(std::move(body));
}

// Whether building `id` owns map object `object` (the work places it attaches).
bool Owns(int id, int object) {
    const TBuildingSpec spec = GetBuiltInBuildingSpec(id);
    for (int k = 0; k < spec.linkedCount; ++k)
        if (spec.linked[k] == object) return true;
    return false;
}

// A map object's picture placed on the map: its body in one look, at the object's view point.
struct TPlacedBody {
    const TArchiveAnimation* body;
    int x, y;  // where its top left pixel lies
};

// The bodies of every map object in each of its looks, each picture once (painted once a run).
const std::vector<std::pair<int, TArchiveAnimation>>& ObjectBodies() {
    static std::vector<std::pair<int, TArchiveAnimation>> bodies;
    static bool made = false;
    if (made) return bodies;
    made = true;
    for (int object = 0; object < kMapObjectViewIds; ++object) {
        std::vector<int> seen;
        for (int look = 0; look < kMapObjectLookColumns; ++look) {
            const int animation = GetMapObjectBodyAnimation(object, look);
            if (animation == kNone || std::find(seen.begin(), seen.end(), animation) != seen.end()) continue;
            seen.push_back(animation);
            TArchiveAnimation body;
            if (CampPicture(animation, &body) && !body.frames.empty()) bodies.emplace_back(object, std::move(body));
        }
    }
    return bodies;
}

// The pictures of the map objects building `id` does not own that reach into the box
// [left, right) x [top, bottom) around its view point.
std::vector<TPlacedBody> UnownedBodiesNear(int id, int left, int top, int right, int bottom) {
    std::vector<TPlacedBody> out;
    const TMapPoint at = GetBuildingBasePoint(id);
    if (at.IsNone()) return out;
    for (const auto& entry : ObjectBodies()) {
        const TMapPoint base = GetMapObjectBasePoint(entry.first);
        if (base.IsNone() || Owns(id, entry.first)) continue;
        const TArchiveAnimation& b = entry.second;
        const int x = base.x - b.hotX - at.x, y = base.y - b.hotY - at.y;
        if (x >= right || y >= bottom || x + b.width <= left || y + b.height <= top) continue;
        out.push_back({&b, x, y});
    }
    return out;
}

bool OnBodies(const std::vector<TPlacedBody>& bodies, int dx, int dy) {
    for (const TPlacedBody& p : bodies) {
        const int x = dx - p.x, y = dy - p.y;
        if (x < 0 || y < 0 || x >= p.body->width || y >= p.body->height) continue;
        for (const std::vector<uint32_t>& frame : p.body->frames)
            if ((frame[static_cast<size_t>(y) * p.body->width + x] >> 24) != 0) return true;
    }
    return false;
}

// A point a building's mask leaves out: on such an object, or where the pointer is while the
// carried character's feet are on one (a drop asks the pointer for a building when the feet find
// none).
bool IsLeftOut(const std::vector<TPlacedBody>& bodies, int dx, int dy) {
    return OnBodies(bodies, dx, dy) || OnBodies(bodies, dx + kCarryOffsetX, dy + kCarryOffsetY);
}

TArchiveAnimation HitMask(const TCampRole& role) {
    std::vector<TArchiveAnimation> bodies;
    for (const TCampUse& u : role.uses) {
        if (u.a == 0) {
            for (int i = 0; i < kMapObjectLookColumns; ++i) AddBodies(GetMapObjectBodyAnimation(u.b, i), &bodies);
        } else {
            for (int i = 0; i < 8; ++i) AddBodies(GetBuildingBodyAnimation(u.b, i, i), &bodies);
        }
    }
    if (bodies.empty()) {
        TCanvas c(40, 40, kMaskColour);
        return archive_paint::Still(std::move(c), 20, 40);
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const TArchiveAnimation& b : bodies) {
        const int l = -b.hotX, t = -b.hotY, r = l + b.width, bt = t + b.height;
        if (first) left = l, top = t, right = r, bottom = bt, first = false;
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, bt);
    }
    TCanvas c(right - left, bottom - top);
    for (const TArchiveAnimation& b : bodies)
        for (const std::vector<uint32_t>& frame : b.frames)
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x)
                    if ((frame[static_cast<size_t>(y) * b.width + x] >> 24) >= 0x40) c.Set(x - b.hotX - left, y - b.hotY - top, kMaskColour);
    // A building's mask leaves out the map objects it does not own: where a free-standing table
    // lies under a tent's corner, the drop is the table's, not the tent's (whose order rule may
    // come first). A mask several buildings share leaves out what lies under any of them.
    for (const TCampUse& u : role.uses) {
        if (u.a == 0) continue;
        const std::vector<TPlacedBody> near =
            UnownedBodiesNear(u.b, left, top, right + kCarryOffsetX, bottom + kCarryOffsetY);
        if (near.empty()) continue;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (c.Get(x, y) != 0 && IsLeftOut(near, x + left, y + top)) c.Set(x, y, 0);
    }
    return archive_paint::Still(std::move(c), -left, -top);
}

}  // namespace

bool IsLeftOutOfMask(int buildingId, int dx, int dy) {
    return IsLeftOut(UnownedBodiesNear(buildingId, dx, dy, dx + 1 + kCarryOffsetX, dy + 1 + kCarryOffsetY), dx, dy);
}

bool CampPicture(int id, TArchiveAnimation* out) {
    const TCampRole& role = GetCampRole(id);
    switch (role.kind) {
        case kRoleObjectBody: *out = ObjectBody(role); return true;
        case kRoleObjectOverlay: *out = ObjectOverlay(role); return true;
        case kRoleGlint: *out = Glint(role.owner, -3, -24); return true;
        case kRoleHitMask: *out = HitMask(role); return true;
        case kRoleBuildingBody: *out = BuildingBody(role, false); return true;
        case kRoleSeeThrough: *out = BuildingBody(role, true); return true;
        case kRoleBed: *out = Bed(role.uses.front()); return true;
        case kRoleStage: *out = Stage(role.owner); return true;
        default: return false;
    }
}
