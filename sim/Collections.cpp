/*
 * Tracks sets of items and pays a grant when a set is complete. CreateAll copies the built-in
 * table into the records, SetStarted opens a collection, and Tick then compares its items'
 * locations with its item count until all are stored. Item locations are not kept here but asked
 * from TItems each time, so progress follows the items wherever they move. The tracking flag lives
 * outside the records and is shared by all of them.
 */
#include "sim/Collections.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/Items.h"
#include "sim/SaveChecks.h"

namespace {

// The count is needed because unused places in items are filled with 0, which is itself a valid
// item index. Row 0 lists two items and has six such places behind them.
struct TCollectionRow {
    int32_t reward;
    int32_t items[kCollectionMaxItems];
    int32_t itemCount;
};

// The built-in collections, id = row.
const TCollectionRow kCollectionRows[] = {
    /*  0 */ {1500, {2, 3}, 2},
    /*  1 */ {2500, {4, 6, 5}, 3},
    /*  2 */ {2500, {7, 16, 15}, 3},
    /*  3 */ {3000, {19, 17, 18}, 3},
    /*  4 */ {3500, {23, 20, 22, 21}, 4},
    /*  5 */ {4000, {25, 24, 26, 27}, 4},
    /*  6 */ {4000, {28, 29, 30, 31}, 4},
    /*  7 */ {4500, {32, 33, 34, 35}, 4},
    /*  8 */ {4500, {36, 37, 38, 39}, 4},
    /*  9 */ {5000, {40, 41, 42, 43}, 4},
    /* 10 */ {5000, {44, 45, 46, 47}, 4},
    /* 11 */ {6500, {48, 49, 50, 51, 52}, 5},
    /* 12 */ {7000, {53, 54, 55, 56, 57, 58}, 6},
};
// CreateAll indexes the table by id up to kMaxCollections, so a shorter table would be read past
// its end.
static_assert(sizeof(kCollectionRows) / sizeof(kCollectionRows[0]) == kMaxCollections, "thirteen collections");

constexpr int32_t kTrackingAtStart = 1;

int32_t g_tracking = kTrackingAtStart;

int32_t LocationOf(int32_t item) {
    const TItem* i = TItems::Get(item);
    return i ? i->GetLocationKind() : kNone;
}

}  // namespace

int32_t TCollection::ContainsItem(int32_t item) const {
    for (int32_t i = 0; i < itemCount; ++i) {
        if (items[i] == item) return 1;
    }
    return 0;
}

int32_t TCollection::CountFound() const {
    int32_t n = 0;
    for (int32_t i = 0; i < itemCount; ++i) {
        const int32_t kind = LocationOf(items[i]);
        if (kind == kItemStored || kind == kItemHandedIn) ++n;
    }
    return n;
}

// The start tick is stamped on each call, whatever the flag, so starting a running collection
// again moves its start.
void TCollection::SetStarted(int32_t flag) {
    started = flag;
    startTick = ticks;
}

// Neither started nor completed is checked. Items handed in before completion no longer count as
// stored, so Tick cannot complete the collection while they stay there.
void TCollection::HandIn() {
    for (int32_t i = 0; i < itemCount; ++i) {
        if (TItem* item = TItems::Get(items[i])) item->MoveTo(kItemHandedIn, kNone);
    }
    handedIn = 1;
}

void TCollection::Tick() {
    // The clock also runs before the start and after completion, which makes the two stamps
    // comparable: started at 40 and completed at 100 means 60 ticks.
    ++ticks;
    if (started == 0 || completed != 0) return;
    int32_t stored = 0;
    for (int32_t i = 0; i < itemCount; ++i) {
        if (LocationOf(items[i]) == kItemStored) ++stored;
    }
    // With three items, two stored and one handed in, CountFound answers 3 but stored is 2, so
    // nothing is paid.
    if (stored != itemCount) return;
    // This flag makes the early return above hold from the next tick on, so the grant is paid
    // once.
    completed = 1;
    completionTick = ticks;
    TCampState::AddPoints(kCollectionPoints);
    TCampState::AddMoney(reward);
}

