#pragma once
// The two work tables that found items pass through: a brushing table (map-object type 1) and an
// analyzing table (type 0), twins that differ in their skill and in where a finished item goes.
// Each keeps a queue of up to 128 items in arrival order, a worker and the queue index of the
// item being worked; its two states (0 idle, 1 working) change only through its start and stop
// operations. The tents own most of them (sim/SkillTents.h).
//
// These records carry the fields, the spot node, the flags and the save sections; the work
// (queues, choosing, the work tick, passing the queue on) belongs to the tables' module.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;

constexpr int32_t kTableQueueCapacity = 128;

enum TWorkTableState : int32_t { kTableIdle = 0, kTableWorking = 1 };

template <class TTable>
struct TWorkTable : TMachineRecord<TTable, 2> {
    int32_t slotIndex;
    TOneSpotNode spot;
    int32_t worker = kNone;                  // character slot of the worker
    int32_t queue[kTableQueueCapacity] = {};  // item ids in arrival order
    int32_t queueLength = 0;
    int32_t currentIndex = kNone;            // queue index of the item being worked
    int32_t enabled = 1;
    int32_t closed = 0;

    explicit TWorkTable(int32_t slot) : TMachineRecord<TTable, 2>(kTableIdle), slotIndex(slot) {}

    int32_t GetNode() const { return spot.node; }
    // Stores the node and gives it the owner mark (the table's AddNode).
    void SetNode(int32_t node);
    int32_t GetFreeNode() const { return spot.FirstFree(); }
    int32_t GetItemCount() const { return queueLength; }
    int32_t GetItem(int32_t i) const { return i >= 0 && i < queueLength ? queue[i] : kNone; }
    int32_t FirstItem() const { return queueLength > 0 ? queue[0] : kNone; }

    // Version 1: slot, states, ticks, worker, the queue, current index, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

struct TBrushingTable : TWorkTable<TBrushingTable> {
    static const TStateHooks<TBrushingTable> kStates[2];
    static constexpr int32_t kSkill = 2;
    explicit TBrushingTable(int32_t slot = kNone) : TWorkTable(slot) {}
};

struct TAnalyzingTable : TWorkTable<TAnalyzingTable> {
    static const TStateHooks<TAnalyzingTable> kStates[2];
    static constexpr int32_t kSkill = 3;
    explicit TAnalyzingTable(int32_t slot = kNone) : TWorkTable(slot) {}
};
