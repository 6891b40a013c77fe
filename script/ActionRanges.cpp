#include "script/ActionRanges.h"

#include <cstdio>

#include "core/Log.h"
#include "core/None.h"
#include "engine/AnimationCache.h"
#include "engine/Localization.h"
#include "engine/Sfx.h"
#include "map/CampLayout.h"
#include "map/WayGraph.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Collections.h"
#include "sim/IdGroups.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"

namespace {

// What the interface modules hold; their own headers stand above this layer's tables.
constexpr int32_t kApplicationStateCount = 26;
constexpr int32_t kFacingCount = 8;
constexpr int32_t kTipCount = 74;
constexpr int32_t kTipScreenCount = 3;
constexpr int32_t kGoalCount = 49;
constexpr int32_t kIndicatorCount = 20;
constexpr int32_t kNoticeKindCount = 52;  // a notice's kind is the event it reports
constexpr int32_t kJournalTabCount = 4;
constexpr int32_t kStoryPageCount = 20;
constexpr int32_t kBalloonOwnerKindCount = 4;

// {name for the log, low, high, none too}, one row per range in enum order.
const TArgRangeBounds kBounds[kArgRangeCount] = {
    /* any                */ {"value", INT32_MIN, INT32_MAX, true},
    /* application state  */ {"application state", 0, kApplicationStateCount - 1, false},
    /* zone               */ {"zone", 0, kCampZoneCount - 1, false},
    /* collection         */ {"collection", 0, kMaxCollections - 1, false},
    /* collection or none */ {"collection", 0, kMaxCollections - 1, true},
    /* node group         */ {"node group", 0, kIdGroupCount - 1, false},
    /* walk node          */ {"walk node", 0, kMaxWayNodes - 1, false},
    /* character state    */ {"character state", 0, kCharacterStateCount - 1, false},
    /* walker state       */ {"walker state", 0, kWalkerStateCount - 1, false},
    /* facing             */ {"facing", 0, kFacingCount - 1, false},
    /* character type     */ {"character type", 0, kCharacterTypeCount - 1, false},
    /* skill or none      */ {"skill type", 0, kSkillTypeCount - 1, true},
    /* skill level        */ {"skill level", 0, kMaxSkillLevel, false},
    /* map-object type    */ {"map-object type", 0, kMapObjectTypeCount - 1, false},
    /* building type      */ {"building type", 0, kBuildingTypeCount - 1, false},
    /* puzzle             */ {"puzzle", 0, kPuzzleCount - 1, false},
    /* tip                */ {"tip", 0, kTipCount - 1, false},
    /* tip screen         */ {"tip screen", 0, kTipScreenCount - 1, false},
    /* goal               */ {"tutorial goal", 0, kGoalCount - 1, false},
    /* indicator          */ {"highlight indicator", 0, kIndicatorCount - 1, false},
    /* notice kind        */ {"notice kind", 0, kNoticeKindCount - 1, false},
    /* text id            */ {"text id", 0, kTextCount - 1, false},
    /* text id or none    */ {"text id", 0, kTextCount - 1, true},
    /* journal tab        */ {"journal tab", 0, kJournalTabCount - 1, false},
    /* journal page       */ {"storyline page", 0, kStoryPageCount - 1, false},
    /* effect             */ {"sound effect", 0, kSfxCount - 1, false},
    /* effect or none     */ {"sound effect", 0, kSfxCount - 1, true},
    /* animation          */ {"animation", 0, kAnimationCount - 1, false},
    /* animation or none  */ {"animation", 0, kAnimationCount - 1, true},
    /* balloon owner kind */ {"balloon owner kind", 0, kBalloonOwnerKindCount - 1, false},
};

// Short names for the rows below.
constexpr TArgRange A = kArgAny, AppState = kArgAppState, Zone = kArgZone, Collection = kArgCollection,
                    CollectionOrNone = kArgCollectionOrNone, NodeGroup = kArgNodeGroup, Node = kArgWalkNode,
                    CharState = kArgCharacterState, WalkerState = kArgWalkerState, Facing = kArgFacing,
                    CharType = kArgCharacterType, SkillOrNone = kArgSkillOrNone, Level = kArgSkillLevel,
                    ObjectType = kArgMapObjectType, BuildingType = kArgBuildingType, Puzzle = kArgPuzzle,
                    Tip = kArgTip, TipScreen = kArgTipScreen, Goal = kArgGoal, Indicator = kArgIndicator,
                    NoticeKind = kArgNoticeKind, Text = kArgTextId, TextOrNone = kArgTextIdOrNone,
                    Tab = kArgJournalTab, Page = kArgJournalPage, Effect = kArgEffect,
                    EffectOrNone = kArgEffectOrNone, Anim = kArgAnimation, AnimOrNone = kArgAnimationOrNone,
                    Owner = kArgOwnerKind;

}  // namespace

