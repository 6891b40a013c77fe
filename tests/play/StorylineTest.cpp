// The storyline played from New game by input only. A bot reads the world through its getters
// and plays as a player does: it watches the opening whole, skips every later scene at its
// card, puts the idle crew to the work the camp has (dig sites to survey and dig, finds to carry,
// brush and study, the puzzle building's phase with the skill its definition asks), feeds the
// starving and beds the exhausted, names the dog, hires and upgrades in the journal, and opens
// each puzzle by its button and solves it with the puzzles' solvers. The chapters are tables of
// steps whose condition marks the chapter's end; at each end the game is saved, loaded as
// Continue loads it and saved again, and the two saves must be the same bytes. After the last
// chapter the end script must have finished with the last zone current, the saved games deleted
// and the credits asked for, and the log must hold none of the script engine's fault lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "app/Application.h"
#include "app/SaveGame.h"
#include "puzzles/Puzzles.h"
#include "platform/KeyCodes.h"
#include "engine/AnimationCache.h"
#include "core/Log.h"
#include "script/ActionRanges.h"
#include "script/ScenarioTable.h"
#include "script/ScriptOpcodes.h"
#include "script/ScreenFade.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/CookingStation.h"
#include "sim/DigSite.h"
#include "sim/FoodStore.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "sim/SleepingTent.h"
#include "sim/Walkers.h"
#include "map/NodeStates.h"
#include "sim/WorkTables.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/JournalTables.h"
#include "ui/ItemViews.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/StaffPanel.h"
#include "ui/WorldOverlays.h"
#include "tests/play/PlayProfile.h"
#include "tests/play/StoryBotActs.h"
#include "tests/support/PlayHarness.h"
#include "tests/sim/WorldChecker.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

using play::TInputs;
using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int kContinueX = 850, kContinueY = 272;
constexpr int32_t kOpeningScene = 167;
constexpr int kMessageOkX = 510, kMessageOkY = 511;  // a message box's single Ok

// The line of data/Scenario.txt of a store index's script, 0 when the table does not have it.
int32_t ScriptLine(int32_t index) {
    const TScenarioTable* table = GetScenarioTable();
    return table && index < table->scriptCount ? table->scripts[index].line : 0;
}

int32_t ActionLine(int32_t index, int32_t action) {
    const TScenarioTable* table = GetScenarioTable();
    if (!table || index >= table->scriptCount || action < 0 || action >= table->scripts[index].actionCount) return 0;
    return table->actions[table->scripts[index].firstAction + action].line;
}

// Every running script with its current action, as the failure's note.
std::string RunningScripts() {
    std::string out = "state " + std::to_string(g_application.GetState()) + ", fade " +
                      std::to_string(TScreenFade::GetState()) + "; running scripts:";
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        if (!s->IsRunning()) continue;
        const int32_t a = s->GetCurrent();
        out += "\n  #" + std::to_string(i) + " key " + (s->GetKey() == kNoScriptKey ? "none" : std::to_string(s->GetKey())) +
               " (line " + std::to_string(ScriptLine(i)) + "): action " + std::to_string(a) + " opcode " +
               std::to_string(a >= 0 ? s->GetActionOpcode(a) : -1) + " (line " + std::to_string(ActionLine(i, a)) + ")";
    }
    return out;
}

using story_bot::HiredCount;

// The characters and the open zone's dig sites and tables, as the failure's note.
std::string World() {
    char line[200];
    std::string out = "\ncharacters (slot id state hired skill level, second skill level hidden, hunger energy food carried target):";
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() == kNone) continue;
        const TPackedPosition p = c->GetPos();
        snprintf(line, sizeof line, "\n  %d id %d state %d hired %d skill %d/%d second %d/%d%s hunger %d energy %d food %d item %d obj %d bld %d at %d,%d",
                 i, c->GetId(), c->GetState(), c->IsHired(), c->GetFirstSkillType(), c->GetFirstSkillLevel(),
                 c->GetSecondSkillType(), c->GetSecondSkillLevel(), c->IsSecondSkillHidden() ? " hidden" : "", c->GetHunger(),
                 c->GetEnergy(), c->HasTakenFood(), c->GetCarriedItem(), c->GetTargetMapObject(), c->GetTargetBuilding(), p.x,
                 p.y);
        out += line;
    }
    out += "\nopen dig sites (slot discovered surveying busy digger pending):";
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TDigSite* d = o->As<TDigSite>();
        if (!d || o->IsClosed() || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        const TItem* pending = d->FirstPendingItem() != kNone ? TItems::Get(d->FirstPendingItem()) : nullptr;
        snprintf(line, sizeof line, "\n  %d: %d %d %d %d %d enabled %d (group %d, owner %d)", i, d->IsDiscovered(),
                 d->IsSurveying(), d->IsBusy(), d->digger, d->FirstPendingItem(), o->IsEnabled(),
                 pending ? pending->GetGroup() : -1, pending ? pending->GetOwnerBuilding() : -1);
        out += line;
    }
    // The finds queued at the brushing and analyzing tables, by group (the level they ask).
    out += "\nwork tables with finds (slot kind worker: groups):";
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TBrushingTable* brush = o->As<TBrushingTable>();
        const TAnalyzingTable* study = o->As<TAnalyzingTable>();
        const int32_t count = brush ? brush->GetItemCount() : (study ? study->GetItemCount() : 0);
        if (count == 0) continue;
        snprintf(line, sizeof line, "\n  %d %s %d:", i, brush ? "brushing" : "analyzing",
                 brush ? brush->GetWorker() : study->GetWorker());
        out += line;
        for (int32_t k = 0; k < count; ++k) {
            const TItem* item = TItems::Get(brush ? brush->GetItem(k) : study->GetItem(k));
            out += " " + std::to_string(item ? item->GetGroup() : -1);
        }
    }
    const TBuilding* storeBuilding = TBuildings::Get(1);
    if (const TFoodStore* store = storeBuilding ? storeBuilding->As<TFoodStore>() : nullptr) {
        snprintf(line, sizeof line, "\nfood store: state %d portions %d cooking %d countdown %d", store->GetState(),
                 store->GetPortions(), store->cookingProgress, store->emptyCountdown);
        out += line;
    }
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
        if (TPuzzles::IsSolved(order) == 1) continue;
        const int32_t id = GetPuzzleBuildingByOrder(order);
        const TBuilding* b = TBuildings::FindById(id);
        snprintf(line, sizeof line, "\npuzzle %d: building %d stage %d, workers %d of %d", order, id, b ? b->GetState() : -1,
                 b ? CountQualifiedPuzzleWorkers(id, TaskOfPuzzleStage(id, b->GetState())) : 0,
                 b ? GetPuzzleTaskWorkersNeeded(id, TaskOfPuzzleStage(id, b->GetState())) : 0);
        out += line;
        for (int32_t i = 0; i < TItems::Count(); ++i) {
            const TItem* item = TItems::Get(i);
            if (!b || item->GetOwnerBuilding() == kNone || TBuildings::Get(item->GetOwnerBuilding()) != b) continue;
            snprintf(line, sizeof line, " piece %d at %d,", i, item->GetLocationKind());
            out += line;
        }
        // Where its hidden pieces lie: the dig site holding each, as the dog must find it.
        for (int32_t k = 0; k < TMapObjects::Count(); ++k) {
            const TMapObject* o = TMapObjects::Get(k);
            const TDigSite* d = o->As<TDigSite>();
            for (int32_t e = 0; d && e < d->GetEntryCount(); ++e) {
                const TItem* item = d->GetEntryItem(e) != kNone ? TItems::Get(d->GetEntryItem(e)) : nullptr;
                if (!b || !item || item->GetLocationKind() != kItemHidden || item->GetOwnerBuilding() == kNone ||
                    TBuildings::Get(item->GetOwnerBuilding()) != b)
                    continue;
                snprintf(line, sizeof line, "\n  piece %d (group %d) in site %d: closed %d enabled %d in zone %d discovered %d",
                         d->GetEntryItem(e), item->GetGroup(), k, o->IsClosed(), o->IsEnabled(),
                         IsInCurrentZone(o->GetPosition(nullptr)) ? 1 : 0, d->IsDiscovered());
                out += line;
                for (int32_t n = 0; n < d->GetNodeCount(); ++n) {
                    snprintf(line, sizeof line, " node %d state %d;", d->GetNode(n), TNodeStates::GetState(d->GetNode(n)));
                    out += line;
                }
                const TPackedPosition at = o->GetPosition(nullptr);
                snprintf(line, sizeof line, " at %d,%d busy %d", at.x, at.y, d->IsBusy());
                out += line;
            }
        }
        break;
    }
    if (const TWalker* dog = TWalkers::Get(0); dog && dog->GetId() != kNone) {
        snprintf(line, sizeof line, "\ndog: state %d level %d meter %d place %d", dog->GetState(), dog->GetLevel(),
                 dog->GetMeter(), dog->GetPlace());
        out += line;
    }
    snprintf(line, sizeof line, "\nzone %d, money %d, hired %d, beds %d, camera %d,%d", TCampState::GetZone(),
             TCampState::GetMoney(), HiredCount(), CountBeds(), TCamera::GetX(), TCamera::GetY());
    out += line;
    snprintf(line, sizeof line, "\nskill tents' levels (surveying, excavation, brushing, analysis, cooking): %d %d %d %d %d",
             TCampState::GetTentLevel(0), TCampState::GetTentLevel(1), TCampState::GetTentLevel(2),
             TCampState::GetTentLevel(3), TCampState::GetTentLevel(4));
    return out + line;
}

