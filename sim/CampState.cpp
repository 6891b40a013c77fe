/*
 * Holds the camp-wide numbers of a game and answers the questions that puzzle work and sleep
 * depend on. The values live in g_camp, which Reset replaces as a whole; the fast-work flag and
 * the game counters stand outside it. Tick advances the clock, and OpenZone carries the open zone
 * into the walk nodes, map objects and buildings, so those pools must be filled before a zone is
 * opened or loaded. The puzzle functions find a building's layout row, pick the phase's required
 * level and worker count from it, and match characters by the slot they have as target.
 */
#include "sim/CampState.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/IdGroups.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"
#include "sim/WorldSave.h"

static_assert(kLayoutPuzzleRowCount == kPuzzleCount, "one definition per puzzle");

namespace {

constexpr int32_t kSkillCount = kSkillTypeCount;
constexpr int32_t kStartCap = 3;

const float kWorkSpeedTable[kSkillCount][kTentLevelCount] = {
    {1.0f, 1.2f, 1.5f, 1.75f}, {1.0f, 1.2f, 1.5f, 1.75f}, {1.0f, 1.2f, 1.5f, 1.75f},
    {1.0f, 1.2f, 1.5f, 1.75f}, {1.0f, 1.2f, 1.5f, 1.75f},
};
const int32_t kDogIntervals[kCampZoneLimit] = {5, 5, 4, 4, 3, 3, 2, 2, 1};

// The values in the order of the save section.
struct TCampValues {
    // The initial values are those of a new game, since Reset assigns a fresh TCampValues. A field
    // added here is reset by that alone, but Save and Load name each field and need it added by
    // hand.
    int32_t points = kCampStartPoints;
    int32_t campTicks = 0;
    int32_t day = 0;
    int32_t reserved = 0;
    int32_t money = 0;
    int32_t zone = kNone;
    int32_t storyFlag = 0;
    int32_t secondTicks = 0;
    int32_t dogDestinationCounter = 0;
    int32_t tentLevels[kSkillCount] = {0, 0, 0, 0, 0};
    int32_t skillCaps[kSkillCount] = {kStartCap, kStartCap, kStartCap, kStartCap, kStartCap};
    int32_t proposals = 0;
};

TCampValues g_camp;
int32_t g_fastWork = 0;  // kept through a new game
int32_t g_counters[3] = {0, 0, 0};

bool IsSkill(int32_t skill) { return skill >= 0 && skill < kSkillCount; }

const TLayoutPuzzleRow* PuzzleRowOf(int32_t buildingId) {
    for (const TLayoutPuzzleRow& r : kLayoutPuzzles) {
        if (r.building == buildingId) return &r;
    }
    return nullptr;
}

// The required level and the worker count of the phase (character work state 8..11).
bool PhaseOf(const TLayoutPuzzleRow& r, int32_t phase, int32_t* level, int32_t* workers) {
    // Each phase has its own pair of columns in the row. For another phase the outputs stay
    // untouched, so the callers start them at 0.
    switch (phase) {
        case 8: *level = r.surveyLevel; *workers = r.surveyWorkers; return true;
        case 9: *level = r.excavationLevel; *workers = r.excavationWorkers; return true;
        case 10: *level = r.brushingLevel; *workers = r.brushingWorkers; return true;
        case 11: *level = r.analysisLevel; *workers = r.analysisWorkers; return true;
        default: return false;
    }
}

}  // namespace

void TCampState::Reset() { g_camp = TCampValues(); }

void TCampState::Tick() {
    // Both counters step together, but only campTicks decides the day: whole division lets it
    // change only when another full kCampTicksPerDay has passed.
    ++g_camp.secondTicks;
    ++g_camp.campTicks;
    g_camp.day = g_camp.campTicks / kCampTicksPerDay;
}

int32_t TCampState::AddPoints(int32_t n) {
    // Added in 64 bits so that a large amount cannot wrap around. The answer is the sum before the
    // camp's limit, while the stored points stop at it: at 10 below kCampMaxPoints, adding 25
    // stores the limit and answers the limit + 15.
    const int64_t sum = static_cast<int64_t>(g_camp.points) + n;
    const int32_t answer = sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum));
    g_camp.points = answer > kCampMaxPoints ? kCampMaxPoints : answer;
    return answer;
}

