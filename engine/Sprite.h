#pragma once
// A sprite plays one animation of the archive (engine/AnimationCache.h): it binds an animation
// id, keeps a pixel buffer of the animation's size and shows frame after frame by copying each
// frame's pixel runs over the picture the earlier frames left (frames are deltas). It counts
// logic ticks (25 a second) against the frame durations, loops from the animation's loop-from
// frame and can seek to any frame. Sprites are plain values embedded in their owners' records;
// main thread only.
//
// The sprite keeps pointers into the cache's record of its animation (pieces, durations, row
// tables). A reset of the cache frees that record: a sprite bound before it is from then on
// unbound (it draws, ticks and answers nothing, and takes no bind from the new table) until its
// owner binds it again.
#include <cstdint>

#include "engine/AnimationCache.h"
#include "engine/Surface.h"

constexpr int32_t kNotStarted = 2147483647;   // current frame before the first frame is applied

class TSprite {
public:
    TSprite();
    TSprite(int32_t id, int32_t start, uint32_t* pixels, int32_t pixelBytes);
    ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // Binds animation id (releasing the previous bind first). start 1 applies frame 0 at once.
    // pixels: a caller-owned buffer of at least width x height pixels, or none for a buffer of
    // the sprite's own, which starts cleared. Returns 1, or frame 0's result when start is 1.
    int32_t Bind(int32_t id, int32_t start, uint32_t* pixels, int32_t pixelBytes);
    void Release();

    // The picture once the sprite has started, none before.
    TSurface* GetSurface();
    int32_t Tick();               // 1 when it applied a frame
    int32_t Seek(int32_t frame);  // 1 when it applied a frame
    int32_t Restart();
    int32_t IsFinished() const;
    int32_t GetTotalDuration() const;
    int32_t ApplyFrame(int32_t frame);
    int32_t Advance();

    int32_t GetAnimationId() const { return IsCurrent() ? animationId : kNotStarted; }
    int32_t GetCurrentFrame() const { return IsCurrent() ? currentFrame : kNotStarted; }
    int32_t GetTicksInFrame() const { return IsCurrent() ? ticksInFrame : 0; }
    int32_t GetFrameCount() const { return IsCurrent() ? frameCount : 0; }
    int32_t IsBound() const { return IsCurrent() ? bound : 0; }
    // The embedded surface whether or not the sprite has started (the hit test reads it); an
    // empty one once the cache was reset under the sprite.
    const TSurface& GetPicture() const;

private:
    // False for a bound sprite whose animation record was freed by a reset of the cache.
    bool IsCurrent() const { return !bound || generation == GetAnimationCacheGeneration(); }
    // Drops a bind the cache forgot: the sprite's own buffer goes, the new table's counts stay.
    void ForgetStaleBind();

    TAnimFrame** pieces;
    TSurface surface;
    TSurface* surfaceRef;
    int32_t* durations;
    int32_t currentFrame;
    int32_t ticksInFrame;
    int32_t frameCount;
    int32_t loop;
    int32_t loopFrom;
    int32_t animationId;
    uint32_t* ownPixels;
    int32_t bound;
    int32_t generation;   // the cache's generation when bound
};
