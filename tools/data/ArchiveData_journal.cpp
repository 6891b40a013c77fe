// The journal's and the camp map's pictures in the placeholder archive: the open book with its
// tab strips, close button, arrows, replay button, ribbon and corner ornament; one framed scene
// per storyline page; the collections' list rows, slot frame, category grounds and the finds'
// journal pictures; the hire and upgrade cards with their buttons, the skill bar, the third
// portrait set and the tents; the camp map's frame, view rectangle, spot dot, flag and zone labels.
// Every button image is one still frame, so that its released image ends and the click fires.
#include <string>

#include "tools/data/ArchiveJournal.h"
#include "tools/data/ArchivePaint.h"

namespace {
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::Still;
using archive_paint::TCanvas;
using archive_paint::ValueNoise;

enum TLook { kNormal, kHover, kPressed, kDisabled };

const uint32_t kInk = Rgb(70, 44, 20);
const uint32_t kPaper = Rgb(240, 226, 190);
const uint32_t kLeather = Rgb(112, 58, 30);
const uint32_t kPlateFace = Rgb(204, 150, 80);

uint32_t FaceOf(uint32_t face, TLook look) {
    if (look == kHover) return Shade(face, 26);
    if (look == kPressed) return Shade(face, -32);
    if (look == kDisabled) return Rgb(166, 164, 158);
    return face;
}

// A bevelled plate with an optional label in the middle of its band from y0 to y1.
void DrawPlate(TCanvas& c, int x0, int y0, int x1, int y1, TLook look, uint32_t face, const char* label, int scale) {
    const uint32_t f = FaceOf(face, look);
    c.RoundRect(x0, y0, x1, y1, 7, kInk);
    c.RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 6, f);
    const bool sunk = look == kPressed;
    const uint32_t light = Shade(f, sunk ? -28 : 34), dark = Shade(f, sunk ? 34 : -40);
    c.Rect(x0 + 6, y0 + 3, x1 - 6, y0 + 5, light);
    c.Rect(x0 + 6, y1 - 5, x1 - 6, y1 - 3, dark);
    if (!label) return;
    const int shift = sunk ? 1 : 0;
    const uint32_t ink = look == kDisabled ? Rgb(110, 108, 104) : Rgb(60, 30, 10);
    c.BoldCentred((x0 + x1) / 2 + shift, (y0 + y1 - archive_font::kGlyphHeight * scale) / 2 + shift, label, scale, ink);
}

TArchiveAnimation Plate(int w, int h, TLook look, const char* label, int scale = 2, uint32_t face = kPlateFace) {
    TCanvas c(w, h);
    DrawPlate(c, 0, 0, w, h, look, face, label, scale);
    return Still(c);
}

// Paper with a little grain.
void Paper(TCanvas& c, int x0, int y0, int x1, int y1, uint32_t seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) c.Set(x, y, Shade(kPaper, -ValueNoise(x, y, 20, seed) / 18));
}

// --- The book

// The open book: leather covers and two paper pages from (46, 100) to (978, 712), a fold in the
// middle; transparent round it, so that the greyed camp shows.
TArchiveAnimation Book() {
    TCanvas c(1024, 768);
    c.RoundRect(30, 92, 994, 724, 18, kInk);
    c.RoundRect(34, 96, 990, 720, 16, kLeather);
    Paper(c, 50, 104, 506, 708, 11);
    Paper(c, 518, 104, 974, 708, 12);
    for (int y = 104; y < 708; ++y) {
        for (int k = 0; k < 12; ++k) {
            c.Set(506 - k, y, Shade(c.Get(506 - k, y), -(12 - k) * 4));
            c.Set(518 + k, y, Shade(c.Get(518 + k, y), -(12 - k) * 4));
        }
        c.Set(511, y, kInk);
        c.Set(512, y, kInk);
    }
    c.Frame(62, 116, 494, 696, 1, Rgb(200, 170, 120));
    c.Frame(530, 116, 962, 696, 1, Rgb(200, 170, 120));
    return Still(c);
}

