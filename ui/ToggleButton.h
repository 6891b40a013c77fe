#pragma once
// The two-state check box of the options screen and the in-game menu: an off and an on image
// (and a disabled one), toggled by a left press on its opaque part, not by the release; it has
// no hover image. The callback runs as callback(application, toggle) after the change.
// A plain record inside its owner; main thread only.
#include <cstdint>

#include "engine/Sprite.h"
#include "ui/Button.h"
#include "ui/MouseState.h"

class TRenderList;
class TToggleButton;

using TToggleCallback = void (*)(TApplication* application, TToggleButton* toggle);

// States.
enum TToggleState : int32_t {
    kToggleOff = 0,
    kToggleOn = 1,
    kToggleDisabled = 2,
};

struct TToggleDesc {
    int32_t off = kNoImage;
    int32_t on = kNoImage;
    int32_t disabled = kNoImage;
    int32_t x = 0;
    int32_t y = 0;
    TToggleCallback onToggle = nullptr;
};

class TToggleButton {
public:
    TToggleButton();

    // State off with the off image shown at once; the selected flag stays as it was.
    void Setup(TToggleDesc desc);
    // Lets the picture go when the owner's screen is torn down (nothing before Setup).
    void ReleaseSprite();
    // 1 when a press toggled it.
    int32_t HandleMouse(const TMouseState& mouse);
    void Select();
    void Deselect();
    int32_t IsSelected() const { return m_selected; }
    void SetState(int32_t state);
    void Enable();
    void Disable();
    int32_t IsDisabled() const { return m_state == kToggleDisabled ? 1 : 0; }
    int32_t GetState() const { return m_state; }
    void Tick();
    void Draw(TRenderList* list);
    // 1 when hidden or the picture is transparent at the point.
    int32_t IsTransparentAt(int32_t px, int32_t py);
    // The pixel test alone: 1 on an opaque pixel.
    int32_t HitTestPoint(int32_t px, int32_t py);
    int32_t IsHidden() const { return m_hidden; }
    void Hide() { m_hidden = 1; }
    void Show() { m_hidden = 0; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    void SetPosition(int32_t x, int32_t y);

private:
    void Change(int32_t state);

    int32_t m_off;
    int32_t m_on;
    int32_t m_disabled;
    TSprite m_sprite;
    int32_t m_x;
    int32_t m_y;
    TToggleCallback m_onToggle;
    int32_t m_selected;
    int32_t m_hidden;
    int32_t m_state;
};
