// The character panel: its meters and their trend arrows, the slide up and down, stepping
// through the characters, the live view near the map's corners, the press that toggles the
// camera's following, what it says a character is doing, and its save section.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderList.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Highlights.h"
#include "ui/Selection.h"

namespace {

using campui::CampUiTest;

// Drives the character panel frame by frame and reads the result from its getters and from the
// render list it fills. A draw call is also the panel's clock: the slide and the trend arrows
// advance with it, so the number of frames drawn is part of most tests. One list receives the
// panel, while the other stands for the world that the live view copies from. Selection, camera,
// highlights and the panel itself are global, so set-up resets them and shows the panel before a
// test stages its characters.
class CharPanelTest : public CampUiTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the avatars and the panel need the open archive and
        // the new world.
        CampUiTest::SetUp();
        campui::ResetCameraAndSelection();
        TAvatars::Init();
        THighlights::Init();
        TCharPanel::Init();
        TCharPanel::Show();
    }
    void TearDown() override {
        THighlights::Release();
        TAvatars::Clear();
        TSelection::Reset();
        // The base tear-down comes last, since it clears the world and closes the archive the
        // avatars were set up with.
        CampUiTest::TearDown();
    }
    void Draw(int32_t frames = 1) {
        for (int32_t i = 0; i < frames; ++i) {
            // Clearing in each round leaves just the last frame in list_, so CountOf never adds up
            // several frames. world_ is not cleared, so what a test puts there stays.
            list_.Clear();
            TCharPanel::Draw(&list_, &world_);
        }
    }
    int32_t CountOf(int32_t animation) const {
        int32_t n = 0;
        for (int32_t i = 0; i < list_.GetCount(); ++i) n += list_.GetEntry(i).animationId == animation ? 1 : 0;
        return n;
    }
    // Stages a character whose id equals its slot, selects it and draws the 18 frames the panel
    // needs to slide fully open. The returned pointer belongs to the character pool.
    TCharacter* Open(int32_t slot = 0) {
        TCharacter* c = Stage(slot, slot, kSkillExcavation, 4, kSkillCooking, 2);
        c->SetPos(1500, 2000);
        TSelection::SetSelected(slot);
        Draw(18);
        return c;
    }
    TRenderList list_, world_;
};

TEST_F(CharPanelTest, MetersShowPercentagesAndBarFrames) {
    TCharacter* c = Open();
    struct Case {
        const char* name;
        int32_t energy, hunger;
        int32_t energyFrame, satietyFrame;
    };
    // Both bars have frames 0 to 5 and round to the nearest: 50 % gives 2.5 and so frame 3, 29 %
    // gives 1.45 and so frame 1. Satiety is what hunger leaves of 1000000, so hunger 710000 is
    // also 29 %.
    const Case kCases[] = {
        {"empty: 0 % and frame 0", 0, 1000000, 0, 0},
        {"energy 1 rounds up to 1 %", 1, 990000, 0, 0},
        {"full: 100 % and frame 5", 1000000, 0, 5, 5},
        {"half: 50 % and frame 3", 500000, 500000, 3, 3},
        {"29 %: frame 1", 290000, 710000, 1, 1},
    };
    for (const Case& k : kCases) {
        c->SetEnergy(k.energy);
        c->SetHunger(k.hunger);
        Draw();
        EXPECT_EQ(TCharPanel::GetEnergyBarFrame(), k.energyFrame) << k.name;
        EXPECT_EQ(TCharPanel::GetSatietyBarFrame(), k.satietyFrame) << k.name;
    }
}

TEST_F(CharPanelTest, TrendArrowsShowTheChangeOverTwentyFiveFrames) {
    TCharacter* c = Open();
    c->SetEnergy(600000);
    c->SetHunger(300000);
    // The selection is dropped for one drawn frame so that the panel notices the change; selecting
    // slot 0 again then counts as new.
    TSelection::SetSelected(kNone);
    Draw();
    TSelection::SetSelected(0);  // a new selection restarts the arrows
    // These 24 frames stop one short of the interval, so the changes made next must leave the
    // trend at 0 until the 25th frame is drawn.
    Draw(24);
    c->SetEnergy(500000);
    c->SetHunger(200000);
    EXPECT_EQ(TCharPanel::GetEnergyTrend(), 0);
    Draw();
    EXPECT_LT(TCharPanel::GetEnergyTrend(), 0) << "energy fell";
    EXPECT_GT(TCharPanel::GetSatietyTrend(), 0) << "hunger fell: satiety rose";
    // The arrows are looked for in the frame after the one that worked out the trends.
    Draw();
    EXPECT_EQ(CountOf(1788), 1) << "the energy's down arrow";
    EXPECT_EQ(CountOf(1787), 1) << "the satiety's up arrow";
}

