/*
 * Checks how a render list orders, limits and filters what is added to it. Entries are appended in
 * call order, and EndGroup sorts the stretch added since BeginGroup into draw order. The tests
 * give entries a tag in the animation id field and read the tags back to see where each entry
 * went. Sprites add a second filter: hide flags kept by the list itself, which skip an animation
 * id when the sprite is added.
 */
#include "engine/RenderList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "tests/engine/ArchiveFixture.h"

namespace {

struct Key {
    int x, y, flags;
};

// Adds the entries in one group and returns their tags (the animation id field) in draw order.
std::vector<int> SortedTags(const std::vector<Key>& keys) {
    auto list = std::make_unique<TRenderList>();
    list->BeginGroup();
    for (size_t i = 0; i < keys.size(); ++i)
        list->AddEntry(nullptr, keys[i].x, keys[i].y, keys[i].flags, static_cast<int32_t>(i));
    list->EndGroup();
    std::vector<int> tags;
    for (int i = 0; i < list->GetCount(); ++i) tags.push_back(list->GetEntry(i).animationId);
    return tags;
}

// Draw order is y ascending, then x descending, then flags descending. In the first row tag 3
// leads with y 2; among the y 10 entries tag 1 has the largest x, and tag 2 beats tag 0 by its
// flags. The sort is not stable, and the exact result for equal entries is fixed here because it
// decides which of them is drawn on top.
TEST(RenderListTest, GroupsSortIntoDrawOrderAndFixTheOrderOfEqualEntries) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"y up, then x down, then flags down", {{5, 10, 0}, {7, 10, 0}, {5, 10, 3}, {1, 2, 0}}, {3, 1, 2, 0}},
        {"two equal entries swap", {{4, 4, 4}, {4, 4, 4}}, {1, 0}},
        {"three equal entries reverse", {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, {2, 1, 0}},
        {"four equal entries", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {2, 3, 0, 1}},
        {"one entry", {{9, 9, 9}}, {0}},
        {"already sorted", {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, {0, 1, 2}},
        {"negative y first", {{0, 5, 0}, {0, -5, 0}, {3, 5, 0}}, {1, 2, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SortedTags(c.keys), c.order) << c.name;
}

TEST(RenderListTest, LargeGroupEndsFullySorted) {
    auto list = std::make_unique<TRenderList>();
    list->BeginGroup();
    // A fixed seed and wrapping unsigned arithmetic give the same 5000 entries on every run. The
    // small ranges, 50 by 50 by 3, make equal keys likely.
    uint32_t seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        list->AddEntry(nullptr, (seed >> 8) % 50, (seed >> 16) % 50, (seed >> 4) % 3, i);
    }
    list->EndGroup();
    // Asks whether an entry belongs before its predecessor, so equal neighbours pass.
    for (int i = 1; i < list->GetCount(); ++i)
        ASSERT_FALSE(PrecedesInDrawOrder(list->GetEntry(i), list->GetEntry(i - 1))) << "at " << i;
}

// EndGroup must accept a list without an open group and a group too small to sort. In each case
// the entries stay in place and no group is left open.
TEST(RenderListTest, EndGroupWithoutAGroupOfTwoSortsNothing) {
    struct Case {
        const char* name;
        bool begin;
        int before, inside;   // entries added before BeginGroup and inside the group
    };
    const Case cases[] = {
        {"no group open", false, 3, 0},
        {"empty group", true, 3, 0},
        {"group of one", true, 3, 1},
    };
    for (const Case& c : cases) {
        auto list = std::make_unique<TRenderList>();
        int tag = 0;
        // Added in reverse draw order, so any sort would reorder them.
        for (int i = 0; i < c.before; ++i, ++tag) list->AddEntry(nullptr, 0, 100 - tag, 0, tag);
        if (c.begin) list->BeginGroup();
        for (int i = 0; i < c.inside; ++i, ++tag) list->AddEntry(nullptr, 0, 100 - tag, 0, tag);
        list->EndGroup();
        EXPECT_EQ(list->GetGroupStart(), kNoAnimation) << c.name;
        for (int i = 0; i < list->GetCount(); ++i) EXPECT_EQ(list->GetEntry(i).animationId, i) << c.name;
    }
}

// The y values fall from 50 to 0 over the whole list, so sorting everything would give 3, 2, 1, 0.
// Only tags 1 and 2 are inside the group and change places.
TEST(RenderListTest, OnlyTheGroupIsSortedNotWhatCameBeforeOrAfter) {
    auto list = std::make_unique<TRenderList>();
    list->AddEntry(nullptr, 0, 50, 0, 0);
    list->BeginGroup();
    list->AddEntry(nullptr, 0, 30, 0, 1);
    list->AddEntry(nullptr, 0, 10, 0, 2);
    list->EndGroup();
    list->AddEntry(nullptr, 0, 0, 0, 3);
    std::vector<int> tags;
    for (int i = 0; i < list->GetCount(); ++i) tags.push_back(list->GetEntry(i).animationId);
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 1, 3}));
}

