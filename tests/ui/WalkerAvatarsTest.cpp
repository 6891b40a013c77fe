// The walkers' pictures: the tables, attaching and following a walker, the turn that keeps the
// step, the hit test and what is drawn.
#include <gtest/gtest.h>

#include "sim/Walkers.h"
#include "tests/ui/ViewFixture.h"
#include "ui/Avatars.h"
#include "ui/WalkerAvatars.h"

namespace {

using views::Entries;
using views::TEntry;

class WalkerAvatarsTest : public views::ViewTest {
protected:
    // The avatars live in static state that outlasts the fixture object, so they are cleared after
    // each test, before the base class takes down what it set up.
    void TearDown() override {
        TWalkerAvatars::Clear();
        ViewTest::TearDown();
    }
    // The dog standing at (x, y) in a state, looking toward (tx, ty).
    static TWalker* Dog(int32_t state, float x, float y, float tx, float ty) {
        TWalker* w = SpawnDog(7);
        // The state is written straight into the machine, so the walker is in the state the test
        // names at once, without running the simulation to get there.
        w->machine.state = state;
        w->position = TFloatPoint(x, y);
        w->lookAhead = TFloatPoint(tx, ty);
        return w;
    }
};

TEST_F(WalkerAvatarsTest, TablesByStateAndDirection) {
    struct Case {
        const char* name;
        int32_t id, state, direction, animation;
    };
    // Directions run from 0 to 7, and the two ways of leaving that range differ: a walking dog
    // with kNone falls back to the downward picture 14, while 8 gives no picture at all. An id or
    // a state without a row gives kNone too.
    const Case kCases[] = {
        {"walking right and up", 0, 2, 0, 9},      {"walking up", 0, 2, 1, 8},
        {"walking left and down", 0, 2, 4, 11},    {"walking right and down", 0, 2, 7, 7},
        {"no direction yet faces down", 0, 2, kNone, 14},
        {"a script's walk", 1, 10, 3, 12},         {"idle", 0, 1, kNone, 4},
        {"sniffing", 0, 3, 0, 5},                  {"waiting for attention", 0, 7, 0, 0},
        {"the last state", 1, 16, 0, 2},           {"start has no picture", 0, 0, 0, kNone},
        {"no row for id 2", 2, 1, 0, kNone},       {"no state 17", 0, 17, 0, kNone},
        {"a direction outside", 0, 2, 8, kNone},
    };
    for (const Case& c : kCases) EXPECT_EQ(ChooseWalkerAnimation(c.id, c.state, c.direction), c.animation) << c.name;
}

TEST_F(WalkerAvatarsTest, FollowsTheWalkerAndTurnsOnTheSameStep) {
    Dog(2, 1000.0f, 1000.0f, 1100.0f, 1000.0f);  // walking right
    TWalkerAvatars::Init();
    TWalkerAvatar* a = TWalkerAvatars::Get(0);
    EXPECT_EQ(TWalkerAvatars::GetCount(), 1);
    EXPECT_EQ(a->direction, 7);
    EXPECT_EQ(a->sprite.GetAnimationId(), 7);
    // A frame lasts two updates here, so the fifth update has just reached frame 2 and a sixth
    // would still show it. That is why frame 2 after the turn proves the step was kept: a
    // restarted picture would show frame 0.
    for (int i = 0; i < 5; ++i) TWalkerAvatars::Update();  // frames 0, 0, 1, 1, 2
    ASSERT_EQ(a->sprite.GetCurrentFrame(), 2);

    TWalker* w = TWalkers::Get(0);
    w->position = TFloatPoint(1010.0f, 1000.0f);
    // The new look-ahead is 100 above the walker with the same x, and y grows downward on the map,
    // so the direction becomes 1, whose walking picture is 8.
    w->lookAhead = TFloatPoint(1010.0f, 900.0f);  // turns up
    TWalkerAvatars::Update();
    EXPECT_EQ(a->direction, 1);
    EXPECT_EQ(a->sprite.GetAnimationId(), 8);
    EXPECT_EQ(a->sprite.GetCurrentFrame(), 2) << "the new direction's picture goes on at the same frame";
    EXPECT_EQ(a->position, TPackedPosition(1010, 1000));

    // Stopping to sniff starts the sniffing picture from its first frame.
    w->machine.state = 3;
    TWalkerAvatars::Update();
    EXPECT_EQ(a->sprite.GetAnimationId(), 5);
    EXPECT_EQ(a->sprite.GetCurrentFrame(), 0);
    EXPECT_EQ(a->lookReference, a->position);
}

TEST_F(WalkerAvatarsTest, AWalkerWithoutADirectionShowsTheDownwardPicture) {
    Dog(2, 500.0f, 500.0f, 500.0f, 500.0f);  // walking, but its look-ahead is where it stands
    TWalkerAvatars::Init();
    EXPECT_EQ(TWalkerAvatars::Get(0)->direction, kNone);
    EXPECT_EQ(TWalkerAvatars::Get(0)->sprite.GetAnimationId(), 14);
}

TEST_F(WalkerAvatarsTest, DrawsAndHits) {
    struct Case {
        const char* name;
        int32_t state, active;
        std::vector<TEntry> drawn;
        std::vector<TEntry> shadows;
        int32_t hit;  // the test at a pixel of the picture
    };
    const Case kCases[] = {
        {"idle", 1, 1, {{4, 300, 400, 1}}, {{kShadowAnimation, 300, 400, 0}}, 0},
        {"hidden: not drawn, still hit", 1, 0, {}, {}, 0},
        {"start: no picture, no shadow", 0, 1, {}, {}, kNone},
    };
    for (const Case& c : kCases) {
        // Emptying the walker table first puts the new dog in slot 0, which is the number the hit
        // test has to return.
        TWalkers::ResetAll();
        TWalker* w = Dog(c.state, 300.0f, 400.0f, 300.0f, 400.0f);
        w->SetActive(c.active);
        TWalkerAvatars::Init();
        TWalkerAvatars::Update();
        // The list is cleared before both draw calls, so pictures and shadows are compared apart.
        list_.Clear();
        TWalkerAvatars::DrawAll(&list_);
        EXPECT_EQ(Entries(list_), c.drawn) << c.name;
        list_.Clear();
        TWalkerAvatars::DrawShadows(&list_);
        EXPECT_EQ(Entries(list_), c.shadows) << c.name;
        // The dog's feet are at (300, 400). The first point lies 5 above them, the second 1 below,
        // the third 9 to the right.
        EXPECT_EQ(TWalkerAvatars::HitTest(300, 395), c.hit) << c.name;
        EXPECT_EQ(TWalkerAvatars::HitTest(300, 401), kNone) << c.name << ": below the feet";
        EXPECT_EQ(TWalkerAvatars::HitTest(309, 395), kNone) << c.name << ": right of the picture";
    }
}

TEST_F(WalkerAvatarsTest, DetachesWhenTheWalkerLeavesAndPassesClicksOn) {
    Dog(1, 300.0f, 400.0f, 300.0f, 400.0f);
    TWalkerAvatars::Init();
    TWalkers::Get(0)->machine.totalTicks = 500;
    OnWalkerAvatarClicked(0);
    EXPECT_EQ(TWalkers::Get(0)->clickTick, 500);
    OnWalkerAvatarClicked(1);  // no walker there: nothing happens
    TWalkers::Remove(0);
    // Removing the walker does not touch its avatar in this test; the following update finds the
    // walker gone and empties the record.
    TWalkerAvatars::Update();
    EXPECT_EQ(TWalkerAvatars::GetCount(), 0);
    EXPECT_EQ(TWalkerAvatars::Get(0)->walker, kNone);
    EXPECT_EQ(TWalkerAvatars::Get(0)->sprite.GetAnimationId(), kNone);
}

}  // namespace
