// The notices: offers that wait in one pending slot by priority, a full log that takes a waiting
// notice after 125 frames in place of the clicked or the oldest row, rows that live 375 frames at
// either speed, clicks that show each kind of subject, and a save section that keeps the rows in
// their order with their icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ProcessFlags.h"
#include "screens/MessageBox.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MarkerTables.h"
#include "ui/Notices.h"
#include "ui/Selection.h"

namespace {

using campui::CampUiTest;

// The notices, message box, camera, selection and speed are static state. Each test starts from an
// empty log at normal speed, and the tear-down puts the speed back for whatever runs next.
class NoticesTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        SetFastSpeed(0);
        campui::ResetCameraAndSelection();
        TMessageBox::Reset();
        TNotices::Reset();
    }
    void TearDown() override {
        TNotices::Reset();
        TMessageBox::Reset();
        SetFastSpeed(0);
        CampUiTest::TearDown();
    }
    // A one-glyph text telling the notices apart.
    static const int32_t* Text(int32_t n) {
        // The array is static because the returned pointer is used after the call. Each n from 0
        // to 15 has its own row, and adding 10 keeps the glyph of notice 0 from being 0, which
        // ends a text.
        static int32_t texts[16][2];
        texts[n][0] = n + 10;
        texts[n][1] = 0;
        return texts[n];
    }
    static void Offer(int32_t n, int32_t priority = 1, int32_t icon = kNoNoticeIcon, int32_t countsDown = 1,
                      int32_t action = kNoticeNothing, int32_t target = kNone) {
        // The kind is 100 + n, the number by which Rows recognises a notice. An offer only reaches
        // the pending slot; it becomes a row in a later Update.
        TNotices::Offer(action, 100 + n, priority, countsDown, target, Text(n), icon);
    }
    static void Updates(int32_t n) {
        for (int32_t i = 0; i < n; ++i) TNotices::Update();
    }
    // The notices' numbers from row 0 down.
    static std::vector<int32_t> Rows() {
        std::vector<int32_t> out;
        // Row 0 is the newest, so notices 1 to 4 entered in turn read back as 4, 3, 2, 1.
        for (int32_t i = 0; i < TNotices::Count(); ++i) out.push_back(TNotices::GetKind(i) - 100);
        return out;
    }
};

TEST_F(NoticesTest, TheMostImportantOfferWaits) {
    struct Case {
        const char* name;
        int32_t first, second;
        int32_t waiting;   // which of the two is pending
    };
    // A lower number is more important, and a tie goes to the later offer. With 3 pending, a 5 is
    // lost; with 5 pending, a 3 takes its place.
    const Case kCases[] = {
        {"3 then 5: the 3 stays", 3, 5, 1},
        {"5 then 3: the 3 replaces the 5", 5, 3, 2},
        {"equal: the later replaces the earlier", 4, 4, 2},
    };
    for (const Case& c : kCases) {
        TNotices::Reset();
        Offer(1, c.first);
        Offer(2, c.second);
        EXPECT_EQ(TNotices::GetPending().kind, 100 + c.waiting) << c.name;
        EXPECT_EQ(TNotices::GetPending().life, kNoticeLifeFrames) << c.name;
        // The log is empty, so the waiting notice enters at once, without the 125-frame wait of a
        // full log.
        TNotices::Update();
        EXPECT_EQ(Rows(), std::vector<int32_t>({c.waiting})) << c.name << ": it enters at the next update";
        EXPECT_FALSE(TNotices::IsPending()) << c.name;
    }
}

TEST_F(NoticesTest, AFullLogTakesAWaitingNoticeAfter125FramesInPlaceOfTheOldestOrTheClicked) {
    // One notice can wait at a time, so each offer needs its own update; four offers in a row
    // would leave a single one pending.
    for (int32_t n = 1; n <= 4; ++n) {
        Offer(n);
        TNotices::Update();
    }
    ASSERT_EQ(Rows(), std::vector<int32_t>({4, 3, 2, 1}));
    Offer(5);
    // The 125th update still keeps the notice waiting and the next one lets it in. The whole test
    // takes 4 + 126 + 126 = 256 updates, fewer than the 375 a row lives, so no row leaves by age
    // and upsets the expected order.
    Updates(125);
    EXPECT_TRUE(TNotices::IsPending()) << "125 frames since the last entry are not enough";
    TNotices::Update();
    EXPECT_EQ(Rows(), std::vector<int32_t>({5, 4, 3, 2})) << "the oldest row made room";

    // A row clicked since the last update goes instead of the oldest.
    Offer(6);
    // The wait starts again from the entry of notice 5.
    Updates(125);
    // The rows are 5, 4, 3, 2 at this point, so row 2 is notice 3. It goes, and notice 2, the
    // oldest, stays. The click must come before the update that admits notice 6.
    TNotices::OnClick(2, &app_);
    TNotices::Update();
    EXPECT_EQ(Rows(), std::vector<int32_t>({6, 5, 4, 2}));
}