TEST_F(CharPanelTest, ThePanelSlidesUpWithASelectionAndDownWithout) {
    Stage(0, 0, kSkillSurveying, 1);
    Stage(1, 1, kSkillBrushing, 1);
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelHiddenY);
    TSelection::SetSelected(0);
    // After 17 frames the panel is still one step short, which pins the slide to exactly 18
    // frames.
    Draw(17);
    EXPECT_FALSE(TCharPanel::IsOpen());
    Draw();
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelOpenY) << "open after 18 frames";
    EXPECT_TRUE(TCharPanel::IsOpen());
    TSelection::SetSelected(1);
    Draw();
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelOpenY) << "another selection keeps it open";

    TSelection::SetSelected(kNone);
    Draw();
    // Y grows downwards, so closing adds 12 per frame.
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelOpenY + 12);
    // Without a selection only the background, the live view's frame and the two buttons.
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < list_.GetCount(); ++i) drawn.push_back(list_.GetEntry(i).animationId);
    EXPECT_EQ(drawn, std::vector<int32_t>({1776, 1775, 1783, 1779}));
    // With the frame drawn above this makes 18, the same number as for opening.
    Draw(17);
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelHiddenY);

    // Hidden by a fade it still slides but draws nothing.
    TCharPanel::Hide();
    TSelection::SetSelected(0);
    Draw();
    EXPECT_EQ(list_.GetCount(), 0);
    // One step up from the hidden position shows that the slide goes on although the list stayed
    // empty.
    EXPECT_EQ(TCharPanel::GetY(), kCharPanelHiddenY - 12);
}

TEST_F(CharPanelTest, SteppingSkipsSleepersAndInactiveCharactersAndWraps) {
    // The characters stand 200 apart, so the camera's pan target tells who was chosen: slot 3
    // gives 600 + 600 = 1200.
    for (int32_t slot = 0; slot < 5; ++slot) Stage(slot, slot, kSkillSurveying, 1)->SetPos(600 + 200 * slot, 1500);
    TCharacters::Get(1)->SetActive(0);
    TCharacters::Get(2)->ForceState(kStateSleeping);
    struct Case {
        const char* name;
        int32_t from, direction;  // +1 next, -1 previous
        int32_t to;
    };
    const Case kCases[] = {
        {"next skips the inactive and the sleeper", 0, 1, 3},
        {"next wraps from the last", 4, 1, 0},
        {"previous skips them too", 3, -1, 0},
        {"previous wraps from the first", 0, -1, 4},
    };
    for (const Case& k : kCases) {
        TSelection::SetSelected(k.from);
        if (k.direction > 0) TCharPanel::SelectNext();
        else TCharPanel::SelectPrevious();
        EXPECT_EQ(TSelection::GetSelected(), k.to) << k.name;
        EXPECT_TRUE(TCamera::IsPanning()) << k.name;
        // The camera may still be panning from the case before, so the target is what proves that
        // this step moved it.
        EXPECT_EQ(TCamera::GetPanTargetX(), 600 + 200 * k.to) << k.name;
    }
    // Nobody qualifies, the selected one included: one round, and the selection stays.
    for (int32_t slot = 0; slot < 5; ++slot) TCharacters::Get(slot)->SetActive(0);
    // The cases above left the camera panning; without this reset the last check would see their
    // pan.
    TCamera::Reset();
    TSelection::SetSelected(3);
    TCharPanel::SelectNext();
    EXPECT_EQ(TSelection::GetSelected(), 3);
    EXPECT_FALSE(TCamera::IsPanning());
}

