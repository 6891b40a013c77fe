/*
 * Plays delta-coded animation frames into one picture. Bind takes an animation's record from the
 * cache, counts the bind there and points the surface at the caller's pixels or at a buffer of its
 * own. Tick then counts time and calls Advance, which applies the next frame or seeks back to the
 * loop frame. Each non-const method starts with ForgetStaleBind, so that a bind older than the
 * last cache reset is dropped before its pointers are used.
 */
#include "engine/Sprite.h"

#include <cstdio>
#include <cstring>

TSprite::TSprite()
    : pieces(nullptr), surfaceRef(&surface), durations(nullptr), currentFrame(kNotStarted), ticksInFrame(0),
      frameCount(0), loop(0), loopFrom(0), animationId(kNotStarted), ownPixels(nullptr), bound(0),
      generation(0) {
    surface.Clear();
}

TSprite::TSprite(int32_t id, int32_t start, uint32_t* pixels, int32_t pixelBytes) : TSprite() {
    Bind(id, start, pixels, pixelBytes);
}

TSprite::~TSprite() { Release(); }

// RemoveAnimationBind is not called here, because the bind was counted in the table that the reset
// dropped. generation may stay old: IsCurrent does not look at it while bound is 0.
void TSprite::ForgetStaleBind() {
    if (IsCurrent()) return;
    delete[] ownPixels;
    ownPixels = nullptr;
    surface.Reset();
    pieces = nullptr;
    durations = nullptr;
    currentFrame = kNotStarted;
    ticksInFrame = 0;
    frameCount = 0;
    loop = 0;
    loopFrom = 0;
    animationId = kNotStarted;
    bound = 0;
}

int32_t TSprite::Bind(int32_t id, int32_t start, uint32_t* pixels, int32_t /*pixelBytes*/) {
    ForgetStaleBind();
    if (animationId != kNotStarted) RemoveAnimationBind(animationId);
    animationId = kNotStarted;
    if (id < 0 || id >= kAnimationCount) {
        // An id out of range binds nothing: the sprite is left unbound.
        delete[] ownPixels;
        ownPixels = nullptr;
        if (bound) surface.Reset();
        bound = 0;
        return 0;
    }
    if (!CanUseAnimation(id)) {
        printf(">>>> AutoCaching animation %i\n", id);
        CacheAnimationData(id);
    }
    TAnimInfo* info = GetAnimInfo(id);
    animationId = id;
    AddAnimationBind(id);
    pieces = info->pieces;
    if (bound && ownPixels) {
        delete[] ownPixels;
        ownPixels = nullptr;
    }
    uint32_t* buffer = pixels;
    if (!pixels) {
        // Cleared, so that pixels no frame has written yet stay transparent.
        const int64_t count = static_cast<int64_t>(info->width) * info->height;
        // The size is multiplied in 64 bits so that it cannot wrap; a 0 x 40 animation gives 0 and
        // still allocates one pixel.
        ownPixels = new uint32_t[count > 0 ? count : 1]();
        buffer = ownPixels;
    } else {
        ownPixels = nullptr;
    }
    surface.Set(buffer, info->width, info->height, info->hotX, info->hotY, nullptr);
    durations = info->durations;
    ticksInFrame = 0;
    frameCount = info->frameCount;
    loop = info->loop;
    loopFrom = info->loopFrom;
    bound = 1;
    // Read after the auto-caching above, so that it matches the table info came from.
    generation = GetAnimationCacheGeneration();
    if (start == 1) {
        currentFrame = 0;
        return ApplyFrame(0);
    }
    currentFrame = kNotStarted;
    return 1;
}

// A stale bind is dropped first, so RemoveAnimationBind runs only for one the present table
// counted. A second Release finds bound 0 and removes nothing.
void TSprite::Release() {
    ForgetStaleBind();
    if (bound == 1) {
        RemoveAnimationBind(animationId);
        delete[] ownPixels;
        ownPixels = nullptr;
        surface.Reset();
    }
    bound = 0;
    animationId = kNotStarted;
}

const TSurface& TSprite::GetPicture() const {
    // The result is a reference, so the empty surface has to outlive the call.
    static const TSurface kEmpty{};
    return IsCurrent() ? surface : kEmpty;
}

