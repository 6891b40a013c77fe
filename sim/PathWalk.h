#pragma once
// Walking a path of the walk graph, as the characters and the camp dog do it: the path a search
// found turned into points {x, y, node} (the start node, then every node of the path, each at its
// map point), the direction a walk starts in, and one tick's step along the points. Each walker
// keeps its own path, position and flags; these only move them. Single precision throughout.
#include <cmath>
#include <cstdint>

#include "core/SaveArchive.h"
#include "map/PackedPosition.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"

// The unit vector from a to b; false, and nothing written, when they are the same point.
bool UnitVector(const TFloatPoint& a, const TFloatPoint& b, TFloatPoint* out);

// The point 100 pixels ahead of a walker along its direction: the integer part of each coordinate
// plus direction x 100, in single precision, truncated to int16.
TFloatPoint LookAheadPoint(const TFloatPoint& position, const TFloatPoint& direction);

// The record's start node, then its nodes, at most `capacity` points (at least the start); the
// number of points written.
template <class TPoint>
int32_t FillPathPoints(TPoint* path, int32_t capacity, const TPathRecord& record) {
    int32_t n = record.length + 1;
    if (n > capacity) n = capacity;
    if (n < 1) n = 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t node = i == 0 ? record.start : record.nodes[i - 1];
        const TPackedPosition* p = TWayGraph::GetNodePoint(0, node);
        path[i].node = node;
        path[i].x = p ? p->x : 0.0f;
        path[i].y = p ? p->y : 0.0f;
    }
    return n;
}

// Toward the first point that differs from the position; straight down, (0, 1), when none does.
template <class TPoint>
TFloatPoint FirstWalkDirection(const TFloatPoint& position, const TPoint* path, int32_t length) {
    TFloatPoint direction(0.0f, 1.0f);
    for (int32_t i = 0; i < length; ++i) {
        if (UnitVector(position, TFloatPoint(path[i].x, path[i].y), &direction)) break;
    }
    return direction;
}

// The path as the saves hold it: the point count, then node, x, y a point.
template <class TPoint>
void WritePathPoints(TSaveArchive* archive, const TPoint* path, int32_t length) {
    archive->WriteInt(length);
    for (int32_t i = 0; i < length; ++i) {
        archive->WriteInt(path[i].node);
        archive->WriteFloat(path[i].x);
        archive->WriteFloat(path[i].y);
    }
}

// What one step moves: the walker's position, direction and look-ahead point, its path index,
// walking flag and node, and a flag it clears whenever it reaches a point.
struct TWalkStep {
    TFloatPoint& position;
    TFloatPoint& direction;
    TFloatPoint& lookAhead;
    int32_t& pathIndex;
    int32_t& walking;
    int32_t& node;
    int32_t& reachedFlag;
};

// One tick's step of `budget` pixels: points within the budget are reached (the position jumps
// to each, the budget shrinks by the distance, the direction turns to the next point and the
// node becomes the node walked to) until the budget falls short of the next point, which it then
// moves toward (a direction that points away from it is turned toward it first). Under way, the look-ahead point follows; at the last point the walk ends there and
// the node is the last point's. A leg of length 0 keeps the direction it had.
template <class TPoint>
void StepAlongPath(const TPoint* path, int32_t length, float budget, TWalkStep s) {
    int32_t i = s.pathIndex;
    while (i >= 0 && i < length) {
        const TFloatPoint p(path[i].x, path[i].y);
        const float dx = p.x - s.position.x;
        const float dy = p.y - s.position.y;
        const float d2 = dx * dx + dy * dy;
        if (d2 > budget * budget) {
            // A walker whose direction no longer heads for the point (it was set down elsewhere
            // after its walk began) turns toward it; otherwise it would walk off the map.
            if (s.direction.x * dx + s.direction.y * dy <= 0.0f) UnitVector(s.position, p, &s.direction);
            s.position.x = s.position.x + s.direction.x * budget;
            s.position.y = s.position.y + s.direction.y * budget;
            break;
        }
        s.position = p;
        s.reachedFlag = 0;
        budget = budget - std::sqrt(d2);
        s.pathIndex = ++i;
        if (i == length) break;
        UnitVector(p, TFloatPoint(path[i].x, path[i].y), &s.direction);
        s.node = path[i].node;
    }
    if (i >= 0 && i < length) {
        s.lookAhead = LookAheadPoint(s.position, s.direction);
    } else {
        s.walking = 0;
        if (length > 0) s.node = path[length - 1].node;
    }
}
