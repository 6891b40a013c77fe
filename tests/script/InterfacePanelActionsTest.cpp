// The interface actions that drive the camp's panels on the real camp: the camp view's mouse, the
// tip balloon and its waits and conditions, the markers, the HUD's switches, the highlights, the
// notices and the fortune pop-up. Each case is a small script stepped once (or run by the camp
// screen's frames for the waits), then checked on the module it drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptRegisters.h"
#include "tests/script/CampScriptFixture.h"
#include "ui/FortunePopup.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/MapInput.h"
#include "ui/Markers.h"
#include "ui/Notices.h"
#include "ui/TipBalloon.h"

namespace {

using script_test::CampScriptTest;
using script_test::Occurrences;
using script_test::TActions;

constexpr int32_t N = kNone;

class InterfacePanelActions : public CampScriptTest {
protected:
    // The script stepped once, outside any frame: every action that finishes at once is done.
    // The registers go on from the script before, as they do between the storyline's scripts
    // (building a test's store resets them).
    void RunOnce(const TActions& actions) {
        int32_t registers[kScriptRegisterCount];
        for (int32_t r = 0; r < kScriptRegisterCount; ++r) registers[r] = TScriptRegisters::Get(r);
        Run(actions);
        for (int32_t r = 0; r < kScriptRegisterCount; ++r) TScriptRegisters::Set(r, registers[r]);
        TScriptStore::RunAll(0, &g_application);
    }
    static int32_t Condition(int32_t opcode, std::vector<int32_t> values) {
        return kScriptConditions[opcode].test(0, &g_application, values.data());
    }
    static int32_t MarkerRefs(int32_t kind, int32_t key, int32_t tag) {
        for (int32_t i = 0; i < TMarkers::Count(); ++i) {
            const TMarker* m = TMarkers::Get(i);
            if (m->kind == kind && m->key == key && m->tag == tag) return m->references;
        }
        return 0;
    }
    static std::string Log() { return test::ReadFile(GetLogPath()); }
};

// 1 blocks the camp view's mouse, any other value unblocks it.
TEST_F(InterfacePanelActions, MapInputIsBlockedOnlyByFlagOne) {
    struct Case {
        const char* name;
        int32_t before;
        int32_t flag;
        int32_t blocked;
    };
    const Case kCases[] = {
        {"1 blocks", 0, 1, 1},     {"1 on a blocked view", 1, 1, 1}, {"0 unblocks", 1, 0, 0},
        {"2 unblocks", 1, 2, 0},   {"-1 unblocks", 1, -1, 0},        {"0 on an open view", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        TMapInput::SetBlocked(c.before);
        RunOnce({{kActionBlockMapInput, {c.flag}}});
        EXPECT_EQ(Finished(), 1) << c.name;
        EXPECT_EQ(TMapInput::IsBlocked(), c.blocked) << c.name;
    }
    TMapInput::Unblock();
}

// A tip at the default place and one at an anchored point; hiding marks it seen, which the
// conditions read; the wait is done only once no tip is shown.
TEST_F(InterfacePanelActions, TipsShowHideAndAreWaitedFor) {
    TTipBalloon::Init();
    EXPECT_EQ(Condition(kCondNoTipShown, {}), 1);
    EXPECT_EQ(Condition(kCondTipSeen, {5}), 0);

    RunOnce({{kActionShowTip, {5, 0, 1, 0, PackInt16Pair(400, 300), 0, 0}}});
    EXPECT_EQ(TTipBalloon::IsShown(), 1);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 5);
    EXPECT_EQ(TTipBalloon::GetScreen(), 0);
    EXPECT_EQ(TTipBalloon::IsAnchored(), 0);
    EXPECT_EQ(Condition(kCondNoTipShown, {}), 0);
    EXPECT_EQ(Condition(kCondTipSeen, {5}), 1) << "the current tip counts as seen";
    EXPECT_EQ(Condition(kCondTipSeen, {6}), 0);

    // At a point on the camp map, anchored: tip 5 is replaced and so marked shown before.
    RunOnce({{kActionShowTip, {6, 2, 0, 1, PackInt16Pair(1200, 900), 1, 1}}});
    EXPECT_EQ(TTipBalloon::GetCurrent(), 6);
    EXPECT_EQ(TTipBalloon::GetScreen(), 2);
    EXPECT_EQ(TTipBalloon::IsAnchored(), 1);
    EXPECT_EQ(TTipBalloon::WasShown(5), 1);

    RunOnce({{kActionHideTip, {}}});
    EXPECT_EQ(TTipBalloon::IsShown(), 0);
    EXPECT_EQ(TTipBalloon::WasShown(6), 1);
    EXPECT_EQ(Condition(kCondTipSeen, {6}), 1);
    EXPECT_EQ(Condition(kCondNoTipShown, {}), 1);
    for (int32_t outside : {-1, 74, N}) EXPECT_EQ(Condition(kCondTipSeen, {outside}), 0) << outside;

    // The wait goes on while a tip stands, frame after frame, and is done in the frame after it
    // has gone.
    Run({{kActionShowTip, {7, 0, 1, 0, 0, 0, 0}}, {kActionWaitTipClosed, {}}});
    Step(5);
    EXPECT_EQ(Finished(), 0);
    EXPECT_EQ(Current(), 1);
    TTipBalloon::Hide();
    Step(2);
    EXPECT_EQ(Finished(), 1);
}

// Each pair over a character found by a test keeps its slot in its own register under its own
// tag: the unmarking removes what its marking added and leaves the register at none.
TEST_F(InterfacePanelActions, TestedMarkerPairsKeepTheirSlotInTheirRegister) {
    TCharacter* a = Make(3, 86);
    TCharacter* b = Make(4, 87);
    ASSERT_TRUE(a && b);
    const int32_t slotB = TCharacters::IndexOfId(4);
    b->SetHunger(kMeterFull);
    b->SetEnergy(0);
    struct Case {
        const char* name;
        int32_t mark, unmark, reg, tag;
        int32_t key;  // the slot marked
    };
    const Case kCases[] = {
        {"53/54 hungry", kActionMarkHungry, kActionUnmarkHungry, kRegHungry, 0, slotB},
        {"57/58 exhausted", kActionMarkExhausted, kActionUnmarkExhausted, kRegExhausted, 3, slotB},
        {"59/60 test nobody passes", kActionMarkByTestE, kActionUnmarkByTestE, kRegTestE, 1, N},
        {"55/56 tired, nobody", kActionMarkTired, kActionUnmarkTired, kRegTired, 2, N},
        {"143/144 in relation, nobody", kActionMarkInRelation, kActionClearInRelationMark, kRegInRelation, 5, N},
    };
    for (const Case& c : kCases) {
        TScriptRegisters::Set(c.reg, N);
        RunOnce({{c.mark, {}}});
        EXPECT_EQ(TScriptRegisters::Get(c.reg), c.key) << c.name;
        EXPECT_EQ(MarkerRefs(kMarkCharacter, c.key, c.tag), 1) << c.name;
        RunOnce({{c.unmark, {}}});
        EXPECT_EQ(MarkerRefs(kMarkCharacter, c.key, c.tag), 0) << c.name;
        EXPECT_EQ(TScriptRegisters::Get(c.reg), N) << c.name;
    }
    EXPECT_EQ(TMarkers::Count(), 0);

    // Nobody hungry any more: 53 keeps the slot its register holds; 143 sets none.
    b->SetHunger(0);
    TScriptRegisters::Set(kRegHungry, slotB);
    TScriptRegisters::Set(kRegInRelation, slotB);
    RunOnce({{kActionMarkHungry, {}}, {kActionMarkInRelation, {}}});
    EXPECT_EQ(TScriptRegisters::Get(kRegHungry), slotB);
    EXPECT_EQ(TScriptRegisters::Get(kRegInRelation), N);
    RunOnce({{kActionUnmarkHungry, {}}, {kActionClearInRelationMark, {}}});
    EXPECT_EQ(TMarkers::Count(), 0);

    // 143 twice raises the marker's count, 144 once lowers it by one.
    b->SetRelation(TCharacters::IndexOfId(3), kRelationThinkingOf);
    RunOnce({{kActionMarkInRelation, {}}, {kActionMarkInRelation, {}}});
    EXPECT_EQ(MarkerRefs(kMarkCharacter, slotB, 5), 2);
    RunOnce({{kActionClearInRelationMark, {}}});
    EXPECT_EQ(MarkerRefs(kMarkCharacter, slotB, 5), 1);
}

// The pairs by id mark the thing's slot or index under the record's tag; different tags stay
// apart; a point marker stands at its point.
TEST_F(InterfacePanelActions, MarkersByIdAndAtAPoint) {
    TCharacter* c = Make(3, 86);
    ASSERT_TRUE(c);
    MakeDog();
    const int32_t building = BuildingIdOfType(2), object = ObjectIdOfType(0);
    int32_t buildingSlot = N, objectSlot = N;
    TBuildings::FindById(building, &buildingSlot);
    TMapObjects::FindById(object, &objectSlot);
    struct Case {
        const char* name;
        int32_t mark, unmark, id, kind, key;
    };
    const Case kCases[] = {
        {"61/62 building", kActionMarkBuilding, kActionUnmarkBuilding, building, kMarkBuilding, buildingSlot},
        {"63/64 map object", kActionMarkMapObject, kActionUnmarkMapObject, object, kMarkMapObject, objectSlot},
        {"65/66 character", kActionMarkCharacter, kActionUnmarkCharacter, 3, kMarkCharacter, TCharacters::IndexOfId(3)},
        {"67/68 item", kActionMarkItem, kActionUnmarkItem, 12, kMarkItem, 12},
        {"69/70 walker", kActionMarkWalker, kActionUnmarkWalker, kDogId, kMarkWalker, TWalkers::IndexOfId(kDogId)},
    };
    for (const Case& k : kCases) {
        RunOnce({{k.mark, {k.id, 7}}, {k.mark, {k.id, 8}}});
        EXPECT_EQ(MarkerRefs(k.kind, k.key, 7), 1) << k.name;
        EXPECT_EQ(MarkerRefs(k.kind, k.key, 8), 1) << k.name;
        int32_t x = 0, y = 0;
        EXPECT_TRUE(TMarkers::GetPoint(*TMarkers::Get(0), &x, &y)) << k.name << ": it points at its thing";
        RunOnce({{k.unmark, {k.id, 7}}});
        EXPECT_EQ(MarkerRefs(k.kind, k.key, 7), 0) << k.name;
        EXPECT_EQ(MarkerRefs(k.kind, k.key, 8), 1) << k.name << ": another tag's marker stays";
        RunOnce({{k.unmark, {k.id, 8}}});
        EXPECT_EQ(TMarkers::Count(), 0) << k.name;
    }

    RunOnce({{kActionMarkerOp163, {PackInt16Pair(640, 1500), 3}}});
    ASSERT_EQ(TMarkers::Count(), 1);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(TMarkers::GetPoint(*TMarkers::Get(0), &x, &y));
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 1500);
    RunOnce({{kActionMarkerOp164, {PackInt16Pair(640, 1500), 3}}});
    EXPECT_EQ(TMarkers::Count(), 0);

