// The camera: position clamps, limit-bound scrolls, pans (target clamp, arrival, a limit that
// stops it, distance 0, no speed), edge scrolling, building focus and the save section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/SaveArchive.h"
#include "sim/Characters.h"
#include "sim/World.h"
#include "ui/Camera.h"
#include "ui/Selection.h"

namespace {

// The camp as the game screen's scene start sets it up.
void SetUpCamp() {
    TCamera::Reset();
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCamera::SetMinX(0);
    TCamera::SetMinY(0);
    TCamera::SetMaxX(3263);
    TCamera::SetMaxY(3720);
    TCamera::SetX(88);
    TCamera::SetY(216);
}

// Updates until the pan ends (at most `limit` frames); the number of updates.
int RunPan(int limit = 1000) {
    int frames = 0;
    while (TCamera::IsPanning() && frames < limit) {
        TCamera::Update();
        ++frames;
    }
    return frames;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpCamp(); }
    void TearDown() override { TCamera::Reset(); }
};

TEST_F(CameraTest, ResetGivesTheStartValues) {
    TCamera::StartPan(2000, 2000, 10.0f);
    TCamera::BeginDrag();
    TCamera::SetScrollDirection(kScrollUp);
    TCamera::Reset();
    EXPECT_EQ(TCamera::GetMapWidth(), 0);
    EXPECT_EQ(TCamera::GetX(), 0);
    EXPECT_EQ(TCamera::GetMaxX(), 1);
    EXPECT_EQ(TCamera::GetMaxY(), 1);
    EXPECT_EQ(TCamera::IsPanning(), 0);
    EXPECT_EQ(TCamera::GetPanSpeed(), 1.0f);
    EXPECT_EQ(TCamera::IsDragging(), 0);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone);
}

TEST_F(CameraTest, SetXAndSetYClampToTheMapNotToTheLimits) {
    struct Case {
        const char* name;
        bool isX;
        int32_t value, expected;
    };
    const Case kCases[] = {
        {"x -5 gives 0", true, -5, 0},
        {"x 5000 gives map width - 1024", true, 5000, 2239},
        {"x 2239 stays", true, 2239, 2239},
        {"y -1 gives 0", false, -1, 0},
        {"y 5000 gives map height - 768", false, 5000, 2952},
        {"x beyond a narrowed limit is allowed", true, 2000, 2000},
    };
    TCamera::SetMaxX(2500);
    for (const Case& c : kCases) {
        if (c.isX) {
            TCamera::SetX(c.value);
            EXPECT_EQ(TCamera::GetX(), c.expected) << c.name;
        } else {
            TCamera::SetY(c.value);
            EXPECT_EQ(TCamera::GetY(), c.expected) << c.name;
        }
    }
    // Ignored while a pan runs.
    TCamera::SetX(100);
    TCamera::StartPan(3000, 3000, 5.0f);
    TCamera::SetX(500);
    TCamera::SetY(500);
    EXPECT_EQ(TCamera::GetX(), 100);
}

TEST_F(CameraTest, ScrollsStopAtTheLimits) {
    struct Case {
        const char* name;
        int32_t x, y;        // start (inside or outside the limits)
        int32_t dx, dy;
        int32_t endX, endY;
    };
    // Limits: x 100..2100 (screen right edge), y 400..3000.
    const Case kCases[] = {
        {"inside, small moves", 500, 800, 30, -40, 530, 760},
        {"right stops on max x - 1024", 1000, 800, 500, 0, 1076, 800},
        {"left stops on min x", 150, 800, -100, 0, 100, 800},
        {"down stops on max y - 768", 500, 2000, 0, 900, 500, 2232},
        {"up stops on min y", 500, 450, 0, -100, 500, 400},
        {"above min y, any move up lands on it", 500, 100, 0, -1, 500, 400},
        {"above min y, a move down is an ordinary move", 500, 100, 0, 50, 500, 150},
        {"below the bottom limit, a move down lands on it", 500, 2500, 0, 10, 500, 2232},
        {"zero moves nothing", 50, 50, 0, 0, 50, 50},
    };
    for (const Case& c : kCases) {
        TCamera::SetMinX(100);
        TCamera::SetMaxX(2100);
        TCamera::SetMinY(400);
        TCamera::SetMaxY(3000);
        TCamera::SetX(c.x);
        TCamera::SetY(c.y);
        TCamera::ScrollX(c.dx);
        TCamera::ScrollY(c.dy);
        EXPECT_EQ(TCamera::GetX(), c.endX) << c.name;
        EXPECT_EQ(TCamera::GetY(), c.endY) << c.name;
    }
}