// The tab strip drawn at (36, 58): four tabs of 199 pixels from x 68 + 207 i, tab `raised`
// taller and lit; the screen writes the names.
TArchiveAnimation TabStrip(int raised) {
    TCanvas c(910, 46);
    for (int tab = 0; tab < 4; ++tab) {
        const int x0 = 68 + 207 * tab, x1 = x0 + 199;
        const bool up = tab == raised;
        const int y0 = up ? 4 : 14;
        c.RoundRect(x0, y0, x1, 46, 8, kInk);
        c.RoundRect(x0 + 2, y0 + 2, x1 - 2, 46, 7, up ? Rgb(246, 232, 196) : Rgb(196, 170, 124));
    }
    return Still(c);
}

// The book's close button: a plate with "CLOSE".
TArchiveAnimation CloseButton(TLook look) { return Plate(110, 40, look, "CLOSE"); }

// The page arrows: a plate with a triangle pointing back or on.
TArchiveAnimation Arrow(bool next, TLook look) {
    TCanvas c(80, 40);
    DrawPlate(c, 0, 0, 80, 40, look, kPlateFace, nullptr, 1);
    const uint32_t ink = look == kDisabled ? Rgb(120, 118, 112) : Rgb(60, 30, 10);
    // Columns from the triangle's base to its point.
    for (int k = 0; k < 20; ++k) {
        const int x = next ? 30 + k : 50 - k, half = 12 - k * 12 / 20;
        c.Rect(x, 20 - half, x + 1, 20 + half + 1, ink);
    }
    return Still(c);
}

// The replay button: a wide plate whose label the screen writes.
TArchiveAnimation ReplayButton(TLook look) { return Plate(220, 44, look, nullptr, 2, Rgb(196, 160, 96)); }

// The ribbon down the book's fold (also the Hire tab's left margin).
TArchiveAnimation Ribbon() {
    TCanvas c(24, 560);
    c.Rect(0, 0, 24, 540, Rgb(150, 28, 30));
    c.Rect(4, 0, 6, 540, Rgb(190, 60, 56));
    for (int k = 0; k < 12; ++k) {
        c.Rect(0, 540 + k, 12 - k, 541 + k, Rgb(150, 28, 30));
        c.Rect(12 + k, 540 + k, 24, 541 + k, Rgb(150, 28, 30));
    }
    return Still(c);
}

// A corner ornament: a brass rosette.
TArchiveAnimation Ornament() {
    TCanvas c(60, 60);
    c.Disc(30, 30, 28, kInk);
    c.Disc(30, 30, 25, Rgb(200, 160, 60));
    for (int k = 0; k < 8; ++k) c.Disc(30 + (k % 3 - 1) * 12, 30 + (k / 3 - 1) * 12, 5, Rgb(230, 196, 90));
    c.Disc(30, 30, 7, Rgb(150, 110, 30));
    return Still(c);
}

// Storyline page n: a framed scene, a sun or moon over dunes and a tent, with the page number.
TArchiveAnimation StoryScene(int page) {
    TCanvas c(340, 180);
    c.Rect(0, 0, 340, 180, kInk);
    const uint32_t sky = page % 2 ? Rgb(90, 120, 170) : Rgb(236, 176, 100);
    for (int y = 4; y < 176; ++y)
        for (int x = 4; x < 336; ++x) {
            const int dune = 120 + static_cast<int>(18 * ((x * (page + 3)) % 97) / 97.0) - (x / 40) % 3 * 6;
            c.Set(x, y, y < dune ? Shade(sky, -y / 6) : Shade(Rgb(214, 176, 110), -ValueNoise(x, y, 16, page) / 14));
        }
    c.Disc(60 + page * 12, 50, 18, page % 2 ? Rgb(236, 236, 220) : Rgb(255, 236, 120));
    c.Rect(230, 96, 290, 130, Rgb(230, 220, 196));
    for (int k = 0; k < 30; ++k) c.Rect(230 + k, 96 - k / 2, 290 - k, 97 - k / 2, Rgb(200, 90, 50));
    c.Rect(8, 8, 82, 34, Rgb(250, 240, 214));
    c.Text(14, 14, ("P" + std::to_string(page)).c_str(), 2, kInk);
    return Still(c);
}

// --- Collections

// A list row's plate; the highlight is a lit frame round the same place.
TArchiveAnimation ListRow(TLook look) {
    TCanvas c(360, 36);
    DrawPlate(c, 0, 0, 360, 36, look, Rgb(224, 200, 150), nullptr, 1);
    return Still(c);
}

