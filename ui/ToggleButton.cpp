/*
 * Runs a check box whose visible state and selected flag are kept separately. State changes go
 * through Change, which binds the matching image, while the flag remembers the choice when the box
 * is disabled, so that Enable can restore it. Setup must supply the images before the box is used.
 */
#include "ui/ToggleButton.h"

#include "engine/ImageUtils.h"
#include "engine/RenderList.h"

TToggleButton::TToggleButton()
    : m_off(kNoImage),
      m_on(kNoImage),
      m_disabled(kNoImage),
      m_x(0),
      m_y(0),
      m_onToggle(nullptr),
      m_selected(0),
      m_hidden(0),
      m_state(kNoButtonState) {}

void TToggleButton::Change(int32_t state) {
    m_state = state;
    // Any state other than off or on gets the disabled image.
    const int32_t image = state == kToggleOff ? m_off : state == kToggleOn ? m_on : m_disabled;
    m_sprite.Bind(image, 1, nullptr, 0);
}

void TToggleButton::Setup(TToggleDesc desc) {
    m_off = desc.off;
    m_on = desc.on;
    m_disabled = desc.disabled;
    m_x = desc.x;
    m_y = desc.y;
    m_onToggle = desc.onToggle;
    Change(kToggleOff);
}

void TToggleButton::ReleaseSprite() {
    if (m_state != kNoButtonState) m_sprite.Release();
}

// The callback runs last, so it already sees the new state and flag.
int32_t TToggleButton::HandleMouse(const TMouseState& mouse) {
    if (m_hidden == 1 || m_state == kToggleDisabled || mouse.leftPressed == 0) return 0;
    if (IsTransparentAt(mouse.x, mouse.y)) return 0;
    if (m_state == kToggleOff) {
        m_selected = 1;
        Change(kToggleOn);
    } else {
        m_selected = 0;
        Change(kToggleOff);
    }
    if (m_onToggle) m_onToggle(mouse.application, this);
    return 1;
}

// On a disabled box only the flag changes; the on image appears at Enable.
void TToggleButton::Select() {
    m_selected = 1;
    if (m_state == kToggleOff) Change(kToggleOn);
}

void TToggleButton::Deselect() {
    m_selected = 0;
    if (m_state == kToggleOn) Change(kToggleOff);
}

// The selected flag is left alone, and a value outside the three states is stored without binding
// an image.
void TToggleButton::SetState(int32_t state) {
    if (state >= kToggleOff && state <= kToggleDisabled) {
        Change(state);
    } else {
        m_state = state;
    }
}

void TToggleButton::Enable() {
    if (m_state == kToggleDisabled) Change(m_selected ? kToggleOn : kToggleOff);
}

void TToggleButton::Disable() { Change(kToggleDisabled); }

void TToggleButton::Tick() {
    if (m_hidden != 1) m_sprite.Tick();
}

void TToggleButton::Draw(TRenderList* list) {
    if (m_hidden != 1) list->AddSprite(&m_sprite, m_x, m_y, 0);
}

int32_t TToggleButton::IsTransparentAt(int32_t px, int32_t py) {
    return m_hidden == 1 || HitTestPoint(px, py) == 0 ? 1 : 0;
}

int32_t TToggleButton::HitTestPoint(int32_t px, int32_t py) {
    return ::IsTransparentAt(TSpritePlacement{&m_sprite, m_x, m_y}, px, py) == 0 ? 1 : 0;
}

void TToggleButton::SetPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}
