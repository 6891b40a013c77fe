#pragma once
// The walkers' pictures (the camp dog, and the walker that only the scenes use): one avatar per
// walker slot (5) follows the walker's position, state and walking direction and keeps one
// sprite bound to the matching animation, with the shared ground shadow under each. They work
// like the character avatars (ui/Avatars.h) with tables of their own. Init when the game screen
// builds its scene, Update once a frame after the character avatars, Clear at the teardown.
// Reads the walkers through const getters; a click reaches a walker through its OnClicked.
// Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"
#include "map/PackedPosition.h"

class TRenderList;

constexpr int32_t kMaxWalkerAvatars = 5;
constexpr int32_t kWalkerAvatarRows = 2;        // walker ids 0 (the dog) and 1 (the scene walker)
constexpr int32_t kWalkerAvatarStateCount = 17;

// The tables by walker id, kNone where there is no picture (and outside the tables). Walking
// (states 2 and 10) by direction; a walking walker whose direction is still none shows
// direction 5.
int32_t GetWalkerWalkingAnimation(int32_t id, int32_t direction);
int32_t GetWalkerGeneralAnimation(int32_t id, int32_t state);
int32_t ChooseWalkerAnimation(int32_t id, int32_t state, int32_t direction);

struct TWalkerAvatar {
    TSprite sprite;
    int32_t walker = kNone;          // slot in TWalkers, kNone when detached
    TPackedPosition position;
    TPackedPosition lookReference;
    int32_t id = kNone;
    int32_t state = kNone;
    int32_t previousState = kNone;
    int32_t direction = kNone;

    void Attach(int32_t slot);
    void Update();
    void Detach();
    // 0 on a hit, 1 on a miss: an opaque pixel of the current frame. A hidden walker is hit
    // too while its sprite shows a picture.
    int32_t HitTest(int32_t x, int32_t y);
    // The picture at the position, flags 1, while the walker is active.
    void Draw(TRenderList* list);
    // A shared sprite at the position, flags 0, while active and not in state 0.
    void DrawShared(TSprite* shared, TRenderList* list);
};

class TWalkerAvatars {
public:
    // The shadow released and bound again, every avatar detached, then one attached per walker
    // slot below the pool's count.
    static void Init();
    static void Clear();
    static void Update();
    // The first avatar below the count with an id whose picture is hit; kNone for none.
    static int32_t HitTest(int32_t x, int32_t y);
    static void DrawAll(TRenderList* list);
    // One depth-sorted group of shadows.
    static void DrawShadows(TRenderList* list);

    static int32_t GetCount();
    // Avatar 0..4; null outside.
    static TWalkerAvatar* Get(int32_t i);
};

// The player clicked walker i: its OnClicked; nothing for a slot the pool does not hold.
void OnWalkerAvatarClicked(int32_t i);