TEST_F(CameraTest, APanTargetIsClampedToTheLimits) {
    struct Case {
        const char* name;
        int32_t cx, cy;
        int32_t targetX, targetY;
    };
    const Case kCases[] = {
        {"inside", 1500, 1500, 1500, 1500},
        {"left of the lower bound", 0, 1500, 512, 1500},
        {"right of the upper bound", 9000, 1500, 3263 - 512, 1500},
        {"above", 1500, -300, 1500, 384},
        {"below", 1500, 9000, 1500, 3720 - 384},
    };
    for (const Case& c : kCases) {
        SetUpCamp();
        TCamera::StartPan(c.cx, c.cy, 20.0f);
        EXPECT_EQ(TCamera::GetPanTargetX(), c.targetX) << c.name;
        EXPECT_EQ(TCamera::GetPanTargetY(), c.targetY) << c.name;
        RunPan();
        EXPECT_EQ(TCamera::GetX() + 512, c.targetX) << c.name;
        EXPECT_EQ(TCamera::GetY() + 384, c.targetY) << c.name;
    }
    // Limits narrower than the screen: the lower bound is tested first.
    SetUpCamp();
    TCamera::SetMinX(1000);
    TCamera::SetMaxX(1500);
    TCamera::StartPan(200, 1500, 20.0f);
    EXPECT_EQ(TCamera::GetPanTargetX(), 1512);
}

TEST_F(CameraTest, APanMovesAtItsSpeedAndArrives) {
    // From centre (600, 600) to (900, 1000): 500 pixels at 100 a frame.
    TCamera::SetX(88);
    TCamera::SetY(216);
    TCamera::StartPan(900, 1000, 100.0f);
    EXPECT_FLOAT_EQ(TCamera::GetPanStepX(), 60.0f);
    EXPECT_FLOAT_EQ(TCamera::GetPanStepY(), 80.0f);
    TCamera::Update();
    EXPECT_EQ(TCamera::GetX(), 88 + 60);
    EXPECT_EQ(TCamera::GetY(), 216 + 80);
    EXPECT_EQ(TCamera::IsPanning(), 1);
    EXPECT_EQ(RunPan(), 4);
    EXPECT_EQ(TCamera::GetX(), 900 - 512);
    EXPECT_EQ(TCamera::GetY(), 1000 - 384);
    EXPECT_EQ(TCamera::IsPanning(), 0);
}

TEST_F(CameraTest, ALimitStopsAPan) {
    // The target is clamped to the limits at the start; narrowing them during the pan stops the
    // view at the new limit, where the position no longer changes.
    TCamera::StartPan(2500, 600, 100.0f);
    TCamera::Update();
    TCamera::SetMaxX(1600);
    const int frames = RunPan();
    EXPECT_LT(frames, 30);
    EXPECT_EQ(TCamera::IsPanning(), 0);
    EXPECT_EQ(TCamera::GetX(), 1600 - 1024);
}

TEST_F(CameraTest, APanOfDistanceZeroOrNoSpeed) {
    // The centre is already the target: a zero step, never inf or NaN; the first update ends it.
    TCamera::StartPan(88 + 512, 216 + 384, 100.0f);
    EXPECT_EQ(TCamera::IsPanning(), 1);
    EXPECT_EQ(TCamera::GetPanStepX(), 0.0f);
    EXPECT_EQ(TCamera::GetPanStepY(), 0.0f);
    TCamera::Update();
    EXPECT_EQ(TCamera::IsPanning(), 0);
    EXPECT_EQ(TCamera::GetX(), 88);
    EXPECT_EQ(TCamera::GetY(), 216);
    // A speed of 0 or less, or not a number, starts no pan.
    const float kSpeeds[] = {0.0f, -5.0f, std::nanf("")};
    for (float speed : kSpeeds) {
        TCamera::StartPan(2000, 2000, speed);
        EXPECT_EQ(TCamera::IsPanning(), 0) << speed;
    }
    // PanTo still drops the drag and the scroll direction.
    TCamera::BeginDrag();
    TCamera::SetScrollDirection(kScrollDown);
    TCamera::PanTo(2000, 2000, 0.0f);
    EXPECT_EQ(TCamera::IsDragging(), 0);
    EXPECT_EQ(TCamera::GetScrollDirection(), kNone);
    EXPECT_EQ(TCamera::IsPanning(), 0);
}

