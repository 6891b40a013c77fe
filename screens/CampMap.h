#pragma once
// The camp map of application state 14, opened over the camp from the HUD and by the storyline:
// the whole camp reduced to a sixth of its size, with the places where characters found little
// tinted red, a flag on every dig site that hides nothing more, the zone's label, a legend and
// the rectangle of the camp view. Dragging the rectangle moves the camera; pressing the same
// pixel twice, the close button or a key returns to the camp.
//
// TCampMap owns the picture: a tile-sized render buffer and overlay buffer and twelve reduced
// tiles (3 columns by 4 rows), made once at start-up by Init and freed by Free when the program
// quits. Each opening renders the twelve tiles from the camp scene copy the game screen filled
// on the frame that asked for the map. The tiles cover 3 x 1086 by 4 x 930 camp pixels: the last
// columns of a 3263-pixel camp are not on the map.
//
// TCampMapScreen is the screen: its enter renders the tiles (updating the sound between them so
// that the music keeps streaming), its frame draws them with the marks, its input hands the held
// button to OnPointer. Module statics; main thread only.
#include <cstdint>

#include "ui/MouseState.h"

class TApplication;
class TButton;
class TRenderList;
struct TSurface;

constexpr int32_t kCampMapColumns = 3;
constexpr int32_t kCampMapRows = 4;
constexpr int32_t kCampMapTiles = kCampMapColumns * kCampMapRows;
constexpr int32_t kCampMapScale = 6;                 // camp pixels per map pixel, each way
constexpr int32_t kCampMapOriginX = 240;             // the map's top-left corner on screen
constexpr int32_t kCampMapOriginY = 80;
constexpr int32_t kCampMapViewWidth = 176;           // the view rectangle on the map
constexpr int32_t kCampMapViewHeight = 133;

// What Init derives from the camp's size; all divisions are integer ones.
struct TCampMapGeometry {
    int32_t mapWidth = 0, mapHeight = 0;        // camp pixels
    int32_t tileWidth = 0, tileHeight = 0;      // camp pixels a tile covers: ((W / 3) / 6) x 6, ((H / 4) / 6) x 6
    int32_t screenTileWidth = 0;                // tile width / 6
    int32_t screenTileHeight = 0;
    int32_t right = 0, bottom = 0;              // the map's right and bottom edges on screen: origin + W / 6, H / 6
};
TCampMapGeometry MakeCampMapGeometry(int32_t mapWidth, int32_t mapHeight);

class TCampMap {
public:
    // Makes the buffers for a camp of that size (freeing earlier ones).
    static void Init(int32_t mapWidth, int32_t mapHeight);
    static void Free();
    static int32_t IsReady();
    static const TCampMapGeometry& GetGeometry();
    // Renders the tiles row by row: the spots drawn into the cleared overlay and made
    // translucent red, the camp copy drawn into the render buffer with the overlay over it, the
    // reduction into the tile; `afterTile` after each (the sound update). Nothing before Init.
    static void RenderTiles(TRenderList* spots, TRenderList* campCopy, void (*afterTile)());
    // Tile 0..11 (row by row); null outside or before Init.
    static TSurface* GetTile(int32_t i);
};

class TCampMapScreen {
public:
    // Screen hooks of state 14 (the dispatcher skips the enter and leave toward the in-game menu).
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);
    // The tip balloon or the close button takes the mouse.
    static void HandleMouse(const TMouseState& mouse);
    // Every frame the left button is held: the view rectangle follows the pointer inside the part
    // of the map the camera may show, and the camera follows the rectangle. On the first frame
    // of a press, a press on the pixel of the last one closes the map; a press inside the map is
    // remembered. Nothing while the pointer is on the close button.
    static void OnPointer(TApplication* application, int32_t x, int32_t y, int32_t firstPress);

    // What the tests read.
    static int32_t GetViewX();
    static int32_t GetViewY();
    static int32_t GetLastPressedX();
    static int32_t GetLastPressedY();
    static TButton* GetCloseButton();
    static TRenderList* GetRenderList();
    static TRenderList* GetSpotList();
    // The flags the frame draws (dig sites that hide nothing more), counted.
    static int32_t CountFlags();
};
