/*
 * Digs hidden items out of the ground by moving one progress counter down through a list of
 * entries sorted by depth. The survey and excavation ticks only raise their counters; the start
 * and stop methods change the state, and an item that has been reached stays in the ground until
 * StopExcavation releases it. Released entries keep their place and depth with the item set to
 * none, because their depth is where the next segment starts. Save writes the items without their
 * depths, so Load needs a site whose entries the layout has already filled in.
 */
#include "sim/DigSite.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"
#include "sim/Walkers.h"

// The rates climb from index 0 to 5, drop at index 6 below the first one, then climb again, so no
// rising formula can replace the table. At a work speed of 1.0, index 0 covers the full scale in
// 2,500 ticks (1,000,000 / 400).
const float kExcavationFactors[11] = {400.0f,      421.052612f, 444.444458f, 470.588257f, 499.999969f, 533.333313f,
                                      380.952393f, 410.256409f, 444.444458f, 484.84848f,  533.333313f};
const float kSurveyFactors[11] = {2000.0f,     2105.26318f, 2222.22217f, 2352.94116f, 2500.0f, 2666.6665f,
                                  2142.85718f, 2307.69238f, 2500.0f,     2727.27295f, 3000.0f};

namespace {

uint32_t g_discoveryChanges = 0;

constexpr int32_t kSurveySkill = 0;
constexpr int32_t kExcavationSkill = 1;
// The number of TDiscoveredBy values, which Load passes as the limit for discoveredBy; a new
// enumerator needs it raised.
constexpr int32_t kDiscoveredByCount = 3;

// Work speed x factor, in single precision; five sixths of it for a second skill.
int32_t WorkAmount(int32_t skill, const float* factors, int32_t index, int32_t second) {
    float rate = TCampState::GetWorkSpeed(skill) * factors[index];
    if (second == 1) rate = rate * kSecondSkillFactor;
    // The fraction is dropped on every tick and not carried over: factor 400 at speed 1.0 with a
    // second skill gives 333.33, so 333.
    return static_cast<int32_t>(rate);
}

int32_t AddCapped(int32_t progress, int32_t amount) {
    // Added in 64 bits so that a large amount cannot overflow before the cap applies: 999,800 +
    // 400 becomes 1,000,000.
    const int64_t sum = static_cast<int64_t>(progress) + amount;
    return sum > kWorkComplete ? kWorkComplete : static_cast<int32_t>(sum);
}

void SurveyTick(TDigSite& site) {
    // A finished survey stays in the surveying state and does nothing more until StopSurvey or
    // StartExcavation.
    if (site.surveyProgress == kWorkComplete) return;
    int32_t level = kNone, second = 0;
    if (const TCharacter* digger = TCharacters::Get(site.digger)) {
        const TSkillLookup skill = digger->FindSkill(kSurveySkill);
        if (skill.found) {
            level = skill.level;
            second = skill.which;
        }
    }
    // The surveying dog's own level replaces the digger's.
    int32_t dogLevel = kNone;
    if (const TWalker* dog = TWalkers::Get(site.surveyor)) {
        // Only the level is replaced; `second` keeps what the digger lookup gave, which is 0 when
        // there is no digger with the skill.
        if (dog->GetSurveyLevel(kSurveySkill, &dogLevel) == 1) level = dogLevel;
    }
    const TItem* item = TItems::Get(site.FirstPendingItem());
    // Without a surveyor's level or a pending item to seek the tick does nothing.
    if (level == kNone || item == nullptr || level < 0 || level > kMaxSkillLevel) return;
    // Level 7 against group 4 gives index 3, or 2,352 a tick at speed 1.0; level 2 against group 4
    // gives -2, which is raised to 0 and works at 2,000.
    int32_t index = level - item->GetGroup();
    if (index < 0) index = 0;
    // Level is already within its maximum here, so this bound matters only for an item with a
    // negative group.
    if (index > kMaxSkillLevel) index = kMaxSkillLevel;
    site.surveyProgress = AddCapped(site.surveyProgress, WorkAmount(kSurveySkill, kSurveyFactors, index, second));
}

void ExcavationTick(TDigSite& site) {
    if (site.excavationProgress >= kWorkComplete) return;
    const TCharacter* digger = TCharacters::Get(site.digger);
    if (digger == nullptr) return;
    const TSkillLookup skill = digger->FindSkill(kExcavationSkill);
    // A digger without the skill digs nothing.
    if (!skill.found || skill.level < 0 || skill.level > kMaxSkillLevel) return;
    site.excavationProgress =
        AddCapped(site.excavationProgress, WorkAmount(kExcavationSkill, kExcavationFactors, skill.level, skill.which));
    // Reaching an item does not end the state: the digger goes on past it, and each further tick
    // that adds work clears the discovery again until StopExcavation releases the item.
    if (site.HasReachedItem()) {
        // The site has to be discovered again before its next item is dug for.
        site.discovered = 0;
        site.discoveredBy = kNone;
    }
}

}  // namespace

