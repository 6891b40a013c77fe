// Plays of the camp's orders: a character pressed, carried and dropped on a target as a player
// drags it, each drop checked by what the character does and what the character panel says; a
// right press ends the selection and the HUD's menu button opens the in-game menu. A second play
// walks through the camp's panels as a player sees them (the HUD at a new game, four notices,
// the unfolded staff list, a carry with both markers, the open character panel, a hover card, a
// Puzzle button); its frames are in "<build>/play-frames/camp-panels/".
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

#include "app/Application.h"
#include "script/Hints.h"
#include "sim/Buildings.h"
#include "sim/Items.h"
#include "sim/PuzzleBuilding.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "sim/WorkTables.h"
#include "sim/CampState.h"
#include "map/CampLayout.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/play/PlayProfile.h"
#include "tests/support/PlayHarness.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/InfoPopup.h"
#include "ui/ItemViews.h"
#include "ui/Notices.h"
#include "ui/WorldOverlays.h"
#include "engine/Localization.h"
#include "ui/Selection.h"
#include "ui/StaffPanel.h"

namespace {

using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int kMessageOkX = 510, kMessageOkY = 511;  // a message box's single Ok
constexpr int32_t kSurveyor = 0, kExcavator = 1, kAnalyst = 2, kCook = 3;

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};
const TPlayStep kNewGame = {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame),
                            20, nullptr};
const TPlayStep kClose = {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr};

// The work state each first skill shows its figure in.
constexpr int32_t kWorkStateOfSkill[5] = {kStateSurveying, kStateExcavating, kStateBrushing, kStateAnalyzing, kStateCooking};

// Hired workers as the storyline makes them: a surveyor, an excavator and, for the orders' play,
// an analyst and a cook (slot k has skill k, the cook skill 4). Each has an id whose figure has a
// picture of its skill's work (id 0 has none for surveying: it would vanish at its dig site).
void HireCrew(int32_t count = 2) {
    const int32_t kNodes[] = {107, 108, 82, 83};
    const int32_t kIds[] = {9, 1, 3, 4};
    for (int32_t k = 0; k < count; ++k) {
        const int32_t skill = k == 3 ? kSkillCooking : k;
        ASSERT_NE(GetAvatarGeneralAnimation(kIds[k], kWorkStateOfSkill[skill]), kNone) << "id " << kIds[k];
        TCharacterSpec spec;
        spec.id = kIds[k];
        spec.startNode = kNodes[k];
        spec.firstSkillType = skill;
        spec.firstSkillLevel = 2;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
}

// The map point of a target, chosen when a step is staged.
int32_t g_targetX = 0, g_targetY = 0;

using THitTest = int32_t (*)(int32_t, int32_t);

// A point near (cx, cy) that `hit` answers with `wanted`, where no other view is hit first but
// the map object or the building given as lying beneath it, which the order takes after it (a
// find lying at a map object is drawn on it, a table stands in its tent).
bool FindTarget(THitTest hit, int32_t wanted, int32_t cx, int32_t cy, int32_t mapObjectBeneath = kNone,
                int32_t buildingBeneath = kNone) {
    const auto other = [&](THitTest view, int32_t beneath, int32_t x, int32_t y) {
        if (hit == view) return false;
        const int32_t at = view(x, y);
        return at != kNone && at != beneath;
    };
    for (int32_t r = 0; r <= 300; r += 4)
        for (int32_t dy = -r; dy <= r; dy += 4)
            for (int32_t dx = -r; dx <= r; dx += 4) {
                const int32_t x = cx + dx, y = cy + dy;
                if (hit(x, y) != wanted) continue;
                if (other(TMapObjectViews::HitTest, mapObjectBeneath, x, y) ||
                    other(TBuildingViews::HitTest, buildingBeneath, x, y) || other(TItemViews::HitTest, kNone, x, y))
                    continue;
                if (!IsInCurrentZone(TPackedPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)))) continue;
                g_targetX = x;
                g_targetY = y;
                return true;
            }
    return false;
}