// The ranges of each action's values in record order (the catalogue's record column); a row
// lists values up to its last ranged one, the rest are any. Records with a shape of their own:
// a message box (1, 136) ranges its image, text, portrait and sound; a character spec (38, 39)
// its type, start node and skills; a walker spec (40) its skill and start node.
const TActionRanges kScriptActionRanges[] = {
    /*   0 ActionWait                        */ {{A, AppState, A}},
    /*   1 ActionShowMessage                 */ {{AnimOrNone, A, A, TextOrNone, A, A, A, A, AnimOrNone, A, A, A, EffectOrNone}},
    /*   2 ActionSetTutorialMessage          */ {{Goal}},
    /*   3 ActionClearTutorialMessage        */ {{}},
    /*   4 ActionQueueTutorialMessage        */ {{Goal}},
    /*   5 ActionUnqueueTutorialMessage      */ {{Goal}},
    /*   6 ActionWaitWorkAtMapObject         */ {{SkillOrNone, ObjectType}},
    /*   7 ActionWaitWorkAtBuilding          */ {{SkillOrNone, BuildingType}},
    /*   8 ActionWaitNotWorkingAtMapObject   */ {{SkillOrNone, ObjectType}},
    /*   9 ActionWaitNotWorkingAtBuilding    */ {{SkillOrNone, BuildingType}},
    /*  10 ActionWaitSkillTypeZeroInState4   */ {{}},
    /*  11 ActionClearSelection              */ {{}},
    /*  12 ActionSelectExhausted             */ {{}},
    /*  13 ActionSelectByTestE               */ {{}},
    /*  14 ActionSelectTired                 */ {{}},
    /*  15 ActionSelectHungry                */ {{}},
    /*  16 ActionSelectCharacter             */ {{}},
    /*  17 ActionWaitSelectionChange         */ {{}},
    /*  18 ActionPanToSelected               */ {{}},
    /*  19 ActionPanToBuilding               */ {{}},
    /*  20 ActionPanToMapObject              */ {{}},
    /*  21 ActionPanTo                       */ {{}},
    /*  22 ActionBlockMapInput               */ {{}},
    /*  23 ActionQuitGame                    */ {{}},
    /*  24 ActionEndStory                    */ {{}},
    /*  25 ActionWaitTargetPick              */ {{}},
    /*  26 ActionShowTip                     */ {{Tip, TipScreen}},
    /*  27 ActionHideTip                     */ {{}},
    /*  28 ActionRearmScript                 */ {{}},
    /*  29 ActionStartCollection             */ {{Collection}},
    /*  30 ActionCollectionOp30              */ {{Collection}},
    /*  31 ActionAddMoney                    */ {{}},
    /*  32 ActionEnterPuzzle                 */ {{Puzzle}},
    /*  33 ActionExitPuzzle                  */ {{Puzzle}},
    /*  34 ActionMarkPuzzleSolved            */ {{Puzzle}},
    /*  35 ActionSetCameraLimits             */ {{}},
    /*  36 ActionSetGroupNodes               */ {{NodeGroup, A}},
    /*  37 ActionOpenZone                    */ {{Zone}},
    /*  38 ActionAddCharacter                */ {{CharType, A, A, A, Node, SkillOrNone, Level, SkillOrNone, Level}},
    /*  39 ActionAddCharacterOnce            */ {{CharType, A, A, A, Node, SkillOrNone, Level, SkillOrNone, Level}},
    /*  40 ActionSpawnWalker                 */ {{A, SkillOrNone, A, Node}},
    /*  41 ActionTriggerPickupSpot           */ {{}},
    /*  42 ActionTriggerCyclingProp          */ {{}},
    /*  43 ActionSetPickupSpotsActive        */ {{}},
    /*  44 ActionSetCyclingPropsActive       */ {{}},
    /*  45 ActionPanToWalker                 */ {{}},
    /*  46 ActionWalkerOp46                  */ {{}},
    /*  47 ActionWalkerOp47                  */ {{}},
    /*  48 ActionSetBuildingFlagA            */ {{}},
    /*  49 ActionSetMapObjectClosed          */ {{}},
    /*  50 ActionSetBuildingFlagB            */ {{}},
    /*  51 ActionSetBuildingObjectValue      */ {{}},
    /*  52 ActionSetMapObjectEnabled         */ {{}},
    /*  53 ActionMarkHungry                  */ {{}},
    /*  54 ActionUnmarkHungry                */ {{}},
    /*  55 ActionMarkTired                   */ {{}},
    /*  56 ActionUnmarkTired                 */ {{}},
    /*  57 ActionMarkExhausted               */ {{}},
    /*  58 ActionUnmarkExhausted             */ {{}},
    /*  59 ActionMarkByTestE                 */ {{}},
    /*  60 ActionUnmarkByTestE               */ {{}},
    /*  61 ActionMarkBuilding                */ {{}},
    /*  62 ActionUnmarkBuilding              */ {{}},
    /*  63 ActionMarkMapObject               */ {{}},
    /*  64 ActionUnmarkMapObject             */ {{}},
    /*  65 ActionMarkCharacter               */ {{}},
    /*  66 ActionUnmarkCharacter             */ {{}},
    /*  67 ActionMarkItem                    */ {{}},
    /*  68 ActionUnmarkItem                  */ {{}},
    /*  69 ActionMarkWalker                  */ {{}},
    /*  70 ActionUnmarkWalker                */ {{}},
    /*  71 ActionWaitWalkerClicked           */ {{}},
    /*  72 ActionWaitTiredInState            */ {{}},
    /*  73 ActionWaitExhaustedInState        */ {{}},
    /*  74 ActionWaitTestEInState            */ {{}},
    /*  75 ActionWaitHungryInState           */ {{}},
    /*  76 ActionWaitCharacterState          */ {{}},
    /*  77 ActionSetCharacterScriptFlag      */ {{}},
    /*  78 ActionFreezeHunger                */ {{}},
    /*  79 ActionFreezeEnergy                */ {{}},
    /*  80 ActionSetHunger                   */ {{}},
    /*  81 ActionHudOp81                     */ {{}},
    /*  82 ActionOpenJournalTab              */ {{Tab}},
    /*  83 ActionRequestState83              */ {{}},
    /*  84 ActionWaitJournalClick            */ {{}},
    /*  85 ActionWaitJournalClosed           */ {{}},
    /*  86 ActionSetJournalTabEnabled        */ {{Tab, A}},
    /*  87 ActionHudOp87                     */ {{}},
    /*  88 ActionRequestState88              */ {{}},
    /*  89 ActionSelectJustHired             */ {{}},
    /*  90 ActionMarkJustHired               */ {{}},
    /*  91 ActionUnmarkJustHired             */ {{}},
    /*  92 ActionPanToJustHired              */ {{}},
    /*  93 ActionNoop93                      */ {{}},
    /*  94 ActionShowHighlight               */ {{Indicator}},
    /*  95 ActionHideHighlight               */ {{Indicator}},
    /*  96 ActionHideSecondSkill             */ {{}},
    /*  97 ActionDiscoverDigSite             */ {{}},
    /*  98 ActionSetHintsEnabled             */ {{}},
    /*  99 ActionWaitCollectionHover         */ {{}},
    /* 100 ActionSetCharacterParamA          */ {{}},
    /* 101 ActionSetEnergyFloor              */ {{}},
    /* 102 ActionSetHungerCap                */ {{}},
    /* 103 ActionCancelScript                */ {{}},
    /* 104 ActionWaitTipClosed               */ {{}},
    /* 105 ActionWaitMessageClosed           */ {{}},
    /* 106 ActionWaitNoticeGone              */ {{NoticeKind}},
    /* 107 ActionBeginScene                  */ {{}},
    /* 108 ActionEndScene                    */ {{}},
    /* 109 ActionWaitSceneCard               */ {{}},
    /* 110 ActionWaitFadeIdle                */ {{}},
    /* 111 ActionSuspendExtras               */ {{}},
    /* 112 ActionResumeExtras                */ {{}},
    /* 113 ActionRemoveSceneActors           */ {{}},
    /* 114 ActionPlaceCharacter              */ {{CharType, CharState, Node, Facing}},
    /* 115 ActionRemoveCharacter             */ {{}},
    /* 116 ActionSetCharacterState           */ {{A, CharState, Facing}},
    /* 117 ActionWalkCharacterTo             */ {{A, Node}},
    /* 118 ActionWaitCharacterArrived        */ {{}},
    /* 119 ActionNoop119                     */ {{}},
    /* 120 ActionPlaceWalker                 */ {{A, WalkerState, Node}},
    /* 121 ActionRemoveWalker                */ {{}},
    /* 122 ActionSetWalkerState              */ {{A, WalkerState}},
    /* 123 ActionWalkWalkerTo                */ {{A, Node}},
    /* 124 ActionWaitWalkerArrived           */ {{}},
    /* 125 ActionSelectCharacterById         */ {{}},
    /* 126 ActionDeselect                    */ {{}},
    /* 127 ActionWaitCameraStill             */ {{}},
    /* 128 ActionSay                         */ {{Owner, A, A, A, Text}},
    /* 129 ActionUnsay                       */ {{Owner}},
    /* 130 ActionSetStatusEffect             */ {{A, Anim}},
    /* 131 ActionClearStatusEffect           */ {{}},
    /* 132 ActionPlaySound                   */ {{Effect}},
    /* 133 ActionStopSound                   */ {{Effect}},
    /* 134 ActionStopEventSounds             */ {{}},
    /* 135 ActionNoop135                     */ {{}},
    /* 136 ActionShowCaption                 */ {{AnimOrNone, A, A, TextOrNone, A, A, A, A, AnimOrNone, A, A, A, EffectOrNone}},
    /* 137 ActionSetBuildingLevel            */ {{}},
    /* 138 ActionForcePuzzleBuildingPhaseA   */ {{}},
    /* 139 ActionForcePuzzleBuildingPhaseB   */ {{}},
    /* 140 ActionSuppressFortunePopup        */ {{}},
    /* 141 ActionMarkStorySeen               */ {{Page}},
    /* 142 ActionSelectInRelation            */ {{}},
    /* 143 ActionMarkInRelation              */ {{}},
    /* 144 ActionClearInRelationMark         */ {{}},
    /* 145 ActionMarkInRelation2             */ {{}},
    /* 146 ActionUnmarkInRelation            */ {{}},
    /* 147 ActionForceCharacterState         */ {{A, CharState}},
    /* 148 ActionSetMayWander                */ {{}},
    /* 149 ActionSetCollectionTracking       */ {{}},
    /* 150 ActionHudOp150                    */ {{CollectionOrNone}},
    /* 151 ActionSetMayPair                  */ {{}},
    /* 152 ActionSetRelation                 */ {{}},
    /* 153 ActionPauseRelation               */ {{}},
    /* 154 ActionAskName                     */ {{A, Text, TextOrNone}},
    /* 155 ActionFindFlowerBed               */ {{}},
    /* 156 ActionPanToRemembered             */ {{}},
    /* 157 ActionMarkRemembered2             */ {{}},
    /* 158 ActionUnmarkRemembered2           */ {{}},
    /* 159 ActionShowFlyingSprites           */ {{}},
    /* 160 ActionHideFlyingSprites           */ {{}},
    /* 161 ActionShowSceneSprite             */ {{}},
    /* 162 ActionHideSceneSprite             */ {{}},
    /* 163 ActionMarkerOp163                 */ {{}},
    /* 164 ActionMarkerOp164                 */ {{}},};
