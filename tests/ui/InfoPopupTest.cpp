// The information card: the wait before it opens at either speed, what it opens on and what
// closes it, where it stands on the screen, and the puzzle building's card.
#include <gtest/gtest.h>

#include <string>

#include "core/ProcessFlags.h"
#include "engine/Cursors.h"
#include "engine/RenderList.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/InfoPopup.h"
#include "ui/TipBalloon.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/WorldOverlays.h"

namespace {

using campui::CampUiTest;

constexpr int32_t kFreeTable = 2;  // map-object slot: an analyzing table no tent owns
constexpr int32_t kPuzzleSlot = 4;         // a puzzle building of four pieces

class InfoPopupTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        SetFastSpeed(0);
        campui::ResetCameraAndSelection();
        TAvatars::Init();
        TMapObjectViews::Init();
        TBuildingViews::Init();
        TMapObjectViews::Update();
        TBuildingViews::Update();
        THud::Init();
        TCharPanel::Init();
        TInfoPopup::Init();
        TInfoPopup::SetInside(1);
    }
    void TearDown() override {
        SetFastSpeed(0);
        TInfoPopup::Release();
        TBuildingViews::Clear();
        TMapObjectViews::Clear();
        TAvatars::Clear();
        CampUiTest::TearDown();
    }
    // A map point on the view `wanted` near (cx, cy); a map object's with no building over it.
    static bool FindPoint(int32_t (*hit)(int32_t, int32_t), int32_t wanted, int32_t cx, int32_t cy, int32_t* x, int32_t* y) {
        for (int32_t dy = -300; dy <= 300; dy += 6)
            for (int32_t dx = -300; dx <= 300; dx += 6)
                if (hit(cx + dx, cy + dy) == wanted && (hit == TBuildingViews::HitTest || TBuildingViews::HitTest(cx + dx, cy + dy) == kNone)) {
                    *x = cx + dx;
                    *y = cy + dy;
                    return true;
                }
        return false;
    }
    // The camera near (wx - sx, wy - sy) and the pointer on (wx, wy) (the camera stays on the map).
    static void LookAt(int32_t wx, int32_t wy, int32_t sx, int32_t sy) {
        TCamera::SetX(wx - sx);
        TCamera::SetY(wy - sy);
        TCursors::SetMouseX(wx - TCamera::GetX());
        TCursors::SetMouseY(wy - TCamera::GetY());
    }
    static int32_t UpdatesUntilCard(int32_t budget) {
        for (int32_t n = 1; n <= budget; ++n) {
            TInfoPopup::Update(0, 0);
            if (TInfoPopup::GetTarget() != kNone) return n;
        }
        return 0;
    }
    void Draw() {
        list_.Clear();
        TInfoPopup::Draw(&list_);
    }
    TRenderList list_;
};

TEST_F(InfoPopupTest, ACardOpensAfterFiveFramesOnATableAndStaysWhileOnIt) {
    const TPackedPosition p = TMapObjects::Get(kFreeTable)->GetPosition(nullptr);
    int32_t wx = 0, wy = 0;
    ASSERT_TRUE(FindPoint(TMapObjectViews::HitTest, kFreeTable, p.x, p.y, &wx, &wy));
    LookAt(wx, wy, 400, 300);
    // The first update sees the pointer arrive, five count down, the seventh opens the card.
    EXPECT_EQ(UpdatesUntilCard(20), 7);
    EXPECT_EQ(TInfoPopup::GetKind(), kInfoMapObject);
    Draw();
    const int32_t sx = TCursors::GetMouseX(), sy = TCursors::GetMouseY();
    EXPECT_EQ(TInfoPopup::GetLayout().left, sx + 10);
    EXPECT_EQ(TInfoPopup::GetLayout().top, sy + 10);

    // Moving on the table keeps the card where it opened.
    int32_t nx = wx;
    for (int32_t d = 1; d < 40; ++d)
        if (TMapObjectViews::HitTest(wx + d, wy) == kFreeTable) nx = wx + d;
    ASSERT_NE(nx, wx);
    TCursors::SetMouseX(sx + (nx - wx));
    TInfoPopup::Update(0, 0);
    EXPECT_EQ(TInfoPopup::GetTarget(), kFreeTable);
    Draw();
    EXPECT_EQ(TInfoPopup::GetLayout().left, sx + 10);

    // Off the table, or with a button held, it goes.
    TCursors::SetMouseX(sx);
    TInfoPopup::Update(1, 0);
    EXPECT_EQ(TInfoPopup::GetTarget(), kFreeTable) << "held on the table: the card stays";
    TCamera::SetX(TCamera::GetX() + 600);
    TInfoPopup::Update(0, 0);
    EXPECT_EQ(TInfoPopup::GetTarget(), kNone);

    // At fast speed the wait is counted in half frames.
    SetFastSpeed(1);
    LookAt(wx, wy, 400, 300);
    EXPECT_EQ(UpdatesUntilCard(30), 12);
}

