/*
 * Runs the dog's behaviour as a state machine and keeps the pool of walkers it lives in. Each tick
 * UpdateAll drives the slots below g_count: TWalker::Update counts the tick and raises the meter,
 * then the hooks of the current state decide whether it ends and what follows. The hooks that
 * choose the next state also lay the path for the next walk, so their order against Exit and Enter
 * matters. The target slot, the meter, the rest stamp and the click stamps carry information from
 * one state to the next. The way graph and the map objects must stand before a walker is placed or
 * loaded.
 */
#include "sim/Walkers.h"

#include "core/Log.h"
#include "core/SaveArchive.h"
#include "map/NodeStates.h"
#include "map/PathSearch.h"
#include "map/WayGraph.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/CharacterQueries.h"
#include "sim/DigSite.h"
#include "sim/IdGroups.h"
#include "sim/MapObjects.h"
#include "sim/PathWalk.h"
#include "sim/SaveChecks.h"

// Indexed by the current level: entry 0 is the total at which level 0 becomes 1, so 49,998 points
// stay at level 0 and 49,999 reach level 1. Level 10 has no entry, and AwardFind returns before
// looking one up.
const int32_t kDogLevelThresholds[kDogMaxLevel] = {49999,  124999, 199999, 274999, 374999,
                                                   474999, 599999, 724999, 849999, 1000000};
static_assert(sizeof(kDogLevelThresholds) / sizeof(kDogLevelThresholds[0]) == kDogMaxLevel, "one threshold per level below 10");

// Idling, walking, sniffing, reacting and being disappointed raise the meter.
const int32_t kDogMeterGain[kWalkerStateCount] = {0, 100, 100, 100, 0, 100, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(sizeof(kDogMeterGain) / sizeof(kDogMeterGain[0]) == kWalkerStateCount, "one gain per state");

namespace {

constexpr int32_t kGraph = 0;
constexpr int32_t kDiscoverableLevel = 10;  // the dog heads for finds of item level up to this
constexpr int32_t kPettedTicks = 1000;
constexpr int32_t kReactingTicks = 125;
constexpr int32_t kFoundTicks = 2250;
constexpr int32_t kDisappointedTicks = 250;
constexpr float kWalkerCoordinateLimit = 32768.0f;  // positions and points stay in int16 range

// Slots from 0 to g_count - 1 are in use, but one of them may be a gap left by Remove, with id
// none. Slots keep their index for life, since a dig site is given the index when a survey starts.
TWalker g_walkers[kMaxWalkers];
int32_t g_count = 0;

bool IsGraphNode(int32_t node) {
    return node >= 0 && node < static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph));
}

TFloatPoint NodePoint(int32_t node) {
    const TPackedPosition* p = TWayGraph::GetNodePoint(kGraph, node);
    return p ? TFloatPoint(p->x, p->y) : TFloatPoint();
}

// Adds a half and cuts the fraction off, so for coordinates from 0 up 12.4 gives 12 and 12.5 gives
// 13.
int16_t Rounded(float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); }

// The name's copy: at most 31 units and the terminator, a surrogate pair kept whole.
void CopyName(char16_t* to, const char16_t* from, int32_t fromCapacity) {
    int32_t n = 0;
    while (from != nullptr && n < fromCapacity && n < kWalkerNameUnits - 1 && from[n] != 0) ++n;
    // True when the text goes on past the 31 units that fit. If the last unit kept is then the
    // first half of a surrogate pair, its second half was cut off, so it is dropped too and 30
    // units remain.
    const bool cut = from != nullptr && n == kWalkerNameUnits - 1 && n < fromCapacity && from[n] != 0;
    if (cut && from[n - 1] >= 0xD800 && from[n - 1] <= 0xDBFF) --n;
    // Fills the whole array, so the name is terminated and no rest of an older, longer name gets
    // into a save.
    for (int32_t i = 0; i < kWalkerNameUnits; ++i) to[i] = i < n ? from[i] : 0;
}

