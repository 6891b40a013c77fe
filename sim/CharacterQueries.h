#pragma once
// Queries on the camp that the characters' deciders and the dog ask, and the actions that put
// them on their way. Free functions over the pools; they change nothing unless they say so.
#include <cstdint>

#include "map/PackedPosition.h"

// The walk node not blocked (state 2) with the smallest squared distance to the point, the first
// on ties; none when every node is blocked.
int32_t NearestOpenNode(TPackedPosition point);
// The first map object in slot order one of whose spot nodes is the node (a table's node, a dig
// site's, dining table's or cycling prop's spot nodes, a single spot's, cooking station's, plain
// spot's or flower bed's node; pickup spots have none); none when no object has it.
int32_t MapObjectAtNode(int32_t node);
