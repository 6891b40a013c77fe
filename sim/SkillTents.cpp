#include "sim/SkillTents.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"

template <class TTent>
void TSkillTent<TTent>::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, this->machine);
    WriteTicks(a, this->machine);
    a->WriteInt(level);
    a->WriteInt(enabled);
    a->WriteInt(blocked);
}

// Loading the level does not apply it: the camp section brings the speed levels and caps back,
// and the attached places their own flags.
template <class TTent>
void TSkillTent<TTent>::Load(TSaveArchive* a) {
    const char* kSection = "skill tent";
    a->SkipInt(1);
    if (!ReadStates(a, &this->machine, 1, kSection)) return;
    ReadTicks(a, &this->machine);
    if (!ReadIntIn(a, &level, 0, kTentLevelCount - 1, kSection)) return;
    a->ReadInt(&enabled);
    a->ReadInt(&blocked);
}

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
    this->level = newLevel;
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
            place->SetClosed(flag == 1 || this->level < minLevels[j] ? 1 : 0);
        }
    }
}

template <int32_t kSkillOfTent>
void TAttachingTent<kSkillOfTent>::SetEnabled(int32_t flag) {
    this->enabled = flag;
    for (int32_t j = 0; j < attachedCount; ++j) {
        TMapObject* place = TMapObjects::Get(attached[j]);
        if (place != nullptr && this->level >= minLevels[j]) place->SetEnabled(flag);
    }
}

template struct TSkillTent<TAttachingTent<4>>;
template struct TSkillTent<TAttachingTent<2>>;
template struct TSkillTent<TAttachingTent<3>>;
template struct TSkillTent<TPlainTent<1>>;
template struct TSkillTent<TPlainTent<0>>;
template struct TAttachingTent<4>;
template struct TAttachingTent<2>;
template struct TAttachingTent<3>;