TEST_F(CameraTest, EdgeScrollingMovesFiftyPixelsAnAxis) {
    struct Case {
        const char* name;
        int32_t code;
        int32_t x, y;
        int32_t endX, endY;
    };
    // Limits 0..3263 and 0..3720.
    const Case kCases[] = {
        {"up", kScrollUp, 500, 500, 500, 450},
        {"down", kScrollDown, 500, 500, 500, 550},
        {"left", kScrollLeft, 500, 500, 450, 500},
        {"right", kScrollRight, 500, 500, 550, 500},
        {"up-right", kScrollUpRight, 500, 500, 550, 450},
        {"up-left", kScrollUpLeft, 500, 500, 450, 450},
        {"down-right", kScrollDownRight, 500, 500, 550, 550},
        {"down-left", kScrollDownLeft, 500, 500, 450, 550},
        {"up near the top lands on min y", kScrollUp, 500, 30, 500, 0},
        {"right near the edge lands on max x - 1024", kScrollRight, 2220, 500, 2239, 500},
        {"down near the bottom lands on max y - 768", kScrollDown, 500, 2930, 500, 2952},
        {"none", kNone, 500, 500, 500, 500},
        {"an unknown code", 8, 500, 500, 500, 500},
    };
    for (const Case& c : kCases) {
        SetUpCamp();
        TCamera::SetX(c.x);
        TCamera::SetY(c.y);
        TCamera::SetScrollDirection(c.code);
        TCamera::Update();
        EXPECT_EQ(TCamera::GetX(), c.endX) << c.name;
        EXPECT_EQ(TCamera::GetY(), c.endY) << c.name;
    }
    // A raised min y moves nothing until the next scroll, which jumps straight onto it.
    SetUpCamp();
    TCamera::SetY(500);
    TCamera::SetMinY(1200);
    EXPECT_EQ(TCamera::GetY(), 500);
    TCamera::SetScrollDirection(kScrollUp);
    TCamera::Update();
    EXPECT_EQ(TCamera::GetY(), 1200);
    // No edge scroll while dragging or panning.
    SetUpCamp();
    TCamera::SetX(500);
    TCamera::SetScrollDirection(kScrollRight);
    TCamera::BeginDrag();
    TCamera::Update();
    EXPECT_EQ(TCamera::GetX(), 500);
}

TEST_F(CameraTest, PanToBuildingAimsAtItsFocusPoint) {
    TWorld::NewGame();
    // Building 1 at (1764, 3137) with the offset (175, 165) of its id.
    TCamera::PanToBuilding(1, 300.0f);
    EXPECT_EQ(TCamera::IsPanning(), 1);
    EXPECT_EQ(TCamera::GetPanTargetX(), 1764 + 175);
    EXPECT_EQ(TCamera::GetPanTargetY(), 3137 + 165);
    RunPan();
    // Building 0's focus (2889, 2728) lies beyond the right limit's reach: clamped like any pan.
    TCamera::PanToBuilding(0, 300.0f);
    EXPECT_EQ(TCamera::GetPanTargetX(), 3263 - 512);
    EXPECT_EQ(TCamera::GetPanTargetY(), 2533 + 195);
    RunPan();
    // Slots without a building or without a point start nothing.
    const int32_t kSlots[] = {19, 25, 30, -1, kNone};
    for (int32_t slot : kSlots) {
        TCamera::BeginDrag();
        TCamera::PanToBuilding(slot, 300.0f);
        EXPECT_EQ(TCamera::IsPanning(), 0) << slot;
        EXPECT_EQ(TCamera::IsDragging(), 1) << "nothing at all happens for slot " << slot;
        TCamera::EndDrag();
    }
    TWorld::Clear();
}

