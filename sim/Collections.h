#pragma once
// The collections: the camp's generic finds form 13 built-in collections of 2 to 6 items. A
// collection starts when the first of its items is found (stored or handed in) while tracking is
// on, a script starts it, or tracking is switched on; it completes when all of its items lie
// stored at once, which pays its grant in money and 769 points, once. A script hands it in,
// moving its items out of the store. Created by every new game, advanced once a world tick while
// the world is not held; the panels, journal and views show them.
#include <cstdint>

#include "core/None.h"

class TSaveArchive;

constexpr int32_t kMaxCollections = 13;
constexpr int32_t kCollectionMaxItems = 8;
constexpr int32_t kCollectionPoints = 769;
constexpr int32_t kCollectionsSectionVersion = 2;

struct TCollection {
    int32_t ticks = 0;           // its own clock, + 1 every collection tick
    int32_t startTick = 0;       // ticks when started
    int32_t completionTick = 0;  // ticks when completed
    int32_t started = 0;
    int32_t completed = 0;
    int32_t handedIn = 0;
    int32_t reward = 0;          // the grant in money
    int32_t items[kCollectionMaxItems] = {};
    int32_t itemCount = 0;
    int32_t id = kNone;          // 0..12; none for a record not in use

    // Every field 0, id none.
    void Reset() { *this = TCollection(); }
    int32_t GetId() const { return id; }
    int32_t GetReward() const { return reward; }
    int32_t GetItemCount() const { return itemCount; }
    int32_t GetSize() const { return itemCount; }
    int32_t GetItem(int32_t i) const { return i >= 0 && i < itemCount ? items[i] : kNone; }
    int32_t ContainsItem(int32_t item) const;
    // Its items stored or handed in (locations 5 and 6).
    int32_t CountFound() const;
    int32_t IsStarted() const { return started; }
    // started := flag, start tick := ticks.
    void SetStarted(int32_t flag);
    int32_t IsCompleted() const { return completed; }
    int32_t IsHandedIn() const { return handedIn; }
    // Every item moves to location 6 with no place; handed in := 1. Pays nothing.
    void HandIn();
    // ticks + 1; a started, uncompleted collection whose items all lie stored (location 5,
    // handed-in ones do not count) completes and pays its grant and 769 points.
    void Tick();
};

class TCollections {
public:
    // Every record in use back to its start values, count 0; tracking stays.
    static void Clear();
    // The next record: the id, the reward and the items in order (at most 8; a 14th collection
    // is refused with a log line).
    static void Add(int32_t id, int32_t reward, const int32_t* items, int32_t itemCount);
    // The pool emptied, then the 13 built-in collections in id order, and tracking on, as at the
    // start of the program.
    static void CreateAll();
    static int32_t Count() { return s_count; }
    // Record 0..12; null for another index.
    static TCollection* Get(int32_t index) { return index >= 0 && index < kMaxCollections ? &s_records[index] : nullptr; }
    // The first collection in index order that holds the item; null when none does.
    static TCollection* FindByItem(int32_t item);
    static void Tick();
    // tracking := flag; switched on, every stored or handed-in item starts its collection when
    // that is not started yet.
    static void SetTracking(int32_t flag);
    static int32_t IsTracking();
    // Version 2: the 13 records' clocks and flags, then the tracking flag (rewards and items come
    // from the built-in table).
    static void Save(TSaveArchive* archive);
    // A version-1 section keeps the new game's tracking flag; a record count other than 13
    // marks the archive damaged.
    static void Load(TSaveArchive* archive);

private:
    // Kept in the class so that Get and Count are inlined where the records are read one by one.
    static TCollection s_records[kMaxCollections];
    static int32_t s_count;
};
