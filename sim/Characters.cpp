/*
 * Keeps characters in a fixed array where the records below a count are in play. Create fills the
 * record at the count, and Remove clears one in place so that other slot indices stay valid, which
 * can leave gaps below the count. Lookups, updates and saving walk that range in slot order.
 */
#include "sim/Characters.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

TCharacter TCharacters::s_records[kMaxCharacters];
int32_t TCharacters::s_count = 0;

void TCharacters::Reset() {
    for (int32_t i = 0; i < kMaxCharacters; ++i) s_records[i].Init(i);
    s_count = 0;
    // A new game inherits no bounds a script of the last one set.
    SetEnergyFloor(0);
    SetHungerCap(kMeterFull);
}

void TCharacters::ClearAll() {
    for (TCharacter& c : s_records) c.Clear();
    s_count = 0;
}

int32_t TCharacters::Create(const TCharacterSpec& spec) {
    if (s_count >= kMaxCharacters) {
        WriteLog("TCharacters::Create: all %d character slots are in use, character %d not created", kMaxCharacters,
                 spec.id);
        return kNone;
    }
    const int32_t s = s_count;
    TCharacter& c = s_records[s];
    c.Init(s);
    c.SetId(spec.id);
    c.SetEnergy(spec.energy);
    c.SetHunger(spec.hunger);
    c.SetFirstSkill(spec.firstSkillType, spec.firstSkillLevel);
    c.SetSecondSkill(spec.secondSkillType, spec.secondSkillLevel, spec.secondSkillHidden);
    if (spec.hired == 1) c.Hire();
    c.SetNode(spec.startNode, 1);
    c.SwitchState();
    c.Enter();
    // Raised last, so while the state hooks above run, a search by id does not yet find the new
    // character.
    s_count = s + 1;
    return s;
}

void TCharacters::Remove(int32_t slot) {
    if (slot < 0 || slot >= kMaxCharacters) return;
    s_records[slot].Clear();
    // A gap lower down stays, and Create does not refill it. With five in use, removing slots 2
    // and 3 keeps the count at 5; removing slot 4 then drops it to 2.
    if (slot != s_count - 1) return;
    while (s_count > 0 && s_records[s_count - 1].GetId() == kNone) --s_count;
}

void TCharacters::SetCount(int32_t count) { s_count = count < 0 ? 0 : (count > kMaxCharacters ? kMaxCharacters : count); }

TCharacter* TCharacters::FindById(int32_t id) {
    const int32_t slot = IndexOfId(id);
    return slot == kNone ? nullptr : &s_records[slot];
}

int32_t TCharacters::IndexOfId(int32_t id) {
    if (id == kNone) return kNone;
    for (int32_t i = 0; i < s_count; ++i) {
        if (s_records[i].GetId() == id) return i;
    }
    return kNone;
}

void TCharacters::UpdateAll() {
    // The count is read again on each pass, so an active character created while another is driven
    // is driven in the same tick.
    for (int32_t i = 0; i < s_count; ++i) {
        TCharacter& c = s_records[i];
        if (c.IsActive() != 1 || !TCharacter::IsState(c.GetState())) continue;
        DriveRecord(c, kCharacterWalkingState);
    }
    // After every character was driven: a change made here is seen by every decider next tick.
    for (int32_t i = 0; i < s_count; ++i) {
        if (s_records[i].IsActive() == 1) s_records[i].TickRelation();
    }
}

void TCharacters::Save(TSaveArchive* a) {
    a->WriteInt(kCharactersSaveVersion);
    a->WriteInt(s_count);
    for (int32_t i = 0; i < s_count; ++i) s_records[i].Save(a);
}

void TCharacters::Load(TSaveArchive* a) {
    // Reset alone would keep the old skills, since Init does not touch them.
    ClearAll();
    Reset();
    a->SkipInt(kCharactersSaveVersion);
    int32_t count = 0;
    if (!ReadIntIn(a, &count, 0, kMaxCharacters, "characters")) return;
    s_count = count;
    for (int32_t i = 0; i < count; ++i) {
        s_records[i].Load(a);
        if (a->IsDamaged() || a->IsOverrun()) return;
    }
}
