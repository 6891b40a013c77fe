/*
 * Two linear scans link the map to the walk graph: one turns a point into a node, the other a node
 * into a map-object slot. Both answer kNone on failure, and the second accepts kNone, so their
 * results can be chained unchecked.
 */
#include "sim/CharacterQueries.h"

#include "core/None.h"
#include "map/NodeStates.h"
#include "map/WayGraph.h"
#include "sim/MapObjects.h"

int32_t NearestOpenNode(TPackedPosition point) {
    const int32_t graph = 0;
    const int32_t count = static_cast<int32_t>(TWayGraph::GetNodeCount(graph));
    int32_t best = kNone;
    int64_t bestD = 0;
    for (int32_t n = 0; n < count; ++n) {
        if (TNodeStates::GetState(n) == kNodeBlocked) continue;
        const TPackedPosition* p = TWayGraph::GetNodePoint(graph, n);
        // Widening before the subtraction keeps the squares in 64 bits, so far corners of a map
        // cannot overflow.
        const int64_t dx = static_cast<int64_t>(p->x) - point.x, dy = static_cast<int64_t>(p->y) - point.y;
        const int64_t d = dx * dx + dy * dy;
        if (best == kNone || d < bestD) {
            best = n;
            bestD = d;
        }
    }
    return best;
}

int32_t MapObjectAtNode(int32_t node) {
    if (node == kNone) return kNone;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (o->GetType() == kObjectPickupSpot) continue;
        for (int32_t k = 0; k < o->GetNodeCount(); ++k) {
            if (o->GetNode(k) == node) return i;
        }
    }
    return kNone;
}
