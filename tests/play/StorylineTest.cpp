// The storyline played from New game by input only. A bot reads the world through its getters
// and plays as a player does: it watches the opening whole, skips every later scene at its
// card, puts the idle crew to the work the camp has (dig sites to survey and dig, finds to carry,
// brush and study, the puzzle building's phase with the skill its definition asks), feeds the
// starving and beds the exhausted, names the dog, hires and upgrades in the journal, and opens
// each puzzle by its button and solves it with the puzzles' solvers. The chapters are tables of
// steps whose condition marks the chapter's end; at each end the game is saved, loaded as
// Continue loads it and saved again, and the two saves must be the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SaveGame.h"
#include "puzzles/Puzzles.h"
#include "platform/KeyCodes.h"
#include "engine/AnimationCache.h"
#include "script/ScenarioTable.h"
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
#include "sim/SleepingTent.h"
#include "sim/Walkers.h"
#include "sim/WorkTables.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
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

// The characters and the open zone's dig sites and tables, as the failure's note.
std::string World() {
    char line[200];
    std::string out = "\ncharacters (slot id state hired skill level hunger energy food carried target):";
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() == kNone) continue;
        const TPackedPosition p = c->GetPos();
        snprintf(line, sizeof line, "\n  %d id %d state %d hired %d skill %d/%d hunger %d energy %d food %d item %d obj %d bld %d at %d,%d",
                 i, c->GetId(), c->GetState(), c->IsHired(), c->GetFirstSkillType(), c->GetFirstSkillLevel(), c->GetHunger(),
                 c->GetEnergy(), c->HasTakenFood(), c->GetCarriedItem(), c->GetTargetMapObject(), c->GetTargetBuilding(), p.x,
                 p.y);
        out += line;
    }
    out += "\nopen dig sites (slot discovered surveying busy digger pending):";
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TDigSite* d = o->As<TDigSite>();
        if (!d || o->IsClosed() || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        snprintf(line, sizeof line, "\n  %d: %d %d %d %d %d enabled %d", i, d->IsDiscovered(), d->IsSurveying(), d->IsBusy(),
                 d->digger, d->FirstPendingItem(), o->IsEnabled());
        out += line;
    }
    const TBuilding* storeBuilding = TBuildings::Get(1);
    if (const TFoodStore* store = storeBuilding ? storeBuilding->As<TFoodStore>() : nullptr) {
        snprintf(line, sizeof line, "\nfood store: state %d portions %d cooking %d countdown %d", store->GetState(),
                 store->GetPortions(), store->cookingProgress, store->emptyCountdown);
        out += line;
    }
    snprintf(line, sizeof line, "\nzone %d, money %d, camera %d,%d", TCampState::GetZone(), TCampState::GetMoney(),
             TCamera::GetX(), TCamera::GetY());
    return out + line;
}

// ---- The bot ----------------------------------------------------------------------------------

bool ScriptDone(int32_t key) { return TScriptStore::IsFinished(key) == 1; }

play::TFrameInput Frame(int x, int y, bool left) {
    play::TFrameInput f;
    f.x = x;
    f.y = y;
    f.left = left;
    return f;
}

// The screen's part where the camp view takes the mouse: below the HUD's top panel, above its
// bottom one.
constexpr int kViewLeft = 40, kViewRight = 984, kViewTop = 130, kViewBottom = 560;
bool InView(int x, int y) {
    return x >= kViewLeft && x <= kViewRight && y >= kViewTop && y <= kViewBottom && THud::HitTest(x, y) == 0 &&
           TCharPanel::HitTest(x, y) == 0 && TStaffPanel::HitTest(x, y) == 0;
}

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
                *outX = x;
                *outY = y;
                return true;
            }
    return loose ? false : FindTarget(hit, wanted, cx, cy, outX, outY, true);
}

// Where the character is hit on the screen now; false when it is not there.
bool CharacterOnScreen(int32_t slot, int* x, int* y) {
    const TPackedPosition p = TCharacters::Get(slot)->GetPos();
    for (int32_t dy = -4; dy >= -44; dy -= 4)
        for (int32_t dx = -8; dx <= 8; dx += 4)
            if (TAvatars::HitTest(p.x + dx, p.y + dy) == slot) {
                *x = p.x + dx - TCamera::GetX();
                *y = p.y + dy - TCamera::GetY();
                return InView(*x, *y);
            }
    return false;
}

