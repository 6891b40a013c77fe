// The game state's input frame: a click on a panel never reaches the camp, the hover card waits
// while a world button holds the mouse, a fade blocks from its first frame to the first after it
// and ends a carry, the title card's skip keys, the edge-scroll codes and when they run, and
// Escape.
#include "screens/GameViewInput.h"

#include <gtest/gtest.h>

#include "script/ScreenFade.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/InfoPopup.h"
#include "ui/ItemViews.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/WalkerAvatars.h"
#include "ui/WorldOverlays.h"

namespace {

using screens_test::ScreenTest;

class GameViewInputTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TWorld::NewGame();
        campui::ResetCameraAndSelection(campui::kCampMapWidth - 1024, campui::kCampMapHeight - 768);
        TCamera::SetX(600);
        TCamera::SetY(600);
        TScreenFade::Init();
        TCharacter* c = TCharacters::Get(0);
        c->Init(0);
        c->id = 1;
        c->hired = 1;
        c->SetFirstSkill(0, 3);
        c->machine.state = 1;
        c->position = TFloatPoint(1000.0f, 1000.0f);
        c->lookAt = c->position;
        TCharacters::SetCount(1);
        character_ = c;
        TAvatars::Init();
        TMapObjectViews::Init();
        TBuildingViews::Init();
        TItemViews::Init();
        TWalkerAvatars::Init();
        THud::Init();
        TCharPanel::Init();
        TInfoPopup::Init();
        TWorldOverlays::Init();
        UpdateViews();
        g_application.SetNextState(StateGame);
        g_application.SwitchState();
    }
    void TearDown() override {
        TWorldOverlays::Release();
        TInfoPopup::Release();
        TCharPanel::Release();
        THud::Release();
        TWalkerAvatars::Clear();
        TItemViews::Clear();
        TBuildingViews::Clear();
        TMapObjectViews::Clear();
        TAvatars::Clear();
        TScreenFade::Release();
        TCamera::EndDrag();
        TSelection::Reset();
        TWorld::Clear();
        ScreenTest::TearDown();
    }
    static void UpdateViews() {
        TAvatars::Update();
        TMapObjectViews::Update();
        TBuildingViews::Update();
        TItemViews::Update();
        TWalkerAvatars::Update();
    }
    // One input frame with the pointer at (x, y), the buttons and a key as given.
    void Frame(int32_t x, int32_t y, bool left = false, bool right = false, int key = 0) {
        Pointer(x, y, left);
        HeadlessInput().buttons[1] = right ? 0x80 : 0;
        if (key) HeadlessInput().keys[key] = 0x80;
        GameViewInputFrame(&g_application);
    }
    // A key pressed in one frame and released in the next, the pointer held still.
    void KeyFrames(int key) {
        Frame(pointerX, pointerY, false, false, key);
        Frame(pointerX, pointerY);
    }
    // Where the character is hit on the screen.
    bool CharacterOnScreen(int32_t* x, int32_t* y) {
        for (int32_t dy = -40; dy <= 0; ++dy)
            for (int32_t dx = -10; dx <= 10; ++dx)
                if (TAvatars::HitTest(1000 + dx, 1000 + dy) == 0) {
                    *x = 1000 + dx - TCamera::GetX();
                    *y = 1000 + dy - TCamera::GetY();
                    return true;
                }
        return false;
    }
    // Presses on the character and moves with the button held: it is carried.
    void PickUp() {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(CharacterOnScreen(&x, &y));
        Frame(x, y);
        Frame(x, y, true);
        Frame(x + 6, y + 4, true);
        ASSERT_EQ(TSelection::IsPicking(), 1);
    }
    // The fade shows the title card to observers (the step after it was entered).
    static void ShowCard() {
        TFadeParams p = {};
        p.startMode = 0;
        p.resume = 0;
        TScreenFade::Start(p);
        TScreenFade::Step();
        ASSERT_EQ(TScreenFade::GetState(), kFadeCard);
    }
    TCharacter* character_ = nullptr;
};

