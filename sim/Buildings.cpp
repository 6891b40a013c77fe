/*
 * Keeps the pool of buildings in g_slots and forwards each TBuilding call to the typed record its
 * variant holds. TBuildings::Create fills the slot at g_count; Get, the Find calls, Tick, Save and
 * Load then work on the slots below that count. The pool gives up its slots all at once, in
 * DestroyAll. Records made or emptied are counted in g_recordChanges, which tells FindById and
 * other readers when what they remember is stale. Load lays saved data over records that already
 * exist, so the pool must first be filled from the same layout.
 */
#include "sim/Buildings.h"

#include <type_traits>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"
#include "sim/StateMachine.h"
#include "sim/TaggedRecord.h"

namespace {

TBuilding g_slots[kMaxBuildings];
int32_t g_count = 0;
uint32_t g_recordChanges = 0;

// The first slot of each id below kIdIndexSize (-1: none), as of the record change count and the
// slot count it was made at: a slot's id and the slot count move only with a record made or
// emptied, so the index is made again only then. The storyline asks for buildings by id each
// frame, and a walk along the slots reads a record of its own at each.
constexpr int32_t kIdIndexSize = 64;
int16_t g_slotOfId[kIdIndexSize];
// Neither reading is enough alone. A pool emptied and refilled with 19 buildings has its old count
// but new records; and TBuildings::Create raises g_count only after the record change, so a lookup
// made in between leaves an index without the new slot, which the count alone gives away.
uint32_t g_indexedChanges = 0;
int32_t g_indexedCount = -1;  // none made yet

void IndexIds() {
    for (int16_t& slot : g_slotOfId) slot = -1;
    // Runs from the last slot down so that, when two slots share an id, the lower one is written
    // last and wins: the same answer as the forward walk in FindById.
    for (int32_t i = g_count - 1; i >= 0; --i) {
        const int32_t id = g_slots[i].GetId();
        if (id >= 0 && id < kIdIndexSize) g_slotOfId[id] = static_cast<int16_t>(i);
    }
    g_indexedChanges = g_recordChanges;
    g_indexedCount = g_count;
}

// decltype(r) in the lambdas below is a reference, to a const record in some of them; without
// stripping that, std::is_same_v would match none of the record types.
template <class T>
using TBare = std::decay_t<T>;
template <class T>
constexpr bool kIsPuzzle = std::is_same_v<TBare<T>, TPuzzleBuilding> || std::is_same_v<TBare<T>, TPuzzleBuilding2>;
// The tents that keep a list of work places, and so take their level, blocked flag and enabled
// flag through setters of their own instead of plain fields.
template <class T>
constexpr bool kIsAttachingTent = std::is_same_v<TBare<T>, TCookingTent> || std::is_same_v<TBare<T>, TBrushingTent> ||
                                  std::is_same_v<TBare<T>, TAnalyzingTent>;
// The tents and the sleeping tent upgrade through their level; the others only store it.
template <class T>
constexpr bool kHasUpgrade = kIsAttachingTent<T> || std::is_same_v<TBare<T>, TExcavatorsTent> ||
                             std::is_same_v<TBare<T>, TSurveyorsTent> || std::is_same_v<TBare<T>, TSleepingTent>;
// Puzzle buildings and the food store give their nodes the owner mark.
template <class T>
constexpr bool kMarksNodes = kIsPuzzle<T> || std::is_same_v<TBare<T>, TFoodStore>;


}  // namespace

void TBuilding::Create(int32_t type, int32_t id, int32_t slotIndex) {
    // Counted before the switch, so that a type outside the table, which empties the slot, also
    // makes remembered records stale.
    ++g_recordChanges;
    switch (type) {
        // emplace discards the record that was there, even one of the same type, and starts from
        // that type's initial values. Each case must agree with the order of TBuildingRecord,
        // because GetType derives the tag from the alternative's position.
        case kBuildingPuzzle: m_record.emplace<TPuzzleBuilding>().index = slotIndex; break;
        case kBuildingFoodStore: m_record.emplace<TFoodStore>(); break;
        case kBuildingSleepingTent: m_record.emplace<TSleepingTent>(); break;
        case kBuildingFortuneTeller: m_record.emplace<TFortuneTeller>(); break;
        case kBuildingPuzzle2: m_record.emplace<TPuzzleBuilding2>().index = slotIndex; break;
        case kBuildingCookingTent: m_record.emplace<TCookingTent>(); break;
        case kBuildingBrushingTent: m_record.emplace<TBrushingTent>(); break;
        case kBuildingAnalyzingTent: m_record.emplace<TAnalyzingTent>(); break;
        case kBuildingExcavatorsTent: m_record.emplace<TExcavatorsTent>(); break;
        case kBuildingSurveyorsTent: m_record.emplace<TSurveyorsTent>(); break;
        // Returns before the id is stored, so the emptied slot keeps its former id.
        default: m_record.emplace<std::monostate>(); return;
    }
    m_id = id;
}

void TBuilding::Destroy() {
    ++g_recordChanges;
    m_record.emplace<std::monostate>();
}