// ---- The bot ----------------------------------------------------------------------------------

bool ScriptDone(int32_t key) { return TScriptStore::IsFinished(key) == 1; }

// Whether a building at the point would be taken before a work place there: the order's rules
// look at the sleeping tent and, for the hungry, the food store first.
bool TakenBeforeWorkPlaces(int32_t building) {
    const TBuilding* b = TBuildings::Get(building);
    return b && (b->GetType() == kBuildingSleepingTent || b->GetType() == kBuildingFoodStore);
}

// What a drop with the carried character's feet at (x, y) names of one kind: the hit at the
// feet, and where that finds nothing, at the pointer (the feet hang below and right of it).
int32_t Named(int32_t (*hit)(int32_t, int32_t), int32_t x, int32_t y) {
    const int32_t first = hit(x, y);
    return first != kNone ? first : hit(x - kCarryOffsetX, y - kCarryOffsetY);
}

// A map point near (cx, cy) where a drop of the feet names `wanted` of `hit`'s kind and nothing
// the order's rules take first (a find before a work place, a work place before most buildings);
// the first pass wants nothing else named at all, the second only nothing taken first.
bool FindTarget(int32_t (*hit)(int32_t, int32_t), int32_t wanted, int32_t cx, int32_t cy, int32_t* outX,
                int32_t* outY, bool loose = false) {
    for (int32_t r = 0; r <= 240; r += 6)
        for (int32_t dy = -r; dy <= r; dy += 6)
            for (int32_t dx = -r; dx <= r; dx += 6) {
                if (std::abs(dx) != r && std::abs(dy) != r) continue;
                const int32_t x = cx + dx, y = cy + dy;
                if (Named(hit, x, y) != wanted) continue;
                if (TAvatars::HitTest(x, y) != kNone) continue;
                // Only a find lying on the ground is taken first; one queued at a table is not.
                const int32_t item = hit != TItemViews::HitTest ? Named(TItemViews::HitTest, x, y) : kNone;
                if (item != kNone && TItems::Get(item) && TItems::Get(item)->GetLocationKind() == kItemLying) continue;
                const int32_t object = Named(TMapObjectViews::HitTest, x, y), building = Named(TBuildingViews::HitTest, x, y);
                if (hit == TBuildingViews::HitTest && object != kNone && !loose) continue;
                if (hit == TMapObjectViews::HitTest && building != kNone && (!loose || TakenBeforeWorkPlaces(building)))
                    continue;
                if (!IsInCurrentZone(TPackedPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)))) continue;
                // A point the camera's limits never bring where a drop is made (a dig site at the
                // zone's top edge) is passed over for one lower on the target.
                if (!story_bot::ComesIntoDropView(x, y)) continue;
                *outX = x;
                *outY = y;
                return true;
            }
    return loose ? false : FindTarget(hit, wanted, cx, cy, outX, outY, true);
}

enum TTargetKind { kOnMapObject, kOnBuilding, kOnItem };

// The order being given: who, onto what, how far it has come.
struct TOrder {
    int32_t slot = kNone;
    int32_t kind = kOnMapObject;
    int32_t index = kNone;
    int32_t x = 0, y = 0;  // the map point the character's feet are dropped on
    story_bot::TCarry carry;  // the drag that gives it
    const char* why = "";
};

struct TBot {
    TOrder order;
    int32_t lastOrder[kMaxCharacters] = {};  // the frame of each character's last order
    int32_t orders = 0;
    std::string log;  // the orders given, last ones
    int32_t dropped = kNone;  // the character dropped last, whose answer is logged
} g_bot;

int32_t g_frame = 0;  // bot calls
// The play being run and its start, for the rows' progress lines.
const play::TPlay* g_play = nullptr;
std::chrono::steady_clock::time_point g_playStart;

int32_t (*HitOf(int32_t kind))(int32_t, int32_t) {
    return kind == kOnMapObject ? TMapObjectViews::HitTest : kind == kOnBuilding ? TBuildingViews::HitTest
                                                                                  : TItemViews::HitTest;
}

TPackedPosition PointOf(int32_t kind, int32_t index) {
    if (kind == kOnMapObject) {
        // The middle of the object's hit mask.
        TMapObjectView* v = TMapObjectViews::Get(index);
        const TAnimInfo* info = GetAnimInfo(v->hitMask.GetAnimationId());
        if (!info) return TMapObjects::Get(index)->GetPosition(nullptr);
        return TPackedPosition(static_cast<int16_t>(v->x - info->hotX + info->width / 2),
                               static_cast<int16_t>(v->y - info->hotY + info->height / 2));
    }
    if (kind == kOnItem) return TItems::Get(index)->GetPosition(nullptr);
    // The middle of the building's hit mask.
    TBuildingView* v = TBuildingViews::Get(index);
    const TAnimInfo* info = GetAnimInfo(v->hitMask.GetAnimationId());
    if (!info) return TPackedPosition(static_cast<int16_t>(v->x), static_cast<int16_t>(v->y));
    return TPackedPosition(static_cast<int16_t>(v->x - info->hotX + info->width / 2),
                           static_cast<int16_t>(v->y - info->hotY + info->height / 2));
}

bool Start(TOrder o, int32_t slot, int32_t kind, int32_t index, const char* why);

// Starts an order when the target has a point to drop on. A target that had none is not
// searched again for a while (the search is the bot's dearest part).
std::map<std::pair<int32_t, int32_t>, int32_t> g_missedAt;  // by target: when it had no point, or an order failed

