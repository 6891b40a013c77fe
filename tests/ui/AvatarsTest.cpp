// The characters' pictures: the direction rule, the tables, following a character, the hit test,
// the selection's end, the carry markers and the section of the save.
#include <gtest/gtest.h>

#include <memory>

#include "core/SaveArchive.h"
#include "engine/Cursors.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/MapObjects.h"
#include "tests/ui/ViewFixture.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/MarkerTables.h"
#include "ui/Selection.h"

namespace {

using views::Entries;
using views::TEntry;

// Stages characters straight into the static pool of TCharacters, lets TAvatars mirror them, and
// checks the direction, picture, frame, list entries, hits, markers and saved words that result.
// The order matters: characters are staged first, TAvatars::Init gives them avatars, and
// TAvatars::Update carries later changes of position, look-at point or state into the pictures.
// TSelection is shared state as well: it decides who is drawn apart, and Update may end it. The
// pools outlive a test, so each test leaves them empty.
class AvatarsTest : public views::ViewTest {
protected:
    std::set<int32_t> MaskIds() const override { return {945, 246}; }
    // The views and the pool are static, so anything left here would still stand in the next test.
    // The base class tears down last, after everything that was built on top of it.
    void TearDown() override {
        TAvatars::Clear();
        TMapObjectViews::Clear();
        TBuildingViews::Clear();
        TItemViews::Clear();
        TCharacters::ClearAll();
        ViewTest::TearDown();
    }
    // A character of type `id` in `slot` standing at (x, y) in a state.
    static TCharacter* Stage(int32_t slot, int32_t id, int32_t state, float x, float y, int32_t hired = 1) {
        TCharacter* c = TCharacters::Get(slot);
        // Init comes first, so that the values written below are the ones that stay.
        c->Init(slot);
        c->id = id;
        c->hired = hired;
        c->machine.state = state;
        c->position = TFloatPoint(x, y);
        // Looking at its own place gives the character no move to take a direction from; a test
        // that needs one sets lookAt after this call.
        c->lookAt = c->position;
        // The count grows to take in the slot and is never lowered: staging slot 0 after slot 2
        // leaves it at 3.
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }
};

// Directions split where the sideways distance is twice the vertical one, with y growing downward.
// A point exactly on that line does not fall to the same side everywhere: (10, 5) down right and
// (-10, -5) up left count as steep, giving 6 and 2, while (-10, 5) down left and (10, -5) up right
// count as flat, giving 4 and 0. A strict comparison changed to a loose one shows up here.
TEST_F(AvatarsTest, EightDirections) {
    struct Case {
        const char* name;
        int16_t tx, ty, fx, fy;
        int32_t direction;
    };
    // From (100, 100) to (tx, ty); the fallback point when the two are equal.
    const Case kCases[] = {
        {"down, right at twice the slope", 110, 105, 0, 0, 6},    {"down, flatter than that", 111, 105, 0, 0, 7},
        {"straight down", 100, 105, 0, 0, 5},                       {"down, left at the slope", 90, 105, 0, 0, 4},
        {"down, left steeper", 91, 105, 0, 0, 5},                   {"up, right at the slope", 110, 95, 0, 0, 0},
        {"up, right steeper", 109, 95, 0, 0, 1},                    {"straight up", 100, 95, 0, 0, 1},
        {"up, left steeper", 91, 95, 0, 0, 2},                      {"up, left at the slope", 90, 95, 0, 0, 2},
        {"up, left flatter", 89, 95, 0, 0, 3},                      {"straight right", 105, 100, 0, 0, 7},
        {"straight left", 95, 100, 0, 0, 4},
        {"no move: from the fallback instead", 100, 100, 97, 100, 7},
        {"all three equal", 100, 100, 100, 100, kNone},
    };
    // With no move, the direction is taken from the fallback point to the target: from (97, 100)
    // to (100, 100) is straight right, 7. When that gives no move either, the answer is kNone.
    for (const Case& c : kCases)
        EXPECT_EQ(GetDirection8(TPackedPosition(100, 100), TPackedPosition(c.tx, c.ty), TPackedPosition(c.fx, c.fy)),
                  c.direction)
            << c.name;
}

TEST_F(AvatarsTest, TablesByStateAndDirection) {
    struct Case {
        const char* name;
        int32_t id, state, direction, facing, targetType, animation;
    };
    // The state decides which other argument counts: a walk uses the direction, digging uses the
    // type of the target, and a pose uses the facing. The same digger in state 5 gets 341 at a
    // food store but 340 at a puzzle building. kNone as the answer means that nothing is drawn.
    const Case kCases[] = {
        {"walking", 0, 2, 0, kNone, kNone, 658},
        {"a script's walk", 24, 25, 7, kNone, kNone, 779},
        {"walking without a direction faces down", 3, 2, kNone, kNone, kNone, 497},
        {"idle", 9, 1, kNone, kNone, kNone, 382},
        {"digging at a site", 20, 5, kNone, kNone, kBuildingFoodStore, 341},
        {"digging at a puzzle building", 20, 5, kNone, kNone, kBuildingPuzzle, 340},
        {"a posed scene character", 20, 26, kNone, 0, kNone, 345},
        {"a posed camp character shows nothing", 3, 27, kNone, 2, kNone, kNone},
        {"posed without a facing", 20, 28, kNone, kNone, kNone, kNone},
        {"asleep in a tent", 9, 20, kNone, kNone, kNone, kNone},
        {"every skill's work for any camp row", 7, 4, kNone, kNone, kNone, 634},
        {"an id no character has", 25, 1, kNone, kNone, kNone, kNone},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ChooseAvatarAnimation(c.id, c.state, c.direction, c.facing, c.targetType), c.animation) << c.name;
    // Rows 1..19 have a picture in every state row 9 has one; the scenes' rows where row 20 has.
    for (int32_t id = 1; id < 20; ++id)
        for (int32_t s = 0; s < kAvatarStateCount; ++s)
            EXPECT_EQ(GetAvatarGeneralAnimation(id, s) != kNone, GetAvatarGeneralAnimation(9, s) != kNone) << id << " " << s;
    // Just the presence of a picture is compared, not its number, so rows may differ in their
    // pictures but not in the states they cover.
    for (int32_t id = 21; id < 25; ++id)
        for (int32_t s = 0; s < kAvatarStateCount; ++s)
            EXPECT_EQ(GetAvatarGeneralAnimation(id, s) != kNone, GetAvatarGeneralAnimation(20, s) != kNone) << id << " " << s;
    EXPECT_EQ(GetPortraitAnimation(1, 0), 1853);
    EXPECT_EQ(GetPortraitAnimation(3, 19), 1819);
    for (int32_t type = 20; type < 25; ++type) EXPECT_EQ(GetPortraitAnimation(2, type), kNone) << type;
    EXPECT_EQ(GetPortraitAnimation(4, 0), kNone);
}

TEST_F(AvatarsTest, FollowsTheCharacterAndTurnsOnTheSameStep) {
    // State 2 is a walk, and looking 100 to the right from (1000, 1000) gives direction 7.
    TCharacter* c = Stage(0, 0, 2, 1000.0f, 1000.0f);
    c->lookAt = TFloatPoint(1100.0f, 1000.0f);
    TAvatars::Init();
    TAvatar* a = TAvatars::Get(0);
    EXPECT_EQ(a->direction, 7);
    EXPECT_EQ(a->sprite.GetAnimationId(), 656);
    // Five updates bring the walk to a frame other than the first. Without that, a picture that
    // restarted on the turn could not be told from one that kept its step.
    for (int i = 0; i < 5; ++i) TAvatars::Update();
    ASSERT_EQ(a->sprite.GetCurrentFrame(), 2);
    c->position = TFloatPoint(1010.0f, 1000.0f);
    // From (1010, 1000) to (1010, 900) is straight up, direction 1, so the next update must swap
    // the picture while the frame stays at 2.
    c->lookAt = TFloatPoint(1010.0f, 900.0f);
    TAvatars::Update();
    EXPECT_EQ(a->direction, 1);
    EXPECT_EQ(a->sprite.GetAnimationId(), 655);
    EXPECT_EQ(a->sprite.GetCurrentFrame(), 2) << "the turn keeps the step";
    // Its new look-at point where it stands: the direction goes from the previous look-at point
    // to the new one, here down.
    c->position = TFloatPoint(1010.0f, 950.0f);
    // The previous look-at point was (1010, 900), and from there to (1010, 950) is straight down,
    // 5. Position and look-at point alone would give no move.
    c->lookAt = c->position;
    TAvatars::Update();
    EXPECT_EQ(a->direction, 5);
    c->machine.state = 1;
    TAvatars::Update();
    EXPECT_EQ(a->sprite.GetAnimationId(), 650);
    EXPECT_EQ(a->sprite.GetCurrentFrame(), 0) << "a new state starts its picture";
}

// Slots 0 and 1 stand on the same point so that the hit test has to choose, while slot 2 stands
// apart and plays the carried character.
TEST_F(AvatarsTest, DrawsHitsAndEndsTheSelection) {
    Stage(0, 1, 1, 500.0f, 500.0f, 0);   // not hired
    Stage(1, 2, 1, 500.0f, 500.0f);       // over it, hired
    Stage(2, 3, 1, 600.0f, 500.0f);
    TAvatars::Init();
    TAvatars::Update();
    list_.Clear();
    TAvatars::DrawAll(&list_, 0);
    EXPECT_EQ(Entries(list_), (std::vector<TEntry>{{310, 500, 500, 1}, {467, 500, 500, 1}, {486, 600, 500, 1}}));
    EXPECT_EQ(TAvatars::HitTest(500, 495), 1) << "the unhired one is drawn but not hit";
    // No update follows this change, yet the next hit test already sees it: being hired is read
    // from the character itself, not from something the avatar noted earlier.
    TCharacters::Get(0)->hired = 1;
    EXPECT_EQ(TAvatars::HitTest(500, 495), 0) << "of two overlapping, the lower slot";
    EXPECT_EQ(TAvatars::HitTest(500, 501), kNone);

    TSelection::SetSelected(2);
    list_.Clear();
    // With 1 as the second argument the selected character is skipped, leaving two of three.
    // DrawSelected and DrawSelectionRing add it separately, which lets a caller put it over the
    // rest.
    TAvatars::DrawAll(&list_, 1);
    EXPECT_EQ(list_.GetCount(), 2) << "the carried character is left out";
    list_.Clear();
    TAvatars::DrawSelected(&list_);
    TAvatars::DrawSelectionRing(&list_);
    EXPECT_EQ(Entries(list_), (std::vector<TEntry>{{486, 600, 500, 1}, {kSelectionRingAnimation, 600, 500, 2}}));
    list_.Clear();
    TAvatars::DrawShadows(&list_, 1);
    EXPECT_EQ(list_.GetCount(), 2);

    // Asleep in a tent: no picture, no shadow, and the selection ends with the next frame.
    TSelection::SetFollowed(1);
    TCharacters::Get(2)->machine.state = kCharacterSleepingState;
    TAvatars::Update();
    EXPECT_EQ(TSelection::GetSelected(), kNone);
    // The followed character was slot 1, which is awake, yet following ends too: ending the
    // selection clears both.
    EXPECT_EQ(TSelection::GetFollowed(), kNone);
    list_.Clear();
    TAvatars::DrawShadows(&list_, 0);
    EXPECT_EQ(list_.GetCount(), 2);

    // A character that leaves the pool takes its avatar along.
    TSelection::SetSelected(1);
    // Removing from the highest slot down keeps the selected character in slot 1 until its own
    // turn comes.
    TCharacters::Remove(2);
    TCharacters::Remove(1);
    TAvatars::Update();
    EXPECT_EQ(TAvatars::GetCount(), 1);
    // The slot past the new count can still be read and says that it belongs to nobody.
    EXPECT_EQ(TAvatars::Get(1)->character, kNone);
    EXPECT_EQ(TSelection::GetSelected(), kNone);
}

// The marker depends on what lies under the carried character, so the views of map objects,
// buildings and items are set up before the avatars are updated.
TEST_F(AvatarsTest, MarkersWhileCarrying) {
    TMapObjectViews::Init();
    TBuildingViews::Init();
    TItemViews::Init();
    TMapObjectViews::Update();
    TBuildingViews::Update();
    TCharacter* c = Stage(0, 5, 3, 100.0f, 100.0f);
    // With the surveying skill given, the missing survey marker further down is put down to the
    // place, not to the character.
    c->SetFirstSkill(kSkillSurveying, 2);
    TAvatars::Init();
    TCamera::Reset();
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCursors::SetMouseX(0);
    TCursors::SetMouseY(0);
    TAvatars::Update();
    EXPECT_FALSE(TAvatars::GetTargetMarker().shown) << "nobody carried";

    TSelection::SetSelected(0);
    TSelection::StartPicking();
    // Over the dining table: the target marker at its marker point.
    const TMapPoint table = GetMapObjectBasePoint(3);
    // Five left of and five below the base point is a spot on the table's mask.
    c->position = TFloatPoint(static_cast<float>(table.x - 5), static_cast<float>(table.y + 5));
    TAvatars::Update();
    // The marker belongs at the table's own marker point, not where the character hangs, so the
    // expected place comes from the table.
    const TMapPoint at = GetMapObjectMarkerPoint(3);
    EXPECT_TRUE(TAvatars::GetTargetMarker().shown);
    EXPECT_EQ(TAvatars::GetTargetMarker().x, at.x);
    EXPECT_EQ(TAvatars::GetTargetMarker().y, at.y);
    EXPECT_FALSE(TAvatars::GetSurveyMarker().shown) << "a dining table is no place to survey";
    list_.Clear();
    DrawTargetMarker(&list_);
    DrawSurveyMarker(&list_);
    EXPECT_EQ(Entries(list_), (std::vector<TEntry>{{kTargetMarkerAnimation, at.x, at.y, 0}}));

    // Over the food store's mask (which its dining table shares): the table wins.
    // Closed, the table shows no marker.
    TMapObjects::Get(3)->SetClosed(1);
    // The closed table does not hand the place on to the food store beneath it, so no target is
    // left.
    TAvatars::Update();
    EXPECT_FALSE(TAvatars::GetTargetMarker().shown);
    // The carry ends: both hidden.
    TSelection::OrderSelected(kNone, kNone, kNone);
    TAvatars::Update();
    EXPECT_FALSE(TAvatars::GetTargetMarker().shown);
    EXPECT_FALSE(TAvatars::GetSurveyMarker().shown);
}

TEST_F(AvatarsTest, SaveAndLoad) {
    Stage(0, 1, 1, 500.0f, 500.0f);
    Stage(1, 2, 1, 600.0f, 500.0f);
    TAvatars::Init();
    TAvatars::SetFacing(1, 6);
    TSelection::SetSelected(1);
    TSelection::SetFollowed(1);
    TSelection::StartPicking();
    TSelection::SetLastOrders(3, 4);
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    TAvatars::Save(a.get());
    // In order: version 2, the selected slot, six zeros, the last orders 3 and 4, picking, the
    // followed slot, and the count of avatars. Then come two words for each avatar, the second
    // being its facing: kNone for slot 0 and 6 for slot 1.
    const std::vector<int32_t> expected = {2, 1, 0, 0, 0, 0, 0, 0, 3, 4, 1, 1, 2, 1, kNone, 1, 6};
    EXPECT_EQ(views::Words(*a), expected);

    // Load works on the avatars that are there and goes by the pool's count, so the characters
    // must be staged and Init called before it.
    TAvatars::Init();
    TAvatars::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TSelection::GetSelected(), 1);
    EXPECT_EQ(TSelection::GetFollowed(), 1);
    EXPECT_EQ(TSelection::IsPicking(), 0) << "nobody is carried after a load";
    EXPECT_EQ(TSelection::GetLastOrderBuilding(), 4);
    EXPECT_EQ(TAvatars::Get(1)->facing, 6);
    std::unique_ptr<TSaveArchive> again(new TSaveArchive());
    // The load ended the picking, but the expected words hold a 1 for it; it is started again so
    // that the sections can match.
    TSelection::StartPicking();
    TAvatars::Save(again.get());
    EXPECT_EQ(views::Words(*again), expected) << "save, load, save gives the same section";

