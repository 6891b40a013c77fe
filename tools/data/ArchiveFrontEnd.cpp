#include "tools/data/ArchiveFrontEnd.h"

#include <string>

#include "tools/data/ArchivePaint.h"

namespace {
using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::Still;
using archive_paint::TCanvas;
using archive_paint::ValueNoise;

enum TPlateState { kPlateNormal, kPlateHover, kPlatePressed, kPlateDisabled };

const uint32_t kInk = Rgb(70, 44, 20);        // borders and drawn-in labels
const uint32_t kParchment = Rgb(238, 224, 192);
const uint32_t kDialogFace = Rgb(226, 204, 160);

uint32_t FaceOf(uint32_t face, TPlateState state) {
    if (state == kPlateHover) return Shade(face, 24);
    if (state == kPlatePressed) return Shade(face, -30);
    if (state == kPlateDisabled) return Rgb(168, 166, 160);
    return face;
}

// A rounded button plate with a bevel: light above and left, dark below and right (the other
// way round when pressed), and an optional label in the middle.
TCanvas Plate(int w, int h, TPlateState state, uint32_t face, const char* label, int scale, uint32_t labelColour) {
    TCanvas c(w, h);
    const uint32_t f = FaceOf(face, state);
    c.RoundRect(0, 0, w, h, 7, kInk);
    c.RoundRect(2, 2, w - 2, h - 2, 6, f);
    const bool sunk = state == kPlatePressed;
    const uint32_t light = Shade(f, sunk ? -28 : 34), dark = Shade(f, sunk ? 34 : -40);
    c.Rect(6, 3, w - 6, 5, light);
    c.Rect(3, 6, 5, h - 6, light);
    c.Rect(6, h - 5, w - 6, h - 3, dark);
    c.Rect(w - 5, 6, w - 3, h - 6, dark);
    if (label) {
        const int shift = sunk ? 1 : 0;
        const uint32_t ink = state == kPlateDisabled ? Rgb(110, 108, 104) : labelColour;
        c.BoldCentred(w / 2 + shift, (h - archive_font::kGlyphHeight * scale) / 2 + shift, label, scale, ink);
    }
    return c;
}

// The six menu buttons: each id range holds normal, disabled, hover and pressed.
struct TMenuButton {
    int first;
    const char* label;
    int w, h, scale;
};
const TMenuButton kMenuButtons[] = {
    {1641, "CONTINUE", 176, 52, 2}, {1645, "CREDITS", 176, 52, 2}, {1649, "QUIT", 176, 52, 2},
    {1653, "PROFILES", 70, 24, 1},  {1657, "OPTIONS", 176, 52, 2}, {1661, "NEW GAME", 176, 52, 2},
};

bool MenuButton(int id, TArchiveAnimation* out) {
    for (const TMenuButton& b : kMenuButtons) {
        if (id < b.first || id > b.first + 3) continue;
        static const TPlateState kOrder[4] = {kPlateNormal, kPlateDisabled, kPlateHover, kPlatePressed};
        *out = Still(Plate(b.w, b.h, kOrder[id - b.first], Rgb(150, 44, 32), b.label, b.scale, Rgb(250, 236, 200)));
        return true;
    }
    return false;
}

// Wood: warm brown with grain running across.
uint32_t Wood(int x, int y) {
    const int grain = ValueNoise(x / 6, y, 9, 21) / 4 + ValueNoise(x, y, 40, 22) / 6;
    return Rgb(92 + grain / 2, 58 + grain / 3, 30 + grain / 5);
}

// The main menu: an invitation letter on a desk, with room on the letter for the button column
// and, below it on the desk, for the welcome texts and the player's name.
TArchiveAnimation MainMenu() {
    TCanvas c(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) c.Set(x, y, Wood(x, y));
    // An old map pinned beside the letter.
    c.Rect(46, 110, 386, 470, Rgb(60, 40, 22));
    c.Rect(40, 104, 380, 464, Rgb(214, 196, 150));
    for (int y = 104; y < 464; ++y)
        for (int x = 40; x < 380; ++x)
            if (ValueNoise(x, y, 50, 31) > 170) c.Set(x, y, Rgb(180, 160, 112));
    c.Line(80, 420, 170, 300, 3, Rgb(150, 60, 40));
    c.Line(170, 300, 260, 340, 3, Rgb(150, 60, 40));
    c.Line(260, 340, 330, 180, 3, Rgb(150, 60, 40));
    c.Disc(330, 180, 9, Rgb(180, 40, 30));
    c.Text(70, 130, "EXCAVATION SITE", 2, kInk);
    // The letter, with its shadow.
    c.Rect(432, 36, 1008, 602, Rgb(50, 32, 16));
    for (int y = 24; y < 590; ++y)
        for (int x = 420; x < 1000; ++x) {
            const int n = ValueNoise(x, y, 30, 41) / 16;
            c.Set(x, y, Rgb(246 - n, 236 - n, 210 - n));
        }
    c.Frame(436, 40, 984, 574, 2, Rgb(196, 170, 120));
    c.TextCentred(600, 70, "INVITATION", 4, kInk);
    c.Rect(470, 112, 730, 115, Rgb(170, 140, 100));
    // Handwriting left of the buttons.
    for (int line = 0; line < 14; ++line) {
        const int y = 150 + line * 28;
        const int length = 150 + static_cast<int>(Hash(line, 1, 43) % 110);
        for (int x = 470; x < 470 + length; x += 1 + static_cast<int>(Hash(x, line, 44) % 3))
            c.Set(x, y + static_cast<int>(Hash(x / 5, line, 45) % 4), Rgb(90, 70, 60));
    }
    // A wax seal at the foot of the letter.
    c.Disc(700, 520, 26, Rgb(130, 30, 24));
    c.Disc(700, 520, 18, Rgb(160, 44, 32));
    c.TextCentred(700, 513, "Q", 2, Rgb(230, 200, 160));
    return Still(c);
}

// The dialog panel: the full frame, transparent round a centred panel with a soft shadow.
TArchiveAnimation DialogPanel() {
    TCanvas c(1024, 768);
    const int x0 = 236, y0 = 170, x1 = 788, y1 = 566;
    c.RoundRect(x0 + 8, y0 + 10, x1 + 8, y1 + 10, 16, 0x60000000u);
    c.RoundRect(x0, y0, x1, y1, 16, kInk);
    for (int y = y0 + 4; y < y1 - 4; ++y)
        for (int x = x0 + 4; x < x1 - 4; ++x) {
            if (c.Get(x, y) != kInk) continue;
            const int n = ValueNoise(x, y, 24, 51) / 20;
            c.Set(x, y, Shade(kParchment, -n));
        }
    c.RoundRect(x0 + 4, y0 + 4, x1 - 4, y0 + 8, 2, Rgb(250, 240, 214));
    c.Frame(x0 + 12, y0 + 12, x1 - 12, y1 - 12, 1, Rgb(190, 160, 110));
    return Still(c);
}

// The caption card: a card on a dark ground, filling the screen.
TArchiveAnimation CaptionCard() {
    TCanvas c(1024, 768, Rgb(40, 26, 14));
    c.Rect(72, 80, 1000, 700, kInk);
    c.Rect(78, 86, 994, 694, kParchment);
    c.Frame(90, 98, 982, 682, 2, Rgb(180, 150, 100));
    return Still(c);
}

// The caption card's portrait (drawn at (184, 138), above the caption's text, whose letters
// stand from y 414): the one who tells the story, head and shoulders in a gilt frame over an
// evening sky, with a plate naming the narrator. Every caption card shows it, so it names no
// character of the camp.
constexpr int kCaptionPortraitW = 200, kCaptionPortraitH = 250;

TArchiveAnimation CaptionPortrait() {
    const int w = kCaptionPortraitW, h = kCaptionPortraitH;
    TCanvas c(w, h, kInk);
    const uint32_t gilt = Rgb(196, 156, 72);
    c.Frame(2, 2, w - 2, h - 2, 6, gilt);
    c.Frame(8, 8, w - 8, h - 8, 1, Shade(gilt, -60));
    // An evening sky, lighter towards the horizon behind the shoulders.
    for (int y = 9; y < h - 9; ++y)
        for (int x = 9; x < w - 9; ++x) c.Set(x, y, Rgb(70 + y / 3, 86 + y / 4, 130 + y / 6));
    const int cx = w / 2;
    // Shoulders and chest in a khaki field jacket over a white shirt.
    const uint32_t jacket = Rgb(150, 124, 74), skin = Rgb(226, 184, 144), hair = Rgb(214, 210, 200);
    c.RoundRect(cx - 74, 164, cx + 74, h - 9, 34, Shade(jacket, -40));
    c.RoundRect(cx - 70, 168, cx + 70, h - 9, 30, jacket);
    c.Rect(cx - 14, 146, cx + 14, 182, Shade(skin, -24));  // the neck
    c.Line(cx - 16, 174, cx, 208, 5, Rgb(238, 232, 214));   // the shirt's collar
    c.Line(cx + 16, 174, cx, 208, 5, Rgb(238, 232, 214));
    c.Line(cx - 40, 190, cx - 34, h - 12, 2, Shade(jacket, -30));  // seams
    c.Line(cx + 40, 190, cx + 34, h - 12, 2, Shade(jacket, -30));
    // The head: grey hair at the temples and a grey beard, so the storyteller reads as older
    // than the crew, under the wide-brimmed hat of the camp.
    c.Disc(cx - 40, 108, 12, hair);
    c.Disc(cx + 40, 108, 12, hair);
    c.Disc(cx, 108, 40, skin);
    c.Disc(cx - 41, 112, 7, Shade(skin, -16));  // ears
    c.Disc(cx + 41, 112, 7, Shade(skin, -16));
    c.Disc(cx, 134, 28, hair);  // the beard, with the face above it
    c.Rect(cx - 30, 100, cx + 30, 128, skin);
    c.Rect(cx - 14, 134, cx + 14, 138, Rgb(150, 80, 70));  // the mouth in the beard
    c.Rect(cx - 26, 96, cx - 12, 99, Shade(hair, -90));    // brows
    c.Rect(cx + 12, 96, cx + 26, 99, Shade(hair, -90));
    c.Disc(cx - 18, 107, 4, Rgb(40, 28, 20));
    c.Disc(cx + 18, 107, 4, Rgb(40, 28, 20));
    c.Line(cx, 108, cx - 4, 122, 3, Shade(skin, -40));  // the nose
    const uint32_t hat = Rgb(176, 150, 96);
    c.RoundRect(cx - 36, 38, cx + 36, 82, 12, hat);            // the crown
    c.Rect(cx - 36, 70, cx + 36, 78, Rgb(110, 70, 40));        // its band
    c.RoundRect(cx - 64, 76, cx + 64, 88, 6, Shade(hat, -24)); // the brim
    // The name plate across the foot of the frame.
    c.RoundRect(cx - 62, h - 40, cx + 62, h - 14, 5, kInk);
    c.RoundRect(cx - 60, h - 38, cx + 60, h - 16, 4, kParchment);
    c.BoldCentred(cx, h - 34, "NARRATOR", 2, kInk);
    return Still(c);
}

// The name field: a white entry strip with a sunken border, where the typed text stands.
TArchiveAnimation NameField() {
    TCanvas c(444, 170);
    c.RoundRect(20, 96, 424, 154, 6, kInk);
    c.RoundRect(23, 99, 421, 151, 5, Rgb(252, 250, 244));
    c.Rect(26, 101, 418, 104, Rgb(200, 196, 186));
    return Still(c);
}

// The profiles list: a title strip and seven rows in two alternating tones.
TArchiveAnimation ProfileList() {
    TCanvas c(258, 258, kInk);
    c.Rect(3, 3, 255, 24, Rgb(120, 86, 50));
    c.TextCentred(129, 10, "PROFILES", 1, Rgb(250, 236, 200));
    for (int row = 0; row < 7; ++row) {
        const int y = 25 + 32 * row;
        c.Rect(3, y, 255, y + 31, row % 2 ? Rgb(196, 168, 122) : Rgb(212, 186, 140));
    }
    return Still(c);
}

// Create and delete: a plate with its sign below the label the screen writes.
TArchiveAnimation ProfileButton(TPlateState state, bool create) {
    TCanvas c = Plate(160, 48, state, kDialogFace, nullptr, 1, kInk);
    const uint32_t sign = state == kPlateDisabled ? Rgb(120, 118, 112) : create ? Rgb(40, 130, 50) : Rgb(180, 40, 30);
    if (create) {
        c.Rect(75, 36, 85, 39, sign);
        c.Rect(79, 32, 82, 43, sign);
    } else {
        c.Line(75, 33, 85, 42, 2, sign);
        c.Line(85, 33, 75, 42, 2, sign);
    }
    return Still(c);
}

TArchiveAnimation CheckBox(bool ticked) {
    TCanvas c(38, 38);
    c.RoundRect(0, 0, 38, 38, 4, kInk);
    c.Rect(3, 3, 35, 35, Rgb(252, 250, 244));
    if (ticked) {
        c.Line(9, 19, 16, 27, 4, Rgb(40, 120, 40));
        c.Line(16, 27, 29, 10, 4, Rgb(40, 120, 40));
    }
    return Still(c);
}

// The slider: a track whose groove runs 240 pixels from x 14, and a bar of 11 frames that fills
// it tenth by tenth with a knob at its end.
constexpr int kTrackWidth = 270, kTrackHeight = 28, kGrooveLeft = 14, kGrooveSpan = 240, kBarFrames = 11;

TArchiveAnimation SliderTrack() {
    TCanvas c(kTrackWidth, kTrackHeight);
    c.RoundRect(0, 0, kTrackWidth, kTrackHeight, 8, Rgb(150, 120, 80));
    c.RoundRect(2, 2, kTrackWidth - 2, kTrackHeight - 2, 7, Rgb(206, 184, 140));
    c.Rect(kGrooveLeft, 12, kGrooveLeft + kGrooveSpan, 16, Rgb(90, 66, 40));
    for (int k = 0; k <= 10; ++k) c.Rect(kGrooveLeft + 24 * k, 20, kGrooveLeft + 24 * k + 1, 24, Rgb(110, 84, 54));
    return Still(c);
}

TArchiveAnimation SliderBar() {
    TArchiveAnimation a;
    a.width = kTrackWidth;
    a.height = kTrackHeight;
    for (int k = 0; k < kBarFrames; ++k) {
        TCanvas c(kTrackWidth, kTrackHeight);
        const int end = kGrooveLeft + kGrooveSpan * k / (kBarFrames - 1);
        c.Rect(kGrooveLeft, 11, end, 17, Rgb(232, 132, 28));
        c.Disc(end, 14, 10, kInk);
        c.Disc(end, 14, 7, Rgb(246, 212, 74));
        a.frames.push_back(std::move(c.p));
        a.durations.push_back(1);
    }
    return a;
}

// The credits: a starry night over dark dunes, dark enough for light text.
TArchiveAnimation CreditsBackground() {
    TCanvas c(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int dune = 600 + ValueNoise(x, 0, 200, 61) / 4;
            uint32_t colour = y < dune ? Rgb(18 + y / 30, 14 + y / 40, 34 + y / 40) : Rgb(54 - (y - dune) / 8, 36 - (y - dune) / 10, 22);
            if (y < dune && (Hash(x, y, 62) & 2047) == 0) colour = Rgb(230, 230, 210);
            c.Set(x, y, colour);
        }
    c.Disc(860, 110, 34, Rgb(236, 230, 200));
    c.Disc(874, 100, 30, Rgb(22, 18, 40));
    return Still(c);
}
}  // namespace

