// The camp's placeholder pictures: every id the view tables name has one role and is drawn from
// it by the camp's painters alone; figures, the dog, icons, balloons and masks fit what the game
// does with them; the texts balloons show fit their balloons. With QUORVEL_FRAME_DIR set, contact
// sheets of the pictures are written as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/Surface.h"
#include "engine/TextLayout.h"
#include "tests/support/TestSupport.h"
#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchivePuzzles.h"
#include "tools/data/ArchiveScenery.h"
#include "tools/data/CampRoles.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/BuildingViews.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/WalkerAvatars.h"

namespace {

// The first painter that accepts the id fills the picture and the rest are not asked. An id that
// two painters accept would go unnoticed here; EveryIdHasOneRoleAndOnePainter looks for that.
TArchiveAnimation Draw(int id) {
    TArchiveAnimation a;
    const bool drawn = CharacterPicture(id, &a) || CampPicture(id, &a) || ItemPicture(id, &a) || SceneryPicture(id, &a);
    EXPECT_TRUE(drawn) << "animation " << id << " has no camp picture";
    return a;
}

// Pixels lie row by row with alpha in the top byte. Nothing checks x and y, so callers keep them
// inside the picture.
uint32_t At(const TArchiveAnimation& a, int frame, int x, int y) { return a.frames[frame][static_cast<size_t>(y) * a.width + x]; }

// The opaque rows of frame 0 relative to the hot spot: [top, bottom].
void OpaqueRows(const TArchiveAnimation& a, int* top, int* bottom) {
    *top = a.height, *bottom = -1;
    // Any alpha above zero counts. With the hot spot in row 120 and paint in rows 0 to 120, the
    // result is top -120 and bottom 0. A blank picture ends with top below bottom.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((At(a, 0, x, y) >> 24) > 0) {
                *top = std::min(*top, y);
                *bottom = std::max(*bottom, y);
            }
    *top -= a.hotY;
    *bottom -= a.hotY;
}

// The ids the tests below walk through, in ascending order: those under 2062 that have a role.
std::set<int> CampIds() {
    std::set<int> ids;
    for (int id = 0; id < 2062; ++id)
        if (GetCampRole(id).kind != kRoleNone) ids.insert(id);
    return ids;
}

TEST(ArchiveCampTest, EveryIdHasOneRoleAndOnePainter) {
    for (const std::string& clash : GetCampRoleClashes()) ADD_FAILURE() << clash;
    // The ids the avatars, balloons, items and views name take their own places in the table.
    struct Case {
        const char* name;
        int id, kind, owner;
    };
    const Case kCases[] = {
        {"a walking picture", 658, kRoleFigure, 0},
        {"the scenes' version of character 4", 343, kRoleFigure, 4},
        {"a posed picture", 345, kRoleFigure, 4},
        {"the dog", 9, kRoleWalker, 0},
        {"the shadow", 258, kRoleShadow, 0},
        {"the ring", 1765, kRoleRing, 0},
        {"a one-line balloon", 1747, kRoleBalloon, 0},
        {"the tallest balloon", 1741, kRoleBalloon, 6},
        {"a portrait of the journal", 1820, kRolePortrait, 3},
        {"a dig site's mound", 894, kRoleObjectBody, 2},
        {"the kitchen's and its dining table's mask", 246, kRoleHitMask, kNone},
        {"a glint", 932, kRoleGlint, 0},
        {"the analyzing tent", 221, kRoleBuildingBody, 7},
        {"its see-through body", 224, kRoleSeeThrough, 7},
        {"a finished gate", 1201, kRoleBuildingBody, 0},
        {"a find on the ground", 1143, kRoleItem, 104},
        {"a collection", 1806, kRoleCollection, 0},
        {"the birds", 886, kRoleBird, 0},
    };
    // Spot checks against fixed ids, which catch a table that is consistent in itself but shifted
    // or assigned to the wrong owner.
    for (const Case& c : kCases) {
        EXPECT_EQ(GetCampRole(c.id).kind, c.kind) << c.name;
        EXPECT_EQ(GetCampRole(c.id).owner, c.owner) << c.name;
    }
    for (int id : CampIds()) {
        TArchiveAnimation a;
        // All four painters are asked, without stopping at the first success as Draw does, so both
        // a missing painter (0) and an overlap (2 or more) fail.
        int painters = 0;
        painters += CharacterPicture(id, &a) ? 1 : 0;
        painters += CampPicture(id, &a) ? 1 : 0;
        painters += ItemPicture(id, &a) ? 1 : 0;
        painters += SceneryPicture(id, &a) ? 1 : 0;
        EXPECT_EQ(painters, 1) << id;
        EXPECT_FALSE(FrontEndPicture(id, &a)) << id << " is the front end's too";
        EXPECT_FALSE(PuzzlePicture(id, &a)) << id << " is the puzzles' too";
        EXPECT_GE(a.frames.size(), 1u) << id;
        // Durations run parallel to the frames, one for each.
        EXPECT_EQ(a.frames.size(), a.durations.size()) << id;
    }
    // Entries the game never reaches have no role; the rest of the archive is not the camp's.
    EXPECT_EQ(GetCampRole(250).kind, kRoleNone) << "the analyzing tent has no fifth level";
    EXPECT_EQ(GetCampRole(1222).kind, kRoleNone) << "the food store has no seventh state";
    EXPECT_EQ(GetCampRole(1640).kind, kRoleNone) << "the main menu";
}