int32_t TCampState::HasPoints(int32_t n) { return g_camp.points >= n ? 1 : 0; }
int32_t TCampState::GetPoints() { return g_camp.points; }
void TCampState::AddMoney(int32_t n) { g_camp.money += n; }
void TCampState::SpendMoney(int32_t n) { g_camp.money -= n; }
int32_t TCampState::GetMoney() { return g_camp.money; }
int32_t TCampState::GetCampTicks() { return g_camp.campTicks; }
int32_t TCampState::GetDay() { return g_camp.day; }
int32_t TCampState::GetStoryFlag() { return g_camp.storyFlag; }
int32_t TCampState::GetFastWorkFlag() { return g_fastWork; }
void TCampState::SetFastWorkFlag(int32_t flag) { g_fastWork = flag; }

float TCampState::GetWorkSpeed(int32_t skill) {
    // The fast-work factor and the tent's factor multiply: with a tent at level 2 the skill works
    // at 1.5 times the bare speed. A skill or level outside the table gives the bare speed, which
    // also keeps the lookup inside its bounds.
    const float bare = g_fastWork != 0 ? kFastWorkFactor : 1.0f;
    if (!IsSkill(skill)) return bare;
    const int32_t level = g_camp.tentLevels[skill];
    if (level < 0 || level >= kTentLevelCount) return bare;
    return bare * kWorkSpeedTable[skill][level];
}

int32_t TCampState::GetTentLevel(int32_t skill) { return IsSkill(skill) ? g_camp.tentLevels[skill] : kNone; }

void TCampState::SetTentLevel(int32_t skill, int32_t level) {
    if (!IsSkill(skill) || level < 0 || level >= kTentLevelCount) {
        WriteLog("Tent speed level %d of skill %d refused", level, skill);
        return;
    }
    g_camp.tentLevels[skill] = level;
}

int32_t TCampState::GetSkillCap(int32_t skill) { return IsSkill(skill) ? g_camp.skillCaps[skill] : kNone; }

void TCampState::RaiseSkillCap(int32_t skill, int32_t level) {
    if (!IsSkill(skill)) return;
    // Tent level 1 allows skill level 6, level 2 allows 10, and any other level just the starting
    // 3. The cap only rises: once it is 10, a later call with level 1 leaves it at 10.
    const int32_t cap = level == 1 ? 6 : (level == 2 ? 10 : kStartCap);
    if (cap > g_camp.skillCaps[skill]) g_camp.skillCaps[skill] = cap;
}

int32_t TCampState::GetMaxSkillLevel(int32_t) { return kMaxSkillLevel; }

void TCampState::LevelUpCharactersOfSkill(int32_t skill) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        TCharacter* c = TCharacters::Get(i);
        // The two skills are tested separately, so a character whose skills are both of this type
        // gains a level in each. The limit here is kMaxSkillLevel, not the cap that GetSkillCap
        // answers.
        if (c->IsHired() != 1) continue;
        if (c->GetFirstSkillType() == skill && c->GetFirstSkillLevel() < kMaxSkillLevel) {
            c->SetFirstSkillLevel(c->GetFirstSkillLevel() + 1);
        }
        if (c->GetSecondSkillType() == skill && c->GetSecondSkillLevel() < kMaxSkillLevel) {
            c->SetSecondSkillLevel(c->GetSecondSkillLevel() + 1, 0);
        }
    }
}

int32_t TCampState::GetZone() { return g_camp.zone; }
void TCampState::ClearZone() { g_camp.zone = kNone; }

void TCampState::OpenZone(int32_t zone) {
    if (zone < 0 || zone >= kCampZoneLimit) {
        WriteLog("Zone %d cannot be opened", zone);
        return;
    }
    g_camp.zone = zone;
    // Shuts the whole map first, so that nodes of the zone open before do not stay free. Occupied
    // nodes are passed over here and in the next loop, since overwriting the state would lose the
    // fact that a character holds the node.
    for (int32_t n = 0; n < kMaxWayNodes; ++n) {
        if (TNodeStates::GetState(n) != kNodeOccupied) TNodeStates::SetState(n, kNodeBlocked);
    }
    // Each zone has its own id group of walk nodes, counted on from kFirstZoneIdGroup; zone 2 uses
    // the group two after it.
    const int32_t group = kFirstZoneIdGroup + zone;
    for (int32_t j = 0; j < TIdGroups::GetCount(group); ++j) {
        const int32_t n = TIdGroups::GetId(group, j);
        if (TNodeStates::GetState(n) != kNodeOccupied) TNodeStates::SetState(n, kNodeFree);
    }
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TMapObject* o = TMapObjects::Get(i);
        o->SetClosed(o->IsClosed());
    }
    // Writing a flag back to itself has an effect: SetBlocked applies it to the building's nodes
    // again. The loops above set nodes by zone alone, so without this a blocked building inside
    // the zone would be left with free nodes.
    for (int32_t i = 0; i < TBuildings::Count(); ++i) {
        TBuilding* b = TBuildings::Get(i);
        b->SetBlocked(b->GetBlocked());
    }
}

