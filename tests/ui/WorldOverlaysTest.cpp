// The counters and Puzzle buttons over the camp: which building or table shows what at its
// anchor, the buttons that follow the puzzle buildings' readiness (at most four), and a click that
// enters the building's puzzle.
#include <gtest/gtest.h>

#include "engine/RenderList.h"
#include "puzzles/Puzzles.h"
#include "sim/Buildings.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Button.h"
#include "ui/MarkerTables.h"
#include "ui/WorldOverlays.h"

namespace {

using campui::CampUiTest;

// Building slots of the built-in camp.
constexpr int32_t kFoodStoreSlot = 1, kBrushingTentSlot = 5, kPuzzleSlot = 4, kPuzzle2Slot = 7;
constexpr int32_t kFreeBrushingTable = 1;   // map-object slot 1: a brushing table no tent owns
// In rising slot order, which the test with five ready buildings relies on: slots 4, 7, 8 and 11
// take records 0 to 3 and slot 12 is left over.
const int32_t kPuzzleSlots[] = {4, 7, 8, 11, 12};

class WorldOverlaysTest : public CampUiTest {
protected:
    // The camp has to stand before the overlays are initialised, and TPuzzles is reset because its
    // current puzzle is static state that a former test may have set.
    void SetUp() override {
        CampUiTest::SetUp();
        TPuzzles::Reset();
        TWorldOverlays::Init();
    }
    // The reverse of the set-up: the overlays are released while the camp still exists.
    void TearDown() override {
        TWorldOverlays::Release();
        CampUiTest::TearDown();
    }
    void Draw() {
        // Clearing first makes the list hold one frame, so the counts below are counts per frame
        // and not sums over several draws.
        list_.Clear();
        TWorldOverlays::Draw(&list_);
    }
    // Sprite entries of the animation at (x, y).
    int32_t CountAt(int32_t animation, int32_t x, int32_t y) const {
        int32_t n = 0;
        for (int32_t i = 0; i < list_.GetCount(); ++i) {
            const TRenderEntry& e = list_.GetEntry(i);
            if (e.animationId == animation && e.x == x && e.y == y) ++n;
        }
        return n;
    }
    int32_t CountOf(int32_t animation) const {
        int32_t n = 0;
        for (int32_t i = 0; i < list_.GetCount(); ++i) n += list_.GetEntry(i).animationId == animation ? 1 : 0;
        return n;
    }
    // Characters of text enter the list as entries without an animation, so counting those counts
    // the characters drawn: the number 12 adds two.
    int32_t Glyphs() const { return CountOf(kNoAnimation); }
    // A failed ASSERT leaves just this helper, not the test that called it; the failure is
    // recorded and the caller goes on with its old x and y.
    static void Anchor(int32_t slot, int32_t* x, int32_t* y) { ASSERT_TRUE(GetBuildingOverlayAnchor(slot, x, y)); }
    // A puzzle building in state `state` with every item placed (or none when `placed` is 0).
    static void PuzzleIn(int32_t slot, int32_t state, bool placed) {
        TBuilding* b = TBuildings::Get(slot);
        // As() gives null for a type the building is not, so the pending state is set through the
        // matching line alone. SwitchState then makes it the current state, and the look is taken
        // after that, so that the items belong to the building in its new state.
        if (TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) p->SetPendingState(state);
        if (TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) p->SetPendingState(state);
        b->SwitchState();
        const TPuzzleBuildingLook look = LookAtPuzzleBuilding(b);
        for (int32_t i = 0; i < look.itemCount; ++i) TItems::Get(look.items[i])->locationKind = placed ? kItemStored : kItemHidden;
    }
    // The puzzle buildings lack their surveyors at a new game, each with its counter: blocked,
    // they show none, so that a test sees only the counters it is about.
    static void QuietPuzzleBuildings() {
        for (int32_t slot = 0; slot < TBuildings::Count(); ++slot) {
            TBuilding* b = TBuildings::Get(slot);
            if (b->GetType() == kBuildingPuzzle || b->GetType() == kBuildingPuzzle2) b->SetBlocked(1);
        }
    }
    TRenderList list_;
};

TEST_F(WorldOverlaysTest, AnchorsAreTheSlotsPointPlusTheIdsOffset) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(GetBuildingOverlayAnchor(0, &x, &y));
    // The first number is the slot's own point and the second the offset that goes with the id:
    // 2684 + 184 = 2868 and 2533 + 81 = 2614. Offsets may be negative, as for the table below.
    EXPECT_EQ(x, 2684 + 184);
    EXPECT_EQ(y, 2533 + 81);
    ASSERT_TRUE(GetMapObjectOverlayAnchor(0, &x, &y));
    EXPECT_EQ(x, 852 - 81);
    EXPECT_EQ(y, 3269 - 78);
    ASSERT_TRUE(GetMapObjectOverlayAnchor(kFreeBrushingTable, &x, &y));
    EXPECT_EQ(x, 464 + 81);
    EXPECT_EQ(y, 2594 + 36);
    EXPECT_FALSE(GetBuildingOverlayAnchor(19, &x, &y)) << "an empty slot";
    EXPECT_FALSE(GetMapObjectOverlayAnchor(98, &x, &y));
    // Every table stands its counter away from its own point.
    for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) {
        const TMapObject* o = TMapObjects::Get(slot);
        // Other map objects are passed over, because the rule of a non-zero offset is checked for
        // tables alone.
        if (o->GetType() != kObjectBrushingTable && o->GetType() != kObjectAnalyzingTable) continue;
        int32_t dx = 0, dy = 0;
        GetMapObjectOverlayOffset(o->GetId(), &dx, &dy);
        EXPECT_TRUE(dx != 0 || dy != 0) << "table id " << o->GetId();
    }
}

