/*
 * Keeps a pick latch and a fixed array of integers for as long as the program runs, and carries
 * them to and from a save section. Save and Load walk the same order table, so the two agree on
 * the sequence. Load gathers what it reads in locals and writes the shared state only after its
 * last check has passed.
 */
#include "script/ScriptRegisters.h"

#include "core/None.h"
#include "core/SaveArchive.h"
#include "sim/Characters.h"
#include "sim/MapObjects.h"

namespace {

int32_t g_pickLatch = 0;
int32_t g_registers[kScriptRegisterCount];

// The order of the registers in the section, and the version from which each is there.
struct TRegisterField {
    int32_t reg;
    int32_t sinceVersion;
};
// A new register goes at the end with a higher version, because Load reads in sequence and skips
// by version: a version 2 section holds the first eight rows, and the last three read nothing.
const TRegisterField kSavedOrder[] = {
    {kRegHungry, 1},    {kRegTired, 1},     {kRegExhausted, 1},   {kRegJustHired, 1},
    {kRegTestE, 1},     {kRegFastSpeed, 1}, {kRegInRelation, 2},  {kRegInRelation2, 2},
    {kRegNamedWalker, 3}, {kRegSelection, 4}, {kRegFlowerBed, 5},
};
static_assert(sizeof kSavedOrder / sizeof kSavedOrder[0] == kScriptRegisterCount, "every register is saved");

// The slots a register may name: 0 for a register that holds no slot index.
int32_t SlotsOf(int32_t reg) {
    // With 0 slots Load skips the range test, so these two registers take whatever the section
    // holds.
    if (reg == kRegFastSpeed || reg == kRegNamedWalker) return 0;
    return reg == kRegFlowerBed ? kMaxMapObjects : kMaxCharacters;
}

}  // namespace

void TScriptRegisters::Reset() {
    g_pickLatch = 0;
    for (int32_t& r : g_registers) r = kNone;
}

int32_t TScriptRegisters::Get(int32_t reg) { return g_registers[reg]; }
void TScriptRegisters::Set(int32_t reg, int32_t value) { g_registers[reg] = value; }
int32_t TScriptRegisters::GetPickLatch() { return g_pickLatch; }
void TScriptRegisters::SetPickLatch(int32_t latch) { g_pickLatch = latch; }

void TScriptRegisters::Save(TSaveArchive* archive) {
    archive->WriteInt(kScriptRegistersVersion);
    archive->WriteInt(g_pickLatch);
    for (const TRegisterField& f : kSavedOrder) archive->WriteInt(g_registers[f.reg]);
}

void TScriptRegisters::Load(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    if (version < 1 || version > kScriptRegistersVersion) return archive->MarkDamaged("script registers version", version);
    int32_t latch = 0;
    archive->ReadInt(&latch);
    if (latch != 0 && latch != 1) return archive->MarkDamaged("script pick latch", latch);
    int32_t values[kScriptRegisterCount];
    // Starts from the present values, so a register skipped for an older version is written back
    // unchanged by the last loop.
    for (int32_t i = 0; i < kScriptRegisterCount; ++i) values[i] = g_registers[i];
    for (const TRegisterField& f : kSavedOrder) {
        if (version < f.sinceVersion) continue;
        int32_t value = 0;
        archive->ReadInt(&value);
        const int32_t slots = SlotsOf(f.reg);
        // The highest index that fits is slots - 1; kNone passes as an empty register.
        if (slots > 0 && value != kNone && (value < 0 || value >= slots)) return archive->MarkDamaged("script register", value);
        values[f.reg] = value;
    }
    // A section cut short reads as zeros, which look like fitting values.
    if (archive->IsOverrun()) return archive->MarkDamaged("script registers", archive->GetReadPos());
    g_pickLatch = latch;
    for (int32_t i = 0; i < kScriptRegisterCount; ++i) g_registers[i] = values[i];
}
