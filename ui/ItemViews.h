#pragma once
// The finds' pictures and the read-only lookups from item and collection numbers to their
// texts and pictures. One view per item (97) picks the item's picture by its id and location
// kind (a find lying at a dig site, queued at a brushing or an analyzing table), drawn only
// while the item is marked for drawing (its analysed flag), and tells the pointer which item it
// is over. No save section: Init when the game screen builds its scene, Clear at the teardown.
// The lookups are read by the panels, the journal, the notices and the hints. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"

class TRenderList;

constexpr int32_t kMaxItemViews = 97;
constexpr int32_t kItemViewKinds = 7;       // location kinds 0..6
constexpr int32_t kCollectionLookups = 13;  // collections 0..12

// The picture of an item 0..96 at a location kind 0..6; kNone where it has none and outside.
int32_t GetItemPicture(int32_t item, int32_t kind);
// 1 for the location kinds whose items the late item pass draws (none is).
int32_t IsLateDrawnItemKind(int32_t kind);

// Text id of the item's name (kNone outside 0..96).
int32_t GetItemNameTextId(int32_t item);
// The carried-item status icon.
int32_t GetItemCarriedIcon(int32_t item);
int32_t GetItemJournalPicture(int32_t item);
int32_t GetCollectionNameTextId(int32_t collection);
int32_t GetCollectionMessageTextId(int32_t collection);
int32_t GetCollectionImage(int32_t collection);

struct TItemView {
    TSprite sprite;
    int32_t item = kNone;    // item index, kNone when detached

    void Update();
    // 0 on a hit, 1 on a miss: a pixel whose colour part is 2 or more, of a drawn item.
    int32_t HitTest(int32_t x, int32_t y);
};

class TItemViews {
public:
    // Every view detached, then view i attached to item i below the item count.
    static void Init();
    static void Update();
    static int32_t HitTest(int32_t x, int32_t y);
    // Each view with a picture whose item is marked for drawing, at the item's position, flags 0.
    static void Draw(TRenderList* list);
    // The same for the late-drawn kinds only (none).
    static void DrawLate(TRenderList* list);
    static void Clear();

    static int32_t GetCount();
    static TItemView* Get(int32_t i);
};