bool Give(int32_t slot, int32_t kind, int32_t index, const char* why) {
    std::map<std::pair<int32_t, int32_t>, int32_t>& missedAt = g_missedAt;
    const auto key = std::make_pair(kind, index);
    if (missedAt.count(key) && g_frame - missedAt[key] < 250) return false;
    const TPackedPosition p = PointOf(kind, index);
    TOrder o;
    if (!FindTarget(HitOf(kind), index, p.x, p.y, &o.x, &o.y)) {
        missedAt[key] = g_frame;
        static std::map<std::string, int32_t> lastMiss;
        if (lastMiss.count(why) == 0 || g_frame - lastMiss[why] > 500) {
            lastMiss[why] = g_frame;
            g_bot.log += std::string("\n  frame ") + std::to_string(g_frame) + ": no point to drop on for " + why + " " +
                         std::to_string(index) + " near " + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        return false;
    }
    return Start(o, slot, kind, index, why);
}

bool Start(TOrder o, int32_t slot, int32_t kind, int32_t index, const char* why) {
    o.slot = slot;
    o.kind = kind;
    o.index = index;
    o.why = why;
    o.carry.Start(slot, o.x, o.y);
    g_bot.order = o;
    ++g_bot.orders;
    const TCharacter* c = TCharacters::Get(slot);
    g_bot.log += std::string("\n  frame ") + std::to_string(g_frame) + ": character " + std::to_string(slot) + " -> " +
                 why + " " + std::to_string(index) + " (now: thought " + std::to_string(c->GetThought()) + ", targets " +
                 std::to_string(c->GetTargetMapObject()) + "/" + std::to_string(c->GetTargetBuilding()) + ")";
    if (g_bot.log.size() > 3000) g_bot.log.erase(0, g_bot.log.size() - 3000);
    return true;
}

// The order's next frames; once the character is set down, its answer is logged and it is left
// alone for a while.
TInputs GoOnWithOrder() {
    TOrder& o = g_bot.order;
    TInputs frames = o.carry.Next();
    if (!o.carry.Active()) {
        if (o.carry.Dropped()) {
            g_bot.lastOrder[o.slot] = g_frame;
            g_bot.dropped = o.slot;
        } else {
            // Given up (the point never came into view, the camera stops short of it): the
            // target is left alone for a long while, or every order would end the same way.
            g_missedAt[{o.kind, o.index}] = g_frame + 3000;
            g_bot.log += " -> given up";
        }
        o.slot = kNone;
    }
    return frames;
}

// ---- What the camp asks of whom ----

bool Free(const TCharacter& c) {
    if (c.GetId() == kNone || c.IsHired() == 0 || c.GetNoWander() == 1) return false;
    if (c.GetState() != kStateIdle && c.GetState() != kStateWalking) return false;
    if (c.GetCarriedItem() != kNone) return false;
    return g_bot.lastOrder[c.GetSlot()] == 0 || g_frame - g_bot.lastOrder[c.GetSlot()] > 150;
}

bool Open(const TMapObject& o) {
    return o.IsClosed() == 0 && o.IsEnabled() == 1 && IsInCurrentZone(o.GetPosition(nullptr));
}

int32_t FirstBuilding(int32_t type) {
    for (int32_t b = 0; b < TBuildings::Count(); ++b) {
        const TBuilding* building = TBuildings::Get(b);
        if (building->GetType() == type)
            return b;
    }
    return kNone;
}

// Someone already goes to the target (an order of the last frames).
bool Targeted(int32_t kind, int32_t index) {
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() == kNone || g_bot.lastOrder[i] == 0 || g_frame - g_bot.lastOrder[i] > 150) continue;
        if (kind == kOnMapObject && c->GetTargetMapObject() == index) return true;
        if (kind == kOnItem && c->GetTargetItem() == index) return true;
    }
    return false;
}

// A cook cooks his quota of portions and leaves the station: he is sent again while the
// cooking lesson waits for him, and afterwards only when the food store runs low (the store
// keeps what is cooked; a cook sent to a full store only takes the bot's time).
bool KitchenWantsACook() {
    if (!ScriptDone(187)) return true;
    const int32_t store = FirstBuilding(kBuildingFoodStore);
    const TFoodStore* food = store != kNone ? TBuildings::Get(store)->As<TFoodStore>() : nullptr;
    return food && food->GetPortions() < 2 * kMaxCharacters;
}

int32_t CurrentPuzzle();

bool MapObjectWork(const TCharacter& c) {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (!Open(*o) || Targeted(kOnMapObject, i)) continue;
        if (CurrentPuzzle() != kNone && story_bot::LeftForTrainees(GetPuzzleBuildingByOrder(CurrentPuzzle()), c, i)) continue;
        if (const TDigSite* d = o->As<TDigSite>()) {
            if (d->IsSurveying() || d->IsBusy() || d->digger != kNone) continue;
            // A survey finds loose finds only: a building's pieces are shown by the dog.
            if (!d->IsDiscovered() && c.GetFirstSkillType() == kSkillSurveying &&
                d->FirstPendingItemFor(c.GetFirstSkillLevel(), 0) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "surveys the dig site")) return true;
            if (d->IsDiscovered() && c.HasSkill(kSkillExcavation) &&
                d->FirstPendingItemIfReachable(c.FindSkill(kSkillExcavation).level) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "digs at the dig site")) return true;
        }
        if (const TBrushingTable* t = o->As<TBrushingTable>())
            if (c.HasSkill(kSkillBrushing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                t->ChooseItem(c.FindSkill(kSkillBrushing).level, nullptr) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "brushes at the table")) return true;
        if (const TAnalyzingTable* t = o->As<TAnalyzingTable>())
            if (c.HasSkill(kSkillAnalyzing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                t->ChooseItem(c.FindSkill(kSkillAnalyzing).level, nullptr) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "studies at the table")) return true;
        if (o->As<TCookingStation>()) {
            if (c.GetFirstSkillType() == kSkillCooking && o->GetFreeNode() != kNone && KitchenWantsACook())
                if (Give(c.GetSlot(), kOnMapObject, i, "cooks at the station")) return true;
        }
    }
    return false;
}

bool CarryFinds(const TCharacter& c) {
    for (int32_t i = 0; i < TItems::Count(); ++i) {
        const TItem* item = TItems::Get(i);
        if (item->GetLocationKind() != kItemLying || !IsInCurrentZone(item->GetPosition(nullptr)) || Targeted(kOnItem, i))
            continue;
        if (Give(c.GetSlot(), kOnItem, i, "carries the find")) return true;
    }
    return false;
}

// The current chapter's puzzle: the first not solved. Only its building is worked at: a later
// one may be open already, and a worker sent there waits for partners the camp does not have yet.
int32_t CurrentPuzzle() {
    for (int32_t order = 0; order < kPuzzleCount; ++order)
        if (TPuzzles::IsSolved(order) == 0) return order;
    return kNone;
}

bool PuzzleWork(const TCharacter& c) {
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
        if (order != CurrentPuzzle()) continue;
        const int32_t id = GetPuzzleBuildingByOrder(order);
        int32_t slot = kNone;
        const TBuilding* b = TBuildings::FindById(id, &slot);
        // A building at the zone's edge (the gate) stands outside it: the drop point, which must
        // lie in the open zone, is what counts.
        if (!b || !b->GetEnabled()) continue;
        const int32_t task = TaskOfPuzzleStage(id, b->GetState());
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        if (!work || !c.HasSkill(work->skill) || GetPuzzleTaskWorkersNeeded(id, task) == 0) continue;
        if (CountQualifiedPuzzleWorkers(id, task) >= GetPuzzleTaskWorkersNeeded(id, task)) continue;
        if (c.GetFirstSkillType() != work->skill && c.GetSecondSkillType() != work->skill) continue;
        const int32_t level = c.GetFirstSkillType() == work->skill ? c.GetFirstSkillLevel() : c.GetSecondSkillLevel();
        if (level < GetPuzzleTaskRequiredLevel(id, task)) continue;
        if (Give(c.GetSlot(), kOnBuilding, slot, "works at the puzzle building")) return true;
    }
    return false;
}

