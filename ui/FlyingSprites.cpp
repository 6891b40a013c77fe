/*
 * Moves four sprites along parallel straight lines until their lives run out. Init loads position,
 * velocity and life into one static flight record, Start and Stop flip its active flag, and Update
 * and Draw do nothing while that flag is 0. Init has to run before Start, because a flight with no
 * life left ends at the next Update.
 */
#include "ui/FlyingSprites.h"

#include "engine/RenderList.h"
#include "engine/Sprite.h"

struct TFlyingSprite {
    TSprite sprite;
    float x = 0.0f;  // map position
    float y = 0.0f;
    float dx = 0.0f;  // pixels a frame
    float dy = 0.0f;
    int32_t life = 0;  // frames left
};

namespace {

struct TStart {
    float x, y;
};
const TStart kStarts[kFlyingSpriteCount] = {{637.0f, 3498.0f}, {491.0f, 3438.0f}, {275.0f, 3456.0f}, {271.0f, 3297.0f}};
constexpr float kVelocityX = 2.9f;
constexpr float kVelocityY = -2.2f;

struct TFlight {
    TFlyingSprite sprites[kFlyingSpriteCount];
    int32_t active = 0;
};

TFlight g_flight;

bool IsIndex(int32_t i) { return i >= 0 && i < kFlyingSpriteCount; }

}  // namespace

void TFlyingSprites::Init() {
    for (int32_t i = 0; i < kFlyingSpriteCount; ++i) {
        TFlyingSprite& s = g_flight.sprites[i];
        s.sprite.Bind(kFlyingSpriteAnimation, 0, nullptr, 0);
        s.x = kStarts[i].x;
        s.y = kStarts[i].y;
        s.dx = kVelocityX;
        s.dy = kVelocityY;
        s.life = kFlyingSpriteLife;
    }
}

void TFlyingSprites::Start() { g_flight.active = 1; }
void TFlyingSprites::Stop() { g_flight.active = 0; }

void TFlyingSprites::Update() {
    if (!g_flight.active) return;
    bool done = true;
    for (TFlyingSprite& s : g_flight.sprites) {
        s.life -= 1;
        // The life drops before this test, so a life of 100 gives 99 moves and the hundredth call
        // ends the flight. The first sprite gets from x 637 to about 637 + 99 * 2.9 = 924.
        if (s.life > 0) {
            s.x += s.dx;
            s.y += s.dy;
            s.sprite.Tick();
            done = false;
        }
    }
    // Once the lives are used up, another Start lasts only until the next Update, which clears the
    // flag again.
    if (done) g_flight.active = 0;
}

void TFlyingSprites::Draw(TRenderList* list) {
    if (!g_flight.active) return;
    for (TFlyingSprite& s : g_flight.sprites)
        if (s.life > 0) list->AddSprite(&s.sprite, static_cast<int32_t>(s.x), static_cast<int32_t>(s.y), 0);
}

// Gives back the pictures but leaves the flag, positions and lives, so Init must bind again before
// the next Draw.
void TFlyingSprites::Clear() {
    for (TFlyingSprite& s : g_flight.sprites) s.sprite.Release();
}

int32_t TFlyingSprites::IsActive() { return g_flight.active; }
float TFlyingSprites::GetX(int32_t i) { return IsIndex(i) ? g_flight.sprites[i].x : 0.0f; }
float TFlyingSprites::GetY(int32_t i) { return IsIndex(i) ? g_flight.sprites[i].y : 0.0f; }
int32_t TFlyingSprites::GetLife(int32_t i) { return IsIndex(i) ? g_flight.sprites[i].life : 0; }
