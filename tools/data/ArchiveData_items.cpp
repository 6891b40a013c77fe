// The finds' placeholder pictures: each kind of find (by the name its items share) lying on the
// ground and queued on a work table, the pieces of each puzzle building, the journal pictures
// and the collections' pictures, each with a short label from the localization's names. What
// each id shows is read from the item tables (tools/data/CampRoles.h).
#include <string>

#include "sim/LayoutRows.h"
#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchivePaint.h"
#include "tools/data/CampRoles.h"
#include "tools/data/TextsLocalization.h"
#include "ui/BuildingViews.h"
#include "ui/ItemViews.h"

namespace {

using archive_paint::Hash;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::TCanvas;

// The label of an item: its kind of find ("Bronze coin 14" says "BRONZE COIN"), the building a
// piece belongs to, or what the pickup spots give.
std::string ItemLabel(int item, int look) {
    std::string text;
    if (look >= 100 && look < 200) {
        text = PlaceholderText(GetBuildingNameTextId(look - 100));  // a piece of that building
    } else if (look == 200) {
        text = "parcel";
    } else {
        text = PlaceholderText(GetItemNameTextId(item));
        while (!text.empty() && (text.back() == ' ' || (text.back() >= '0' && text.back() <= '9'))) text.pop_back();
    }
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (text.size() > 14) text.resize(14);
    return text;
}

// The find itself: a shape and a colour of its own per look.
void DrawFind(TCanvas& c, int cx, int cy, int size, int look) {
    const uint32_t colour = Rgb(120 + static_cast<int>(Hash(look, 1, 5) % 120), 80 + static_cast<int>(Hash(look, 2, 5) % 120),
                                40 + static_cast<int>(Hash(look, 3, 5) % 120));
    const uint32_t edge = Shade(colour, -70);
    switch (look % 4) {
        case 0:
            c.Disc(cx, cy, size, edge);
            c.Disc(cx, cy, size - 2, colour);
            break;
        case 1:
            c.RoundRect(cx - size, cy - size * 2 / 3, cx + size, cy + size * 2 / 3, 3, edge);
            c.RoundRect(cx - size + 2, cy - size * 2 / 3 + 2, cx + size - 2, cy + size * 2 / 3 - 2, 2, colour);
            break;
        case 2:
            for (int y = 0; y < 2 * size; ++y) c.Rect(cx - y / 2, cy - size + y, cx + y / 2 + 1, cy - size + y + 1, y > 2 * size - 3 ? edge : colour);
            break;
        default:
            c.Rect(cx - size / 2, cy - size, cx + size / 2, cy + size, edge);
            c.Rect(cx - size / 2 + 2, cy - size + 2, cx + size / 2 - 2, cy + size - 2, colour);
            break;
    }
    c.Disc(cx - size / 3, cy - size / 3, 1, Rgb(255, 255, 230));
}

// Lying on the ground (kind 1): the find on a patch of earth with its label under it; on a
// table (kinds 3 and 4): the find alone, sitting on its point.
TArchiveAnimation Find(const TCampRole& role) {
    const TCampUse& use = role.uses.front();
    const bool onTable = use.b == 3 || use.b == 4;
    const std::string label = ItemLabel(use.a, role.owner);
    if (onTable) {
        TCanvas c(28, 24);
        DrawFind(c, 14, 12, 9, role.owner);
        return archive_paint::Still(std::move(c), 14, 22);
    }
    const int w = std::max(40, archive_font::TextWidth(label.c_str(), 1) + 8);
    TCanvas c(w, 40);
    c.RoundRect(w / 2 - 18, 10, w / 2 + 18, 28, 8, Rgb(130, 98, 62));
    DrawFind(c, w / 2, 17, 8, role.owner);
    c.Rect(0, 29, w, 39, Rgb(40, 30, 20));
    c.TextCentred(w / 2, 31, label.c_str(), 1, Rgb(255, 240, 200));
    return archive_paint::Still(std::move(c), w / 2, 24);
}

// The journal's picture of a kind of find: a card with the find large and its label.
TArchiveAnimation JournalPicture(const TCampRole& role) {
    const TCampUse& use = role.uses.front();
    TCanvas c(64, 64, Rgb(236, 224, 196));
    c.Frame(0, 0, 64, 64, 2, Rgb(150, 120, 80));
    DrawFind(c, 32, 26, 16, role.owner);
    const std::string label = ItemLabel(use.a, role.owner);
    c.TextCentred(32, 50, label.substr(0, 10).c_str(), 1, Rgb(60, 40, 20));
    return archive_paint::Still(std::move(c));
}

// A collection's picture: a crate of finds with the collection's number.
TArchiveAnimation CollectionPicture(const TCampRole& role) {
    TCanvas c(48, 48, 0);
    c.RoundRect(2, 10, 46, 46, 4, Rgb(150, 104, 60));
    c.Frame(2, 10, 46, 46, 2, Rgb(90, 60, 30));
    for (int k = 0; k < 3; ++k) DrawFind(c, 12 + k * 12, 10, 5, role.owner * 3 + k);
    c.TextCentred(24, 26, std::to_string(role.owner).c_str(), 2, Rgb(255, 240, 200));
    return archive_paint::Still(std::move(c));
}

}  // namespace

bool ItemPicture(int id, TArchiveAnimation* out) {
    const TCampRole& role = GetCampRole(id);
    switch (role.kind) {
        case kRoleItem: *out = Find(role); return true;
        case kRoleJournal: *out = JournalPicture(role); return true;
        case kRoleCollection: *out = CollectionPicture(role); return true;
        default: return false;
    }
}
