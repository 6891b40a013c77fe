/*
 * Renders the camp into a grid of reduced tiles and runs the map screen that shows them. Init
 * allocates the buffers for a map size, and they stay until Free, across visits to the screen.
 * Enter marks the spots and renders the tiles, Frame rebuilds the draw list and presents it, and
 * OnPointer turns a pointer position into a camera position. If Init has not succeeded, the screen
 * still works but shows no tiles.
 */
#include "screens/CampMap.h"

#include <cstring>
#include <memory>

#include "app/Application.h"
#include "core/MainWindowRef.h"
#include "core/None.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Surface.h"
#include "engine/Video.h"
#include "screens/Backdrop.h"
#include "screens/GameScreen.h"
#include "sim/CampState.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/MapSpots.h"

namespace {
constexpr int32_t kClickSfx = 8;
constexpr uint32_t kSpotTint = 0x33FF0000u;   // pure red at alpha 51
// The zone is added to this number: zone 3 uses 1725.
constexpr int32_t kFirstZoneLabel = 1722;      // zones 0..7
constexpr int32_t kLabelledZones = 8;

// The picture: buffers owned here from Init to Free.
struct TMapPicture {
    TCampMapGeometry geometry;
    // Holds one tile at full camp size and is reused for each tile in turn; so is the overlay.
    std::unique_ptr<uint32_t[]> render;
    std::unique_ptr<uint32_t[]> overlay;
    TSurface overlaySurface;
    TRenderList overlayList;
    std::unique_ptr<int32_t[]> lineTypes, spanStarts, spanLengths;
    TRowTables rowTables;
    std::unique_ptr<uint32_t[]> tilePixels[kCampMapTiles];
    TSurface tiles[kCampMapTiles];
    // Set as the last step of Init and cleared as the first of Free, so it is 1 only while the
    // buffers exist.
    int32_t ready = 0;
};
TMapPicture g_picture;

struct TMapScreen {
    // The last first press on the map, or -1 for none; OnPointer compares the next press with it.
    int32_t lastX = -1, lastY = -1;
    int32_t visibleLeft = 0, visibleTop = 0, visibleRight = 0, visibleBottom = 0;
    int32_t viewX = 0, viewY = 0;
    TSprite frame;
    TSprite viewRectangle;
    TSprite spotMarker;
    TSprite flag;
    TSprite zoneLabel;
    TButton close;
    TRenderList spots;
    TRenderList list;
};
TMapScreen g_screen;

// Gives the sound update the plain signature that RenderTiles expects of its callback.
void UpdateSound() { TSoundSystem::Update(nullptr); }

void OnClose(TApplication* application, TButton*) {
    PlaySfx(kClickSfx, false);
    application->SetNextState(StateGame);
}

// A camera axis from the view rectangle: the rectangle's travel on the map spread over the
// camera's travel on the camp, kept inside the scroll limits.
int32_t CameraFromView(int32_t view, int32_t origin, int32_t edge, int32_t viewSize, int32_t mapSize, int32_t screen,
                       int32_t minimum, int32_t maximum) {
    const int32_t travel = edge - origin - viewSize;
    // Multiplies before dividing to keep precision. With origin 100, edge 700, view size 100, map
    // 4600 and screen 1000 the travel is 500, and view 350 gives 250 * 3600 / 500 = 1800. Dividing
    // first would give 1750.
    int32_t camera = travel != 0 ? (view - origin) * (mapSize - screen) / travel : 0;
    if (camera > maximum - screen) camera = maximum - screen;
    // Applied last, so the minimum wins when the scroll range is smaller than the screen.
    if (camera < minimum) camera = minimum;
    return camera;
}

// The rectangle's place for a camera axis (a camp no larger than the screen has no travel).
int32_t ViewFromCamera(int32_t camera, int32_t origin, int32_t edge, int32_t viewSize, int32_t mapSize, int32_t screen) {
    const int32_t travel = mapSize - screen;
    // The inverse of CameraFromView: with the same numbers, camera 1800 gives 100 + 500 * 1800 /
    // 3600 = 350. Both divisions drop fractions, so a round trip may not return the exact starting
    // value.
    return travel != 0 ? origin + (edge - origin - viewSize) * camera / travel : origin;
}

bool IsExhaustedDigSite(const TMapObject* object) {
    if (!object || object->GetType() != kObjectDigSite) return false;
    const TDigSite* site = object->As<TDigSite>();
    return site && site->HasPendingItems() == 0;
}
}  // namespace