TEST(RenderListTest, AFullListDropsFurtherEntries) {
    auto list = std::make_unique<TRenderList>();
    TSurface surface;
    for (int i = 0; i < kRenderListCapacity; ++i) list->AddSurface(&surface, i, 0, 0);
    EXPECT_EQ(list->GetCount(), kRenderListCapacity);
    list->AddSurface(&surface, -1, -1, 0);
    EXPECT_FALSE(list->AddEntry(&surface, -2, -2, 0, 0));
    EXPECT_EQ(list->GetCount(), kRenderListCapacity);
    // The last slot still has its own x, so the refused entries did not overwrite it.
    EXPECT_EQ(list->GetEntry(kRenderListCapacity - 1).x, kRenderListCapacity - 1);
    // Clear keeps the capacity usable again.
    list->Clear();
    list->AddSurface(&surface, 7, 0, 0);
    EXPECT_EQ(list->GetCount(), 1);
}

class RenderListSpriteTest : public test::ArchiveTest {};

TEST_F(RenderListSpriteTest, HideFlagsAndSpritesThatHaveNotStarted) {
    // The archive has to be written before it is opened, and the sprites bind to its ids
    // afterwards.
    test::WriteArchive({{929, test::Solid(2, 2, {0xFF112233u}, {1})}, {930, test::Solid(2, 2, {0xFF445566u}, {1})}});
    OpenAnimationPak();
    TSprite shown, hidden, waiting;
    shown.Bind(930, 1, nullptr, 0);
    hidden.Bind(929, 1, nullptr, 0);
    waiting.Bind(930, 0, nullptr, 0);
    TSprite unbound;

    auto world = std::make_unique<TRenderList>();
    auto map = std::make_unique<TRenderList>();
    // The flag belongs to this one list: `world` gets the same sprites and keeps 929.
    map->SetHidden(929, 1);
    for (TRenderList* list : {world.get(), map.get()}) {
        list->AddSprite(&shown, 1, 2, 3);
        list->AddSprite(&hidden, 4, 5, 6);
        list->AddSprite(&waiting, 7, 8, 9);
        list->AddSprite(&unbound, 0, 0, 0);
    }
    // The sprite without an animation adds nothing, which leaves three entries here and two in
    // `map`, where 929 is hidden as well.
    ASSERT_EQ(world->GetCount(), 3);
    EXPECT_EQ(world->GetEntry(1).animationId, 929);
    ASSERT_EQ(map->GetCount(), 2);
    EXPECT_EQ(map->GetEntry(0).surface, shown.GetSurface());
    EXPECT_EQ(map->GetEntry(0).animationId, 930);
    EXPECT_EQ(map->GetEntry(0).flags, 3);
    // A sprite that has not started adds an entry that draws nothing.
    EXPECT_EQ(map->GetEntry(1).surface, nullptr);
    EXPECT_EQ(map->GetEntry(1).x, 7);
    // The hide flags outlive Clear and go with ClearHidden or Reset.
    map->Clear();
    map->AddSprite(&hidden, 0, 0, 0);
    EXPECT_EQ(map->GetCount(), 0);
    map->Reset();
    map->AddSprite(&hidden, 0, 0, 0);
    EXPECT_EQ(map->GetCount(), 1);
}

}  // namespace