// A press there scrolls the map: no character, no panel.
bool Bare(int x, int y) {
    return TAvatars::HitTest(x + TCamera::GetX(), y + TCamera::GetY()) == kNone && THud::HitTest(x, y) == 0 &&
           TCharPanel::HitTest(x, y) == 0 && TStaffPanel::HitTest(x, y) == 0;
}

// A drag on bare ground that brings the map point toward the middle of the screen, in moves of
// at most 40 pixels a frame (the camera stops at its limits).
TInputs LookAt(int32_t mapX, int32_t mapY) {
    int dx = mapX - TCamera::GetX() - 512, dy = mapY - TCamera::GetY() - 384;
    const int kPoints[][2] = {{512, 384}, {300, 300}, {700, 300}, {300, 500}, {700, 500}, {512, 200}, {512, 560}};
    for (const auto& p : kPoints) {
        if (!Bare(p[0], p[1])) continue;
        // The pointer moves against the camera; one drag covers what the screen allows.
        int tx = std::max(kViewLeft, std::min(kViewRight, p[0] - dx));
        int ty = std::max(kViewTop, std::min(kViewBottom, p[1] - dy));
        TInputs frames = {Frame(p[0], p[1], false), Frame(p[0], p[1], true)};
        int x = p[0], y = p[1];
        while (x != tx || y != ty) {
            x += std::max(-40, std::min(40, tx - x));
            y += std::max(-40, std::min(40, ty - y));
            frames.push_back(Frame(x, y, true));
        }
        frames.push_back(Frame(x, y, false));
        frames.push_back(Frame(x, y, false));
        return frames;
    }
    return play::Idle(5);
}

enum TTargetKind { kOnMapObject, kOnBuilding, kOnItem };

