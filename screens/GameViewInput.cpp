/*
 * Turns one poll of the devices into calls on the interface layers and the camp view, once per
 * frame. The frame function polls first, then updates the block flags in the shared
 * InputLayerFlags record, because the HUD and character panel steps choose their path by those
 * flags. The answers of the three layers are merged into one value that gates the info popup and
 * travels with the map event. The last fade state is kept between frames so that changes can be
 * detected.
 */
#include "screens/GameViewInput.h"

#include "app/Application.h"
#include "core/None.h"
#include "engine/Cursors.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "platform/KeyCodes.h"
#include "screens/InputStates.h"
#include "script/ScreenFade.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/InfoPopup.h"
#include "ui/MapInput.h"
#include "ui/Selection.h"
#include "ui/WorldOverlays.h"

namespace {
constexpr int32_t kTitleCardState = 3;

// From the first frame that sees a fade to the first that sees it ended, the camp view is
// blocked and the panels only answer their hit tests. During the title card a key or a press
// asks to skip it.
void UpdateFadeBlock() {
    TInputLayerFlags& flags = InputLayerFlags();
    const int32_t s = TScreenFade::GetState();
    // lastFadeState holds the state seen on the previous frame, so blocking and the button reset
    // happen once per fade; a change between two fade states leaves the flags alone.
    if (flags.lastFadeState == kNone && s != kNone) {
        TMapInput::Block();
        flags.charPanelBlocked = 1;
        flags.hudBlocked = 1;
        THud::ResetButtons();
    }
    if (flags.lastFadeState != kNone && s == kNone) {
        TMapInput::Unblock();
        flags.charPanelBlocked = 0;
        flags.hudBlocked = 0;
        flags.lastFadeState = s;
        return;
    }
    if (s == kTitleCardState) {
        const bool inside = TInput::IsInsideWindow() != 0;
        // The keys count wherever the pointer is, while a mouse press counts only inside the
        // window.
        if (TInput::WasKeyReleased(kKeySpace) || TInput::WasKeyReleased(kKeyEnter) ||
            (inside && (TInput::WasLeftPressed() || TInput::WasRightPressed())))
            TScreenFade::RequestSkip();
    }
    flags.lastFadeState = s;
}

int32_t HudLayer(const TMouseState& mouse) {
    if (InputLayerFlags().hudBlocked == 1) return THud::HitTest(mouse.x, mouse.y);
    return THud::HandleMouse(mouse);
}

int32_t CharPanelLayer(const TMouseState& mouse) {
    if (InputLayerFlags().charPanelBlocked == 1) return TCharPanel::HitTest(mouse.x, mouse.y);
    if (TSelection::GetSelected() != kNone && !TSelection::IsPicking()) {
        if (TInput::WasKeyReleased(kKeyLeft)) {
            TCharPanel::SelectPrevious();
        } else if (TInput::WasKeyReleased(kKeyRight)) {
            TCharPanel::SelectNext();
        }
    }
    return TCharPanel::HandleMouse(mouse);
}

int32_t WorldButtonsLayer(TMouseState mouse) {
    // The record is passed by value, so the shift from screen to world coordinates stays local: x
    // 200 with the camera at 300 becomes 500 here, and the map event still gets 200.
    mouse.x += TCamera::GetX();
    mouse.y += TCamera::GetY();
    mouse.prevX = 0;
    mouse.prevY = 0;
    return TWorldOverlays::HandleMouse(mouse);
}

void EdgeScroll(int32_t x, int32_t y) {
    const int32_t carrying = TSelection::IsPicking();
    const bool fullScreenCalm = TVideo::GetMode() == 0 && TScreenFade::GetState() == kNone;
    if (!fullScreenCalm && !carrying) return;
    TCamera::SetScrollDirection(EdgeScrollCode(x, y, carrying));
}
}  // namespace

int32_t EdgeScrollCode(int32_t x, int32_t y, int32_t carrying) {
    // On the 1024 by 768 screen a carry scrolls at x below 30 or from 994, and at y below 110 or
    // from 668.
    const int32_t left = carrying ? 30 : 1, right = carrying ? 30 : 1;
    const int32_t top = carrying ? 110 : 1, bottom = carrying ? 100 : 1;
    int32_t code = kNone;
    if (y < top) code = 0;
    if (y >= 768 - bottom) code = 1;
    if (x < left) code = 2;
    if (x >= 1024 - right) code = 3;
    // Corners come last to override the single edges: carrying at (10, 50) sets 0, then 2, and
    // ends as 5.
    if (y < top) {
        if (x < left) code = 5;
        if (x >= 1024 - right) code = 4;
    }
    if (y >= 768 - bottom) {
        if (x < left) code = 7;
        if (x >= 1024 - right) code = 6;
    }
    return code;
}

void GameViewInputEnter(TApplication* application) {
    ClearCharacterPickFlag();
    // A fade already running on arrival from the main menu is not seen as a new one, so it does
    // not block the view or panels.
    if (application->GetPrevState() == StateMainMenu) InputLayerFlags().lastFadeState = TScreenFade::GetState();
}

void GameViewInputFrame(TApplication* application) {
    PollInputDevices();
    UpdateFadeBlock();
    const int32_t x = TInput::GetMouseX(), y = TInput::GetMouseY();
    TCursors::SetMouseX(x);
    TCursors::SetMouseY(y);
    const int32_t inside = TInput::IsInsideWindow();

    TMouseState mouse = ReadMouseState(application);
    mouse.inside = inside;
    mouse.leftPressed = TInput::WasLeftPressed();
    mouse.prevX = TInput::GetPrevMouseX();
    mouse.prevY = TInput::GetPrevMouseY();
    // Every layer hears every frame, whatever the others answered.
    const int32_t hud = HudLayer(mouse);
    const int32_t panel = CharPanelLayer(mouse);
    const int32_t buttons = WorldButtonsLayer(mouse);
    const int32_t consumed = hud | panel | buttons;

    if (!consumed) {
        TInfoPopup::SetInside(inside);
        TInfoPopup::Update(TInput::IsLeftDown(), TInput::IsRightDown());
    }

    TMapMouseEvent e;
    e.consumed = consumed;
    e.prevX = mouse.prevX;
    e.prevY = mouse.prevY;
    e.x = x;
    e.y = y;
    // Unlike the presses below, the release is passed on even when the pointer is outside the
    // window.
    e.leftReleased = TInput::WasLeftClicked();
    e.leftPressed = TInput::WasLeftPressed() && inside;
    e.rightPressed = TInput::WasRightPressed() && inside;
    TMapInput::HandleMouse(e);

    EdgeScroll(x, y);
    if (TInput::WasKeyReleased(kKeyEscape)) application->SetNextState(StateInGameMenu);
}
