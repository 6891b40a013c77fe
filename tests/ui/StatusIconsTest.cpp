// Status icons: the choices from the meters and flags, their layout, the level-up's 75 frames,
// the balloon and cutscene rules, the script's effect and the carried finds.
#include <gtest/gtest.h>

#include <initializer_list>

#include "sim/Characters.h"
#include "sim/Session.h"
#include "tests/ui/ViewFixture.h"
#include "ui/Balloons.h"
#include "ui/Selection.h"
#include "ui/StatusIcons.h"

namespace {

using views::Entries;
using views::TEntry;

class StatusIconsTest : public views::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        TStatusIcons::Clear();
        TSelection::Reset();
    }
    void TearDown() override {
        TStatusIcons::Clear();
        TBalloons::Clear();
        TSession::SetWorldPaused(0);
        TCharacters::ClearAll();
        ViewTest::TearDown();
    }
    static TCharacter* Stage(int32_t slot, int32_t id, float x, float y) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = id;
        c->hired = 1;
        c->machine.state = 1;
        c->position = TFloatPoint(x, y);
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }
    std::vector<TEntry> Drawn() {
        list_.Clear();
        TStatusIcons::DrawAll(&list_, 0);
        return Entries(list_);
    }
};

TEST_F(StatusIconsTest, Choices) {
    struct Case {
        const char* name;
        int32_t energy, hunger, hasFood;
        int32_t tiredness, hungerIcon;
    };
    const Case kCases[] = {
        {"fresh and fed", 1000000, 0, 0, kNone, kNone},
        {"tired below a quarter", 249999, 0, 0, 1766, kNone},
        {"a quarter is not tired", 250000, 0, 0, kNone, kNone},
        {"exhausted", 0, 1000000, 0, 1763, 1750},
        {"holding a portion beats hunger", 500000, 1000000, 1, kNone, 1754},
    };
    for (const Case& c : kCases) {
        TCharacter* ch = Stage(0, 3, 0, 0);
        ch->energy = c.energy;
        ch->hunger = c.hunger;
        ch->hasFood = c.hasFood;
        EXPECT_EQ(ChooseTirednessIcon(*ch), c.tiredness) << c.name;
        EXPECT_EQ(ChooseHungerIcon(*ch), c.hungerIcon) << c.name;
    }
    const int32_t relations[5] = {kNone, 1760, kNone, 1749, 1758};
    for (int32_t s = 0; s < 5; ++s) EXPECT_EQ(ChooseRelationIcon(s), relations[s]) << s;
    EXPECT_EQ(ChooseRelationIcon(5), kNone);
    struct Carry {
        int32_t item, icon;
    };
    for (const Carry& c : {Carry{kNone, kNone}, Carry{0, 1755}, Carry{1, 1757}, Carry{94, 1756}, Carry{50, 1755}})
        EXPECT_EQ(ChooseCarriedIcon(c.item), c.icon) << c.item;
}

TEST_F(StatusIconsTest, TwoNeedsSideBySideAndALevelUpOverThem) {
    TCharacter* c = Stage(0, 3, 500.0f, 600.0f);
    c->energy = 100000;
    c->hunger = 1000000;
    c->carriedItem = 94;
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1756, 500, 600, 0}, {1766, 480, 600, 0}, {1750, 520, 600, 0}}));

    c->firstLevelledUp = 1;
    TStatusIcons::UpdateAll();
    c->firstLevelledUp = 0;
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1756, 500, 600, 0}, {1748, 500, 600, 0}}));
    // Counted down from 75 in the update that set it: drawn on 74 frames, gone with the 75th.
    for (int f = 1; f < kLevelUpFrames - 1; ++f) TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn().size(), 2u) << "the level-up still shows";
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn().size(), 3u) << "then the needs come back";

    // One need alone stands in the middle; with no need, the relationship.
    c->hunger = 0;
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1756, 500, 600, 0}, {1766, 500, 600, 0}}));
    c->energy = 1000000;
    c->relationState = 3;
    c->carriedItem = kNone;
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1749, 500, 600, 0}}));
    // Asleep in a tent or hidden, nothing.
    c->machine.state = kCharacterSleepingState;
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(StatusIconsTest, BalloonsCutscenesAndEffects) {
    TCharacter* camp = Stage(0, 3, 100.0f, 100.0f);
    TCharacter* scene = Stage(1, 22, 200.0f, 100.0f);
    camp->energy = scene->energy = 0;
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1763, 100, 100, 0}})) << "a scene character's record waits for its scene";

    TBalloons::ShowForCharacter(0, 948, kNone);
    EXPECT_TRUE(Drawn().empty()) << "a speaking character shows no icons";
    TBalloons::Clear();

    // The cutscene: the camp's icons freeze and hide, the scene's update and show.
    TSession::SetWorldPaused(1);
    camp->energy = 1000000;
    TStatusIcons::UpdateAll();
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1763, 200, 100, 0}}));
    EXPECT_EQ(TStatusIcons::Get(0)->needs[0].sprite.GetAnimationId(), 1763) << "frozen";
    TSession::SetWorldPaused(0);
    TStatusIcons::UpdateAll();
    EXPECT_TRUE(Drawn().empty());

    // A script's effect replaces every other icon until cleared.
    camp->energy = 0;
    camp->carriedItem = 3;
    TStatusIcons::UpdateAll();
    TStatusIcons::SetEffect(0, 1760);
    EXPECT_EQ(Drawn(), (std::vector<TEntry>{{1760, 100, 100, 0}}));
    TStatusIcons::ClearEffect(0);
    EXPECT_EQ(Drawn().size(), 2u);

    // The carried character: left out of the pass while picking, drawn by its own.
    TSelection::SetSelected(0);
    list_.Clear();
    TStatusIcons::DrawAll(&list_, 1);
    EXPECT_EQ(list_.GetCount(), 0);
    TStatusIcons::DrawSelected(&list_);
    EXPECT_EQ(list_.GetCount(), 2);
    TBalloons::ShowForCharacter(0, 948, kNone);
    list_.Clear();
    TStatusIcons::DrawSelected(&list_);
    EXPECT_EQ(list_.GetCount(), 0);
}

// A game's icons end with its camp screen: the next game's character in the same slot, rested
// and fed, shows none of them, and no sprite stays bound to the animations.
TEST_F(StatusIconsTest, ClearLeavesNothingForTheNextGame) {
    TCharacter* c = Stage(0, 3, 100.0f, 100.0f);
    c->energy = 0;
    c->carriedItem = 3;
    TStatusIcons::UpdateAll();
    TStatusIcons::SetEffect(0, 1760);
    ASSERT_FALSE(Drawn().empty());

    TStatusIcons::Clear();
    const TStatusIconRecord* r = TStatusIcons::Get(0);
    for (const TSprite* sprite : {&r->carried, &r->effect, &r->relation, &r->levelUp, &r->needs[0].sprite,
                                  &r->needs[1].sprite})
        EXPECT_EQ(sprite->GetAnimationId(), kNone);
    EXPECT_EQ(r->levelUpCountdown, kNone);
    EXPECT_EQ(r->shownNeeds, 0);

    TCharacters::ClearAll();
    TCharacter* next = Stage(0, 4, 100.0f, 100.0f);
    next->energy = 1000000;
    TStatusIcons::UpdateAll();
    EXPECT_TRUE(Drawn().empty()) << "no effect or need of the last game on the new one";
}

}  // namespace
