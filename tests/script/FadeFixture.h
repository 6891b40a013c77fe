#pragma once
// Tests that set up the screen fade need its card in an animation archive: a small archive in
// the test's data folder holds a plain one.
#include "engine/AnimationCache.h"
#include "script/ScreenFade.h"
#include "tests/engine/ArchiveFixture.h"

namespace test {

class FadeTest : public ArchiveTest {
protected:
    void SetUp() override {
        WriteArchive({{827, Solid(16, 12, {0xFF405060u}, {4})}});
        OpenAnimationPak();
    }
    // The card must not outlive the archive it binds.
    void TearDown() override {
        TScreenFade::Release();
        ArchiveTest::TearDown();
    }
};

}  // namespace test
