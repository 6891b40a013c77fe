// The finds' pictures by location kind and drawing flag, and the item and collection lookups.
#include <gtest/gtest.h>

#include <string>

#include "engine/Localization.h"
#include "sim/Items.h"
#include "tests/ui/ViewFixture.h"
#include "ui/ItemViews.h"

namespace {

using views::Entries;
using views::TEntry;

// Places items straight into the item table, runs the item views over them and compares what is
// drawn and what the pointer hits with a table of cases. The picture test depends on the order
// Init, Place, Update, Draw, because the views read the items during Update and the drawing and
// hit tests then work from the views. The lookup tests need no views: they ask the free functions
// for text ids, icons and images and compare them with known keys and numbers. Items and views are
// static and outlive a test, so TearDown clears the views before the base fixture goes.
class ItemViewsTest : public views::ViewTest {
protected:
    void TearDown() override {
        TItemViews::Clear();
        ViewTest::TearDown();
    }
    // Writes the fields directly and not through MoveTo, so a case can combine a kind, flag and
    // position freely. The views show the change only after the next Update.
    static void Place(int32_t item, int32_t kind, int32_t analysed, int16_t x, int16_t y) {
        TItem* it = TItems::Get(item);
        it->locationKind = kind;
        it->analysed = analysed;
        it->position = TPackedPosition(x, y);
    }
};

TEST_F(ItemViewsTest, PictureByKindAndTheDrawingFlag) {
    struct Case {
        const char* name;
        int32_t item, kind, analysed;
        int32_t picture;  // drawn and hit when not none
    };
    const Case kCases[] = {
        {"lying at its dig site", 0, kItemLying, 1, 1143},
        {"queued for brushing", 0, kItemBrushing, 1, 1056},
        {"queued for analysis", 2, kItemAnalyzing, 1, 1032},
        {"carried: the carrier's icon shows it", 2, kItemCarried, 1, kNone},
        {"stored", 95, kItemStored, 1, kNone},
        {"the pickup spots' find", 1, kItemLying, 1, 960},
        {"the flower never shows", 94, kItemLying, 1, kNone},
        {"not marked for drawing", 96, kItemLying, 0, kNone},
    };
    for (const Case& c : kCases) {
        TItemViews::Init();
        Place(c.item, c.kind, c.analysed, 700, 800);
        TItemViews::Update();
        list_.Clear();
        TItemViews::Draw(&list_);
        std::vector<TEntry> expected;
        // The whole list is compared, so a second item drawn by mistake fails the case as surely
        // as a missing picture does.
        if (c.picture != kNone) expected.push_back({c.picture, 700, 800, 0});
        EXPECT_EQ(Entries(list_), expected) << c.name;
        // The picture stands on its position: with the item at y 800, a point 5 above it hits and
        // a point 1 below it misses.
        EXPECT_EQ(TItemViews::HitTest(700, 795), c.picture != kNone ? c.item : kNone) << c.name;
        EXPECT_EQ(TItemViews::HitTest(700, 801), kNone) << c.name << ": below the picture";
        list_.Clear();
        TItemViews::DrawLate(&list_);
        EXPECT_EQ(list_.GetCount(), 0) << c.name << ": the late pass draws no kind";
        // The next case may use another item, and this one would still be drawn beside it. Item 0,
        // left queued for brushing, would add picture 1056 to the list expected for item 2.
        Place(c.item, kItemHidden, 0, 0, 0);
    }
    // A picture that changes with the kind is bound afresh; one that stays keeps its frame.
    TItemViews::Init();
    // Three updates bring the sprite to frame 1, so a fresh binding can be told from a kept one by
    // the frame falling back to 0.
    Place(0, kItemBrushing, 1, 10, 10);
    TItemViews::Update();
    TItemViews::Update();
    TItemViews::Update();
    ASSERT_EQ(TItemViews::Get(0)->sprite.GetCurrentFrame(), 1);
    Place(0, kItemAnalyzing, 1, 10, 10);
    TItemViews::Update();
    EXPECT_EQ(TItemViews::Get(0)->sprite.GetCurrentFrame(), 1) << "the same picture at both tables";
    // Lying has a different picture, 1143 in place of 1056, so this update must bind it and start
    // again at frame 0.
    Place(0, kItemLying, 1, 10, 10);
    TItemViews::Update();
    EXPECT_EQ(TItemViews::Get(0)->sprite.GetAnimationId(), 1143);
    EXPECT_EQ(TItemViews::Get(0)->sprite.GetCurrentFrame(), 0);
}

TEST_F(ItemViewsTest, Lookups) {
    struct Case {
        const char* name;
        int32_t item;
        const char* key;
        int32_t carried, journal;
    };
    const Case kCases[] = {
        {"a puzzle piece", 0, "PuzzleItem06", 1755, kNone},
        {"the pickup spots' find", 1, "ItemDummyText", 1757, kNone},
        {"a generic find", 2, "GenericItem20", 1755, 984},
        {"the last of the first journal pictures", 7, nullptr, 1755, 1014},
        {"a piece with a journal picture of none", 14, nullptr, 1755, kNone},
        {"the flower", 94, "ItemDummyText", 1756, kNone},
        {"two pieces of one name", 95, "PuzzleItem19", 1755, kNone},
        {"the last item", 96, "PuzzleItem19", 1755, kNone},
    };
    for (const Case& c : kCases) {
        // A case without a key checks only the carried icon and the journal picture.
        if (c.key) {
            EXPECT_EQ(GetItemNameTextId(c.item), TLocalization::FindKey(c.key)) << c.name;
        }
        EXPECT_EQ(GetItemCarriedIcon(c.item), c.carried) << c.name;
        EXPECT_EQ(GetItemJournalPicture(c.item), c.journal) << c.name;
    }
    EXPECT_NE(GetItemJournalPicture(30), kNone) << "the camp's finds have journal pictures";
    // Item 96 is the last, so 97 is the first number past the end.
    EXPECT_EQ(GetItemNameTextId(97), kNone);
    EXPECT_EQ(GetItemPicture(-1, 1), kNone);
    EXPECT_EQ(GetItemPicture(0, 7), kNone);

    // Every item but the dummy ones has a name of its own kind of key.
    for (int32_t i = 0; i < kMaxItemViews; ++i) {
        const int32_t text = GetItemNameTextId(i);
        // Stops the test here, since the id is passed on to GetKeyName on the next line.
        ASSERT_NE(text, kNone) << i;
        const std::string key = TLocalization::GetKeyName(text);
        const bool owned = TItems::Get(i)->HasOwnerBuilding();
        // The two dummy items are picked out before ownership is looked at, so their owner has no
        // say in the expected key.
        const char* expected = i == 1 || i == 94 ? "ItemDummyText" : owned ? "PuzzleItem" : "GenericItem";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the key's prefix.
        EXPECT_EQ(key.rfind(expected, 0), 0u) << "item " << i << " is named " << key;
    }
}

TEST_F(ItemViewsTest, CollectionLookups) {
    struct Case {
        int32_t collection;
        const char* name;
        const char* message;
        int32_t image;
    };
    // The message key follows the collection's number but the name key does not: collection 12 is
    // named by GrantType10 and has GrantMessage12. Names therefore have to come from a table.
    const Case kCases[] = {
        {0, "GrantType00", "GrantMessage00", 1806}, {2, "GrantType02", "GrantMessage02", 1803},
        {5, "GrantType02", "GrantMessage05", 1808}, {6, "GrantType12", "GrantMessage06", 1801},
        {7, "GrantType05", "GrantMessage07", 1799}, {12, "GrantType10", "GrantMessage12", 1802},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GetCollectionNameTextId(c.collection), TLocalization::FindKey(c.name)) << c.collection;
        EXPECT_EQ(GetCollectionMessageTextId(c.collection), TLocalization::FindKey(c.message)) << c.collection;
        EXPECT_EQ(GetCollectionImage(c.collection), c.image) << c.collection;
    }
    EXPECT_EQ(GetCollectionNameTextId(2), GetCollectionNameTextId(5)) << "collections 2 and 5 share a name";
    // Valid collections run from 0 to 12, so these are the nearest numbers outside on either side.
    for (int32_t bad : {-1, 13}) {
        EXPECT_EQ(GetCollectionNameTextId(bad), kNone);
        EXPECT_EQ(GetCollectionMessageTextId(bad), kNone);
        EXPECT_EQ(GetCollectionImage(bad), kNone);
    }
}

}  // namespace
