#pragma once
// The one view onto the camp map. It holds the map size, the map position of the screen's
// top-left corner (map = screen + camera), four scroll limits that the storyline widens as the
// camp opens, a smooth pan of the screen centre toward a target, the camp view's drag flag and
// its edge-scroll direction. Module statics for the whole run: reset at every game scene start,
// changed by the camp view's input, the panels and the scripts, moved once a frame by Update and
// saved as one section of the game save. Main thread only.
#include <cstdint>

#include "core/None.h"

class TSaveArchive;

constexpr int32_t kCameraScreenWidth = 1024;
constexpr int32_t kCameraScreenHeight = 768;
constexpr int32_t kCameraEdgeScrollStep = 50;   // pixels a frame per axis
constexpr int32_t kCameraFollowSpeed = 100;     // pixels a frame while following a character
constexpr int32_t kCameraSaveVersion = 1;

// Edge-scroll codes; kNone scrolls nowhere.
enum TScrollDirection : int32_t {
    kScrollUp = 0,
    kScrollDown = 1,
    kScrollLeft = 2,
    kScrollRight = 3,
    kScrollUpRight = 4,
    kScrollUpLeft = 5,
    kScrollDownRight = 6,
    kScrollDownLeft = 7,
};

class TCamera {
public:
    // Every field to its start value: map 0 x 0, position (0, 0), limits 0, 0, 1, 1, no pan
    // (speed 1.0), no drag, no scroll direction.
    static void Reset();

    static int32_t GetMapWidth();
    static void SetMapWidth(int32_t width);
    static int32_t GetMapHeight();
    static void SetMapHeight(int32_t height);
    static int32_t GetScreenWidth() { return kCameraScreenWidth; }
    static int32_t GetScreenHeight() { return kCameraScreenHeight; }

    static int32_t GetX();
    static int32_t GetY();
    // Ignored while a pan runs; else x := 0 below 0, else at most map width - 1024. The scroll
    // limits do not apply (the camp map screen jumps anywhere on the map).
    static void SetX(int32_t x);
    static void SetY(int32_t y);

    // Setting a limit only stores it: the next pan, edge scroll or drag brings the view inside.
    static int32_t GetMinX();
    static void SetMinX(int32_t v);
    static int32_t GetMinY();
    static void SetMinY(int32_t v);
    static int32_t GetMaxX();
    static void SetMaxX(int32_t v);
    static int32_t GetMaxY();
    static void SetMaxY(int32_t v);

    // Relative moves inside the limits, ignored while a pan runs. A move toward a limit the
    // view stands beyond lands on it; a move that would cross one stops on it.
    static void ScrollX(int32_t dx);
    static void ScrollY(int32_t dy);

    // A smooth pan of the screen centre toward (cx, cy), clamped to the limits, at speed pixels
    // a frame. A speed of 0 or less starts no pan; a pan of distance 0 has a zero step and ends
    // at the next update.
    static void StartPan(int32_t cx, int32_t cy, float speed);
    // Scroll direction none and drag off, then StartPan.
    static void PanTo(int32_t cx, int32_t cy, float speed);
    // PanTo toward the focus point of the building in the slot (its base point plus the offset of
    // its id, ui/MarkerTables.h); nothing for a slot without a building or a point.
    static void PanToBuilding(int32_t slot, float speed);
    static int32_t IsPanning();

    static void BeginDrag();
    static void EndDrag();
    static int32_t IsDragging();
    static void SetScrollDirection(int32_t code);
    static int32_t GetScrollDirection();

    // Once a frame of the game screen: the pan step; then, while the selection follows its
    // character (ui/Selection.h), a pan toward it started again; else, without a drag and a pan,
    // the edge scroll.
    static void Update();

    // Version 1, pan speed, map width and height, x, y, the four limits, pan flag, pan start and
    // target centres, pan centre and step (floats), drag flag, scroll direction. The load keeps
    // the running scene's map size and refuses (marks the archive damaged) flags other than 0 and
    // 1 and scroll codes outside 0..7 and none.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // Read by the tests of a pan.
    static float GetPanStepX();
    static float GetPanStepY();
    static float GetPanSpeed();
    static int32_t GetPanTargetX();
    static int32_t GetPanTargetY();
};
