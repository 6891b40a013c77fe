// The 31 behaviour states of a character: one row of hooks per state (the deciders, each state's
// SelectNext, are in sim/Character_decisions.cpp and sim/Character_order.cpp), the status text
// the character panel shows and the progress its bar shows.
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/CharacterTargets.h"
#include "sim/Items.h"

namespace {

// The IsFinished hooks return int32_t, so their conditions pass through here to give exactly 1 or
// 0.
int32_t B(bool v) { return v ? 1 : 0; }

// --- What the states do each tick ---

void Meters(TCharacter& c) { c.ApplyMeters(); }

void IdleUpdate(TCharacter& c) {
    // An unhired character keeps its meters as they are, even though entering Idle sets a hunger
    // delta of 20.
    if (c.IsHired() == 1) c.ApplyMeters();
}

// The walking deltas, set every tick before the meters: a character with no energy or with
// food in hand loses nothing; a starving one walks on its energy instead of getting hungrier.
void WalkingUpdate(TCharacter& c) {
    // The order of the cases matters. A character with energy 0 and hunger at kMeterFull has to
    // take this first branch and get 0, 0; the second would go on charging it 20 energy that it
    // does not have.
    if (c.GetEnergy() == 0 || c.HasTakenFood() == 1) c.SetDeltas(0, 0);
    else if (c.GetHunger() == kMeterFull) c.SetDeltas(-20, 0);
    else c.SetDeltas(0, 20);
    // The meters are applied after the deltas are set, so a change such as hunger reaching its
    // limit during the walk counts from the next tick on.
    c.ApplyMeters();
    c.Walk();
}

// A scripted walk moves the character without touching its meters. It shares the enter and exit
// hooks of the normal walk, but its row has no IsFinished, so it does not end by itself.
void ScriptWalkUpdate(TCharacter& c) { c.Walk(); }

// The skill is a template argument because a hook takes only the character. Work at a puzzle
// building uses the same instances as work in the field and so earns experience in the same skill.
template <int32_t kSkill>
void WorkUpdate(TCharacter& c) {
    c.ApplyMeters();
    c.GainExperienceOf(kSkill);
}

// --- Entering and leaving ---

template <int32_t kEnergy, int32_t kHunger>
void Deltas(TCharacter& c) {
    // Fixed for the whole state: apart from walking, which resets them each tick, the update hooks
    // here only apply what the enter hook set.
    c.SetDeltas(kEnergy, kHunger);
}

// For states that hold a place but have nothing else to start. A row using this needs an exit hook
// that frees the node, as Waiting and Napping have with Free.
template <int32_t kEnergy, int32_t kHunger>
void DeltasAndOccupy(TCharacter& c) {
    c.SetDeltas(kEnergy, kHunger);
    c.OccupyNode();
}

// The exit for states whose only claim is their node. States that also registered with a table,
// site or building have an exit hook of their own that undoes both.
void Free(TCharacter& c) { c.FreeNode(); }

void WalkingEnter(TCharacter& c) { c.StartWalking(); }
void WalkingExit(TCharacter& c) { c.StopWalking(); }

void AwaitingEnter(TCharacter& c) {
    c.SetDeltas(0, 0);
    // Targets and node are all cleared, so that whatever the order leads to starts from nothing.
    // With no node, AtTentOfType answers 0 too, and the character no longer counts as being at its
    // old tent.
    c.SetTargetMapObject(kNone);
    c.SetTargetBuilding(kNone);
    c.SetTargetItem(kNone);
    c.node = kNone;
}

void SurveyingEnter(TCharacter& c) {
    c.SetDeltas(-120, 110);
    // Looked up once on entry, before the survey has changed anything. The query uses the highest
    // skill level, so the prospect can be set for a site that this character's own level is too
    // low for.
    c.SetSurveyProspect(IsDigSiteInView(c));
}

void SurveyingExit(TCharacter& c) { c.StampSurveyEnd(); }

void ExcavatingEnter(TCharacter& c) {
    c.SetDeltas(-200, 110);
    // The site is told the slot of the character working on it. ExcavatingExit finds the site
    // again through the target, so the target must not change while the state lasts, or another
    // site would be told to stop.
    if (TDigSite* site = TargetAs<TDigSite>(c)) site->StartExcavation(c.GetSlot());
    c.OccupyNode();
}

void ExcavatingExit(TCharacter& c) {
    if (TDigSite* site = TargetAs<TDigSite>(c)) site->StopExcavation();
    c.FreeNode();
}

void BrushingEnter(TCharacter& c) {
    c.SetDeltas(-70, 110);
    // The work level is handed over once, at the start, so the table is not told here of a level
    // gained during the work. As with a dig site, the exit hook reaches the table through the
    // target, which has to stay the same until then.
    if (TBrushingTable* t = TargetAs<TBrushingTable>(c)) t->StartBrushing(c.GetSlot(), GetTableWorkLevel(c, kSkillBrushing));
    c.OccupyNode();
}

void BrushingExit(TCharacter& c) {
    if (TBrushingTable* t = TargetAs<TBrushingTable>(c)) t->StopBrushing();
    c.FreeNode();
}

void AnalyzingEnter(TCharacter& c) {
    c.SetDeltas(-70, 110);
    if (TAnalyzingTable* t = TargetAs<TAnalyzingTable>(c)) t->StartAnalyzing(c.GetSlot(), GetTableWorkLevel(c, kSkillAnalyzing));
    c.OccupyNode();
}

void AnalyzingExit(TCharacter& c) {
    if (TAnalyzingTable* t = TargetAs<TAnalyzingTable>(c)) t->StopAnalyzing();
    c.FreeNode();
}

// States 8..11 join the worker list of the phase: survey, excavation, brushing, analysis.
template <class TKind>
void AddPuzzleWorker(TKind* p, int32_t state, int32_t slot) {
    // The default branch takes analysis and also any state not listed. A further kind of puzzle
    // work needs its own case, or its workers would be added as analysts.
    switch (state) {
        case kStateSurveyingAtPuzzle: p->AddSurveyor(slot); break;
        case kStateExcavatingAtPuzzle: p->AddExcavator(slot); break;
        case kStateBrushingAtPuzzle: p->AddBrusher(slot); break;
        default: p->AddAnalyst(slot); break;
    }
}

template <int32_t kState>
void PuzzleWorkEnter(TCharacter& c) {
    // Puzzle work costs no energy and causes no hunger, unlike the same work in the field, where
    // surveying sets -120 and 110.
    c.SetDeltas(0, 0);
    // Both kinds of puzzle building are tried, and the line whose record is null is skipped. With
    // neither as target the character only takes its node, and PuzzleWorkFinished ends the state.
    if (TPuzzleBuilding* p = TargetBuildingAs<TPuzzleBuilding>(c)) AddPuzzleWorker(p, kState, c.GetSlot());
    if (TPuzzleBuilding2* p = TargetBuildingAs<TPuzzleBuilding2>(c)) AddPuzzleWorker(p, kState, c.GetSlot());
    c.OccupyNode();
}

void PuzzleWorkExit(TCharacter& c) {
    // Removal needs only the slot and not the phase, which is why one exit hook serves all four
    // puzzle states.
    if (TPuzzleBuilding* p = TargetBuildingAs<TPuzzleBuilding>(c)) p->RemoveWorker(c.GetSlot());
    if (TPuzzleBuilding2* p = TargetBuildingAs<TPuzzleBuilding2>(c)) p->RemoveWorker(c.GetSlot());
    c.FreeNode();
}

void CookingEnter(TCharacter& c) {
    c.SetDeltas(-100, 110);
    if (TCookingStation* s = TargetAs<TCookingStation>(c)) s->StartCooking(c.GetSlot());
    c.OccupyNode();
}

void CookingExit(TCharacter& c) {
    if (TCookingStation* s = TargetAs<TCookingStation>(c)) s->StopCooking();
    c.FreeNode();
}

void TakingFoodEnter(TCharacter& c) {
    c.OccupyNode();
    // The portion comes from the first food store in the building pool, whatever the character's
    // target is.
    if (TBuilding* b = TBuildings::FindFirstOfType(kBuildingFoodStore)) {
        if (TFoodStore* store = b->As<TFoodStore>()) store->TakePortion();
    }
    // The food outlasts this state: EatingExit is the hook that clears it. That lets the character
    // carry it to where it eats.
    c.hasFood = 1;
}

void EatingEnter(TCharacter& c) {
    // -999 x the bare work speed: -999, or -499,500 with the fast-work flag.
    c.SetDeltas(0, static_cast<int32_t>(-999.0f * TCampState::GetWorkSpeed(kNone)));
    c.OccupyNode();
    // The hunger at the start is kept because the progress bar needs it: GetActivityTotal returns
    // it as the full length and GetActivityDone measures from it.
    c.SaveHunger();
}

void EatingExit(TCharacter& c) {
    c.FreeNode();
    c.hasFood = 0;
}

void EnjoyingEnter(TCharacter& c) {
    c.SetDeltas(100, 0);
    c.OccupyNode();
    // Cleared on entry. The state's IsFinished is Always, so the character leaves at the first
    // check and the decider picks what comes next.
    c.SetEnjoyedFlag(0);
}

void RestingEnter(TCharacter& c) {
    // Rest restores energy but hunger keeps rising, so RestingFinished has to watch both meters.
    // No node is occupied here, which is why the row has no exit hook.
    c.SetDeltas(60, 50);
    c.SaveEnergy();
}

void SleepingEnter(TCharacter& c) {
    if (TSleepingTent* tent = TargetBuildingAs<TSleepingTent>(c)) tent->Occupy();
    // Energy is full from the first moment, so it cannot tell when the sleep is over.
    // SleepingFinished therefore asks HasSleptEnough, and the progress bar counts ticks.
    c.energy = kMeterFull;
}

void SleepingExit(TCharacter& c) {
    // Gives back the bed taken by SleepingEnter. Both go through the target, so a target changed
    // during sleep would leave the first tent's bed occupied.
    if (TSleepingTent* tent = TargetBuildingAs<TSleepingTent>(c)) tent->Release();
}

void GrowingFlowerEnter(TCharacter& c) {
    c.SetDeltas(0, 0);
    if (TFlowerBed* bed = TargetAs<TFlowerBed>(c)) bed->SetGardener(c.GetSlot());
    c.OccupyNode();
}

void GrowingFlowerExit(TCharacter& c) {
    // The bed is released as well as the node, because the gardener's slot is kept by the bed
    // itself and freeing the node does not clear it.
    if (TFlowerBed* bed = TargetAs<TFlowerBed>(c)) bed->ClearGardener();
    c.FreeNode();
}

// --- When a state is left ---

int32_t Always(TCharacter&) { return 1; }

int32_t Order(const TCharacter& c) { return c.IsOrderPending(); }
// Shared by the work states, in which a worn-out character has to stop. States such as Eating and
// Resting use Order alone, since they are there to help it recover.
int32_t OrderOrWornOut(const TCharacter& c) { return B(c.IsOrderPending() == 1 || c.IsWornOut() == 1); }

// A hired character leaves Idle at the first check and gets a decision; an unhired one stays until
// the player gives an order.
int32_t IdleFinished(TCharacter& c) { return B(c.IsHired() == 1 || Order(c) == 1); }

// Walking on, a surveyor that notices an undiscovered site it could survey stops there; an
// excavator only when its target already is a site ready for it (entering the walk clears it).
bool SurveyInterrupt(TCharacter& c) {
    // With an order pending or the walk already over there is nothing to interrupt, and the target
    // must not be changed below.
    if (c.walking != 1 || Order(c) == 1) return false;
    // This branch always returns, so a character with both skills acts as an excavator here and
    // does not stop to survey.
    if (c.HasSkill(kSkillExcavation)) {
        return IsTargetDigSite(c) && !IsTargetClosed(c) && !IsTargetBeingSurveyed(c) && !IsTargetBeingExcavated(c) &&
               CanExcavateTarget(c);
    }
    // IsDigSiteInReach answers 0 as soon as the character has any target, so only one walking
    // without a target gets past this line.
    if (!c.HasSkill(kSkillSurveying) || c.IsSurveyCooldownOver() == 0 || IsDigSiteInReach(c) == 0) return false;
    // The target is set before the tests below because those queries read it from the character.
    // It stays set whatever they answer, so calling this function can change the character even
    // when it returns false.
    TargetNearestDigSiteInReach(c);
    return !IsTargetClosed(c) && IsTargetItemFree(c) && CanSurveyTarget(c) && !IsTargetBeingSurveyed(c) &&
           !IsTargetBeingExcavated(c) && !IsTargetDiscovered(c);
}

// SurveyInterrupt comes last because it can set a target. When an order or the end of the walk
// already decides, it is not called and the target is left alone.
int32_t WalkingFinished(TCharacter& c) { return B(Order(c) == 1 || c.walking == 0 || SurveyInterrupt(c)); }

// The reverse of the other states: the wait lasts while the order is pending and ends when it is
// gone.
int32_t AwaitingFinished(TCharacter& c) { return B(Order(c) == 0); }

int32_t SurveyingFinished(TCharacter& c) {
    return B(OrderOrWornOut(c) == 1 || c.IsSurveyDone() == 1 || TargetPlaceGone(c));
}

int32_t ExcavatingFinished(TCharacter& c) {
    // CanExcavateTarget also answers 0 when the target is not a dig site, so the type is checked
    // first. That way the middle condition only means a site with nothing left that this character
    // can reach.
    return B(OrderOrWornOut(c) == 1 || (IsTargetDigSite(c) && !CanExcavateTarget(c)) || TargetObjectClosed(c));
}

// A puzzle building of either kind whose stage is not the one the work needs.
bool PuzzleLeftStage(const TCharacter& c, int32_t stage) {
    const TBuilding* b = TargetBuildingSlot(c);
    // With no puzzle building as target there is no stage to have left, so ordinary work at a
    // table is not ended by this.
    if (b == nullptr || (b->GetType() != kBuildingPuzzle && b->GetType() != kBuildingPuzzle2)) return false;
    return b->GetState() != stage;
}

int32_t BrushingFinished(TCharacter& c) {
    return B(OrderOrWornOut(c) == 1 || IsBrushingDone(c) == 1 || PuzzleLeftStage(c, kPuzzleBrushing) ||
             TargetPlaceGone(c));
}

int32_t AnalyzingFinished(TCharacter& c) {
    return B(OrderOrWornOut(c) == 1 || IsAnalysisDone(c) == 1 || PuzzleLeftStage(c, kPuzzleAnalyzing) ||
             TargetPlaceGone(c));
}

// The work at a puzzle building goes on while its stage is the state's, the character is
// qualified and enough qualified colleagues are there. At none of the state's buildings, it ends.
template <int32_t kState>
int32_t PuzzleWorkFinished(TCharacter& c) {
    if (OrderOrWornOut(c) == 1 || TargetBuildingBlocked(c)) return 1;
    const TPuzzleTask* task = PuzzleTaskOfState(kState);
    const int32_t id = PuzzleBuildingOf(c, task);
    // Being at none of the buildings of the task ends the work, whereas WaitingFinished keeps
    // waiting in the similar case.
    if (id == kNone) return 1;
    // The building is read without a null test, relying on PuzzleBuildingOf to give an id only
    // when there is a target building. The check above has to stay before this line.
    if (!PuzzleStageIsTasks(TargetBuildingSlot(c)->GetState(), task)) return 1;
    return B(IsQualifiedForPuzzleTask(&c, kState) == 0 || HasEnoughPuzzleWorkers(id, kState) == 0);
}

// The wait ends when the character is no longer qualified for the task of the building's
// stage, or when enough qualified workers are there; in a stage without a task it goes on.
int32_t WaitingFinished(TCharacter& c) {
    if (OrderOrWornOut(c) == 1 || TargetBuildingBlocked(c)) return 1;
    const int32_t id = PuzzleBuildingOf(c, nullptr);
    if (id == kNone) return 0;
    // The task depends on the stage the building is in now, so a waiting character can become
    // unqualified, or find enough colleagues, merely because the stage moved on.
    const int32_t task = TaskOfPuzzleStage(id, TargetBuildingSlot(c)->GetState());
    if (task == kNone) return 0;
    // If a task needs three workers and two qualified ones are there, the wait goes on; the third
    // ends it. The work state tests the same count the other way round, so the two do not hand the
    // character back and forth while the count holds.
    return B(IsQualifiedForPuzzleTask(&c, task) == 0 || HasEnoughPuzzleWorkers(id, task) == 1);
}

int32_t CookingFinished(TCharacter& c) {
    // The quota is looked up afresh at each check, so a cooking level gained during the work can
    // move the point where it ends.
    return B(OrderOrWornOut(c) == 1 || TargetPlaceGone(c) || HasCookedQuota(c) == 1);
}

int32_t TakingFoodFinished(TCharacter& c) { return B(Order(c) == 1 || c.GetTicksInState() >= 25); }
// Eating is not cut short by exhaustion; it lasts until hunger is down to 0 or an order comes.
int32_t EatingFinished(TCharacter& c) { return B(Order(c) == 1 || c.GetHunger() == 0); }
int32_t HeldFinished(TCharacter& c) { return Order(c); }

int32_t RestingFinished(TCharacter& c) {
    // Two opposite endings: fully rested, or so hungry that resting longer makes no sense. The
    // decider that follows has to tell them apart.
    return B(Order(c) == 1 || c.GetHunger() == kMeterFull || c.GetEnergy() == kMeterFull);
}

int32_t NappingFinished(TCharacter& c) {
    // A nap ends at 800,000 energy, four fifths of the full meter of 1,000,000, while resting goes
    // on until the meter is full.
    return B(Order(c) == 1 || c.GetHunger() == kMeterFull || c.GetEnergy() > 799999);
}

int32_t SleepingFinished(TCharacter& c) { return HasSleptEnough(&c); }

int32_t CelebratingFinished(TCharacter& c) {
    // Ends after 100 ticks at the latest, and earlier when an item lies close by and the character
    // has just been excavating.
    return B(Order(c) == 1 || c.GetTicksInState() >= 100 || IsFreshFindNear(c) == 1);
}

int32_t GrowingFlowerFinished(TCharacter& c) {
    return B(OrderOrWornOut(c) == 1 || IsTargetFlowerBedState(c, kBedBlossoming) == 1 || TargetObjectClosed(c));
}

// A decision: the thought is the one this decision raises, none unless a step raises one.
template <void (*kDecide)(TCharacter&)>
void Decision(TCharacter& c) {
    // Clearing has to come before the decider runs; afterwards it would wipe out the thought the
    // decider has just raised.
    c.SetThought(kNone);
    kDecide(c);
}

}  // namespace