TEST(ArchiveCampTest, FiguresStandOnTheirFeetAndMove) {
    for (int look = 0; look < 25; ++look) {
        const int walk = GetAvatarWalkingAnimation(look, 5);
        const TArchiveAnimation a = Draw(walk);
        int top, bottom;
        OpaqueRows(a, &top, &bottom);
        EXPECT_NEAR(bottom, 0, 2) << "feet at the hot spot, look " << look;
        // Rows above the hot spot are negative, so a top of -120 means 120 pixels tall; 114 to 126
        // pass.
        EXPECT_NEAR(-top, 120, 6) << "about 120 pixels tall, look " << look;
        // Stops the test on a shorter walk, because the next line reads frame 1.
        ASSERT_GE(a.frames.size(), 4u) << look;
        EXPECT_NE(a.frames[0], a.frames[1]) << "the walk moves, look " << look;
        EXPECT_EQ(a.loop, 1) << look;
        // Each direction is a picture of its own.
        std::set<std::vector<uint32_t>> directions;
        // The set compares whole pixel arrays, so two directions with the same picture collapse
        // into one and the count falls below 8.
        for (int d = 0; d < 8; ++d) directions.insert(Draw(GetAvatarWalkingAnimation(look, d)).frames[0]);
        EXPECT_EQ(directions.size(), 8u) << look;
    }
    // The work states of a row are different pictures.
    std::set<std::vector<uint32_t>> work;
    for (int state : {4, 5, 6, 7, 13}) work.insert(Draw(GetAvatarGeneralAnimation(12, state)).frames[0]);
    EXPECT_EQ(work.size(), 5u);
    // Two characters differ at the same pose.
    EXPECT_NE(Draw(GetAvatarGeneralAnimation(1, 1)).frames[0], Draw(GetAvatarGeneralAnimation(2, 1)).frames[0]);

    const TArchiveAnimation dog = Draw(GetWalkerGeneralAnimation(0, 1));
    int top, bottom;
    OpaqueRows(dog, &top, &bottom);
    EXPECT_NEAR(bottom, 0, 2);
    EXPECT_NEAR(-top, 30, 8) << "the dog is about 30 pixels tall";
}