bool Needs(const TCharacter& c) {
    if (c.HasTakenFood()) {
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (o->GetType() == kObjectDiningTable && Open(*o) && o->GetFreeNode() != kNone && !Targeted(kOnMapObject, i))
                if (Give(c.GetSlot(), kOnMapObject, i, "eats at the table")) return true;
        }
        return false;
    }
    if (c.IsHungerMax()) {
        const int32_t store = FirstBuilding(kBuildingFoodStore);
        if (store != kNone && Give(c.GetSlot(), kOnBuilding, store, "takes food")) return true;
    }
    // To bed when exhausted, not when only tired, and from the sleep lesson on: the cook arrives
    // worn out and the lesson asks for him (a player who beds him sooner waits for the next
    // worker to wear out, which at fast work takes far longer than the play).
    if (c.IsExhausted() && (TScriptStore::IsRunning(183) == 1 || ScriptDone(183))) {
        const int32_t tent = FirstBuilding(kBuildingSleepingTent);
        const TSleepingTent* t = tent != kNone ? TBuildings::Get(tent)->As<TSleepingTent>() : nullptr;
        if (t && t->GetFreeBeds() > 0 && Give(c.GetSlot(), kOnBuilding, tent, "sleeps in the tent")) return true;
    }
    return false;
}

// A free character below the level a phase of the chapter's building asks (and that no trade can
// bring) takes the table work of the skill before anybody else: with the beds full, the
// level comes from work alone, and the finds the phase's level needs no training for go first.
bool TrainingWork(const TCharacter& c) {
    const int32_t order = CurrentPuzzle();
    if (order == kNone || c.IsExhausted() || c.IsHungerMax() || c.HasTakenFood()) return false;
    const int32_t table = story_bot::TrainingTable(GetPuzzleBuildingByOrder(order), c);
    return table != kNone && !Targeted(kOnMapObject, table) && Give(c.GetSlot(), kOnMapObject, table, "trains at the table");
}

// One free character put to what the camp needs most of it.
bool ChooseWork() {
    for (int32_t i = 0; i < TCharacters::Count(); ++i)
        if (const TCharacter* c = TCharacters::Get(i); Free(*c) && TrainingWork(*c)) return true;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (!Free(*c)) continue;
        if (Needs(*c) || PuzzleWork(*c) || MapObjectWork(*c) || CarryFinds(*c)) return true;
    }
    return false;
}

// ---- The story's own acts (tests/play/StoryBotActs.h), each none when it has nothing to do ----

bool WalkerClickAwaited() {
    const TWalker* dog = TWalkers::Get(0);
    if (dog && dog->GetId() != kNone && (dog->GetState() == kWalkerFound || dog->GetState() == kWalkerNeedsAttention))
        return true;
    for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
        const TScript* s = TScriptStore::GetScript(i);
        if (s->IsRunning() && s->GetCurrent() >= 0 && s->GetActionOpcode(s->GetCurrent()) == kActionWaitWalkerClicked)
            return true;
    }
    return false;
}

// ---- The journal's trades: one policy for the hiring lessons and the chapters' hands ----

// What the bot buys next in the journal: a hire (a character id) or a building's next level.
struct TTrade {
    int32_t hire = kNone;
    int32_t building = kNone;  // building slot
    int32_t level = 0;         // the level it is raised to
    bool Any() const { return hire != kNone || building != kNone; }
    int32_t Key() const { return hire != kNone ? hire : 1000 + building * 16 + level; }
};

// The characters of the hire rows in the camp and not hired yet.
std::vector<const TCharacter*> ForHire() {
    std::vector<const TCharacter*> out;
    for (const THireRow& row : kHireRows)
        if (const TCharacter* c = TCharacters::FindById(row.character); c && c->IsHired() == 0) out.push_back(c);
    return out;
}

int32_t HirePrice(int32_t id) {
    for (const THireRow& row : kHireRows)
        if (row.character == id) return row.price;
    return 0;
}

// Building `id`'s next level when the money pays for it; no trade otherwise.
TTrade NextLevelOf(int32_t id) {
    int32_t slot = kNone;
    const TBuilding* b = TBuildings::FindById(id, &slot);
    if (!b || b->GetEnabled() != 1) return {};
    const TUpgradeRow* row = FindUpgradeRow(b->GetType(), b->GetLevel());
    if (!row || TCampState::GetMoney() < row->price) return {};
    TTrade t;
    t.building = slot;
    t.level = b->GetLevel() + 1;
    return t;
}

using story_bot::HiredAtLevel;

constexpr int32_t kSleepingTentIds[] = {2, 9, 10};
// The tent that trains each puzzle phase's skill: surveying, excavation, brushing, analysis.
constexpr int32_t kSkillTentOfPhase[] = {18, 17, 5, 0};

// The skill tent of the current chapter's phase when the hired crew lacks workers at the phase's
// level and nobody for hire into a free bed has it (work alone raises levels slowly).
TTrade SkillTentForThePhase() {
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
        if (TPuzzles::IsSolved(order) == 1) continue;
        const int32_t id = GetPuzzleBuildingByOrder(order);
        const TBuilding* b = TBuildings::FindById(id);
        if (!b || b->GetEnabled() != 1) return {};
        const int32_t task = TaskOfPuzzleStage(id, b->GetState());
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        if (!work || work->skill < 0 || work->skill >= 4) return {};
        const int32_t level = GetPuzzleTaskRequiredLevel(id, task);
        if (HiredAtLevel(work->skill, level) >= GetPuzzleTaskWorkersNeeded(id, task)) return {};
        if (HiredCount() < CountBeds())
            for (const TCharacter* c : ForHire())
                if (c->FindSkill(work->skill).found == 1 && c->FindSkill(work->skill).level >= level) return {};
        return NextLevelOf(kSkillTentOfPhase[work->skill]);
    }
    return {};
}

// The one trade wanted now, from the camp's state alone, so that the camp and the journal agree
// on it (the journal is opened only for a trade it can make, and left when none is wanted):
// - the hiring lesson's first press, on the digger's row, bed or not;
// - a hire into a free bed, the most skilled the money pays first;
// - the upgrade lesson's sleeping tent to level 2;
// - a bed more when somebody waits for hire and the beds are full: the first sleeping tent
//   whose next level the money pays;
// - the skill tent of a phase that lacks its level.
TTrade WantedTrade() {
    TTrade t;
    if (!ScriptDone(192)) return t;
    if (!ScriptDone(301)) {
        t.hire = 8;
        return TCampState::GetMoney() >= HirePrice(8) ? t : TTrade();
    }
    const std::vector<const TCharacter*> waiting = ForHire();
    if (HiredCount() < CountBeds()) {
        const TCharacter* best = nullptr;
        for (const TCharacter* c : waiting)
            if (TCampState::GetMoney() >= HirePrice(c->GetId()) &&
                (!best || c->GetFirstSkillLevel() > best->GetFirstSkillLevel()))
                best = c;
        if (best) {
            t.hire = best->GetId();
            return t;
        }
    }
    const TBuilding* first = TBuildings::FindById(2);
    if (ScriptDone(191) && !ScriptDone(152) && first && first->GetLevel() < 2)
        if (TTrade lesson = NextLevelOf(2); lesson.Any()) return lesson;
    if (!waiting.empty() && HiredCount() >= CountBeds())
        for (const int32_t id : kSleepingTentIds)
            if (TTrade bed = NextLevelOf(id); bed.Any()) return bed;
    return SkillTentForThePhase();
}