TCampMapGeometry MakeCampMapGeometry(int32_t mapWidth, int32_t mapHeight) {
    TCampMapGeometry g;
    g.mapWidth = mapWidth;
    g.mapHeight = mapHeight;
    // Rounds down to a multiple of the scale so that a tile reduces to whole pixels. At a scale of
    // 6, a column 1003 wide becomes 1002, which is 167 on the screen.
    g.tileWidth = ((mapWidth / kCampMapColumns) / kCampMapScale) * kCampMapScale;
    g.tileHeight = ((mapHeight / kCampMapRows) / kCampMapScale) * kCampMapScale;
    g.screenTileWidth = g.tileWidth / kCampMapScale;
    g.screenTileHeight = g.tileHeight / kCampMapScale;
    // Taken from the whole map rather than the rounded tiles, so the right and bottom edges can
    // lie slightly past the last tile.
    g.right = kCampMapOriginX + mapWidth / kCampMapScale;
    g.bottom = kCampMapOriginY + mapHeight / kCampMapScale;
    return g;
}

void TCampMap::Init(int32_t mapWidth, int32_t mapHeight) {
    // Lets Init be called again for another map size; the old surfaces are detached before new
    // buffers replace theirs.
    Free();
    TMapPicture& p = g_picture;
    p.geometry = MakeCampMapGeometry(mapWidth, mapHeight);
    const TCampMapGeometry& g = p.geometry;
    // A map too small for one screen pixel per tile leaves ready at 0, and RenderTiles and GetTile
    // then do nothing.
    if (g.screenTileWidth <= 0 || g.screenTileHeight <= 0) return;
    const size_t tilePixels = static_cast<size_t>(g.tileWidth) * g.tileHeight;
    p.render.reset(new uint32_t[tilePixels]());
    p.overlay.reset(new uint32_t[tilePixels]());
    p.overlaySurface.Init(p.overlay.get(), g.tileWidth, g.tileHeight, 0, 0, nullptr);
    p.overlayList.Clear();
    p.overlayList.AddSurface(&p.overlaySurface, 0, 0, 0);
    // Every row of a reduced tile is one opaque span.
    p.lineTypes.reset(new int32_t[g.screenTileHeight]);
    p.spanStarts.reset(new int32_t[g.screenTileHeight]);
    p.spanLengths.reset(new int32_t[g.screenTileHeight]);
    for (int32_t row = 0; row < g.screenTileHeight; ++row) {
        p.lineTypes[row] = kLineSpan;
        p.spanStarts[row] = 0;
        // Span lengths are in bytes, four to a pixel: a tile 160 pixels wide has spans of 640.
        p.spanLengths[row] = g.screenTileWidth * 4;
    }
    p.rowTables.Set(p.lineTypes.get(), p.spanStarts.get(), p.spanLengths.get());
    for (int32_t i = 0; i < kCampMapTiles; ++i) {
        p.tilePixels[i].reset(new uint32_t[static_cast<size_t>(g.screenTileWidth) * g.screenTileHeight]());
        p.tiles[i].Init(p.tilePixels[i].get(), g.screenTileWidth, g.screenTileHeight, 0, 0, &p.rowTables);
    }
    p.ready = 1;
}

void TCampMap::Free() {
    TMapPicture& p = g_picture;
    p.ready = 0;
    p.overlayList.Clear();
    // Cleared ahead of the buffer it points into; the tiles and row tables below follow the same
    // order.
    p.overlaySurface.Clear();
    for (int32_t i = 0; i < kCampMapTiles; ++i) {
        p.tiles[i].Clear();
        p.tilePixels[i].reset();
    }
    p.rowTables.Clear();
    p.lineTypes.reset();
    p.spanStarts.reset();
    p.spanLengths.reset();
    p.render.reset();
    p.overlay.reset();
}

int32_t TCampMap::IsReady() { return g_picture.ready; }
const TCampMapGeometry& TCampMap::GetGeometry() { return g_picture.geometry; }

TSurface* TCampMap::GetTile(int32_t i) {
    return g_picture.ready && i >= 0 && i < kCampMapTiles ? &g_picture.tiles[i] : nullptr;
}

