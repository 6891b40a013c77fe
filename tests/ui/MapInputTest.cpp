// The camp view's mouse: a press selects, a press and a move carries at the hanging offset, the
// drop names what lies under the character first and the pointer second, a right press
// deselects unless something else holds the mouse, a pan or the ground's drag-scroll keeps a
// press from picking up, a walker still hears its click, and a block ends a carry.
#include "ui/MapInput.h"

#include <gtest/gtest.h>

#include "sim/Buildings.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/WalkerAvatars.h"

namespace {

using campui::CampUiTest;

constexpr int32_t kFreeTable = 2;     // map-object slot: an analyzing table no tent owns
constexpr int32_t kLyingItem = 0;

class MapInputTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        campui::ResetCameraAndSelection(campui::kCampMapWidth - 1024, campui::kCampMapHeight - 768);
        TCamera::SetX(600);
        TCamera::SetY(600);
        TMapInput::Unblock();
        ClearCharacterPickFlag();
        character_ = Stage(0, 1, 0, 3, 1, 2);
        character_->machine.state = 1;
        character_->position = TFloatPoint(1000.0f, 1000.0f);
        character_->lookAt = character_->position;
        TAvatars::Init();
        TMapObjectViews::Init();
        TBuildingViews::Init();
        TItemViews::Init();
        TWalkerAvatars::Init();
        UpdateViews();
        ASSERT_TRUE(FindAt(TAvatars::HitTest, 0, 1000, 1000, 40, &charX_, &charY_));
    }
    void TearDown() override {
        TCamera::EndDrag();
        TSelection::Reset();
        ClearCharacterPickFlag();
        TWalkerAvatars::Clear();
        TItemViews::Clear();
        TBuildingViews::Clear();
        TMapObjectViews::Clear();
        TAvatars::Clear();
        CampUiTest::TearDown();
    }
    static void UpdateViews() {
        TAvatars::Update();
        TMapObjectViews::Update();
        TBuildingViews::Update();
        TItemViews::Update();
        TWalkerAvatars::Update();
    }
    // A map point near (cx, cy) that `hit` answers with `wanted`.
    static bool FindAt(int32_t (*hit)(int32_t, int32_t), int32_t wanted, int32_t cx, int32_t cy, int32_t reach, int32_t* x,
                       int32_t* y) {
        for (int32_t dy = -reach; dy <= reach; dy += 2)
            for (int32_t dx = -reach; dx <= reach; dx += 2)
                if (hit(cx + dx, cy + dy) == wanted) {
                    *x = cx + dx;
                    *y = cy + dy;
                    return true;
                }
        return false;
    }
    // A point where none of the three drop tests finds anything.
    static bool Nothing(int32_t x, int32_t y) {
        return TMapObjectViews::HitTest(x, y) == kNone && TBuildingViews::HitTest(x, y) == kNone &&
               TItemViews::HitTest(x, y) == kNone;
    }
    // A building where no map object stands over it.
    static int32_t BuildingOnly(int32_t x, int32_t y) {
        return TMapObjectViews::HitTest(x, y) == kNone ? TBuildingViews::HitTest(x, y) : kNone;
    }
    // An event at the screen point of map point (wx, wy), the previous pointer `from` screen.
    static TMapMouseEvent At(int32_t wx, int32_t wy, int32_t released = 0, int32_t pressed = 0, int32_t right = 0,
                             int32_t consumed = 0) {
        const int32_t x = wx - TCamera::GetX(), y = wy - TCamera::GetY();
        return {consumed, x, y, x, y, released, pressed, right};
    }
    static TMapMouseEvent Moved(TMapMouseEvent e, int32_t dx, int32_t dy) {
        e.prevX = e.x;
        e.prevY = e.y;
        e.x += dx;
        e.y += dy;
        e.leftPressed = e.leftReleased = e.rightPressed = 0;
        return e;
    }
    // Presses on the character and moves: it is carried.
    void PickUp() {
        TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
        TMapInput::HandleMouse(Moved(At(charX_, charY_), 5, 3));
        ASSERT_EQ(TSelection::IsPicking(), 1);
    }
    TCharacter* character_ = nullptr;
    int32_t charX_ = 0, charY_ = 0;
};