    // The flower bed the storyline found, by register 10.
    TScriptRegisters::Set(kRegFlowerBed, objectSlot);
    RunOnce({{kActionMarkRemembered2, {}}});
    EXPECT_EQ(MarkerRefs(kMarkMapObject, objectSlot, 29), 1);
    RunOnce({{kActionUnmarkRemembered2, {}}});
    EXPECT_EQ(TMarkers::Count(), 0);
}

// As the player sees them: a tip centred at a point of the camp, then markers on a character,
// two buildings (the cooking tent and the food store beside it) and a point, on the camp screen's
// own frames (written where QUORVEL_FRAME_DIR is set).
TEST_F(InterfacePanelActions, TipsAndMarkersShowOnTheCamp) {
    TCharacter* c = Make(3, 86, 1, N, false);
    ASSERT_TRUE(c);
    const TPackedPosition at = c->GetScreenPos();
    TCamera::PanTo(at.x, at.y, 5000.0f);
    for (int i = 0; i < 10 && TCamera::IsPanning(); ++i) TCamera::Update();
    Step(2);
    const int32_t x = TCamera::GetX() + 700, y = TCamera::GetY() + 300;
    RunOnce({{kActionShowTip, {5, 0, 0, 1, PackInt16Pair(x, y), 1, 1}}});
    Step(3);
    EXPECT_EQ(TTipBalloon::IsShown(), 1);
    EXPECT_EQ(TTipBalloon::IsAnchored(), 1);
    SaveFrame("tip_at_point");
    RunOnce({{kActionHideTip, {}}});

    TActions marks = {{kActionMarkCharacter, {3, 7}},
                      {kActionMarkerOp163, {PackInt16Pair(x, y), 3}},
                      {kActionMarkBuilding, {6, 7}},
                      {kActionMarkBuilding, {1, 7}}};
    RunOnce(marks);
    EXPECT_EQ(TMarkers::Count(), 4);
    Step(3);
    // The character's marker stands over its head, not off at its feet or its node.
    int32_t mx = 0, my = 0;
    ASSERT_TRUE(TMarkers::GetPoint(*TMarkers::Get(0), &mx, &my));
    EXPECT_NEAR(mx, c->GetScreenPos().x, 20);
    EXPECT_GT(my, c->GetScreenPos().y - 200);
    EXPECT_LT(my, c->GetScreenPos().y - 60);
    SaveFrame("markers");
}

