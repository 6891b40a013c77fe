/*
 * Turns polled mouse states into hover, press and click callbacks for a rectangle. A full click
 * takes four HandleMouse calls: hover, held (onPress), released, and one more that fires onClick.
 * The zone therefore has to be polled every frame, also after the release. A group polls its
 * members in turn and merges their answers.
 */
#include "ui/HotZone.h"


THotZone::THotZone()
    : m_x(0),
      m_y(0),
      m_w(0),
      m_h(0),
      m_onHover(nullptr),
      m_onPress(nullptr),
      m_onClick(nullptr),
      m_hidden(0),
      m_state(kNoButtonState),
      m_hoverFrames(0),
      m_lastMouseX(0),
      m_lastMouseY(0) {}

THotZone::THotZone(int32_t x, int32_t y, int32_t w, int32_t h) : THotZone() {
    SetRect(x, y, w, h);
    m_state = kButtonNormal;
}

void THotZone::Setup(int32_t x, int32_t y, int32_t w, int32_t h, THotZoneCallback onHover, THotZoneCallback onPress,
                     THotZoneCallback onClick) {
    SetRect(x, y, w, h);
    m_onHover = onHover;
    m_onPress = onPress;
    m_onClick = onClick;
    m_state = kButtonNormal;
    m_hoverFrames = 0;
}

void THotZone::Init(int32_t x, int32_t y, int32_t w, int32_t h) { Setup(x, y, w, h, nullptr, nullptr, nullptr); }

void THotZone::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
}

int32_t THotZone::Contains(int32_t px, int32_t py) const {
    return px >= m_x && px < m_x + m_w && py >= m_y && py < m_y + m_h ? 1 : 0;
}

int32_t THotZone::HandleMouse(const TMouseState& mouse) {
    // Counts the calls that begin in the hover state, so the call that enters hover still leaves
    // it at 0.
    m_hoverFrames = m_state == kButtonHover ? m_hoverFrames + 1 : 0;
    if (m_hidden == 1 || m_state == kButtonDisabled) return 0;
    // The pending click fires wherever the pointer is by now. The state becomes normal before the
    // callback, so a callback that disables the zone is not overwritten.
    if (m_state == kButtonReleased) {
        m_state = kButtonNormal;
        if (m_onClick) m_onClick(mouse.application, this);
        return 0;
    }
    if (mouse.inside == 0 || !Contains(mouse.x, mouse.y)) {
        // Leaving the rectangle while pressed drops the press: a release outside gives no click.
        if (m_state != kButtonNormal) m_state = kButtonNormal;
        return 0;
    }
    if (mouse.leftHeld) {
        // A press has to start from hover. A pointer dragged in with the button already down is
        // reported as taken but starts nothing.
        if (m_state == kButtonHover) {
            m_state = kButtonPressed;
            if (m_onPress) m_onPress(mouse.application, this);
        }
        return 1;
    }
    if (mouse.leftClicked) {
        if (m_state == kButtonPressed) m_state = kButtonReleased;
        return 1;
    }
    if (m_state != kButtonHover) {
        m_state = kButtonHover;
        if (m_onHover) m_onHover(mouse.application, this);
    }
    m_lastMouseX = mouse.x;
    m_lastMouseY = mouse.y;
    return 0;
}

void THotZone::Reset() {
    // A disabled zone stays disabled, and so does one that was never set up.
    if (m_state == kButtonHover || m_state == kButtonPressed || m_state == kButtonReleased) m_state = kButtonNormal;
}

void THotZone::Enable() {
    if (m_state != kButtonNormal) m_state = kButtonNormal;
}

void THotZone::SetPosition(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

void THotZone::CenterAt(int32_t cx, int32_t cy) {
    m_x = cx - m_w / 2;
    m_y = cy - m_h / 2;
}

int32_t THotZoneGroup::HandleMouse(const TMouseState& mouse) {
    int32_t handled = 0;
    // No early exit: the zones after a taken one must still see the mouse, or they would keep a
    // stale hover state.
    for (int32_t i = 0; i < Count(); ++i) handled |= Get(i)->HandleMouse(mouse);
    return handled;
}

THotZone* THotZoneGroup::FindAt(int32_t px, int32_t py) {
    for (int32_t i = 0; i < Count(); ++i)
        if (Get(i)->Contains(px, py)) return Get(i);
    return nullptr;
}
