#include "sim/Characters.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/SaveChecks.h"

namespace {
TCharacter g_characters[kMaxCharacters];
int32_t g_count = 0;
}  // namespace

void TCharacters::Reset() {
    for (int32_t i = 0; i < kMaxCharacters; ++i) g_characters[i].Init(i);
    g_count = 0;
    // A new game inherits no bounds a script of the last one set.
    SetEnergyFloor(0);
    SetHungerCap(kMeterFull);
}

void TCharacters::ClearAll() {
    for (TCharacter& c : g_characters) c.Clear();
    g_count = 0;
}

int32_t TCharacters::Create(const TCharacterSpec& spec) {
    if (g_count >= kMaxCharacters) {
        WriteLog("TCharacters::Create: all %d character slots are in use, character %d not created", kMaxCharacters,
                 spec.id);
        return kNone;
    }
    const int32_t s = g_count;
    TCharacter& c = g_characters[s];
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
    g_count = s + 1;
    return s;
}

void TCharacters::Remove(int32_t slot) {
    if (slot < 0 || slot >= kMaxCharacters) return;
    g_characters[slot].Clear();
    if (slot != g_count - 1) return;
    while (g_count > 0 && g_characters[g_count - 1].GetId() == kNone) --g_count;
}

int32_t TCharacters::Count() { return g_count; }

void TCharacters::SetCount(int32_t count) { g_count = count < 0 ? 0 : (count > kMaxCharacters ? kMaxCharacters : count); }

TCharacter* TCharacters::Get(int32_t slot) { return slot >= 0 && slot < kMaxCharacters ? &g_characters[slot] : nullptr; }

TCharacter* TCharacters::FindById(int32_t id) {
    const int32_t slot = IndexOfId(id);
    return slot == kNone ? nullptr : &g_characters[slot];
}

int32_t TCharacters::IndexOfId(int32_t id) {
    if (id == kNone) return kNone;
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_characters[i].GetId() == id) return i;
    }
    return kNone;
}

void TCharacters::UpdateAll() {
    for (int32_t i = 0; i < g_count; ++i) {
        TCharacter& c = g_characters[i];
        if (c.IsActive() != 1 || !TCharacter::IsState(c.GetState())) continue;
        DriveRecord(c, kCharacterWalkingState);
    }
    // After every character was driven: a change made here is seen by every decider next tick.
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_characters[i].IsActive() == 1) g_characters[i].TickRelation();
    }
}

void TCharacters::Save(TSaveArchive* a) {
    a->WriteInt(kCharactersSaveVersion);
    a->WriteInt(g_count);
    for (int32_t i = 0; i < g_count; ++i) g_characters[i].Save(a);
}

void TCharacters::Load(TSaveArchive* a) {
    ClearAll();
    Reset();
    a->SkipInt(kCharactersSaveVersion);
    int32_t count = 0;
    if (!ReadIntIn(a, &count, 0, kMaxCharacters, "characters")) return;
    g_count = count;
    for (int32_t i = 0; i < count; ++i) {
        g_characters[i].Load(a);
        if (a->IsDamaged() || a->IsOverrun()) return;
    }
}