TMapObject* TargetObject(const TWalker& w) { return w.target == kNone ? nullptr : TMapObjects::Get(w.target); }
TDigSite* TargetSite(const TWalker& w) {
    TMapObject* o = TargetObject(w);
    return o ? o->GetDigSite() : nullptr;
}

// A site's first pending item belongs to a building and lies at most at `level`.
bool HasOwnedFindUpTo(const TDigSite& site, int32_t level) { return site.FirstPendingItemFor(level, 1) != kNone; }

// The squared distance between the dog's and an object's rounded positions.
int64_t DistanceSq(const TWalker& w, const TMapObject& o) {
    const TPackedPosition a = w.GetScreenPos(), b = o.GetPosition(nullptr);
    // Widened before subtracting and squaring: a difference of 65,535 between two 16-bit
    // coordinates squares to 4,294,836,225, more than an int32 holds.
    const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// A site in reach of the dog that is open, not being surveyed and still has items. Whether the dog
// may find them is not asked here but in IsDogTargetAttractive.
bool IsNearbySite(const TWalker& w, const TMapObject& o) {
    const TDigSite* site = o.As<TDigSite>();
    return site != nullptr && o.IsClosed() == 0 && site->IsSurveying() == 0 && site->HasPendingItems() == 1 &&
           DistanceSq(w, o) <= kDogNearbyDistanceSq;
}

// The rest stamp is set on leaving the found and disappointed states, so the dog pauses between
// two searches. The difference is taken in 64 bits so that it cannot overflow.
bool IsRested(const TWalker& w) { return static_cast<int64_t>(w.machine.totalTicks) - w.restStamp > kDogRestTicks; }

bool IsAtWaitingPlace(const TWalker& w) { return w.place == kDogWaitingNode; }

// Full meter: wait at the waiting place, or go there. Answers the next state.
int32_t HeadForAttention(TWalker& w) {
    if (IsAtWaitingPlace(w)) return kWalkerNeedsAttention;
    WalkerGoTo(w, kDogWaitingNode);
    return kWalkerWalking;
}

// Has a side effect: it lays a new path and moves the destination counter on. Call it just when
// its result is to be used as the next state.
int32_t Idle(TWalker& w) {
    ChooseDogDestination(w);
    return kWalkerWalking;
}

// State hooks.
int32_t AtOnce(TWalker&) { return 1; }

void IdleNext(TWalker& w) {
    w.machine.nextState = w.IsMeterFull() ? HeadForAttention(w) : Idle(w);
}

void WalkEnter(TWalker& w) { w.StartWalking(); }
void WalkUpdate(TWalker& w) { w.WalkStep(); }
void WalkExit(TWalker& w) { w.walking = 0; }
// A click ends the walk midway; WalkExit then clears the walking flag, so the rest of the path is
// dropped.
int32_t WalkFinished(TWalker& w) { return w.walking == 0 || w.WasJustClicked() == 1 ? 1 : 0; }
// The order is the priority: a click, a full meter, a site at the node reached, a site nearby,
// then a new destination. The target is refreshed first because the tests after it read it.
void WalkNext(TWalker& w) {
    w.target = MapObjectAtNode(w.place);
    int32_t next;
    if (w.WasJustClicked() == 1) {
        next = kWalkerReacting;
    } else if (w.IsMeterFull()) {
        next = HeadForAttention(w);
    } else if (IsDogTargetAttractive(w, 1) == 1) {
        next = kWalkerSniffing;
    } else if (IsDigSiteNearDog(w) == 1 && IsRested(w)) {
        // The target is set before the question, since IsDogTargetAttractive looks at the target.
        // Rest was tested just above, so 0 is passed. The dog then sniffs from where it stands,
        // without walking to the site.
        w.target = NearestDigSiteNearDog(w);
        next = IsDogTargetAttractive(w, 0) == 1 ? kWalkerSniffing : Idle(w);
    } else {
        next = Idle(w);
    }
    w.machine.nextState = next;
}

void SniffEnter(TWalker& w) {
    if (TDigSite* site = TargetSite(w)) site->StartSurvey(w.poolIndex);
}
// Runs after SniffNext, which therefore still sees whether the survey was complete before it is
// stopped.
void SniffExit(TWalker& w) {
    if (TDigSite* site = TargetSite(w)) site->StopSurvey();
}
// A missing site counts as a complete survey, so the dog cannot be stuck sniffing at nothing.
int32_t SniffFinished(TWalker& w) {
    const TDigSite* site = TargetSite(w);
    const bool complete = site == nullptr || site->IsSurveyComplete() == 1;
    return complete || w.IsMeterFull() || IsDogTargetClosed(w) == 1 ? 1 : 0;
}
// Later tests override earlier ones: the survey's result, then a full meter, then a closed target.
// A complete survey is a find just when the dog's own level suffices: with the pending item at
// level 3, a dog of level 2 goes on to disappointed and one of level 3 to found.
void SniffNext(TWalker& w) {
    const TDigSite* site = TargetSite(w);
    int32_t a = kWalkerSniffing;
    if (site == nullptr || site->IsSurveyComplete() == 1) {
        a = site != nullptr && HasOwnedFindUpTo(*site, kDiscoverableLevel) && HasOwnedFindUpTo(*site, w.level)
                ? kWalkerFound
                : kWalkerDisappointed;
    }
    if (w.IsMeterFull()) {
        WalkerGoTo(w, kDogWaitingNode);
        a = kWalkerWalking;
    }
    w.machine.nextState = IsDogTargetClosed(w) == 1 ? Idle(w) : a;
}

void PettedEnter(TWalker& w) { w.petted = 0; }
void PettedExit(TWalker& w) { w.petted = 1; }
// Ticks in state are raised before this test, so petting lasts through tick 1,000 and ends on tick
// 1,001. The meter is emptied here, before PettedNext, so the dog sets off with an empty one.
int32_t PettedFinished(TWalker& w) {
    if (w.machine.ticksInState <= kPettedTicks) return 0;
    w.meter = 0;
    return 1;
}
void PettedNext(TWalker& w) { w.machine.nextState = Idle(w); }

// Reacting to a click (5) and disappointed (8): their own state while the ticks last, then the
// meter's call or an idle walk; a closed target sends the dog off at once.
template <int32_t kState, int32_t kTicks>
int32_t PauseFinished(TWalker& w) {
    return w.machine.ticksInState > kTicks || IsDogTargetClosed(w) == 1 ? 1 : 0;
}
// A closed target has the last word: the idle walk chosen for it replaces a path to the waiting
// place laid just before.
template <int32_t kState, int32_t kTicks>
void PauseNext(TWalker& w) {
    int32_t a;
    if (w.machine.ticksInState <= kTicks) a = kState;
    else if (w.IsMeterFull()) a = HeadForAttention(w);
    else a = Idle(w);
    w.machine.nextState = IsDogTargetClosed(w) == 1 ? Idle(w) : a;
}
void DisappointedExit(TWalker& w) { w.restStamp = w.machine.totalTicks; }

void FoundEnter(TWalker& w) {
    if (TDigSite* site = TargetSite(w)) site->SetDogFindFlag(1);
}
// The points are awarded however the state ends, also when the time ran out. The click test still
// holds here because the total ticks have not moved since FoundFinished ran in the same tick.
void FoundExit(TWalker& w) {
    w.restStamp = w.machine.totalTicks;
    w.AwardFind();
    w.findIgnored = w.WasJustClicked() == 1 ? 0 : 1;
    if (TDigSite* site = TargetSite(w)) site->SetDogFindFlag(0);
}
// A click during the find uncovers the site at once, credited to the dog. Otherwise the state
// waits until the site is discovered in another way, is closed, or 2,250 ticks have passed.
int32_t FoundFinished(TWalker& w) {
    TDigSite* site = TargetSite(w);
    if (w.WasJustClicked() == 1) {
        if (site) site->SetDiscovered(1, kDiscoveredByDog);
        return 1;
    }
    const bool discovered = site == nullptr || site->IsDiscovered() == 1;
    return w.machine.ticksInState > kFoundTicks || discovered || IsDogTargetClosed(w) == 1 ? 1 : 0;
}
// Time run out is tested before discovery, so a site discovered on that very tick still leaves the
// dog disappointed. An earlier discovery makes it react as a click does.
void FoundNext(TWalker& w) {
    const TDigSite* site = TargetSite(w);
    int32_t next;
    if (w.WasJustClicked() == 1) next = kWalkerReacting;
    else if (w.machine.ticksInState > kFoundTicks) next = kWalkerDisappointed;
    else if (site == nullptr || site->IsDiscovered() == 1) next = kWalkerReacting;
    else if (IsDogTargetClosed(w) == 1) next = Idle(w);
    else next = kWalkerDisappointed;
    w.machine.nextState = next;
}

// Waiting for attention has no time limit; the dog stays until it is clicked, and petting follows.
int32_t ClickedNow(TWalker& w) { return w.WasJustClicked(); }
void WaitNext(TWalker& w) { w.machine.nextState = kWalkerPetted; }

}  // namespace