const TStateHooks<TDigSite> TDigSite::kStates[3] = {
    /* 0 idle        */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 1 surveying   */ {nullptr, SurveyTick, nullptr, nullptr, nullptr},
    /* 2 excavating  */ {nullptr, ExcavationTick, nullptr, nullptr, nullptr},
};

bool TDigSite::AddEntry(const THiddenItemEntry& entry) {
    if (entryCount >= kDigSiteMaxEntries) return false;
    int32_t at = 0;
    while (at < entryCount && entries[at].depth <= entry.depth) ++at;
    // Shifts from the end so that no entry is overwritten before it is copied. Adding depth 200 to
    // 100 and 300 puts it at index 1 and moves 300 to index 2.
    for (int32_t i = entryCount; i > at; --i) entries[i] = entries[i - 1];
    entries[at] = entry;
    ++entryCount;
    return true;
}

int32_t TDigSite::GetEntryItem(int32_t i) const { return i >= 0 && i < entryCount ? entries[i].item : kNone; }

int32_t TDigSite::GetEntryDepth(int32_t i) const { return i >= 0 && i < entryCount ? entries[i].depth : 0; }

int32_t TDigSite::HasPendingItems() const { return FirstPendingItem() != kNone ? 1 : 0; }

int32_t TDigSite::FirstPendingItem() const {
    for (int32_t i = 0; i < entryCount; ++i) {
        // AddEntry keeps the depths in order, so the first entry still holding an item is also the
        // shallowest.
        if (entries[i].item != kNone) return entries[i].item;
    }
    return kNone;
}

int32_t TDigSite::FirstPendingItemFor(int32_t level, int32_t owned) const {
    const int32_t first = FirstPendingItem();
    const TItem* item = TItems::Get(first);
    if (item == nullptr) return kNone;
    return level >= item->GetGroup() && item->HasOwnerBuilding() == owned ? first : kNone;
}

int32_t TDigSite::FirstPendingItemIfDiscovered() const { return discovered == 1 ? FirstPendingItem() : kNone; }

int32_t TDigSite::FirstPendingItemIfReachable(int32_t level) const {
    // A hidden site answers none whatever the level; otherwise the level test is that of
    // FirstPendingItemFor, without the ownership condition.
    if (discovered != 1) return kNone;
    const int32_t first = FirstPendingItem();
    const TItem* item = TItems::Get(first);
    return item != nullptr && level >= item->GetGroup() ? first : kNone;
}

int32_t TDigSite::HasReachedItem() const {
    for (int32_t i = 0; i < entryCount; ++i) {
        // An item at depth 0 counts as reached before any digging.
        if (entries[i].item != kNone && entries[i].depth <= excavationProgress) return 1;
    }
    return 0;
}

void TDigSite::StartSurvey(int32_t walker) {
    surveyor = walker;
    surveyProgress = 0;
    JumpTo(kDigSiteSurveying);
}

void TDigSite::StopSurvey() {
    surveyor = kNone;
    // StartExcavation can take over from a survey without clearing the surveyor. Returning here
    // keeps that excavation's state and digger.
    if (machine.state == kDigSiteExcavating) return;
    JumpTo(kDigSiteIdle);
    digger = kNone;
}

// The excavation progress is not reset, so digging resumes at the depth where the last excavation
// stopped.
void TDigSite::StartExcavation(int32_t character) {
    digger = character;
    JumpTo(kDigSiteExcavating);
    busy = 1;
}

// Releases the shallowest reached item and stops there. With items at 200,000 and 500,000 and
// progress at 600,000, the first is released and progress returns to 200,000, so the second has to
// be dug for again. If nothing was reached, progress and busy keep their values.
void TDigSite::StopExcavation() {
    for (int32_t i = 0; i < entryCount; ++i) {
        THiddenItemEntry& e = entries[i];
        if (e.item == kNone || e.depth > excavationProgress) continue;
        const int32_t released = e.item;
        // Cleared before the lookups below, so the entry counts as released even when the item or
        // the map object is not found.
        e.item = kNone;
        excavationProgress = e.depth;
        busy = 0;
        const TMapObject* slot = TMapObjects::Get(slotIndex);
        if (TItem* item = TItems::Get(released); item != nullptr && slot != nullptr) {
            item->MoveTo(kItemLying, slot->GetId());
            item->SetAnalysed(1);
        }
        break;
    }
    JumpTo(kDigSiteIdle);
    digger = kNone;
}