void TCollections::Clear() {
    for (int32_t i = 0; i < s_count; ++i) s_records[i].Reset();
    s_count = 0;
}

void TCollections::Add(int32_t id, int32_t reward, const int32_t* items, int32_t itemCount) {
    if (s_count >= kMaxCollections) {
        WriteLog("Collection %d refused: all %d are in use", id, kMaxCollections);
        return;
    }
    TCollection& c = s_records[s_count++];
    c.Reset();
    c.id = id;
    c.reward = reward;
    // The record's own count grows with each copied item, so a list of ten ends with itemCount 8
    // and the last two left out.
    for (int32_t i = 0; i < itemCount && i < kCollectionMaxItems; ++i) c.items[c.itemCount++] = items[i];
}

void TCollections::CreateAll() {
    Clear();
    for (int32_t id = 0; id < kMaxCollections; ++id) {
        const TCollectionRow& row = kCollectionRows[id];
        Add(id, row.reward, row.items, row.itemCount);
    }
    // A new game starts tracking as a fresh start of the program does.
    g_tracking = kTrackingAtStart;
}

TCollection TCollections::s_records[kMaxCollections];
int32_t TCollections::s_count = 0;

TCollection* TCollections::FindByItem(int32_t item) {
    for (int32_t i = 0; i < s_count; ++i) {
        if (s_records[i].ContainsItem(item) == 1) return &s_records[i];
    }
    return nullptr;
}

void TCollections::Tick() {
    for (int32_t i = 0; i < s_count; ++i) s_records[i].Tick();
}

void TCollections::SetTracking(int32_t flag) {
    g_tracking = flag;
    if (flag != 1) return;
    for (int32_t i = 0; i < kItemCount; ++i) {
        const int32_t kind = LocationOf(i);
        if (kind != kItemStored && kind != kItemHandedIn) continue;
        TCollection* c = FindByItem(i);
        // Several found items can belong to one collection. Without the test, a collection started
        // earlier would have its start tick overwritten.
        if (c != nullptr && c->IsStarted() == 0) c->SetStarted(1);
    }
}

int32_t TCollections::IsTracking() { return g_tracking; }

void TCollections::Save(TSaveArchive* a) {
    a->WriteInt(kCollectionsSectionVersion);
    a->WriteInt(kMaxCollections);
    // Walks the whole array, not just the records below the count, because Load expects exactly
    // kMaxCollections of them.
    for (const TCollection& c : s_records) {
        a->WriteInt(1);
        a->WriteInt(c.ticks);
        a->WriteInt(c.startTick);
        a->WriteInt(c.completionTick);
        a->WriteInt(c.started);
        a->WriteInt(c.completed);
        a->WriteInt(c.handedIn);
        a->WriteInt(c.id);
    }
    a->WriteInt(g_tracking);
}

// Rewards, item lists and the count are not read, so CreateAll must have filled the records
// beforehand.
void TCollections::Load(TSaveArchive* a) {
    const char* kSection = "collections";
    int32_t version = 0;
    a->ReadInt(&version);
    if (!ReadExpected(a, kMaxCollections, kSection)) return;
    for (TCollection& c : s_records) {
        a->SkipInt(1);
        a->ReadInt(&c.ticks);
        a->ReadInt(&c.startTick);
        a->ReadInt(&c.completionTick);
        a->ReadInt(&c.started);
        a->ReadInt(&c.completed);
        a->ReadInt(&c.handedIn);
        if (!ReadIndexOrNone(a, &c.id, kMaxCollections, kSection)) return;
    }
    // The tracking flag follows the records only from version 2 on; reading it from an older
    // section would run past that section's end.
    if (version > 1) a->ReadInt(&g_tracking);
}
