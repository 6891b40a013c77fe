/*
 * Keeps one picture per walker slot in step with the simulation. The frame update attaches avatars
 * to slots that have gained a walker, copies position and direction, and chooses a new animation
 * only when state or direction changed. Drawing and hit testing use the position and sprite that
 * update left behind. One shadow sprite serves all avatars.
 */
#include "ui/WalkerAvatars.h"

#include "engine/RenderList.h"
#include "sim/Walkers.h"
#include "ui/Avatars.h"
#include "ui/SpritePixel.h"

namespace {

TWalkerAvatar g_avatars[kMaxWalkerAvatars];
int32_t g_count = 0;
TSprite g_shadow;

bool IsWalkingState(int32_t state) { return state == 2 || state == 10; }

// An avatar stores a slot number instead of a pointer, so the walker is looked up afresh at each
// use and callers have to handle null.
const TWalker* WalkerOf(const TWalkerAvatar& a) { return a.walker == kNone ? nullptr : TWalkers::Get(a.walker); }

// The picture of the avatar's id, state and direction; a turn while walking keeps the step.
void ChooseAnimation(TWalkerAvatar& a) {
    ShowFigureAnimation(&a.sprite, ChooseWalkerAnimation(a.id, a.state, a.direction),
                        IsWalkingState(a.state) && IsWalkingState(a.previousState));
}

}  // namespace

void TWalkerAvatar::Attach(int32_t slot) {
    if (walker != kNone) return;
    const TWalker* w = TWalkers::Get(slot);
    if (!w) return;
    walker = slot;
    // After a detach, state is still kNone here, so the first animation does not count as a walk
    // carried on from before.
    previousState = state;
    id = w->GetId();
    state = w->GetState();
    position = w->GetScreenPos();
    StartLooking(position, w->GetTargetScreenPos(), IsWalkingState(state), &lookReference, &direction);
    ChooseAnimation(*this);
}

void TWalkerAvatar::Update() {
    const TWalker* w = WalkerOf(*this);
    if (!w) return;
    const int32_t newId = w->GetId();
    const int32_t newState = w->GetState();
    // FollowLook changes direction in place, so the old value has to be saved first for the
    // comparison below.
    const int32_t oldDirection = direction;
    position = w->GetScreenPos();
    FollowLook(position, w->GetTargetScreenPos(), IsWalkingState(newState), &lookReference, &direction);
    if (newState != state || direction != oldDirection) {
        // A turn while walking in state 2 leaves 2 in both fields, so the step carries on; going
        // from state 1 to 2 does not keep it.
        previousState = state;
        id = newId;
        state = newState;
        ChooseAnimation(*this);
    }
    sprite.Tick();
}

void TWalkerAvatar::Detach() {
    id = state = previousState = direction = walker = kNone;
    sprite.Release();
    position = lookReference = TPackedPosition();
}

int32_t TWalkerAvatar::HitTest(int32_t x, int32_t y) {
    if (walker == kNone) return 1;
    uint32_t pixel;
    if (!ReadSpritePixel(sprite, position.x, position.y, x, y, &pixel)) return 1;
    return IsSolidPixel(pixel) ? 0 : 1;
}

void TWalkerAvatar::Draw(TRenderList* list) {
    const TWalker* w = WalkerOf(*this);
    if (!w || sprite.GetAnimationId() == kNone || !w->IsActive()) return;
    list->AddSprite(&sprite, position.x, position.y, 1);
}

void TWalkerAvatar::DrawShared(TSprite* shared, TRenderList* list) {
    const TWalker* w = WalkerOf(*this);
    if (!w || state == 0 || !w->IsActive()) return;
    list->AddSprite(shared, position.x, position.y, 0);
}

void TWalkerAvatars::Init() {
    g_shadow.Release();
    for (TWalkerAvatar& a : g_avatars) a.Detach();
    g_shadow.Bind(kShadowAnimation, 0, nullptr, 0);
    // The count indexes g_avatars directly, so the pool may not hold more than kMaxWalkerAvatars
    // slots.
    g_count = TWalkers::Count();
    for (int32_t i = 0; i < g_count; ++i) g_avatars[i].Attach(i);
}

void TWalkerAvatars::Clear() {
    g_shadow.Release();
    for (TWalkerAvatar& a : g_avatars) a.Detach();
    g_count = 0;
}

void TWalkerAvatars::Update() {
    // Ticked once here and not per avatar, so the shadow's animation runs at the same speed
    // however many walkers share it.
    g_shadow.Tick();
    g_count = TWalkers::Count();
    for (int32_t i = 0; i < g_count; ++i) {
        g_avatars[i].Attach(i);
        g_avatars[i].Update();
    }
    // If the count drops from 5 to 3, avatars 3 and 4 let go of their sprites here.
    for (int32_t i = g_count; i < kMaxWalkerAvatars; ++i) g_avatars[i].Detach();
}

int32_t TWalkerAvatars::HitTest(int32_t x, int32_t y) {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_avatars[i].id != kNone && g_avatars[i].HitTest(x, y) == 0) return i;
    return kNone;
}

void TWalkerAvatars::DrawAll(TRenderList* list) {
    for (int32_t i = 0; i < g_count; ++i) g_avatars[i].Draw(list);
}

void TWalkerAvatars::DrawShadows(TRenderList* list) {
    list->BeginGroup();
    for (int32_t i = 0; i < g_count; ++i) g_avatars[i].DrawShared(&g_shadow, list);
    list->EndGroup();
}

int32_t TWalkerAvatars::GetCount() { return g_count; }

TWalkerAvatar* TWalkerAvatars::Get(int32_t i) { return i >= 0 && i < kMaxWalkerAvatars ? &g_avatars[i] : nullptr; }

void OnWalkerAvatarClicked(int32_t i) {
    if (i < 0 || i >= TWalkers::Count()) return;
    if (TWalker* w = TWalkers::Get(i)) w->OnClicked();
}
