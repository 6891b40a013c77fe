/*
 * Holds the view's top left corner on the map and moves it by direct placing, by scrolling, by a
 * fixed step a frame at the screen edge, or by a pan along a straight line. All state sits in one
 * static record, which Reset, Save and Load handle whole. Update runs once a frame, and a running
 * pan takes precedence: direct moves and edge scrolling are ignored until it ends. The corner and
 * the pan use different points, since a pan moves the screen centre, half a screen right of and
 * below the corner. Map size and limits must be set before the view is moved.
 */
#include "ui/Camera.h"

#include <cmath>

#include "core/SaveArchive.h"
#include "sim/Characters.h"
#include "ui/MarkerTables.h"
#include "ui/Selection.h"

namespace {

constexpr int32_t kHalfWidth = kCameraScreenWidth / 2;
constexpr int32_t kHalfHeight = kCameraScreenHeight / 2;

struct TCameraState {
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t x = 0;
    int32_t y = 0;
    // The limits bound the whole visible area, not the corner: the corner may go no further than
    // maxX less the screen width, and likewise for y. The defaults leave no room for a screen.
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 1;
    int32_t maxY = 1;
    int32_t panning = 0;
    int32_t panStartX = 0;   // screen centre when the pan started
    int32_t panStartY = 0;
    int32_t panTargetX = 0;  // clamped target of the screen centre
    int32_t panTargetY = 0;
    float panX = 0.0f;       // screen centre during the pan
    float panY = 0.0f;
    float panStepX = 0.0f;   // pixels a frame along the line
    float panStepY = 0.0f;
    float panSpeed = 1.0f;
    int32_t dragging = 0;
    int32_t scrollDirection = kNone;
};

TCameraState g_camera;

// v clamped to [low, high], the lower bound tested first.
int32_t ClampLowFirst(int32_t v, int32_t low, int32_t high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

// One axis of ScrollX / ScrollY: the move cut at the limits.
int32_t ScrollAxis(int32_t position, int32_t delta, int32_t low, int32_t high, int32_t screen) {
    // Example: with high 2000, screen 800 and position 1150, the room is 50, so a delta of 100
    // stops at 1200. A view already past this limit has negative room and is pulled back to it.
    if (delta > 0) {
        const int32_t room = high - screen - position;
        return room < delta ? position + room : position + delta;
    }
    if (delta < 0) {
        const int32_t room = position - low;
        return room < -delta ? position - room : position + delta;
    }
    return position;
}

// With less than a full step left the view lands exactly on the limit, so the four edge moves
// never overshoot it.
void EdgeUp() { g_camera.y = g_camera.y - g_camera.minY < kCameraEdgeScrollStep ? g_camera.minY : g_camera.y - kCameraEdgeScrollStep; }
void EdgeDown() {
    const int32_t bottom = g_camera.maxY - kCameraScreenHeight;
    g_camera.y = bottom - g_camera.y < kCameraEdgeScrollStep ? bottom : g_camera.y + kCameraEdgeScrollStep;
}
void EdgeLeft() { g_camera.x = g_camera.x - g_camera.minX < kCameraEdgeScrollStep ? g_camera.minX : g_camera.x - kCameraEdgeScrollStep; }
void EdgeRight() {
    const int32_t right = g_camera.maxX - kCameraScreenWidth;
    g_camera.x = right - g_camera.x < kCameraEdgeScrollStep ? right : g_camera.x + kCameraEdgeScrollStep;
}

// Diagonals move vertically first, then horizontally.
void EdgeScroll(int32_t code) {
    // Each move touches one axis only, so a diagonal at the top limit still slides sideways. kNone
    // falls to the default and moves nothing.
    switch (code) {
        case kScrollUp: EdgeUp(); break;
        case kScrollDown: EdgeDown(); break;
        case kScrollLeft: EdgeLeft(); break;
        case kScrollRight: EdgeRight(); break;
        case kScrollUpRight: EdgeUp(); EdgeRight(); break;
        case kScrollUpLeft: EdgeUp(); EdgeLeft(); break;
        case kScrollDownRight: EdgeDown(); EdgeRight(); break;
        case kScrollDownLeft: EdgeDown(); EdgeLeft(); break;
        default: break;
    }
}

// One frame of the pan. The centre is kept in floats so that fractions of a step add up, and is
// cut to whole pixels only for the view.
void StepPan() {
    TCameraState& c = g_camera;
    const float dx = static_cast<float>(c.panTargetX) - c.panX;
    const float dy = static_cast<float>(c.panTargetY) - c.panY;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // The rest of the way is shorter than one step, so it is taken at once instead of
    // overshooting. Example: 25 pixels at speed 10 go 10, 20, 25 and end in the third frame.
    if (c.panSpeed > dist) {
        c.panX = static_cast<float>(c.panTargetX);
        c.panY = static_cast<float>(c.panTargetY);
    } else {
        c.panX += c.panStepX;
        c.panY += c.panStepY;
    }
    const int32_t oldX = c.x, oldY = c.y;
    const int32_t centreX = static_cast<int32_t>(c.panX);
    const int32_t centreY = static_cast<int32_t>(c.panY);
    // The target was clamped at the start, but the view is clamped again because the limits may
    // have changed since.
    c.x = ClampLowFirst(centreX - kHalfWidth, c.minX, c.maxX - kCameraScreenWidth);
    c.y = ClampLowFirst(centreY - kHalfHeight, c.minY, c.maxY - kCameraScreenHeight);
    // Both axes at or past their target, or the view stopped by a limit.
    const bool arrivedX = static_cast<int64_t>(c.panTargetX - c.panStartX) * (c.panTargetX - centreX) <= 0;
    // Whole way times remaining way is positive while the target lies ahead, 0 on it or on an axis
    // with no way to go, and negative beyond it. From 100 to 300, a centre at 250 gives 200 * 50.
    // The 64 bits keep the product from overflowing.
    const bool arrivedY = static_cast<int64_t>(c.panTargetY - c.panStartY) * (c.panTargetY - centreY) <= 0;
    // A frame that moves the view by no whole pixel on either axis also ends the pan.
    if ((arrivedX && arrivedY) || (c.x == oldX && c.y == oldY)) c.panning = 0;
}

bool IsFlag(int32_t v) { return v == 0 || v == 1; }

}  // namespace

// Map size and limits fall back to their defaults too, so the scene has to set them again.
void TCamera::Reset() { g_camera = TCameraState(); }

int32_t TCamera::GetMapWidth() { return g_camera.mapWidth; }
void TCamera::SetMapWidth(int32_t width) { g_camera.mapWidth = width; }
int32_t TCamera::GetMapHeight() { return g_camera.mapHeight; }
void TCamera::SetMapHeight(int32_t height) { g_camera.mapHeight = height; }

int32_t TCamera::GetX() { return g_camera.x; }
int32_t TCamera::GetY() { return g_camera.y; }

// Clamped to the map size, not to the scroll limits, so the map width must be set first. During a
// pan the call is dropped, as the next pan step would overwrite x anyway.
void TCamera::SetX(int32_t x) {
    if (g_camera.panning) return;
    const int32_t right = g_camera.mapWidth - kCameraScreenWidth;
    g_camera.x = x < 0 ? 0 : (x < right ? x : right);
}

void TCamera::SetY(int32_t y) {
    if (g_camera.panning) return;
    const int32_t bottom = g_camera.mapHeight - kCameraScreenHeight;
    g_camera.y = y < 0 ? 0 : (y < bottom ? y : bottom);
}

int32_t TCamera::GetMinX() { return g_camera.minX; }
// Setting a limit does not move the view; the next scroll or pan step applies it.
void TCamera::SetMinX(int32_t v) { g_camera.minX = v; }
int32_t TCamera::GetMinY() { return g_camera.minY; }
void TCamera::SetMinY(int32_t v) { g_camera.minY = v; }
int32_t TCamera::GetMaxX() { return g_camera.maxX; }
void TCamera::SetMaxX(int32_t v) { g_camera.maxX = v; }
int32_t TCamera::GetMaxY() { return g_camera.maxY; }
void TCamera::SetMaxY(int32_t v) { g_camera.maxY = v; }

void TCamera::ScrollX(int32_t dx) {
    if (g_camera.panning) return;
    g_camera.x = ScrollAxis(g_camera.x, dx, g_camera.minX, g_camera.maxX, kCameraScreenWidth);
}

void TCamera::ScrollY(int32_t dy) {
    if (g_camera.panning) return;
    g_camera.y = ScrollAxis(g_camera.y, dy, g_camera.minY, g_camera.maxY, kCameraScreenHeight);
}

void TCamera::StartPan(int32_t cx, int32_t cy, float speed) {
    // Not a number fails the test too: such a speed would never arrive.
    if (!(speed > 0.0f)) return;
    TCameraState& c = g_camera;
    // The centre stays half a screen inside each limit, so the whole screen fits at the target.
    c.panTargetX = ClampLowFirst(cx, c.minX + kHalfWidth, c.maxX - kHalfWidth);
    c.panTargetY = ClampLowFirst(cy, c.minY + kHalfHeight, c.maxY - kHalfHeight);
    // The start is read from the present view, so a call during a pan bends it from where it is
    // now.
    c.panStartX = c.x + kHalfWidth;
    c.panStartY = c.y + kHalfHeight;
    c.panX = static_cast<float>(c.panStartX);
    c.panY = static_cast<float>(c.panStartY);
    // Widened first, because squares leave 32 bits early: 50000 squared is already 2500000000.
    const int64_t dx = static_cast<int64_t>(c.panTargetX) - c.panStartX;
    const int64_t dy = static_cast<int64_t>(c.panTargetY) - c.panStartY;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    c.panning = 1;
    c.panSpeed = speed;
    // Already at the target: no step (never a division by 0); the next update snaps and ends.
    const float k = d > 0.0f ? speed / d : 0.0f;
    // Example: a way of 300 by 400 is 500 long; at speed 10 k is 0.02 and the steps are 6 and 8,
    // together 10 pixels a frame.
    c.panStepX = k * static_cast<float>(dx);
    c.panStepY = k * static_cast<float>(dy);
}

// Clears the edge direction and the drag first, so neither resumes on arrival unless it is set
// again. StartPan alone leaves both as they are.
void TCamera::PanTo(int32_t cx, int32_t cy, float speed) {
    g_camera.scrollDirection = kNone;
    g_camera.dragging = 0;
    StartPan(cx, cy, speed);
}

void TCamera::PanToBuilding(int32_t slot, float speed) {
    const TMapPoint focus = GetBuildingMarkerPoint(slot);
    // A slot without a marker point changes nothing: a running pan or drag goes on.
    if (focus.IsNone()) return;
    PanTo(focus.x, focus.y, speed);
}

int32_t TCamera::IsPanning() { return g_camera.panning; }

// Only the flag is kept here, which holds off edge scrolling; the movement of the drag has to come
// from the caller.
void TCamera::BeginDrag() { g_camera.dragging = 1; }
void TCamera::EndDrag() { g_camera.dragging = 0; }
int32_t TCamera::IsDragging() { return g_camera.dragging; }
// Not checked here: EdgeScroll ignores an unknown code, but Load rejects a save that holds one.
void TCamera::SetScrollDirection(int32_t code) { g_camera.scrollDirection = code; }
int32_t TCamera::GetScrollDirection() { return g_camera.scrollDirection; }

void TCamera::Update() {
    // The step comes before the follow test, so the new pan below starts from the moved view and
    // its first step is taken in the next frame.
    if (g_camera.panning) StepPan();
    // Following: a pan toward the selected character, started again every frame.
    if (TSelection::GetFollowed() != kNone) {
        // The followed value only switches the mode; the character itself is the selected one. If
        // there is none, no pan starts, and the return still holds off edge scrolling.
        if (const TCharacter* followed = TCharacters::Get(TSelection::GetSelected())) {
            const TPackedPosition p = followed->GetScreenPos();
            StartPan(p.x, p.y, static_cast<float>(kCameraFollowSpeed));
        }
        return;
    }
    if (g_camera.dragging) return;
    // Tested again because the step above may have just ended the pan; edge scrolling then resumes
    // in the same frame.
    if (!g_camera.panning) EdgeScroll(g_camera.scrollDirection);
}

// The values carry no names, so Load must read them in exactly this order; a new field has to go
// into both at the same place.
void TCamera::Save(TSaveArchive* archive) {
    const TCameraState& c = g_camera;
    archive->WriteInt(kCameraSaveVersion);
    archive->WriteFloat(c.panSpeed);
    archive->WriteInt(c.mapWidth);
    archive->WriteInt(c.mapHeight);
    archive->WriteInt(c.x);
    archive->WriteInt(c.y);
    archive->WriteInt(c.minX);
    archive->WriteInt(c.minY);
    archive->WriteInt(c.maxX);
    archive->WriteInt(c.maxY);
    archive->WriteInt(c.panning);
    archive->WriteInt(c.panStartX);
    archive->WriteInt(c.panStartY);
    archive->WriteInt(c.panTargetX);
    archive->WriteInt(c.panTargetY);
    archive->WriteFloat(c.panX);
    archive->WriteFloat(c.panY);
    archive->WriteFloat(c.panStepX);
    archive->WriteFloat(c.panStepY);
    archive->WriteInt(c.dragging);
    archive->WriteInt(c.scrollDirection);
}

void TCamera::Load(TSaveArchive* archive) {
    // Reads into a copy, so a damaged save leaves the running camera untouched. The copy starts
    // from the present state, which is how the map size carries over.
    TCameraState c = g_camera;
    int32_t storedWidth = 0, storedHeight = 0;
    archive->SkipInt(kCameraSaveVersion);
    archive->ReadFloat(&c.panSpeed);
    // The running scene's map size stays, whatever the file held.
    archive->ReadInt(&storedWidth);
    archive->ReadInt(&storedHeight);
    archive->ReadInt(&c.x);
    archive->ReadInt(&c.y);
    archive->ReadInt(&c.minX);
    archive->ReadInt(&c.minY);
    archive->ReadInt(&c.maxX);
    archive->ReadInt(&c.maxY);
    archive->ReadInt(&c.panning);
    archive->ReadInt(&c.panStartX);
    archive->ReadInt(&c.panStartY);
    archive->ReadInt(&c.panTargetX);
    archive->ReadInt(&c.panTargetY);
    archive->ReadFloat(&c.panX);
    archive->ReadFloat(&c.panY);
    archive->ReadFloat(&c.panStepX);
    archive->ReadFloat(&c.panStepY);
    archive->ReadInt(&c.dragging);
    archive->ReadInt(&c.scrollDirection);
    if (!IsFlag(c.panning) || !IsFlag(c.dragging)) {
        archive->MarkDamaged("camera flags", c.panning);
        return;
    }
    // kNone is valid here and means no edge scrolling.
    if (c.scrollDirection != kNone && (c.scrollDirection < 0 || c.scrollDirection > kScrollDownLeft)) {
        archive->MarkDamaged("camera scroll direction", c.scrollDirection);
        return;
    }
    // A pan whose values are not numbers would never arrive.
    if (c.panning && !(std::isfinite(c.panX) && std::isfinite(c.panY) && std::isfinite(c.panStepX) &&
                       std::isfinite(c.panStepY) && c.panSpeed > 0.0f && std::isfinite(c.panSpeed))) {
        archive->MarkDamaged("camera pan", c.panning);
        return;
    }
    // Pan values are checked only for a running pan: StartPan sets them all afresh before they are
    // next used.
    g_camera = c;
}

// The pan values stay after the pan has ended, so they describe a current movement only while
// IsPanning gives 1.
float TCamera::GetPanStepX() { return g_camera.panStepX; }
float TCamera::GetPanStepY() { return g_camera.panStepY; }
float TCamera::GetPanSpeed() { return g_camera.panSpeed; }
int32_t TCamera::GetPanTargetX() { return g_camera.panTargetX; }
int32_t TCamera::GetPanTargetY() { return g_camera.panTargetY; }