int32_t TBuilding::GetType() const {
    // TSleepingTent is alternative 3, so its type is 3 - 1 = 2, kBuildingSleepingTent. A new
    // alternative placed anywhere but at the end would shift the types after it, those written in
    // saves included.
    return m_record.index() == 0 ? kNone : static_cast<int32_t>(m_record.index()) - 1;
}

int32_t TBuilding::GetPreviousState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetPrevState(); }); }
int32_t TBuilding::GetState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetState(); }); }
int32_t TBuilding::GetPendingState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetNextState(); }); }
int32_t TBuilding::GetTotalTicks() const { return AskRecord(m_record, 0, [](const auto& r) { return r.GetTotalTicks(); }); }
int32_t TBuilding::GetTicksInState() const { return AskRecord(m_record, 0, [](const auto& r) { return r.GetTicksInState(); }); }
void TBuilding::SwitchState() { ForRecord(m_record, [](auto& r) { r.SwitchState(); }); }
void TBuilding::Enter() { ForRecord(m_record, [](auto& r) { r.Enter(); }); }
void TBuilding::Update() { ForRecord(m_record, [](auto& r) { r.Update(); }); }
void TBuilding::Exit() { ForRecord(m_record, [](auto& r) { r.Exit(); }); }
void TBuilding::SelectNext() { ForRecord(m_record, [](auto& r) { r.SelectNext(); }); }
int32_t TBuilding::CheckTransition() {
    // Stays 0 for an empty slot, which therefore does not report a finished state.
    int32_t answer = 0;
    ForRecord(m_record, [&answer](auto& r) { answer = r.IsFinished(); });
    return answer;
}

int32_t TBuilding::GetLevel() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.level; }); }

void TBuilding::SetLevel(int32_t level) {
    ForRecord(m_record, [level](auto& r) {
        // Chosen at compile time for each record type, so the types that just store the level need
        // no SetLevel. Writing the field directly on the others would skip their upgrade.
        if constexpr (kHasUpgrade<decltype(r)>) r.SetLevel(level);
        else r.level = level;
    });
}

int32_t TBuilding::AttachMapObject(int32_t mapObjectSlot, int32_t minLevel) {
    int32_t at = kNone;
    ForRecord(m_record, [&](auto& r) {
        if constexpr (kIsAttachingTent<decltype(r)>) at = r.AttachMapObject(mapObjectSlot, minLevel);
    });
    return at;
}

int32_t TBuilding::GetAttachedCount() const {
    return AskRecord(m_record, 0, [](const auto& r) {
        if constexpr (kIsAttachingTent<decltype(r)>) return r.attachedCount;
        else return 0;
    });
}

int32_t TBuilding::GetAttached(int32_t i) const {
    return AskRecord(m_record, kNone, [i](const auto& r) {
        if constexpr (kIsAttachingTent<decltype(r)>) return i >= 0 && i < r.attachedCount ? r.attached[i] : kNone;
        else return kNone;
    });
}

void TBuilding::AddItem(int32_t item) {
    ForRecord(m_record, [&](auto& r) {
        if constexpr (kIsPuzzle<decltype(r)>) {
            if (!r.AddItem(item)) WriteLog("Building %d: item %d refused, its %d items are there", m_id, item, kPuzzleBuildingMaxItems);
        }
    });
}

void TBuilding::AddNode(int32_t node) {
    ForRecord(m_record, [&](auto& r) {
        // The owner mark comes only after the list has taken the node, so a refused node gets no
        // mark from this building.
        if (!r.nodes.Add(node)) {
            WriteLog("Building %d: walk node %d refused, its list is full", m_id, node);
            return;
        }
        if constexpr (kMarksNodes<decltype(r)>) TNodeStates::SetOwnerMark(node, 1);
    });
}

int32_t TBuilding::GetNodeCount() const { return AskRecord(m_record, 0, [](const auto& r) { return r.nodes.Count(); }); }
int32_t TBuilding::GetNode(int32_t i) const { return AskRecord(m_record, kNone, [i](const auto& r) { return r.nodes.Get(i); }); }
int32_t TBuilding::GetFreeNode() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.nodes.FirstFree(); }); }

int32_t TBuilding::GetBlocked() const { return AskRecord(m_record, 0, [](const auto& r) { return r.blocked; }); }

void TBuilding::SetBlocked(int32_t flag) {
    ForRecord(m_record, [flag](auto& r) {
        if constexpr (kIsAttachingTent<decltype(r)>) {
            r.SetBlocked(flag);
        } else {
            // The flag is applied to the nodes even when it has not changed. TCampState::OpenZone
            // relies on that: it writes each flag back to itself to restore the node states.
            r.blocked = flag;
            ApplyBlockedFlag(r.nodes, flag);
        }
    });
}

int32_t TBuilding::GetEnabled() const { return AskRecord(m_record, 0, [](const auto& r) { return r.enabled; }); }

void TBuilding::SetEnabled(int32_t flag) {
    ForRecord(m_record, [flag](auto& r) {
        if constexpr (kIsAttachingTent<decltype(r)>) r.SetEnabled(flag);
        else r.enabled = flag;
    });
}