// The HUD's buttons and featured collection, the highlights, the fortune pop-up's hold.
TEST_F(InterfacePanelActions, PanelSwitchesHighlightsAndTheFortuneHold) {
    RunOnce({{kActionHudOp81, {0}}, {kActionHudOp87, {0}}});
    EXPECT_EQ(THud::GetButton(kHudJournal)->IsDisabled(), 1);
    EXPECT_EQ(THud::GetButton(kHudMap)->IsDisabled(), 1);
    RunOnce({{kActionHudOp81, {1}}, {kActionHudOp87, {1}}});
    EXPECT_EQ(THud::GetButton(kHudJournal)->IsDisabled(), 0);
    EXPECT_EQ(THud::GetButton(kHudMap)->IsDisabled(), 0);

    RunOnce({{kActionShowHighlight, {3}}, {kActionShowHighlight, {19}}});
    EXPECT_EQ(THighlights::IsOn(3), 1);
    EXPECT_EQ(THighlights::IsOn(19), 1);
    RunOnce({{kActionHideHighlight, {3}}});
    EXPECT_EQ(THighlights::IsOn(3), 0);
    EXPECT_EQ(THighlights::IsOn(19), 1);
    THighlights::Hide(19);

    RunOnce({{kActionSuppressFortunePopup, {1}}});
    EXPECT_EQ(TFortunePopup::IsSuppressed(), 1);
    RunOnce({{kActionSuppressFortunePopup, {0}}});
    EXPECT_EQ(TFortunePopup::IsSuppressed(), 0);

    // The collection-row wait goes on until the pointer has rested on a row.
    if (!THud::HasHoveredCollection()) {
        Run({{kActionWaitCollectionHover, {}}});
        Step(3);
        EXPECT_EQ(Finished(), 0);
    }
}