TEST_F(MapInputTest, APressSelectsAndAMoveCarriesAtTheOffset) {
    // Press, hold still, release: selected only.
    TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
    EXPECT_EQ(TSelection::GetSelected(), 0);
    EXPECT_EQ(TMapInput::IsPressed(), 1);
    TMapInput::HandleMouse(At(charX_, charY_));
    EXPECT_EQ(TSelection::IsPicking(), 0) << "no move, no pick-up";
    TMapInput::HandleMouse(At(charX_, charY_, 1));
    EXPECT_EQ(TMapInput::IsPressed(), 0);
    EXPECT_EQ(TSelection::IsPicking(), 0);
    EXPECT_EQ(TSelection::GetSelected(), 0);
    EXPECT_EQ(character_->IsOrderPending(), 0);

    // Press and move: picked up, its order awaited, no longer followed; the next frames carry it
    // below and right of the pointer.
    TSelection::SetFollowed(1);
    TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
    TMapInput::HandleMouse(Moved(At(charX_, charY_), 4, 0));
    EXPECT_EQ(TSelection::IsPicking(), 1);
    EXPECT_EQ(character_->IsOrderPending(), 1);
    EXPECT_EQ(TSelection::GetFollowed(), kNone);
    const TMapMouseEvent carry = Moved(At(charX_ + 4, charY_), 30, -20);
    TMapInput::HandleMouse(carry);
    EXPECT_EQ(character_->GetPos().x, carry.x + TCamera::GetX() + kCarryOffsetX);
    EXPECT_EQ(character_->GetPos().y, carry.y + TCamera::GetY() + kCarryOffsetY);
}

TEST_F(MapInputTest, TheDropNamesWhatLiesUnderTheCharacterFirstThenThePointer) {
    int32_t tableX = 0, tableY = 0, storeX = 0, storeY = 0, itemX = 0, itemY = 0, emptyX = 0, emptyY = 0;
    const TPackedPosition table = TMapObjects::Get(kFreeTable)->GetPosition(nullptr);
    ASSERT_TRUE(FindAt(TMapObjectViews::HitTest, kFreeTable, table.x, table.y, 300, &tableX, &tableY));
    ASSERT_EQ(TBuildingViews::HitTest(tableX, tableY), kNone);
    int32_t building = kNone;
    for (int32_t b = 0; b < TBuildings::Count() && building == kNone; ++b) {
        const TPackedPosition at = TBuildings::Get(b)->GetPosition();
        if (FindAt(BuildingOnly, b, at.x, at.y, 300, &storeX, &storeY)) building = b;
    }
    ASSERT_NE(building, kNone);
    TItem* item = TItems::Get(kLyingItem);
    item->locationKind = kItemLying;
    item->analysed = 1;
    item->position = TPackedPosition(1400, 1300);
    TItemViews::Update();
    ASSERT_TRUE(FindAt(TItemViews::HitTest, kLyingItem, 1400, 1300, 30, &itemX, &itemY));
    ASSERT_TRUE(Nothing(1500, 1000));
    emptyX = 1500;
    emptyY = 1000;

    struct Case {
        const char* name;
        int32_t charX, charY;    // where the carried character stands at the release
        int32_t pointX, pointY;  // the pointer, map pixels
        int32_t mapObject, building, item;
    };
    const Case kCases[] = {
        {"character on a table", tableX, tableY, emptyX, emptyY, kFreeTable, kNone, kNone},
        {"pointer on a table", emptyX, emptyY, tableX, tableY, kFreeTable, kNone, kNone},
        {"character on a building", storeX, storeY, emptyX, emptyY, kNone, building, kNone},
        {"pointer on an item", emptyX, emptyY, itemX, itemY, kNone, kNone, kLyingItem},
        {"the table under the character and the building under the pointer", tableX, tableY, storeX, storeY,
         kFreeTable, building, kNone},
        {"on nothing: an empty order", emptyX, emptyY, emptyX, emptyY, kNone, kNone, kNone},
    };
    for (const Case& c : kCases) {
        PickUp();
        character_->SetPos(static_cast<int16_t>(c.charX), static_cast<int16_t>(c.charY));
        TCamera::SetScrollDirection(2);
        TMapInput::HandleMouse(At(c.pointX, c.pointY, 1));
        EXPECT_EQ(TSelection::IsPicking(), 0) << c.name;
        EXPECT_EQ(character_->IsOrderPending(), 0) << c.name;
        EXPECT_EQ(character_->GetTargetMapObject(), c.mapObject) << c.name;
        EXPECT_EQ(character_->GetTargetBuilding(), c.building) << c.name;
        EXPECT_EQ(character_->GetTargetItem(), c.item) << c.name;
        EXPECT_EQ(TSelection::GetLastOrderMapObject(), c.mapObject) << c.name;
        EXPECT_EQ(TSelection::GetLastOrderBuilding(), c.building) << c.name;
        EXPECT_EQ(TCamera::GetScrollDirection(), kNone) << c.name << ": the drop stops the edge scroll";
        EXPECT_EQ(TMapInput::IsPressed(), 0) << c.name;
        character_->SetPos(1000, 1000);
        TAvatars::Update();
    }
}

