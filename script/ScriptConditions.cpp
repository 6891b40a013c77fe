/*
 * Keeps the script conditions' memory between evaluations in one array of latches and a separate
 * selection value. FireOnce finds a condition's latch in a table of owners and sets it the first
 * time the event holds, while Get and Set reach a latch directly by its number, without a range
 * check. Save and Load share a layout that differs by version, so a latch's number also decides
 * its place in the file.
 */
#include "script/ScriptConditions.h"

#include "core/None.h"
#include "core/SaveArchive.h"
#include "script/ScriptOpcodes.h"
#include "sim/Characters.h"

namespace {

int32_t g_latches[kScriptLatchCount];
int32_t g_selectionLatch = kNone;

// The one-shot conditions and their fired flags, in latch order from latch 5.
struct TLatchOwner {
    int32_t latch;
    int32_t condition;
};
const TLatchOwner kLatchOwners[] = {
    {5, kCondFirstExhausted},          {6, kCondFirstTired},
    {7, kCondFirstHungry},             {8, kCondFirstBuildingType2Ready},
    {9, kCondFirstCharacterState14},   {10, kCondFirstDigSiteReady},
    {11, kCondFirstItemLocation1},     {12, kCondFirstItemLocation3},
    {13, kCondFirstItemLocationC},     {14, kCondFirstItemLocationD},
    {15, kCondFirstOwnedItemLocation5}, {16, kCondFirstCookingStationUse},
    {17, kCondFirstWalkerState7},      {18, kCondFirstWalkerStateB},
    {19, kCondFirstWalkerStateC},      {20, kCondWalkerTest35},
    {21, kCondWalkerTest36},           {22, kCondWalkerTest37},
    {23, kCondWalkerTest38},           {24, kCondCarryingItemA},
    {25, kCondCarryingItemB},          {26, kCondFirstFortuneVisit},
    {27, kCondByTestE2},               {28, kCondWorkingAtMapObject},
    {29, kCondAnyJustHired},           {30, kCondRelationStateA},
    {31, kCondFirstFlowerBedState1To0}, {32, kCondFirstNearPartner},
    {33, kCondRelationStateB},         {34, kCondRelationStateC},
    {35, kCondFirstHungryOrdered},     {36, kCondFirstExhaustedOrdered},
    {37, kCondState14Once},
};
// This checks the number of rows, so a new latch needs its row here as well as an answer in
// SinceVersion and a place in Save and Load.
static_assert(sizeof kLatchOwners / sizeof kLatchOwners[0] == kScriptLatchCount - 5, "one owner per fired flag");

// The version from which the section holds a latch.
int32_t SinceVersion(int32_t latch) {
    if (latch <= 29) return 1;
    if (latch <= 34) return 2;
    if (latch <= 36) return 3;
    return 4;
}

bool Fits(int32_t latch, int32_t value) {
    if (latch < kLatchCameraArmed) return true;  // camera positions
    return value == 0 || value == 1;
}

}  // namespace

int32_t LatchOfCondition(int32_t opcode) {
    for (const TLatchOwner& o : kLatchOwners)
        if (o.condition == opcode) return o.latch;
    return kNone;
}

void TScriptConditions::Reset() {
    for (int32_t& l : g_latches) l = 0;
    g_selectionLatch = kNone;
}

int32_t TScriptConditions::Get(int32_t latch) { return g_latches[latch]; }
void TScriptConditions::Set(int32_t latch, int32_t value) { g_latches[latch] = value; }
int32_t TScriptConditions::GetSelectionLatch() { return g_selectionLatch; }
void TScriptConditions::SetSelectionLatch(int32_t selection) { g_selectionLatch = selection; }

int32_t TScriptConditions::FireOnce(int32_t opcode, int32_t (*event)(TApplication* app), TApplication* app) {
    const int32_t latch = LatchOfCondition(opcode);
    // A condition without a latch answers 0 and its event is not asked.
    if (latch == kNone || g_latches[latch]) return 0;
    if (!event(app)) return 0;
    // Set only after the event held, so a miss leaves the condition open for later evaluations.
    g_latches[latch] = 1;
    return 1;
}

void TScriptConditions::Save(TSaveArchive* archive) {
    archive->WriteInt(kScriptLatchesVersion);
    for (int32_t i = 0; i <= 36; ++i) archive->WriteInt(g_latches[i]);
    archive->WriteInt(g_selectionLatch);
    // Written after the selection so that, past the version number, the version 3 layout is the
    // beginning of this one.
    archive->WriteInt(g_latches[37]);
}

void TScriptConditions::Load(TSaveArchive* archive) {
    int32_t version = 0;
    archive->ReadInt(&version);
    if (version < 1 || version > kScriptLatchesVersion) return archive->MarkDamaged("script latches version", version);
    int32_t latches[kScriptLatchCount];
    // Starts from the present values, so latches the file lacks keep them; Reset must have run
    // before for these to be 0.
    for (int32_t i = 0; i < kScriptLatchCount; ++i) latches[i] = g_latches[i];
    int32_t selection = g_selectionLatch;
    auto readLatch = [&](int32_t i) {
        // A latch newer than the file is not read, which keeps the read position right: version 2
        // reads 0 to 34, passes over 35 and 36, and has neither the selection nor 37.
        if (version < SinceVersion(i)) return true;
        archive->ReadInt(&latches[i]);
        if (Fits(i, latches[i])) return true;
        archive->MarkDamaged("script latch", latches[i]);
        return false;
    };
    for (int32_t i = 0; i <= 36; ++i)
        if (!readLatch(i)) return;
    if (version >= 3) {
        archive->ReadInt(&selection);
        if (selection != kNone && (selection < 0 || selection >= kMaxCharacters))
            return archive->MarkDamaged("script selection latch", selection);
    }
    if (!readLatch(37)) return;
    if (archive->IsOverrun()) return archive->MarkDamaged("script latches", archive->GetReadPos());
    for (int32_t i = 0; i < kScriptLatchCount; ++i) g_latches[i] = latches[i];
    g_selectionLatch = selection;
}
