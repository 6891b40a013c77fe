// Items: definitions, moves and positions, recent entries, drawing when stored, the section.
#include "sim/Items.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "sim/Buildings.h"
#include "sim/MapObjects.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;
using ItemsTest = SimTest;

// The rows run in order on one item and each starts from where the last one left it, so the rows
// marked unchanged expect the position of the row before. A table adds its own offset to its map
// position: table 1 stands at (464, 2594) and gives (671, 2759), which is +207, +165, while the
// tent's table 8 at (2908, 2129) gives (2938, 2153), only +30, +24. Reordering the rows changes
// the expected values.
TEST_F(ItemsTest, PositionsFollowTheMoves) {
    struct Case { const char* name; int32_t kind, objectId; int16_t x, y; };
    // Item 14 starts at dig site 0, (852, 3269).
    const Case kCases[] = {
        {"released at dig site 0", kItemLying, 0, 852, 3269},
        {"carried: where it was", kItemCarried, kNone, 852, 3269},
        {"on brushing table 8, which a tent owns", kItemBrushing, 8, 2938, 2153},
        {"on the free-standing brushing table 1", kItemBrushing, 1, 671, 2759},
        {"on the free-standing analyzing table 2", kItemAnalyzing, 2, 1039, 3366},
        {"on analyzing table 11, which a tent owns", kItemAnalyzing, 11, 2878, 2751},
        {"an object id no object has: unchanged", kItemAnalyzing, 120, 2878, 2751},
        {"stored: unchanged", kItemStored, kNone, 2878, 2751},
    };
    TItem* item = TItems::Get(14);
    EXPECT_EQ(item->GetPosition(nullptr), TPackedPosition(852, 3269));
    for (const Case& c : kCases) {
        item->MoveTo(c.kind, c.objectId);
        EXPECT_EQ(item->GetLocationKind(), c.kind) << c.name;
        // The position comes back both as the return value and through the pointer, and both are
        // checked. The call before the loop passes null, so the pointer is optional.
        TPackedPosition out;
        EXPECT_EQ(item->GetPosition(&out), TPackedPosition(c.x, c.y)) << c.name;
        EXPECT_EQ(out, TPackedPosition(c.x, c.y)) << c.name;
    }
}

// Each coordinate is added on its own in 16 bits. With the free brushing table's offset of (207,
// 165), x becomes 32907, past the limit of 32767, and reads back as -32629, while y goes from -10
// to 155 across zero.
TEST_F(ItemsTest, OffsetsWrapAsSixteenBitHalves) {
    TMapObject* table = TMapObjects::FindById(1);
    table->SetPosition(TPackedPosition(32700, -10));
    TItem* item = TItems::Get(3);
    item->MoveTo(kItemBrushing, 1);
    EXPECT_EQ(item->GetPosition(nullptr), TPackedPosition(static_cast<int16_t>(32700 + 207), 155));
}

TEST_F(ItemsTest, DrawingFlagByKind) {
    TItem* item = TItems::Get(20);
    struct Case { const char* name; int32_t kind; int32_t before; int32_t after; };
    const Case kCases[] = {
        {"lying: the dig site decides", kItemLying, 1, 1},
        {"on a table: the table decides", kItemBrushing, 1, 1},
        {"carried: hidden", kItemCarried, 1, 0},
        {"handed in: hidden", kItemHandedIn, 1, 0},
        {"hidden again", kItemHidden, 1, 0},
        {"stored without an owner", kItemStored, 1, 0},
    };
    // The flag is set to 1 before each move, so a 0 afterwards can only come from the move itself.
    // Item 20 has no owner building, which is why storing it hides it.
    for (const Case& c : kCases) {
        item->SetAnalysed(c.before);
        item->MoveTo(c.kind, 1);
        EXPECT_EQ(item->IsAnalysed(), c.after) << c.name;
    }
    // Both refused moves are judged against the kind left by the last table row, stored, so that
    // row has to stay last.
    item->MoveTo(9, kNone);
    item->MoveTo(-1, kNone);
    EXPECT_EQ(item->GetLocationKind(), kItemStored) << "no such kind: the move is refused";
    // Items are numbered 0 to 96; the first number past either end gives null.
    EXPECT_EQ(TItems::Get(97), nullptr);
    EXPECT_EQ(TItems::Get(-1), nullptr);
}

