/*
 * Lays the ground picture out as a grid of tile sprites, all held in the single static g_ground.
 * Init measures one tile and sizes the arrays, Update hands pool tiles to cells that have none and
 * ticks them, and Draw places each tile by its grid position. Update returns at once before Init,
 * and Draw then has no cells to walk. Free returns the state to unbuilt so that Init can run
 * again.
 */
#include "ui/MapBackground.h"

#include <memory>
#include <vector>

#include "core/None.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "ui/Camera.h"

namespace {

// Column and row are grid positions, and Draw turns them into map pixels by multiplying with the
// tile size.
struct TBackgroundTile {
    TSprite sprite;
    int32_t column = 0;
    int32_t row = 0;
};

// The tile pointer is borrowed from the pool and stays null until Update gives the cell a tile, so
// the pool must outlive the cells' pointers.
struct TCell {
    TBackgroundTile* tile = nullptr;
    int32_t visible = 0;
};

struct TBackground {
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellCount = 0;
    std::unique_ptr<TBackgroundTile[]> pool;
    std::unique_ptr<uint32_t[]> pixels;  // cellCount buffers of tileWidth x tileHeight pixels
    std::vector<TCell> cells;
    std::vector<int32_t> freeList;
    // An origin of -1 never equals the real origin 0, which makes the first Update after Init fill
    // the grid.
    int32_t previousX = -1;              // window origin of the previous update
    int32_t previousY = -1;
    int32_t built = 0;
};

TBackground g_ground;

// Takes a pool index, not a cell index. The cast comes first so that the whole product is computed
// in size_t; with 256 x 256 tiles, index 3 starts 196608 pixels in.
uint32_t* TilePixels(int32_t index) {
    return g_ground.pixels.get() + static_cast<size_t>(index) * g_ground.tileWidth * g_ground.tileHeight;
}

// The window is the whole grid: every cell gets the visible flag.
void MarkCells(int32_t value) {
    for (TCell& c : g_ground.cells) c.visible = value;
}

}  // namespace

void TMapBackground::Init() {
    if (g_ground.built) return;
    TBackground& g = g_ground;
    {
        // This sprite exists just to read the picture size, so it is bound without a pixel buffer
        // and released at once.
        TSprite probe;
        probe.Bind(kFirstGroundTileAnimation, 1, nullptr, 0);
        g.tileWidth = probe.GetPicture().width;
        g.tileHeight = probe.GetPicture().height;
        probe.Release();
    }
    // An archive without a first tile gives no grid rather than a division by 0.
    if (g.tileWidth > 0 && g.tileHeight > 0) {
        // Rounds up so that a partly covered edge still gets a tile: a map 1000 wide with tiles of
        // 256 gives 1255 / 256 = 4 columns.
        g.columns = (TCamera::GetMapWidth() + g.tileWidth - 1) / g.tileWidth;
        g.rows = (TCamera::GetMapHeight() + g.tileHeight - 1) / g.tileHeight;
    } else {
        g.columns = g.rows = 0;
    }
    // Both counts are cleared together, because two negative ones would multiply to a positive
    // cell count.
    if (g.columns < 0 || g.rows < 0) g.columns = g.rows = 0;
    g.cellCount = g.columns * g.rows;
    g.pool.reset(new TBackgroundTile[g.cellCount > 0 ? g.cellCount : 1]);
    // The extra element keeps the allocation above zero when the tile size is 0, and the trailing
    // parentheses zero every pixel.
    g.pixels.reset(new uint32_t[static_cast<size_t>(g.cellCount > 0 ? g.cellCount : 1) * g.tileWidth * g.tileHeight + 1]());
    g.cells.assign(static_cast<size_t>(g.cellCount), TCell());
    g.freeList.clear();
    g.freeList.reserve(static_cast<size_t>(g.cellCount));
    g.previousX = g.previousY = -1;
    g.built = 1;
}

