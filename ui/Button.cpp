/*
 * Runs a button as a state machine: the visual state picks one of five images, Change binds it to
 * the button's single sprite, and the opaque pixels of that sprite's current frame decide whether
 * the mouse is over it. Setup comes first, since it fills the images and binds the normal one.
 * After that the owner calls one of the two mouse handlers once a frame, and Draw to show the
 * result. A click passes through hover, pressed and released, and is reported only when the
 * released image has finished.
 */
#include "ui/Button.h"

#include "engine/ImageUtils.h"
#include "engine/RenderList.h"

int32_t CurrentFrameWidth(TSprite* sprite) {
    const TSurface* surface = sprite->GetSurface();
    return surface ? surface->width : 0;
}

int32_t CurrentFrameHeight(TSprite* sprite) {
    const TSurface* surface = sprite->GetSurface();
    return surface ? surface->height : 0;
}

TButton::TButton()
    : m_images{kNoImage, kNoImage, kNoImage, kNoImage, kNoImage},
      m_x(0),
      m_y(0),
      m_onHover(nullptr),
      m_onPress(nullptr),
      m_onClick(nullptr),
      m_hidden(0),
      m_state(kNoButtonState),
      m_hoverFrames(0),
      m_lastMouseX(0),
      m_lastMouseY(0),
      m_userValue(0) {}

// The range test keeps the array read in bounds: kNoButtonState and any other odd value give
// kNoImage.
int32_t TButton::ImageOf(int32_t state) const {
    return state >= kButtonNormal && state <= kButtonDisabled ? m_images[state] : kNoImage;
}

// The mouse handlers pass start 0, as a tick follows; the owner's calls pass 1, so the new picture
// needs no tick.
void TButton::Change(int32_t state, int32_t start) {
    m_state = state;
    // kNoImage binds nothing: the sprite is left empty and the button shows nothing.
    m_sprite.Bind(ImageOf(state), start, nullptr, 0);
}

void TButton::Setup(TButtonDesc desc) {
    m_images[kButtonNormal] = desc.normal;
    m_images[kButtonHover] = desc.hover;
    m_images[kButtonPressed] = desc.pressed;
    m_images[kButtonReleased] = desc.released;
    m_images[kButtonDisabled] = desc.disabled;
    m_x = desc.x;
    m_y = desc.y;
    m_onHover = desc.onHover;
    m_onPress = desc.onPress;
    m_onClick = desc.onClick;
    m_hoverFrames = 0;
    Change(kButtonNormal, 1);
}

void TButton::ReleaseSprite() {
    // Before Setup nothing has been bound, so there is nothing to release.
    if (m_state != kNoButtonState) m_sprite.Release();
}

void TButton::Tick() { m_sprite.Tick(); }

void TButton::Draw(TRenderList* list) {
    if (m_hidden != 1) list->AddSprite(&m_sprite, m_x, m_y, 0);
}

int32_t TButton::HitTest(const TMouseState& mouse) {
    if (m_hidden == 1 || mouse.inside == 0) return 0;
    return HitTestPoint(mouse.x, mouse.y);
}

int32_t TButton::HitTestPoint(int32_t px, int32_t py) {
    // The hit area follows the frame shown now, so it can change with the state: a pixel that is
    // opaque only in the normal image loses the hover again on the next frame.
    return IsTransparentAt(TSpritePlacement{&m_sprite, m_x, m_y}, px, py) == 0 ? 1 : 0;
}

int32_t TButton::HandleMouse(const TMouseState& mouse) {
    // Counted from the state the last call left: the frame that enters hover gives 0, the next one
    // 1.
    m_hoverFrames = m_state == kButtonHover ? m_hoverFrames + 1 : 0;
    if (m_hidden == 1) return 0;
    const int32_t over = HitTest(mouse);
    if (m_state == kButtonDisabled) {
        m_sprite.Tick();
        return over;
    }
    // While the released image plays the mouse is ignored, so moving off the button no longer
    // cancels the click.
    if (m_state == kButtonReleased) {
        // A released image that loops never finishes, so such a button never clicks.
        if (m_sprite.IsFinished()) {
            // The button must outlive this call, because its state and sprite are used again right
            // after it.
            if (m_onClick) m_onClick(mouse.application, this);
            // A callback that gave the button another state keeps it.
            if (m_state == kButtonReleased) Change(kButtonNormal, 0);
        }
        m_sprite.Tick();
        return over;
    }
    // Leaving a pressed button cancels the press: letting go outside gives no click.
    if (!over) {
        if (m_state != kButtonNormal) Change(kButtonNormal, 0);
        m_sprite.Tick();
        return over;
    }
    if (mouse.leftHeld) {
        // Only a hovered button is pressed: holding the button while moving onto it is no press.
        if (m_state == kButtonHover) {
            Change(kButtonPressed, 0);
            if (m_onPress) m_onPress(mouse.application, this);
        }
        m_sprite.Tick();
        return over;
    }
    // Example: the mouse button is held while moving onto a normal button. The state stays normal,
    // so the release here finds no pressed state and no click follows.
    if (mouse.leftClicked) {
        if (m_state == kButtonPressed) Change(kButtonReleased, 0);
        m_sprite.Tick();
        return over;
    }
    if (m_state != kButtonHover) {
        Change(kButtonHover, 0);
        m_sprite.Tick();
        if (m_onHover) m_onHover(mouse.application, this);
    }
    m_lastMouseX = mouse.x;
    m_lastMouseY = mouse.y;
    return over;
}

