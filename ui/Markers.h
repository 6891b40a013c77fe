#pragma once
// Pointing markers over what the storyline wants the player to notice: an item, a walker, a
// character, a building, a map object or a bare map point. One shared animated sprite is drawn
// at each marker's point, computed at every draw so that it follows what it marks. The script
// actions that mark and unmark count references per (kind, key, tag): a marker goes only when
// every placement of it is removed, and different tags keep different actions' markers apart.
//
// Module statics: the list (kMaxMarkers entries) is emptied at the scene start, the sprite
// released at the scene's teardown; the game screen ticks it and draws the markers into its
// world list while no fade runs; saved with the game. Main thread only.
#include <cstdint>

#include "core/None.h"

class TRenderList;
class TSaveArchive;

constexpr int32_t kMaxMarkers = 75;
constexpr int32_t kMarkerAnimation = 2061;
constexpr int32_t kMarkersSaveVersion = 1;

enum TMarkerKind : int32_t {
    kMarkItem = 0,        // item index
    kMarkWalker = 1,      // walker index
    kMarkCharacter = 2,   // character slot
    kMarkBuilding = 3,    // building slot
    kMarkMapObject = 4,   // map-object slot
    kMarkPoint = 5,       // a map point, x in the high and y in the low 16 bits
};

struct TMarker {
    int32_t kind = kNone;
    int32_t tag = 0;
    int32_t key = kNone;
    int32_t references = 0;
};

class TMarkers {
public:
    // Scene start: the sprite bound, no markers.
    static void Init();
    // One more reference of the (kind, key, tag) marker, a new entry for a new one; a new one
    // beyond kMaxMarkers is dropped (with a log line).
    static void Add(int32_t kind, int32_t key, int32_t tag);
    // One reference less of the first matching entry; at none the last entry takes its place.
    static void Remove(int32_t kind, int32_t key, int32_t tag);
    // A marker at the packed map point (x low, y high).
    static void AddAtPoint(uint32_t point, int32_t tag);
    static void RemoveAtPoint(uint32_t point, int32_t tag);
    static void Tick();
    // In one depth-sorted group, the sprite at every marker's point. A marker whose key is none
    // or names nothing in play has no point and is passed over.
    static void Draw(TRenderList* list);
    static void Release();

    // The point a marker stands at, in map pixels; false when it has none.
    static bool GetPoint(const TMarker& marker, int32_t* x, int32_t* y);
    static int32_t Count();
    static const TMarker* Get(int32_t i);

    // Version 1, the count, then kind, tag, key and references of each entry. A count outside
    // 0..75 marks the archive damaged and keeps the list as it was.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