TEST(ArchiveCampTest, IconsStandAboveTheHeadAndMasksCoverTheirFootprints) {
    for (int icon : {1748, 1749, 1750, 1754, 1758, 1760, 1763, 1764, 1766}) {
        int top, bottom;
        OpaqueRows(Draw(icon), &top, &bottom);
        // The hot spot is at the feet and figures are about 120 tall, so the icon's lowest opaque
        // row must be at least 121 rows above it.
        EXPECT_LT(bottom, -120) << icon << " above the head";
    }
    for (int id : CampIds()) {
        const TCampRole& role = GetCampRole(id);
        if (role.kind != kRoleHitMask) continue;
        const TArchiveAnimation mask = Draw(id);
        int inside = 0;
        for (uint32_t p : mask.frames[0]) {
            // A mask pixel is either fully zero, which means outside, or has a colour part of at
            // least 2; a colour of 0 or 1 under a nonzero alpha is refused.
            EXPECT_TRUE(p == 0 || (p & 0x00FFFFFFu) >= 2) << id;
            inside += p != 0;
        }
        EXPECT_GT(inside, 100) << id;
        // Every opaque pixel of a body it stands for lies on the mask, but where the mask leaves out
        // a map object one of its buildings does not own (a drop there is the object's).
        auto leftOut = [&role](int dx, int dy) {
            // Looks through the buildings among the mask's uses (a is not 0); dx and dy are
            // measured from the hot spot. One building that leaves the spot out is enough.
            for (const TCampUse& u : role.uses)
                if (u.a != 0 && IsLeftOutOfMask(u.b, dx, dy)) return true;
            return false;
        };
        for (const TCampUse& u : role.uses) {
            // The use's a tells which table b indexes: 0 is a map object, anything else a
            // building. Bodies are compared in their first look or level.
            const int body = u.a == 0 ? GetMapObjectBodyAnimation(u.b, 0) : GetBuildingBodyAnimation(u.b, 0, 0);
            if (body == kNone || GetCampRole(body).kind == kRoleNone) continue;
            const TArchiveAnimation b = Draw(body);
            int missed = 0;
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    // Pixels under about a quarter opacity, such as soft edges, may lie off the
                    // mask.
                    if ((At(b, 0, x, y) >> 24) < 0x40) continue;
                    // Lines up the two hot spots: with the body's at 50 and the mask's at 80, body
                    // column 10 falls on mask column 40.
                    const int mx = x - b.hotX + mask.hotX, my = y - b.hotY + mask.hotY;
                    // The range checks must come before At, which would otherwise read outside the
                    // mask's pixels.
                    const bool off = mx < 0 || my < 0 || mx >= mask.width || my >= mask.height || At(mask, 0, mx, my) == 0;
                    // Misses are counted, not reported one by one, so a bad mask gives one failure
                    // for each body instead of thousands.
                    missed += off && !leftOut(x - b.hotX, y - b.hotY);
                }
            EXPECT_EQ(missed, 0) << "mask " << id << " of body " << body;
        }
    }
}