// The camera onto the target and the character set down a little left of it, or right of it
// where the camera stops at the zone's left edge and the left would be off the screen.
void Stage(int32_t slot) {
    TCamera::SetX(g_targetX - 600);
    TCamera::SetY(g_targetY - 400);
    TCharacter* c = TCharacters::Get(slot);
    const int32_t x = g_targetX - 250 - TCamera::GetX() >= 100 ? g_targetX - 250 : g_targetX + 250;
    c->position = TFloatPoint(static_cast<float>(x), static_cast<float>(g_targetY + 60));
    c->lookAt = c->position;
}

// Where the character is hit on the screen now.
play::TWhere OnCharacter(int32_t slot) {
    return [slot](int* x, int* y) {
        const TPackedPosition p = TCharacters::Get(slot)->GetPos();
        for (int32_t dy = 0; dy >= -40; --dy)
            for (int32_t dx = -8; dx <= 8; ++dx)
                if (TAvatars::HitTest(p.x + dx, p.y + dy) == slot) {
                    *x = p.x + dx - TCamera::GetX();
                    *y = p.y + dy - TCamera::GetY();
                    return;
                }
        ADD_FAILURE() << "character " << slot << " is not on the screen";
    };
}

// The pointer that carries the character's feet onto the target.
play::TWhere CarryOntoTarget() {
    return [](int* x, int* y) {
        *x = g_targetX - TCamera::GetX() - kCarryOffsetX;
        *y = g_targetY - TCamera::GetY() - kCarryOffsetY;
    };
}

// A point of a HUD button.
play::TWhere OnHudButton(int32_t which) {
    return [which](int* x, int* y) {
        for (int32_t py = 0; py < 768; py += 2)
            for (int32_t px = 0; px < 1024; px += 2)
                if (THud::GetButton(which)->HitTestPoint(px, py)) {
                    *x = px;
                    *y = py;
                    return;
                }
        ADD_FAILURE() << "no HUD button " << which;
    };
}

// Hover, press and release over a point asked for at each frame.
play::TInputs ClickOn(const play::TWhere& where) {
    play::TInputs frames(5);
    for (play::TFrameInput& f : frames) f.where = where;
    frames[2].left = true;
    return frames;
}

play::TCondition InCharacterState(int32_t slot, int32_t state) {
    return [slot, state](const play::TPlay&) { return TCharacters::Get(slot)->GetState() == state; };
}

// The first map object of the type in the open zone, its point chosen (over the tent it stands
// in, with `inItsTent`); false when there is none.
bool ChooseMapObject(int32_t type, bool inItsTent = false) {
    for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) {
        TMapObject* o = TMapObjects::Get(slot);
        if (o->GetType() != type || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        const TPackedPosition p = o->GetPosition(nullptr);
        if (FindTarget(TMapObjectViews::HitTest, slot, p.x, p.y, kNone, inItsTent ? o->GetBuilding() : kNone)) return true;
    }
    return false;
}

int32_t FirstDigSite(int32_t discovered) {
    for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) {
        TMapObject* o = TMapObjects::Get(slot);
        if (o->GetType() != kObjectDigSite) continue;
        TDigSite* d = o->As<TDigSite>();
        if (d && d->IsDiscovered() == discovered && IsInCurrentZone(o->GetPosition(nullptr))) return slot;
    }
    return kNone;
}