TEST_F(CharPanelTest, TheLiveViewStaysInsideTheMap) {
    struct Case {
        const char* name;
        int32_t cx, cy;
        int32_t left, top, right, bottom;
    };
    // The view covers 158 by 230 and starts 79 left of and 190 above the character: 1500 - 79 =
    // 1421 and 2000 - 190 = 1810. At x = 10 the left edge would be -69, so it is moved to 0 with
    // the size kept. At the far corner the right edge stops at 3262, the last column of the map,
    // and the left one at 3262 - 158 = 3104.
    const Case kCases[] = {
        {"in the open", 1500, 2000, 1421, 1810, 1579, 2040},
        {"near the top-left corner", 10, 20, 0, 0, 158, 230},
        {"near the bottom-right corner", 3260, 3715, 3104, 3489, 3262, 3719},
    };
    for (const Case& k : kCases) {
        int32_t rect[4];
        GetLiveViewRect(k.cx, k.cy, rect);
        EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), std::vector<int32_t>({k.left, k.top, k.right, k.bottom})) << k.name;
    }
    // What the world list holds there is shown halved: a white square drawn at the corner of the
    // map lands in the view's corner, off centre since the view could not centre the character.
    static uint32_t white[8 * 8];
    for (uint32_t& p : white) p = 0xFFFFFFFFu;
    TSurface square;
    square.Set(white, 8, 8, 0, 0, nullptr);
    world_.AddSurface(&square, 0, 0, 0);
    TCharacter* c = Open();
    // Open leaves the character in the middle of the map, so it is moved to the corner and drawn
    // once more before the view is read.
    c->SetPos(10, 20);
    Draw();
    EXPECT_EQ(std::vector<int32_t>(TCharPanel::GetLiveViewRect(), TCharPanel::GetLiveViewRect() + 2), std::vector<int32_t>({0, 0}));
    // The value fits a filter that quarters each channel before adding four pixels: 255 / 4 gives
    // 63, and 4 * 63 = 252, or 0xFC. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(TCharPanel::GetLiveViewPixels()[0] & 0xFFFFFF, 0xFCFCFCu) << "white, box-filtered";
    // Halved, the 8 by 8 square covers 4 by 4 view pixels, so column 5 of row 5 lies outside it
    // and stays black.
    EXPECT_EQ(TCharPanel::GetLiveViewPixels()[5 * kLiveViewWidth + 5] & 0xFFFFFF, 0u);
}

TEST_F(CharPanelTest, APressThatStartsOnTheLiveViewTogglesFollowingOnce) {
    // The view can be hit at these coordinates once the panel has slid up, so it is opened first.
    Open();
    THighlights::Show(2);
    const int32_t x = 100, y = 650;  // on the live view of the open panel
    struct Step {
        const char* name;
        int32_t x, y, held;
        int32_t followed;  // after the step: 1 followed, 0 not
        int32_t taken;
    };
    const Step kSteps[] = {
        {"hovering on the view", x, y, 0, 0, 0},
        {"the press toggles at once", x, y, 1, 1, 1},
        {"holding does not toggle again", x, y, 1, 1, 1},
        {"release", x, y, 0, 1, 0},
        {"a second press stops following", x, y, 1, 0, 1},
        {"release", x, y, 0, 0, 0},
        {"hover beside the view, on the panel", 30, 740, 0, 0, 0},
        {"press there", 30, 740, 1, 0, 1},
        {"move onto the view holding", x, y, 1, 0, 1},
    };
    // The steps build on each other, so their order matters. The records carry nothing but the
    // held flag, so a press is the change from not held to held. In the last step the press began
    // beside the view, and moving onto it must not toggle.
    for (const Step& s : kSteps) {
        const int32_t taken = TCharPanel::HandleMouse(Mouse(s.x, s.y, s.held));
        EXPECT_EQ(TSelection::GetFollowed() != kNone ? 1 : 0, s.followed) << s.name;
        EXPECT_EQ(taken, s.taken) << s.name;
    }
    EXPECT_FALSE(THighlights::IsOn(2)) << "the live view's highlight goes off";
    // The button was already held on the panel in the last step, yet the panel does not claim the
    // mouse once it is above it.
    EXPECT_EQ(TCharPanel::HandleMouse(Mouse(500, 300, 1)), 0) << "a press above the panel is not the panel's";
}

