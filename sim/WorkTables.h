#pragma once
// The two work tables that found items pass through: a brushing table (map-object type 1) and an
// analyzing table (type 0), twins that differ in their skill and in where a finished item goes.
// Each keeps a queue of up to 128 items in arrival order, a worker and the queue index of the
// item being worked; its two states (0 idle, 1 working) change only through its start and stop
// operations, and only the working state's update does anything (the work tick). A finished
// brushed item goes on to the least busy enabled analyzing table; a finished analysed item is
// stored. The tents own most of the tables (sim/SkillTents.h) and keep their queues even; a
// table disabled with items passes them on to the enabled tables of its type.
//
// Only the head of a queue is drawn: whenever an item becomes the head its drawn flag
// (TItem::SetAnalysed) is set, and an item added behind others gets 0.
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"

class TSaveArchive;
struct TCharacter;

constexpr int32_t kTableQueueCapacity = 128;
constexpr int32_t kTableFactorCount = 11;

enum TWorkTableState : int32_t { kTableIdle = 0, kTableWorking = 1 };

// Work-rate factors by the worker's level minus the item's group (0..10): the stored
// single-precision values are the rates.
extern const float kBrushingFactors[kTableFactorCount];
extern const float kAnalysisFactors[kTableFactorCount];

// The level a character works a table of `skill` (2 brushing, 3 analyzing) at: its second
// skill's level when that skill is of this kind (hidden or not), else its first skill's when
// that one is, else none, which lets every item qualify.
int32_t GetTableWorkLevel(const TCharacter& character, int32_t skill);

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
    int32_t GetWorker() const { return worker; }
    int32_t GetCurrentIndex() const { return currentIndex; }
    int32_t GetItemCount() const { return queueLength; }
    int32_t GetItem(int32_t i) const { return i >= 0 && i < queueLength ? queue[i] : kNone; }
    int32_t FirstItem() const { return queueLength > 0 ? queue[0] : kNone; }

    // Among the queued items in queue order, the one of the highest group that is at most
    // `level` (a later item replaces the chosen one only with a strictly higher group): its
    // index through outIndex, and the item. None, with outIndex untouched, when the queue is
    // empty or no item qualifies.
    int32_t ChooseItem(int32_t level, int32_t* outIndex) const;
    // Appends the item and moves it to this table (location 3 or 4 with the table's id); drawn
    // only when it is now the only item. A full queue refuses it with a log line.
    void AddItem(int32_t item);
    // Removes entry i (the tents' rebalancing): a current index at or behind i moves one place
    // forward, a removed head is no longer drawn and the new head is. The item's location stays.
    void RemoveItemAt(int32_t i);
    // Removes and answers the item at the current index; the new head is drawn; an owning tent
    // then rebalances its tables. The current index stays (the stop clears it). None, and no
    // change, when the current index names no queued entry.
    int32_t TakeCurrentItem();
    // The item at the current index; none when the index names no queued entry (after the
    // queue was passed on under a worker, too).
    int32_t GetCurrentItem() const;
    // 1 when the current item's remaining work of this table (brushing or analysis) is 0; 0
    // when there is no current item.
    int32_t IsCurrentItemDone() const;

    int32_t IsClosed() const { return closed; }
    // The closing rule of every map object on the table's node.
    void SetClosed(int32_t flag);
    int32_t IsEnabled() const { return enabled; }
    // Stores the flag. Disabling a table with queued items passes them on to the enabled tables
    // of its type (brushing tables pick one at random for each item, analyzing tables deal them
    // out in turn); with no enabled table of its type the table keeps its queue.
    void SetEnabled(int32_t flag);

    // Version 1: slot, states, ticks, worker, the queue, current index, enabled, closed.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);

protected:
    // worker := character, current index := ChooseItem(level)'s index, state 1.
    void StartWork(int32_t character, int32_t level);
    // State 0 with no worker and no current index.
    void EndWork();
};

struct TBrushingTable : TWorkTable<TBrushingTable> {
    static const TStateHooks<TBrushingTable> kStates[2];
    static constexpr int32_t kSkill = 2;
    explicit TBrushingTable(int32_t slot = kNone) : TWorkTable(slot) {}

    // The character's brushing state begins: it brushes the item ChooseItem(level) finds.
    void StartBrushing(int32_t character, int32_t level);
    // The brushing state ends. A finished current item goes to the enabled analyzing table with
    // the fewest queued items (the first in slot order on a tie); with none enabled it stays
    // queued here, its work done, and goes on at a later stop. An unfinished item stays with its
    // remaining work. Then idle.
    void StopBrushing();
};

struct TAnalyzingTable : TWorkTable<TAnalyzingTable> {
    static const TStateHooks<TAnalyzingTable> kStates[2];
    static constexpr int32_t kSkill = 3;
    explicit TAnalyzingTable(int32_t slot = kNone) : TWorkTable(slot) {}

    // The character's analyzing state begins: it analyses the item ChooseItem(level) finds.
    void StartAnalyzing(int32_t character, int32_t level);
    // The analyzing state ends: a finished current item is stored (location 5); then idle.
    void StopAnalyzing();
};