// A journal visit that ended without its trade: the same trade is not tried again for a while,
// so a trade the journal refuses (its row disabled) cannot open and close it over and over.
struct TTradeVisit {
    int32_t key = kNone;  // the trade the journal was opened for
    bool opened = false;  // the journal came up
    int32_t hired = 0, money = 0, frame = 0;
    std::map<int32_t, int32_t> refusedAt;
} g_tradeVisit;

TInputs Noted(const char* act, TInputs frames);

TInputs Trade(int32_t state) {
    if (state == StateJournal) g_tradeVisit.opened = true;
    if (state == StateGame && g_tradeVisit.key != kNone) {
        // The journal did not come up yet: wait for it a little.
        if (!g_tradeVisit.opened && g_frame - g_tradeVisit.frame < 30) return {};
        // Back from a visit: a trade made changes the crew or the money.
        if (HiredCount() == g_tradeVisit.hired && TCampState::GetMoney() == g_tradeVisit.money)
            g_tradeVisit.refusedAt[g_tradeVisit.key] = g_frame;
        g_tradeVisit.key = kNone;
    }
    const TTrade t = WantedTrade();
    if (!t.Any()) return {};
    if (state == StateGame) {
        const auto refused = g_tradeVisit.refusedAt.find(t.Key());
        if (refused != g_tradeVisit.refusedAt.end() && g_frame - refused->second < 1000) return {};
    }
    TInputs frames = t.hire != kNone ? story_bot::HireInJournal(t.hire) : story_bot::UpgradeInJournal(t.building, t.level);
    if (frames.empty()) return {};
    if (state == StateGame) {
        g_tradeVisit.key = t.Key();
        g_tradeVisit.opened = false;
        g_tradeVisit.hired = HiredCount();
        g_tradeVisit.money = TCampState::GetMoney();
        g_tradeVisit.frame = g_frame;
    }
    return Noted(t.hire != kNone ? "hires in the journal" : "upgrades in the journal", frames);
}

struct TStoryActs {
    story_bot::TCarry carry;                                          // the flower lessons' order
    std::map<int32_t, std::unique_ptr<story_bot::TPuzzlePlay>> puzzles;  // by puzzle order
    int32_t dogCalls = 0;      // calls the dog has waited for its click without getting it
    int32_t dogLeftUntil = 0;  // the dog is not clicked before this call
} g_acts;

// The puzzle whose button shows, opened and solved; its play is made in the camp (a shuffle's
// search clears the board the puzzle's screen draws) and kept until the puzzle is solved.
TInputs SolvePuzzles(int32_t state) {
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
        if (TPuzzles::IsSolved(order) == 1) {
            g_acts.puzzles.erase(order);
            continue;
        }
        auto found = g_acts.puzzles.find(order);
        if (found == g_acts.puzzles.end()) {
            int32_t slot = kNone;
            if (state != StateGame || !TBuildings::FindById(GetPuzzleBuildingByOrder(order), &slot) ||
                TWorldOverlays::HasButton(slot) == 0)
                continue;
            found = g_acts.puzzles.emplace(order, std::make_unique<story_bot::TPuzzlePlay>(order)).first;
        }
        if (state != StateGame && state != TPuzzles::GetScreenState(order)) continue;
        if (TInputs frames = found->second->Next(); !frames.empty()) return frames;
    }
    return {};
}

// In the camp, the journal (12), the map (14) and the puzzle screens (3-5): a closable tip
// closed, the dog clicked when it waits for it, the hiring and upgrading lessons' journal, the
// fortune lessons' flower beds and flower, a puzzle solved.
// An act's frames, noted in the orders' log (once in a while for an act that goes on).
TInputs Noted(const char* act, TInputs frames) {
    static std::map<std::string, int32_t> last;
    if (!frames.empty() && (last.count(act) == 0 || g_frame - last[act] > 300)) {
        last[act] = g_frame;
        g_bot.log += std::string("\n  frame ") + std::to_string(g_frame) + ": the bot " + act;
    }
    return frames;
}

TInputs StoryActs(int32_t state) {
    if (TInputs frames = story_bot::CloseTip(); !frames.empty()) return Noted("closes a tip", frames);
    if (state == StateGame && g_acts.carry.Active()) return Noted("carries for the flowers", g_acts.carry.Next());
    if (state == StateGame && WalkerClickAwaited() && g_frame >= g_acts.dogLeftUntil) {
        // A dog the act cannot reach in 300 calls is left alone for a while: the camp's other
        // work goes on meanwhile (the dog walks on, or waits where the camera reaches later).
        if (++g_acts.dogCalls > 300) {
            g_acts.dogCalls = 0;
            g_acts.dogLeftUntil = g_frame + 1000;
            g_bot.log += "\n  frame " + std::to_string(g_frame) + ": the dog left alone";
        } else if (TInputs frames = story_bot::ClickDog(); !frames.empty()) {
            return Noted("clicks the dog", frames);
        }
    } else if (!WalkerClickAwaited()) {
        g_acts.dogCalls = 0;
    }
    if (TInputs frames = Trade(state); !frames.empty()) return frames;
    // The upgrade lesson ends at the first press on the journal's upgrade page, money or not: the
    // goal line opens it there, and its close button is that press.
    if (ScriptDone(191) && !ScriptDone(193)) {
        if (state == StateGame) return Noted("opens the journal", story_bot::OpenJournal());
        if (state == StateJournal) return Noted("closes the journal", story_bot::CloseJournal());
    }
    if (state == StateGame && ScriptDone(188) && !ScriptDone(189))
        if (TInputs frames = story_bot::TendFlowerBeds(&g_acts.carry); !frames.empty()) return Noted("tends the flower beds", frames);
    if (state == StateGame && ScriptDone(189) && !ScriptDone(190))
        if (TInputs frames = story_bot::BringFortuneFlower(&g_acts.carry); !frames.empty()) return Noted("brings the fortune flower", frames);
    // Nothing more to do in the journal: back to the camp.
    if (state == StateJournal) return Noted("leaves the journal", story_bot::CloseJournal());
    return Noted("plays a puzzle", SolvePuzzles(state));
}