TArchiveAnimation ListHighlight() {
    TCanvas c(360, 36);
    c.RoundRect(0, 0, 360, 36, 7, Rgb(200, 120, 20));
    c.RoundRect(3, 3, 357, 33, 6, Rgb(255, 226, 140));
    return Still(c);
}

constexpr int kSlotW = 190, kSlotH = 125;

// The frame drawn over every slot of the grid: its inside left clear.
TArchiveAnimation SlotFrame() {
    TCanvas c(kSlotW, kSlotH);
    c.Frame(0, 0, kSlotW, kSlotH, 4, kInk);
    c.Frame(4, 4, kSlotW - 4, kSlotH - 4, 2, Rgb(190, 150, 90));
    return Still(c);
}

// The ground behind a found item, one colour for each category 0..4.
TArchiveAnimation CategoryGround(int category) {
    static const uint32_t kColours[5] = {Rgb(196, 120, 90), Rgb(110, 160, 110), Rgb(110, 140, 200), Rgb(200, 180, 90),
                                         Rgb(170, 120, 190)};
    TCanvas c(kSlotW, kSlotH);
    c.Rect(4, 4, kSlotW - 4, kSlotH - 4, kColours[category]);
    c.Text(12, kSlotH - 20, ("C" + std::to_string(category)).c_str(), 1, Shade(kColours[category], -70));
    return Still(c);
}

// A find's journal picture: a pot, a coin or a tablet by its id, with the id.
TArchiveAnimation FindPicture(int id) {
    TCanvas c(kSlotW, kSlotH);
    const uint32_t colour = Rgb(120 + id % 5 * 24, 90 + id % 7 * 16, 60 + id % 3 * 30);
    switch (id % 3) {
        case 0:
            c.RoundRect(70, 30, 120, 100, 18, Shade(colour, -40));
            c.RoundRect(73, 33, 117, 97, 16, colour);
            c.Rect(82, 22, 108, 34, Shade(colour, -30));
            break;
        case 1:
            c.Disc(95, 62, 34, Shade(colour, -40));
            c.Disc(95, 62, 30, colour);
            c.Disc(95, 62, 12, Shade(colour, 30));
            break;
        default:
            c.Rect(62, 28, 128, 100, Shade(colour, -40));
            c.Rect(65, 31, 125, 97, colour);
            for (int k = 0; k < 4; ++k) c.Rect(72, 40 + 14 * k, 118, 43 + 14 * k, Shade(colour, -50));
            break;
    }
    c.Text(12, 10, std::to_string(id).c_str(), 1, kInk);
    return Still(c);
}

// --- Hire and Upgrade

// The hire card: 244 by 252, a window for the portrait at (18, 21).
TArchiveAnimation HireCard() {
    TCanvas c(244, 252);
    c.RoundRect(0, 0, 244, 252, 10, kInk);
    Paper(c, 3, 3, 241, 249, 21);
    c.Frame(16, 19, 120, 173, 2, Rgb(170, 130, 80));
    return Still(c);
}

TArchiveAnimation HireButton(TLook look) { return Plate(70, 36, look, "HIRE", 2, Rgb(120, 180, 90)); }

// The skill level bar: frame k lights k of ten pips.
TArchiveAnimation SkillBar() {
    TArchiveAnimation a;
    a.width = 56;
    a.height = 12;
    for (int k = 0; k < 11; ++k) {
        TCanvas c(56, 12);
        c.Rect(0, 0, 56, 12, kInk);
        for (int pip = 0; pip < 10; ++pip)
            c.Rect(2 + 5 * pip, 2, 6 + 5 * pip, 10, pip < k ? Rgb(240, 190, 60) : Rgb(120, 100, 80));
        a.frames.push_back(std::move(c.p));
        a.durations.push_back(1);
    }
    return a;
}

// The third portrait set by character type (what the journal's hire cards show).
const int kPortraitSet3[20] = {1820, 1832, 1828, 1823, 1814, 1818, 1825, 1816, 1831, 1813,
                               1826, 1830, 1815, 1829, 1821, 1822, 1827, 1824, 1817, 1819};