// A notice of a kind on screen holds the wait on that kind, and condition 62 sees it.
TEST_F(InterfacePanelActions, TheNoticeWaitEndsWhenItsKindHasGone) {
    TNotices::Reset();
    const int32_t text[] = {'H', 'i', 0};
    TNotices::Offer(kNoticeNothing, 17, 0, 1, N, text, kNoNoticeIcon);
    for (int i = 0; i < 200 && TNotices::Count() == 0; ++i) TNotices::Update();
    ASSERT_EQ(TNotices::Count(), 1);
    EXPECT_EQ(Condition(kCondNoticeShown, {17}), 1);
    EXPECT_EQ(Condition(kCondNoticeShown, {18}), 0);

    Run({{kActionWaitNoticeGone, {18}}});
    TScriptStore::RunAll(0, &g_application);
    EXPECT_EQ(Finished(), 1) << "no notice of kind 18";
    Run({{kActionWaitNoticeGone, {17}}});
    for (int i = 0; i < 3; ++i) TScriptStore::RunAll(0, &g_application);
    EXPECT_EQ(Finished(), 0);
    TNotices::Expire(0);
    TNotices::Update();
    ASSERT_EQ(TNotices::Count(), 0);
    EXPECT_EQ(Condition(kCondNoticeShown, {17}), 0);
    TScriptStore::RunAll(0, &g_application);
    EXPECT_EQ(Finished(), 1);
}