// The next frames the bot plays, from the game as it is now; none: an idle frame.
TInputs Act() {
    ++g_frame;

    const int32_t state = g_application.GetState();
    if (state != g_application.GetNextState()) return {};
    const int32_t fade = TScreenFade::GetState();
    if (fade == kFadeCard) {
        // The opening is watched whole; every other scene is skipped at its card.
        if (TScriptStore::IsRunning(kOpeningScene)) return {};
        return play::Key(kKeySpace);
    }
    // A message box shown while a scene's card is covered holds the fade where it is: its Ok is
    // clicked all the same.
    if (fade != kFadeIdle && state != StateMessageBox) return {};
    if (state == StateMessageBox) {
        if (TScriptStore::IsRunning(kOpeningScene)) return {};
        return play::ClickAt(kMessageOkX, kMessageOkY) + play::Idle(3);
    }
    if (state == StateTextInput) return play::Type(u"Pip") + play::Key(kKeyEnter) + play::Idle(3);
    if (state != StateGame) return StoryActs(state);
    if (g_bot.dropped != kNone && g_frame - g_bot.lastOrder[g_bot.dropped] > 2) {
        const TCharacter* c = TCharacters::Get(g_bot.dropped);
        g_bot.log += " -> state " + std::to_string(c->GetState()) + " thought " + std::to_string(c->GetThought()) +
                     " targets " + std::to_string(c->GetTargetMapObject()) + "/" + std::to_string(c->GetTargetBuilding()) +
                     "/" + std::to_string(c->GetTargetItem());
        g_bot.dropped = kNone;
    }
    if (g_bot.order.slot != kNone) return GoOnWithOrder();
    if (TInputs frames = StoryActs(state); !frames.empty()) return frames;
    // The camera lesson: a look around.
    if (ScriptDone(171) && !ScriptDone(172) && TScriptStore::IsRunning(172) == 0) {
        static int32_t looked = 0;
        if (g_frame - looked > 100) {
            looked = g_frame;
            return story_bot::LookAt(TCamera::GetX() + 512 + 200, TCamera::GetY() + 384) + play::Idle(10);
        }
        return {};
    }
    if (g_frame % 5 == 0 && ChooseWork()) return GoOnWithOrder();
    return {};
}

// The next frames of the bot; with QUORVEL_STORY_PROGRESS set, the scripts and the world are
// printed every thousand frames (where a long chapter spends its frames).
TInputs ActAndTell() {
    static const bool tell = std::getenv("QUORVEL_STORY_PROGRESS") != nullptr;
    static int32_t told = 0;
    if (tell && g_play && g_play->Frame() / 1000 != told) {
        told = g_play->Frame() / 1000;
        const size_t from = g_bot.log.size() > 1500 ? g_bot.log.size() - 1500 : 0;
        fprintf(stderr, "frame %d: %s%s\nlast orders:%s\n", g_play->Frame(), RunningScripts().c_str(), World().c_str(),
                g_bot.log.substr(from).c_str());
    }
    return Act();
}

TPlayStep Acting(const char* name, play::TCondition until, int budget, std::function<void()> check = nullptr) {
    // Each row's end is printed: where the frames and seconds of a long play go.
    TPlayStep s = {name, {}, std::move(until), budget, [name, check] {
                       if (check) check();
                       if (!g_play) return;
                       const double seconds =
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - g_playStart).count();
                       printf("  %s: frame %d, %.0f s, %d orders\n", name, g_play->Frame(), seconds, g_bot.orders);
                       fflush(stdout);
                   }};
    s.act = ActAndTell;
    return s;
}

play::TCondition Finished(int32_t key) {
    return [key](const play::TPlay&) { return ScriptDone(key); };
}

// ---- The chapters -----------------------------------------------------------------------------

// One step of a chapter: what marks its end, within how many frames (at fast work; the play at
// normal speed gives each step kNormalSpeedBudget times as many: its longest rows, the survey
// lesson and the gate's puzzle, take about 3,100 and 9,900 frames there). Rows whose scripts are
// not written yet, or cannot be played yet, are off with the reason beside them.
struct TStoryRow {
    const char* name;
    play::TCondition until;
    int budget;
    bool on;
};
constexpr int kNormalSpeedBudget = 3;

bool ZoneOpen(int32_t zone) { return TCampState::GetZone() >= zone; }
play::TCondition ZoneIsOpen(int32_t zone) {
    return [zone](const play::TPlay&) { return ZoneOpen(zone); };
}
play::TCondition PuzzleSolved(int32_t puzzle) {
    return [puzzle](const play::TPlay&) { return TPuzzles::IsSolved(puzzle) == 1; };
}

struct TChapter {
    const char* name;
    std::vector<TStoryRow> rows;
};

// The food lesson waits for a worker at the full hunger meter (the analyze lesson leaves its
// analyst nearly there), the sleep lesson for one without energy (the cook, who arrives worn out).
constexpr bool kMetersFillWithinThePlay = true;

// Rows that wait for acts of the bot (StoryActs), one flag per act; with the meters filled, the
// tutorial and the gate play through with them:
// - closing a closable tip: the nap lesson (script 128, data/Scenario.txt:1002) waits at
//   ActionWaitTipClosed for tip 37, and the gate's scene and every later tutorial row follow it;
// - carrying the fortune flower from its bed to the fortune teller;
// - hiring and upgrading in the journal (the goal line opens it, its buttons);
// - opening a puzzle by its button and solving it.
constexpr bool kBotClosesTips = true;
constexpr bool kBotCarriesTheFortuneFlower = true;
constexpr bool kBotUsesTheJournal = true;
constexpr bool kBotSolvesPuzzles = true;
constexpr bool kPlaysOn = kMetersFillWithinThePlay && kBotClosesTips && kBotUsesTheJournal && kBotSolvesPuzzles;

const std::vector<TChapter>& Chapters() {
    static const std::vector<TChapter> chapters = {
        {"prologue",
         {
             {"the opening is watched whole", Finished(168), 3000, true},
             {"the second scene is skipped at its card", Finished(170), 3000, true},
             {"the crew's scene is skipped at its card", Finished(196), 3000, true},
         }},
        {"tutorial",
         {
             {"the camera lesson: a look around", Finished(172), 3000, true},
             {"the orders lesson: the surveyor picked up", Finished(174), 3000, true},
             {"the survey lesson", Finished(175), 5000, true},
             {"the dig lesson", Finished(176), 5000, true},
             {"the dog named", Finished(177), 5000, true},
             {"the carry lesson", Finished(179), 5000, true},
             {"the brush lesson", Finished(180), 5000, true},
             {"the analyze lesson", Finished(181), 5000, true},
             {"the food lesson", Finished(182), 20000, kMetersFillWithinThePlay},
             {"the sleep lesson", Finished(183), 20000, kMetersFillWithinThePlay},
             {"the gate's survey and dig", Finished(184), 20000, kMetersFillWithinThePlay && kBotClosesTips},
             {"the gate's brushing", Finished(186), 20000, kMetersFillWithinThePlay && kBotClosesTips},
             {"the cooking lesson", Finished(187), 20000, kMetersFillWithinThePlay && kBotClosesTips},
             // The flower beds lie in zone 2 and beyond: here the flower is only shown; it is
             // picked and brought to the fortune teller once zone 2 opens.
             {"the fortune flower shown", Finished(188), 20000,
              kMetersFillWithinThePlay && kBotClosesTips && kBotCarriesTheFortuneFlower},
             {"hiring in the journal", Finished(301), 20000, kMetersFillWithinThePlay && kBotClosesTips && kBotUsesTheJournal},
             {"upgrading in the journal", Finished(193), 20000,
              kMetersFillWithinThePlay && kBotClosesTips && kBotUsesTheJournal},
         }},
        {"gate",
         {{"the gate's puzzle solved, zone 1 open", ZoneIsOpen(1), 40000,
           kMetersFillWithinThePlay && kBotClosesTips && kBotSolvesPuzzles}}},
        // The spring's two hires need the beds the bot buys in the journal.
        {"spring", {{"the spring's puzzle solved, zone 2 open", ZoneIsOpen(2), 30000, kPlaysOn}}},
        // Zone 2 has the flower beds: three in bloom let a worker fall for another, who picks a
        // flower; the fortune flower of the pickup spot is brought to the teller.
        {"library",
         {{"the fortune flower brought to the teller", Finished(190), 30000, kPlaysOn},
          {"the library's puzzle solved, zone 3 open", ZoneIsOpen(3), 30000, kPlaysOn}}},
        // Each chapter from here waits mostly for the dog to show its building's pieces (drawn one
        // frame in eight, about 300 frames a second in the sanitizer build: the fountain about
        // 11,000-15,000 frames, the ziggurats 11,000-25,000, the waterfall and the first chamber
        // about 10,000-13,000 each, the throne about 10,000).
        {"fountain", {{"the fountain's puzzle solved, zone 4 open", ZoneIsOpen(4), 30000, true}}},
        {"right_zikkurat", {{"the right ziggurat's puzzle solved, zone 5 open", ZoneIsOpen(5), 60000, true}}},
        {"left_zikkurat", {{"the left ziggurat's puzzle solved, zone 6 open", ZoneIsOpen(6), 60000, true}}},
        {"waterfall", {{"the waterfall's puzzle solved, zone 7 open", ZoneIsOpen(7), 60000, true}}},
        {"first_chamber", {{"the first chamber's puzzle solved, zone 8 open", ZoneIsOpen(8), 60000, true}}},
        // The throne's puzzle solved and left: the chapter's save is made in the camp, where the
        // game itself saves, not on the puzzle's screen.
        {"throne", {{"the throne's puzzle solved, back in the camp", play::Both(PuzzleSolved(8), play::InState(StateGame)),
                     60000, true}}},
        {"ending", {{"the credits requested", play::InState(StateCredits), 20000, true}}},
    };
    return chapters;
}