// From the main menu: a new game, the crew hired, the surveyor dragged onto an undiscovered dig
// site; it surveys.
std::vector<TPlayStep> SurveyorDroppedOnADigSite() {
    static int32_t site = kNone;
    return {
        kToTheMenu,
        kNewGame,
        {"the crew arrives", play::Idle(1), play::AfterFrames(30), 32,
         [] {
             HireCrew(4);
             site = FirstDigSite(0);
             ASSERT_NE(site, kNone);
             const TPackedPosition p = TMapObjects::Get(site)->GetPosition(nullptr);
             ASSERT_TRUE(FindTarget(TMapObjectViews::HitTest, site, p.x, p.y));
         }},
        {"the surveyor beside an undiscovered dig site", play::Idle(1), play::AfterFrames(2), 3,
         [] { Stage(kSurveyor); }},
        {"dropped on it, the surveyor surveys", play::Idle(3) + play::DragBetween(OnCharacter(kSurveyor), CarryOntoTarget()),
         InCharacterState(kSurveyor, kStateSurveying), 3000,
         [] {
             EXPECT_EQ(TSelection::GetSelected(), kSurveyor);
             EXPECT_EQ(TSelection::IsPicking(), 0);
             EXPECT_EQ(TSelection::GetLastOrderMapObject(), site);
             EXPECT_EQ(TCharacters::Get(kSurveyor)->GetTargetMapObject(), site);
         }},
    };
}