void TCampMap::RenderTiles(TRenderList* spots, TRenderList* campCopy, void (*afterTile)()) {
    TMapPicture& p = g_picture;
    if (!p.ready) return;
    const TCampMapGeometry& g = p.geometry;
    const size_t tilePixels = static_cast<size_t>(g.tileWidth) * g.tileHeight;
    // The overlay is already cut to one tile, so it is drawn from 0,0, while the spots and the
    // camp use rect in camp coordinates.
    const int32_t whole[4] = {0, 0, g.tileWidth, g.tileHeight};
    for (int32_t row = 0; row < kCampMapRows; ++row) {
        for (int32_t column = 0; column < kCampMapColumns; ++column) {
            // Left, top, right and bottom in camp pixels. With tiles of 960 by 600, row 1 and
            // column 2 cover 1920, 600 to 2880, 1200.
            const int32_t rect[4] = {g.tileWidth * column, g.tileHeight * row, g.tileWidth * (column + 1),
                                     g.tileHeight * (row + 1)};
            // The buffer still holds the previous tile's spots, which would otherwise show up
            // again in this one.
            memset(p.overlay.get(), 0, tilePixels * sizeof(uint32_t));
            DrawRenderList(spots, kDrawPicture, rect, p.overlay.get());
            uint32_t* overlay = p.overlay.get();
            // The marker serves only as a shape: any non-zero pixel gets the same tint, so
            // overlapping spots come out no stronger than single ones.
            for (size_t i = 0; i < tilePixels; ++i)
                if (overlay[i] != 0) overlay[i] = kSpotTint;
            // The camp goes down first, the tinted spots over it, and only then is the result
            // reduced into the tile. The tile index runs row by row, as Frame expects.
            DrawRenderList(campCopy, kDrawPicture, rect, p.render.get());
            DrawRenderList(&p.overlayList, kDrawPicture, whole, p.render.get());
            Downscale6x6(p.render.get(), g.tileWidth, g.tileHeight, p.tilePixels[row * kCampMapColumns + column].get());
            // Called between tiles; Enter passes the sound update here, so sound is still serviced
            // during the long render.
            if (afterTile) afterTile();
        }
    }
}

void TCampMapScreen::Enter(TApplication*) {
    TMapScreen& s = g_screen;
    const TCampMapGeometry& g = TCampMap::GetGeometry();
    // Forgets the press of an earlier visit, so one press at the same point cannot close the map
    // at once.
    s.lastX = -1;
    s.lastY = -1;
    // The camera's scroll limits brought to map scale; OnPointer keeps the view rectangle within
    // them.
    s.visibleLeft = TCamera::GetMinX() / kCampMapScale + kCampMapOriginX;
    s.visibleTop = TCamera::GetMinY() / kCampMapScale + kCampMapOriginY;
    s.visibleRight = TCamera::GetMaxX() / kCampMapScale + kCampMapOriginX;
    s.visibleBottom = TCamera::GetMaxY() / kCampMapScale + kCampMapOriginY;
    s.frame.Bind(1716, 1, nullptr, 0);
    s.viewRectangle.Bind(1717, 1, nullptr, 0);
    s.spotMarker.Bind(1761, 1, nullptr, 0);
    s.flag.Bind(1718, 1, nullptr, 0);
    // Saves the greyed camp that Frame restores before drawing.
    MakeCampBackdrop();
    // Must be filled before RenderTiles, which bakes the spots into the tiles. Spots added later
    // do not appear until the next Enter.
    s.spots.Clear();
    for (int32_t i = 0; i < TMapSpots::Count(); ++i) {
        const TMapSpot spot = TMapSpots::Get(i);
        s.spots.AddSprite(&s.spotMarker, spot.x, spot.y, 0);
    }
    TCampMap::RenderTiles(&s.spots, TGameScreen::GetMapCopyList(), UpdateSound);
    // Starts the rectangle where the camera stands now.
    s.viewX = ViewFromCamera(TCamera::GetX(), kCampMapOriginX, g.right, kCampMapViewWidth, TCamera::GetMapWidth(),
                             kCameraScreenWidth);
    s.viewY = ViewFromCamera(TCamera::GetY(), kCampMapOriginY, g.bottom, kCampMapViewHeight, TCamera::GetMapHeight(),
                             kCameraScreenHeight);
    s.close.Setup(TButtonDesc{1719, 1720, 1721, 1721, kNoImage, 828, 608, nullptr, nullptr, OnClose});
    const int32_t zone = TCampState::GetZone();
    if (zone >= 0 && zone < kLabelledZones) {
        s.zoneLabel.Bind(kFirstZoneLabel + zone, 1, nullptr, 0);
    } else {
        // Drops a label left from an earlier zone; Frame then finds nothing bound and draws none.
        s.zoneLabel.Release();
    }
}

