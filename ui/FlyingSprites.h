#pragma once
// A scene effect of the storyline: four birds of one animation fly across the lower left of the
// camp in a straight line for 100 frames. The game screen sets the flight up when it builds its
// scene and updates and draws it every frame; the scripts start and stop it. The flight runs once
// a scene: only Init gives back the lives. Module statics; nothing is saved. Main thread only.
#include <cstdint>

class TRenderList;

constexpr int32_t kFlyingSpriteCount = 4;
constexpr int32_t kFlyingSpriteAnimation = 886;
constexpr int32_t kFlyingSpriteLife = 100;  // frames

struct TFlyingSprite;

class TFlyingSprites {
public:
    // Binds the four sprites from frame 0 and sets their start points, velocity and lives; the
    // active flag stays as it is.
    static void Init();
    static void Start();
    // Keeps the positions and lives: a later start goes on from there.
    static void Stop();
    // Only while active: each sprite loses a frame of life and, while it has life left, moves by
    // its velocity (single precision) and ticks; once no sprite has life left the effect is off.
    static void Update();
    // Only while active: each sprite with life left at its truncated position, flags 0.
    static void Draw(TRenderList* list);
    static void Clear();

    static int32_t IsActive();
    static float GetX(int32_t i);
    static float GetY(int32_t i);
    static int32_t GetLife(int32_t i);
};