int32_t TCampState::GetDogDestinationCounter() { return g_camp.dogDestinationCounter; }
void TCampState::SetDogDestinationCounter(int32_t value) { g_camp.dogDestinationCounter = value; }
int32_t TCampState::GetProposalCount() { return g_camp.proposals; }
void TCampState::CountProposal() { ++g_camp.proposals; }
// Zone 0 gives 5 and zone 8 gives 1; with no zone open the answer is 0.
int32_t TCampState::GetDogInterval(int32_t zone) { return zone >= 0 && zone < kCampZoneLimit ? kDogIntervals[zone] : 0; }

void TCampState::Save(TSaveArchive* a) {
    // The order must match Load value for value. A new value belongs at the end, read only from a
    // higher version on, as the proposals are.
    a->WriteInt(kCampSaveVersion);
    a->WriteInt(g_camp.points);
    a->WriteInt(g_camp.campTicks);
    a->WriteInt(g_camp.day);
    a->WriteInt(g_camp.reserved);
    a->WriteInt(g_camp.money);
    a->WriteInt(g_camp.zone);
    a->WriteInt(g_camp.storyFlag);
    a->WriteInt(g_fastWork);
    a->WriteInt(g_camp.secondTicks);
    a->WriteInt(g_camp.dogDestinationCounter);
    a->WriteInt(kSkillCount);
    for (int32_t level : g_camp.tentLevels) a->WriteInt(level);
    for (int32_t cap : g_camp.skillCaps) a->WriteInt(cap);
    a->WriteInt(g_camp.proposals);
}

void TCampState::Load(TSaveArchive* a) {
    const char* kSection = "camp state";
    int32_t version = 0;
    a->ReadInt(&version);
    // A value out of range ends the load at once; the fields read before it have already been
    // replaced.
    if (!ReadIntIn(a, &g_camp.points, 0, kCampMaxPoints, kSection)) return;
    a->ReadInt(&g_camp.campTicks);
    a->ReadInt(&g_camp.day);
    a->ReadInt(&g_camp.reserved);
    a->ReadInt(&g_camp.money);
    int32_t zone = 0;
    // Without a world the saved zone must be none and is simply stored. With one it goes through
    // OpenZone, because a bare assignment would leave the walk nodes as the zone before had set
    // them.
    if (IsLoadingNoWorld()) {
        if (!ReadExpected(a, kNone, kSection)) return;
        g_camp.zone = kNone;
    } else {
        if (!ReadIntIn(a, &zone, 0, kCampZoneLimit - 1, kSection)) return;
        OpenZone(zone);
    }
    a->ReadInt(&g_camp.storyFlag);
    // Not part of g_camp but saved among its values, so a load replaces the flag that Reset keeps.
    a->ReadInt(&g_fastWork);
    a->ReadInt(&g_camp.secondTicks);
    a->ReadInt(&g_camp.dogDestinationCounter);
    // Tent levels and skill caps are read from version 2 on, proposals from version 3 on. Nothing
    // here resets them for an older save: they keep what they held, so start values require a
    // Reset before the load.
    if (version > 1) {
        if (!ReadExpected(a, kSkillCount, kSection)) return;
        for (int32_t& level : g_camp.tentLevels) {
            if (!ReadIntIn(a, &level, 0, kTentLevelCount - 1, kSection)) return;
        }
        for (int32_t& cap : g_camp.skillCaps) {
            if (!ReadIntIn(a, &cap, 0, kMaxSkillLevel, kSection)) return;
        }
    }
    if (version > 2) a->ReadInt(&g_camp.proposals);
}

