// Placeholder scenery: each picture is drawn from its row of the game's scenery table, so its
// look tells its layer (what stands behind, among or in front of the camp's buildings) and its
// place in the camp's opening (pictures that give way as zones open look like rubble that is
// cleared; those that come look restored). The hot spot is the foot of the picture, which the
// table's point names. Two frames each, looping, so that the water, leaves and flags move.
#include <string>

#include "tools/data/ArchivePaint.h"
#include "tools/data/ArchiveScenery.h"
#include "ui/CampScenery.h"
#include "ui/FlyingSprites.h"

namespace {

using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::TCanvas;

const TSceneryRow* FindRow(int id) {
    for (const TSceneryRow& r : kSceneryRows)
        if (r.animation == id) return &r;
    return nullptr;
}

// A small plate with the picture's role and id, so a person looking at a frame can tell it.
void Label(TCanvas& c, const std::string& text, int id) {
    const std::string line = text + " " + std::to_string(id);
    const int w = archive_font::TextWidth(line.c_str(), 1) + 6;
    const int x0 = c.w / 2 - w / 2, y0 = c.h - 14;
    c.Rect(x0, y0, x0 + w, y0 + 11, 0xA0000000u);
    c.TextCentred(c.w / 2, y0 + 2, line.c_str(), 1, Rgb(255, 250, 230));
}

// A pond: bigger and clearer the later its picture comes.
TCanvas Pond(int stage, int frame) {
    TCanvas c(280, 170);
    const int rx = 70 + 30 * stage, ry = 34 + 14 * stage;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int dx = x - c.w / 2, dy = y - c.h / 2;
            const int d = dx * dx * 100 / (rx * rx) + dy * dy * 100 / (ry * ry);
            if (d > 100) continue;
            const bool ripple = ((x + y * 2 + frame * 5) / 7) % 5 == 0;
            const uint32_t water = stage == 0 ? Rgb(96, 110, 80) : stage == 1 ? Rgb(60, 120, 150) : Rgb(40, 130, 190);
            c.Set(x, y, d > 85 ? Rgb(150, 130, 90) : ripple ? Shade(water, 30) : water);
        }
    return c;
}

// Rubble that blocks the way until its zone opens: grey boulders.
TCanvas Rubble(int id, int frame) {
    TCanvas c(150, 110);
    for (int k = 0; k < 7; ++k) {
        const uint32_t h = Hash(id, k, 31);
        const int x = 25 + static_cast<int>(h % 100), y = 45 + static_cast<int>((h >> 8) % 45), r = 12 + static_cast<int>((h >> 16) % 14);
        c.Disc(x, y, r, Rgb(110, 104, 96));
        c.Disc(x - r / 3, y - r / 3, r / 2, Rgb(150, 144, 132));
    }
    if (frame == 1) c.Disc(120, 30, 3, Rgb(240, 230, 200));  // a glint of dust
    return c;
}

// A ruin restored in stages: more courses of stone the later its picture comes.
TCanvas Ruin(int courses, int frame) {
    TCanvas c(200, 170);
    for (int row = 0; row < courses; ++row)
        for (int k = 0; k < 5; ++k) {
            const int x0 = 20 + k * 32 + (row % 2) * 16, y1 = 150 - row * 26;
            c.Rect(x0, y1 - 24, x0 + 30, y1, Rgb(196, 168, 120));
            c.Frame(x0, y1 - 24, x0 + 30, y1, 2, Rgb(120, 96, 64));
        }
    if (frame == 1) c.Rect(95, 20, 105, 30, Rgb(250, 230, 120));
    return c;
}

// A crown of leaves on a trunk; bare for the dead tree that the camp's opening revives.
TCanvas Tree(int id, bool leafy, int frame) {
    TCanvas c(190, 230);
    c.Rect(88, 120, 102, 225, Rgb(100, 70, 40));
    for (int k = 0; k < 9; ++k) {
        const uint32_t h = Hash(id, k, 47);
        const int x = 50 + static_cast<int>(h % 90) + (frame == 1 ? 2 : 0), y = 40 + static_cast<int>((h >> 8) % 70);
        const int r = 24 + static_cast<int>((h >> 16) % 14);
        if (leafy)
            c.Disc(x, y, r, Rgb(50 + k * 6, 120 + k * 4, 50));
        else
            c.Line(95, 120, x, y, 4, Rgb(110, 80, 50));
    }
    return c;
}

// The scenes' extra picture: a banner on a pole.
TCanvas Banner(int frame) {
    TCanvas c(120, 200);
    c.Rect(20, 10, 26, 195, Rgb(90, 60, 30));
    for (int y = 14; y < 70; ++y)
        for (int x = 26; x < 110; ++x) {
            const int wave = ((x / 12 + frame) % 2) * 3;
            if (y + wave < 70) c.Set(x, y + wave, Rgb(200, 40, 40));
        }
    return c;
}

// A bird seen from above, wings up or down.
TCanvas Bird(int frame) {
    TCanvas c(32, 20);
    c.Disc(16, 10, 3, Rgb(40, 36, 30));
    const int tip = frame == 0 ? 2 : 16;
    c.Line(16, 10, 2, tip, 2, Rgb(40, 36, 30));
    c.Line(16, 10, 30, tip, 2, Rgb(40, 36, 30));
    return c;
}

TCanvas ScenePicture(const TSceneryRow& r, int frame) {
    switch (r.animation) {
        case 881: return Pond(0, frame);
        case 882: return Pond(1, frame);
        case 883: return Pond(2, frame);
        case 873: return Ruin(2, frame);
        case 872: return Ruin(3, frame);
        case 871: return Ruin(5, frame);
        case 212: return Tree(r.animation, true, frame);  // the grove that follows the rubble of 213
        case kSceneryExtraAnimation: return Banner(frame);
        case 1277: return Tree(r.animation, false, frame);
        default: break;
    }
    if (r.layer == kSceneryFront) return Tree(r.animation, true, frame);
    return Rubble(r.animation, frame);
}

const char* Role(const TSceneryRow& r) {
    if (r.animation == kSceneryExtraAnimation) return "BANNER";
    switch (r.layer) {
        case kSceneryBack: return "POND";
        case kScenerySorted: return r.when == kZoneBelow ? "RUBBLE" : "RUIN";
        default: return "TREE";
    }
}

}  // namespace

bool SceneryPicture(int id, TArchiveAnimation* picture) {
    if (id == kFlyingSpriteAnimation) {
        TArchiveAnimation a;
        a.width = 32;
        a.height = 20;
        a.hotX = 16;
        a.hotY = 10;
        a.loop = 1;
        a.durations = {3, 3};
        for (int f = 0; f < 2; ++f) a.frames.push_back(Bird(f).p);
        *picture = std::move(a);
        return true;
    }
    const TSceneryRow* row = FindRow(id);
    if (!row) return false;
    TArchiveAnimation a;
    a.loop = 1;
    a.durations = {12, 12};
    for (int f = 0; f < 2; ++f) {
        TCanvas c = ScenePicture(*row, f);
        Label(c, Role(*row), id);
        a.width = c.w;
        a.height = c.h;
        a.frames.push_back(std::move(c.p));
    }
    // The table's point is the picture's foot.
    a.hotX = a.width / 2;
    a.hotY = a.height - 1;
    *picture = std::move(a);
    return true;
}