// Where the play leaves the save of each chapter's start it reaches, for the Continue play.
std::string ChapterSave(const char* chapter) {
    return test::BuildDir() + "/play-saves/storyline-" + chapter + ".dat";
}
// The Continue play starts late in the story, so that the New game play and it (one after the
// other in CTest) stay within minutes: the first chamber, the throne and the end.
constexpr const char* kContinueChapter = "first_chamber";
// The chapter the Continue play starts from: the first chamber, or the one
// QUORVEL_CONTINUE_CHAPTER names (to play a chapter again from its start while working on it).
std::string ContinueChapter() {
    const char* chapter = std::getenv("QUORVEL_CONTINUE_CHAPTER");
    return chapter && *chapter ? chapter : kContinueChapter;
}

std::string SaveNow() {
    EXPECT_TRUE(TSaveGame::OpenForWrite(nullptr));
    EXPECT_TRUE(TSaveGame::Save(&g_application));
    TSaveGame::FreeStream();
    return test::ReadFile(play::ProfileFile("profile.dat"));
}

// A chapter's end: saved, loaded as Continue loads the newest save, saved again: the same bytes;
// and the world holds.
void CheckChapterEnd(const char* chapter) {
    const std::string first = SaveNow();
    ASSERT_FALSE(first.empty()) << chapter;
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1) << chapter;
    EXPECT_TRUE(TSaveGame::Load(&g_application)) << chapter;
    TSaveGame::FreeStream();
    const std::string second = SaveNow();
    EXPECT_TRUE(first == second) << chapter << ": the save after a load differs (" << first.size() << " and "
                                 << second.size() << " bytes)";
    const std::vector<std::string> problems = test::CheckWorld();
    EXPECT_TRUE(problems.empty()) << chapter << ": " << test::Problems(problems);
}

// ---- The story's end ----

constexpr int32_t kStoryEndScript = 359;  // deletes the saved games and asks for the credits
constexpr int32_t kLastZone = kCampZoneLimit - 1;

// The saved games in the play's profile folder (the end deletes every "*.dat" there).
std::vector<std::string> SavedGames() {
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(play::ProgramFolder() + "/0", error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".dat") out.push_back(entry.path().filename().string());
    }
    return out;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

// The camp as it stood in the first turn after the end script finished. The credits follow at
// the next world tick, and leaving the camp for them clears the world: what the story's end
// leaves behind is only seen in these few frames, which no step waits for.
struct TStoryEnd {
    int32_t frame = kNone;
    int32_t zone = kNone;
    bool creditsRequested = false;
    std::vector<std::string> saves;  // the saved games still there then
} g_storyEnd;

void WatchTheStoryEnd() {
    if (g_storyEnd.frame != kNone || TCampState::GetZone() == kNone || !ScriptDone(kStoryEndScript)) return;
    g_storyEnd.frame = g_play ? g_play->Frame() : 0;
    g_storyEnd.zone = TCampState::GetZone();
    g_storyEnd.creditsRequested = g_application.GetNextState() == StateCredits ||
                                  (TSession::GetAppStateRequestFlag() == 1 && TSession::GetRequestedAppState() == StateCredits);
    g_storyEnd.saves = SavedGames();
}

// The story's end: the end script finished with the last zone current, the saved games gone and
// the credits asked for; the credits shown within a few frames, and no save written since.
void CheckTheStoryEnd() {
    ASSERT_NE(g_storyEnd.frame, kNone) << "the end script (" << kStoryEndScript << ") was never seen finished in the camp";
    EXPECT_EQ(g_storyEnd.zone, kLastZone) << "the last zone is current as the story ends";
    EXPECT_TRUE(g_storyEnd.creditsRequested) << "the end script asks for the credits";
    EXPECT_TRUE(g_storyEnd.saves.empty()) << "saved games left as the story ends:" << Listed(g_storyEnd.saves);
    EXPECT_EQ(g_application.GetState(), StateCredits);
    if (g_play) {
        EXPECT_LE(g_play->Frame() - g_storyEnd.frame, 10) << "the credits follow the end script at once";
        printf("  the end script finished at frame %d in zone %d, the credits shown at frame %d\n", g_storyEnd.frame,
               g_storyEnd.zone, g_play->Frame());
    }
    const std::vector<std::string> now = SavedGames();
    EXPECT_TRUE(now.empty()) << "saved games written after the story's end:" << Listed(now);
}

// The chapters' steps from `first` to before `end`: each on row's step, and at each chapter's end the save
// check (and, at the start of the chapter the Continue play takes, its save kept).
std::vector<TPlayStep> StorySteps(size_t first, size_t end, int budgetFactor, bool keepSaves,
                                  const char* lastRow = nullptr) {
    std::vector<TPlayStep> steps;
    const std::vector<TChapter>& chapters = Chapters();
    for (size_t k = first; k < chapters.size() && k < end; ++k) {
        const TChapter& chapter = chapters[k];
        bool whole = true;
        for (const TStoryRow& row : chapter.rows) {
            if (!row.on) {
                whole = false;
                break;
            }
            steps.push_back(Acting(row.name, row.until, row.budget * budgetFactor));
            if (lastRow && std::string(lastRow) == row.name) return steps;
        }
        if (!whole) break;
        const char* name = chapter.name;
        const char* next = k + 1 < chapters.size() ? chapters[k + 1].name : nullptr;
        // After the last chapter the camp is gone: nothing to save (a save would undo the end's).
        if (!next) {
            steps.push_back({"the story's end: the last zone, the saves gone, the credits", play::Idle(1),
                             play::AfterFrames(1), 3, CheckTheStoryEnd});
            break;
        }
        steps.push_back({"the chapter's end: saved, loaded and saved again", play::Idle(1), play::AfterFrames(1), 3,
                         [name, next, keepSaves] {
                             CheckChapterEnd(name);
                             if (keepSaves) {
                                 std::filesystem::create_directories(test::BuildDir() + "/play-saves");
                                 test::WriteFile(ChapterSave(next), test::ReadFile(play::ProfileFile("profile.dat")));
                             }
                         }});
    }
    return steps;
}

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};