// Ids that name nothing and values out of range: one log line each, nothing changes, the script
// goes on.
TEST_F(InterfacePanelActions, AbsentIdsAndValuesOutOfRangeChangeNothing) {
    Make(3, 86);
    struct Case {
        const char* name;
        script_test::TScriptAction action;
        const char* logged;
    };
    const Case kCases[] = {
        {"61 building 999", {kActionMarkBuilding, {999, 1}}, "no building with id 999"},
        {"64 map object 999", {kActionUnmarkMapObject, {999, 1}}, "no map object with id 999"},
        {"65 character 77", {kActionMarkCharacter, {77, 1}}, "no character with id 77"},
        {"67 item 97", {kActionMarkItem, {97, 1}}, "no item with id 97"},
        {"68 item -1", {kActionUnmarkItem, {-1, 1}}, "no item with id -1"},
        {"69 walker 55", {kActionMarkWalker, {55, 1}}, "no walker with id 55"},
        {"157 no flower bed", {kActionMarkRemembered2, {}}, "no flower bed was found"},
        {"158 no flower bed", {kActionUnmarkRemembered2, {}}, "no flower bed was found"},
        {"26 tip 74", {kActionShowTip, {74, 0, 1, 0, 0, 0, 0}}, "value 0 is 74, outside tip 0..73"},
        {"26 screen 3", {kActionShowTip, {1, 3, 1, 0, 0, 0, 0}}, "value 1 is 3, outside tip screen 0..2"},
        {"94 indicator 20", {kActionShowHighlight, {20}}, "value 0 is 20, outside highlight indicator 0..19"},
        {"95 indicator -1", {kActionHideHighlight, {-1}}, "value 0 is -1, outside highlight indicator 0..19"},
        {"106 kind 52", {kActionWaitNoticeGone, {52}}, "value 0 is 52, outside notice kind 0..51"},
        {"150 collection 13", {kActionHudOp150, {13}}, "value 0 is 13, outside collection 0..12 or none"},
    };
    TScriptRegisters::Set(kRegFlowerBed, N);
    TTipBalloon::Init();
    for (const Case& c : kCases) {
        OpenLog();
        const int32_t markers = TMarkers::Count();
        RunOnce({c.action, {kActionNoop119, {}}});
        EXPECT_EQ(Finished(), 1) << c.name;
        EXPECT_EQ(Current(), 1) << c.name << ": the script went on";
        EXPECT_EQ(TMarkers::Count(), markers) << c.name;
        EXPECT_EQ(TTipBalloon::IsShown(), 0) << c.name;
        for (int32_t i = 0; i < kHighlightCount; ++i) EXPECT_EQ(THighlights::IsOn(i), 0) << c.name;
        const std::string log = Log();
        EXPECT_EQ(Occurrences(log, c.logged), 1) << c.name << "\n" << log;
    }
}

}  // namespace
