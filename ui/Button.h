#pragma once
// The sprite button of every screen, panel and puzzle, and the list that polls a screen's
// buttons together. A button is a plain record inside its owner's static record: it shows one of
// five images (normal, hover, pressed, released, disabled) by its visual state and calls its
// owner back on hover, press and click as callback(application, button). Nothing here allocates.
// Coordinates are screen pixels, or map pixels when the owner passes map coordinates.
// Main thread only.
#include <cstdint>

#include "engine/Sprite.h"
#include "ui/MouseState.h"
#include "ui/PointerList.h"

class TButton;
class TRenderList;

constexpr int32_t kNoImage = 2147483647;      // no animation for that image
constexpr int32_t kNoButtonState = 2147483647;  // before Setup
constexpr int kButtonListCapacity = 20;

// Visual states.
enum TButtonState : int32_t {
    kButtonNormal = 0,
    kButtonHover = 1,
    kButtonPressed = 2,
    kButtonReleased = 3,
    kButtonDisabled = 4,
};

using TButtonCallback = void (*)(TApplication* application, TButton* button);

// Everything Setup copies into a button.
struct TButtonDesc {
    int32_t normal = kNoImage;
    int32_t hover = kNoImage;
    int32_t pressed = kNoImage;
    int32_t released = kNoImage;
    int32_t disabled = kNoImage;  // kNoImage for a button that is never disabled
    int32_t x = 0;
    int32_t y = 0;
    TButtonCallback onHover = nullptr;
    TButtonCallback onPress = nullptr;
    TButtonCallback onClick = nullptr;
};

class TButton {
public:
    TButton();

    // Copies the description, state normal, hover frames 0; the normal image shows at once.
    // The hidden flag and the user value stay.
    void Setup(TButtonDesc desc);
    void ReleaseSprite();
    void Tick();
    void Draw(TRenderList* list);
    // 0 when hidden or the pointer is outside the window; else 1 on an opaque pixel of the
    // current frame at (x, y).
    int32_t HitTest(const TMouseState& mouse);
    // The pixel test alone.
    int32_t HitTestPoint(int32_t px, int32_t py);
    // The button's state machine for one frame; returns HitTest's answer. The click fires once
    // the released image has played to its end, before the button returns to normal.
    int32_t HandleMouse(const TMouseState& mouse);
    // The same machine for owners that tick the button themselves: no tick, nothing while
    // hidden or disabled, the return to normal before the click; 1 only while held over the
    // button or on the release over it.
    int32_t HandleMouseNoTick(const TMouseState& mouse);
    void Reset();
    void SetState(int32_t state);
    void Enable();
    void Disable();
    void SetEnabled(int32_t flag);
    int32_t IsDisabled() const { return m_state == kButtonDisabled ? 1 : 0; }

    int32_t GetState() const { return m_state; }
    int32_t GetHoverFrames() const { return m_hoverFrames; }
    int32_t GetLastMouseX() const { return m_lastMouseX; }
    int32_t GetLastMouseY() const { return m_lastMouseY; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetUserValue() const { return m_userValue; }
    void SetUserValue(int32_t value) { m_userValue = value; }
    int32_t IsHidden() const { return m_hidden; }
    void Hide() { m_hidden = 1; }
    void Show() { m_hidden = 0; }
    void SetPosition(int32_t x, int32_t y);
    // Halves of the current frame's size, rounded toward zero; a sprite without a frame counts
    // as size 0.
    int32_t GetCenterX();
    int32_t GetCenterY();
    void CenterAt(int32_t cx, int32_t cy);
    TSprite* GetSprite() { return &m_sprite; }

private:
    int32_t ImageOf(int32_t state) const;
    // Changes state and image; start 1 shows the image's first frame at once, 0 at the next tick.
    void Change(int32_t state, int32_t start);

    int32_t m_images[5];  // by visual state
    int32_t m_x;
    int32_t m_y;
    TButtonCallback m_onHover;
    TButtonCallback m_onPress;
    TButtonCallback m_onClick;
    int32_t m_hidden;
    int32_t m_state;
    TSprite m_sprite;
    int32_t m_hoverFrames;  // consecutive HandleMouse calls that found the button hovered
    int32_t m_lastMouseX;
    int32_t m_lastMouseY;
    int32_t m_userValue;
};

// Up to kButtonListCapacity buttons of one owner, in the order they were added; the list does
// not own them.
class TButtonList {
public:
    // A member past the capacity is refused with a log line; false then.
    bool Add(TButton* button) { return m_buttons.Add(button, "button list", "buttons"); }
    int32_t Count() const { return m_buttons.Count(); }
    TButton* Get(int32_t i) const { return m_buttons.Get(i); }
    void DrawAll(TRenderList* list);
    // The first member whose picture is opaque at the point, hidden ones included; null when none.
    TButton* FindAt(int32_t px, int32_t py);
    // Every member's HandleMouse in list order; the answers OR-ed.
    int32_t HandleMouse(const TMouseState& mouse);
    void Clear() { m_buttons.Clear(); }

private:
    TPointerList<TButton, kButtonListCapacity> m_buttons;
};

// The size of a sprite's current frame; 0 by 0 when it has none.
int32_t CurrentFrameWidth(TSprite* sprite);
int32_t CurrentFrameHeight(TSprite* sprite);