void TGameCounters::Reset() {
    for (int32_t& c : g_counters) c = 0;
}

int32_t TGameCounters::Get(int32_t i) { return i >= 0 && i < 3 ? g_counters[i] : 0; }

void TGameCounters::Save(TSaveArchive* a) {
    a->WriteInt(1);
    a->WriteInt(3);
    for (int32_t c : g_counters) a->WriteInt(c);
}

void TGameCounters::Load(TSaveArchive* a) {
    // A save may hold fewer than three counters: with a count of 2, the third ends at 0 instead of
    // keeping its value from the game before.
    Reset();
    a->SkipInt(1);
    int32_t count = 0;
    if (!ReadIntIn(a, &count, 0, 3, "game counters")) return;
    for (int32_t i = 0; i < count; ++i) a->ReadInt(&g_counters[i]);
}

int32_t GetPuzzleBuildingByOrder(int32_t order) {
    for (const TLayoutPuzzleRow& r : kLayoutPuzzles) {
        if (r.order == order) return r.building;
    }
    return kNone;
}

int32_t GetPuzzleOrderByBuilding(int32_t buildingId) {
    const TLayoutPuzzleRow* r = PuzzleRowOf(buildingId);
    return r ? r->order : kNone;
}

int32_t GetPuzzleTaskRequiredLevel(int32_t buildingId, int32_t phase) {
    const TLayoutPuzzleRow* r = PuzzleRowOf(buildingId);
    int32_t level = 0, workers = 0;
    // An unknown building and an unknown phase both answer 0, the same as a task that asks for no
    // level.
    return r && PhaseOf(*r, phase, &level, &workers) ? level : 0;
}

int32_t GetPuzzleTaskWorkersNeeded(int32_t buildingId, int32_t phase) {
    const TLayoutPuzzleRow* r = PuzzleRowOf(buildingId);
    int32_t level = 0, workers = 0;
    return r && PhaseOf(*r, phase, &level, &workers) ? workers : 0;
}

int32_t IsQualifiedForPuzzleTask(const TCharacter* c, int32_t phase) {
    if (c == nullptr || c->IsHired() != 1) return 0;
    // A character's target is a slot, while the puzzle rows are keyed by building id, so the
    // building is fetched to get from one to the other. A target that is no slot in use counts as
    // not qualified.
    const TBuilding* b = TBuildings::Get(c->GetTargetBuilding());
    const TLayoutPuzzleRow* r = b ? PuzzleRowOf(b->GetId()) : nullptr;
    int32_t level = 0, workers = 0;
    if (r == nullptr || !PhaseOf(*r, phase, &level, &workers)) return 0;
    // The phases follow the order of the skill types, so the distance from the first phase is the
    // skill to look for. Having the skill at exactly the required level is enough.
    const TSkillLookup skill = c->FindSkill(phase - kFirstPuzzlePhase);
    return skill.found && skill.level >= level ? 1 : 0;
}

int32_t CountQualifiedPuzzleWorkers(int32_t buildingId, int32_t phase) {
    int32_t slot = kNone;
    // Called for the slot, since characters name their target that way; an unknown id has no
    // workers.
    if (TBuildings::FindById(buildingId, &slot) == nullptr) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        // The slot is compared too because IsQualifiedForPuzzleTask judges a character against its
        // own target, and would also accept one working at another puzzle building.
        if (c->GetTargetBuilding() == slot && IsQualifiedForPuzzleTask(c, phase)) ++n;
    }
    return n;
}

int32_t IsCharacterAtBuilding(const TCharacter* c, int32_t buildingId) {
    if (c == nullptr || c->GetTargetBuilding() == kNone) return 0;
    const TBuilding* b = TBuildings::Get(c->GetTargetBuilding());
    return b != nullptr && b->GetId() == buildingId ? 1 : 0;
}

int32_t HasSleptEnough(const TCharacter* c) {
    if (c == nullptr || c->GetState() != kCharacterSleepingState) return 0;
    // Ticks / 25 times the factor has to exceed 60. Without fast work 1500 ticks give exactly 60
    // and are not enough, 1501 are; with it 4 ticks already give 80.
    const double factor = g_fastWork != 0 ? 500.0 : 1.0;
    return c->GetTicksInState() / 25.0 * factor > 60.0 ? 1 : 0;
}