TEST_F(CharPanelTest, TheStatusSaysWhatTheCharacterIsDoing) {
    struct Case {
        const char* name;
        int32_t state, carries, text;
    };
    const Case kCases[] = {
        {"surveying", kStateSurveying, 0, 104},          {"surveying at a puzzle", kStateSurveyingAtPuzzle, 0, 104},
        {"excavating", kStateExcavating, 0, 105},        {"brushing", kStateBrushing, 0, 106},
        {"analyzing at a puzzle", kStateAnalyzingAtPuzzle, 0, 107}, {"cooking", kStateCooking, 0, 108},
        {"taking food", kStateTakingFood, 0, 109},       {"eating", kStateEating, 0, 110},
        {"enjoying", kStateEnjoying, 0, 111},            {"resting", kStateResting, 0, 112},
        {"napping", kStateNapping, 0, 113},              {"celebrating", kStateCelebrating, 0, 114},
        {"waiting", kStateWaiting, 0, 115},              {"growing a flower", kStateGrowingFlower, 0, 117},
        {"walking with a find", kStateWalking, 1, 116},  {"walking empty-handed", kStateWalking, 0, kNone},
        {"awaiting an order with a find", kStateAwaitingOrder, 1, 116}, {"idle", kStateIdle, 0, kNone},
        {"asleep in a tent", kStateSleeping, 0, 125},    {"held", kStateHeld, 0, 125},
        {"a script's walk", kStateScriptWalk, 0, kNone}, {"no state", kNone, 0, kNone},
    };
    // A carried find changes the text for walking and for awaiting an order, where the same state
    // without one gives no text or is not tested.
    for (const Case& k : kCases) EXPECT_EQ(GetCharPanelStatusTextId(k.state, k.carries), k.text) << k.name;

    struct Bar {
        const char* name;
        int32_t done, total, frames, frame;
    };
    // The frame is done / total of the last frame's index, rounded: 333 of 1000 over 11 frames is
    // 3.33 and so 3, while 36 of 100 is 3.6 and so 4. A total of 0 gives frame 0 instead of a
    // division by zero.
    const Bar kBars[] = {
        {"nothing done", 0, 1000, 11, 0},      {"all done", 1000, 1000, 11, 10}, {"a third, rounded", 333, 1000, 11, 3},
        {"0.36 rounds up", 36, 100, 11, 4},    {"a bar of one frame", 50, 100, 1, 0}, {"no total", 5, 0, 11, 0},
    };
    for (const Bar& b : kBars) EXPECT_EQ(GetActivityBarFrameOf(b.done, b.total, b.frames), b.frame) << b.name;
}

TEST_F(CharPanelTest, APartnerOfNoneDrawsNoPortrait) {
    TCharacter* c = Open();
    Stage(1, 6, kSkillBrushing, 1);
    // Portraits go by character id, not by slot: the partner stands in slot 1 but has id 6, and
    // the relation below names the slot.
    const int32_t ownPortrait = GetPortraitAnimation(1, 0), partnerPortrait = GetPortraitAnimation(1, 6);
    c->SetRelation(1, kRelationInLove);
    Draw();
    EXPECT_EQ(CountOf(ownPortrait), 1);
    EXPECT_EQ(CountOf(partnerPortrait), 1) << "the partner's portrait";
    c->SetRelation(kNone, kRelationThinkingOf);
    Draw();
    EXPECT_EQ(CountOf(partnerPortrait), 0);
    EXPECT_EQ(CountOf(1774), 1) << "the relationship picture stays";
}

TEST_F(CharPanelTest, SaveLoadSaveAndABadShownFlag) {
    Open();
    TCharPanel::Hide();
    const std::vector<uint8_t> first = campui::SavedBytes(TCharPanel::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(TCharPanel::Save);
    // Init and Show put the panel into a different state first, so equal bytes afterwards prove
    // that Load restored the saved one.
    TCharPanel::Init();
    TCharPanel::Show();
    TCharPanel::Load(a.get());
    EXPECT_EQ(campui::SavedBytes(TCharPanel::Save), first);
    EXPECT_FALSE(TCharPanel::IsShown());
    // The 7 is no valid flag. Loading must mark the archive as damaged and leave the panel hidden,
    // as it was before.
    std::unique_ptr<TSaveArchive> b = campui::ArchiveOf({1, 7, 559, -12});
    TCharPanel::Load(b.get());
    EXPECT_TRUE(b->IsDamaged());
    EXPECT_FALSE(TCharPanel::IsShown());
}

}  // namespace