    struct Case {
        const char* name;
        std::vector<int32_t> words;
        bool damaged;
        int32_t selected, facing1;
    };
    // The pool holds two characters, so 0, 1 and kNone are the selections a section may name, and
    // 2 damages it. A version 1 section ends after twelve words, with no count and no facings. In
    // the second row the stored count is 9, yet two pairs are read and slot 1 gets its 4.
    const Case kCases[] = {
        {"version 1 has no facings: they stay", {1, 0, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, kNone}, false, 0, 7},
        {"the pool's count decides, not the stored one", {2, kNone, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, kNone, 9, 1, 3, 1, 4},
         false, kNone, 4},
        {"a selection beyond the pool", {2, 2, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, kNone, 2, 1, 0, 1, 0}, true, kNone, kNone},
        {"a later version", {3, 0, 0, 0, 0, 0, 0, 0, kNone, kNone, 0, kNone, 2, 1, 0, 1, 0}, true, kNone, kNone},
    };
    for (const Case& c : kCases) {
        TAvatars::Init();
        // The 7 shows whether the load wrote a facing: it stays for version 1 and is replaced by 4
        // in the second case.
        TAvatars::SetFacing(1, 7);
        std::unique_ptr<TSaveArchive> in(new TSaveArchive());
        for (int32_t w : c.words) in->WriteInt(w);
        TAvatars::Load(in.get());
        EXPECT_EQ(in->IsDamaged(), c.damaged) << c.name;
        // After a damaged section the selection and facings are not promised to be anything, so
        // the last two values of those rows are not compared.
        if (c.damaged) continue;
        EXPECT_EQ(TSelection::GetSelected(), c.selected) << c.name;
        EXPECT_EQ(TAvatars::Get(1)->facing, c.facing1) << c.name;
    }
}

}  // namespace