TEST_F(CameraTest, FollowingKeepsTheSelectedCharacterCentred) {
    TWorld::NewGame();
    TCharacterSpec spec;
    spec.id = 3;
    spec.startNode = 107;
    const int32_t slot = TCharacters::Create(spec);
    TCharacter* c = TCharacters::Get(slot);
    ASSERT_NE(c, nullptr);
    c->SetPos(1500, 2000);
    TSelection::Reset();
    TSelection::SetSelected(slot);
    TSelection::SetFollowed(1);
    // Edge scrolling and the drag have no effect; the view re-centres at 100 pixels a frame.
    TCamera::SetScrollDirection(kScrollUp);
    TCamera::BeginDrag();
    for (int i = 0; i < 40; ++i) TCamera::Update();
    EXPECT_EQ(TCamera::GetX() + 512, 1500);
    EXPECT_EQ(TCamera::GetY() + 384, 2000);
    // The character walks on: each frame steps the pan, then starts it again toward it.
    c->SetPos(1600, 2000);
    TCamera::Update();
    EXPECT_EQ(TCamera::GetPanTargetX(), 1600);
    EXPECT_EQ(TCamera::GetX() + 512, 1500) << "the new pan moves from the next frame";
    TCamera::Update();
    EXPECT_EQ(TCamera::GetX() + 512, 1600);
    // No longer followed: the drag holds the view, then the edge scroll moves it.
    TSelection::ClearFollowed();
    const int32_t y = TCamera::GetY();
    TCamera::Update();
    TCamera::Update();
    EXPECT_EQ(TCamera::GetY(), y);
    TCamera::EndDrag();
    TCamera::Update();
    EXPECT_EQ(TCamera::GetY(), y - 50);
    TSelection::Reset();
    TWorld::Clear();
}

TEST_F(CameraTest, AMidPanSaveGoesOnAfterLoadingAndKeepsTheScenesMapSize) {
    TCamera::SetMinY(300);
    TCamera::StartPan(2500, 3000, 37.5f);
    TCamera::Update();
    TCamera::Update();
    TCamera::SetScrollDirection(kScrollLeft);
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    TCamera::Save(a.get());
    EXPECT_EQ(a->GetSize(), 4 * 21);
    // The reference: the pan run to its end without a save.
    const int framesLeft = RunPan();
    const int32_t endX = TCamera::GetX(), endY = TCamera::GetY();

    // A scene with another map size loads the file: the pan goes on, the map size stays.
    TCamera::Reset();
    TCamera::SetMapWidth(4000);
    TCamera::SetMapHeight(5000);
    TCamera::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TCamera::GetMapWidth(), 4000);
    EXPECT_EQ(TCamera::GetMapHeight(), 5000);
    EXPECT_EQ(TCamera::GetMinY(), 300);
    EXPECT_EQ(TCamera::GetScrollDirection(), kScrollLeft);
    EXPECT_EQ(TCamera::GetPanSpeed(), 37.5f);
    EXPECT_EQ(TCamera::IsPanning(), 1);
    EXPECT_EQ(RunPan(), framesLeft);
    EXPECT_EQ(TCamera::GetX(), endX);
    EXPECT_EQ(TCamera::GetY(), endY);

    // Save, load, save gives the same bytes.
    std::unique_ptr<TSaveArchive> b(new TSaveArchive()), c(new TSaveArchive());
    TCamera::Save(b.get());
    TCamera::Load(b.get());
    TCamera::Save(c.get());
    ASSERT_EQ(b->GetSize(), c->GetSize());
    EXPECT_EQ(0, memcmp(b->GetData(), c->GetData(), static_cast<size_t>(b->GetSize())));
}

TEST_F(CameraTest, ALoadRefusesValuesTheCameraCannotUse) {
    struct Case {
        const char* name;
        int word;         // index of the 32-bit word changed (0 = version)
        uint32_t value;
    };
    const uint32_t kNan = 0x7FC00000u;
    const Case kCases[] = {
        {"pan flag 2", 10, 2},
        {"drag flag -1", 19, 0xFFFFFFFFu},
        {"scroll direction 8", 20, 8},
        {"scroll direction -3", 20, 0xFFFFFFFDu},
        {"a pan whose centre is not a number", 15, kNan},
    };
    TCamera::StartPan(2500, 3000, 20.0f);
    std::unique_ptr<TSaveArchive> good(new TSaveArchive());
    TCamera::Save(good.get());
    for (const Case& c : kCases) {
        std::unique_ptr<TSaveArchive> a(new TSaveArchive());
        a->Assign(good->GetData(), good->GetSize());
        memcpy(a->GetData() + 4 * c.word, &c.value, 4);
        SetUpCamp();
        TCamera::Load(a.get());
        EXPECT_TRUE(a->IsDamaged()) << c.name;
        EXPECT_EQ(TCamera::IsPanning(), 0) << c.name << ": nothing laid over the camera";
        EXPECT_EQ(TCamera::GetX(), 88) << c.name;
    }
}

}  // namespace