// clang-format off
const TStateHooks<TCharacter> TCharacter::kStates[kCharacterStateCount] = {
    //                          OnEnter                              OnUpdate                      OnExit            IsFinished                              SelectNext
    /*  0 Start             */ {nullptr,                             Meters,                       nullptr,          Always,                                 Decision<DecideAfterStart>},
    /*  1 Idle              */ {Deltas<0, 20>,                       IdleUpdate,                   nullptr,          IdleFinished,                           Decision<DecideWhenIdle>},
    /*  2 Walking           */ {WalkingEnter,                        WalkingUpdate,                WalkingExit,      WalkingFinished,                        Decision<DecideAfterWalk>},
    /*  3 AwaitingOrder     */ {AwaitingEnter,                       Meters,                       nullptr,          AwaitingFinished,                       Decision<DecideAfterOrder>},
    /*  4 Surveying         */ {SurveyingEnter,                      WorkUpdate<kSkillSurveying>,  SurveyingExit,    SurveyingFinished,                      Decision<DecideAfterSurvey>},
    /*  5 Excavating        */ {ExcavatingEnter,                     WorkUpdate<kSkillExcavation>, ExcavatingExit,   ExcavatingFinished,                     Decision<DecideAfterExcavation>},
    /*  6 Brushing          */ {BrushingEnter,                       WorkUpdate<kSkillBrushing>,   BrushingExit,     BrushingFinished,                       Decision<DecideAfterBrushing>},
    /*  7 Analyzing         */ {AnalyzingEnter,                      WorkUpdate<kSkillAnalyzing>,  AnalyzingExit,    AnalyzingFinished,                      Decision<DecideAfterAnalysis>},
    /*  8 SurveyingAtPuzzle */ {PuzzleWorkEnter<8>,                  WorkUpdate<kSkillSurveying>,  PuzzleWorkExit,   PuzzleWorkFinished<8>,                  Decision<DecideAfterPuzzleWork<8>>},
    /*  9 ExcavatingAtPuzzle*/ {PuzzleWorkEnter<9>,                  WorkUpdate<kSkillExcavation>, PuzzleWorkExit,   PuzzleWorkFinished<9>,                  Decision<DecideAfterPuzzleWork<9>>},
    /* 10 BrushingAtPuzzle  */ {PuzzleWorkEnter<10>,                 WorkUpdate<kSkillBrushing>,   PuzzleWorkExit,   PuzzleWorkFinished<10>,                 Decision<DecideAfterPuzzleWork<10>>},
    /* 11 AnalyzingAtPuzzle */ {PuzzleWorkEnter<11>,                 WorkUpdate<kSkillAnalyzing>,  PuzzleWorkExit,   PuzzleWorkFinished<11>,                 Decision<DecideAfterPuzzleWork<11>>},
    /* 12 Waiting           */ {DeltasAndOccupy<0, 0>,               Meters,                       Free,             WaitingFinished,                        Decision<DecideWhileWaiting>},
    /* 13 Cooking           */ {CookingEnter,                        WorkUpdate<kSkillCooking>,    CookingExit,      CookingFinished,                        Decision<DecideAfterCooking>},
    /* 14 TakingFood        */ {TakingFoodEnter,                     Meters,                       Free,             TakingFoodFinished,                     Decision<DecideAfterTakingFood>},
    /* 15 Eating            */ {EatingEnter,                         Meters,                       EatingExit,       EatingFinished,                         Decision<DecideAfterEating>},
    /* 16 Held              */ {nullptr,                             Meters,                       nullptr,          HeldFinished,                           Decision<DecideByDefault>},
    /* 17 Enjoying          */ {EnjoyingEnter,                       Meters,                       Free,             Always,                                 Decision<DecideAfterEnjoying>},
    /* 18 Resting           */ {RestingEnter,                        Meters,                       nullptr,          RestingFinished,                        Decision<DecideAfterResting>},
    /* 19 Napping           */ {DeltasAndOccupy<300, 50>,            Meters,                       Free,             NappingFinished,                        Decision<DecideAfterNapping>},
    /* 20 Sleeping          */ {SleepingEnter,                       Meters,                       SleepingExit,     SleepingFinished,                       Decision<DecideAfterSleeping>},
    /* 21 Held2             */ {nullptr,                             Meters,                       nullptr,          HeldFinished,                           Decision<DecideByDefault>},
    /* 22 Held3             */ {nullptr,                             Meters,                       nullptr,          HeldFinished,                           Decision<DecideByDefault>},
    /* 23 Celebrating       */ {Deltas<0, 0>,                        Meters,                       nullptr,          CelebratingFinished,                    Decision<DecideAfterCelebrating>},
    /* 24 GrowingFlower     */ {GrowingFlowerEnter,                  Meters,                       GrowingFlowerExit, GrowingFlowerFinished,                 Decision<DecideAfterGrowingFlower>},
    /* 25 ScriptWalk        */ {WalkingEnter,                        ScriptWalkUpdate,             WalkingExit,      nullptr,                                nullptr},
    // States 26..30: scripts pose characters in them; nothing happens and they never end.
    /* 26                   */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 27                   */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 28                   */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 29                   */ {nullptr, nullptr, nullptr, nullptr, nullptr},
    /* 30                   */ {nullptr, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on
static_assert(sizeof(TCharacter::kStates) / sizeof(TCharacter::kStates[0]) == kCharacterStateCount,
              "one row of hooks per character state");

const char* TCharacter::GetStatusKey() const {
    // Indexed by state number, so the order has to match kStates. Entries 2 and 3, walking and
    // awaiting an order, are null because those states are answered before the table is read.
    static const char* const kKeys[kCharacterStateCount] = {
        "Unknown", "Empty", nullptr, nullptr, "State.Surveying", "State.Excavating", "State.Brushing",
        "State.Analyzing", "State.Surveying", "State.Excavating", "State.Brushing", "State.Analyzing",
        "State.Waiting", "State.Cooking", "State.TakingFood", "State.Eating", "Unknown", "State.Enjoying",
        "State.Resting", "State.Napping", "Unknown", "Unknown", "Unknown", "State.Celebrating",
        "State.GrowingFlower", "Empty", "Empty", "Empty", "Empty", "Empty", "Empty"};
    // The range check has to come first, since the state is used as an index below.
    if (!IsState(machine.state)) return "Unknown";
    if (machine.state == kStateWalking || machine.state == kStateAwaitingOrder) {
        // These two states have no activity of their own, so the panel tells whether something is
        // being carried instead.
        return carriedItem != kNone ? "State.CarryingItem" : "Empty";
    }
    return kKeys[machine.state];
}

// Gives the full length of the bar, and GetActivityDone gives the filled part. For each state both
// have to use the same unit: ticks for surveying and sleeping, meter points for most other work. A
// state added to one needs a case in the other.
int32_t TCharacter::GetActivityTotal() const {
    switch (machine.state) {
        // In ticks, shorter the faster the work goes: speed 1 gives 750 and speed 2 gives 375. The
        // fraction is cut off, so 0.8 gives 937 and not 938.
        case kStateSurveying: return static_cast<int32_t>(750.0f / TCampState::GetWorkSpeed(kSkillSurveying));
        case kStateExcavating: {
            const TDigSite* site = TargetAs<TDigSite>(*this);
            int32_t index = 0;
            // The index of the segment is not needed here, only its length. Without a site the
            // total is 0, and whoever divides by the total has to allow for that.
            return site ? site->GetSegmentLength(&index) : 0;
        }
        case kStateBrushing:
        case kStateAnalyzing:
        case kStateCooking:
        case kStateGrowingFlower: return kMeterFull;
        case kStateSurveyingAtPuzzle:
        case kStateExcavatingAtPuzzle:
        case kStateBrushingAtPuzzle:
        case kStateAnalyzingAtPuzzle: {
            const TBuilding* b = TargetBuildingSlot(*this);
            // A character in a puzzle state whose target is not a puzzle building has no progress
            // to show, so the total is 0 here, as is the amount done.
            return b && (b->GetType() == kBuildingPuzzle || b->GetType() == kBuildingPuzzle2) ? kMeterFull : 0;
        }
        // The hunger at the first bite, as saved by EatingEnter, so the bar is full when hunger
        // reaches 0 however hungry the character was.
        case kStateEating: return savedHunger;
        // The added half rounds to the nearest tick, unlike the surveying total: a speed of 0.7
        // gives 2142.86 and so 2143. With the fast-work flag the bare speed is 500 and the total
        // 3.
        case kStateSleeping: return static_cast<int32_t>(1500.0f / TCampState::GetWorkSpeed(kNone) + 0.5f);
        default: return 0;
    }
}

namespace {

template <class TKind>
int32_t PuzzleWorkLeft(const TKind* p, int32_t state) {
    // As in AddPuzzleWorker, the default stands for analysis, so a state that is not puzzle work
    // must not be passed in.
    switch (state) {
        case kStateSurveyingAtPuzzle: return p->GetSurveyWork();
        case kStateExcavatingAtPuzzle: return p->GetExcavationWork();
        case kStateBrushingAtPuzzle: return p->GetBrushingWork();
        default: return p->GetAnalysisWork();
    }
}

// 1,000,000 less the work left on a table's current item; 0 without one.
template <class TTable>
int32_t TableDone(const TCharacter& c, int32_t (TItem::*workLeft)() const) {
    // The caller names the table type and the item's getter, so brushing and analysis share one
    // calculation. With 250,000 work left on the item, 750,000 is done.
    const TTable* t = TargetAs<TTable>(c);
    const TItem* item = t ? TItems::Get(t->GetCurrentItem()) : nullptr;
    return item ? kMeterFull - (item->*workLeft)() : 0;
}

}  // namespace

int32_t TCharacter::GetActivityDone() const {
    switch (machine.state) {
        case kStateSurveying:
        // Both states are measured in time, so the ticks spent in the state are the progress;
        // their totals are in ticks as well.
        case kStateSleeping: return machine.ticksInState;
        case kStateExcavating: {
            const TDigSite* site = TargetAs<TDigSite>(*this);
            return site ? site->GetSegmentProgress() : 0;
        }
        case kStateBrushing: return TableDone<TBrushingTable>(*this, &TItem::GetBrushingWork);
        case kStateAnalyzing: return TableDone<TAnalyzingTable>(*this, &TItem::GetAnalysisWork);
        case kStateSurveyingAtPuzzle:
        case kStateExcavatingAtPuzzle:
        case kStateBrushingAtPuzzle:
        case kStateAnalyzingAtPuzzle:
            // The buildings store the work still to do, so it is taken from the full meter. The
            // work belongs to the building, so all characters in the same phase there show the
            // same progress.
            if (const TPuzzleBuilding* p = TargetBuildingAs<TPuzzleBuilding>(*this)) return kMeterFull - PuzzleWorkLeft(p, machine.state);
            if (const TPuzzleBuilding2* p = TargetBuildingAs<TPuzzleBuilding2>(*this)) return kMeterFull - PuzzleWorkLeft(p, machine.state);
            return 0;
        case kStateCooking: {
            const TCookingStation* s = TargetAs<TCookingStation>(*this);
            // Not taken from the full meter, unlike the work on table items, because this value is
            // used as the amount already done.
            return s ? s->GetCookingWork() : 0;
        }
        // Hunger falls while eating, so the difference grows. Started at 600,000 and now at
        // 150,000, it gives 450,000 of 600,000, three quarters of the bar.
        case kStateEating: return savedHunger - hunger;
        case kStateGrowingFlower: {
            const TFlowerBed* bed = TargetAs<TFlowerBed>(*this);
            return bed ? bed->GetGrowth() : 0;
        }
        default: return 0;
    }
}