// The row index is the state number. State 0 ends at once but chooses nothing, so it goes on to
// whatever next state is stored. State 10 follows its path but does not end when the path does,
// and the empty rows never end by themselves: such states must be changed from outside.
const TStateHooks<TWalker> TWalker::kStates[kWalkerStateCount] = {
    /*  0 start         */ {nullptr, nullptr, nullptr, AtOnce, nullptr},
    /*  1 idle          */ {nullptr, nullptr, nullptr, AtOnce, IdleNext},
    /*  2 walking       */ {WalkEnter, WalkUpdate, WalkExit, WalkFinished, WalkNext},
    /*  3 sniffing      */ {SniffEnter, nullptr, SniffExit, SniffFinished, SniffNext},
    /*  4 petted        */ {PettedEnter, nullptr, PettedExit, PettedFinished, PettedNext},
    /*  5 reacting      */ {nullptr, nullptr, nullptr, PauseFinished<5, kReactingTicks>, PauseNext<5, kReactingTicks>},
    /*  6 found         */ {FoundEnter, nullptr, FoundExit, FoundFinished, FoundNext},
    /*  7 needs petting */ {nullptr, nullptr, nullptr, ClickedNow, WaitNext},
    /*  8 disappointed  */ {nullptr, nullptr, DisappointedExit, PauseFinished<8, kDisappointedTicks>,
                            PauseNext<8, kDisappointedTicks>},
    /*  9               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 10 script walk   */ {nullptr, WalkUpdate, nullptr, nullptr, nullptr},
    /* 11               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 12               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 13               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 14               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 15               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 16               */ {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Assigning a fresh walker resets every field, name and stamps included, so whatever a caller
// wants to set must come after this call. Current and next state are both idle.
void TWalker::Init(int32_t index, int32_t walkerId, int32_t walkerParameter) {
    *this = TWalker();
    poolIndex = index;
    machine.prevState = kNone;
    machine.state = kWalkerIdle;
    machine.nextState = kWalkerIdle;
    id = walkerId;
    parameter = walkerParameter;
}

void TWalker::Clear() {
    Init(poolIndex, kNone, kNone);
    active = 0;
}

void TWalker::SetName(const char16_t* text) { CopyName(name, text, kWalkerNameUnits + 1); }

TPackedPosition TWalker::GetScreenPos() const { return TPackedPosition(Rounded(position.x), Rounded(position.y)); }
TPackedPosition TWalker::GetTargetScreenPos() const { return TPackedPosition(Rounded(lookAhead.x), Rounded(lookAhead.y)); }

// Flag 1 also moves the walker onto the node's point; with any other flag just the place changes
// and the position stays.
void TWalker::SetPlace(int32_t node, int32_t flag) {
    // A node outside the graph is no place.
    place = IsGraphNode(node) ? node : kNone;
    if (flag == 1 && place != kNone) position = NodePoint(place);
}

// Replaces any earlier path and starts at its first point. The direction is not set here but in
// StartWalking, on entry into the walking state.
void TWalker::SetPath(const TPathRecord& record) {
    pathLength = FillPathPoints(path, kWalkerPathCapacity, record);
    walking = 1;
    pathIndex = 0;
}

// Clearing the target matters: a state entered before the walk may have left a site in it, and
// IsDigSiteNearDog answers 0 while there is one.
void TWalker::StartWalking() {
    target = kNone;
    direction = FirstWalkDirection(position, path, pathLength);
}

// The flag alone is not enough, because a path can be laid while another state is still current.
int32_t TWalker::IsWalking() const {
    return (machine.state == kWalkerWalking || machine.state == kWalkerScriptWalking) && walking != 0 ? 1 : 0;
}

// Answers 0 and leaves outLevel untouched when the skill is not this walker's. A null outLevel is
// accepted when just the yes or no is wanted.
int32_t TWalker::GetSurveyLevel(int32_t skill, int32_t* outLevel) const {
    if (parameter != skill) return 0;
    if (outLevel) *outLevel = level;
    return 1;
}

// Clicks are kept as stamps of total ticks, not as flags, so nothing has to clear them; they
// expire by themselves.
void TWalker::OnClicked() {
    if (machine.state == kWalkerFound) clickTickFound = machine.totalTicks;
    if (machine.state == kWalkerNeedsAttention) clickTickWaiting = machine.totalTicks;
    clickTick = machine.totalTicks;
}

// A click stamped at tick 500 counts while the total is 500 or 501. The extra tick is needed
// because Update raises the total before the hooks run, so a click between two updates is seen one
// tick later.
int32_t TWalker::WasJustClicked() const { return static_cast<int64_t>(clickTick) >= static_cast<int64_t>(machine.totalTicks) - 1 ? 1 : 0; }
int32_t TWalker::WasClickedWhileFound() const {
    return static_cast<int64_t>(clickTickFound) >= static_cast<int64_t>(machine.totalTicks) - 1 ? 1 : 0;
}
int32_t TWalker::WasClickedWhileWaiting() const {
    return static_cast<int64_t>(clickTickWaiting) >= static_cast<int64_t>(machine.totalTicks) - 1 ? 1 : 0;
}

void TWalker::WalkStep() {
    // No walk under way: an interrupted walk's old path is not taken up again.
    if (walking == 0) return;
    StepAlongPath(path, pathLength, speedPerTick, TWalkStep{position, direction, lookAhead, pathIndex, walking, place, reservedB});
}

// Gives at most one level per find, even if the points were to pass two thresholds, and adds no
// more points once the top level is reached.
void TWalker::AwardFind() {
    if (level >= kDogMaxLevel) return;
    levelPoints += kDogFindPoints;
    if (levelPoints >= kDogLevelThresholds[level]) ++level;
}

// Load reads the fields in exactly this order. The name stands last because it is present just
// from version 2 on; a further field would likewise go behind it, with a higher version.
void TWalker::Save(TSaveArchive* a) const {
    a->WriteInt(kWalkerRecordVersion);
    a->WriteInt(poolIndex);
    WriteStates(a, machine);
    a->WriteInt(id);
    WriteTicks(a, machine);
    a->WriteInt(meter);
    a->WriteInt(reservedA);
    a->WriteInt(active);
    a->WriteInt(clickTick);
    a->WriteInt(1);
    a->WriteInt(parameter);
    a->WriteInt(level);
    a->WriteInt(levelPoints);
    WritePathPoints(a, path, pathLength);
    a->WriteInt(walking);
    a->WriteFloat(position.x);
    a->WriteFloat(position.y);
    a->WriteFloat(lookAhead.x);
    a->WriteFloat(lookAhead.y);
    a->WriteInt(place);
    a->WriteFloat(direction.x);
    a->WriteFloat(direction.y);
    a->WriteFloat(speed);
    a->WriteFloat(speedPerTick);
    a->WriteInt(pathIndex);
    a->WriteInt(reservedB);
    a->WriteInt(target);
    a->WriteInt(findIgnored);
    a->WriteInt(petted);
    a->WriteInt(scriptFlag);
    a->WriteInt(restStamp);
    a->WriteInt(clickTickFound);
    a->WriteInt(clickTickWaiting);
    a->WriteInt(kWalkerNameUnits * 2);
    a->WriteUnits(name, kWalkerNameUnits);
}

// Values used as an index, a length or a coordinate are range-checked, and a failed check ends the
// load. Fields not yet read then keep what they held before, which is why TWalkers::Load resets
// the pool first.
void TWalker::Load(TSaveArchive* a) {
    const char* kSection = "walker";
    const float kLimit = kWalkerCoordinateLimit;
    int32_t version = 0;
    a->ReadInt(&version);
    a->SkipInt(0);  // the pool index: the record keeps its own
    if (!ReadStates(a, &machine, kWalkerStateCount, kSection)) return;
    a->ReadInt(&id);
    ReadTicks(a, &machine);
    a->ReadInt(&meter);
    a->ReadInt(&reservedA);
    a->ReadInt(&active);
    a->ReadInt(&clickTick);
    a->SkipInt(1);
    a->ReadInt(&parameter);
    if (!ReadIntIn(a, &level, 0, kDogMaxLevel, kSection)) return;
    a->ReadInt(&levelPoints);
    if (!ReadIntIn(a, &pathLength, 0, kWalkerPathCapacity, kSection)) {
        // The length is zeroed so that no step follows points that were not read.
        pathLength = 0;
        return;
    }
    for (int32_t i = 0; i < pathLength; ++i) {
        if (!ReadIndexOrNone(a, &path[i].node, kMaxWayNodes, kSection) ||
            !ReadFloatIn(a, &path[i].x, -kLimit, kLimit, kSection) || !ReadFloatIn(a, &path[i].y, -kLimit, kLimit, kSection)) {
            pathLength = 0;
            return;
        }
    }
    a->ReadInt(&walking);
    if (!ReadFloatIn(a, &position.x, -kLimit, kLimit, kSection) || !ReadFloatIn(a, &position.y, -kLimit, kLimit, kSection) ||
        !ReadFloatIn(a, &lookAhead.x, -kLimit, kLimit, kSection) || !ReadFloatIn(a, &lookAhead.y, -kLimit, kLimit, kSection)) {
        return;
    }
    if (!ReadIndexOrNone(a, &place, static_cast<int32_t>(TWayGraph::GetNodeCount(kGraph)), kSection)) return;
    if (!ReadFloatIn(a, &direction.x, -2.0f, 2.0f, kSection) || !ReadFloatIn(a, &direction.y, -2.0f, 2.0f, kSection) ||
        !ReadFloatIn(a, &speed, 0.0f, kLimit, kSection) || !ReadFloatIn(a, &speedPerTick, 0.0f, kLimit, kSection)) {
        return;
    }
    // The path length itself is allowed and stands for an index past the last point.
    if (!ReadIntIn(a, &pathIndex, 0, pathLength, kSection)) return;
    a->ReadInt(&reservedB);
    // The map objects the new game under the load built.
    if (!ReadIndexOrNone(a, &target, TMapObjects::Count(), kSection)) return;
    a->ReadInt(&findIgnored);
    a->ReadInt(&petted);
    a->ReadInt(&scriptFlag);
    a->ReadInt(&restStamp);
    a->ReadInt(&clickTickFound);
    a->ReadInt(&clickTickWaiting);
    if (version > 1) {
        a->SkipInt(kWalkerNameUnits * 2);
        // Goes through a buffer and CopyName, so that a stored name without a terminator still
        // ends up terminated.
        char16_t read[kWalkerNameUnits];
        a->ReadUnits(read, kWalkerNameUnits);
        CopyName(name, read, kWalkerNameUnits);
    }
}

void TWalkers::ResetAll() {
    for (int32_t i = 0; i < kMaxWalkers; ++i) g_walkers[i].Init(i, kNone, kNone);
    g_count = 0;
}

// Takes the slot at the end of the used range, so a gap left in the middle by Remove is not
// filled. The meter and the place are set after Init, which would reset them, and before Enter, so
// that the first state starts from them.
int32_t TWalkers::Spawn(const TWalkerSpec& spec) {
    if (g_count >= kMaxWalkers) {
        WriteLog("Walker %d refused: all %d walkers are in use", spec.id, kMaxWalkers);
        return kNone;
    }
    const int32_t i = g_count;
    TWalker& w = g_walkers[i];
    w.Init(i, spec.id, spec.parameter);
    w.meter = spec.meter;
    w.SetPlace(spec.startNode, 1);
    w.SwitchState();
    w.Enter();
    ++g_count;
    return i;
}

// The count shrinks just when the last walker goes, and then past any gaps before it, so the
// others keep their index. With three walkers, removing slot 1 leaves the count at 3; removing
// slot 2 after that brings it to 1.
void TWalkers::Remove(int32_t index) {
    if (index < 0 || index >= kMaxWalkers) return;
    g_walkers[index].Clear();
    if (index != g_count - 1) return;
    while (g_count > 0 && g_walkers[g_count - 1].id == kNone) --g_count;
}

int32_t TWalkers::Count() { return g_count; }

TWalker* TWalkers::Get(int32_t index) { return index >= 0 && index < kMaxWalkers ? &g_walkers[index] : nullptr; }

TWalker* TWalkers::FindById(int32_t id) {
    const int32_t i = IndexOfId(id);
    return i == kNone ? nullptr : &g_walkers[i];
}

int32_t TWalkers::IndexOfId(int32_t id) {
    for (int32_t i = 0; i < g_count; ++i) {
        if (g_walkers[i].id == id) return i;
    }
    return kNone;
}

// Hides the base's Update, and DriveRecord calls this one because it knows the record's own type.
// The state is noted before the hooks run, so the gain is that of the state the tick began in. The
// sum is formed in 64 bits and held at the full mark.
void TWalker::Update() {
    const int32_t s = machine.state;
    TMachineRecord::Update();
    if (IsState(s)) {
        const int64_t grown = static_cast<int64_t>(meter) + kDogMeterGain[s];
        meter = grown > kDogMeterFull ? kDogMeterFull : static_cast<int32_t>(grown);
    }
}

void TWalkers::UpdateAll() {
    // Walking is the kept state because WalkNext has already laid the new path and set the walking
    // flag; running WalkExit after it would clear the flag and stop the dog.
    for (int32_t i = 0; i < g_count; ++i) DriveRecord(g_walkers[i], kWalkerWalking);
}

void TWalkers::ClearAll() {
    for (int32_t i = 0; i < kMaxWalkers; ++i) {
        // Clear builds the fresh record from the slot's own pool index, so the index has to be
        // right beforehand.
        g_walkers[i].poolIndex = i;
        g_walkers[i].Clear();
    }
    g_count = 0;
}

// Gaps are written as well, so each walker comes back in the slot it had.
void TWalkers::Save(TSaveArchive* a) {
    a->WriteInt(kWalkerSectionVersion);
    a->WriteInt(g_count);
    for (int32_t i = 0; i < g_count; ++i) g_walkers[i].Save(a);
}

void TWalkers::Load(TSaveArchive* a) {
    ClearAll();
    ResetAll();
    a->SkipInt(kWalkerSectionVersion);
    int32_t count = 0;
    if (!ReadIntIn(a, &count, 0, kMaxWalkers, "walkers")) return;
    g_count = count;
    for (int32_t i = 0; i < g_count && !a->IsDamaged(); ++i) g_walkers[i].Load(a);
}

// An id of none is treated as a scene walker too.
int32_t IsSceneWalkerId(int32_t id) { return id == kSceneWalkerId || id == kNone ? 1 : 0; }

// A walker without a place is first put at the nearest open node, which it keeps as its place.
// Answers 0, with the old path untouched, when there is no such node or no way to the goal. The
// search must run from the place first, as the record is looked up in its result.
int32_t WalkerGoTo(TWalker& w, int32_t node) {
    if (w.place == kNone) w.place = NearestOpenNode(w.GetScreenPos());
    if (w.place == kNone) return 0;
    TPathSearch::Run(kGraph, w.place);
    const TPathRecord* record = TPathSearch::FindRecordTo(node);
    if (record == nullptr) return 0;
    w.SetPath(*record);
    return 1;
}

void ChooseDogDestination(TWalker& w) {
    // Static, so that a list sized for every way node does not burden the stack; each call
    // overwrites it from the start.
    static int32_t candidates[kMaxWayNodes];
    int32_t n = 0;
    const int32_t v = TCampState::GetDogInterval(TCampState::GetZone());
    const int32_t counter = TCampState::GetDogDestinationCounter();
    // The remainder reaches v once in v + 1 calls. With an interval of 3 the counters 3, 7 and 11
    // send the dog to dig sites and the others to its group of nodes; with 0 every call tries the
    // sites.
    if (counter % (v + 1) >= v) {
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            const TDigSite* site = o->As<TDigSite>();
            if (site == nullptr || o->IsEnabled() != 1 || o->IsClosed() != 0) continue;
            if (!HasOwnedFindUpTo(*site, kDiscoverableLevel) || site->IsDiscovered() == 1 || site->IsBusy() == 1) continue;
            // Each free node of a site is a candidate of its own, so a site with more free nodes
            // is drawn more often.
            for (int32_t k = 0; k < site->GetNodeCount() && n < kMaxWayNodes; ++k) {
                const int32_t node = site->GetNode(k);
                if (TNodeStates::GetState(node) == kNodeFree) candidates[n++] = node;
            }
        }
    }
    // Also the fallback when it was the sites' turn but none had a free node. The dog's present
    // place is left out so that it does move.
    if (n == 0) {
        for (int32_t j = 0; j < TIdGroups::GetCount(kDogIdGroup) && n < kMaxWayNodes; ++j) {
            const int32_t node = TIdGroups::GetId(kDogIdGroup, j);
            if (node != w.place && TNodeStates::GetState(node) == kNodeFree) candidates[n++] = node;
        }
    }
    TCampState::SetDogDestinationCounter(counter + 1);
    // No candidate: no draw and no walk; the walking state then ends after its first tick.
    if (n == 0) return;
    WalkerGoTo(w, candidates[GameRandom() % n]);
}

// With testRest 1 the dog must also have rested since its last find or disappointment; other
// values skip that test.
int32_t IsDogTargetAttractive(const TWalker& w, int32_t testRest) {
    const TDigSite* site = TargetSite(w);
    if (site == nullptr) return 0;
    if (site->GetState() == kDigSiteExcavating || site->GetState() == kDigSiteSurveying) return 0;
    if (site->IsDiscovered() == 1 || site->HasPendingItems() != 1) return 0;
    if (!HasOwnedFindUpTo(*site, kDiscoverableLevel)) return 0;
    return testRest != 1 || IsRested(w) ? 1 : 0;
}

// Asked when the dog stands at no map object; a target already set answers 0. WalkNext therefore
// refreshes the target before it calls this.
int32_t IsDigSiteNearDog(const TWalker& w) {
    if (w.target != kNone) return 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        if (IsNearbySite(w, *TMapObjects::Get(i))) return 1;
    }
    return 0;
}

int32_t NearestDigSiteNearDog(const TWalker& w) {
    int32_t best = kNone;
    int64_t bestD = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (!IsNearbySite(w, *o)) continue;
        const int64_t d = DistanceSq(w, *o);
        // The strict comparison keeps the lower slot when two sites are equally far.
        if (best == kNone || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// No target counts as not closed, so a dog that reacts away from any object is not sent off early.
int32_t IsDogTargetClosed(const TWalker& w) {
    const TMapObject* o = TargetObject(w);
    return o != nullptr && o->IsClosed() == 1 ? 1 : 0;
}
