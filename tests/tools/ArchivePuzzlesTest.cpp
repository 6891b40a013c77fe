// The puzzles' placeholder pictures: every animation the puzzle tables and screens name is drawn
// (none falls back to the id mark), and the pictures fit what the game does with them. With
// QUORVEL_FRAME_DIR set, each puzzle's opening screen is composed from them as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "puzzles/MirrorsPuzzle.h"
#include "puzzles/PuzzleLevels.h"
#include "tests/support/TestSupport.h"
#include "tools/data/ArchivePuzzles.h"

namespace {

// A refused id is recorded as a failure but does not stop the test, so one run can report several
// missing pictures.
TArchiveAnimation Draw(int id) {
    TArchiveAnimation a;
    EXPECT_TRUE(PuzzlePicture(id, &a)) << "animation " << id << " has no puzzle picture";
    return a;
}

// Counts from the picture's top left corner, not from its hot point, and checks no bounds. The
// caller must keep x below the width and y below the height, or the index lands in another row or
// past the end.
uint32_t At(const TArchiveAnimation& a, int frame, int x, int y) { return a.frames[frame][static_cast<size_t>(y) * a.width + x]; }

// The screens' own ids: frames, bar, cell values, pieces, lamps.
std::set<int> ScreenIds() {
    std::set<int> ids = {1279, 1280, 1281, 1336, 1319, 1337, 1299, 1345, 1303};
    for (int32_t look : kMirrorsCellLooks)
        if (look != kNoAnimation) ids.insert(look);
    return ids;
}

// Gathers the ids the three puzzles' tables name. Rows may share a picture, and the set keeps each
// id once.
std::set<int> TableIds() {
    std::set<int> ids;
    auto add = [&](int id) {
        // Both kNoAnimation and 0 mark an entry without a picture. The test below also expects the
        // painter to refuse 0, so letting it through here would make that test fail.
        if (id != kNoAnimation && id != 0) ids.insert(id);
    };
    for (const TWordRiddle& r : kWordRiddles) {
        add(r.background);
        for (int t = 0; t < r.tileCount; ++t) {
            const TRiddleTile& x = r.tiles[t];
            for (int id : {x.trayLook, x.trayHitMask, x.heldLook, x.rightLook, x.placedHitMask, x.wrongLook, x.flagALook, x.flagBLook})
                add(id);
        }
        for (int s = 0; s < r.slotCount; ++s) add(r.slots[s].hitMask);
    }
    for (const TShuffleLevel& l : kShuffleLevels) {
        add(l.background);
        add(l.marker);
        for (int b = 0; b < l.blockCount; ++b)
            for (int id : {l.blocks[b].normalLook, l.blocks[b].highlightLook, l.blocks[b].lockedLook}) add(id);
        for (int i = 0; i < l.itemCount; ++i) {
            add(l.items[i].look);
            add(l.items[i].hoverLook);
        }
    }
    for (const TMirrorsLayout& l : kMirrorsLayouts) {
        add(l.background);
        for (const TMirrorsLamp& lamp : l.lamps) add(lamp.look);
    }
    return ids;
}

TEST(ArchivePuzzlesTest, EveryPuzzleAnimationIsDrawn) {
    std::set<int> ids = TableIds();
    for (int id : ScreenIds()) ids.insert(id);
    for (int id : ids) {
        const TArchiveAnimation a = Draw(id);
        // Fatal, because the size check below reads the first frame.
        ASSERT_FALSE(a.frames.empty()) << id;
        EXPECT_GT(a.width, 0) << id;
        // At() finds a pixel by y * width + x, which holds only if a frame has exactly width *
        // height pixels.
        EXPECT_EQ(a.frames[0].size(), static_cast<size_t>(a.width) * a.height) << id;
    }
    TArchiveAnimation none;
    EXPECT_FALSE(PuzzlePicture(15, &none)) << "a ground tile is not the puzzles'";
    EXPECT_FALSE(PuzzlePicture(0, &none));
}

TEST(ArchivePuzzlesTest, PicturesFitTheirUse) {
    // Frames are clear inside.
    for (int id : {1279, 1280}) {
        const TArchiveAnimation f = Draw(id);
        EXPECT_EQ(f.width, 1024);
        EXPECT_EQ(f.height, 768);
        // The whole value must be 0, colour as well as alpha, at the centre of the screen, while a
        // point near the corner must carry something.
        EXPECT_EQ(At(f, 0, 512, 384), 0u) << id;
        EXPECT_NE(At(f, 0, 2, 2), 0u) << id;
    }
    // The bar fills a column a frame.
    const TArchiveAnimation bar = Draw(1281);
    ASSERT_GE(bar.frames.size(), 90u);
    // Frame k has columns 0 to k - 1 filled: frame 1 has column 0 painted and column 1 still
    // clear. The second check reads column k, so the bar must be wider than its last frame's
    // number.
    for (size_t k = 1; k < bar.frames.size(); ++k) {
        EXPECT_NE(At(bar, static_cast<int>(k), static_cast<int>(k) - 1, bar.height / 2), 0u) << k;
        EXPECT_EQ(At(bar, static_cast<int>(k), static_cast<int>(k), bar.height / 2), 0u) << k;
    }
    // A tile's hit mask covers its look where the look is drawn.
    const TRiddleTile& tile = kWordRiddles[1].tiles[8];
    const TArchiveAnimation look = Draw(tile.trayLook), mask = Draw(tile.trayHitMask);
    // The loop uses one x and y for both pictures, so their widths must agree before the pixels
    // are compared.
    ASSERT_EQ(look.width, mask.width);
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x)
            if (At(look, 0, x, y) >> 24) {
                // Runs one way only: each pixel the look draws, however faint, needs a mask alpha
                // above 150, but the mask may reach beyond the look.
                EXPECT_GT(At(mask, 0, x, y) >> 24, 150u) << x << ", " << y;
            }
    // Blocks fill only their own cells: shape 5 (1 1 / 0 1) leaves its lower-left cell clear.
    const TShuffleLevel& level = kShuffleLevels[1];
    const TArchiveAnimation block = Draw(level.blocks[5].normalLook);
    // The samples below are taken at the centres of cells. With a cell size of 60 the lower-left
    // centre would be (30, 90) and the lower-right one (90, 90).
    EXPECT_EQ(block.width, 2 * level.cellSize);
    EXPECT_EQ(At(block, 0, level.cellSize / 2, level.cellSize + level.cellSize / 2), 0u);
    EXPECT_NE(At(block, 0, level.cellSize + level.cellSize / 2, level.cellSize + level.cellSize / 2), 0u);
    // Cell pictures are one cell square; a mirror's reflecting side differs from its back.
    const TArchiveAnimation mirror = Draw(1332);  // value 19: orientation 0, face up and left
    EXPECT_EQ(mirror.width, kMirrorsCellPixels);
    // Two points in one column, three pixels apart. Both must be painted, since a clear pixel on
    // one side would be enough to satisfy the last check.
    EXPECT_NE(At(mirror, 0, 13, 13), 0u) << "the reflecting side";
    EXPECT_NE(At(mirror, 0, 13, 16), 0u) << "the back";
    EXPECT_NE(At(mirror, 0, 13, 13), At(mirror, 0, 13, 16));
}