TEST_F(MapInputTest, ARightPressDeselectsUnlessTakenOrHeld) {
    struct Case {
        const char* name;
        int32_t consumed;
        bool pressOnCharacter;  // a left press on the character still held
        bool carrying;
        int32_t selected;       // after the right press
        int32_t followed;
    };
    const Case kCases[] = {
        {"free: deselects, even on the character", 0, false, false, kNone, kNone},
        {"a panel took the mouse", 1, false, false, 0, 1},
        {"while the character is pressed", 0, true, false, 0, 1},
        {"while it is carried (the pick-up ended the follow)", 0, true, true, 0, kNone},
    };
    for (const Case& c : kCases) {
        TSelection::Reset();
        ClearCharacterPickFlag();
        TSelection::SetSelected(0);
        TSelection::SetFollowed(1);
        if (c.pressOnCharacter) TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
        if (c.carrying) TMapInput::HandleMouse(Moved(At(charX_, charY_), 3, 3));
        TMapInput::HandleMouse(At(charX_, charY_, 0, 0, 1, c.consumed));
        EXPECT_EQ(TSelection::GetSelected(), c.selected) << c.name;
        EXPECT_EQ(TSelection::GetFollowed(), c.followed) << c.name;
        TSelection::OrderSelected(kNone, kNone, kNone);
    }
}

TEST_F(MapInputTest, APanToAPointDropsThePressAndTheGroundDragsAndClicksTheDog) {
    // A pan towards a point while nobody is followed: the press is forgotten, no pick-up.
    TCamera::StartPan(1400, 1400, 4.0f);
    ASSERT_EQ(TCamera::IsPanning(), 1);
    TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
    TMapInput::HandleMouse(Moved(At(charX_, charY_), 6, 0));
    EXPECT_EQ(TMapInput::IsPressed(), 0);
    EXPECT_EQ(TSelection::IsPicking(), 0);
    EXPECT_EQ(TSelection::GetSelected(), 0);
    TCamera::Reset();
    TCamera::SetMaxX(campui::kCampMapWidth - 1024);
    TCamera::SetMaxY(campui::kCampMapHeight - 768);
    TCamera::SetX(600);
    TCamera::SetY(600);

    // A press on the dog: no character there, so the map drags, and the dog hears the click.
    TWalker* dog = SpawnDog(u"Rex");
    dog->machine.state = 1;
    dog->position = TFloatPoint(1200.0f, 900.0f);
    dog->lookAhead = TFloatPoint(1200.0f, 900.0f);
    UpdateViews();
    int32_t dogX = 0, dogY = 0;
    ASSERT_TRUE(FindAt(TWalkerAvatars::HitTest, 0, 1200, 900, 40, &dogX, &dogY));
    ASSERT_EQ(TAvatars::HitTest(dogX, dogY), kNone);
    TSelection::SetFollowed(1);
    TMapInput::HandleMouse(At(dogX, dogY, 0, 1));
    EXPECT_EQ(TCamera::IsDragging(), 1);
    EXPECT_EQ(TSelection::GetFollowed(), kNone);
    EXPECT_EQ(TSelection::GetSelected(), 0) << "the ground keeps the selection";
    EXPECT_EQ(dog->WasJustClicked(), 1);
    // The map follows the pointer until the release.
    const int32_t cameraX = TCamera::GetX(), cameraY = TCamera::GetY();
    TMapInput::HandleMouse(Moved(At(dogX, dogY), -40, -25));
    EXPECT_EQ(TCamera::GetX(), cameraX + 40);
    EXPECT_EQ(TCamera::GetY(), cameraY + 25);
    TMapMouseEvent release = At(dogX, dogY, 1);
    TMapInput::HandleMouse(release);
    EXPECT_EQ(TCamera::IsDragging(), 0);
}

TEST_F(MapInputTest, ABlockEndsTheCarryAndIgnoresTheMouseUntilUnblocked) {
    PickUp();
    TMapInput::Block();
    EXPECT_EQ(TSelection::IsPicking(), 0);
    EXPECT_EQ(character_->IsOrderPending(), 0);
    EXPECT_EQ(character_->GetTargetMapObject(), kNone);
    EXPECT_EQ(TMapInput::IsPressed(), 0);
    TSelection::SetSelected(kNone);
    TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
    EXPECT_EQ(TSelection::GetSelected(), kNone) << "blocked: the press does nothing";
    TMapInput::Unblock();
    TMapInput::HandleMouse(At(charX_, charY_, 0, 1));
    EXPECT_EQ(TSelection::GetSelected(), 0);
}

}  // namespace
