#pragma once
// The buildings of the camp: up to 30 slots in creation order, filled at every new game from the
// built-in layout (19 buildings), driven once per world tick while the world is not held, and
// destroyed all together when the game is left. A slot (TBuilding) holds a type tag 0..9 and owns
// the typed record of that type in place; every operation switches over the tag and forwards to
// the record. Operations on an empty slot, or ones a type lacks, answer the defaults their lines
// give and change nothing. Characters, queries, views, the puzzle manager and scripts reach a
// building through the pool by slot or by id (the layout makes them equal).
#include <cstdint>
#include <variant>

#include "core/None.h"
#include "map/PackedPosition.h"
#include "sim/FoodStore.h"
#include "sim/FortuneTeller.h"
#include "sim/PuzzleBuilding.h"
#include "sim/SkillTents.h"
#include "sim/SleepingTent.h"

class TSaveArchive;

constexpr int32_t kMaxBuildings = 30;
constexpr int32_t kBuildingTypeCount = 10;
constexpr int32_t kBuildingSpecMax = 10;

enum TBuildingType : int32_t {
    kBuildingPuzzle = 0,
    kBuildingFoodStore = 1,
    kBuildingSleepingTent = 2,
    kBuildingFortuneTeller = 3,
    kBuildingPuzzle2 = 4,
    kBuildingCookingTent = 5,
    kBuildingBrushingTent = 6,
    kBuildingAnalyzingTent = 7,
    kBuildingExcavatorsTent = 8,
    kBuildingSurveyorsTent = 9,
};

// The creation record the layout hands to TBuildings::Create.
struct TBuildingSpec {
    int32_t type = kNone;
    int32_t id = kNone;
    TPackedPosition position;
    int32_t linked[kBuildingSpecMax] = {};     // map-object slots attached to it
    int32_t minLevels[kBuildingSpecMax] = {};  // one per linked map object
    int32_t linkedCount = 0;
    int32_t nodes[kBuildingSpecMax] = {};
    int32_t nodeCount = 0;
};

// The typed record of a slot, alternative tag + 1 (0: empty).
using TBuildingRecord = std::variant<std::monostate, TPuzzleBuilding, TFoodStore, TSleepingTent, TFortuneTeller,
                                     TPuzzleBuilding2, TCookingTent, TBrushingTent, TAnalyzingTent, TExcavatorsTent,
                                     TSurveyorsTent>;

class TBuilding {
public:
    // Makes the typed record of the tag (puzzle buildings learn their slot index), then stores
    // tag and id. A tag outside 0..9 leaves the slot empty.
    void Create(int32_t type, int32_t id, int32_t slotIndex);
    void Destroy();

    int32_t GetType() const;
    int32_t GetId() const { return m_id; }
    TPackedPosition GetPosition() const { return m_position; }
    void SetPosition(TPackedPosition position) { m_position = position; }
    TBuildingRecord& GetObject() { return m_record; }
    const TBuildingRecord& GetObject() const { return m_record; }
    template <class TRecord>
    TRecord* As() { return std::get_if<TRecord>(&m_record); }
    template <class TRecord>
    const TRecord* As() const { return std::get_if<TRecord>(&m_record); }

    int32_t GetPreviousState() const;
    int32_t GetState() const;
    int32_t GetPendingState() const;
    int32_t GetNextState() const { return GetPendingState(); }
    int32_t GetTotalTicks() const;
    int32_t GetTicksInState() const;
    void SwitchState();
    void Enter();
    void Update();
    void Exit();
    int32_t CheckTransition();
    int32_t IsFinished() { return CheckTransition(); }
    void SelectNext();

    int32_t GetLevel() const;  // none when empty
    // Tents and sleeping tents upgrade (sim/SkillTents.h, sim/SleepingTent.h); the others store
    // the value.
    void SetLevel(int32_t level);
    // Tents with work places (5, 6, 7) append one and answer its position; others none.
    int32_t AttachMapObject(int32_t mapObjectSlot, int32_t minLevel);
    int32_t GetAttachedCount() const;
    int32_t GetAttached(int32_t i) const;  // none when absent
    // Puzzle buildings append the item (a ninth is refused with a log line); others nothing.
    void AddItem(int32_t item);
    // Every type: puzzle buildings and the food store also give the node its owner mark; the
    // sleeping tent and fortune teller keep one node, which a new one replaces; a full list
    // refuses it with a log line.
    void AddNode(int32_t node);
    int32_t GetNodeCount() const;
    int32_t GetNode(int32_t i) const;
    int32_t GetFreeNode() const;
    int32_t GetBlocked() const;
    // The blocked flag, then for every walk node: 1 blocks it (an occupied one included), any
    // other flag frees it unless a character occupies it; tents pass it on to their places.
    void SetBlocked(int32_t flag);
    int32_t GetEnabled() const;
    void SetEnabled(int32_t flag);

    // Version 1, tag, id, then the typed record's save record.
    void Save(TSaveArchive* archive) const;
    // Lays the saved record over this one; a saved tag other than the slot's marks the archive
    // damaged.
    void Load(TSaveArchive* archive);

private:
    TBuildingRecord m_record;
    int32_t m_id = 0;
    TPackedPosition m_position;
};

class TBuildings {
public:
    static void Reset();
    // Slot `count`: the record, its position, state 0 entered, its walk nodes, then each linked
    // map object attached and told its owner, then level 0. Answers the slot, or none (with a log
    // line) when all 30 are in use.
    static int32_t Create(const TBuildingSpec& spec);
    static int32_t Count();
    // Slot 0..count-1; null for another slot.
    static TBuilding* Get(int32_t slot);
    static TBuilding* FindById(int32_t id, int32_t* outIndex = nullptr);
    // The first building of that type in slot order, null if none.
    static TBuilding* FindFirstOfType(int32_t type);
    // Drives every building once, in slot order; a building re-enters a state it selects again.
    static void Tick();
    static void DestroyAll();
    // Moves on whenever a slot's typed record is made or emptied (its type set, the pool reset or
    // filled): between two equal readings every slot below the count holds the same record, at
    // the same address, so a reader may keep the records it found.
    static uint32_t GetRecordChanges();
    // Version 1, count, then each slot.
    static void Save(TSaveArchive* archive);
    // A saved count other than the pool's marks the archive damaged.
    static void Load(TSaveArchive* archive);
};