TEST_F(GameViewInputTest, APanelClickNeverReachesTheCamp) {
    // A HUD point over which the character stands in the camp.
    int32_t hx = kNone, hy = kNone;
    for (int32_t y = 767; y > 600 && hx == kNone; --y)
        for (int32_t x = 0; x < 300; ++x)
            if (THud::HitTest(x, y)) {
                hx = x;
                hy = y;
                break;
            }
    ASSERT_NE(hx, kNone);
    for (int32_t d = 0; d < 60 && TAvatars::HitTest(hx + TCamera::GetX(), hy + TCamera::GetY()) != 0; ++d) {
        character_->position = TFloatPoint(static_cast<float>(hx + TCamera::GetX()), static_cast<float>(hy + TCamera::GetY() + d));
        character_->lookAt = character_->position;
        TAvatars::Update();
    }
    ASSERT_EQ(TAvatars::HitTest(hx + TCamera::GetX(), hy + TCamera::GetY()), 0);
    Frame(hx, hy);
    Frame(hx, hy, true);
    Frame(hx, hy);
    EXPECT_EQ(TSelection::GetSelected(), kNone) << "the HUD took the press";
    EXPECT_EQ(TCamera::IsDragging(), 0);
    // The same press while nothing covers the character selects it.
    character_->position = TFloatPoint(1000.0f, 1000.0f);
    character_->lookAt = character_->position;
    TAvatars::Update();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(CharacterOnScreen(&x, &y));
    Frame(x, y);
    Frame(x, y, true);
    EXPECT_EQ(TSelection::GetSelected(), 0);
    // A right press over a HUD button keeps the selection, elsewhere it ends it.
    int32_t bx = kNone, by = kNone;
    for (int32_t py = 0; py < 768 && bx == kNone; py += 2)
        for (int32_t px = 0; px < 1024; px += 2)
            if (THud::GetButton(kHudMenu)->HitTestPoint(px, py)) {
                bx = px;
                by = py;
                break;
            }
    ASSERT_NE(bx, kNone);
    Frame(x, y);
    Frame(bx, by);
    Frame(bx, by, false, true);
    EXPECT_EQ(TSelection::GetSelected(), 0);
    Frame(x, y);
    Frame(x, y, false, true);
    EXPECT_EQ(TSelection::GetSelected(), kNone);
}

TEST_F(GameViewInputTest, TheHoverCardWaitsWhileAWorldButtonHoldsTheMouse) {
    // A building under the pointer, first bare, then with a world button over it.
    const int32_t slot = 1;  // the food store
    const TPackedPosition at = TBuildings::Get(slot)->GetPosition();
    int32_t wx = kNone, wy = kNone;
    for (int32_t dy = -300; dy <= 300 && wx == kNone; dy += 6)
        for (int32_t dx = -300; dx <= 300; dx += 6)
            if (TBuildingViews::HitTest(at.x + 150 + dx, at.y + 100 + dy) == slot) {
                wx = at.x + 150 + dx;
                wy = at.y + 100 + dy;
                break;
            }
    ASSERT_NE(wx, kNone);
    TCamera::SetX(wx - 500);
    TCamera::SetY(wy - 300);
    const int32_t sx = wx - TCamera::GetX(), sy = wy - TCamera::GetY();
    for (int i = 0; i < 12; ++i) Frame(sx, sy);
    EXPECT_EQ(TInfoPopup::GetKind(), kInfoBuilding);
    EXPECT_EQ(TInfoPopup::GetTarget(), slot) << "unconsumed: the card opens";

    TInfoPopup::Init();
    TWorldOverlays::AddButton(slot, wx, wy);
    int32_t bx = kNone, by = kNone;
    for (int32_t dy = -100; dy <= 100 && bx == kNone; dy += 2)
        for (int32_t dx = -150; dx <= 150; dx += 2)
            if (TWorldOverlays::GetButton(0)->HitTestPoint(wx + dx, wy + dy) && TBuildingViews::HitTest(wx + dx, wy + dy) == slot) {
                bx = wx + dx - TCamera::GetX();
                by = wy + dy - TCamera::GetY();
                break;
            }
    ASSERT_NE(bx, kNone) << "a point of the button over the building";
    for (int i = 0; i < 12; ++i) Frame(bx, by);
    EXPECT_EQ(TInfoPopup::GetTarget(), kNone) << "the button took the mouse";
}

TEST_F(GameViewInputTest, AFadeBlocksFromItsFirstFrameToTheFirstAfterItAndEndsTheCarry) {
    PickUp();
    ShowCard();
    Frame(pointerX + 3, pointerY + 3, true);
    EXPECT_EQ(TSelection::IsPicking(), 0) << "the carry ends";
    EXPECT_EQ(character_->IsOrderPending(), 0);
    EXPECT_EQ(character_->GetTargetMapObject(), kNone);
    EXPECT_EQ(TMapInput::IsBlocked(), 1);
    EXPECT_EQ(InputLayerFlags().hudBlocked, 1);
    EXPECT_EQ(InputLayerFlags().charPanelBlocked, 1);
    EXPECT_EQ(InputLayerFlags().lastFadeState, kFadeCard);
    // Blocked: a press on the character does nothing.
    TSelection::SetSelected(kNone);
    int32_t x = 0, y = 0;
    TAvatars::Update();
    ASSERT_TRUE(CharacterOnScreen(&x, &y));
    Frame(x, y);
    Frame(x, y, true);
    EXPECT_EQ(TSelection::GetSelected(), kNone);
    // The first frame that sees the fade ended lets everything go again.
    TScreenFade::Finish();
    ASSERT_EQ(TScreenFade::GetState(), kFadeIdle);
    Frame(x, y);
    EXPECT_EQ(TMapInput::IsBlocked(), 0);
    EXPECT_EQ(InputLayerFlags().hudBlocked, 0);
    EXPECT_EQ(InputLayerFlags().charPanelBlocked, 0);
    EXPECT_EQ(InputLayerFlags().lastFadeState, kFadeIdle);
    Frame(x, y, true);
    EXPECT_EQ(TSelection::GetSelected(), 0);
}