// Every text a balloon can show fits the balloon of its line count: its glyphs from (70, 13)
// in font 8, each line centred, lie on the card.
TEST(ArchiveCampTest, ThoughtsFitTheirBalloons) {
    test::LinkGameData();
    TProfiles::Init();
    LoadLocalization();
    // Without loaded texts the test ends here, before null glyphs reach the layout.
    ASSERT_TRUE(TLocalization::GetGlyphs(kFirstThoughtText) != nullptr);
    TFonts::Load();
    static TSurface* surfaces[kMaxLaidOutGlyphs];
    static int32_t xs[kMaxLaidOutGlyphs], ys[kMaxLaidOutGlyphs];
    for (int t = 0; t < kBalloonThoughtTexts; ++t) {
        const int text = GetThoughtTextId(t);
        // The line feed count picks the balloon directly, so a text without any takes balloon 0.
        const TArchiveAnimation balloon = Draw(GetBalloonAnimation(CountLineFeeds(TLocalization::GetWideText(text))));
        // The card is the picture above its tail, which takes the bottom 12 rows.
        const int cardHeight = balloon.height - 12;
        TGlyphLayout layout{TLocalization::GetGlyphs(text), kBalloonTextX, kBalloonTextY, kBalloonFont, 1, 0,
                            surfaces, xs, ys, kMaxLaidOutGlyphs};
        // Fills surfaces, xs and ys in parallel and returns how many entries are in use; the
        // arrays' capacity is passed in the layout.
        const int n = LayOutGlyphs(&layout);
        for (int g = 0; g < n; ++g) {
            // Glyphs without a surface or with no width paint nothing, so their position does not
            // matter.
            if (!surfaces[g] || surfaces[g]->width == 0) continue;
            // Positions refer to the glyph's hot spot; taking it off gives the top left corner. At
            // x 75 with hotX 2, the glyph's pixels start at column 73.
            const int x0 = xs[g] - surfaces[g]->hotX, y0 = ys[g] - surfaces[g]->hotY;
            EXPECT_GE(x0, 3) << "thought " << t << " glyph " << g;
            // Three columns stay free at either side: in a balloon 200 wide, glyphs may cover
            // columns 3 to 196.
            EXPECT_LE(x0 + surfaces[g]->width, balloon.width - 3) << "thought " << t << " glyph " << g;
            EXPECT_GE(y0, 0) << "thought " << t;
            EXPECT_LE(y0 + surfaces[g]->height, cardHeight) << "thought " << t;
        }
    }
    TFonts::Free();
}

// A sheet of pictures side by side, each standing on a baseline.
struct TSheet {
    int w, h;
    std::vector<uint32_t> p;
    // The place of the next picture's top left corner, with a margin of 8, and the tallest picture
    // so far in the current row, which decides where the next row starts.
    int x = 8, y = 8, rowHeight = 0;
    TSheet(int width, int height) : w(width), h(height), p(static_cast<size_t>(width) * height, 0xFF6A8A5Au) {}
    void Add(int id, int frame = 0) {
        const TArchiveAnimation a = Draw(id);
        // Starts a new row when the picture would enter the right margin: on a sheet 1600 wide, x
        // 1500 and a width of 100 give 1600, past 1592. A picture wider than the sheet less its
        // left margin must not be added, since columns are not clipped.
        if (x + a.width > w - 8) x = 8, y += rowHeight + 8, rowHeight = 0;
        // A frame number past the end shows the last frame.
        const std::vector<uint32_t>& f = a.frames[std::min<size_t>(frame, a.frames.size() - 1)];
        // Rows below the sheet's bottom are cut off, so a sheet that is too short loses pictures
        // without an error.
        for (int yy = 0; yy < a.height && y + yy < h; ++yy)
            for (int xx = 0; xx < a.width; ++xx) {
                const uint32_t s = f[static_cast<size_t>(yy) * a.width + xx];
                const uint32_t alpha = s >> 24;
                if (!alpha) continue;
                uint32_t& d = p[static_cast<size_t>(y + yy) * w + x + xx];
                auto mix = [&](int shift) {
                    // Blends one channel over what is there: 200 at alpha 128 over 100 gives 38300
                    // / 255 = 150. The division comes before the shift, which puts the result back
                    // in its place.
                    return (((s >> shift) & 255) * alpha + ((d >> shift) & 255) * (255 - alpha)) / 255 << shift;
                };
                d = 0xFF000000u | mix(16) | mix(8) | mix(0);
            }
        x += a.width + 8;
        rowHeight = std::max(rowHeight, a.height);
    }
    // Ends the row even when it is not full, so groups start at the left edge.
    void Break() { x = 8, y += rowHeight + 8, rowHeight = 0; }
    // Writes just the rows in use plus a margin, at most the sheet's height.
    bool Write(const std::string& path) { return test::WritePng(path, p.data(), w, std::min(h, y + rowHeight + 8), false); }
};

