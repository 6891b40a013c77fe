#pragma once
// Fixed scenery of the camp picture (water, vegetation, ruins) at fixed map points: 23 sprites
// bound when the game screen builds its scene, ticked every frame and drawn in three layers
// (back, sorted with the buildings, front). 22 pictures are shown only while the open zone is in
// a range of their own, so the camp changes as it opens up; the extra picture is shown while the
// scripts switch it on. Module statics; nothing is saved. Main thread only.
#include <cstdint>

class TRenderList;

constexpr int32_t kSceneryCount = 23;
constexpr int32_t kSceneryExtraAnimation = 874;

enum TSceneryLayer : int32_t { kSceneryBack = 0, kScenerySorted = 1, kSceneryFront = 2 };

// When a picture is drawn, by the current zone z (signed; the none of a camp without a zone
// counts as above every bound).
enum TSceneryWhen : int32_t {
    kZoneBelow,      // z < bound
    kZoneEqual,      // z == bound
    kZoneAbove,      // z > bound
    kZoneAtLeast,    // z >= bound
    kZoneAtMost,     // z <= bound
    kZoneAlways,
    kSceneryExtra,   // while the extra flag is 1
};

struct TSceneryRow {
    int32_t layer;      // TSceneryLayer
    int32_t animation;
    int32_t x, y;       // map point
    int32_t when;       // TSceneryWhen
    int32_t bound;      // zone index the condition compares with
};
extern const TSceneryRow kSceneryRows[kSceneryCount];

// Whether row's picture is drawn while zone is the open one and the extra flag is extra.
bool IsSceneryShown(const TSceneryRow& row, int32_t zone, int32_t extra);

class TCampScenery {
public:
    // Binds the 23 sprites from frame 0; extra flag 0.
    static void Init();
    // Ticks all 23, the hidden ones too.
    static void Update();
    // The shown pictures of one layer, in table order, at their points with flags 0.
    static void DrawBack(TRenderList* list);
    static void DrawSorted(TRenderList* list);
    static void DrawFront(TRenderList* list);
    // Releases the sprites; extra flag 0.
    static void Clear();
    static void ShowExtra();
    static void HideExtra();
    static int32_t IsExtraShown();
};
