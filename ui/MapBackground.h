#pragma once
// The ground of the camp: the map picture cut into equal tiles, each its own animation from 15
// on, numbered row by row. The first Init of the run reads the tile size from animation 15,
// lays a grid over the camera's map size and gives every cell a tile sprite with a pixel buffer
// of its own; the first Update binds them all, and they keep their pictures for the rest of the
// run (later games reuse the grid, which assumes the map size never changes). Draw adds every
// tile to a render list in map coordinates. Module statics; nothing is saved. Main thread only.
#include <cstdint>

class TRenderList;

constexpr int32_t kFirstGroundTileAnimation = 15;

class TMapBackground {
public:
    // Only the first call of the run builds the grid; later calls do nothing.
    static void Init();
    // Binds the tiles of cells that have none (all of them after Init) and ticks every tile.
    static void Update();
    // Every tile in pool order at (column x tile width, row x tile height), flags 0.
    static void Draw(TRenderList* list);

    static int32_t IsBuilt();
    static int32_t GetTileWidth();
    static int32_t GetTileHeight();
    static int32_t GetColumns();
    static int32_t GetRows();
    static int32_t GetCellCount();
    // The animation bound to cell i's tile; none when the cell has no tile.
    static int32_t GetCellAnimation(int32_t cell);
    // Frees the grid so that the next Init builds it again (tests only).
    static void Free();
};
