/*
 * Turns characters' looks around into a list of map spots. Update hands the position and squared
 * view radii of each character that has looked around to LookAround, which scans the dig sites and
 * calls Add when little is left. All TMapSpots methods share one fixed array, whose filled part
 * Save writes and Load replaces.
 */
#include "ui/MapSpots.h"

#include <vector>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/WayGraph.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"

namespace {

// Only entries below count are valid: emptying the list resets count alone and leaves old
// coordinates behind it.
struct TSpots {
    int32_t count = 0;
    TMapSpot spots[kMaxMapSpots];
};

TSpots g_spots;
// Set at the first dropped spot and never cleared, not even by Reset, so a full list logs one line
// per run.
bool g_loggedFull = false;

// Ellipse test, border included: with rx2 = 400 and ry2 = 100, a point 10 across and 5 down gives
// 25/100 + 100/400 = 0.5 and is in view.
bool InView(int32_t px, int32_t py, int32_t rx2, int32_t ry2, int32_t x, int32_t y) {
    // A view without extent sees nothing (and divides by nothing).
    if (rx2 <= 0 || ry2 <= 0) return false;
    // Doubles keep the differences and squares from overflowing and the quotients from being cut
    // to whole numbers.
    const double dx = static_cast<double>(px) - x, dy = static_cast<double>(py) - y;
    return dy * dy / ry2 + dx * dx / rx2 <= 1.0;
}

}  // namespace

int32_t ScanDigSitesInView(int32_t px, int32_t py, int32_t rx2, int32_t ry2) {
    int32_t sum = 0;
    const int32_t count = TMapObjects::Count();
    for (int32_t slot = 0; slot < count; ++slot) {
        const TMapObject* object = TMapObjects::Get(slot);
        if (!object || object->GetType() != kObjectDigSite) continue;
        const TDigSite* site = object->As<TDigSite>();
        const TPackedPosition position = object->GetPosition(nullptr);
        if (!site || !InView(px, py, rx2, ry2, position.x, position.y)) continue;
        for (int32_t i = 0; i < site->GetNodeCount(); ++i) {
            const TPackedPosition* p = TWayGraph::GetNodePoint(0, site->GetNode(i));
            if (!p || !InView(px, py, rx2, ry2, p->x, p->y)) continue;
            int32_t n = 0;
            for (int32_t e = 0; e < site->GetEntryCount(); ++e)
                if (site->GetEntryItem(e) != kNone) ++n;
            // Ends the whole scan and discards the sum so far; an undiscovered site without items
            // passes and adds 0.
            if (n > 0 && !site->IsDiscovered()) return kNone;
            sum += n;
            // One visible node is enough; going on would add the site's items again for each
            // further node in view.
            break;
        }
    }
    return sum;
}

void TMapSpots::Reset() { g_spots.count = 0; }
void TMapSpots::Clear() { g_spots.count = 0; }

void TMapSpots::Add(int32_t x, int32_t y) {
    if (g_spots.count >= kMaxMapSpots) {
        if (!g_loggedFull) WriteLog("The camp map holds %d spots; further spots are dropped", kMaxMapSpots);
        g_loggedFull = true;
        return;
    }
    g_spots.spots[g_spots.count].x = x;
    g_spots.spots[g_spots.count].y = y;
    ++g_spots.count;
}

int32_t TMapSpots::Count() { return g_spots.count; }

TMapSpot TMapSpots::Get(int32_t i) { return i >= 0 && i < g_spots.count ? g_spots.spots[i] : TMapSpot(); }

void TMapSpots::LookAround(int32_t px, int32_t py, int32_t rx2, int32_t ry2) {
    const int32_t found = ScanDigSitesInView(px, py, rx2, ry2);
    if (found == 0 || found == 1) Add(px, py);
}

void TMapSpots::Update() {
    const int32_t count = TCharacters::Count();
    for (int32_t i = 0; i < count; ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (!c || !c->HasLookedAround()) continue;
        const TPackedPosition p = c->GetScreenPos();
        LookAround(p.x, p.y, c->GetViewRadiusXSq(), c->GetViewRadiusYSq());
    }
}

void TMapSpots::Save(TSaveArchive* archive) {
    archive->WriteInt(kMapSpotsSaveVersion);
    archive->WriteInt(g_spots.count);
    for (int32_t i = 0; i < g_spots.count; ++i) {
        archive->WriteInt(g_spots.spots[i].x);
        archive->WriteInt(g_spots.spots[i].y);
    }
}

void TMapSpots::Load(TSaveArchive* archive) {
    archive->SkipInt(kMapSpotsSaveVersion);
    int32_t count = 0;
    archive->ReadInt(&count);
    if (count < 0 || count > kMaxMapSpots) {
        archive->MarkDamaged("map spots count", count);
        return;
    }
    std::vector<TMapSpot> read(static_cast<size_t>(count));
    for (TMapSpot& s : read) {
        archive->ReadInt(&s.x);
        archive->ReadInt(&s.y);
    }
    // The spots went into a temporary, so an archive that ran out leaves the current list
    // untouched.
    if (archive->IsOverrun()) return;
    g_spots.count = count;
    for (int32_t i = 0; i < count; ++i) g_spots.spots[i] = read[static_cast<size_t>(i)];
}