void TMapBackground::Update() {
    TBackground& g = g_ground;
    if (!g.built) return;
    const int32_t originX = 0, originY = 0;
    // The origin is constant, so this branch runs once after each build; later calls only tick the
    // sprites.
    if (originX != g.previousX || originY != g.previousY) {
        const bool hadWindow = g.previousX >= 0 && g.previousY >= 0;
        if (hadWindow) MarkCells(0);
        MarkCells(1);
        // Cells left outside the window give their tiles back; the window is the whole grid,
        // so none ever does.
        for (TCell& c : g.cells) {
            if (!c.visible && c.tile) {
                c.tile->sprite.Release();
                c.tile->column = c.tile->row = 0;
                c.tile = nullptr;
            }
        }
        // Rebuilt from the sprites' own state in ascending order, so on the first fill cell n
        // receives pool tile n.
        g.freeList.clear();
        for (int32_t i = 0; i < g.cellCount; ++i)
            if (g.pool[i].sprite.GetAnimationId() == kNotStarted) g.freeList.push_back(i);
        size_t next = 0;
        for (int32_t row = 0; row < g.rows; ++row) {
            for (int32_t column = 0; column < g.columns; ++column) {
                const int32_t index = row * g.columns + column;
                TCell& cell = g.cells[static_cast<size_t>(index)];
                if (cell.tile || next >= g.freeList.size()) continue;
                const int32_t poolIndex = g.freeList[next++];
                TBackgroundTile& tile = g.pool[poolIndex];
                // Animations follow the cell number: with 4 columns, row 1 column 2 is cell 6 and
                // shows animation 15 + 6 = 21.
                const int32_t animation = kFirstGroundTileAnimation + index;
                // The buffer size is passed in bytes, 4 for each pixel.
                if (tile.sprite.GetAnimationId() != animation)
                    tile.sprite.Bind(animation, 0, TilePixels(poolIndex), g.tileWidth * g.tileHeight * 4);
                tile.column = column;
                tile.row = row;
                cell.tile = &tile;
            }
        }
    }
    g.previousX = originX;
    g.previousY = originY;
    for (int32_t i = 0; i < g.cellCount; ++i) g.pool[i].sprite.Tick();
}

void TMapBackground::Draw(TRenderList* list) {
    const TBackground& g = g_ground;
    for (int32_t i = 0; i < g.cellCount; ++i) {
        TBackgroundTile& tile = g.pool[i];
        list->AddSprite(&tile.sprite, tile.column * g.tileWidth, tile.row * g.tileHeight, 0);
    }
}

int32_t TMapBackground::IsBuilt() { return g_ground.built; }
int32_t TMapBackground::GetTileWidth() { return g_ground.tileWidth; }
int32_t TMapBackground::GetTileHeight() { return g_ground.tileHeight; }
int32_t TMapBackground::GetColumns() { return g_ground.columns; }
int32_t TMapBackground::GetRows() { return g_ground.rows; }
int32_t TMapBackground::GetCellCount() { return g_ground.cellCount; }

// Answers none for a cell number outside the grid, and also between Init and the first Update,
// when cells have no tiles yet.
int32_t TMapBackground::GetCellAnimation(int32_t cell) {
    if (cell < 0 || cell >= g_ground.cellCount) return kNone;
    const TBackgroundTile* tile = g_ground.cells[static_cast<size_t>(cell)].tile;
    return tile ? tile->sprite.GetAnimationId() : kNone;
}

void TMapBackground::Free() {
    TBackground& g = g_ground;
    // Sprites are released while their pixel buffers still exist, and before cellCount, which
    // bounds this loop, is zeroed.
    for (int32_t i = 0; i < g.cellCount; ++i) g.pool[i].sprite.Release();
    g.pool.reset();
    g.pixels.reset();
    g.cells.clear();
    g.freeList.clear();
    g.tileWidth = g.tileHeight = g.columns = g.rows = g.cellCount = 0;
    g.previousX = g.previousY = -1;
    g.built = 0;
}
