/*
 * Runs a fixed pool of map objects and passes each call on a slot to the typed record the slot
 * holds. Creation fills the next slot with a record, position and nodes and enters its first
 * state; UpdateAll then drives the slots in use, and DestroyAll empties them for the next game.
 * The slot count bounds searching, driving and saving. Loading needs the same pool to be rebuilt
 * first, since it only fills in existing records.
 */
#include "sim/MapObjects.h"

#include <type_traits>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "sim/SaveChecks.h"
#include "sim/StateMachine.h"
#include "sim/TaggedRecord.h"

namespace {

TMapObject g_slots[kMaxMapObjects];
int32_t g_count = 0;
uint32_t g_recordChanges = 0;


}  // namespace

void TMapObject::Create(int32_t type, int32_t id, int32_t slotIndex) {
    ++g_recordChanges;
    switch (type) {
        case kObjectAnalyzingTable: m_record.emplace<TAnalyzingTable>(slotIndex); break;
        case kObjectBrushingTable: m_record.emplace<TBrushingTable>(slotIndex); break;
        case kObjectDigSite: m_record.emplace<TDigSite>(slotIndex); break;
        case kObjectDiningTable: m_record.emplace<TDiningTable>(); break;
        case kObjectCyclingProp: m_record.emplace<TCyclingProp>(); break;
        case kObjectSingleSpot: m_record.emplace<TSingleSpot>(); break;
        case kObjectCookingStation: m_record.emplace<TCookingStation>(); break;
        case kObjectPlainSpot: m_record.emplace<TPlainSpot>(); break;
        case kObjectPickupSpot: m_record.emplace<TPickupSpot>(); break;
        case kObjectFlowerBed: m_record.emplace<TFlowerBed>(); break;
        // This path returns before m_id is set, so the emptied slot keeps the id it had.
        default: m_record.emplace<std::monostate>(); return;
    }
    m_id = id;
}

void TMapObject::Destroy() {
    ++g_recordChanges;
    m_record.emplace<std::monostate>();
}

int32_t TMapObject::GetType() const {
    // The type is not stored but derived from the variant's alternative: TDigSite is alternative
    // 3, so the answer is 2, kObjectDigSite. The order of TMapObjectRecord must therefore match
    // TMapObjectType, or a slot would report another type than it was created with.
    return m_record.index() == 0 ? kNone : static_cast<int32_t>(m_record.index()) - 1;
}

// In these queries the second argument is the answer for an empty slot. The lambdas are generic,
// so each record type has to offer the same function names.
int32_t TMapObject::GetPrevState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetPrevState(); }); }
int32_t TMapObject::GetState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetState(); }); }
int32_t TMapObject::GetNextState() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.GetNextState(); }); }
int32_t TMapObject::GetTotalTicks() const { return AskRecord(m_record, 0, [](const auto& r) { return r.GetTotalTicks(); }); }
int32_t TMapObject::GetTicksInState() const { return AskRecord(m_record, 0, [](const auto& r) { return r.GetTicksInState(); }); }
void TMapObject::SwitchState() { ForRecord(m_record, [](auto& r) { r.SwitchState(); }); }
void TMapObject::Enter() { ForRecord(m_record, [](auto& r) { r.Enter(); }); }
void TMapObject::Update() { ForRecord(m_record, [](auto& r) { r.Update(); }); }
void TMapObject::Exit() { ForRecord(m_record, [](auto& r) { r.Exit(); }); }
void TMapObject::SelectNext() { ForRecord(m_record, [](auto& r) { r.SelectNext(); }); }
int32_t TMapObject::IsFinished() {
    int32_t answer = 0;
    ForRecord(m_record, [&answer](auto& r) { answer = r.IsFinished(); });
    return answer;
}

void TMapObject::AddNode(int32_t node) {
    if (GetType() == kObjectPickupSpot) return;
    // Starts as true so that an empty slot, where the lambda does not run, logs nothing. The owner
    // mark is set only after the list has taken the node; a refused node stays unmarked by this
    // call.
    bool stored = true;
    ForRecord(m_record, [&](auto& r) {
        stored = r.spot.Add(node);
        if (stored) TNodeStates::SetOwnerMark(node, 1);
    });
    if (!stored) WriteLog("Map object %d: spot node %d refused, its list is full", m_id, node);
}

int32_t TMapObject::GetNodeCount() const { return AskRecord(m_record, 0, [](const auto& r) { return r.spot.Count(); }); }
int32_t TMapObject::GetNode(int32_t i) const { return AskRecord(m_record, kNone, [i](const auto& r) { return r.spot.Get(i); }); }
int32_t TMapObject::GetFreeNode() const { return AskRecord(m_record, kNone, [](const auto& r) { return r.spot.FirstFree(); }); }

int32_t TMapObject::IsClosed() const { return AskRecord(m_record, 0, [](const auto& r) { return r.closed; }); }