// The order being given: who, onto what, how far it has come.
struct TOrder {
    int32_t slot = kNone;
    int32_t kind = kOnMapObject;
    int32_t index = kNone;
    int32_t x = 0, y = 0;  // the map point the character's feet are dropped on
    int32_t phase = 0;     // 0 bring it on screen and pick it up, 1 carry it
    int32_t frames = 0;    // bot calls spent on it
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
bool Give(int32_t slot, int32_t kind, int32_t index, const char* why) {
    static std::map<std::pair<int32_t, int32_t>, int32_t> missedAt;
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
    g_bot.order = o;
    ++g_bot.orders;
    const TCharacter* c = TCharacters::Get(slot);
    g_bot.log += std::string("\n  frame ") + std::to_string(g_frame) + ": character " + std::to_string(slot) + " -> " +
                 why + " " + std::to_string(index) + " (now: thought " + std::to_string(c->GetThought()) + ", targets " +
                 std::to_string(c->GetTargetMapObject()) + "/" + std::to_string(c->GetTargetBuilding()) + ")";
    if (g_bot.log.size() > 3000) g_bot.log.erase(0, g_bot.log.size() - 3000);
    return true;
}

TInputs GoOnWithOrder() {
    TOrder& o = g_bot.order;
    if (++o.frames > 600) {
        o.slot = kNone;
        return play::Idle(1) + play::MoveTo(512, 384);
    }
    if (o.phase == 0) {
        int x = 0, y = 0;
        if (!CharacterOnScreen(o.slot, &x, &y)) {
            const TPackedPosition p = TCharacters::Get(o.slot)->GetPos();
            return LookAt(p.x, p.y - 20);
        }
        o.phase = 1;
        return {Frame(x, y, false), Frame(x, y, false), Frame(x, y, true), Frame(x + 6, y + 4, true)};
    }
    if (TSelection::IsPicking() == 0 || TSelection::GetSelected() != o.slot) {
        // The pick did not take (the character moved on): try again.
        o.phase = 0;
        return play::Idle(1);
    }
    const int px = o.x - TCamera::GetX() - kCarryOffsetX, py = o.y - TCamera::GetY() - kCarryOffsetY;
    if (InView(px, py)) {
        g_bot.lastOrder[o.slot] = g_frame;
        g_bot.dropped = o.slot;
        o.slot = kNone;
        return {Frame(px, py, true), Frame(px, py, true), Frame(px, py, false), Frame(px, py, false)};
    }
    // Carried to the screen's edge toward the target, the camera scrolls.
    const int ex = px < kViewLeft ? 8 : px > kViewRight ? 1015 : std::max(kViewLeft, std::min(kViewRight, px));
    const int ey = py < kViewTop ? 60 : py > kViewBottom ? 740 : std::max(kViewTop, std::min(kViewBottom, py));
    return {Frame(ex, ey, true)};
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

bool MapObjectWork(const TCharacter& c) {
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        if (!Open(*o) || Targeted(kOnMapObject, i)) continue;
        if (const TDigSite* d = o->As<TDigSite>()) {
            if (d->IsSurveying() || d->IsBusy() || d->digger != kNone) continue;
            if (!d->IsDiscovered() && c.GetFirstSkillType() == kSkillSurveying &&
                d->FirstPendingItemFor(c.GetFirstSkillLevel(), 0) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "surveys the dig site")) return true;
            if (d->IsDiscovered() && c.HasSkill(kSkillExcavation) &&
                d->FirstPendingItemIfReachable(c.GetFirstSkillLevel()) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "digs at the dig site")) return true;
        }
        if (const TBrushingTable* t = o->As<TBrushingTable>())
            if (c.HasSkill(kSkillBrushing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                t->ChooseItem(c.GetFirstSkillLevel(), nullptr) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "brushes at the table")) return true;
        if (const TAnalyzingTable* t = o->As<TAnalyzingTable>())
            if (c.HasSkill(kSkillAnalyzing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                t->ChooseItem(c.GetFirstSkillLevel(), nullptr) != kNone)
                if (Give(c.GetSlot(), kOnMapObject, i, "studies at the table")) return true;
        if (const TCookingStation* k = o->As<TCookingStation>()) {
            (void)k;
            if (c.GetFirstSkillType() == kSkillCooking && o->GetFreeNode() != kNone)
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

bool PuzzleWork(const TCharacter& c) {
    for (int32_t order = 0; order < kPuzzleCount; ++order) {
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

// One free character put to what the camp needs most of it.
bool ChooseWork() {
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

int32_t HiredCount() {
    int32_t hired = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i)
        hired += TCharacters::Get(i)->GetId() != kNone && TCharacters::Get(i)->IsHired() == 1;
    return hired;
}

struct TStoryActs {
    story_bot::TCarry carry;                                          // the flower lessons' order
    std::map<int32_t, std::unique_ptr<story_bot::TPuzzlePlay>> puzzles;  // by puzzle order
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
    if (state == StateGame && WalkerClickAwaited())
        if (TInputs frames = story_bot::ClickDog(); !frames.empty()) return Noted("clicks the dog", frames);
    // The lesson's first press ends 301; the digger is hired then, or once a bed is free for it
    // (the journal takes no hire beyond the beds: the tent's upgrade comes first).
    if (ScriptDone(192) && (!ScriptDone(301) || HiredCount() < CountBeds()))
        if (TInputs frames = story_bot::HireInJournal(8); !frames.empty()) return Noted("hires in the journal", frames);
    int32_t tent = kNone;
    if (ScriptDone(191) && !ScriptDone(152) && TBuildings::FindById(2, &tent))
        if (TInputs frames = story_bot::UpgradeInJournal(tent, 2); !frames.empty()) return Noted("upgrades in the journal", frames);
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
            return LookAt(TCamera::GetX() + 512 + 200, TCamera::GetY() + 384) + play::Idle(10);
        }
        return {};
    }
    if (g_frame % 5 == 0 && ChooseWork()) return GoOnWithOrder();
    return {};
}

TPlayStep Acting(const char* name, play::TCondition until, int budget, std::function<void()> check = nullptr) {
    TPlayStep s = {name, {}, std::move(until), budget, std::move(check)};
    s.act = Act;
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
// The chapters after the gate: the spring's hires wait for beds the bot does not buy yet.
constexpr bool kBotBuysBeds = false;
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
        // The spring waits for the bot to buy the beds its two hires need (the journal hires only
        // into a free bed: 8 and 1 stay unhired), and the bot sends the cook back to the station
        // over and over.
        {"spring", {{"the spring's puzzle solved, zone 2 open", ZoneIsOpen(2), 60000, kPlaysOn && kBotBuysBeds}}},
        {"library", {{"the library's puzzle solved, zone 3 open", ZoneIsOpen(3), 60000, false}}},
        {"fountain", {{"the fountain's puzzle solved, zone 4 open", ZoneIsOpen(4), 60000, false}}},
        {"right_zikkurat", {{"the right ziggurat's puzzle solved, zone 5 open", ZoneIsOpen(5), 60000, false}}},
        {"left_zikkurat", {{"the left ziggurat's puzzle solved, zone 6 open", ZoneIsOpen(6), 60000, false}}},
        {"waterfall", {{"the waterfall's puzzle solved, zone 7 open", ZoneIsOpen(7), 60000, false}}},
        {"first_chamber", {{"the first chamber's puzzle solved, zone 8 open", ZoneIsOpen(8), 60000, false}}},
        {"throne", {{"the throne's puzzle solved", PuzzleSolved(8), 60000, false}}},
        {"ending", {{"the credits requested", play::InState(StateCredits), 20000, false}}},
    };
    return chapters;
}

// Where the play leaves the save of a chapter's start for the Continue play.
std::string ChapterSave(const char* chapter) {
    return test::BuildDir() + "/play-saves/storyline-" + chapter + ".dat";
}
constexpr const char* kContinueChapter = "tutorial";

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
        steps.push_back({"the chapter's end: saved, loaded and saved again", play::Idle(1), play::AfterFrames(1), 3,
                         [name, next, keepSaves] {
                             CheckChapterEnd(name);
                             if (keepSaves && next && std::string(next) == kContinueChapter) {
                                 std::filesystem::create_directories(test::BuildDir() + "/play-saves");
                                 test::WriteFile(ChapterSave(next), test::ReadFile(play::ProfileFile("profile.dat")));
                             }
                         }});
    }
    return steps;
}

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};