// ---- Looking at it: the opening screen of every puzzle, from its pictures ---------------------

struct TScreen {
    // Starts as opaque black, row by row, so places no picture covers stay black in the PNG.
    std::vector<uint32_t> p = std::vector<uint32_t>(1024 * 768, 0xFF000000u);
    // Puts the first frame's hot point at (x, y). What falls outside the screen is cut off, and an
    // id without a picture changes nothing. A later paste covers an earlier one, so the order of
    // the calls is the order of depth.
    void Paste(int id, int x, int y) {
        TArchiveAnimation a;
        if (!PuzzlePicture(id, &a)) return;
        for (int j = 0; j < a.height; ++j)
            for (int i = 0; i < a.width; ++i) {
                const uint32_t c = At(a, 0, i, j);
                const int px = x - a.hotX + i, py = y - a.hotY + j;
                if ((c >> 24) >= 128 && px >= 0 && py >= 0 && px < 1024 && py < 768) p[static_cast<size_t>(py) * 1024 + px] = c;
            }
    }
};

TEST(ArchivePuzzlesTest, OpeningScreens) {
    const char* dir = getenv("QUORVEL_FRAME_DIR");
    if (!dir) GTEST_SKIP() << "set QUORVEL_FRAME_DIR to write the pictures";
    for (int r = 0; r < kWordRiddleCount; ++r) {
        const TWordRiddle& riddle = kWordRiddles[r];
        TScreen s;
        s.Paste(riddle.background, 0, 0);
        for (int t = 0; t < riddle.tileCount; ++t) s.Paste(riddle.tiles[t].trayLook, riddle.tiles[t].homeX, riddle.tiles[t].homeY);
        // One tile right, one wrong, to show the looks.
        const TRiddleTile& right = riddle.tiles[0];
        // The target is the index of the slot where the tile belongs, and the slot adds its own
        // offset for a tile lying in it.
        const TRiddleSlot& home = riddle.slots[right.target];
        s.Paste(right.rightLook, home.x + home.tileX, home.y + home.tileY);
        const TRiddleTile& wrong = riddle.tiles[riddle.tileCount - 1];
        // Chooses a slot that is not the tile's own: the last one, or the one before it when the
        // last is the target. With 5 slots, target 2 gives slot 4 and target 4 gives slot 3.
        const TRiddleSlot& other = riddle.slots[wrong.target == riddle.slotCount - 1 ? wrong.target - 1 : riddle.slotCount - 1];
        s.Paste(wrong.wrongLook != kNoAnimation ? wrong.wrongLook : wrong.flagBLook, other.x + other.tileX, other.y + other.tileY);
        // Pasted after the tiles, so the frame covers whatever reaches under its border.
        s.Paste(1279, 0, 0);
        s.Paste(1293, 204, 9);
        s.Paste(1281, 204, 9);
        ASSERT_TRUE(test::WritePng(std::string(dir) + "/riddle" + std::to_string(r) + ".png", s.p.data(), 1024, 768, false));
    }
    for (int l = 0; l < kShuffleLevelCount; ++l) {
        const TShuffleLevel& level = kShuffleLevels[l];
        TScreen s;
        s.Paste(level.background, 0, 0);
        s.Paste(1280, 0, 0);
        for (int b = 0; b < level.blockCount; ++b) {
            const TShuffleBlockDef& d = level.blocks[b];
            const int look = d.type == kBlockFree ? d.normalLook : d.lockedLook;
            // Columns and rows are counted from the board's origin: with a cell size of 60, column
            // 3 lies 180 pixels to its right.
            s.Paste(look, level.originX + d.startCol * level.cellSize, level.originY + d.startRow * level.cellSize);
        }
        for (int i = 0; i < level.itemCount; ++i) s.Paste(level.items[i].look, level.items[i].homeX, level.items[i].homeY);
        s.Paste(level.marker, level.originX + level.targetCol * level.cellSize, level.originY + level.targetRow * level.cellSize);
        ASSERT_TRUE(test::WritePng(std::string(dir) + "/shuffle" + std::to_string(l) + ".png", s.p.data(), 1024, 768, false));
    }
    // Mirrors: the solution as the player leaves it, traced, with the lamps lit.
    for (int l = 0; l < kMirrorsLayoutCount; ++l) {
        const TMirrorsLayout& layout = kMirrorsLayouts[l];
        // The puzzle's state is static and shared by the layouts, so each one is set up afresh
        // before anything is read or moved.
        TMirrorsPuzzle::SetUp(l);
        TMirrorsPuzzle::Compose();
        // The pieces that start on the board are lifted first, so that only the solution's pieces
        // stand there when the beam is traced.
        for (int p = 0; p < layout.pieceCount; ++p)
            if (layout.pieces[p].onBoard) TMirrorsPuzzle::Lift(layout.pieces[p].col, layout.pieces[p].row);
        TMirrorsPuzzle::Compose();
        TMirrorsPuzzle::TraceBeam();
        for (int i = 0; i < layout.solvedCount; ++i) {
            const TMirrorsCell& c = layout.solved[i];
            // Values 19 to 22 are the mirror's four orientations, and 67 and 68 the converter's
            // two. Other values in the solution are not placed here.
            const int kind = c.value >= 19 && c.value <= 22 ? kPieceMirror : c.value == 67 || c.value == 68 ? kPieceConverter : -1;
            if (kind < 0) continue;
            TMirrorsPuzzle::PlacePiece(c.col, c.row, kind);
            // The count takes a new mirror to stand at 19 and each turn to step down, going round
            // from 19 to 22. So 22 needs one turn, 21 two, 20 three and 19 none. A converter
            // starts at 67 and needs one turn for 68.
            for (int turn = 0; turn < (kind == kPieceMirror ? (19 + 4 - c.value) % 4 : c.value - 67); ++turn)
                TMirrorsPuzzle::Rotate(c.col, c.row);
            TMirrorsPuzzle::Compose();
            TMirrorsPuzzle::TraceBeam();
        }
        TScreen s;
        s.Paste(layout.background, 0, 0);
        // Read after the last trace. With an empty solution the trace before the loop is the one
        // that counts.
        const bool lit[2] = {TMirrorsPuzzle::IsFirstTargetLit() != 0, TMirrorsPuzzle::IsSecondTargetLit() != 0};
        for (int k = 0; k < 2; ++k)
            if (layout.lamps[k].look != kNoAnimation && lit[k]) s.Paste(layout.lamps[k].look, layout.lamps[k].x, layout.lamps[k].y);
        s.Paste(1280, 0, 0);
        for (int row = 0; row < kMirrorsRows; ++row)
            for (int col = 0; col < kMirrorsColumns; ++col) {
                const int v = TMirrorsPuzzle::GetCell(col, row);
                // The range is tested before the value is used as an index. A cell whose value has
                // no look shows the background.
                if (v >= 0 && v < kMirrorsValueCount && kMirrorsCellLooks[v] != kNoAnimation)
                    s.Paste(kMirrorsCellLooks[v], kMirrorsBoardX + kMirrorsCellPixels * col, kMirrorsBoardY + kMirrorsCellPixels * row);
            }
        s.Paste(1319, 846, 447);
        ASSERT_TRUE(test::WritePng(std::string(dir) + "/mirrors" + std::to_string(l) + ".png", s.p.data(), 1024, 768, false));
    }
}

}  // namespace