TEST_F(ItemsTest, StoredItemIsDrawnOnceItsPuzzleBuildingIsRestored) {
    struct Case { const char* name; int32_t owner; int32_t state; int32_t drawn; };
    // Building 4 is of the first kind, 7 of the second, 1 the food store.
    const Case kCases[] = {
        {"first kind, analyzing", 4, 4, 0}, {"first kind, restored", 4, 5, 1}, {"first kind, finished", 4, 6, 1},
        {"second kind, analyzing", 7, 4, 0}, {"second kind, restored", 7, 5, 1},
        {"not a puzzle building", 1, 5, 0}, {"a slot beyond the pool", 25, 5, 0}, {"no owner", kNone, 5, 0},
    };
    for (const Case& c : kCases) {
        TItem* item = TItems::Get(30);
        item->SetOwner(c.owner, TPackedPosition());
        // The owner's state is set before the item is stored, because the check reads the flag
        // that this move leaves. Slot 25 and kNone have no building to set, and the item must then
        // stay hidden.
        if (TBuilding* b = TBuildings::Get(c.owner)) {
            std::visit([&c](auto& r) {
                // The visitor is compiled for every alternative of the variant, and the empty one
                // has no JumpTo, so the call has to be dropped at compile time.
                if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) r.JumpTo(c.state);
            }, b->GetObject());
        }
        item->SetAnalysed(1);
        item->MoveTo(kItemStored, kNone);
        EXPECT_EQ(item->IsAnalysed(), c.drawn) << c.name;
    }
}

// An entry counts as recent while the item's clock is at most one tick past it. Entered at clock
// 0, the kind answers 1 at clocks 0 and 1 and 0 at clock 2. A kind never entered answers 0, and so
// does 7, which is no kind.
TEST_F(ItemsTest, EnteredRecently) {
    TItem* item = TItems::Get(40);
    EXPECT_EQ(item->EnteredRecently(kItemBrushing), 0) << "never entered";
    item->MoveTo(kItemBrushing, 1);
    EXPECT_EQ(item->EnteredRecently(kItemBrushing), 1) << "right after the move";
    item->Tick();
    EXPECT_EQ(item->EnteredRecently(kItemBrushing), 1) << "after one advance";
    item->Tick();
    EXPECT_EQ(item->EnteredRecently(kItemBrushing), 0) << "after two";
    EXPECT_EQ(item->EnteredRecently(kItemLying), 0);
    EXPECT_EQ(item->EnteredRecently(7), 0);
}