TEST_F(WorldOverlaysTest, TheFoodStoreShowsItsPortionsOrThatItIsEmpty) {
    int32_t x = 0, y = 0;
    Anchor(kFoodStoreSlot, &x, &y);
    QuietPuzzleBuildings();
    TBuilding* store = TBuildings::Get(kFoodStoreSlot);
    struct Case {
        const char* name;
        int32_t portions, blocked, enabled;
        int32_t full, empty, glyphs;
    };
    // The glyph column is the number of digits: 3 gives one, 12 gives two. With no portions the
    // empty picture replaces both the full picture and the number.
    const Case kCases[] = {
        {"no portions: the empty store, no number", 0, 0, 1, 0, 1, 0},
        {"three portions and the number", 3, 0, 1, 1, 0, 1},
        {"twelve portions, two digits", 12, 0, 1, 1, 0, 2},
        {"blocked: nothing", 3, 1, 1, 0, 0, 0},
        {"disabled: nothing", 3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        store->As<TFoodStore>()->portions = c.portions;
        store->As<TFoodStore>()->blocked = c.blocked;
        store->As<TFoodStore>()->enabled = c.enabled;
        // The fields are changed directly and no one tells the overlays, so this also shows that a
        // draw reads the store's present values.
        Draw();
        EXPECT_EQ(CountAt(kFoodStoreFull, x, y), c.full) << c.name;
        EXPECT_EQ(CountAt(kFoodStoreEmpty, x, y), c.empty) << c.name;
        EXPECT_EQ(Glyphs(), c.glyphs) << c.name;
    }
}

TEST_F(WorldOverlaysTest, ATentCountsItsTablesQueuesAndItsTablesShowNone) {
    QuietPuzzleBuildings();
    // The food store would add the digits of its portions to the glyph count, so it is blocked;
    // the single digit expected below can then come from the tent alone.
    TBuildings::Get(kFoodStoreSlot)->SetBlocked(1);
    TBuilding* tent = TBuildings::Get(kBrushingTentSlot);
    ASSERT_GE(tent->GetAttachedCount(), 2);
    TBrushingTable* first = TMapObjects::Get(tent->GetAttached(0))->As<TBrushingTable>();
    TBrushingTable* second = TMapObjects::Get(tent->GetAttached(1))->As<TBrushingTable>();
    // The lengths 2 and 3 differ, so the sum 5 cannot be mistaken for either queue. It also stays
    // below 10, which keeps the expected glyph count at one.
    first->queueLength = 2;
    second->queueLength = 3;
    Draw();
    int32_t x = 0, y = 0;
    Anchor(kBrushingTentSlot, &x, &y);
    EXPECT_EQ(CountAt(kCounterBackground, x, y), 1);
    EXPECT_EQ(CountAt(1890, x + 3, y), 1) << "the brushing icon";
    // This counts backgrounds over the whole list and not at one point, so a counter standing at
    // one of the tent's tables would raise it above 1.
    EXPECT_EQ(CountOf(kCounterBackground), 1) << "the tent's own tables show no counter";
    EXPECT_EQ(Glyphs(), 1) << "one digit: 5";

    // A table that no tent owns counts its own queue, while it is open and enabled.
    TMapObject* table = TMapObjects::Get(kFreeBrushingTable);
    table->As<TBrushingTable>()->queueLength = 1;
    Draw();
    // The tent's counter is still drawn in this frame, so the check has to look at the table's own
    // anchor instead of counting backgrounds everywhere.
    ASSERT_TRUE(GetMapObjectOverlayAnchor(kFreeBrushingTable, &x, &y));
    EXPECT_EQ(CountAt(kCounterBackground, x, y), 1);
    table->SetClosed(1);
    Draw();
    EXPECT_EQ(CountAt(kCounterBackground, x, y), 0) << "closed";
}

TEST_F(WorldOverlaysTest, APuzzleBuildingCountsTheWorkersItLacks) {
    int32_t x = 0, y = 0;
    Anchor(kPuzzle2Slot, &x, &y);
    PuzzleIn(kPuzzle2Slot, kPuzzleExcavating, false);
    Draw();
    const int32_t needed = GetPuzzleTaskWorkersNeeded(TBuildings::Get(kPuzzle2Slot)->GetId(), kPuzzleTaskSurvey + 1);
    // The test stops here if the number is not 2, because the two workers staged below are meant
    // to cover the need exactly and bring the lack to zero.
    ASSERT_EQ(needed, 2);
    EXPECT_EQ(CountAt(kCounterBackground, x, y), 1);
    EXPECT_EQ(CountAt(1892, x + 5, y + 1), 1) << "the excavation icon";

    // Two qualified excavators at the building: nothing is missing.
    for (int32_t slot = 0; slot < 2; ++slot) Stage(slot, slot, 1, 5)->SetTargetBuilding(kPuzzle2Slot);
    Draw();
    EXPECT_EQ(CountAt(kCounterBackground, x, y), 0);
    EXPECT_FALSE(TWorldOverlays::HasButton(kPuzzle2Slot));
}

TEST_F(WorldOverlaysTest, AReadyPuzzleBuildingGetsAButtonUntilItIsBlocked) {
    // The state alone is not enough for a button: the same state is set twice, first with the
    // items hidden and then with them stored, and the button comes with the second.
    PuzzleIn(kPuzzleSlot, kPuzzleRestored, false);
    Draw();
    EXPECT_FALSE(TWorldOverlays::HasButton(kPuzzleSlot)) << "items still missing";
    PuzzleIn(kPuzzleSlot, kPuzzleRestored, true);
    Draw();
    ASSERT_TRUE(TWorldOverlays::HasButton(kPuzzleSlot));
    int32_t x = 0, y = 0;
    Anchor(kPuzzleSlot, &x, &y);
    EXPECT_EQ(TWorldOverlays::GetButton(0)->GetX(), x + 5);
    EXPECT_EQ(TWorldOverlays::GetButton(0)->GetY(), y);
    EXPECT_EQ(CountOf(1897), 1) << "the button is drawn";
    EXPECT_GT(Glyphs(), 0) << "with its label";

    TBuildings::Get(kPuzzleSlot)->SetBlocked(1);
    Draw();
    EXPECT_FALSE(TWorldOverlays::HasButton(kPuzzleSlot)) << "blocked: the button goes on the next drawn frame";
    EXPECT_EQ(CountOf(1897), 0);
}

TEST_F(WorldOverlaysTest, AFifthReadyBuildingGetsNoButtonAndTouchesNone) {
    // All five buildings are ready at once, one more than there are records.
    for (int32_t slot : kPuzzleSlots) PuzzleIn(slot, kPuzzleRestored, true);
    Draw();
    int32_t keys[kMaxWorldButtons];
    for (int32_t r = 0; r < kMaxWorldButtons; ++r) {
        keys[r] = TWorldOverlays::GetButtonKey(r);
        EXPECT_EQ(keys[r], kPuzzleSlots[r]) << "record " << r;
    }
    // The place of the last record is kept, to tell later whether the refused fifth building moved
    // that button.
    const int32_t x = TWorldOverlays::GetButton(3)->GetX();
    EXPECT_FALSE(TWorldOverlays::HasButton(kPuzzleSlots[4]));
    Draw();
    // The direct call asks for a button at (1, 1) while the records are full. It must change
    // neither the keys nor the place of the last button.
    TWorldOverlays::AddButton(kPuzzleSlots[4], 1, 1);
    for (int32_t r = 0; r < kMaxWorldButtons; ++r) EXPECT_EQ(TWorldOverlays::GetButtonKey(r), keys[r]) << "record " << r;
    EXPECT_EQ(TWorldOverlays::GetButton(3)->GetX(), x);

    // Once one of the four is done, the fifth takes the freed record.
    PuzzleIn(kPuzzleSlots[1], kPuzzleFinished, true);
    Draw();
    EXPECT_EQ(TWorldOverlays::GetButtonKey(1), kPuzzleSlots[4]);
}

TEST_F(WorldOverlaysTest, AClickOnTheButtonEntersTheBuildingsPuzzle) {
    PuzzleIn(kPuzzle2Slot, kPuzzleRestored, true);
    Draw();
    TButton* button = TWorldOverlays::GetButton(0);
    // One building is ready, so its button must be in record 0; the assertion guards the clicks
    // below against going to another building.
    ASSERT_EQ(TWorldOverlays::GetButtonKey(0), kPuzzle2Slot);
    const int32_t cx = button->GetCenterX(), cy = button->GetCenterY();
    EXPECT_EQ(TWorldOverlays::HandleMouse(Mouse(cx - 500, cy)), 0) << "beside it";
    EXPECT_EQ(TWorldOverlays::HandleMouse(Mouse(cx, cy)), 1) << "over it, in map coordinates";
    TWorldOverlays::HandleMouse(Mouse(cx, cy, 1));
    TWorldOverlays::HandleMouse(Mouse(cx, cy, 0, 1));
    // Entering the puzzle may take some further calls after the click, so up to ten more mouse
    // states are fed in. The loop ends early once the next state is no longer the game.
    for (int32_t i = 0; i < 10 && app_.GetNextState() == StateGame; ++i) TWorldOverlays::HandleMouse(Mouse(cx, cy));
    const int32_t order = GetPuzzleOrderByBuilding(TBuildings::Get(kPuzzle2Slot)->GetId());
    EXPECT_EQ(TPuzzles::GetCurrent(), order);
    EXPECT_EQ(app_.GetNextState(), TPuzzles::GetScreenState(order));
}

TEST_F(WorldOverlaysTest, TheTaskOfEachStage) {
    struct Case {
        int32_t state, task, icon;
    };
    // States 0 and 1 share task 8. States 5 and 6 have no task, and asking for the icon of kNone
    // must give kNone as well.
    const Case kCases[] = {{0, 8, 1894}, {1, 8, 1894}, {2, 9, 1892}, {3, 10, 1890}, {4, 11, 1883}, {5, kNone, kNone},
                           {6, kNone, kNone}};
    for (const Case& c : kCases) {
        EXPECT_EQ(GetPuzzleTaskOfState(c.state), c.task) << "state " << c.state;
        EXPECT_EQ(GetPuzzleTaskIcon(c.task), c.icon) << "state " << c.state;
    }
}

}  // namespace