static_assert(sizeof kScriptActionRanges / sizeof kScriptActionRanges[0] == kActionOpcodeCount, "one row per action");

const TArgRangeBounds& GetArgRangeBounds(TArgRange range) { return kBounds[range < kArgRangeCount ? range : kArgAny]; }

bool IsInArgRange(TArgRange range, int32_t value) {
    const TArgRangeBounds& b = GetArgRangeBounds(range);
    if (value == kNone && b.noneToo) return true;
    return value >= b.low && value <= b.high;
}

int32_t FindValueOutOfRange(int32_t opcode, const void* record, int32_t valueCount) {
    if (opcode < 0 || opcode >= kActionOpcodeCount || !record) return -1;
    const TActionRanges& row = kScriptActionRanges[opcode];
    const int32_t n = valueCount < kMaxRangedValues ? valueCount : kMaxRangedValues;
    for (int32_t i = 0; i < n; ++i)
        if (!IsInArgRange(row.values[i], RecordValue(record, i))) return i;
    return -1;
}

// "script key 106" or "a script without key".
static const char* NameSteppedScript() {
    static char text[40];
    const int32_t key = TScriptStore::GetSteppedKey();
    if (key == kNoScriptKey) return "a script without key";
    snprintf(text, sizeof text, "script key %d", key);
    return text;
}

bool CheckActionValues(int32_t opcode, const char* name, const void* record, int32_t valueCount) {
    const int32_t bad = FindValueOutOfRange(opcode, record, valueCount);
    if (bad < 0) return true;
    const TArgRangeBounds& b = GetArgRangeBounds(kScriptActionRanges[opcode].values[bad]);
    WriteLog("Script action %d (%s) in %s: value %d is %d, outside %s %d..%d%s; the action does nothing", opcode, name,
             NameSteppedScript(), bad, RecordValue(record, bad), b.name, b.low, b.high, b.noneToo ? " or none" : "");
    return false;
}

void ReportAbsentId(int32_t opcode, const char* what, int32_t id) {
    const char* name = opcode >= 0 && opcode < kActionOpcodeCount ? kScriptActions[opcode].name : "unknown";
    WriteLog("Script action %d (%s) in %s: no %s with id %d; nothing is changed", opcode, name, NameSteppedScript(),
             what, id);
}