TEST_F(InfoPopupTest, BlockedDisabledAndSolvedBuildingsShowNoCard) {
    int32_t wx = 0, wy = 0;
    const TPackedPosition p = TBuildings::Get(1)->GetPosition();
    ASSERT_TRUE(FindPoint(TBuildingViews::HitTest, 1, p.x + 150, p.y + 100, &wx, &wy));
    struct Case {
        const char* name;
        int32_t blocked, enabled;
        bool card;
    };
    const Case kCases[] = {{"the food store", 0, 1, true}, {"blocked", 1, 1, false}, {"disabled", 0, 0, false}};

    for (const Case& c : kCases) {
        TInfoPopup::Init();
        TBuilding* store = TBuildings::Get(1);
        store->SetBlocked(c.blocked);
        store->SetEnabled(c.enabled);
        LookAt(wx, wy, 300, 200);
        UpdatesUntilCard(8);
        EXPECT_EQ(TInfoPopup::GetTarget() == 1, c.card) << c.name;
        store->SetBlocked(0);
        store->SetEnabled(1);
    }
    // The card names the store and counts its portions.
    TBuildings::Get(1)->As<TFoodStore>()->portions = 7;
    TInfoPopup::Init();
    LookAt(wx, wy, 300, 200);
    UpdatesUntilCard(8);
    Draw();
    EXPECT_GT(list_.GetCount(), 10);
    EXPECT_EQ(list_.GetEntry(0).animationId, kInfoCardAnimation);

    // A solved puzzle building: the card finds it, and draws nothing.
    TBuilding* puzzle = TBuildings::Get(kPuzzleSlot);
    puzzle->As<TPuzzleBuilding>()->SetPendingState(kPuzzleFinished);
    puzzle->SwitchState();
    const TPackedPosition q = puzzle->GetPosition();
    ASSERT_TRUE(FindPoint(TBuildingViews::HitTest, kPuzzleSlot, q.x + 200, q.y + 100, &wx, &wy));
    TInfoPopup::Init();
    LookAt(wx, wy, 300, 200);
    UpdatesUntilCard(8);
    Draw();
    EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(InfoPopupTest, ACardNearTheEdgesIsPushedBackOnTheScreen) {
    // The food store's card.
    const TPackedPosition p = TBuildings::Get(1)->GetPosition();
    int32_t wx = 0, wy = 0;
    ASSERT_TRUE(FindPoint(TBuildingViews::HitTest, 1, p.x + 150, p.y + 100, &wx, &wy));
    struct Case {
        const char* name;
        int32_t sx, sy;
        bool panelOpen;
        int32_t left, top;  // kNone: the computed one
    };
    const Case kCases[] = {
        {"near the bottom, panel hidden: above y 768", 300, 700, false, 310, 768 - 100 - 1},
        {"near the bottom, panel open: above its top", 300, 500, true, 310, 559 - 100 - 1},
        {"near the right edge", 1000, 300, false, 1023 - 300, 310},
    };
    for (const Case& c : kCases) {
        TSelection::SetSelected(c.panelOpen ? 0 : kNone);
        if (c.panelOpen) Stage(0, 0, 0, 1);
        TRenderList panel, world;
        for (int32_t i = 0; i < 20; ++i) TCharPanel::Draw(&panel, &world);
        TInfoPopup::Init();
        LookAt(wx, wy, c.sx, c.sy);
        ASSERT_GT(UpdatesUntilCard(8), 0) << c.name;
        Draw();
        EXPECT_EQ(TInfoPopup::GetLayout().left, c.left) << c.name;
        EXPECT_EQ(TInfoPopup::GetLayout().top, c.top) << c.name;
    }
}

TEST_F(InfoPopupTest, APuzzleBuildingsCardShowsItsPiecesAndTask) {
    TBuilding* b = TBuildings::Get(kPuzzleSlot);
    const TPuzzleBuildingLook look = LookAtPuzzleBuilding(b);
    ASSERT_EQ(look.itemCount, 4);
    for (int32_t i = 0; i < 3; ++i) TItems::Get(look.items[i + 1])->locationKind = kItemStored;
    const TPackedPosition q = b->GetPosition();
    int32_t wx = 0, wy = 0;
    ASSERT_TRUE(FindPoint(TBuildingViews::HitTest, kPuzzleSlot, q.x + 200, q.y + 100, &wx, &wy));
    LookAt(wx, wy, 200, 150);
    UpdatesUntilCard(8);
    Draw();
    const TInfoCardLayout& l = TInfoPopup::GetLayout();
    EXPECT_EQ(l.found, 3);
    EXPECT_EQ(l.total, 4);
    EXPECT_EQ(l.statusText, 473) << "pieces missing";
    EXPECT_EQ(l.task, kPuzzleTaskSurvey);
    EXPECT_EQ(l.needed, GetPuzzleTaskWorkersNeeded(b->GetId(), kPuzzleTaskSurvey));
    // The three found pieces in the first three slots, from the left.
    std::vector<int32_t> icons;
    for (int32_t i = 0; i < list_.GetCount(); ++i) {
        const TRenderEntry& e = list_.GetEntry(i);
        if (e.animationId >= 1900 && e.animationId <= 1939 && e.y == l.top + 70) icons.push_back(e.x - l.left);
    }
    EXPECT_EQ(icons, std::vector<int32_t>({10, 70, 130}));
    int32_t workers = 0;
    for (int32_t i = 0; i < list_.GetCount(); ++i) workers += list_.GetEntry(i).animationId == 1895 ? 1 : 0;
    EXPECT_EQ(workers, l.needed) << "no surveyor yet: every worker picture empty";

    // With every piece found and the work done it asks for the puzzle.
    TItems::Get(look.items[0])->locationKind = kItemStored;
    b->As<TPuzzleBuilding>()->SetPendingState(kPuzzleRestored);
    b->SwitchState();
    Draw();
    EXPECT_EQ(TInfoPopup::GetLayout().statusText, 474);
    EXPECT_EQ(TInfoPopup::GetLayout().percent, 100);
}

TEST_F(InfoPopupTest, TheIconsOfThePieces) {
    struct Case {
        int32_t item, icon;
    };
    const Case kCases[] = {{0, 1902}, {1, kNone}, {12, 1900}, {59, 1909}, {60, 1909}, {77, 1923}, {93, 1936},
                           {94, kNone}, {96, 1909}, {97, kNone}, {-1, kNone}};
    for (const Case& c : kCases) EXPECT_EQ(GetItemIconAnimation(c.item), c.icon) << "item " << c.item;
}

}  // namespace

