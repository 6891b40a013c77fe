// The map objects' pictures: dig codes, the body and overlay by code or state, the glints of
// hidden finds, objects owned by a building or disabled, the hit mask's colour rule, the passes.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "sim/BuiltInLayout.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/ui/ViewFixture.h"
#include "ui/MapObjectViews.h"

namespace {

using views::Entries;
using views::TEntry;

constexpr int32_t kSite0 = 0;        // dig site, look of site 0, hides item 14 (group 0)
constexpr int32_t kSite52 = 52;      // dig site, look of site 0, hides item 74 (group 3)
constexpr int32_t kTable11 = 11;     // analyzing table of the analyzing tent
constexpr int32_t kTable2 = 2;       // the free-standing analyzing table
constexpr int32_t kBrushing8 = 8;    // brushing table of the brushing tent
constexpr int32_t kDining3 = 3;      // dining table

// Compares what the views queue in a render list, and what HitTest answers, with the state of the
// built-in map objects. Tests change an object, call Update so that its view picks new animations,
// then look at the view or at the entries drawn near the object.
class MapObjectViewsTest : public views::ViewTest {
protected:
    std::set<int32_t> MaskIds() const override { return {893, 891, 889, 945, 961, 246, 958, 950, 897, 902, 905, 914, 915}; }
    // The glint of item group 3 has no frames.
    std::set<int32_t> FramelessIds() const override { return {929}; }
    // The views go first, while the objects and animations set up by the base fixture still exist.
    void TearDown() override {
        TMapObjectViews::Clear();
        ViewTest::TearDown();
    }
    // Taken from the built-in layout and not from the view, so the expected positions don't depend
    // on the code under test.
    static TPackedPosition PointOf(int32_t slot) { return GetBuiltInObjectSpec(slot).position; }
    static TDigSite* Site(int32_t slot) { return TMapObjects::Get(slot)->GetDigSite(); }
    // What pass `pass` queues at slot's point and around it (its overlay).
    std::vector<TEntry> DrawnNear(int32_t slot, int32_t pass, bool digSites) {
        // The list is shared by all calls in a test; without clearing it, entries of an earlier
        // pass would be counted again.
        list_.Clear();
        if (digSites)
            TMapObjectViews::DrawDigSites(pass, &list_);
        else
            TMapObjectViews::Draw(pass, &list_);
        // At the object's point, or at one of its overlay's offsets from it.
        const TPackedPosition at = PointOf(slot);
        const int32_t id = TMapObjects::Get(slot)->GetId();
        std::vector<TEntry> out;
        // Entries are matched by position alone. All overlay columns are tried, whatever the
        // object's present state, so an overlay that shows in the wrong state is still caught. For
        // the first dig site an entry at the point, or at 3 left and 24 above it, counts as its
        // own.
        for (const TEntry& e : Entries(list_)) {
            bool mine = e.x == at.x && e.y == at.y;
            for (int32_t i = 0; i < kMapObjectLookColumns; ++i)
                mine = mine || (e.x == at.x + GetMapObjectOverlayDx(id, i) && e.y == at.y + GetMapObjectOverlayDy(id, i));
            if (mine) out.push_back(e);
        }
        return out;
    }
};

TEST_F(MapObjectViewsTest, DigCodeAndLooksByCode) {
    struct Case {
        const char* name;
        int32_t discovered, busy, pending, code, body0, body21, overlay;
    };
    // The code is a sum of bits: discovered adds 4, busy adds 2 and a remaining find adds 1. Found
    // with finds is therefore 4 + 1 = 5, and being dug is 4 + 2 + 1 = 7. The code then picks the
    // column in the look of the given id, and kNone means that nothing is shown.
    const Case kCases[] = {
        {"hidden, nothing in it", 0, 0, 0, 0, 896, 900, kNone},
        {"hidden with finds", 0, 0, 1, 1, 894, kNone, kNone},
        {"found and emptied", 1, 0, 0, 4, kNone, kNone, kNone},
        {"found with finds", 1, 0, 1, 5, 894, kNone, 933},
        {"being dug", 1, 1, 1, 7, 895, 899, 933},
    };
    for (const Case& c : kCases) {
        TDigSite site(0);
        site.discovered = c.discovered;
        site.busy = c.busy;
        // A single entry is enough to set the lowest bit; the code doesn't count the finds.
        if (c.pending) site.AddEntry(THiddenItemEntry{0, 150000, 5});
        EXPECT_EQ(GetDigCode(site), c.code) << c.name;
        EXPECT_EQ(GetMapObjectBodyAnimation(0, c.code), c.body0) << c.name;
        EXPECT_EQ(GetMapObjectBodyAnimation(21, c.code), c.body21) << c.name;
        EXPECT_EQ(GetMapObjectOverlayAnimation(0, c.code), c.overlay) << c.name;
    }
    EXPECT_EQ(GetMapObjectOverlayDx(0, 5), -3);
    EXPECT_EQ(GetMapObjectOverlayDy(0, 7), -24);
    EXPECT_EQ(GetMapObjectBodyAnimation(0, 8), kNone) << "no ninth code";
    EXPECT_EQ(GetMapObjectBodyAnimation(98, 0), kNone) << "no id 98";
}

TEST_F(MapObjectViewsTest, AHiddenFindGlintsUntilTheLastIsTaken) {
    TMapObjectViews::Init();
    TMapObjectViews::Update();
    TMapObjectView* v = TMapObjectViews::Get(kSite0);
    const TPackedPosition at = PointOf(kSite0);
    EXPECT_EQ(v->body.GetAnimationId(), 894);
    EXPECT_EQ(v->overlay.GetAnimationId(), kNone);
    EXPECT_EQ(DrawnNear(kSite0, 0, true), (std::vector<TEntry>{{894, at.x, at.y, 0}}));

    // Discovered: the glint of item 14's group, started at a drawn frame.
    Site(kSite0)->SetDiscovered(1, kDiscoveredByLooking);
    // Works out the generator's next number on a copy, without advancing the game's own state. It
    // must be read after the discovery and before Update, which uses that number. Bits 16 to 30
    // modulo the glint's 3 frames give the start frame: 20000 % 3 would be frame 2. The unsigned
    // arithmetic wraps at 32 bits as the generator needs.
    uint32_t s = GetGameRandomState() * 214013u + 2531011u;
    const int32_t phase = static_cast<int32_t>((s >> 16) & 0x7FFF) % 3;
    TMapObjectViews::Update();
    EXPECT_EQ(v->overlay.GetAnimationId(), GetGlintAnimation(TItems::Get(14)->GetGroup()));
    // The look table names 933 for code 5, but the view shows the glint of the hidden item's group
    // instead.
    EXPECT_EQ(v->overlay.GetAnimationId(), 932);
    EXPECT_EQ(v->overlay.GetCurrentFrame(), phase);
    EXPECT_EQ(DrawnNear(kSite0, 1, true), (std::vector<TEntry>{{932, at.x - 3, at.y - 24, 1}})) << "the overlay's pass";
    EXPECT_EQ(DrawnNear(kSite0, 0, false), std::vector<TEntry>{}) << "dig sites are drawn by their own pass";

    // The last find released: code 4 shows nothing.
    Site(kSite0)->excavationProgress = 1000000;
    Site(kSite0)->StopExcavation();
    TMapObjectViews::Update();
    EXPECT_EQ(v->overlay.GetAnimationId(), kNone);
    EXPECT_EQ(v->body.GetAnimationId(), kNone);
}

TEST_F(MapObjectViewsTest, AGlintWithoutFramesDrawsNoPhase) {
    TMapObjectViews::Init();
    TMapObjectViews::Update();
    Site(kSite52)->SetDiscovered(1, kDiscoveredByLooking);
    // Read after the discovery, so that only the update's own draws could change it. The start
    // frame is a random number modulo the frame count, which has no meaning for zero frames; the
    // overlay is bound all the same. An unchanged state also keeps later random results in step.
    const uint32_t before = GetGameRandomState();
    TMapObjectViews::Update();
    EXPECT_EQ(TMapObjectViews::Get(kSite52)->overlay.GetAnimationId(), 929);
    EXPECT_EQ(GetGameRandomState(), before);
}

TEST_F(MapObjectViewsTest, OwnedDisabledAndMaskRules) {
    TMapObjectViews::Init();
    TMapObject* table = TMapObjects::Get(kTable11);
    ASSERT_NE(table->GetBuilding(), kNone);
    // Set before Update, which chooses the overlay from the state. std::get throws if the slot
    // holds another kind of object.
    std::get<TAnalyzingTable>(table->GetObject()).machine.state = 1;  // working
    TMapObjectViews::Update();
    const TPackedPosition t = PointOf(kTable11), d = PointOf(kDining3), b = PointOf(kBrushing8);
    EXPECT_EQ(DrawnNear(kTable11, 0, false), std::vector<TEntry>{}) << "the tent draws its tables' bodies";
    EXPECT_EQ(DrawnNear(kTable11, 1, false), (std::vector<TEntry>{{888, t.x - 59, t.y + 19, 1}})) << "its overlay shows";
    // Hit testing doesn't follow the drawing rule: an owned table is found by its mask although
    // this pass leaves out its body.
    EXPECT_EQ(TMapObjectViews::HitTest(t.x - 5, t.y + 5), kTable11) << "and it can be hit";
    EXPECT_EQ(DrawnNear(kBrushing8, 0, false), std::vector<TEntry>{});
    EXPECT_EQ(DrawnNear(kDining3, 0, false), (std::vector<TEntry>{{898, d.x, d.y, 0}}));

    struct Case {
        const char* name;
        int32_t dx, dy, hit;
    };
    // The points are offsets from the table's position and differ in one respect at a time. Only
    // the mask decides: the picture above it doesn't count, and neither do mask pixels of colour
    // 1, even though they are opaque.
    const Case kCases[] = {
        {"on the mask's counting half", -5, 5, kDining3},
        {"on its opaque pixels of colour 1", 5, 5, kNone},
        {"on the body above the mask", -5, -5, kNone},
        {"outside both", -30, 5, kNone},
    };
    for (const Case& c : kCases) EXPECT_EQ(TMapObjectViews::HitTest(d.x + c.dx, d.y + c.dy), c.hit) << c.name;

    // No Update follows, so both HitTest and Draw must look at the enabled flag themselves and not
    // rely on what the last update stored.
    TMapObjects::Get(kDining3)->SetEnabled(0);
    EXPECT_EQ(TMapObjectViews::HitTest(d.x - 5, d.y + 5), kNone) << "disabled: not hit";
    EXPECT_EQ(DrawnNear(kDining3, 0, false), std::vector<TEntry>{}) << "disabled: not drawn";
    (void)b;
}

TEST_F(MapObjectViewsTest, PassesByType) {
    struct Case {
        const char* name;
        int32_t type, body, overlay;
    };
    // Pass 0 is where tables, dig sites and flower beds put their bodies; props, cooking stations
    // and pickup spots use pass 1. The flower bed is the one type here whose overlay shares pass 0
    // with its body. kNone means that the part is drawn in no pass.
    const Case kCases[] = {
        {"analyzing table", 0, 0, 1}, {"brushing table", 1, 0, 1}, {"dig site", 2, 0, 1},
        {"dining table", 3, 0, kNone}, {"cycling prop", 4, 1, kNone}, {"cooking station", 6, 1, kNone},
        {"pickup spot", 8, 1, kNone}, {"flower bed", 9, 0, 0}, {"no type", 10, kNone, kNone},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GetMapObjectBodyPass(c.type), c.body) << c.name;
        EXPECT_EQ(GetMapObjectOverlayPass(c.type), c.overlay) << c.name;
    }
    // A dining table never draws an overlay, in any pass, whatever it holds.
    TMapObjectViews::Init();
    TMapObjectViews::Update();
    TMapObjectView* v = TMapObjectViews::Get(kDining3);
    // Bound by hand so that there is something to draw; otherwise an empty overlay would pass the
    // check for the wrong reason.
    v->overlay.Bind(888, 1, nullptr, 0);
    list_.Clear();
    // kNone is tried as a pass too, because it equals the dining table's overlay pass: a bare
    // comparison of the two would match and draw.
    for (int32_t pass : {0, 1, kNone}) v->DrawOverlay(pass, &list_);
    EXPECT_EQ(list_.GetCount(), 0);
    EXPECT_EQ(TMapObjectViews::Get(kTable2)->x, 863);
    EXPECT_EQ(TMapObjectViews::Get(kTable2)->y, 3246);
}

}  // namespace
