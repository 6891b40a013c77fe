#pragma once
// A camp for the view tests: a small archive in which every animation is a little picture of
// its own (16 x 16, the hot spot at the bottom middle, three frames of two ticks that loop and
// differ, so a frame can be told), the hit masks wider and flat below their point with an
// opaque left half whose colour counts and a right half of colour 1 that does not; then a new
// game. Chosen ids can be made frameless or given a picture of their own before the archive is
// written.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "core/SaveArchive.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "tests/engine/ArchiveFixture.h"

namespace views {

constexpr int32_t kFigureSize = 16;
constexpr int32_t kMaskWidth = 40, kMaskHeight = 20;

// The colour of frame f of animation id (never 0 or 1 in its colour part).
inline uint32_t FrameColour(int32_t id, int32_t f) { return 0xFF000000u | static_cast<uint32_t>((id + 2) * 4 + f); }

inline TArchiveAnimation Figure(int32_t id) {
    TArchiveAnimation a = test::Solid(kFigureSize, kFigureSize, {FrameColour(id, 0), FrameColour(id, 1), FrameColour(id, 2)},
                                      {2, 2, 2}, 1, 0);
    a.hotX = kFigureSize / 2;
    a.hotY = kFigureSize - 1;
    return a;
}

// Below and around its point: x -20..19, y 0..19; x < 0 counts, x >= 0 is colour 1.
inline TArchiveAnimation Mask() {
    TArchiveAnimation a;
    a.width = kMaskWidth;
    a.height = kMaskHeight;
    a.hotX = kMaskWidth / 2;
    a.hotY = 0;
    a.durations = {1};
    std::vector<uint32_t> p(static_cast<size_t>(kMaskWidth) * kMaskHeight);
    for (int y = 0; y < kMaskHeight; ++y)
        for (int x = 0; x < kMaskWidth; ++x) p[static_cast<size_t>(y) * kMaskWidth + x] = x < kMaskWidth / 2 ? 0xFF000010u : 0xFF000001u;
    a.frames = {p};
    return a;
}

class ViewTest : public ::testing::Test {
protected:
    // The ids whose pictures are hit masks, and those left without frames.
    virtual std::set<int32_t> MaskIds() const { return {}; }
    virtual std::set<int32_t> FramelessIds() const { return {}; }
    // Pictures of a test's own in place of the little ones.
    virtual void Customize(std::map<int, TArchiveAnimation>* /*pictures*/) const {}
    // The build's texts and fonts, for the views that write text.
    virtual bool NeedsTexts() const { return false; }

    void SetUp() override {
        std::map<int, TArchiveAnimation> pictures;
        const std::set<int32_t> masks = MaskIds(), frameless = FramelessIds();
        for (int32_t id = 0; id < kAnimationCount; ++id) {
            if (frameless.count(id)) continue;
            pictures[id] = masks.count(id) ? Mask() : Figure(id);
        }
        Customize(&pictures);
        if (NeedsTexts()) test::LinkGameData();
        test::WriteArchive(pictures);
        if (NeedsTexts()) {
            LoadLocalization();
            TFonts::Load();
        }
        OpenAnimationPak();
        // Cached up front, so that binding prints nothing.
        testing::internal::CaptureStdout();
        for (int32_t id = 0; id < kAnimationCount; ++id) CacheAnimationData(id);
        testing::internal::GetCapturedStdout();
        SeedGameRandom(20261219);
        TCampState::SetFastWorkFlag(0);
        TWorld::NewGame();
    }
    void TearDown() override {
        if (NeedsTexts()) TFonts::Free();
        TWorld::Clear();
        ResetAnimationCache();
    }

    // The camp dog spawned as the storyline spawns it.
    static TWalker* SpawnDog(int32_t node) {
        TWalkerSpec spec;
        spec.id = kDogId;
        spec.parameter = 0;
        spec.startNode = node;
        return TWalkers::Get(TWalkers::Spawn(spec));
    }

    TRenderList list_;
};

// The entries of a list as (animation, x, y, flags), for comparing.
struct TEntry {
    int32_t animation, x, y, flags;
    bool operator==(const TEntry& o) const { return animation == o.animation && x == o.x && y == o.y && flags == o.flags; }
};
inline std::vector<TEntry> Entries(const TRenderList& list) {
    std::vector<TEntry> out;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const TRenderEntry& e = list.GetEntry(i);
        out.push_back({e.animationId, e.x, e.y, e.flags});
    }
    return out;
}
// The archive's bytes as little-endian int32 words.
inline std::vector<int32_t> Words(const TSaveArchive& a) {
    std::vector<int32_t> out;
    for (int32_t at = 0; at + 4 <= a.GetSize(); at += 4) {
        const uint8_t* b = a.GetData() + at;
        out.push_back(static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24));
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& o, const TEntry& e) {
    return o << "{" << e.animation << " at " << e.x << "," << e.y << " flags " << e.flags << "}";
}

}  // namespace views