void TDigSite::SetDiscovered(int32_t flag, int32_t by) {
    discovered = flag;
    discoveredBy = by;
    // Clearing the flag leaves the old tick in place, which is why IsInDiscoveryTicks can still
    // hold for a site that is no longer discovered.
    if (flag == 1) discoveryTick = machine.totalTicks;
    ++g_discoveryChanges;
}

uint32_t TDigSite::GetDiscoveryChanges() { return g_discoveryChanges; }

// With depths 200,000 and 500,000 and the first released, the answer is 300,000 and the index 1.
// Two entries at the same depth give the second a length of 0. The index pointer may be null.
int32_t TDigSite::GetSegmentLength(int32_t* index) const {
    for (int32_t i = 0; i < entryCount; ++i) {
        if (entries[i].item == kNone) continue;
        if (index) *index = i;
        return entries[i].depth - (i > 0 ? entries[i - 1].depth : 0);
    }
    if (index) *index = entryCount;
    return 0;
}

int32_t TDigSite::GetSegmentProgress() const {
    int32_t i = 0;
    const int32_t length = GetSegmentLength(&i);
    // An index equal to the entry count is how GetSegmentLength reports that nothing is pending.
    if (i >= entryCount) return 0;
    const int32_t previous = i > 0 ? entries[i - 1].depth : 0;
    const int32_t done = excavationProgress - previous;
    // Capped because digging can run past the item: in a segment from 200,000 to 500,000, progress
    // 350,000 gives 150,000 and progress 520,000 gives 300,000.
    return done < length ? done : length;
}

void TDigSite::Save(TSaveArchive* a) const {
    a->WriteInt(1);
    WriteStates(a, machine);
    WriteTicks(a, machine);
    a->WriteInt(slotIndex);
    a->WriteInt(digger);
    a->WriteInt(surveyor);
    a->WriteInt(surveyProgress);
    a->WriteInt(excavationProgress);
    a->WriteInt(entryCount);
    for (int32_t i = 0; i < entryCount; ++i) a->WriteInt(entries[i].item);
    a->WriteInt(dogFindFlag);
    a->WriteInt(discovered);
    a->WriteInt(discoveryTick);
    a->WriteInt(enabled);
    a->WriteInt(closed);
    a->WriteInt(busy);
    a->WriteInt(discoveredBy);
}

void TDigSite::Load(TSaveArchive* a) {
    const char* kSection = "dig site";
    // Raised before the first check, so a load that stops halfway also tells readers that ticks
    // may have changed.
    ++g_discoveryChanges;
    a->SkipInt(1);
    if (!ReadStates(a, &machine, 3, kSection)) return;
    ReadTicks(a, &machine);
    a->SkipInt(0);  // the slot index: the record keeps its own
    if (!ReadIndexOrNone(a, &digger, kMaxCharacters, kSection)) return;
    if (!ReadIndexOrNone(a, &surveyor, kMaxWalkers, kSection)) return;
    if (!ReadIntIn(a, &surveyProgress, 0, kWorkComplete, kSection)) return;
    if (!ReadIntIn(a, &excavationProgress, 0, kWorkComplete, kSection)) return;
    // The depths come from the layout: the saved entries must be the layout's, each released or
    // still holding the item the layout put there.
    if (!ReadExpected(a, entryCount, kSection)) return;
    for (int32_t i = 0; i < entryCount; ++i) {
        int32_t item = 0;
        a->ReadInt(&item);
        // Compared with the item now in the entry, so an entry that is already released accepts
        // only none.
        if (item != kNone && item != entries[i].item) {
            a->MarkDamaged(kSection, item);
            return;
        }
        entries[i].item = item;
    }
    a->ReadInt(&dogFindFlag);
    a->ReadInt(&discovered);
    a->ReadInt(&discoveryTick);
    a->ReadInt(&enabled);
    a->ReadInt(&closed);
    a->ReadInt(&busy);
    ReadIndexOrNone(a, &discoveredBy, kDiscoveredByCount, kSection);
}

void AddHiddenItem(const THiddenItemEntry& entry) {
    TMapObject* slot = TMapObjects::Get(entry.site);
    TDigSite* site = slot != nullptr ? slot->GetDigSite() : nullptr;
    if (site == nullptr) {
        WriteLog("Hidden item %d refused: map object %d is no dig site", entry.item, entry.site);
        return;
    }
    if (TItems::Get(entry.item) == nullptr) {
        WriteLog("Hidden item %d refused: no such item", entry.item);
        return;
    }
    if (!site->AddEntry(entry)) {
        WriteLog("Hidden item %d refused: dig site %d holds %d items already", entry.item, entry.site, kDigSiteMaxEntries);
    }
}