TSurface* TSprite::GetSurface() {
    ForgetStaleBind();
    return currentFrame != kNotStarted ? surfaceRef : nullptr;
}

// Leaves currentFrame and ticksInFrame alone; the callers set them.
int32_t TSprite::ApplyFrame(int32_t frame) {
    ForgetStaleBind();
    if (!bound || frame < 0 || frame >= frameCount) return 0;
    // The pixel data is read between this call and ReleaseStreamedFrame, so the copying must stay
    // between the two.
    StreamAnimationFrame(animationId, frame);
    const TAnimFrame* piece = pieces[frame];
    surface.SetRowTables(piece->rowTables);
    const uint32_t* data = piece->pixelData;
    uint32_t* buffer = surface.pixels;
    if (data && buffer) {
        for (int32_t r = 0; r < piece->runCount; ++r) {
            // Lengths are in bytes but offsets in pixels, and the runs' data lies end to end. A
            // run of 12 bytes at offset 100 writes pixels 100 to 102 and moves data on by 3.
            const int32_t bytes = piece->runLengths[r];
            uint32_t* to = buffer + piece->runOffsets[r];
            if (bytes > 16)
                memcpy(to, data, static_cast<size_t>(bytes));
            else
                for (int32_t i = 0; i < bytes / 4; ++i) to[i] = data[i];
            data += bytes / 4;
        }
    }
    ReleaseStreamedFrame(animationId);
    return 1;
}

int32_t TSprite::Tick() {
    ForgetStaleBind();
    if (!bound) return 0;
    if (currentFrame == kNotStarted) {
        currentFrame = 0;
        return ApplyFrame(0);
    }
    // The tick that applied frame 0 is not counted: with a duration of 3, the third tick after it
    // advances. On the last frame without a loop the count keeps rising, which IsFinished relies
    // on.
    ++ticksInFrame;
    if (currentFrame < frameCount && ticksInFrame >= durations[currentFrame]) return Advance();
    return 0;
}

int32_t TSprite::Advance() {
    ForgetStaleBind();
    if (!bound || currentFrame == kNotStarted) return 0;
    if (currentFrame < frameCount - 1) {
        ++currentFrame;
        ticksInFrame = 0;
        return ApplyFrame(currentFrame);
    }
    if (loop == 1) {
        ticksInFrame = 0;
        // With 8 frames and loopFrom 5, this redraws frames 0 to 5 within one tick.
        return Seek(loopFrom);
    }
    return 0;
}

int32_t TSprite::Seek(int32_t frame) {
    ForgetStaleBind();
    if (!bound || frame < 0 || frame >= frameCount) return 0;
    int32_t result = 0;
    if (currentFrame == kNotStarted) {
        currentFrame = 0;
        result = ApplyFrame(0);
    }
    if (frame == currentFrame) {
        ticksInFrame = 0;
        return result;
    }
    // A frame's picture needs all the deltas before it. Going from 2 to 5 applies 3, 4 and 5;
    // going from 6 back to 3 applies 0 in Restart, then 1, 2 and 3.
    int32_t first = currentFrame + 1;
    if (frame < currentFrame) {
        result |= Restart();
        first = 1;
    }
    for (int32_t k = first; k <= frame; ++k) {
        currentFrame = k;
        result |= ApplyFrame(k);
    }
    return result;
}

int32_t TSprite::Restart() {
    ForgetStaleBind();
    if (!bound || currentFrame == kNotStarted) return 0;
    currentFrame = 0;
    ticksInFrame = 0;
    return ApplyFrame(0);
}

int32_t TSprite::IsFinished() const {
    if (!IsCurrent() || bound != 1 || currentFrame == kNotStarted || loop != 0 || frameCount <= 0) return 0;
    return currentFrame == frameCount - 1 && ticksInFrame >= durations[currentFrame] ? 1 : 0;
}

int32_t TSprite::GetTotalDuration() const {
    if (!IsCurrent()) return 0;
    int32_t total = 0;
    for (int32_t f = 0; f < frameCount && durations; ++f) total += durations[f];
    return total;
}
