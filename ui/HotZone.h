#pragma once
// The invisible rectangular button and the group that polls a screen's zones together. A zone
// has the button's states and callbacks but no image: it is never drawn, only its state changes.
// Its click fires on the call after the release. Plain records inside their owners; main thread only.
#include <cstdint>

#include "ui/Button.h"
#include "ui/MouseState.h"
#include "ui/PointerList.h"

class THotZone;

constexpr int kHotZoneGroupCapacity = 20;

using THotZoneCallback = void (*)(TApplication* application, THotZone* zone);

class THotZone {
public:
    THotZone();  // empty rectangle, no callbacks, state kNoButtonState
    THotZone(int32_t x, int32_t y, int32_t w, int32_t h);  // state normal

    void Setup(int32_t x, int32_t y, int32_t w, int32_t h, THotZoneCallback onHover, THotZoneCallback onPress,
               THotZoneCallback onClick);
    void Init(int32_t x, int32_t y, int32_t w, int32_t h);  // callbacks cleared
    void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // x <= px < x + w and y <= py < y + h.
    int32_t Contains(int32_t px, int32_t py) const;
    // 1 while the pointer, inside the window, is over the zone with the button held or released.
    int32_t HandleMouse(const TMouseState& mouse);
    void Reset();
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    int32_t IsDisabled() const { return m_state == kButtonDisabled ? 1 : 0; }
    void Enable();
    void Disable() { m_state = kButtonDisabled; }
    int32_t IsHidden() const { return m_hidden; }
    void Hide() { m_hidden = 1; }
    void Show() { m_hidden = 0; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetCenterX() const { return m_x + m_w / 2; }
    int32_t GetCenterY() const { return m_y + m_h / 2; }
    void SetPosition(int32_t x, int32_t y);
    void CenterAt(int32_t cx, int32_t cy);
    int32_t GetHoverFrames() const { return m_hoverFrames; }
    int32_t GetLastMouseX() const { return m_lastMouseX; }
    int32_t GetLastMouseY() const { return m_lastMouseY; }

private:
    int32_t m_x, m_y, m_w, m_h;
    THotZoneCallback m_onHover;
    THotZoneCallback m_onPress;
    THotZoneCallback m_onClick;
    int32_t m_hidden;
    int32_t m_state;
    int32_t m_hoverFrames;
    int32_t m_lastMouseX;
    int32_t m_lastMouseY;
};

// Up to kHotZoneGroupCapacity zones in the order they were added; the group does not own them.
class THotZoneGroup {
public:
    // A member past the capacity is refused with a log line; false then.
    bool Add(THotZone* zone) { return m_zones.Add(zone, "hot-zone group", "zones"); }
    int32_t Count() const { return m_zones.Count(); }
    THotZone* Get(int32_t i) const { return m_zones.Get(i); }
    int32_t HandleMouse(const TMouseState& mouse);
    // The first member whose rectangle holds the point, hidden or not; null when none.
    THotZone* FindAt(int32_t px, int32_t py);
    void Clear() { m_zones.Clear(); }

private:
    TPointerList<THotZone, kHotZoneGroupCapacity> m_zones;
};