// A head and shoulders of the type's own colours with its number.
TArchiveAnimation Portrait(int type) {
    TCanvas c(100, 150);
    const uint32_t shirt = Rgb(60 + type * 9 % 160, 90 + type * 37 % 140, 120 + type * 53 % 120);
    const uint32_t skin = Rgb(230 - type % 4 * 30, 190 - type % 4 * 30, 150 - type % 4 * 28);
    c.Rect(0, 0, 100, 150, Rgb(200, 190, 170));
    c.RoundRect(12, 96, 88, 150, 20, shirt);
    c.Disc(50, 62, 30, skin);
    c.Rect(24, 30, 76, 44, Rgb(80 + type * 7 % 100, 50, 30));
    c.Disc(40, 60, 3, kInk);
    c.Disc(60, 60, 3, kInk);
    c.Rect(42, 76, 58, 78, kInk);
    c.Rect(4, 4, 36, 22, Rgb(250, 240, 214));
    c.Text(8, 8, std::to_string(type).c_str(), 1, kInk);
    return Still(c);
}

// The upgrade card: 440 by 255, a window for the tent at (11, 12).
TArchiveAnimation UpgradeCard() {
    TCanvas c(440, 255);
    c.RoundRect(0, 0, 440, 255, 10, kInk);
    Paper(c, 3, 3, 437, 252, 31);
    c.Frame(9, 10, 203, 184, 2, Rgb(170, 130, 80));
    return Still(c);
}

// The upgrade button: a price tag (the screen writes the price in its top half) over "UPGRADE".
TArchiveAnimation UpgradeButton(TLook look) {
    TCanvas c(120, 64);
    DrawPlate(c, 0, 0, 120, 64, look, Rgb(230, 200, 90), nullptr, 1);
    c.Rect(8, 36, 112, 37, Shade(FaceOf(Rgb(230, 200, 90), look), -50));
    const uint32_t ink = look == kDisabled ? Rgb(110, 108, 104) : Rgb(60, 30, 10);
    c.BoldCentred(60 + (look == kPressed), 44 + (look == kPressed), "UPGRADE", 2, ink);
    return Still(c);
}

// A tent with its name under it.
TArchiveAnimation Tent(const char* name, uint32_t roof) {
    TCanvas c(190, 170);
    c.Rect(0, 0, 190, 170, Rgb(226, 214, 186));
    c.Rect(20, 60, 170, 130, Rgb(236, 228, 206));
    for (int k = 0; k < 50; ++k) c.Rect(20 + k, 60 - k / 2 - 6, 170 - k, 61 - k / 2, roof);
    c.Rect(84, 90, 106, 130, Rgb(90, 60, 40));
    c.Rect(0, 130, 190, 170, Rgb(210, 180, 120));
    c.TextCentred(95, 146, name, 2, kInk);
    return Still(c);
}

// The skill icons by skill, and the collections' icons by collection (what the journal shows).
const int kSkillIcons[5] = {1794, 1795, 1797, 1798, 1796};
const int kCollectionIcons[13] = {1806, 1800, 1803, 1809, 1807, 1808, 1801, 1799, 1811, 1805, 1810, 1804, 1802};

int CollectionOfIcon(int id) {
    for (int k = 0; k < 13; ++k)
        if (kCollectionIcons[k] == id) return k;
    return 0;
}

// A skill's icon on a hire card: a round badge with the skill's tool (0 surveying: a staff with
// its cross; 1 excavation: a spade; 2 brushing: a brush; 3 analyzing: a lens; 4 cooking: a pot).
TArchiveAnimation SkillIcon(int skill) {
    const uint32_t kBadges[5] = {Rgb(200, 170, 70), Rgb(160, 100, 60), Rgb(110, 150, 90), Rgb(90, 120, 180),
                                 Rgb(190, 80, 60)};
    const uint32_t tool = Rgb(40, 28, 16), light = Rgb(250, 244, 228);
    TCanvas c(40, 40);
    c.Disc(20, 20, 19, kInk);
    c.Disc(20, 20, 17, kBadges[skill]);
    switch (skill) {
        case 0:
            c.Line(20, 7, 20, 33, 3, tool);
            c.Line(12, 13, 28, 13, 3, tool);
            c.Rect(21, 7, 29, 12, light);
            break;
        case 1:
            c.Line(20, 6, 20, 22, 3, tool);
            c.Line(15, 7, 25, 7, 3, tool);
            c.RoundRect(13, 21, 28, 34, 4, light);
            c.Frame(13, 21, 28, 34, 1, tool);
            break;
        case 2:
            c.Line(27, 7, 18, 22, 3, tool);
            c.Rect(11, 22, 25, 26, tool);
            for (int k = 0; k < 5; ++k) c.Line(12 + 3 * k, 26, 11 + 3 * k, 33, 1, light);
            break;
        case 3:
            c.Disc(17, 17, 9, tool);
            c.Disc(17, 17, 6, light);
            c.Line(23, 23, 31, 31, 4, tool);
            break;
        default:
            c.RoundRect(9, 17, 31, 32, 5, tool);
            c.Rect(7, 15, 33, 18, tool);
            c.Rect(18, 11, 22, 15, tool);
            c.Line(14, 12, 16, 5, 1, light);
            c.Line(24, 12, 26, 5, 1, light);
            break;
    }
    return Still(c);
}