namespace {

// The conversions of a format text in order ("%%" is none): "d" for a number, "s" for a text.
std::string Conversions(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; *p; ++p) {
        if (*p != u'%') continue;
        ++p;
        if (*p == u'%') continue;
        if (!*p) break;
        out += static_cast<char>(*p);
    }
    return out;
}

TEST_F(CampUiTest, TheCardAndTipTextsCarryTheirCallersConversions) {
    struct Case {
        int32_t text;
        const char* conversions;  // what the caller passes, in order
    };
    const Case kCases[] = {
        {434, "d"},  // sleeping tent: free beds
        {436, ""},   // cooking tent
        {438, "d"},  // brushing tent: queued finds
        {441, "d"},  // brushing table: its finds
        {443, "d"},  // analyzing tent: queued finds
        {450, "d"},  // analyzing table: its finds
        {452, "d"},  // food store: portions
        {454, "d"},  // fortune teller: fortunes
        {463, "s"},  // puzzle building: its name
        {464, "s"},  // the task line
        {465, "s"}, {466, "s"}, {467, "s"}, {468, "s"},  // a task with its percentage
        {471, "dd"},  // pieces found of all
        {472, "d"},   // the level needed
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Conversions(TLocalization::GetWideText(c.text)), c.conversions) << "text " << c.text;
    // A tip names at most the dog, up to three times.
    for (int32_t tip = 0; tip < kTipCount; ++tip) {
        const std::string used = Conversions(TLocalization::GetWideText(GetTipTextId(tip)));
        EXPECT_LE(used.size(), 3u) << "tip " << tip;
        EXPECT_EQ(used.find_first_not_of('s'), std::string::npos) << "tip " << tip;
    }
}

}  // namespace
