/*
 * Chooses which fixed camp pictures to draw from one table of map points and zone conditions. Init
 * binds one sprite per row, so a row and its sprite share an index; Update advances them, and the
 * three draw calls filter the table by layer and by IsSceneryShown. The zone is read again at each
 * draw, so a newly opened zone changes the picture without rebinding.
 */
#include "ui/CampScenery.h"

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "sim/CampState.h"

// Table order is draw order within a layer. Rows that share a point hand over by zone: at (1243,
// 1460) zone 2 shows 873, zone 3 shows 872, zone 4 and up show 871, and below 2 nothing stands
// there. When changing a bound, change its partner too, or two pictures overlap or the point goes
// empty.
const TSceneryRow kSceneryRows[kSceneryCount] = {
    {kSceneryBack, 881, 634, 1065, kZoneBelow, 5},
    {kSceneryBack, 882, 634, 1065, kZoneEqual, 5},
    {kSceneryBack, 883, 634, 1065, kZoneAbove, 5},
    {kScenerySorted, 873, 1243, 1460, kZoneEqual, 2},
    {kScenerySorted, 872, 1243, 1460, kZoneEqual, 3},
    {kScenerySorted, 871, 1243, 1460, kZoneAtLeast, 4},
    {kScenerySorted, 212, 1899, 1624, kZoneAtLeast, 4},
    {kScenerySorted, 211, 1290, 2332, kZoneBelow, 2},
    {kScenerySorted, 216, 754, 1635, kZoneBelow, 3},
    {kScenerySorted, 213, 1899, 1624, kZoneBelow, 4},
    {kScenerySorted, 214, 2704, 1946, kZoneBelow, 4},
    {kScenerySorted, 215, 1139, 926, kZoneBelow, 6},
    {kScenerySorted, 210, 1382, 577, kZoneBelow, 7},
    {kSceneryFront, 1270, 1278, 2460, kZoneAtLeast, 1},
    {kSceneryFront, 1277, 2283, 1692, kZoneAtMost, 1},
    {kSceneryFront, 1278, 2283, 1692, kZoneAtLeast, 2},
    {kSceneryFront, 1271, 1562, 592, kZoneAtLeast, 8},
    {kSceneryFront, 1272, 1189, 1684, kZoneAlways, 0},
    {kSceneryFront, 1273, 2954, 1024, kZoneAlways, 0},
    {kSceneryFront, 1274, 2542, 1427, kZoneAlways, 0},
    {kSceneryFront, 1275, 1387, 2066, kZoneAlways, 0},
    {kSceneryFront, 1276, 1959, 2692, kZoneAlways, 0},
    {kSceneryFront, kSceneryExtraAnimation, 1242, 1423, kSceneryExtra, 0},
};

namespace {

struct TScenery {
    // Parallel to kSceneryRows: sprite i carries the animation of row i.
    TSprite sprites[kSceneryCount];
    int32_t extra = 0;
};

TScenery g_scenery;

void DrawLayer(TRenderList* list, int32_t layer) {
    const int32_t zone = TCampState::GetZone();
    for (int32_t i = 0; i < kSceneryCount; ++i) {
        const TSceneryRow& row = kSceneryRows[i];
        if (row.layer == layer && IsSceneryShown(row, zone, g_scenery.extra))
            list->AddSprite(&g_scenery.sprites[i], row.x, row.y, 0);
    }
}

}  // namespace

bool IsSceneryShown(const TSceneryRow& row, int32_t zone, int32_t extra) {
    switch (row.when) {
        case kZoneBelow: return zone < row.bound;
        case kZoneEqual: return zone == row.bound;
        case kZoneAbove: return zone > row.bound;
        case kZoneAtLeast: return zone >= row.bound;
        case kZoneAtMost: return zone <= row.bound;
        case kZoneAlways: return true;
        case kSceneryExtra: return extra == 1;
        // A row with an unknown condition is never drawn.
        default: return false;
    }
}

void TCampScenery::Init() {
    for (int32_t i = 0; i < kSceneryCount; ++i) g_scenery.sprites[i].Bind(kSceneryRows[i].animation, 0, nullptr, 0);
    g_scenery.extra = 0;
}

void TCampScenery::Update() {
    for (TSprite& s : g_scenery.sprites) s.Tick();
}

void TCampScenery::DrawBack(TRenderList* list) { DrawLayer(list, kSceneryBack); }
void TCampScenery::DrawSorted(TRenderList* list) { DrawLayer(list, kScenerySorted); }
void TCampScenery::DrawFront(TRenderList* list) { DrawLayer(list, kSceneryFront); }

void TCampScenery::Clear() {
    for (TSprite& s : g_scenery.sprites) s.Release();
    g_scenery.extra = 0;
}

void TCampScenery::ShowExtra() { g_scenery.extra = 1; }
void TCampScenery::HideExtra() { g_scenery.extra = 0; }
int32_t TCampScenery::IsExtraShown() { return g_scenery.extra; }