// A collection's icon in the journal's list: a ribbon medal in the collection's colour with its
// number (collection 0 shows 1).
TArchiveAnimation CollectionIcon(int collection) {
    const uint32_t kColours[13] = {Rgb(200, 60, 50),  Rgb(60, 120, 200), Rgb(70, 160, 80),  Rgb(210, 160, 40),
                                   Rgb(150, 80, 170), Rgb(40, 160, 160), Rgb(220, 110, 40), Rgb(120, 90, 60),
                                   Rgb(90, 90, 150),  Rgb(170, 60, 110), Rgb(100, 140, 40), Rgb(60, 60, 60),
                                   Rgb(180, 140, 100)};
    const uint32_t colour = kColours[collection % 13];
    TCanvas c(36, 36);
    c.Rect(8, 0, 14, 12, colour);
    c.Rect(22, 0, 28, 12, colour);
    c.Disc(18, 21, 14, kInk);
    c.Disc(18, 21, 12, Rgb(236, 200, 90));
    c.Disc(18, 21, 9, colour);
    c.BoldCentred(18, 15, std::to_string(collection + 1).c_str(), 1, Rgb(255, 250, 236));
    return Still(c);
}

// --- The camp map

// The map's frame: a dark board with the legend at the left (a dot and a flag above their
// lines), a window over the map from (240, 80) to (783, 700) and a strip left open on the top
// edge, where the zone's label (drawn before the frame) shows through.
TArchiveAnimation MapFrame() {
    TCanvas c(1024, 768);
    c.RoundRect(10, 20, 1014, 748, 18, kInk);
    c.RoundRect(14, 24, 1010, 744, 16, kLeather);
    c.Rect(234, 74, 789, 706, kInk);
    c.Rect(240, 80, 783, 700, 0);
    Paper(c, 26, 180, 226, 330, 41);
    c.Frame(26, 180, 226, 330, 2, kInk);
    c.Disc(60, 220, 8, Rgb(230, 30, 30));
    c.Rect(56, 276, 58, 300, kInk);
    c.Rect(58, 276, 74, 286, Rgb(40, 120, 200));
    c.Text(40, 190, "LEGEND", 2, kInk);
    c.Rect(207, 45, 817, 75, 0);
    return Still(c);
}

// The view rectangle: a two-pixel outline of 176 by 133, the part of the map the camp view shows.
TArchiveAnimation ViewRectangle() {
    TCanvas c(176, 133);
    c.Frame(0, 0, 176, 133, 2, Rgb(255, 250, 120));
    return Still(c);
}

// A map spot: a red disc centred on the point (reduced to a dot of about five pixels).
TArchiveAnimation SpotDot() {
    TCanvas c(31, 31);
    c.Disc(15, 15, 15, Rgb(255, 40, 40));
    return Still(c, 15, 15);
}

// The flag of an exhausted dig site: its pole's foot on the point.
TArchiveAnimation Flag() {
    TCanvas c(14, 18);
    c.Rect(0, 0, 2, 18, kInk);
    c.Rect(2, 0, 14, 8, Rgb(40, 120, 200));
    c.Frame(2, 0, 14, 8, 1, Rgb(20, 60, 120));
    return Still(c, 1, 17);
}

