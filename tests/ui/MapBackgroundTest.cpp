// The ground grid: its size comes from the first tile's picture and the camera's map size, every
// cell gets its own tile animation in the first update, and the grid is built once a run.
#include <gtest/gtest.h>

#include <map>

#include "engine/RenderList.h"
#include "tests/engine/ArchiveFixture.h"
#include "ui/Camera.h"
#include "ui/MapBackground.h"

namespace {

// Runs the real archive, camera and grid code: a test writes a pak of one-colour tiles, sets the
// map size, then calls Init, Update and Draw in that order. The grid and camera are static, so
// what one test leaves would reach the next one unless it is freed.
class MapBackgroundTest : public test::ArchiveTest {
protected:
    // The grid and camera are cleared before the base fixture takes down the archive that the
    // tiles came from.
    void TearDown() override {
        TMapBackground::Free();
        TCamera::Reset();
        test::ArchiveTest::TearDown();
    }

    // Tiles of w x h pixels; tile k filled with colour 0xFF000000 + k.
    static void WriteTiles(int w, int h, int count) {
        std::map<int, TArchiveAnimation> tiles;
        for (int k = 0; k < count; ++k)
            tiles[kFirstGroundTileAnimation + k] = test::Solid(w, h, {0xFF000000u + static_cast<uint32_t>(k)}, {1});
        test::WriteArchive(tiles);
        OpenAnimationPak();
    }
    static void SetMap(int32_t w, int32_t h) {
        // Resetting first drops whatever an earlier case left in the camera, so only the two sizes
        // below are set.
        TCamera::Reset();
        TCamera::SetMapWidth(w);
        TCamera::SetMapHeight(h);
    }
};

TEST_F(MapBackgroundTest, TheGridComesFromTheFirstTilesSize) {
    struct Case {
        const char* name;
        int tileW, tileH;
        int32_t mapW, mapH;
        int32_t columns, rows;
    };
    // Partly covered tiles count as whole ones: 3263 / 256 is 12.7, giving 13 columns, and 3720 /
    // 256 is 14.5, giving 15 rows. An exact fit adds nothing (300 / 100 = 3), while one more pixel
    // adds a column (301 gives 4).
    const Case kCases[] = {
        {"the camp with 256 x 256 tiles", 256, 256, 3263, 3720, 13, 15},
        {"a map that the tiles fit exactly", 100, 50, 300, 200, 3, 4},
        {"a map one pixel over", 100, 50, 301, 201, 4, 5},
        {"tiles wider than high", 512, 128, 3263, 3720, 7, 30},
    };
    for (const Case& c : kCases) {
        WriteTiles(c.tileW, c.tileH, 1);
        SetMap(c.mapW, c.mapH);
        // Init keeps a grid that is already built, so without this call every later case would see
        // the first case's numbers.
        TMapBackground::Free();
        TMapBackground::Init();
        EXPECT_EQ(TMapBackground::GetTileWidth(), c.tileW) << c.name;
        EXPECT_EQ(TMapBackground::GetTileHeight(), c.tileH) << c.name;
        EXPECT_EQ(TMapBackground::GetColumns(), c.columns) << c.name;
        EXPECT_EQ(TMapBackground::GetRows(), c.rows) << c.name;
        EXPECT_EQ(TMapBackground::GetCellCount(), c.columns * c.rows) << c.name;
    }
}

TEST_F(MapBackgroundTest, EveryCellShowsItsOwnTileAtItsPlace) {
    WriteTiles(100, 50, 12);
    SetMap(300, 200);  // 3 x 4 cells
    TMapBackground::Init();
    EXPECT_EQ(TMapBackground::GetCellAnimation(0), kNone) << "no tile before the first update";
    TMapBackground::Update();
    TRenderList list;
    list.Reset();
    TMapBackground::Draw(&list);
    // Fatal on a wrong count, because the loop below reads entries 0 to 11.
    ASSERT_EQ(list.GetCount(), 12);
    for (int32_t cell = 0; cell < 12; ++cell) {
        EXPECT_EQ(TMapBackground::GetCellAnimation(cell), kFirstGroundTileAnimation + cell) << "cell " << cell;
        const TRenderEntry& e = list.GetEntry(cell);
        EXPECT_EQ(e.animationId, kFirstGroundTileAnimation + cell) << "cell " << cell;
        // Cells run row by row: cell 7 is column 7 % 3 = 1 and row 7 / 3 = 2, so it is drawn at
        // (100, 100).
        EXPECT_EQ(e.x, (cell % 3) * 100) << "cell " << cell;
        EXPECT_EQ(e.y, (cell / 3) * 50) << "cell " << cell;
        EXPECT_EQ(e.flags, 0);
        ASSERT_NE(e.surface, nullptr) << "the update's tick shows frame 0";
        EXPECT_EQ(e.surface->GetPixel(7, 7), 0xFF000000u + static_cast<uint32_t>(cell)) << "tiles share no pixels";
    }
}

TEST_F(MapBackgroundTest, ASecondGameDoesNotRebuildTheGrid) {
    WriteTiles(100, 50, 12);
    SetMap(300, 200);
    TMapBackground::Init();
    TMapBackground::Update();
    // The next game's scene start, even with another map size: nothing is built again.
    SetMap(3263, 3720);
    TMapBackground::Init();
    TMapBackground::Update();
    // A rebuild for the larger map would give 33 columns and 75 rows with these 100 x 50 tiles, so
    // 3 and 4 show that the old grid stayed.
    EXPECT_EQ(TMapBackground::GetColumns(), 3);
    EXPECT_EQ(TMapBackground::GetRows(), 4);
    EXPECT_EQ(TMapBackground::GetTileWidth(), 100);
    EXPECT_EQ(TMapBackground::GetCellAnimation(11), kFirstGroundTileAnimation + 11);
}

TEST_F(MapBackgroundTest, AnArchiveWithoutTheFirstTileGivesNoGrid) {
    test::WriteArchive({});
    OpenAnimationPak();
    SetMap(3263, 3720);
    TMapBackground::Init();
    TMapBackground::Update();
    // A failed build still counts as built, with zero cells; Update and Draw must then cope with
    // an empty grid.
    EXPECT_EQ(TMapBackground::IsBuilt(), 1);
    EXPECT_EQ(TMapBackground::GetCellCount(), 0);
    TRenderList list;
    list.Reset();
    TMapBackground::Draw(&list);
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