// The script engine's lines for a fault of the story, by a part each of them holds: an action
// on an id that names nothing, an action value outside its range, an action or a condition the
// engine does not build.
const char* const kStoryFaultParts[] = {"; nothing is changed", "; the action does nothing", " not built"};

// The log's lines that hold one of the parts.
std::string StoryFaultLines(const std::string& log) {
    std::string out;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        for (const char* part : kStoryFaultParts)
            if (line.find(part) != std::string::npos) {
                out += line + "\n";
                break;
            }
        start = end + 1;
    }
    return out;
}

// What the log must never hold after a play of the story.
void ExpectACleanLog(const test::TLogCapture& log) {
    const std::string faults = StoryFaultLines(log.Text());
    EXPECT_TRUE(faults.empty()) << "the log holds the story's faults:\n" << faults.substr(0, 4000);
}

// The camp is drawn in one frame of this many: the play reads the world, not the picture, and
// drawing every frame took most of its time. Its checkpoints and a failure still write a drawn
// frame of their moment.
constexpr int kDrawnFrameEvery = 8;

void Play(const char* name, std::vector<TPlayStep> steps, bool fastWork, int realSeconds = 1500) {
    test::TLogCapture log;
    play::TPlay game(name);
    game.UseStoryline(true);
    game.SetDrawnFrameEvery(kDrawnFrameEvery);
    game.SetRealSeconds(realSeconds);
    game.SetFailureNote([] { return RunningScripts() + World() + "\nlast orders:" + g_bot.log; });
    game.SetEveryTurn(WatchTheStoryEnd);
    if (fastWork) steps[1].make = [] {
        TCampState::SetFastWorkFlag(1);
        return TInputs();
    };
    steps.push_back({"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr});
    const auto start = std::chrono::steady_clock::now();
    g_play = &game;
    g_playStart = start;
    EXPECT_EQ(game.Run(steps), 0);
    g_play = nullptr;
    EXPECT_TRUE(game.AllPassed()) << game.Report();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s: %d frames in %.1f s, %d orders given\n", name, game.Frame(), seconds, g_bot.orders);
    ExpectACleanLog(log);
}

const TPlayStep kNewGameOpening = {"New game opens the camp and its opening", play::ClickAt(kNewGameX, kNewGameY),
                                   [](const play::TPlay&) { return TScriptStore::IsRunning(kOpeningScene) == 1; }, 20,
                                   nullptr};

// The whole story at fast work: the only act outside input is the fast-work flag, set before New
// game (it is kept through it). The play's saves of each chapter's start are kept for the
// Continue play (a CTest fixture of this one).
TEST(StorylineTest, NewGameToTheCredits) {
    play::WriteOneProfile();
    std::vector<TPlayStep> steps = {kToTheMenu, kNewGameOpening};
    for (TPlayStep& s : StorySteps(0, Chapters().size(), 1, true)) steps.push_back(std::move(s));
    Play("storyline", steps, true);
}

// The chapters the play at normal speed goes through, the last one named.
constexpr const char* kNormalSpeedLastChapter = "gate";
// A stalled play at normal speed fails with its note after this many seconds (it takes about
// 160-215 in the sanitizer build), not after the fast plays' limit.
constexpr int kNormalSpeedRealSeconds = 600;

// The prologue, the whole tutorial and the gate's chapter at normal speed: every work takes its
// real time. About 25,200 frames: the tutorial ends near frame 15,300, the gate's puzzle is
// solved near 25,200. Where the frames go is the camp's own pacing, not a waiting bot: the crew
// arrives hungry and must eat before it works, so most of the survey lesson's 3,100 frames go to
// the first meals (the surveyor waits for a portion, then eats for 1,000 frames); the gate's
// brushing is 4,000 frames of brushing; the gate's puzzle waits for its finds, which only the dog
// discovers (one walk in six leads it to such a dig site), then for their dig, brushing and
// study. The play ends with the gate: the spring's chapter is not played through yet, and its
// puzzle asks for more finds and workers than the gate's, likely more real time than this play
// may take.
TEST(StorylineTest, PrologueAndTutorialAtNormalSpeed) {
    play::WriteOneProfile();
    size_t end = 0;
    while (end < Chapters().size() && std::string(Chapters()[end].name) != kNormalSpeedLastChapter) ++end;
    std::vector<TPlayStep> steps = {kToTheMenu, kNewGameOpening};
    for (TPlayStep& s : StorySteps(0, end + 1, kNormalSpeedBudget, false)) steps.push_back(std::move(s));
    Play("storyline-normal-speed", steps, false, kNormalSpeedRealSeconds);
}

// The save the play kept at a late chapter's start, in a fresh profile: Continue lays it over a
// new world and the story plays on from there to the credits.
TEST(StorylineTest, ContinueFromAChapterStartPlaysOn) {
    const std::string chapter = ContinueChapter();
    const std::string save = test::ReadFile(ChapterSave(chapter.c_str()));
    ASSERT_FALSE(save.empty()) << "the storyline play keeps " << ChapterSave(chapter.c_str());
    play::WriteOneProfile();
    std::filesystem::create_directories(play::ProgramFolder() + "/0");
    test::WriteFile(play::ProfileFile("profile.dat"), save);
    size_t first = 0;
    while (first < Chapters().size() && Chapters()[first].name != chapter) ++first;
    std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"Continue lays the save over a new world", play::ClickAt(kContinueX, kContinueY), play::InState(StateGame), 40,
         [chapter] {
             if (chapter != kContinueChapter) return;
             EXPECT_EQ(TCampState::GetZone(), 7) << "the waterfall's reward, zone 7, is the current zone";
             EXPECT_EQ(TPuzzles::IsSolved(6), 1) << "the waterfall's puzzle is solved";
             EXPECT_NE(TPuzzles::IsSolved(7), 1) << "the first chamber's puzzle is still ahead";
             EXPECT_EQ(TCampState::GetFastWorkFlag(), 1) << "the flag is saved with the camp";
         }},
    };
    // Started at another chapter than the usual, it keeps the saves of the chapter starts it
    // reaches, as the New game play does: a chapter worked on is played again from its own start.
    for (TPlayStep& s : StorySteps(first, Chapters().size(), 1, chapter != kContinueChapter)) steps.push_back(std::move(s));
    Play("storyline-continue", steps, false);
}

// The clean-log check finds the lines the script engine writes for the story's faults (it once
// looked for words those lines never hold), and passes the lines of a story that plays well.
TEST(StoryLogTest, TheCleanLogCheckFindsTheScriptEnginesFaultLines) {
    struct Case {
        const char* name;
        std::function<void()> write;
        bool fault;
    };
    const Case kCases[] = {
        {"an action on an id that names nothing", [] { ReportAbsentId(kActionSelectCharacter, "character", 9); }, true},
        {"an action value outside its range",
         [] {
             const int32_t record[] = {kCampZoneLimit};
             CheckActionValues(kActionOpenZone, "ActionOpenZone", record, 1);
         },
         true},
        {"a value inside its range", [] {
             const int32_t record[] = {kCampZoneLimit - 1};
             CheckActionValues(kActionOpenZone, "ActionOpenZone", record, 1);
         },
         false},
        {"a puzzle left by the scripts", [] { WriteLog("Exit puzzle %d by scripts", 8); }, false},
    };
    for (const Case& c : kCases) {
        test::TLogCapture log;
        c.write();
        EXPECT_EQ(!StoryFaultLines(log.Text()).empty(), c.fault) << c.name << ": " << log.Text();
    }
}

}  // namespace
