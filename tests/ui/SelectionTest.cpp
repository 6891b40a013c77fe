// The selection: an order reaches nobody unless a character is carried, and it ends the carry.
#include <gtest/gtest.h>

#include "sim/Characters.h"
#include "sim/World.h"
#include "ui/Selection.h"

namespace {

// There is no fixture here, and the selection is static. Each value is first set to something
// other than its reset state, so a value that Reset missed would be seen.
TEST(SelectionTest, ResetLeavesNobodySelectedCarriedOrFollowed) {
    TSelection::SetSelected(3);
    TSelection::StartPicking();
    TSelection::SetFollowed(1);
    TSelection::SetLastOrders(4, 5);
    TSelection::Reset();
    EXPECT_EQ(TSelection::GetSelected(), kNone);
    EXPECT_EQ(TSelection::IsPicking(), 0);
    EXPECT_EQ(TSelection::GetFollowed(), kNone);
    EXPECT_EQ(TSelection::GetLastOrderMapObject(), kNone);
    EXPECT_EQ(TSelection::GetLastOrderBuilding(), kNone);
}

TEST(SelectionTest, AnOrderNeedsACarry) {
    struct Case {
        const char* name;
        bool picking;
        int32_t mapObject, building, item;
        // The last orders start as (1, 2). A carried order overwrites them, even with kNone for an
        // empty order, and an order without a carry leaves them at 1 and 2.
        int32_t lastMapObject, lastBuilding;
    };
    const Case kCases[] = {
        {"carried: the order is kept", true, 12, 4, 7, 12, 4},
        {"carried, an empty order", true, kNone, kNone, kNone, kNone, kNone},
        {"not carried: nothing", false, 12, 4, 7, 1, 2},
    };
    for (const Case& c : kCases) {
        TSelection::Reset();
        TSelection::SetSelected(0);
        TSelection::SetLastOrders(1, 2);
        if (c.picking) TSelection::StartPicking();
        TSelection::OrderSelected(c.mapObject, c.building, c.item);
        // The carry is over after each order, and an order given without one doesn't start it.
        EXPECT_EQ(TSelection::IsPicking(), 0) << c.name;
        EXPECT_EQ(TSelection::GetLastOrderMapObject(), c.lastMapObject) << c.name;
        EXPECT_EQ(TSelection::GetLastOrderBuilding(), c.lastBuilding) << c.name;
        EXPECT_EQ(TSelection::GetSelected(), 0) << c.name << ": the selection stays";
    }
    // The selection outlives the test, so it is reset for the tests that follow.
    TSelection::Reset();
}

TEST(SelectionTest, TheCarriedCharacterGetsTheOrder) {
    TWorld::NewGame();
    TCharacterSpec spec;
    spec.id = 3;
    spec.startNode = 107;
    spec.hired = 1;
    // Create returns the slot, which is what the selection works with; the id 3 in the spec is
    // another number.
    const int32_t slot = TCharacters::Create(spec);
    TCharacter* c = TCharacters::Get(slot);
    ASSERT_NE(c, nullptr);
    TSelection::Reset();
    TSelection::SetSelected(slot);
    // Not carried: the character hears nothing.
    c->RequestOrder();
    TSelection::OrderSelected(11, 0, 5);
    EXPECT_EQ(c->IsOrderPending(), 1);
    // Carried: the drop's three targets reach it.
    TSelection::StartPicking();
    // The arguments are the same as before, so the carry alone makes the difference. Building 0 is
    // a real target here, not a missing one.
    TSelection::OrderSelected(11, 0, 5);
    EXPECT_EQ(c->IsOrderPending(), 0);
    EXPECT_EQ(c->GetTargetMapObject(), 11);
    EXPECT_EQ(c->GetTargetBuilding(), 0);
    EXPECT_EQ(c->GetTargetItem(), 5);
    // A carry of nobody ends without a crash.
    TSelection::SetSelected(kNone);
    // A carry can be started with nobody selected, so OrderSelected must end it without looking up
    // a character.
    TSelection::StartPicking();
    TSelection::OrderSelected(kNone, kNone, kNone);
    EXPECT_EQ(TSelection::IsPicking(), 0);
    TSelection::Reset();
    TWorld::Clear();
}

}  // namespace