bool FrontEndPicture(int id, TArchiveAnimation* out) {
    if (MenuButton(id, out)) return true;
    switch (id) {
        case 1640: *out = MainMenu(); return true;
        case 1769: *out = DialogPanel(); return true;
        case 828: *out = CaptionCard(); return true;
        case 829: *out = CaptionPortrait(); return true;
        case 1874: *out = NameField(); return true;
        case 1873: *out = ProfileList(); return true;
        case 1638: *out = CreditsBackground(); return true;
        case 1767: *out = CheckBox(false); return true;
        case 1768: *out = CheckBox(true); return true;
        case 1730: *out = SliderTrack(); return true;
        case 1731: *out = SliderBar(); return true;
        // The dialog buttons are blank: the screens write their labels.
        case 1772: *out = Still(Plate(140, 44, kPlateNormal, kDialogFace, nullptr, 1, kInk)); return true;
        case 1771: *out = Still(Plate(140, 44, kPlateHover, kDialogFace, nullptr, 1, kInk)); return true;
        case 1770: *out = Still(Plate(140, 44, kPlatePressed, kDialogFace, nullptr, 1, kInk)); return true;
        case 1773: *out = Still(Plate(140, 44, kPlateDisabled, kDialogFace, nullptr, 1, kInk)); return true;
        // The caption box writes no label on its close button.
        case 1719: *out = Still(Plate(150, 44, kPlateNormal, kDialogFace, "CLOSE", 2, kInk)); return true;
        case 1720: *out = Still(Plate(150, 44, kPlateHover, kDialogFace, "CLOSE", 2, kInk)); return true;
        case 1721: *out = Still(Plate(150, 44, kPlatePressed, kDialogFace, "CLOSE", 2, kInk)); return true;
        case 1875: *out = ProfileButton(kPlateDisabled, false); return true;
        case 1876: *out = ProfileButton(kPlateNormal, false); return true;
        case 1877: *out = ProfileButton(kPlateHover, false); return true;
        case 1878: *out = ProfileButton(kPlatePressed, false); return true;
        case 1879: *out = ProfileButton(kPlateDisabled, true); return true;
        case 1880: *out = ProfileButton(kPlateNormal, true); return true;
        case 1881: *out = ProfileButton(kPlateHover, true); return true;
        case 1882: *out = ProfileButton(kPlatePressed, true); return true;
        default: return false;
    }
}
