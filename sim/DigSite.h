#pragma once
// A dig site (map-object type 2): a spot in the ground that hides up to five items at given
// depths. The dog surveys it, characters notice it or a script reveals it (discovered), and a
// character excavates it: each excavating tick raises the excavation progress by the digger's
// work rate, and when the digger stops, the shallowest pending item whose depth the progress has
// reached is released onto the ground beside the site. Its three states change only through the
// start and stop operations; no IsFinished ever answers 1.
//
// Owned by its map-object slot (sim/MapObjects.h); the layout gives its spot nodes and hidden
// items at every new game, and neither is saved (a load keeps the layout's depths).
#include <cstdint>

#include "core/None.h"
#include "sim/SpotNodes.h"
#include "sim/StateMachine.h"
#include "sim/Walkers.h"

class TSaveArchive;

constexpr int32_t kDigSiteMaxNodes = 4;
constexpr int32_t kDigSiteMaxEntries = 5;
constexpr int32_t kWorkComplete = 1000000;  // every work counter's full scale
constexpr float kSecondSkillFactor = 0.8333333f;  // five sixths: work with a character's second skill

enum TDigSiteState : int32_t { kDigSiteIdle = 0, kDigSiteSurveying = 1, kDigSiteExcavating = 2 };
enum TDiscoveredBy : int32_t { kDiscoveredByLooking = 0, kDiscoveredByDog = 1, kDiscoveredByScript = 2 };

// Work-rate factors, by the digger's excavation level and by the surveyor's level minus the
// group of the item sought (at least 0). The stored single-precision values are the rates.
extern const float kExcavationFactors[11];
extern const float kSurveyFactors[11];

struct THiddenItemEntry {
    int32_t site = kNone;   // the site's slot index
    int32_t depth = 0;      // 0..1,000,000 on the excavation scale
    int32_t item = kNone;   // none once released
};

struct TDigSite : TMachineRecord<TDigSite, 3> {
    static const TStateHooks<TDigSite> kStates[3];

    int32_t slotIndex;
    TSpotNodeList<kDigSiteMaxNodes> spot;
    int32_t digger = kNone;            // character slot of the excavating character
    int32_t surveyor = kNone;          // walker index of the surveying dog
    int32_t surveyProgress = 0;        // 0..1,000,000
    int32_t excavationProgress = 0;    // 0..1,000,000, the depth reached
    THiddenItemEntry entries[kDigSiteMaxEntries];  // sorted by depth; released ones stay
    int32_t entryCount = 0;
    int32_t dogFindFlag = 0;           // the dog shows the player a find here
    int32_t discovered = 0;            // the site's next item is known to the camp
    int32_t discoveryTick = 0;         // total ticks when discovered was last set
    int32_t enabled = 1;
    int32_t closed = 0;
    int32_t busy = 0;                  // from an excavation's start to the next release
    int32_t discoveredBy = kNone;      // TDiscoveredBy

    explicit TDigSite(int32_t slot = kNone) : TMachineRecord(kDigSiteIdle), slotIndex(slot) {}

    int32_t GetNode(int32_t i) const { return spot.Get(i); }
    int32_t GetNodeCount() const { return spot.Count(); }
    int32_t GetFreeNode() const { return spot.FirstFree(); }

    // Inserts the entry behind every entry of the same or a smaller depth. False when full.
    bool AddEntry(const THiddenItemEntry& entry);
    int32_t GetEntryCount() const { return entryCount; }
    int32_t GetEntryItem(int32_t i) const;   // none once released, and outside the entries
    int32_t GetEntryDepth(int32_t i) const;  // 0 outside the entries
    int32_t HasPendingItems() const;
    int32_t FirstPendingItem() const;
    // The first pending entry's item when level reaches its group and whether a building owns
    // it equals `owned`; else none. Only the first pending entry is tested.
    int32_t FirstPendingItemFor(int32_t level, int32_t owned) const;
    int32_t FirstPendingItemIfDiscovered() const;
    int32_t FirstPendingItemIfReachable(int32_t level) const;
    // A pending entry lies at most as deep as the excavation progress.
    int32_t HasReachedItem() const;

    int32_t IsSurveying() const { return machine.state == kDigSiteSurveying ? 1 : 0; }
    int32_t IsSurveyComplete() const { return surveyProgress == kWorkComplete ? 1 : 0; }
    int32_t IsBusy() const { return busy; }
    void StartSurvey(int32_t walker);
    // Back to idle with neither digger nor surveyor; a running excavation is left alone (its
    // surveyor is dropped only).
    void StopSurvey();
    void StartExcavation(int32_t character);
    // Releases at most one reached item onto the ground here, then idle without a digger.
    void StopExcavation();

    int32_t IsDiscovered() const { return discovered; }
    int32_t GetDiscoveredBy() const { return discoveredBy; }
    void SetDiscovered(int32_t flag, int32_t by);
    // Discovered, in the tick of the discovery or the next one.
    int32_t WasJustDiscovered() const { return discovered == 1 && IsInDiscoveryTicks() ? 1 : 0; }
    // In the tick of the last discovery or the next one, whatever the flag says now.
    bool IsInDiscoveryTicks() const { return discoveryTick >= machine.totalTicks - 1; }
    // Moves on whenever any dig site's discovery tick or tick count is set other than by its
    // tick (a discovery, a load): between two equal readings a site that was past its discovery
    // ticks still is.
    static uint32_t GetDiscoveryChanges();
    int32_t GetDogFindFlag() const { return dogFindFlag; }
    void SetDogFindFlag(int32_t flag) { dogFindFlag = flag; }
    // The first pending entry's depth less the depth before it (0 before the first entry), with
    // its index; 0 and the entry count when none is pending.
    int32_t GetSegmentLength(int32_t* index) const;
    // How far into that segment the excavation is; 0 when none is pending.
    int32_t GetSegmentProgress() const;

    // Version 1: states, ticks, slot, digger, surveyor, both progresses, the entries' items,
    // then the flags.
    void Save(TSaveArchive* archive) const;
    void Load(TSaveArchive* archive);
};

// Adds {site, depth, item} to the dig site in that slot of the map-object pool: the layout's
// hidden items. A slot that holds no dig site, a full site or an item outside the table is
// refused with a log line.
void AddHiddenItem(const THiddenItemEntry& entry);