void TBuilding::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    a->WriteInt(GetType());
    a->WriteInt(m_id);
    // An empty slot writes no record, just the three numbers above with type none.
    AskRecord(m_record, 0, [a](const auto& r) {
        r.Save(a);
        return 0;
    });
}

void TBuilding::Load(TSaveArchive* a) {
    a->SkipInt(1);
    int32_t type = 0, ignoredId = 0;
    a->ReadInt(&type);
    // Checked before the record is read: each type reads its own sequence of values, so a wrong
    // one would take the numbers that follow for something else.
    if (type != GetType()) {
        a->MarkDamaged("building type", type);
        return;
    }
    // Read only to move past it; the slot keeps the id it was created with.
    a->ReadInt(&ignoredId);
    ForRecord(m_record, [a](auto& r) { r.Load(a); });
}

void TBuildings::Reset() { DestroyAll(); }

int32_t TBuildings::Create(const TBuildingSpec& spec) {
    // Both refusals come before any slot is touched, so the count stays as it was. Where ids
    // should equal slots, a refused building moves the later ones down: with id 5 refused, id 6
    // lands in slot 5.
    if (g_count >= kMaxBuildings) {
        WriteLog("Building %d refused: all %d slots are in use", spec.id, kMaxBuildings);
        return kNone;
    }
    if (spec.type < 0 || spec.type >= kBuildingTypeCount) {
        WriteLog("Building %d refused: no type %d", spec.id, spec.type);
        return kNone;
    }
    const int32_t slot = g_count;
    TBuilding& b = g_slots[slot];
    b.Create(spec.type, spec.id, slot);
    b.SetPosition(spec.position);
    // The first state is entered before the nodes and work places are there, so a record's Enter
    // cannot count on them during creation.
    b.SwitchState();
    b.Enter();
    // A count above 10 is cut to the size of the spec's arrays; a negative one adds nothing.
    const int32_t nodes = spec.nodeCount < kBuildingSpecMax ? spec.nodeCount : kBuildingSpecMax;
    for (int32_t i = 0; i < nodes; ++i) b.AddNode(spec.nodes[i]);
    // From here on Get and FindById reach the building, so it can already be found while its map
    // objects are attached.
    ++g_count;
    const int32_t linked = spec.linkedCount < kBuildingSpecMax ? spec.linkedCount : kBuildingSpecMax;
    for (int32_t j = 0; j < linked; ++j) {
        b.AttachMapObject(spec.linked[j], spec.minLevels[j]);
        // The map objects must be made before the buildings: for a missing one this link back is
        // skipped, although the building was handed its slot. The object is told its owner even
        // when the building's type keeps no list of work places.
        if (TMapObject* o = TMapObjects::Get(spec.linked[j])) o->SetBuilding(slot);
    }
    // Comes last because the tents upgrade through SetLevel, and by now those with work places
    // have been handed them with their minimum levels.
    b.SetLevel(0);
    return slot;
}

int32_t TBuildings::Count() { return g_count; }

uint32_t TBuildings::GetRecordChanges() { return g_recordChanges; }

TBuilding* TBuildings::Get(int32_t slot) { return slot >= 0 && slot < g_count ? &g_slots[slot] : nullptr; }

TBuilding* TBuildings::FindById(int32_t id, int32_t* outIndex) {
    if (id >= 0 && id < kIdIndexSize) {
        if (g_indexedChanges != g_recordChanges || g_indexedCount != g_count) IndexIds();
        const int32_t slot = g_slotOfId[id];
        // outIndex is written only on success, so a caller's preset value survives a failed
        // search.
        if (slot < 0) return nullptr;
        if (outIndex) *outIndex = slot;
        return &g_slots[slot];
    }
    // Ids outside 0..63, negative ones included, are not indexed and take this walk; the lowest
    // matching slot wins here too.
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_slots[i].GetId() != id) continue;
        if (outIndex) *outIndex = i;
        return &g_slots[i];
    }
    return nullptr;
}

TBuilding* TBuildings::FindFirstOfType(int32_t type) {
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_slots[i].GetType() == type) return &g_slots[i];
    }
    return nullptr;
}

void TBuildings::Tick() {
    for (int32_t i = 0; i < g_count; ++i) DriveRecord(g_slots[i], kNoKeptState);
}

void TBuildings::DestroyAll() {
    // Ids and positions stay behind in the emptied slots, but with the count at 0 Get and the Find
    // calls no longer reach them.
    for (int32_t i = 0; i < g_count; ++i) g_slots[i].Destroy();
    g_count = 0;
}

void TBuildings::Save(TSaveArchive* a) {
    a->WriteInt(1);
    a->WriteInt(g_count);
    for (int32_t i = 0; i < g_count; ++i) g_slots[i].Save(a);
}

void TBuildings::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadExpected(a, g_count, "buildings")) return;
    // Stops at the first damage; the slots before it have taken their saved values by then.
    for (int32_t i = 0; i < g_count && !a->IsDamaged(); ++i) g_slots[i].Load(a);
}
