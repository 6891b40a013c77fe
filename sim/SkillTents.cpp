/*
 * Carries a skill tent's level, enabled flag and blocked flag over to the work places attached to
 * it, and saves and loads the state the tents share. SetLevel is the upgrade path: it informs the
 * camp state first, stores the level, then has AfterLevel pass it on to the places. SetEnabled and
 * SetBlocked take the same way for their flags, and a place whose minimum level the tent has not
 * reached stays shut through all three. Rebalance moves queued items between tables of one tent,
 * which it reaches through the map-object slots noted by AttachMapObject.
 */
#include "sim/SkillTents.h"

#include <type_traits>

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"

namespace {

// Maps a skill to the table type whose queues its tent shares out. The general case is void, which
// lets the queue methods below compile to nothing for a skill without such tables, as for skill 4.
template <int32_t kSkill>
struct TTableOf {
    using Type = void;
};
template <>
struct TTableOf<2> {
    using Type = TBrushingTable;
};
template <>
struct TTableOf<3> {
    using Type = TAnalyzingTable;
};

// The upgrade's steps after the level itself: tents with work places apply it to them, and the
// brushing and analyzing tents rebalance their queues.
template <int32_t kSkill>
void AfterLevel(TAttachingTent<kSkill>& tent, int32_t level) {
    // The level goes to the places first, because Rebalance takes in just the tables that are open
    // and enabled, and a table opened by this upgrade should already get its share.
    tent.ApplyLevel(level);
    tent.Rebalance();
}
template <int32_t kSkill>
void AfterLevel(TPlainTent<kSkill>&, int32_t) {}

}  // namespace

// The level field still holds the old level while points and character levels are decided, so it
// is overwritten after both comparisons. Going from 1 to 2 gives points and a character level;
// setting 2 again gives neither; going back to 0 gives neither.
template <class TTent>
void TSkillTent<TTent>::SetLevel(int32_t newLevel) {
    constexpr int32_t kSkill = TTent::kSkill;
    if (newLevel < 0 || newLevel >= kTentLevelCount) {
        WriteLog("Tent of skill %d: level %d refused, levels are 0 to %d", kSkill, newLevel, kTentLevelCount - 1);
        return;
    }
    TCampState::RaiseSkillCap(kSkill, newLevel);
    TCampState::SetTentLevel(kSkill, newLevel);
    if (newLevel > level) TCampState::AddPoints(kTentUpgradePoints);
    if (newLevel != 0 && newLevel != level) TCampState::LevelUpCharactersOfSkill(kSkill);
    level = newLevel;
    AfterLevel(static_cast<TTent&>(*this), newLevel);
}

