/*
 * Runs the queues of items at the brushing and analyzing tables, with one template serving both
 * kinds. Starting work picks a queued item the worker's level allows and enters the working state,
 * whose tick lowers that item's remaining work. Stopping work passes a finished item on, from
 * brushing to an analyzing table and from analyzing to storage, while an unfinished one keeps its
 * place and its progress. The current index ties these steps together, so a stop must examine and
 * take the item before ending the work clears that index. Each queue also keeps its items'
 * location and drawn flag in step with their place in it.
 */
#include "sim/WorkTables.h"

#include <type_traits>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "platform/Random.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"

// Work taken off per tick before the work speed is applied, indexed by the worker's level minus
// the item's group. A level 5 worker on a group 2 item uses index 3, 1058.82349.
const float kBrushingFactors[kTableFactorCount] = {900.0f,      947.368408f, 999.999939f, 1058.82349f,
                                                   1125.0f,     1199.99988f, 1714.28564f, 1846.15369f,
                                                   2000.00012f, 2181.81812f, 2400.0f};
const float kAnalysisFactors[kTableFactorCount] = {950.0f,      1000.0f,     1055.55554f, 1117.64709f,
                                                   1187.5f,     1266.66663f, 1809.52368f, 1948.7179f,
                                                   2111.11133f, 2303.03027f, 2533.3335f};
// Entries missing from an initialiser would be zero, and a zero factor would stop work from
// advancing, so a changed factor count must fail here.
static_assert(sizeof(kBrushingFactors) / sizeof(kBrushingFactors[0]) == 11, "eleven brushing factors");
static_assert(sizeof(kAnalysisFactors) / sizeof(kAnalysisFactors[0]) == 11, "eleven analysis factors");

namespace {

template <class TTable>
constexpr bool kIsBrushing = std::is_same_v<TTable, TBrushingTable>;

template <class TTable>
constexpr int32_t kTableType = kIsBrushing<TTable> ? kObjectBrushingTable : kObjectAnalyzingTable;

template <class TTable>
constexpr int32_t kQueueLocation = kIsBrushing<TTable> ? kItemBrushing : kItemAnalyzing;

template <class TTable>
int32_t RemainingWork(const TItem& item) {
    return kIsBrushing<TTable> ? item.GetBrushingWork() : item.GetAnalysisWork();
}

template <class TTable>
void SetRemainingWork(TItem& item, int32_t work) {
    if constexpr (kIsBrushing<TTable>) item.SetBrushingWork(work);
    else item.SetAnalysisWork(work);
}

void SetDrawn(int32_t item, int32_t flag) {
    if (TItem* i = TItems::Get(item)) i->SetAnalysed(flag);
}

// The item of the current index, or null when that index names no queued entry (none, or left
// behind by a queue passed on while a worker sat at the table).
template <class TTable>
TItem* CurrentItemOf(const TWorkTable<TTable>& t) {
    if (t.currentIndex == kNone || t.currentIndex < 0 || t.currentIndex >= t.queueLength) return nullptr;
    return TItems::Get(t.queue[t.currentIndex]);
}

// One tick of work on the current item: the worker's rate at its level less the item's group.
template <class TTable>
void WorkTick(TTable& t) {
    TItem* item = CurrentItemOf(t);
    if (item == nullptr) return;
    const int32_t remaining = RemainingWork<TTable>(*item);
    // A finished item stays current, and ticks leave it alone until the worker is stopped.
    if (remaining == 0) return;
    const TCharacter* worker = TCharacters::Get(t.worker);
    if (worker == nullptr) return;
    const TSkillLookup skill = worker->FindSkill(TTable::kSkill);
    // A worker without the table's skill adds nothing.
    if (skill.found != 1 || skill.level < 0 || skill.level > kMaxSkillLevel) return;
    // Clamped at both ends: an item above the worker's level still gets the slowest factor, and a
    // large lead gets the last one.
    int32_t index = skill.level - item->GetGroup();
    if (index < 0) index = 0;
    if (index >= kTableFactorCount) index = kTableFactorCount - 1;
    const float* factors = kIsBrushing<TTable> ? kBrushingFactors : kAnalysisFactors;
    float rate = TCampState::GetWorkSpeed(TTable::kSkill) * factors[index];
    if (skill.which == 1) rate = rate * kSecondSkillFactor;
    // The fraction is dropped every tick. At a work speed of 1, index 3 on a brushing table takes
    // 1058 units, so 3000 becomes 1942; a remainder smaller than the amount becomes exactly 0, the
    // value that marks the item done.
    const int32_t amount = static_cast<int32_t>(rate);
    SetRemainingWork<TTable>(*item, amount < remaining ? remaining - amount : 0);
}

// The enabled tables of a type in slot order, `except` left out.
template <class TTable>
int32_t CollectEnabled(TTable** out, const TTable* except) {
    int32_t n = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TTable* t = TMapObjects::Get(i)->template As<TTable>();
        if (t != nullptr && t != except && t->enabled == 1) out[n++] = t;
    }
    return n;
}