TEST_F(NoticesTest, RowsLive375FramesOfPlayAtEitherSpeed) {
    struct Case {
        const char* name;
        int32_t fast, countsDown;
        int32_t passes;   // the update that removes it, 0: never
    };
    // At fast speed one pass takes off half as much life, so 750 passes make the same 375 frames.
    // The update that admits a row also ages it, which is why the count starts with the first
    // update.
    const Case kCases[] = {
        {"normal speed", 0, 1, 375},
        {"fast speed: two passes a frame", 1, 1, 750},
        {"a row that does not count down", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        TNotices::Reset();
        SetFastSpeed(c.fast);
        Offer(1, 1, kNoNoticeIcon, c.countsDown);
        // For a counted row, this stops one update short of its removal. 2000 is well beyond the
        // 750 passes of the longest counted row, so a row that survives it isn't counting.
        const int32_t before = c.passes ? c.passes - 1 : 2000;
        Updates(before);
        EXPECT_EQ(TNotices::Count(), 1) << c.name;
        if (c.passes) {
            TNotices::Update();
            EXPECT_EQ(TNotices::Count(), 0) << c.name;
        }
    }
    SetFastSpeed(0);
    TNotices::Reset();
    Offer(2, 1, kNoNoticeIcon, 0);
    TNotices::Update();
    // Expire also ends a row that doesn't count down. The row is looked for after the next update,
    // which is where rows are taken out.
    TNotices::Expire(0);
    TNotices::Update();
    EXPECT_EQ(TNotices::Count(), 0) << "expired";
}

TEST_F(NoticesTest, IconsAndTextsAreKeptInBounds) {
    struct Case {
        const char* name;
        int32_t icon;
        bool drawn;
    };
    // Icons 0 to 55 are accepted. The values tried on either side of that range must be turned
    // into no icon.
    const Case kCases[] = {{"icon 0", 0, true}, {"icon 55", 55, true}, {"icon 57: none", 57, false},
                           {"icon 56: none", 56, false}, {"icon -1: none", -1, false}, {"icon 900: none", 900, false}};
    for (const Case& c : kCases) {
        TNotices::Reset();
        Offer(1, 1, c.icon);
        TNotices::Update();
        EXPECT_EQ(TNotices::GetIconSurface(0) != nullptr, c.drawn) << c.name;
        // The row itself stores kNoNoticeIcon for a bad number, so code reading the row later
        // never meets the bad value.
        EXPECT_EQ(TNotices::GetRow(0)->icon, c.drawn ? c.icon : kNoNoticeIcon) << c.name;
    }
    // 400 glyphs are more than the notice can hold. The text is copied into a fixed buffer whose
    // last unit is kept for the terminating 0.
    std::vector<int32_t> longText(400, 7);
    longText.push_back(0);
    TNotices::Offer(0, 1, 1, 1, kNone, longText.data(), kNoNoticeIcon);
    const int32_t* copied = TNotices::GetPending().text;
    EXPECT_EQ(copied[kNoticeTextUnits - 2], 7);
    EXPECT_EQ(copied[kNoticeTextUnits - 1], 0) << "cut to 255 glyphs and terminated";
    // The priority equals that of the long text, so this offer replaces it. A text left uncleared
    // would show a 7 here.
    TNotices::Offer(0, 1, 1, 1, kNone, nullptr, kNoNoticeIcon);
    EXPECT_EQ(TNotices::GetPending().text[0], 0) << "no text: an empty one";

    // Four rows with icons use the four icon sprites; a row leaving frees its own.
    TNotices::Reset();
    for (int32_t n = 0; n < 4; ++n) {
        // Notices 0 to 3 take icons 0 to 3, which puts all four sprites in use.
        Offer(n, 1, n);
        TNotices::Update();
    }
    // Row 1 holds notice 2. Its sprite has to be given back, or notice 9 would find none of the
    // four free and its surface would be null. The log has room again, so notice 9 enters without
    // the wait.
    TNotices::Expire(1);
    TNotices::Update();
    Offer(9, 1, 9);
    TNotices::Update();
    for (int32_t row = 0; row < TNotices::Count(); ++row) EXPECT_NE(TNotices::GetIconSurface(row), nullptr) << row;
}

TEST_F(NoticesTest, AClickShowsTheRowsSubject) {
    TCharacter* c = Stage(2, 5, 0, 3);
    c->SetPos(1500, 2000);
    TWalker* dog = SpawnDog(u"Rex", 107);
    const TPackedPosition dogAt = dog->GetScreenPos();
    TItem* item = TItems::Get(12);
    item->position = TPackedPosition(1300, 1700);
    const TMapPoint object = GetMapObjectMarkerPoint(1), building = GetBuildingMarkerPoint(1);
    struct Case {
        const char* name;
        int32_t action, target;
        int32_t panX, panY;       // where the view's centre goes; kNone: no pan
        int32_t selected;         // after the click (kNone)
    };
    // Character 4 is selected before each click. A character's notice moves the selection to its
    // own character, an item's clears it, and the others leave 4 selected.
    const Case kCases[] = {
        {"a character: pan and select", kNoticeCharacter, 2, 1500, 2000, 2},
        {"a map object: its marker point", kNoticeMapObject, 1, object.x, object.y, 4},
        {"a building: its marker point", kNoticeBuilding, 1, building.x, building.y, 4},
        {"an item: pan, nobody selected", kNoticeItem, 12, 1300, 1700, kNone},
        {"the dog", kNoticeWalker, 0, dogAt.x, dogAt.y, 4},
        {"nothing", kNoticeNothing, 3, kNone, kNone, 4},
    };
    for (const Case& k : kCases) {
        TNotices::Reset();
        // Reset ends the pan left by the case before, without which the last case would still find
        // the camera panning. The map's size is then set again, since the expected centre is
        // limited by it.
        TCamera::Reset();
        TCamera::SetMapWidth(3263);
        TCamera::SetMapHeight(3720);
        TCamera::SetMaxX(3263);
        TCamera::SetMaxY(3720);
        // Slot 4 differs from slot 2, the character the first case points at, so a changed
        // selection can be told from a kept one.
        Stage(4, 7, 1, 1);
        TSelection::SetSelected(4);
        // A carry and a followed character are put in place so that the checks below can see the
        // click end both.
        TSelection::StartPicking();
        TSelection::SetFollowed(1);
        Offer(1, 1, kNoNoticeIcon, 1, k.action, k.target);
        TNotices::Update();
        TNotices::OnClick(0, &app_);
        if (k.panX != kNone) {
            EXPECT_TRUE(TCamera::IsPanning()) << k.name;
            // The view's centre stays half a screen inside the map.
            EXPECT_EQ(TCamera::GetPanTargetX(), std::min(std::max(k.panX, 512), 3263 - 512)) << k.name;
            // The centre's y is kept between 384 and 3720 - 384 = 3336. The item at y = 1700 is
            // within that and passes unchanged.
            EXPECT_EQ(TCamera::GetPanTargetY(), std::min(std::max(k.panY, 384), 3720 - 384)) << k.name;
            EXPECT_EQ(TSelection::GetFollowed(), kNone) << k.name;
            EXPECT_FALSE(TSelection::IsPicking()) << k.name << ": a carry ends";
        } else {
            EXPECT_FALSE(TCamera::IsPanning()) << k.name;
        }
        EXPECT_EQ(TSelection::GetSelected(), k.selected) << k.name;
        // The click only marks the row; the next Update takes it out.
        EXPECT_EQ(TNotices::Count(), 1) << k.name << ": the row stays until the next update";
        TNotices::Update();
        EXPECT_EQ(TNotices::Count(), 0) << k.name;
    }
}

TEST_F(NoticesTest, AClickOnACollectionOpensItsGrantMessage) {
    const TCollection* collection = TCollections::Get(3);
    ASSERT_NE(collection, nullptr);
    Offer(1, 1, 0, 1, kNoticeCollection, 3);
    TNotices::Update();
    // The next state is set to the game first, so the message box state found below was requested
    // by the click.
    app_.SetNextState(StateGame);
    TNotices::OnClick(0, &app_);
    EXPECT_EQ(app_.GetNextState(), StateMessageBox);
    // The notice's target 3 is an index into the collections, while the message text is chosen by
    // the collection's id.
    EXPECT_EQ(TMessageBox::GetCurrent().text, GetCollectionMessageTextId(collection->GetId()));
    EXPECT_EQ(TMessageBox::GetCurrent().portrait, kGrantPortrait);
    TNotices::Update();
    EXPECT_EQ(TNotices::Count(), 0) << "the row leaves at the next update";
}

TEST_F(NoticesTest, SavingKeepsTheRowsInOrderWithTheirIcons) {
    Offer(1, 2, 3);
    TNotices::Update();
    Offer(2, 2, kNoNoticeIcon, 0);
    TNotices::Update();
    Offer(3, 2, 40);
    TNotices::Update();
    // Ten passes give the rows different remaining lives, so the saved life can be checked as
    // well.
    Updates(10);
    // No update follows before the save, so notice 4 is stored as pending and not as a row.
    Offer(4, 1, 2);  // pending
    const std::vector<uint8_t> first = campui::SavedBytes(TNotices::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(TNotices::Save);
    TNotices::Reset();
    TNotices::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    // The second save is compared with the first before the single fields are looked at, so a
    // value lost in loading shows up here.
    EXPECT_EQ(campui::SavedBytes(TNotices::Save), first);
    EXPECT_EQ(Rows(), std::vector<int32_t>({3, 2, 1}));
    // Loading has to give the row an icon sprite again. Which sprite it gets doesn't matter, so
    // the check is only for a valid slot.
    EXPECT_GE(TNotices::GetRow(0)->iconSlot, 0);
    EXPECT_EQ(TNotices::GetRow(1)->iconSlot, -1) << "the row without an icon";
    EXPECT_EQ(TNotices::GetRow(2)->icon, 3);
    // The row was aged once by the update that admitted it and ten times after that, 11 in all.
    EXPECT_EQ(TNotices::GetRow(0)->life, kNoticeLifeFrames - 11);
    EXPECT_TRUE(TNotices::IsPending());
    EXPECT_EQ(TNotices::GetPending().kind, 104);
    TNotices::Update();
    // Three rows were loaded, so there is room and the pending notice enters with the first
    // update.
    EXPECT_EQ(Rows(), std::vector<int32_t>({4, 3, 2, 1}));
    // The rows are now 4, 3, 2, 1 with icons 2, 40, none and 3, which leaves row 2 as the one
    // without a surface.
    for (int32_t row : {0, 1, 3}) EXPECT_NE(TNotices::GetIconSurface(row), nullptr) << "row " << row << " shows its icon";
    EXPECT_EQ(TNotices::GetIconSurface(2), nullptr);
}

TEST_F(NoticesTest, ALoadWithACountOutOfRangeIsRefused) {
    // A saved row: version, kind, action, counts down, target, text length, text, life, icon,
    // priority.
    auto row = [](int32_t version, int32_t units, int32_t icon) {
        std::vector<int32_t> r = {version, 101, 0, 1, kNone, units};
        // The full text buffer is written whatever the units argument says. With units = 300 the
        // stated length alone is wrong, and the values behind it stay in their places.
        for (int32_t i = 0; i < kNoticeTextUnits; ++i) r.push_back(i == 0 ? 11 : 0);
        float life = 100.0f;
        int32_t lifeBits = 0;
        // The archive is built from 32-bit integers, so the float's bits are copied over
        // unchanged. A conversion would store the number 100 instead.
        memcpy(&lifeBits, &life, 4);
        r.insert(r.end(), {lifeBits, icon, 1});
        return r;
    };
    auto section = [&](int32_t count, std::vector<int32_t> first) {
        std::vector<int32_t> s = {1, count};
        // Five whole rows are written for a count of 5, so that load is refused for its count and
        // not for missing data. A negative count writes none.
        for (int32_t i = 0; i < count && i < 5; ++i) s.insert(s.end(), first.begin(), first.end());
        s.insert(s.end(), {0, 0});
        // The pending notice is valid in each section, so a refusal comes from the count or the
        // rows.
        std::vector<int32_t> pending = row(2, kNoticeTextUnits, kNoNoticeIcon);
        s.insert(s.end(), pending.begin(), pending.end());
        return s;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> data;
        bool damaged;
        int32_t rows;
    };
    // A refused section leaves the log with no rows, unlike the map spots and the markers, which
    // keep what they had.
    const Case kCases[] = {
        {"two good rows", section(2, row(2, kNoticeTextUnits, 5)), false, 2},
        {"a version-1 row has no icon", section(1, row(1, kNoticeTextUnits, 5)), false, 1},
        {"five rows", section(5, row(2, kNoticeTextUnits, 5)), true, 0},
        {"a negative count", section(-1, row(2, kNoticeTextUnits, 5)), true, 0},
        {"a text of 300 units", section(1, row(2, 300, 5)), true, 0},
        {"icon 56", section(1, row(2, kNoticeTextUnits, 56)), true, 0},
    };
    for (const Case& c : kCases) {
        // A notice is put in first, so the 0 rows expected after a refused load show that the old
        // ones were dropped.
        Offer(1);
        TNotices::Update();
        std::unique_ptr<TSaveArchive> a = campui::ArchiveOf(c.data);
        TNotices::Load(a.get());
        EXPECT_EQ(a->IsDamaged(), c.damaged) << c.name;
        EXPECT_EQ(TNotices::Count(), c.rows) << c.name;
    }
    // The version-1 row carries the value 5 in the icon's place, and the loader must ignore it:
    // the row ends up with no icon.
    std::unique_ptr<TSaveArchive> a = campui::ArchiveOf(section(1, row(1, kNoticeTextUnits, 5)));
    TNotices::Load(a.get());
    EXPECT_EQ(TNotices::GetRow(0)->icon, kNoNoticeIcon);
}

}  // namespace