TEST(ArchiveCampTest, ContactSheets) {
    const char* dir = getenv("QUORVEL_FRAME_DIR");
    if (!dir) GTEST_SKIP() << "set QUORVEL_FRAME_DIR to write the pictures";
    TSheet figures(1600, 2600);
    for (int look : {0, 9, 12, 20}) {
        for (int d = 0; d < 8; ++d) figures.Add(GetAvatarWalkingAnimation(look, d));
        // The same direction four times with different frames, to show the walk's phases side by
        // side.
        for (int f = 0; f < 4; ++f) figures.Add(GetAvatarWalkingAnimation(look, 6), f);
        figures.Break();
        for (int s = 0; s < kAvatarStateCount; ++s)
            if (GetAvatarGeneralAnimation(look, s) != kNone && s != 2) figures.Add(GetAvatarGeneralAnimation(look, s));
        figures.Break();
    }
    for (int f = 0; f < 8; ++f) figures.Add(GetAvatarPosedAnimation(27, 22, f));
    figures.Break();
    for (int s = 0; s < 17; ++s)
        if (GetWalkerGeneralAnimation(0, s) != kNone) figures.Add(GetWalkerGeneralAnimation(0, s));
    for (int d = 0; d < 8; ++d) figures.Add(GetWalkerWalkingAnimation(0, d));
    figures.Break();
    for (int id : {258, 1765, 1762, 1739, 1748, 1749, 1750, 1754, 1755, 1756, 1757, 1758, 1760, 1763, 1764, 1766})
        figures.Add(id);
    figures.Break();
    for (int n = 0; n < 7; ++n) figures.Add(GetBalloonAnimation(n));
    figures.Break();
    for (int set = 1; set <= 3; ++set)
        for (int t = 0; t < 20; t += 3) figures.Add(GetPortraitAnimation(set, t));
    // A sheet that cannot be written ends the test, so the later sheets are not drawn.
    ASSERT_TRUE(figures.Write(std::string(dir) + "/camp-figures.png"));

    TSheet camp(2000, 4000);
    for (int id = 0; id < kMapObjectViewIds; ++id)
        for (int i = 0; i < kMapObjectLookColumns; ++i) {
            const int body = GetMapObjectBodyAnimation(id, i);
            // Several ids and looks can share one picture. It is added just for the first use its
            // role lists, so it shows up once.
            if (body != kNone && GetCampRole(body).uses.front().a == id && GetCampRole(body).uses.front().b == i) camp.Add(body);
        }
    for (int g = 0; g < kGlintGroups; ++g) camp.Add(GetGlintAnimation(g));
    camp.Break();
    std::set<int> seen;
    for (int id = 0; id < kBuildingViewIds; ++id)
        for (int i = 0; i < 7; ++i) {
            const int body = GetBuildingBodyAnimation(id, i, i);
            // Here the shared pictures are sorted out by the set: insert reports true the first
            // time a body comes up. The role check drops table entries the game never reaches.
            if (body != kNone && GetCampRole(body).kind != kRoleNone && seen.insert(body).second) camp.Add(body);
        }
    camp.Break();
    for (int id : {224, 225, 226, 231, 232, 233, 229, 1257, 1258, 1260, 1261, 217, 246, 893, 886}) camp.Add(id);
    ASSERT_TRUE(camp.Write(std::string(dir) + "/camp-places.png"));

    TSheet items(1400, 1200);
    for (int item = 0; item < kMaxItemViews; ++item)
        for (int kind : {1, 3}) {
            const int picture = GetItemPicture(item, kind);
            // Items that share a picture show it once, under the item its role lists first.
            if (picture != kNone && GetCampRole(picture).uses.front().a == item) items.Add(picture);
        }
    items.Break();
    for (int item = 0; item < kMaxItemViews; ++item)
        if (GetItemJournalPicture(item) != kNone && GetCampRole(GetItemJournalPicture(item)).uses.front().a == item)
            items.Add(GetItemJournalPicture(item));
    for (int c = 0; c < kCollectionLookups; ++c) items.Add(GetCollectionImage(c));
    ASSERT_TRUE(items.Write(std::string(dir) + "/camp-items.png"));
}

}  // namespace
