/*
 * Keeps a reference-counted list of markers and draws one shared sprite at each marker's current
 * point. Add and Remove look entries up through Find, while Draw asks GetPoint where each marked
 * thing stands now, so no position is stored except for bare points, whose key is the position.
 * Init must bind the sprite before Tick and Draw use it, and Release lets it go.
 */
#include "ui/Markers.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/Walkers.h"
#include "ui/MarkerTables.h"

namespace {

// Entries 0..count-1 are in use without gaps; their order is not kept, because Remove moves the
// last one.
struct TMarkersState {
    TMarker entries[kMaxMarkers];
    int32_t count = 0;
};

TMarkersState g_markers;
TSprite g_sprite;

// The same triple has to be passed to Add and Remove; a different tag alone makes a different
// marker.
int32_t Find(int32_t kind, int32_t key, int32_t tag) {
    for (int32_t i = 0; i < g_markers.count; ++i) {
        const TMarker& m = g_markers.entries[i];
        if (m.kind == kind && m.key == key && m.tag == tag) return i;
    }
    return kNone;
}

// The packed point's halves swapped: x high, y low.
int32_t SwapHalves(uint32_t point) { return static_cast<int32_t>((point << 16) | (point >> 16)); }

// Points are worked in signed 16 bits, as map points are stored.
void Put(TPackedPosition p, int32_t dx, int32_t dy, int32_t* x, int32_t* y) {
    *x = static_cast<int16_t>(p.x + dx);
    *y = static_cast<int16_t>(p.y + dy);
}

bool PutPoint(TMapPoint p, int32_t* x, int32_t* y) {
    if (p.IsNone()) return false;
    *x = static_cast<int16_t>(p.x);
    *y = static_cast<int16_t>(p.y);
    return true;
}

}  // namespace

void TMarkers::Init() {
    g_sprite.Bind(kMarkerAnimation, 0, nullptr, 0);
    g_markers.count = 0;
}

// The lookup comes before the capacity check, so a marker already listed gains references even
// when the list is full.
void TMarkers::Add(int32_t kind, int32_t key, int32_t tag) {
    const int32_t i = Find(kind, key, tag);
    if (i != kNone) {
        ++g_markers.entries[i].references;
        return;
    }
    if (g_markers.count == kMaxMarkers) {
        WriteLog("Marker %d/%d/%d dropped: %d markers are shown already", kind, key, tag, kMaxMarkers);
        return;
    }
    // The fields are filled in declaration order, tag before key, unlike the parameter order of
    // this method.
    g_markers.entries[g_markers.count++] = TMarker{kind, tag, key, 1};
}

// After two Adds of one triple, the first Remove leaves 1 reference and the marker stays; the
// second reaches 0 and takes it out.
void TMarkers::Remove(int32_t kind, int32_t key, int32_t tag) {
    const int32_t i = Find(kind, key, tag);
    if (i == kNone) return;
    if (--g_markers.entries[i].references > 0) return;
    // With 5 entries, removing index 1 moves entry 4 there and leaves count 4. Removing the last
    // entry copies it onto itself, and the next line clears it.
    g_markers.entries[i] = g_markers.entries[--g_markers.count];
    g_markers.entries[g_markers.count] = TMarker();
}

// Point 0x00640032 (x 50, y 100) becomes key 0x00320064, which GetPoint splits into x 50 and y
// 100. RemoveAtPoint must swap the same way or Find would miss the entry.
void TMarkers::AddAtPoint(uint32_t point, int32_t tag) { Add(kMarkPoint, SwapHalves(point), tag); }
void TMarkers::RemoveAtPoint(uint32_t point, int32_t tag) { Remove(kMarkPoint, SwapHalves(point), tag); }

void TMarkers::Tick() { g_sprite.Tick(); }

bool TMarkers::GetPoint(const TMarker& m, int32_t* x, int32_t* y) {
    // Tested before the kind, so the lookups below never receive kNone as an index.
    if (m.key == kNone) return false;
    switch (m.kind) {
        case kMarkItem: {
            const TItem* item = TItems::Get(m.key);
            if (!item || item->GetId() == kNone) return false;
            Put(item->GetPosition(nullptr), 0, 0, x, y);
            return true;
        }
        case kMarkWalker: {
            const TWalker* walker = m.key < TWalkers::Count() ? TWalkers::Get(m.key) : nullptr;
            if (!walker || walker->GetId() == kNone) return false;
            Put(walker->GetScreenPos(), 0, -30, x, y);
            return true;
        }
        case kMarkCharacter: {
            const TCharacter* c = m.key < TCharacters::Count() ? TCharacters::Get(m.key) : nullptr;
            if (!c || c->GetId() == kNone) return false;
            // The shift is fixed whatever the character does: one at (400, 300) is marked at (407,
            // 174).
            Put(c->GetScreenPos(), 7, -126, x, y);
            return true;
        }
        case kMarkBuilding: return PutPoint(GetBuildingMarkerPoint(m.key), x, y);
        case kMarkMapObject: return PutPoint(GetMapObjectMarkerPoint(m.key), x, y);
        case kMarkPoint:
            *x = static_cast<int16_t>(static_cast<uint32_t>(m.key) >> 16);
            *y = static_cast<int16_t>(m.key & 0xFFFF);
            return true;
        default:
            *x = 0;
            *y = 0;
            return true;
    }
}

void TMarkers::Draw(TRenderList* list) {
    list->BeginGroup();
    for (int32_t i = 0; i < g_markers.count; ++i) {
        int32_t x = 0, y = 0;
        if (GetPoint(g_markers.entries[i], &x, &y)) list->AddSprite(&g_sprite, x, y, 0);
    }
    list->EndGroup();
}

void TMarkers::Release() { g_sprite.Release(); }

int32_t TMarkers::Count() { return g_markers.count; }
// The pointer leads into the live list, so after a Remove or Load it may show another marker;
// don't keep it.
const TMarker* TMarkers::Get(int32_t i) { return i >= 0 && i < g_markers.count ? &g_markers.entries[i] : nullptr; }

void TMarkers::Save(TSaveArchive* archive) {
    archive->WriteInt(kMarkersSaveVersion);
    archive->WriteInt(g_markers.count);
    for (int32_t i = 0; i < g_markers.count; ++i) {
        const TMarker& m = g_markers.entries[i];
        // Load reads the four fields in this same order, so a change here needs the same change
        // there.
        archive->WriteInt(m.kind);
        archive->WriteInt(m.tag);
        archive->WriteInt(m.key);
        archive->WriteInt(m.references);
    }
}

void TMarkers::Load(TSaveArchive* archive) {
    int32_t count = 0;
    archive->SkipInt(kMarkersSaveVersion);
    archive->ReadInt(&count);
    if (count < 0 || count > kMaxMarkers) {
        archive->MarkDamaged("markers count", count);
        return;
    }
    // Filled apart from the live list and copied over whole, which also resets the entries beyond
    // count to their defaults.
    TMarkersState loaded;
    for (int32_t i = 0; i < count; ++i) {
        TMarker& m = loaded.entries[i];
        archive->ReadInt(&m.kind);
        archive->ReadInt(&m.tag);
        archive->ReadInt(&m.key);
        archive->ReadInt(&m.references);
    }
    loaded.count = count;
    g_markers = loaded;
}