TEST_F(ItemsTest, DefinitionsAndClear) {
    struct Case { int32_t id, category, group, owner; int16_t x, y; };
    // Sites 0, 30 and 81 stand where the plan pins them.
    const Case kCases[] = {
        {1, kNone, 0, kNone, 0, 0},       // the pickup item
        {14, kNone, 0, 4, 852, 3269},     // in site 0
        {59, kNone, 0, 8, 1043, 2056},    // in site 30
        {88, kNone, 5, 16, 452, 3562},    // in site 81
        {94, kNone, 0, kNone, 0, 0},      // the flower
        {96, kNone, 0, 8, 1043, 2056},    // in site 30
    };
    for (const Case& c : kCases) {
        const TItem* item = TItems::Get(c.id);
        EXPECT_EQ(item->GetId(), c.id);
        EXPECT_EQ(item->GetCategory(), c.category) << c.id;
        EXPECT_EQ(item->GetGroup(), c.group) << c.id;
        EXPECT_EQ(item->GetOwnerBuilding(), c.owner) << c.id;
        EXPECT_EQ(item->HasOwnerBuilding(), c.owner != kNone ? 1 : 0) << c.id;
        EXPECT_EQ(item->GetPosition(nullptr), TPackedPosition(c.x, c.y)) << c.id;
        EXPECT_EQ(item->GetLocationKind(), kItemHidden);
        EXPECT_EQ(item->IsAnalysed(), 0);
        EXPECT_EQ(item->GetBrushingWork(), 1000000);
        EXPECT_EQ(item->GetAnalysisWork(), 1000000);
    }
    // Clear drops the id and the owner but leaves the owner point, so the point is put back by a
    // separate SetOwner call.
    TItem* item = TItems::Get(5);
    item->SetOwner(3, TPackedPosition(7, 8));
    item->Clear();
    EXPECT_EQ(item->GetId(), kNone);
    EXPECT_EQ(item->GetOwnerBuilding(), kNone);
    EXPECT_EQ(item->ownerPoint, TPackedPosition(7, 8)) << "the owner point stays";
    item->SetOwner(kNone, TPackedPosition());
    EXPECT_EQ(GetPickupItemId(), 1);
    EXPECT_EQ(GetFlowerBedItemId(), 94);
}

// The first tick comes before the move and the second after it, so the entry tick (1) and the
// clock (2) differ and can't be mistaken for each other in the record.
TEST_F(ItemsTest, SectionBytesAndLoad) {
    TItem* item = TItems::Get(2);
    item->Tick();
    item->MoveTo(kItemLying, 0);
    item->SetAnalysed(1);
    item->Tick();
    item->SetBrushingWork(900);
    auto a = test::NewArchive();
    TItems::Save(a.get());
    const std::vector<int32_t> words = test::Words(*a);
    // Two leading words, then 17 for each of the 97 items: 1651 in all.
    ASSERT_EQ(words.size(), 2u + 97u * 17u);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 97);
    // A position is one word with x in the low half and y in the high half.
    const int32_t pos = 852 | (3269 << 16);
    const std::vector<int32_t> record(words.begin() + 2 + 2 * 17, words.begin() + 2 + 3 * 17);
    // After the id and the clock comes the number of entry ticks, 7, and then the ticks by kind,
    // where -100000 stands for never entered. Group, position, kind, drawing flag and the two work
    // amounts close the record.
    EXPECT_EQ(record, (std::vector<int32_t>{1, 2, 2, 7, -100000, 1, -100000, -100000, -100000, -100000, -100000, 0, pos,
                                            1, 1, 900, 1000000}));

    // The new game wipes the changes to item 2, so the values checked below must come from the
    // archive.
    TWorld::NewGame();
    TItems::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_EQ(TItems::Get(2)->GetLocationKind(), kItemLying);
    EXPECT_EQ(TItems::Get(2)->GetClock(), 2);
    EXPECT_EQ(TItems::Get(2)->GetCategory(), 0) << "the category comes from the definitions";

    struct Case { const char* name; int32_t at, value; };
    const Case kCases[] = {
        {"a count of 96", 1, 96}, {"an id out of place", 2 + 1, 5}, {"six entry ticks", 2 + 3, 6},
        {"group 11", 2 + 11, 11}, {"kind 7", 2 + 13, 7}, {"brushing work below 0", 2 + 15, -1},
    };
    // Each row spoils one word in a fresh copy, so every rejection has a single cause. Offsets of
    // the form 2 + n are word n of item 0's record.
    for (const Case& c : kCases) {
        std::vector<int32_t> bad = words;
        bad[c.at] = c.value;
        auto b = test::ArchiveOf(bad);
        TItems::Load(b.get());
        EXPECT_TRUE(b->IsDamaged()) << c.name;
    }
}

}  // namespace