void TMapObject::SetClosed(int32_t flag) {
    ForRecord(m_record, [flag](auto& r) {
        r.closed = flag;
        ApplyBlockedFlag(r.spot, flag);
    });
}

int32_t TMapObject::IsEnabled() const { return AskRecord(m_record, 0, [](const auto& r) { return r.enabled; }); }

void TMapObject::SetEnabled(int32_t flag) {
    ForRecord(m_record, [flag](auto& r) {
        using T = std::decay_t<decltype(r)>;
        // These four types do more than store the flag when it changes, so they go through their
        // own SetEnabled. The choice is made at compile time: a new record type with such effects
        // must be added here, or only its flag will be set.
        if constexpr (std::is_same_v<T, TCyclingProp> || std::is_same_v<T, TPickupSpot> ||
                      std::is_same_v<T, TBrushingTable> || std::is_same_v<T, TAnalyzingTable>) {
            r.SetEnabled(flag);
        } else {
            r.enabled = flag;
        }
    });
}

void TMapObject::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    a->WriteInt(GetType());
    a->WriteInt(m_id);
    a->WriteInt(m_building);
    a->WriteInt(static_cast<int32_t>(m_position.ToWord()));
    AskRecord(m_record, 0, [a](const auto& r) {
        r.Save(a);
        return 0;
    });
}

void TMapObject::Load(TSaveArchive* a) {
    a->SkipInt(1);
    int32_t type = 0, ignored = 0, position = 0;
    a->ReadInt(&type);
    // The record's section is read by the rebuilt record, so its type must be the one that wrote
    // it. On a mismatch the slot is left untouched.
    if (type != GetType()) {
        a->MarkDamaged("map object type", type);
        return;
    }
    a->ReadInt(&ignored);  // id and building come from the rebuilt world
    a->ReadInt(&ignored);
    a->ReadInt(&position);
    m_position = TPackedPosition::FromWord(static_cast<uint32_t>(position));
    ForRecord(m_record, [a](auto& r) { r.Load(a); });
}

void TMapObjects::Reset() { DestroyAll(); }

int32_t TMapObjects::Create(const TMapObjectSpec& spec) {
    // Both refusals come before the slot is touched, so a failed creation changes neither the pool
    // nor the count.
    if (g_count >= kMaxMapObjects) {
        WriteLog("Map object %d refused: all %d slots are in use", spec.id, kMaxMapObjects);
        return kNone;
    }
    if (spec.type < 0 || spec.type >= kMapObjectTypeCount) {
        WriteLog("Map object %d refused: no type %d", spec.id, spec.type);
        return kNone;
    }
    const int32_t slot = g_count;
    TMapObject& o = g_slots[slot];
    o.Create(spec.type, spec.id, slot);
    o.SetPosition(spec.position);
    // Destroy leaves the building in place, so a reused slot would otherwise keep the one from the
    // game before.
    o.SetBuilding(kNone);
    // The spec's array holds 8 nodes; a nodeCount of 10 is cut to 8 and the rest is not read.
    const int32_t nodes = spec.nodeCount < kMapObjectSpecMaxNodes ? spec.nodeCount : kMapObjectSpecMaxNodes;
    for (int32_t i = 0; i < nodes; ++i) o.AddNode(spec.nodes[i]);
    o.SwitchState();
    o.Enter();
    // The count goes up last, so while Enter runs, FindById does not yet find the new object.
    ++g_count;
    return slot;
}

int32_t TMapObjects::Count() { return g_count; }

uint32_t TMapObjects::GetRecordChanges() { return g_recordChanges; }

// The bound is the pool size and not the count: with 98 objects, index 98 gives an empty slot, not
// null.
TMapObject* TMapObjects::Get(int32_t i) { return i >= 0 && i < kMaxMapObjects ? &g_slots[i] : nullptr; }

TMapObject* TMapObjects::FindById(int32_t id, int32_t* outIndex) {
    // The search must stop at the count because destroyed slots keep their ids. If two objects
    // share an id, the lower slot wins; without a match outIndex is not written.
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_slots[i].GetId() != id) continue;
        if (outIndex) *outIndex = i;
        return &g_slots[i];
    }
    return nullptr;
}

void TMapObjects::UpdateAll() {
    for (int32_t i = 0; i < g_count; ++i) DriveRecord(g_slots[i], kNoKeptState);
}

void TMapObjects::DestroyAll() {
    for (int32_t i = 0; i < g_count; ++i) g_slots[i].Destroy();
    g_count = 0;
}

void TMapObjects::Save(TSaveArchive* a) {
    a->WriteInt(1);
    a->WriteInt(g_count);
    for (int32_t i = 0; i < g_count; ++i) g_slots[i].Save(a);
}

void TMapObjects::Load(TSaveArchive* a) {
    a->SkipInt(1);
    if (!ReadExpected(a, g_count, "map objects")) return;
    // Stops at the first damage; slots before it keep the values already loaded.
    for (int32_t i = 0; i < g_count && !a->IsDamaged(); ++i) g_slots[i].Load(a);
}