TEST(CampOrdersPlayTest, DroppedOnTargetsTheCrewGoesToWork) {
    play::WriteOneProfile();
    play::TPlay game("camp-orders");
    std::vector<TPlayStep> steps = SurveyorDroppedOnADigSite();
    const std::vector<TPlayStep> more = {
        {"the panel says so", play::Idle(), play::AfterFrames(20), 22,
         [] {
             EXPECT_EQ(TCharPanel::IsShown(), 1);
             EXPECT_EQ(TCharPanel::GetStatusTextId(), 104);
         }},
        {"the excavator beside the same, still undiscovered site", play::Idle(1), play::AfterFrames(2), 3,
         [] { Stage(kExcavator); }},
        {"dropped there, it refuses and walks off", play::Idle(3) + play::DragBetween(OnCharacter(kExcavator), CarryOntoTarget()),
         play::AfterFrames(3), 5,
         [] {
             EXPECT_EQ(TSelection::GetSelected(), kExcavator);
             EXPECT_NE(TCharacters::Get(kExcavator)->GetState(), kStateExcavating);
             EXPECT_NE(TCharacters::Get(kExcavator)->GetState(), kStateSurveying);
         }},
        {"the cook beside a cooking station", play::Idle(1), play::AfterFrames(2), 3,
         [] {
             ASSERT_TRUE(ChooseMapObject(kObjectCookingStation));
             Stage(kCook);
         }},
        {"dropped on it, the cook cooks", play::Idle(3) + play::DragBetween(OnCharacter(kCook), CarryOntoTarget()),
         InCharacterState(kCook, kStateCooking), 3000,
         [] { EXPECT_EQ(TCharPanel::GetStatusTextId(), 108); }},
        {"the analyst beside an analyzing table", play::Idle(1), play::AfterFrames(2), 3,
         [] {
             ASSERT_TRUE(ChooseMapObject(kObjectAnalyzingTable));
             Stage(kAnalyst);
         }},
        {"dropped on a table with no find, the analyst walks off",
         play::Idle(3) + play::DragBetween(OnCharacter(kAnalyst), CarryOntoTarget()), play::AfterFrames(3), 5,
         [] {
             EXPECT_EQ(TSelection::GetSelected(), kAnalyst);
             EXPECT_EQ(TCharacters::Get(kAnalyst)->GetState(), kStateWalking);
             EXPECT_EQ(TCharPanel::GetStatusTextId(), kNone) << "walking with empty hands says nothing";
         }},
        {"a notice about the excavator is offered", play::Idle(1), play::AfterFrames(1), 2,
         [] {
             // The hints are switched off as a script does, so that this notice is the log's only one.
             THints::SetEnabled(0);
             TNotices::Offer(kNoticeCharacter, 0, 1, 0, kExcavator, TLocalization::GetGlyphs(104), 0);
         }},
        {"it enters the log", play::Idle(), play::AfterFrames(130), 132, [] { EXPECT_EQ(TNotices::Count(), 1); }},
        {"clicked, it selects the excavator and pans to it", play::PressAt(500, 75), play::AfterFrames(1), 2,
         [] {
             EXPECT_EQ(TSelection::GetSelected(), kExcavator);
             EXPECT_EQ(TCamera::IsPanning(), 1);
         }},
        {"a right press on the camp ends the selection", play::Idle(30) + play::RightPressAt(500, 300),
         play::AfterFrames(1), 2, [] { EXPECT_EQ(TSelection::GetSelected(), kNone); }},
        {"the HUD's menu button opens the in-game menu", ClickOn(OnHudButton(kHudMenu)), play::InState(StateInGameMenu),
         10, nullptr},
        kClose,
    };
    steps.insert(steps.end(), more.begin(), more.end());
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

// A long play draws the camp in one frame of eight: the drag still picks the character up and
// drops it on its target (the hit tests read the sprites, not the drawn picture), the frames
// shown are one in eight, and every checkpoint and a failing step still write their frame
// before the window closes.
TEST(CampOrdersPlayTest, DrawnOneFrameInEightTheOrdersTakeAndEveryStepWritesItsFrame) {
    play::WriteOneProfile();
    play::TPlay game("camp-orders-undrawn");
    game.SetDrawnFrameEvery(8);
    static int presents = 0;
    std::vector<TPlayStep> steps = SurveyorDroppedOnADigSite();
    const std::vector<TPlayStep> more = {
        {"a frame later", play::Idle(), play::AfterFrames(1), 2, [] { presents = HeadlessPresentCount(); }},
        {"eighty frames show ten", play::Idle(), play::AfterFrames(80), 82,
         [] {
             const int shown = HeadlessPresentCount() - presents;
             EXPECT_GE(shown, 9);
             EXPECT_LE(shown, 12);
         }},
        {"a step that never holds fails", play::Idle(), [](const play::TPlay&) { return false; }, 5, nullptr},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_EQ(game.PassedSteps(), static_cast<int>(steps.size()) - 1) << game.Report();
    EXPECT_NE(game.Report().find("did not hold within 5 frames"), std::string::npos) << game.Report();
    for (const char* frame : {"03-the-crew-arrives", "05-dropped-on-it-the-surveyor-surveys", "07-eighty-frames-show-ten", "failed"})
        EXPECT_TRUE(test::Exists(game.FrameFolder() + "/" + frame + ".png")) << frame;
}

// What no view answers: bare ground.
int32_t NothingAt(int32_t x, int32_t y) {
    return TMapObjectViews::HitTest(x, y) == kNone && TBuildingViews::HitTest(x, y) == kNone &&
                   TItemViews::HitTest(x, y) == kNone
               ? 0
               : kNone;
}

// The first building of the type in the open zone, its point chosen.
bool ChooseBuilding(int32_t type) {
    for (int32_t slot = 0; slot < TBuildings::Count(); ++slot) {
        TBuilding* b = TBuildings::Get(slot);
        if (b->GetType() != type || b->GetBlocked() || !b->GetEnabled()) continue;
        const TPackedPosition p = b->GetPosition();
        if (FindTarget(TBuildingViews::HitTest, slot, p.x + 150, p.y + 100)) return true;
    }
    return false;
}

// A defined, hidden find of group 0..2 that no puzzle building owns.
int32_t HiddenItem() {
    int32_t found = kNone;
    for (int32_t i = 0; i < TItems::Count(); ++i) {
        const TItem* item = TItems::Get(i);
        if (item->GetId() == kNone || item->GetLocationKind() != kItemHidden || item->ownerBuilding != kNone) continue;
        if (item->GetGroup() < 0 || item->GetGroup() > 2) continue;
        found = i;
        break;
    }
    return found;
}

// The map object of the type whose point was chosen last.
template <class T>
T* ChosenMapObject() {
    TMapObject* o = TMapObjects::Get(TMapObjectViews::HitTest(g_targetX, g_targetY));
    return o ? o->As<T>() : nullptr;
}

// The open zone, or else the first zone after it that the camp opens, where `choose` finds its
// target; false when none has it.
bool OpenZoneWith(bool (*choose)()) {
    for (int32_t zone = TCampState::GetZone(); zone < kCampZoneCount; ++zone) {
        if (zone != TCampState::GetZone()) TCampState::OpenZone(zone);
        if (choose()) return true;
    }
    return false;
}

// A find released where it lies, as an excavation that reached it releases it, by the first dig
// site of the open zone that nobody works at (its slot through `site`); none when no site holds
// a find.
int32_t DigUpFind(int32_t* site = nullptr) {
    for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) {
        TMapObject* o = TMapObjects::Get(slot);
        TDigSite* d = o->GetType() == kObjectDigSite ? o->As<TDigSite>() : nullptr;
        if (!d || d->IsSurveying() || d->digger != kNone || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        const int32_t item = d->FirstPendingItemFor(kMaxSkillLevel, 0);
        if (item == kNone || GetItemPicture(item, kItemLying) == kNone) continue;
        for (int32_t e = 0; e < d->GetEntryCount(); ++e)
            if (d->GetEntryItem(e) == item) d->excavationProgress = d->GetEntryDepth(e);
        d->StartExcavation(kNone);
        d->StopExcavation();
        if (site) *site = slot;
        return TItems::Get(item)->GetLocationKind() == kItemLying ? item : kNone;
    }
    return kNone;
}

// A drop on one kind of target: who is dropped (a worker of that skill, hired for it), how the target is chosen (and the character made
// ready for it), the state the character goes into and the panel's status text then.
struct TOrderRow {
    const char* name;
    int32_t skill;  // of the worker hired for the row, fresh and idle
    bool (*choose)(TCharacter& c);
    int32_t state;
    int32_t statusText;
};

const TOrderRow kOrderRows[] = {
    {"bare ground: a surveyor surveys there", kSkillSurveying,
     [](TCharacter& c) {
         const TPackedPosition p = c.GetPos();
         return FindTarget(NothingAt, 0, p.x + 200, p.y);
     },
     kStateSurveying, 104},
    {"bare ground: an excavator walks off", kSkillExcavation,
     [](TCharacter& c) {
         const TPackedPosition p = c.GetPos();
         return FindTarget(NothingAt, 0, p.x + 200, p.y);
     },
     kStateWalking, kNone},
    {"a discovered dig site with a find: the excavator digs", kSkillExcavation,
     [](TCharacter&) {
         // A site nobody works at, a find of an easy group buried halfway down if it holds none.
         for (int32_t slot = 0; slot < TMapObjects::Count(); ++slot) {
             TMapObject* o = TMapObjects::Get(slot);
             TDigSite* d = o->GetType() == kObjectDigSite ? o->As<TDigSite>() : nullptr;
             if (!d || d->IsSurveying() || d->digger != kNone || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
             const TPackedPosition p = o->GetPosition(nullptr);
             if (!FindTarget(TMapObjectViews::HitTest, slot, p.x, p.y)) continue;
             if (d->FirstPendingItemIfReachable(2) == kNone) {
                 const int32_t item = HiddenItem();
                 if (item == kNone || !d->AddEntry({slot, 500000, item})) return false;
             }
             d->discovered = 1;
             return d->FirstPendingItemIfReachable(2) != kNone;
         }
         return false;
     },
     kStateExcavating, 105},
    {"the food store: a hungry character takes food", kSkillAnalyzing,
     [](TCharacter&) { return ChooseBuilding(kBuildingFoodStore); }, kStateTakingFood, 109},
    {"a dining table: with food in hand it eats", kSkillCooking,
     [](TCharacter& c) {
         c.hasFood = 1;
         return ChooseMapObject(kObjectDiningTable);
     },
     kStateEating, 110},
    {"a single spot: a worker short of energy naps there", kSkillCooking,
     [](TCharacter& c) {
         c.energy = 500000;
         return ChooseMapObject(kObjectSingleSpot);
     },
     kStateNapping, 113},
    {"the sleeping tent raised to its first beds: a tired character sleeps", kSkillCooking,
     [](TCharacter& c) {
         c.energy = 200000;
         if (!ChooseBuilding(kBuildingSleepingTent)) return false;
         // A new camp's tent is not yet raised and has no bed.
         TSleepingTent* tent = TBuildings::Get(TBuildingViews::HitTest(g_targetX, g_targetY))->As<TSleepingTent>();
         if (!tent) return false;
         tent->SetLevel(1);
         return tent->GetFreeBeds() > 0;
     },
     kStateSleeping, 125},
    {"a find dug up at a dig site: picked up and carried to a brushing table", kSkillExcavation,
     [](TCharacter&) {
         int32_t site = kNone;
         const int32_t item = DigUpFind(&site);
         if (item == kNone) return false;
         TItemViews::Get(item)->Update();
         const TPackedPosition p = TItems::Get(item)->GetPosition(nullptr);
         return FindTarget(TItemViews::HitTest, item, p.x, p.y, site);
     },
     kStateWalking, 116},
    {"a puzzle building digging its ruin: an excavator works its phase", kSkillExcavation,
     [](TCharacter&) {
         TBuilding* b = TBuildings::Get(4);
         if (!b || !b->As<TPuzzleBuilding>()) return false;
         b->As<TPuzzleBuilding>()->SetPendingState(kPuzzleExcavating);
         b->SwitchState();
         const TPackedPosition p = b->GetPosition();
         return FindTarget(TBuildingViews::HitTest, 4, p.x + 150, p.y + 100);
     },
     kStateExcavatingAtPuzzle, 105},
    {"a brushing table in its tent, a find queued there: the brusher brushes", kSkillBrushing,
     [](TCharacter& c) {
         // A table in its tent (the drop hits both, and the table decides): the first zone's
         // only table lies under the sleeping tent's picture, which would take the drop.
         if (!OpenZoneWith([] { return ChooseMapObject(kObjectBrushingTable, true); })) return false;
         TBrushingTable* table = ChosenMapObject<TBrushingTable>();
         const int32_t item = table ? DigUpFind() : kNone;
         if (item == kNone) return false;
         // The brusher is skilled enough for the find's group.
         c.SetFirstSkill(kSkillBrushing, std::max(2, TItems::Get(item)->GetGroup()));
         table->AddItem(TItems::Get(item)->GetId());
         return table->GetItemCount() > 0;
     },
     kStateBrushing, 106},
    {"a flower bed in the zone opened for it: a worker grows flowers", kSkillCooking,
     [](TCharacter&) {
         // No flower bed lies in the first zone.
         return OpenZoneWith([] { return ChooseMapObject(kObjectFlowerBed); });
     },
     kStateGrowingFlower, 117},
};

// The slot of the worker hired for the row being played.
int32_t g_rowSlot = kNone;

// A hired worker of one skill at level 2 whose figure has a picture of that skill's work.
int32_t Hire(int32_t id, int32_t skill) {
    EXPECT_NE(GetAvatarGeneralAnimation(id, kWorkStateOfSkill[skill]), kNone) << "id " << id;
    TCharacterSpec spec;
    spec.id = id;
    spec.startNode = 107;
    spec.firstSkillType = skill;
    spec.firstSkillLevel = 2;
    spec.hired = 1;
    return TCharacters::Create(spec);
}

// Where the row's worker is hit on the screen as the drag begins.
play::TWhere OnRowWorker() {
    return [](int* x, int* y) { OnCharacter(g_rowSlot)(x, y); };
}

// Each row as steps: a worker hired and set down beside its target, then carried onto it.
std::vector<TPlayStep> OrderRowSteps(const TOrderRow& row, int32_t id) {
    std::vector<TPlayStep> steps;
    const TOrderRow* r = &row;
    // A storyline message the last row brought (a surveyor's find) is closed with its Ok first.
    TPlayStep closeMessage = {"any message is closed", play::Idle(1), play::InState(StateGame), 30, nullptr};
    closeMessage.make = [] {
        return g_application.GetState() == StateMessageBox ? play::ClickAt(kMessageOkX, kMessageOkY) : play::Idle(1);
    };
    steps.push_back(closeMessage);
    steps.push_back({row.name, play::Idle(1), play::AfterFrames(2), 3, [r, id] {
                         const TOrderRow& row = *r;
                         g_rowSlot = Hire(id, row.skill);
                         ASSERT_NE(g_rowSlot, kNone) << row.name;
                         ASSERT_TRUE(row.choose(*TCharacters::Get(g_rowSlot))) << row.name;
                         Stage(g_rowSlot);
                     }});
    // What the change to the target brings (a find made known has the storyline speak) comes and
    // is closed before the drag.
    steps.push_back({"the camp reacts", play::Idle(1), play::AfterFrames(15), 16, nullptr});
    steps.push_back(closeMessage);
    // The step's name stays for the play's report.
    static std::list<std::string> names;
    names.push_back(std::string("dropped on it: ") + row.name);
    steps.push_back({names.back().c_str(),
                     play::Idle(3) + play::DragBetween(OnRowWorker(), CarryOntoTarget()),
                     [p = r](const play::TPlay&) { return TCharacters::Get(g_rowSlot)->GetState() == p->state; }, 3000,
                     [p = r] {
                         const TOrderRow& r = *p;
                         if (r.state == kStateSleeping) {
                             EXPECT_EQ(TSelection::GetSelected(), kNone) << r.name << ": a sleeper is no selection";
                             return;
                         }
                         EXPECT_EQ(TSelection::GetSelected(), g_rowSlot) << r.name;
                         EXPECT_EQ(TCharPanel::GetStatusTextId(), r.statusText) << r.name;
                     }});
    return steps;
}

TEST(CampOrdersPlayTest, EachKindOfTargetGivesItsBehaviour) {
    play::WriteOneProfile();
    play::TPlay game("camp-order-targets");
    std::vector<TPlayStep> steps = {
        kToTheMenu,
        kNewGame,
    };
    int32_t id = 5;  // a figure of its own for each row's worker
    for (const TOrderRow& row : kOrderRows)
        for (TPlayStep& step : OrderRowSteps(row, id++)) steps.push_back(std::move(step));
    steps.push_back(kClose);
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

// Hover, press, a first move, then the button held at `to` (no release).
play::TInputs CarryTo(play::TWhere from, play::TWhere to) {
    play::TInputs frames = play::DragBetween(std::move(from), to);
    frames.resize(5);
    return frames;
}

// The pointer resting on the map point chosen last.
play::TWhere OnTarget() {
    return [](int* x, int* y) {
        *x = g_targetX - TCamera::GetX();
        *y = g_targetY - TCamera::GetY();
    };
}

play::TInputs RestOn(const play::TWhere& where, int frames) {
    play::TInputs out(static_cast<size_t>(frames));
    for (play::TFrameInput& f : out) f.where = where;
    return out;
}

void OfferNotice(int32_t k) {
    TNotices::Offer(kNoticeNothing, 0, 1, 0, kNone, TLocalization::GetGlyphs(104 + k), k);
}

TEST(CampOrdersPlayTest, ThePanelsAsAPlayerSeesThem) {
    play::WriteOneProfile();
    play::TPlay game("camp-panels");
    static int32_t site = kNone;
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"the HUD at a new game", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20,
         [] { EXPECT_EQ(THud::IsShown(), 1); }},
        {"a crew of two surveyors and an excavator, a first notice", play::Idle(1), play::AfterFrames(130), 132,
         [] {
             HireCrew();
             TCharacterSpec spec;
             spec.id = 2;
             spec.startNode = 82;
             spec.firstSkillType = kSkillSurveying;
             spec.firstSkillLevel = 3;
             spec.secondSkillType = kSkillExcavation;
             spec.secondSkillLevel = 1;
             spec.hired = 1;
             TCharacters::Create(spec);
             OfferNotice(0);
         }},
        {"a second notice", play::Idle(1), play::AfterFrames(130), 132, [] { OfferNotice(1); }},
        {"a third notice", play::Idle(1), play::AfterFrames(130), 132, [] { OfferNotice(2); }},
        {"four notices in the log", play::Idle(1), play::AfterFrames(130), 132,
         [] {
             OfferNotice(3);
         }},
        {"the surveyors' list unfolds under the pointer", play::MoveTo(93, 50) + play::Idle(), play::AfterFrames(30), 32,
         [] {
             EXPECT_EQ(TNotices::Count(), 4);
             EXPECT_EQ(TStaffPanel::GetGroup(0)->count, 2);
             EXPECT_EQ(TStaffPanel::GetGroup(0)->currentY, TStaffPanel::GetGroup(0)->openY);
             // The next carry: beside a dig site the camp knows.
             site = FirstDigSite(0);
             ASSERT_NE(site, kNone);
             TMapObjects::Get(site)->As<TDigSite>()->discovered = 1;
             const TPackedPosition p = TMapObjects::Get(site)->GetPosition(nullptr);
             ASSERT_TRUE(FindTarget(TMapObjectViews::HitTest, site, p.x, p.y));
             Stage(2);
         }},
        {"a carry over a known dig site shows both markers", play::MoveTo(500, 400) + play::Idle(3) +
                                                                 CarryTo(OnCharacter(2), CarryOntoTarget()),
         play::AfterFrames(1), 2,
         [] {
             EXPECT_EQ(TSelection::IsPicking(), 1);
             EXPECT_EQ(TAvatars::GetSurveyMarker().shown, 1);
             EXPECT_EQ(TAvatars::GetTargetMarker().shown, 1);
         }},
        {"dropped, the panel is open", RestOn(CarryOntoTarget(), 1) + play::Idle(), play::AfterFrames(25), 27,
         [] {
             EXPECT_EQ(TSelection::IsPicking(), 0);
             EXPECT_EQ(TCharPanel::IsOpen(), 1);
             // The food store, rested on for a card.
             const TPackedPosition p = TBuildings::Get(1)->GetPosition();
             ASSERT_TRUE(FindTarget(TBuildingViews::HitTest, 1, p.x + 150, p.y + 100));
             TCamera::SetX(g_targetX - 400);
             TCamera::SetY(g_targetY - 250);
         }},
        {"a hover card over the food store", RestOn(OnTarget(), 12), play::AfterFrames(1), 2,
         [] {
             EXPECT_EQ(TInfoPopup::GetKind(), kInfoBuilding);
             EXPECT_EQ(TInfoPopup::GetTarget(), 1);
             // A puzzle building with its pieces all found: ready for its puzzle.
             TBuilding* b = TBuildings::Get(4);
             b->As<TPuzzleBuilding>()->SetPendingState(kPuzzleRestored);
             b->SwitchState();
             const TPuzzleBuildingLook look = LookAtPuzzleBuilding(b);
             for (int32_t i = 0; i < look.itemCount; ++i) TItems::Get(look.items[i])->locationKind = kItemStored;
             int32_t x = 0, y = 0;
             ASSERT_TRUE(GetBuildingOverlayAnchor(4, &x, &y));
             TCamera::SetX(x - 500);
             TCamera::SetY(y - 300);
             TSelection::SetSelected(kNone);
         }},
        {"a Puzzle button on the ready puzzle building", play::MoveTo(20, 400) + play::Idle(), play::AfterFrames(20), 22,
         [] {
             EXPECT_TRUE(TWorldOverlays::HasButton(4));
             // The storyline opens the journal and the camp map to the player.
             THud::SetJournalButtonEnabled(1);
             THud::SetMapButtonEnabled(1);
         }},
        {"the journal button opens the journal", ClickOn(OnHudButton(kHudJournal)), play::InState(StateJournal), 10,
         [] { g_application.SetNextState(StateGame); }},
        {"back in the camp", play::Idle(), play::InState(StateGame), 10, nullptr},
        {"the map button opens the camp map", ClickOn(OnHudButton(kHudMap)), play::InState(StateMap), 10, nullptr},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

}  // namespace