void TCampMapScreen::Frame(TApplication*) {
    TMapScreen& s = g_screen;
    const TCampMapGeometry& g = TCampMap::GetGeometry();
    s.list.Clear();
    for (int32_t i = 0; i < kCampMapTiles; ++i) {
        TSurface* tile = TCampMap::GetTile(i);
        if (!tile) continue;
        s.list.BeginGroup();
        // Undoes the row-by-row index: the remainder gives the column and the quotient the row.
        s.list.AddSurface(tile, kCampMapOriginX + g.screenTileWidth * (i % kCampMapColumns),
                          kCampMapOriginY + g.screenTileHeight * (i / kCampMapColumns), 0);
        s.list.EndGroup();
    }
    // Checked anew each frame, unlike the spots, so a site that runs out while the map is open
    // gets its flag.
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* object = TMapObjects::Get(i);
        if (!IsExhaustedDigSite(object)) continue;
        const TPackedPosition at = object->GetPosition(nullptr);
        s.list.AddSprite(&s.flag, at.x / kCampMapScale + kCampMapOriginX, at.y / kCampMapScale + kCampMapOriginY, 0);
    }
    if (s.zoneLabel.IsBound()) s.list.AddSprite(&s.zoneLabel, 207, 45, 0);
    s.list.AddSprite(&s.frame, 0, 0, 0);
    s.close.Draw(&s.list);
    s.list.AddSprite(&s.viewRectangle, s.viewX, s.viewY, 0);
    s.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("MapLegend.Spot")), 83, 227, kFontMain14Black, 0, 0);
    s.list.AddText(TLocalization::GetGlyphs(TLocalization::FindKey("MapLegend.Flag")), 83, 298, kFontMain14Black, 0, 0);
    TCursors::Apply();
    // Has to come before the list is drawn, since restoring replaces the frame's contents.
    TVideo::RestoreFrame();
    DrawRenderList(&s.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TCampMapScreen::Leave(TApplication*) {
    TMapScreen& s = g_screen;
    s.zoneLabel.Release();
    s.frame.Release();
    s.viewRectangle.Release();
    s.close.ReleaseSprite();
}

void TCampMapScreen::HandleMouse(const TMouseState& mouse) { g_screen.close.HandleMouse(mouse); }

void TCampMapScreen::OnPointer(TApplication* application, int32_t x, int32_t y, int32_t firstPress) {
    TMapScreen& s = g_screen;
    const TCampMapGeometry& g = TCampMap::GetGeometry();
    // A press on the close button is left to HandleMouse and must not move the camera.
    if (s.close.HitTestPoint(x, y)) return;
    // Centres the rectangle on the pointer; the limits below then push it back inside.
    s.viewX = x - kCampMapViewWidth / 2;
    s.viewY = y - kCampMapViewHeight / 2;
    if (s.viewX < s.visibleLeft) s.viewX = s.visibleLeft;
    if (s.viewY < s.visibleTop) s.viewY = s.visibleTop;
    // Keeps the far edge strictly inside the limit. With a limit of 700 and a width of 100, a
    // pointer at 650 gives 600, which is moved to 599.
    if (s.viewX + kCampMapViewWidth >= s.visibleRight) s.viewX = s.visibleRight - kCampMapViewWidth - 1;
    if (s.viewY + kCampMapViewHeight >= s.visibleBottom) s.viewY = s.visibleBottom - kCampMapViewHeight - 1;
    TCamera::SetX(CameraFromView(s.viewX, kCampMapOriginX, g.right, kCampMapViewWidth, TCamera::GetMapWidth(),
                                 kCameraScreenWidth, TCamera::GetMinX(), TCamera::GetMaxX()));
    TCamera::SetY(CameraFromView(s.viewY, kCampMapOriginY, g.bottom, kCampMapViewHeight, TCamera::GetMapHeight(),
                                 kCameraScreenHeight, TCamera::GetMinY(), TCamera::GetMaxY()));
    // A held pointer goes on moving the camera above, but only a new press can count towards
    // closing the map.
    if (!firstPress) return;
    // A second press on exactly the same pixel returns to the camp, at the camera just set. A
    // press elsewhere on the map replaces the remembered point; one outside the map leaves it
    // unchanged.
    if (x == s.lastX && y == s.lastY) {
        application->SetNextState(StateGame);
    } else if (x >= kCampMapOriginX && x < g.right && y >= kCampMapOriginY && y < g.bottom) {
        s.lastX = x;
        s.lastY = y;
    }
}

int32_t TCampMapScreen::GetViewX() { return g_screen.viewX; }
int32_t TCampMapScreen::GetViewY() { return g_screen.viewY; }
int32_t TCampMapScreen::GetLastPressedX() { return g_screen.lastX; }
int32_t TCampMapScreen::GetLastPressedY() { return g_screen.lastY; }
TButton* TCampMapScreen::GetCloseButton() { return &g_screen.close; }
TRenderList* TCampMapScreen::GetRenderList() { return &g_screen.list; }
TRenderList* TCampMapScreen::GetSpotList() { return &g_screen.spots; }

// Uses the same test as Frame, so the count agrees with the flags it draws.
int32_t TCampMapScreen::CountFlags() {
    int32_t flags = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) flags += IsExhaustedDigSite(TMapObjects::Get(i)) ? 1 : 0;
    return flags;
}
