#pragma once
// The map objects of the camp: the fixed things characters work or rest at, or that lead a small
// life of their own. A pool of 100 slots, filled in order at every new game from the built-in
// layout (98 objects), driven once per world tick while the world is not held, attached to
// buildings by the building set-up, emptied all together when the game is left.
//
// A slot (TMapObject) holds a type tag 0..9 and owns the typed record of that type in place;
// every operation switches over the tag and forwards to the record, which keeps its own state
// machine (sim/StateMachine.h) and hook table. An operation on an empty slot does nothing; its
// queries answer none for states and 0 for ticks and flags.
#include <cstdint>
#include <variant>

#include "core/None.h"
#include "map/PackedPosition.h"
#include "sim/CookingStation.h"
#include "sim/CyclingProp.h"
#include "sim/DigSite.h"
#include "sim/DiningTable.h"
#include "sim/FlowerBed.h"
#include "sim/PickupSpot.h"
#include "sim/Spots.h"
#include "sim/WorkTables.h"

class TSaveArchive;

constexpr int32_t kMaxMapObjects = 100;
constexpr int32_t kMapObjectTypeCount = 10;
constexpr int32_t kMapObjectSpecMaxNodes = 8;

enum TMapObjectType : int32_t {
    kObjectAnalyzingTable = 0,
    kObjectBrushingTable = 1,
    kObjectDigSite = 2,
    kObjectDiningTable = 3,
    kObjectCyclingProp = 4,
    kObjectSingleSpot = 5,
    kObjectCookingStation = 6,
    kObjectPlainSpot = 7,
    kObjectPickupSpot = 8,
    kObjectFlowerBed = 9,
};

// The creation record the layout hands to TMapObjects::Create.
struct TMapObjectSpec {
    int32_t type = kNone;
    int32_t id = kNone;
    int32_t nodes[kMapObjectSpecMaxNodes] = {};
    int32_t nodeCount = 0;
    TPackedPosition position;
};

// The typed record of a slot, alternative tag + 1 (0: empty).
using TMapObjectRecord = std::variant<std::monostate, TAnalyzingTable, TBrushingTable, TDigSite, TDiningTable,
                                      TCyclingProp, TSingleSpot, TCookingStation, TPlainSpot, TPickupSpot, TFlowerBed>;

class TMapObject {
public:
    // Makes the typed record of the tag with its initial values (tables and dig sites learn the
    // slot index), then sets id and type. A tag outside 0..9 leaves the slot empty.
    void Create(int32_t type, int32_t id, int32_t slotIndex);
    // Frees the typed record: the slot is empty (id, position and building stay).
    void Destroy();

    int32_t GetType() const;
    int32_t GetId() const { return m_id; }
    int32_t GetBuilding() const { return m_building; }
    void SetBuilding(int32_t buildingSlot) { m_building = buildingSlot; }
    TPackedPosition GetPosition(TPackedPosition* out) const {
        if (out) *out = m_position;
        return m_position;
    }
    void SetPosition(TPackedPosition position) { m_position = position; }

    TMapObjectRecord& GetObject() { return m_record; }
    const TMapObjectRecord& GetObject() const { return m_record; }
    // The typed record when the slot holds that type, else null.
    template <class TRecord>
    TRecord* As() { return std::get_if<TRecord>(&m_record); }
    template <class TRecord>
    const TRecord* As() const { return std::get_if<TRecord>(&m_record); }
    TDigSite* GetDigSite() { return As<TDigSite>(); }

    int32_t GetPrevState() const;
    int32_t GetState() const;
    int32_t GetNextState() const;
    int32_t GetTotalTicks() const;
    int32_t GetTicksInState() const;
    void SwitchState();
    void Enter();
    void Update();
    void Exit();
    void SelectNext();
    int32_t IsFinished();

    // Gives the object a spot node: the owner mark, then the record's node (a one-node type
    // replaces its node; a full list refuses it with a log line; a pickup spot ignores it).
    void AddNode(int32_t node);
    int32_t GetNodeCount() const;
    int32_t GetNode(int32_t i) const;
    // The first spot node in the free state, else none.
    int32_t GetFreeNode() const;
    int32_t IsClosed() const;
    // Stores the flag; 1 blocks every spot node (an occupied one included), 0 frees each spot
    // node that no character occupies.
    void SetClosed(int32_t flag);
    int32_t IsEnabled() const;
    // Stores the flag; a cycling prop or pickup spot disabled drops to its state 0, a table
    // disabled passes its queue on (sim/WorkTables.h).
    void SetEnabled(int32_t flag);

    // Version 1, type, id, building, position, then the typed record's section.
    void Save(TSaveArchive* archive) const;
    // Lays a saved slot over the rebuilt one: type, id and building stay the rebuilt world's;
    // a saved type other than the slot's marks the archive damaged.
    void Load(TSaveArchive* archive);

private:
    TMapObjectRecord m_record;
    TPackedPosition m_position;
    int32_t m_id = kNone;
    int32_t m_building = kNone;
};

class TMapObjects {
public:
    // Empties the pool (count 0), before the layout is created.
    static void Reset();
    // Fills slot `count` from its spec (record, position, nodes), switches it into its state 0
    // and enters it; answers the slot, or none (with a log line) when the pool is full.
    static int32_t Create(const TMapObjectSpec& spec);
    static int32_t Count();
    // Slot 0..99; null for another index.
    static TMapObject* Get(int32_t i);
    // The first slot in use with that id, its index through outIndex when given; null if none.
    static TMapObject* FindById(int32_t id, int32_t* outIndex = nullptr);
    // Drives every slot in use once, in slot order (sim/StateMachine.h's DriveRecord: map objects
    // re-enter a state they select again).
    static void UpdateAll();
    static void DestroyAll();
    // Moves on whenever a slot's typed record is made or emptied (its type set, the pool reset or
    // filled): between two equal readings every slot below the count holds the same record, at
    // the same address, so a reader may keep the records it found.
    static uint32_t GetRecordChanges();
    // Version 1, count, then each slot in use.
    static void Save(TSaveArchive* archive);
    // A saved count other than the pool's marks the archive damaged.
    static void Load(TSaveArchive* archive);
};