// The tent that owns the table's slot rebalances its tables.
template <class TTable>
void AskOwnerToRebalance(int32_t slotIndex) {
    const TMapObject* o = TMapObjects::Get(slotIndex);
    if (o == nullptr || o->GetBuilding() == kNone) return;
    TBuilding* b = TBuildings::Get(o->GetBuilding());
    if (b == nullptr) return;
    if constexpr (kIsBrushing<TTable>) {
        if (TBrushingTent* tent = b->As<TBrushingTent>()) tent->Rebalance();
    } else {
        if (TAnalyzingTent* tent = b->As<TAnalyzingTent>()) tent->Rebalance();
    }
}

// Items record the map object's id as their location, not its slot index; an empty slot gives
// none.
int32_t MapObjectIdOf(int32_t slotIndex) {
    const TMapObject* o = TMapObjects::Get(slotIndex);
    return o ? o->GetId() : kNone;
}

}  // namespace

// Neither state ends by itself: StartWork and EndWork make the changes between them.
const TStateHooks<TBrushingTable> TBrushingTable::kStates[2] = {
    /* 0 idle    */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 1 working */ {nullptr, WorkTick<TBrushingTable>, nullptr, nullptr, nullptr},
};
const TStateHooks<TAnalyzingTable> TAnalyzingTable::kStates[2] = {
    /* 0 idle    */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 1 working */ {nullptr, WorkTick<TAnalyzingTable>, nullptr, nullptr, nullptr},
};

// The second skill is tested first and wins if both are of the asked type; none when the character
// has neither.
int32_t GetTableWorkLevel(const TCharacter& c, int32_t skill) {
    if (c.GetSecondSkillType() == skill) return c.GetSecondSkillLevel();
    if (c.GetFirstSkillType() == skill) return c.GetFirstSkillLevel();
    return kNone;
}

template <class TTable>
void TWorkTable<TTable>::SetNode(int32_t node) {
    spot.node = node;
    TNodeStates::SetOwnerMark(node, 1);
}

template <class TTable>
int32_t TWorkTable<TTable>::ChooseItem(int32_t level, int32_t* outIndex) const {
    int32_t chosen = kNone, chosenGroup = 0;
    for (int32_t i = 0; i < queueLength; ++i) {
        const TItem* item = TItems::Get(queue[i]);
        if (item == nullptr) continue;
        const int32_t group = item->GetGroup();
        if (group > level) continue;
        if (chosen == kNone || group > chosenGroup) {
            chosen = i;
            chosenGroup = group;
        }
    }
    if (chosen == kNone) return kNone;
    if (outIndex) *outIndex = chosen;
    return queue[chosen];
}

template <class TTable>
void TWorkTable<TTable>::AddItem(int32_t item) {
    // A refused item keeps its previous location and flags.
    if (queueLength >= kTableQueueCapacity) {
        WriteLog("Table %d: item %d refused, its queue of %d is full", MapObjectIdOf(slotIndex), item, kTableQueueCapacity);
        return;
    }
    queue[queueLength++] = item;
    if (TItem* i = TItems::Get(item)) {
        i->MoveTo(kQueueLocation<TTable>, MapObjectIdOf(slotIndex));
        // Only the head of the queue is drawn, so an item joining a non-empty queue has its flag
        // cleared.
        i->SetAnalysed(queueLength == 1 ? 1 : 0);
    }
}

template <class TTable>
void TWorkTable<TTable>::RemoveItemAt(int32_t i) {
    if (i < 0 || i >= queueLength) return;
    // Entries behind the removed one move up, so the index follows its item: with current 3,
    // removing entry 1 makes it 2.
    if (currentIndex != kNone && currentIndex >= i) --currentIndex;
    // The old head must lose its flag before the shift overwrites its entry.
    if (i == 0) SetDrawn(queue[0], 0);
    for (int32_t k = i; k + 1 < queueLength; ++k) queue[k] = queue[k + 1];
    --queueLength;
    if (i == 0 && queueLength > 0) SetDrawn(queue[0], 1);
}

template <class TTable>
int32_t TWorkTable<TTable>::TakeCurrentItem() {
    if (CurrentItemOf(*this) == nullptr) return kNone;
    const int32_t item = queue[currentIndex];
    for (int32_t k = currentIndex; k + 1 < queueLength; ++k) queue[k] = queue[k + 1];
    --queueLength;
    // If the head was taken, its successor now needs the drawn flag; otherwise this sets it again
    // on the same item.
    if (queueLength > 0) SetDrawn(queue[0], 1);
    // Asked while this table still works with its old current index: the rebalancing spares the
    // entry now at that index and deals this table one extra item.
    AskOwnerToRebalance<TTable>(slotIndex);
    return item;
}

template <class TTable>
int32_t TWorkTable<TTable>::GetCurrentItem() const {
    return CurrentItemOf(*this) ? queue[currentIndex] : kNone;
}

