// The scenery's and the birds' placeholder pictures: one for every row of the game's scenery
// table and for the birds, none drawn by another painter of the archive, each standing on the
// table's point by its foot and moving.
#include <gtest/gtest.h>

#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchivePuzzles.h"
#include "tools/data/ArchiveScenery.h"
#include "ui/CampScenery.h"
#include "ui/FlyingSprites.h"

namespace {

TEST(ArchiveSceneryTest, EverySceneryRowHasItsOwnPicture) {
    for (const TSceneryRow& r : kSceneryRows) {
        TArchiveAnimation a, other;
        ASSERT_TRUE(SceneryPicture(r.animation, &a)) << r.animation;
        EXPECT_FALSE(FrontEndPicture(r.animation, &other)) << r.animation;
        EXPECT_FALSE(PuzzlePicture(r.animation, &other)) << r.animation;
        EXPECT_EQ(a.hotX, a.width / 2) << r.animation << ": placed by its foot";
        EXPECT_EQ(a.hotY, a.height - 1) << r.animation;
        ASSERT_EQ(a.frames.size(), 2u) << r.animation;
        EXPECT_EQ(a.loop, 1) << r.animation;
        EXPECT_NE(a.frames[0], a.frames[1]) << r.animation << " moves";
    }
    TArchiveAnimation bird;
    ASSERT_TRUE(SceneryPicture(kFlyingSpriteAnimation, &bird));
    ASSERT_EQ(bird.frames.size(), 2u);
    EXPECT_NE(bird.frames[0], bird.frames[1]) << "the wings beat";
    TArchiveAnimation none;
    EXPECT_FALSE(SceneryPicture(15, &none)) << "a ground tile";
    EXPECT_FALSE(SceneryPicture(kFlyingSpriteAnimation + 1, &none));
}

}  // namespace