// What the log must never hold after a play of the story.
void ExpectACleanLog(const test::TLogCapture& log) {
    for (const char* bad : {"absent", "out of range", "outside its range", "not built"})
        EXPECT_FALSE(log.Holds(bad)) << "the log holds \"" << bad << "\":\n" << log.Text().substr(0, 4000);
}

void Play(const char* name, std::vector<TPlayStep> steps, bool fastWork, int realSeconds = 1500) {
    test::TLogCapture log;
    play::TPlay game(name);
    game.UseStoryline(true);
    game.SetRealSeconds(realSeconds);
    game.SetFailureNote([] { return RunningScripts() + World() + "\nlast orders:" + g_bot.log; });
    if (fastWork) steps[1].make = [] {
        TCampState::SetFastWorkFlag(1);
        return TInputs();
    };
    steps.push_back({"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(game.Run(steps), 0);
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

// The save the play kept at the tutorial's start, in a fresh profile: Continue lays it over a new
// world and the story plays on from there.
TEST(StorylineTest, ContinueFromAChapterStartPlaysOn) {
    const std::string save = test::ReadFile(ChapterSave(kContinueChapter));
    ASSERT_FALSE(save.empty()) << "the storyline play keeps " << ChapterSave(kContinueChapter);
    play::WriteOneProfile();
    std::filesystem::create_directories(play::ProgramFolder() + "/0");
    test::WriteFile(play::ProfileFile("profile.dat"), save);
    size_t first = 0;
    while (first < Chapters().size() && std::string(Chapters()[first].name) != kContinueChapter) ++first;
    std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"Continue lays the save over a new world", play::ClickAt(kContinueX, kContinueY), play::InState(StateGame), 40,
         [] {
             EXPECT_TRUE(ScriptDone(196)) << "the prologue is over";
             EXPECT_FALSE(ScriptDone(174)) << "the tutorial's orders lesson is still ahead";
             EXPECT_EQ(TCampState::GetFastWorkFlag(), 1) << "the flag is saved with the camp";
         }},
    };
    for (TPlayStep& s : StorySteps(first, Chapters().size(), 1, false)) steps.push_back(std::move(s));
    Play("storyline-continue", steps, false);
}

}  // namespace