template <class TTable>
int32_t TWorkTable<TTable>::IsCurrentItemDone() const {
    const TItem* item = CurrentItemOf(*this);
    return item != nullptr && RemainingWork<TTable>(*item) == 0 ? 1 : 0;
}

template <class TTable>
void TWorkTable<TTable>::SetClosed(int32_t flag) {
    closed = flag;
    ApplyBlockedFlag(spot, flag);
}

template <class TTable>
void TWorkTable<TTable>::SetEnabled(int32_t flag) {
    enabled = flag;
    if (flag != 0 || queueLength == 0) return;
    TTable* targets[kMaxMapObjects];
    // This table is left out so that its own queue isn't extended while being dealt out.
    const int32_t n = CollectEnabled<TTable>(targets, static_cast<const TTable*>(this));
    // With nowhere to go the items stay queued here.
    if (n == 0) return;
    for (int32_t i = 0; i < queueLength; ++i) {
        // Brushing tables are drawn at random for each item, while analyzing tables take turns:
        // five items over two tables go 0, 1, 0, 1, 0.
        const int32_t pick = kIsBrushing<TTable> ? GameRandom() % n : i % n;
        targets[pick]->AddItem(queue[i]);
    }
    queueLength = 0;
}

template <class TTable>
void TWorkTable<TTable>::StartWork(int32_t character, int32_t level) {
    worker = character;
    // Stays none when no queued item suits the level; the table still enters the working state,
    // but its ticks then do nothing.
    int32_t index = kNone;
    ChooseItem(level, &index);
    currentIndex = index;
    this->JumpTo(kTableWorking);
}

template <class TTable>
void TWorkTable<TTable>::EndWork() {
    this->JumpTo(kTableIdle);
    worker = kNone;
    currentIndex = kNone;
}

template <class TTable>
void TWorkTable<TTable>::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    a->WriteInt(slotIndex);
    WriteStates(a, this->machine);
    WriteTicks(a, this->machine);
    a->WriteInt(worker);
    a->WriteInt(queueLength);
    for (int32_t i = 0; i < queueLength; ++i) a->WriteInt(queue[i]);
    a->WriteInt(currentIndex);
    a->WriteInt(enabled);
    a->WriteInt(closed);
}

template <class TTable>
void TWorkTable<TTable>::Load(TSaveArchive* a) {
    const char* kSection = TTable::kSkill == 2 ? "brushing table" : "analyzing table";
    a->SkipInt(1);
    a->SkipInt(0);  // the slot index: the record keeps its own
    if (!ReadStates(a, &this->machine, 2, kSection)) return;
    ReadTicks(a, &this->machine);
    if (!ReadIndexOrNone(a, &worker, kMaxCharacters, kSection)) return;
    // The length is checked before any entry is read, which keeps the loop within the queue array.
    if (!ReadIntIn(a, &queueLength, 0, kTableQueueCapacity, kSection)) {
        queueLength = 0;
        return;
    }
    for (int32_t i = 0; i < queueLength; ++i) {
        if (!ReadIntIn(a, &queue[i], 0, kItemCount - 1, kSection)) {
            // A bad entry empties the whole queue, so no partly read one is kept.
            queueLength = 0;
            return;
        }
    }
    // Checked against the capacity, not the loaded length; an index past the queue's end counts as
    // no current item.
    if (!ReadIndexOrNone(a, &currentIndex, kTableQueueCapacity, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
}

void TBrushingTable::StartBrushing(int32_t character, int32_t level) { StartWork(character, level); }

void TBrushingTable::StopBrushing() {
    // Tested before EndWork, which clears the index this depends on.
    if (IsCurrentItemDone() == 1) {
        TAnalyzingTable* tables[kMaxMapObjects];
        const int32_t n = CollectEnabled<TAnalyzingTable>(tables, nullptr);
        TAnalyzingTable* emptiest = nullptr;
        for (int32_t i = 0; i < n; ++i) {
            // The strict comparison keeps the first table on a tie: lengths 3, 1, 1 choose the
            // second table.
            if (emptiest == nullptr || tables[i]->queueLength < emptiest->queueLength) emptiest = tables[i];
        }
        // With no analyzing table enabled the brushed item waits here, its work done.
        if (emptiest != nullptr) emptiest->AddItem(TakeCurrentItem());
    }
    EndWork();
}

void TAnalyzingTable::StartAnalyzing(int32_t character, int32_t level) { StartWork(character, level); }

void TAnalyzingTable::StopAnalyzing() {
    if (IsCurrentItemDone() == 1) {
        // A stored item belongs to no map object, so its location id is none.
        if (TItem* item = TItems::Get(TakeCurrentItem())) item->MoveTo(kItemStored, kNone);
    }
    EndWork();
}

// The member templates are defined only in this source file, so both kinds are instantiated here
// for other files to link against.
template struct TWorkTable<TBrushingTable>;
template struct TWorkTable<TAnalyzingTable>;
