// The camp as the player sees it: a new game's camp with each zone opened and the view scrolled
// onto that zone's ground within the zone's camera limits, composed by the game screen's own
// frame and written as PNGs into "<build>/camp-frames/" (with an overview of the whole camp),
// for a person to look at. The test holds what each zone's frame must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Blitter.h"
#include "engine/ImageFilters.h"
#include "engine/RenderList.h"
#include "map/CampLayout.h"
#include "screens/GameScreen.h"
#include "sim/CampState.h"
#include "sim/World.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/Camera.h"
#include "ui/MapBackground.h"

namespace {

using screens_test::ScreenTest;

std::string FrameFolder() {
    const std::string folder = test::BuildDir() + "/camp-frames";
    std::filesystem::create_directories(folder);
    return folder;
}

bool Holds(TRenderList* list, int32_t animation) {
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if (list->GetEntry(i).animationId == animation) return true;
    return false;
}

class CampPicturesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TProfiles::Rename(0, u"Ann");
        TProfiles::Select(0);
        TWorld::NewGame();
        g_application.SetNextState(StateGame);
        TGameScreen::RequestReset();
        g_application.Step();
    }
    void TearDown() override {
        g_application.SetNextState(StateMainMenu);
        TGameScreen::Leave(&g_application);
        TMapBackground::Free();
        TWorld::Clear();
        ScreenTest::TearDown();
    }
    // The view onto the middle of the zone's own ground, kept inside its camera limits.
    static void ScrollTo(int32_t zone) {
        int32_t x0 = kCampMapWidth, y0 = kCampMapHeight, x1 = 0, y1 = 0;
        for (int32_t i = 0; i < kCampZoneAreaCount; ++i) {
            const TCampZoneArea& a = kCampZoneAreas[i];
            if (a.zone != zone) continue;
            x0 = std::min(x0, a.x0);
            y0 = std::min(y0, a.y0);
            x1 = std::max(x1, a.x1);
            y1 = std::max(y1, a.y1);
        }
        TCamera::SetMinY(kCampZoneCameraTop[zone]);
        const int32_t x = std::clamp((x0 + x1) / 2 - 512, TCamera::GetMinX(), TCamera::GetMaxX() - 1024);
        const int32_t y = std::clamp((y0 + y1) / 2 - 384, TCamera::GetMinY(), TCamera::GetMaxY() - 768);
        TCamera::SetX(x);
        TCamera::SetY(y);
    }
};

TEST_F(CampPicturesTest, EachZoneOpenedAndScrolledTo) {
    for (int32_t zone = 0; zone < kCampZoneCount; ++zone) {
        TCampState::OpenZone(zone);
        ScrollTo(zone);
        for (int i = 0; i < 3; ++i) g_application.Step();
        EXPECT_GE(TCamera::GetY(), kCampZoneCameraTop[zone]) << "zone " << zone << " inside its limits";
        // The zone's scenery, through the game screen's own passes.
        TRenderList* world = TGameScreen::GetWorldList();
        EXPECT_EQ(Holds(world, 881), zone < 5) << "zone " << zone;
        EXPECT_EQ(Holds(world, 883), zone > 5) << "zone " << zone;
        EXPECT_EQ(Holds(world, 210), zone < 7) << "zone " << zone;
        EXPECT_EQ(Holds(world, 1271), zone >= 8) << "zone " << zone;
        EXPECT_TRUE(Holds(world, kFirstGroundTileAnimation)) << "zone " << zone;
        const uint32_t* frame = TVideo::GetFrameBuffer();
        ASSERT_NE(frame, nullptr);
        std::vector<uint32_t> pixels(frame, frame + 1024 * 768);
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0u), static_cast<long>(pixels.size())) << "zone " << zone;
        test::WritePng(FrameFolder() + "/zone-" + std::to_string(zone) + ".png", pixels.data(), 1024, 768, false);
    }
    // The whole camp with every zone open, a sixth of its size.
    TRenderList* world = TGameScreen::GetWorldList();
    std::vector<uint32_t> map(static_cast<size_t>(kCampMapWidth) * kCampMapHeight, 0xFF000000u);
    const int32_t rect[4] = {0, 0, kCampMapWidth, kCampMapHeight};
    DrawRenderList(world, kDrawPicture, rect, map.data());
    const int32_t w = kCampMapWidth / 6, h = kCampMapHeight / 6;
    std::vector<uint32_t> small(static_cast<size_t>(w) * h);
    std::vector<uint32_t> cropped(static_cast<size_t>(w * 6) * (h * 6));
    for (int32_t y = 0; y < h * 6; ++y)
        std::copy_n(map.data() + static_cast<size_t>(y) * kCampMapWidth, w * 6, cropped.data() + static_cast<size_t>(y) * w * 6);
    Downscale6x6(cropped.data(), w * 6, h * 6, small.data());
    test::WritePng(FrameFolder() + "/camp-overview.png", small.data(), w, h, false);
}

}  // namespace