// The owner must tick the sprite, or the released image never finishes and the click never comes.
// Here the state is already normal when the click callback runs, so whatever state the callback
// sets stands.
int32_t TButton::HandleMouseNoTick(const TMouseState& mouse) {
    m_hoverFrames = m_state == kButtonHover ? m_hoverFrames + 1 : 0;
    if (m_hidden == 1 || m_state == kButtonDisabled) return 0;
    const int32_t over = HitTest(mouse);
    if (m_state == kButtonReleased) {
        if (m_sprite.IsFinished()) {
            Change(kButtonNormal, 0);
            if (m_onClick) m_onClick(mouse.application, this);
        }
        return 0;
    }
    if (!over) {
        if (m_state != kButtonNormal) Change(kButtonNormal, 0);
        return 0;
    }
    if (mouse.leftHeld) {
        if (m_state == kButtonHover) {
            Change(kButtonPressed, 0);
            if (m_onPress) m_onPress(mouse.application, this);
        }
        return 1;
    }
    if (mouse.leftClicked) {
        if (m_state == kButtonPressed) Change(kButtonReleased, 0);
        return 1;
    }
    if (m_state != kButtonHover) {
        Change(kButtonHover, 0);
        if (m_onHover) m_onHover(mouse.application, this);
    }
    m_lastMouseX = mouse.x;
    m_lastMouseY = mouse.y;
    return 0;
}

// A disabled button stays disabled, and a normal one keeps its running animation.
void TButton::Reset() {
    if (m_state == kButtonHover || m_state == kButtonPressed || m_state == kButtonReleased) Change(kButtonNormal, 1);
}

void TButton::SetState(int32_t state) {
    if (state >= kButtonNormal && state <= kButtonDisabled) {
        Change(state, 1);
    } else {
        m_state = state;
    }
}

void TButton::Enable() {
    if (m_state != kButtonNormal) Change(kButtonNormal, 1);
}

void TButton::Disable() {
    if (m_state != kButtonDisabled) Change(kButtonDisabled, 1);
}

// Acts only on a real change, so repeated calls neither restart an image nor cut a press short;
// Enable, by contrast, also ends a hover or a press.
void TButton::SetEnabled(int32_t flag) {
    if (flag == 1 && m_state == kButtonDisabled) Change(kButtonNormal, 1);
    if (flag == 0 && m_state != kButtonDisabled) Change(kButtonDisabled, 1);
}

void TButton::SetPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

int32_t TButton::GetCenterX() { return m_x + CurrentFrameWidth(&m_sprite) / 2; }
int32_t TButton::GetCenterY() { return m_y + CurrentFrameHeight(&m_sprite) / 2; }

// Example: a frame 51 wide centred at 100 gets x 75, as 51 / 2 is 25. The size is that of the
// current frame, so call this after Setup.
void TButton::CenterAt(int32_t cx, int32_t cy) {
    m_x = cx - CurrentFrameWidth(&m_sprite) / 2;
    m_y = cy - CurrentFrameHeight(&m_sprite) / 2;
}

void TButtonList::DrawAll(TRenderList* list) {
    for (int32_t i = 0; i < Count(); ++i) Get(i)->Draw(list);
}

TButton* TButtonList::FindAt(int32_t px, int32_t py) {
    for (int32_t i = 0; i < Count(); ++i)
        if (Get(i)->HitTestPoint(px, py)) return Get(i);
    return nullptr;
}

int32_t TButtonList::HandleMouse(const TMouseState& mouse) {
    int32_t handled = 0;
    // The OR does not stop at the first answer: each button must see the mouse, so that one just
    // left returns to normal.
    for (int32_t i = 0; i < Count(); ++i) handled |= Get(i)->HandleMouse(mouse);
    return handled;
}