// The zone's label on the frame's top edge.
TArchiveAnimation ZoneLabel(int zone) {
    TCanvas c(610, 30);
    c.RoundRect(0, 0, 610, 30, 8, kInk);
    c.RoundRect(2, 2, 608, 28, 7, Rgb(236, 210, 150));
    c.BoldCentred(305, 8, ("ZONE " + std::to_string(zone + 1)).c_str(), 2, kInk);
    return Still(c);
}

bool Between(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

bool JournalPicture(int id, TArchiveAnimation* out) {
    if (Between(id, 847, 866)) return *out = StoryScene(id - 847), true;
    if (Between(id, 1703, 1706)) return *out = TabStrip(id - 1703), true;
    if (Between(id, 1024, 1028)) return *out = CategoryGround(1028 - id), true;
    if (Between(id, 983, 993) || id == 1014) return *out = FindPicture(id), true;
    if (Between(id, 1722, 1729)) return *out = ZoneLabel(id - 1722), true;
    if (Between(id, 1799, 1811)) return *out = CollectionIcon(CollectionOfIcon(id)), true;
    for (int skill = 0; skill < 5; ++skill)
        if (kSkillIcons[skill] == id) return *out = SkillIcon(skill), true;
    for (int type = 0; type < 20; ++type)
        if (kPortraitSet3[type] == id) return *out = Portrait(type), true;
    switch (id) {
        case 1665: *out = Book(); return true;
        case 1670: *out = CloseButton(kDisabled); return true;
        case 1671: *out = CloseButton(kNormal); return true;
        case 1672: *out = CloseButton(kHover); return true;
        case 1673: *out = CloseButton(kPressed); return true;
        case 1683: *out = Arrow(false, kDisabled); return true;
        case 1684: *out = Arrow(false, kNormal); return true;
        case 1685: *out = Arrow(false, kHover); return true;
        case 1686: *out = Arrow(false, kPressed); return true;
        case 1687: *out = Arrow(true, kDisabled); return true;
        case 1688: *out = Arrow(true, kNormal); return true;
        case 1689: *out = Arrow(true, kHover); return true;
        case 1690: *out = Arrow(true, kPressed); return true;
        case 1699: *out = ReplayButton(kDisabled); return true;
        case 1700: *out = ReplayButton(kNormal); return true;
        case 1701: *out = ReplayButton(kHover); return true;
        case 1702: *out = ReplayButton(kPressed); return true;
        case 1697: *out = Ribbon(); return true;
        case 1698: *out = Ornament(); return true;
        case 1674: *out = ListRow(kDisabled); return true;
        case 1675: *out = ListRow(kNormal); return true;
        case 1676: *out = ListRow(kHover); return true;
        case 1678: *out = ListRow(kPressed); return true;
        case 1677: *out = ListHighlight(); return true;
        case 1691: *out = SlotFrame(); return true;
        case 1692: *out = HireCard(); return true;
        case 1679: *out = HireButton(kDisabled); return true;
        case 1680: *out = HireButton(kNormal); return true;
        case 1681: *out = HireButton(kHover); return true;
        case 1682: *out = HireButton(kPressed); return true;
        case 1693: *out = SkillBar(); return true;
        case 1707: *out = UpgradeCard(); return true;
        case 1666: *out = UpgradeButton(kDisabled); return true;
        case 1667: *out = UpgradeButton(kNormal); return true;
        case 1668: *out = UpgradeButton(kHover); return true;
        case 1669: *out = UpgradeButton(kPressed); return true;
        case 1708: *out = Tent("ANALYZING", Rgb(80, 110, 180)); return true;
        case 1709: *out = Tent("BRUSHING", Rgb(180, 120, 60)); return true;
        case 1710: *out = Tent("EXCAVATORS", Rgb(150, 80, 50)); return true;
        case 1711: *out = Tent("COOKING", Rgb(200, 70, 50)); return true;
        case 1712: *out = Tent("SLEEPING", Rgb(90, 140, 90)); return true;
        case 1713: *out = Tent("SURVEYORS", Rgb(170, 150, 60)); return true;
        case 1716: *out = MapFrame(); return true;
        case 1717: *out = ViewRectangle(); return true;
        case 1761: *out = SpotDot(); return true;
        case 1718: *out = Flag(); return true;
        default: return false;
    }
}
