// The journal's and the camp map's placeholder pictures: every id the two screens draw has its
// own picture, drawn by no other painter of the archive; every button image is one still frame
// (a released image must end for the click to fire); the portraits and finds are the ones the
// game's tables name; the book leaves the camp visible round it.
#include <gtest/gtest.h>

#include <set>

#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchiveJournal.h"
#include "tools/data/ArchivePuzzles.h"
#include "tools/data/ArchiveScenery.h"
#include "ui/Avatars.h"
#include "ui/ItemViews.h"
#include "ui/JournalTables.h"

namespace {

std::set<int> JournalIds() {
    std::set<int> ids = {1665, 1697, 1698, 1677, 1691, 1692, 1693, 1707, 1716, 1717, 1718, 1761};
    for (int id = 1666; id <= 1690; ++id) ids.insert(id);
    for (int id = 1699; id <= 1713; ++id) ids.insert(id);
    for (int id = 1722; id <= 1729; ++id) ids.insert(id);
    for (int id = 1024; id <= 1028; ++id) ids.insert(id);
    for (int id = 1794; id <= 1798; ++id) ids.insert(id);   // the skill icons
    for (int32_t collection = 0; collection < 13; ++collection) ids.insert(GetCollectionImage(collection));
    for (const TStoryPageRow& page : kStoryPages) ids.insert(page.picture);
    for (const TUpgradeRow& row : kUpgradeRows) ids.insert(row.picture);
    for (int32_t type = 0; type < 20; ++type) ids.insert(GetPortraitAnimation(3, type));
    for (int32_t item = 0; item < 97; ++item)
        if (GetItemJournalPicture(item) != 2147483647) ids.insert(GetItemJournalPicture(item));
    return ids;
}

TEST(ArchiveJournalTest, EveryPictureIsTheJournalsOwn) {
    for (int id : JournalIds()) {
        TArchiveAnimation a, other;
        ASSERT_TRUE(JournalPicture(id, &a)) << "animation " << id << " has no picture";
        EXPECT_FALSE(FrontEndPicture(id, &other)) << id;
        EXPECT_FALSE(PuzzlePicture(id, &other)) << id;
        EXPECT_FALSE(SceneryPicture(id, &other)) << id;
        ASSERT_FALSE(a.frames.empty()) << id;
        EXPECT_EQ(a.loop, 0) << id << " does not loop";
        if (id != 1693) {
            EXPECT_EQ(a.frames.size(), 1u) << id << " is one still frame";
        }
    }
    TArchiveAnimation bar;
    ASSERT_TRUE(JournalPicture(1693, &bar));
    EXPECT_EQ(bar.frames.size(), 11u) << "the skill bar: one frame for each level 0..10";
    TArchiveAnimation none;
    EXPECT_FALSE(JournalPicture(1769, &none)) << "the dialog panel is the front end's";
    EXPECT_FALSE(JournalPicture(1714, &none));
}

TEST(ArchiveJournalTest, TheBookAndTheMapFrameLeaveTheCampVisible) {
    struct Case {
        const char* name;
        int id, x, y;
        bool transparent;
    };
    const Case kCases[] = {
        {"round the book", 1665, 5, 5, true},
        {"the book's page", 1665, 200, 400, false},
        {"the map's window", 1716, 500, 400, true},
        {"the map's legend", 1716, 100, 250, false},
        {"the strip for the zone's label", 1716, 500, 60, true},
        {"inside the view rectangle", 1717, 88, 66, true},
        {"its outline", 1717, 0, 66, false},
    };
    for (const Case& c : kCases) {
        TArchiveAnimation a;
        ASSERT_TRUE(JournalPicture(c.id, &a)) << c.name;
        const uint32_t pixel = a.frames[0][static_cast<size_t>(c.y) * a.width + c.x];
        EXPECT_EQ(pixel >> 24 == 0, c.transparent) << c.name;
    }
    TArchiveAnimation rectangle;
    ASSERT_TRUE(JournalPicture(1717, &rectangle));
    EXPECT_EQ(rectangle.width, 176);
    EXPECT_EQ(rectangle.height, 133);
}

}  // namespace