template <class TTent>
void TSkillTent<TTent>::Save(TSaveArchive* a) const {
    // The leading 1 is the record version; Load skips it and reads the rest in this same order.
    a->WriteInt(1);
    WriteStates(a, this->machine);
    WriteTicks(a, this->machine);
    a->WriteInt(level);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

template <class TTent>
void TSkillTent<TTent>::Load(TSaveArchive* a) {
    const char* kSection = "skill tent";
    a->SkipInt(1);
    if (!ReadStates(a, &this->machine, 1, kSection)) return;
    ReadTicks(a, &this->machine);
    // A level out of range ends the load here, with the two flags after it left unread.
    if (!ReadIntIn(a, &level, 0, kTentLevelCount - 1, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}

// Stores the slot without touching the place itself; its flags are first set by a later
// ApplyLevel, SetBlocked or SetEnabled.
template <int32_t kSkillOfTent>
int32_t TAttachingTent<kSkillOfTent>::AttachMapObject(int32_t mapObjectSlot, int32_t minLevel) {
    if (attachedCount >= kTentMaxAttached) {
        WriteLog("Tent of skill %d: work place %d refused, %d are attached already", kSkillOfTent, mapObjectSlot,
                 kTentMaxAttached);
        return kNone;
    }
    attached[attachedCount] = mapObjectSlot;
    minLevels[attachedCount] = minLevel;
    return attachedCount++;
}

template <int32_t kSkillOfTent>
void TAttachingTent<kSkillOfTent>::ApplyLevel(int32_t newLevel) {
    for (int32_t j = 0; j < attachedCount; ++j) {
        TMapObject* place = TMapObjects::Get(attached[j]);
        if (place == nullptr) continue;
        if (newLevel < minLevels[j]) {
            place->SetEnabled(0);
            place->SetClosed(1);
        } else {
            place->SetEnabled(this->enabled);
            place->SetClosed(this->blocked);
        }
    }
}

template <int32_t kSkillOfTent>
void TAttachingTent<kSkillOfTent>::SetBlocked(int32_t flag) {
    this->blocked = flag;
    ApplyBlockedFlag(this->nodes, flag);
    for (int32_t j = 0; j < attachedCount; ++j) {
        if (TMapObject* place = TMapObjects::Get(attached[j])) {
            // Unblocking does not open a place the tent is too low for: at tent level 1, a place
            // with minimum level 2 stays closed after SetBlocked(0).
            place->SetClosed(flag == 1 || this->level < minLevels[j] ? 1 : 0);
        }
    }
}

template <int32_t kSkillOfTent>
void TAttachingTent<kSkillOfTent>::SetEnabled(int32_t flag) {
    this->enabled = flag;
    for (int32_t j = 0; j < attachedCount; ++j) {
        TMapObject* place = TMapObjects::Get(attached[j]);
        // Places above the tent's level are passed over here; ApplyLevel hands them the stored
        // flag once the level is reached.
        if (place != nullptr && this->level >= minLevels[j]) place->SetEnabled(flag);
    }
}

// Closed and disabled tables count too, unlike in Rebalance.
template <int32_t kSkillOfTent>
int32_t TAttachingTent<kSkillOfTent>::CountQueuedItems() const {
    using TTable = typename TTableOf<kSkillOfTent>::Type;
    int32_t sum = 0;
    if constexpr (!std::is_void_v<TTable>) {
        for (int32_t j = 0; j < attachedCount; ++j) {
            TMapObject* place = TMapObjects::Get(attached[j]);
            if (const TTable* t = place ? place->template As<TTable>() : nullptr) sum += t->GetItemCount();
        }
    }
    return sum;
}

// With queues of 5, 2 and 3 entries, each worked at index 0, m is 2 and four items go into the
// pool. All three tables are working, so each gets one, and the fourth goes to the first table: 4,
// 3 and 3.
template <int32_t kSkillOfTent>
void TAttachingTent<kSkillOfTent>::Rebalance() {
    using TTable = typename TTableOf<kSkillOfTent>::Type;
    if constexpr (!std::is_void_v<TTable>) {
        TTable* tables[kTentMaxAttached];
        int32_t n = 0;
        for (int32_t j = 0; j < attachedCount; ++j) {
            TMapObject* place = TMapObjects::Get(attached[j]);
            TTable* t = place ? place->template As<TTable>() : nullptr;
            if (t != nullptr && t->IsClosed() == 0 && t->IsEnabled() == 1) tables[n++] = t;
        }
        if (n <= 1) return;
        int32_t m = tables[0]->queueLength;
        for (int32_t k = 1; k < n; ++k) {
            if (tables[k]->queueLength < m) m = tables[k]->queueLength;
        }
        int32_t pool[kRebalancePoolCapacity];
        int32_t poolCount = 0;
        for (int32_t k = 0; k < n; ++k) {
            TTable* t = tables[k];
            // The entry at the current index is the worked one and stays.
            const int32_t spared = t->currentIndex;
            for (int32_t i = m; i < t->queueLength && poolCount < kRebalancePoolCapacity; ++i) {
                if (i != spared) pool[poolCount++] = t->queue[i];
            }
            // Removal runs from the end down, so the indexes still to be visited do not shift.
            for (int32_t i = t->queueLength - 1; i >= m; --i) {
                if (i != t->currentIndex) t->RemoveItemAt(i);
            }
        }
        for (int32_t k = 0; k < n && poolCount > 0; ++k) {
            if (tables[k]->GetState() == kTableWorking) tables[k]->AddItem(pool[--poolCount]);
        }
        for (int32_t k = 0; poolCount > 0; ++k) tables[k % n]->AddItem(pool[--poolCount]);
    }
}

// The member templates are defined in this file, so other files can link just the kinds listed
// here. The bases need their own lines, as instantiating a tent does not instantiate its base's
// members.
template struct TSkillTent<TAttachingTent<4>>;
template struct TSkillTent<TAttachingTent<2>>;
template struct TSkillTent<TAttachingTent<3>>;
template struct TSkillTent<TPlainTent<1>>;
template struct TSkillTent<TPlainTent<0>>;
template struct TAttachingTent<4>;
template struct TAttachingTent<2>;
template struct TAttachingTent<3>;
