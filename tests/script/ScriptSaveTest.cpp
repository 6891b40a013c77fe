// The script section of the game save: its bytes, a save -> load -> save round trip in the middle
// of a wait, the older latch and register layouts, and every load that must be refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Profiles.h"
#include "app/SaveGame.h"
#include "core/SaveArchive.h"
#include "script/ScreenFade.h"
#include "script/ScriptConditions.h"
#include "script/ScriptRegisters.h"
#include "script/ScriptStore.h"
#include "tests/script/FadeFixture.h"
#include "tests/script/SaveInts.h"
#include "tests/script/ScriptProbe.h"

namespace {

using namespace probe;
using namespace test;

// Two scripts: key 90 waits 3 frames then holds; key 91 waits for both to finish.
void BuildTwo() {
    TScriptStore::BeginScript(90);
    TScriptStore::AddAction(kProbeAtOnce, {1});
    TScriptStore::AddAction(kProbeWait, {2, 3});
    TScriptStore::AddAction(kProbeHold, {3});
    TScriptStore::EndScript();
    TScriptStore::BeginScript(91);
    TScriptStore::AddCondition(kProbeFinished, {90});
    TScriptStore::AddCondition(kProbeFinished, {91});
    TScriptStore::AddAction(kProbeAtOnce, {6});
    TScriptStore::EndScript();
}

std::unique_ptr<TSaveArchive> SaveStore() {
    auto a = std::make_unique<TSaveArchive>();
    TScriptStore::Save(a.get());
    return a;
}
Ints StoreInts() { return SavedInts(TScriptStore::Save); }

Ints Concat(std::initializer_list<Ints> parts) {
    Ints out;
    for (const Ints& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(ScriptSave, SectionBytesOfASmallStore) {
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith(BuildTwo);
    Frame(&app);  // 90 is in its wait; 91 waits for its conditions
    TScriptConditions::Set(5, 1);
    TScriptConditions::Set(kLatchCameraStartX, -40);
    TScriptConditions::Set(37, 1);
    TScriptConditions::SetSelectionLatch(4);
    TScriptRegisters::SetPickLatch(1);
    for (int r = 0; r < kScriptRegisterCount; ++r) TScriptRegisters::Set(r, 100 + r);

    Ints latches = {4, -40};
    for (int i = 1; i <= 36; ++i) latches.push_back(i == 5 ? 1 : 0);
    latches.push_back(4);
    latches.push_back(1);
    const Ints registers = {5, 1, 100, 101, 102, 103, 104, 107, 105, 106, 108, 109, 110};
    const Ints expected = Concat({{1, 2, 0}, {1, 3, 0, 1, 1, 1}, {1, 1, 2, 0, 0, -1}, latches, registers});
    EXPECT_EQ(StoreInts(), expected);
}

TEST(ScriptSave, MidWaitRoundTripRestartsTheWait) {
    TProbeScope scope;
    TApplication app;
    TScriptStore::ResetWith(BuildTwo);
    Frame(&app);
    Frame(&app);  // two of the wait's three frames counted
    TScriptConditions::Set(12, 1);
    TScriptRegisters::Set(kRegFastSpeed, 1);
    auto saved = SaveStore();
    const Ints before = Words(*saved);

    // A new game builds the same scripts afresh; the load lays the progress over them.
    TScriptStore::ResetWith(BuildTwo);
    TScriptStore::Load(saved.get());
    EXPECT_FALSE(saved->IsDamaged());
    EXPECT_EQ(saved->GetReadPos(), saved->GetSize());
    EXPECT_EQ(StoreInts(), before);
    EXPECT_EQ(TScriptConditions::Get(12), 1);
    EXPECT_EQ(TScriptRegisters::Get(kRegFastSpeed), 1);

    // The wait resumes with its UPDATE, no new START, and counts all three frames again.
    g_log.clear();
    for (int i = 0; i < 3; ++i) Frame(&app);
    EXPECT_EQ(g_log, (std::vector<std::string>{"3 U2", "4 U2", "5 U2", "5 S3", "5 U3"}));
}

TEST(ScriptSave, OlderLatchAndRegisterVersionsReadOnlyTheirFields) {
    struct Case {
        const char* name;
        int32_t latchVersion, registerVersion;
        int32_t latches;        // latches the file holds, in order (0..29, 30..34, 35..36)
        bool selection, latch37;
        Ints registerOrder;     // registers the file holds, in its order
    };
    const Case kCases[] = {
        {"version 1 and 1", 1, 1, 30, false, false, {0, 1, 2, 3, 4, 7}},
        {"version 2 and 2", 2, 2, 35, false, false, {0, 1, 2, 3, 4, 7, 5, 6}},
        {"version 3 and 3", 3, 3, 37, true, false, {0, 1, 2, 3, 4, 7, 5, 6, 8}},
        {"version 4 and 4", 4, 4, 37, true, true, {0, 1, 2, 3, 4, 7, 5, 6, 8, 9}},
    };
    for (const Case& c : kCases) {
        TProbeScope scope;
        TScriptStore::ResetWith(nullptr);
        Ints file = {1, 0, 0, c.latchVersion};
        for (int i = 0; i < c.latches; ++i) file.push_back(i == kLatchCameraArmed ? 1 : (i >= 5 ? 1 : 7));
        if (c.selection) file.push_back(3);
        if (c.latch37) file.push_back(1);
        file.push_back(c.registerVersion);
        file.push_back(1);  // pick latch
        for (int32_t r : c.registerOrder) file.push_back(r == kRegFastSpeed ? 1 : 20 + (r % 5));
        auto a = ArchiveOf(file);
        TScriptStore::Load(a.get());
        ASSERT_FALSE(a->IsDamaged()) << c.name;
        EXPECT_EQ(a->GetReadPos(), a->GetSize()) << c.name;
        for (int i = 0; i < kScriptLatchCount; ++i) {
            const bool held = i < c.latches || (i == 37 && c.latch37);
            const int32_t expected = !held ? 0 : i == kLatchCameraArmed || i >= 5 ? 1 : 7;
            EXPECT_EQ(TScriptConditions::Get(i), expected) << c.name << " latch " << i;
        }
        EXPECT_EQ(TScriptConditions::GetSelectionLatch(), c.selection ? 3 : kNone) << c.name;
        EXPECT_EQ(TScriptRegisters::GetPickLatch(), 1) << c.name;
        for (int r = 0; r < kScriptRegisterCount; ++r) {
            bool held = false;
            for (int32_t h : c.registerOrder) held = held || h == r;
            const int32_t expected = !held ? kNone : r == kRegFastSpeed ? 1 : 20 + (r % 5);
            EXPECT_EQ(TScriptRegisters::Get(r), expected) << c.name << " register " << r;
        }
    }
}

// Every check of the load: the section refused, the scripts and memories as Reset built them.
TEST(ScriptSave, RefusedLoads) {
    struct Case {
        const char* name;
        int index;      // of the value replaced in a good section (counted in ints)
        int32_t value;  // -99: the section is cut before that value
    };
    // The good section of BuildTwo after one frame: header 0..2, script 0 at 3..8, script 1 at
    // 9..14, latches from 15 (version 15, latch i at 16 + i, selection at 53, latch 37 at 54),
    // registers from 55 (version 55, pick 56, then 57.. in saved order).
    const Case kCases[] = {
        {"more scripts saved than built", 1, 3},
        {"fewer scripts saved than built", 1, 1},
        {"open flag 2", 2, 2},
        {"another action count", 4, 4},
        {"another condition count", 11, 1},
        {"triggered 2", 6, 2},
        {"running -1", 7, -1},
        {"current below -1", 8, -2},
        {"current past the last action", 8, 3},
        {"running without a current action", 13, 1},
        {"latch version 0", 15, 0},
        {"latch version 5", 15, 5},
        {"a fired flag of 2", 16 + 9, 2},
        {"the armed flag -1", 16 + kLatchCameraArmed, -1},
        {"the selection beyond the pool", 53, 25},
        {"the selection below 0", 53, -1},
        {"register version 6", 55, 6},
        {"pick latch 3", 56, 3},
        {"a character register beyond the pool", 57, 25},
        {"the flower bed beyond the map objects", 67, 100},
        {"cut inside a script", 10, -99},
        {"cut inside the registers", 60, -99},
    };
    TProfiles::Init();
    for (const Case& c : kCases) {
        TProbeScope scope;
        TApplication app;
        TScriptStore::ResetWith(BuildTwo);
        Frame(&app);
        Ints good = StoreInts();
        ASSERT_EQ(good.size(), 68u);
        // A fresh game to load into, with its own progress to keep.
        TScriptStore::ResetWith(BuildTwo);
        const Ints fresh = StoreInts();
        if (c.value == -99) good.resize(static_cast<size_t>(c.index));
        else good[static_cast<size_t>(c.index)] = c.value;
        auto a = ArchiveOf(good);
        TScriptStore::Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        EXPECT_EQ(StoreInts(), fresh) << c.name;
    }
}

TEST(ScriptSave, LoadAfterADamagedSectionReadsNothing) {
    TProbeScope scope;
    TScriptStore::ResetWith(BuildTwo);
    auto a = SaveStore();
    a->MarkDamaged("an earlier section", 1);
    TScriptStore::Load(a.get());
    EXPECT_EQ(a->GetReadPos(), 0);
}

class ScriptSaveWorld : public test::FadeTest {};

// The game's world section carries both in their rows: a game saved mid-scene reloads as it was,
// and a store that does not fit refuses the load. The other rows are left out.
TEST_F(ScriptSaveWorld, TheWorldSectionCarriesTheFadeAndTheStore) {
    TProbeScope scope;
    TApplication app;
    TSaveGame::InstallSections(nullptr);
    TSaveSection rows[kSaveSectionCount] = {};
    rows[kWorldScreenFade] = TSaveGame::GetSections()[kWorldScreenFade];
    rows[kWorldScriptStore] = TSaveGame::GetSections()[kWorldScriptStore];
    EXPECT_EQ(rows[kWorldScreenFade].save, TScreenFade::Save);
    EXPECT_EQ(rows[kWorldScriptStore].load, TScriptStore::Load);
    TSaveGame::InstallSections(rows);
    TScreenFade::Init();
    TScriptStore::ResetWith(BuildTwo);
    Frame(&app);
    TScreenFade::Start({1, 1, 3, 4, 5, 6, 0, 0});
    TScreenFade::Step();
    auto first = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(first.get());
    const Ints saved = Words(*first);

    TScreenFade::Init();
    TScriptStore::ResetWith(BuildTwo);
    TSaveGame::LoadWorld(first.get());
    EXPECT_FALSE(first->IsDamaged());
    auto second = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(second.get());
    EXPECT_EQ(Words(*second), saved);
    EXPECT_EQ(TScreenFade::GetRawState(), kFadeDarken);
    EXPECT_EQ(TScriptStore::FindByKey(90)->GetCurrent(), 1);

    // One script more in the game that loads it: the store no longer fits.
    TScriptStore::ResetWith([] {
        BuildTwo();
        TScriptStore::BeginScript(92);
        TScriptStore::EndScript();
    });
    auto third = ArchiveOf(saved);
    TSaveGame::LoadWorld(third.get());
    EXPECT_TRUE(third->IsDamaged());
    TSaveGame::InstallSections(nullptr);
}

}  // namespace