TEST_F(GameViewInputTest, TheSkipKeysOnlyDuringTheTitleCard) {
    struct Case {
        const char* name;
        bool card;  // the card shows; otherwise the fade darkens
        int key;
        bool left, right;
        bool skip;
    };
    const Case kCases[] = {
        {"Space on the card", true, kKeySpace, false, false, true},
        {"Enter on the card", true, kKeyEnter, false, false, true},
        {"a left press on the card", true, 0, true, false, true},
        {"a right press on the card", true, 0, false, true, true},
        {"another key on the card", true, kKeyLeft, false, false, false},
        {"Space while darkening", false, kKeySpace, false, false, false},
        {"a press while darkening", false, 0, true, false, false},
    };
    for (const Case& c : kCases) {
        TScreenFade::Init();
        ResetInputLayerFlags();
        if (c.card) {
            ShowCard();
        } else {
            TFadeParams p = {};
            p.startMode = 1;
            p.darken = 100;
            TScreenFade::Start(p);
            TScreenFade::Step();
            ASSERT_EQ(TScreenFade::GetState(), kFadeDarken) << c.name;
        }
        Frame(400, 400);
        Frame(400, 400, c.left, c.right, c.key);
        Frame(400, 400);  // the key's release
        EXPECT_EQ(TScreenFade::IsSkipRequested(), c.skip ? 1 : 0) << c.name;
    }
}

TEST_F(GameViewInputTest, EdgeScrollCodesAndWhenTheyRun) {
    struct Code {
        const char* name;
        int32_t x, y, carrying, code;
    };
    const Code kCodes[] = {
        {"top edge", 500, 0, 0, 0},          {"bottom edge", 500, 767, 0, 1},
        {"left edge", 0, 400, 0, 2},         {"right edge", 1023, 400, 0, 3},
        {"top right", 1023, 0, 0, 4},        {"top left", 0, 0, 0, 5},
        {"bottom right", 1023, 767, 0, 6},   {"bottom left", 0, 767, 0, 7},
        {"one pixel in", 1, 1, 0, kNone},    {"carrying: 109 is the top band", 500, 109, 1, 0},
        {"carrying: 110 is not", 500, 110, 1, kNone}, {"carrying: bottom band 668", 500, 668, 1, 1},
        {"carrying: left 29", 29, 400, 1, 2}, {"carrying: right 994", 994, 400, 1, 3},
        {"carrying: top-left corner", 10, 50, 1, 5}, {"carrying: bottom-right corner", 1000, 700, 1, 6},
    };
    for (const Code& c : kCodes) EXPECT_EQ(EdgeScrollCode(c.x, c.y, c.carrying), c.code) << c.name;

    // Windowed: the edge scrolls only while a character is carried.
    TCamera::SetScrollDirection(kNone);
    Frame(500, 0);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone) << "windowed, no carry";
    PickUp();
    Frame(500, 50, true);
    EXPECT_EQ(TCamera::GetScrollDirection(), 0) << "windowed, carrying";
    Frame(500, 400, true);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone);
    Frame(500, 400);  // the drop
    EXPECT_EQ(TSelection::IsPicking(), 0);

    // Full screen: the one-pixel frame, but not during a fade.
    TVideo::SetDisplayMode(GetMainWindowRef(), kVideoFullScreen);
    ASSERT_EQ(TVideo::GetMode(), kVideoFullScreen);
    Frame(0, 767);
    EXPECT_EQ(TCamera::GetScrollDirection(), 7) << "full screen";
    Frame(500, 400);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone);
    ShowCard();
    Frame(0, 767);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone) << "a fade keeps the direction as it was";
}

TEST_F(GameViewInputTest, EscapeOpensTheMenuAlsoDuringAFade) {
    for (bool fade : {false, true}) {
        if (fade) ShowCard();
        g_application.SetNextState(StateGame);
        Frame(400, 400);
        KeyFrames(kKeyEscape);
        EXPECT_EQ(g_application.GetNextState(), StateInGameMenu) << (fade ? "fading" : "calm");
    }
}

}  // namespace
