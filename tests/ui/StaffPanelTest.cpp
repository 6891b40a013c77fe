// The staff panel: who belongs to which group and in which order, the list that unfolds while
// the header is hovered and folds at twice the speed, a click on a worker, and the group's cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/RenderList.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/Selection.h"
#include "ui/StaffPanel.h"

namespace {

using campui::CampUiTest;

class StaffPanelTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        campui::ResetCameraAndSelection();
        TAvatars::Init();
        THighlights::Init();
        TStaffPanel::Init();
    }
    void TearDown() override {
        THighlights::Release();
        TAvatars::Clear();
        CampUiTest::TearDown();
    }
    static std::vector<int32_t> Members(int32_t group) {
        std::vector<int32_t> out;
        const TStaffGroup* g = TStaffPanel::GetGroup(group);
        for (int32_t k = 0; k < g->count; ++k) out.push_back(g->members[k]->GetSlot());
        return out;
    }
    // A frame of the panel with the pointer at (x, y); the header's centre of group g.
    int32_t Frame(int32_t x, int32_t y, int32_t held = 0, int32_t clicked = 0) {
        return TStaffPanel::HandleMouse(Mouse(x, y, held, clicked));
    }
    static int32_t HeaderX(int32_t g) { return 63 + 56 * g + 30; }
};

TEST_F(StaffPanelTest, GroupsListTheirSkillsWorkersBestFirst) {
    Stage(0, 0, kSkillExcavation, 3);
    Stage(1, 1, kSkillExcavation, 7);
    Stage(2, 2, kSkillBrushing, 5, kSkillExcavation, 2);   // listed after the first skills
    Stage(3, 3, kSkillBrushing, 1, kSkillExcavation, 9);
    Stage(4, 4, kSkillCooking, 2, kSkillExcavation, 8)->SetSecondSkillHidden(1);  // hidden: not listed
    Stage(5, 5, kSkillCooking, 4, kSkillSurveying, 6);     // no surveyor first: not in the group at all
    TCharacter* unhired = Stage(6, 6, kSkillExcavation, 10);
    unhired->hired = 0;
    Frame(0, 400);
    EXPECT_EQ(Members(kSkillExcavation), std::vector<int32_t>({1, 0, 3, 2}));
    EXPECT_EQ(Members(kSkillBrushing), std::vector<int32_t>({2, 3}));
    EXPECT_EQ(Members(kSkillCooking), std::vector<int32_t>({5, 4}));
    EXPECT_TRUE(Members(kSkillSurveying).empty());
    EXPECT_TRUE(Members(kSkillAnalyzing).empty());
    EXPECT_EQ(TStaffPanel::GetGroup(kSkillExcavation)->listHeight, 3 * kStaffRowHeight);
    EXPECT_EQ(TStaffPanel::GetGroup(kSkillExcavation)->foldedY, 9 - 3 * kStaffRowHeight);

    // An empty group shows nothing and has no tooltip, nor does it take the pointer.
    TRenderList list;
    TStaffPanel::DrawHeaders(&list);
    int32_t headers = 0;
    for (int32_t i = 0; i < list.GetCount(); ++i) headers += list.GetEntry(i).animationId == 1980 ? 1 : 0;
    EXPECT_EQ(headers, 3);
    EXPECT_FALSE(TStaffPanel::HitTest(HeaderX(kSkillSurveying), 50));
    EXPECT_TRUE(TStaffPanel::HitTest(HeaderX(kSkillExcavation), 50));
}

TEST_F(StaffPanelTest, TheListUnfoldsWhileHoveredAndFoldsAtTwiceTheSpeed) {
    for (int32_t slot = 0; slot < 6; ++slot) Stage(slot, slot, kSkillAnalyzing, slot);
    Stage(6, 6, kSkillSurveying, 2);  // a group of one never unfolds
    const TStaffGroup* g = TStaffPanel::GetGroup(kSkillAnalyzing);
    const TStaffGroup* alone = TStaffPanel::GetGroup(kSkillSurveying);
    Frame(0, 400);
    ASSERT_EQ(g->currentY, g->foldedY);
    std::vector<int32_t> unfolding;
    for (int32_t i = 0; i < 30 && g->currentY != g->openY; ++i) {
        Frame(HeaderX(kSkillAnalyzing), 50);
        unfolding.push_back(g->currentY);
    }
    ASSERT_EQ(g->currentY, kStaffOpenY) << "unfolded while the header is hovered";
    // The step is largest half-way: the first move is not the largest.
    ASSERT_GE(unfolding.size(), 3u);
    int32_t largest = 0;
    for (size_t i = 1; i < unfolding.size(); ++i) largest = std::max(largest, unfolding[i] - unfolding[i - 1]);
    EXPECT_LT(unfolding[0] - g->foldedY, largest);

    // Down into the open list: it stays open.
    const int32_t listX = 63 + 56 * kSkillAnalyzing + 20;
    for (int32_t i = 0; i < 5; ++i) Frame(listX, kStaffOpenY + 70);
    EXPECT_EQ(g->currentY, kStaffOpenY);
    EXPECT_TRUE(TStaffPanel::HitTest(listX, kStaffOpenY + 70));

    // Away: it folds, twice as fast as it came.
    int32_t folding = 0;
    while (g->currentY != g->foldedY && folding < 30) {
        Frame(600, 400);
        ++folding;
    }
    EXPECT_EQ(g->currentY, g->foldedY);
    EXPECT_LT(folding, static_cast<int32_t>(unfolding.size()));

    for (int32_t i = 0; i < 10; ++i) Frame(HeaderX(kSkillSurveying), 50);
    EXPECT_EQ(alone->currentY, alone->foldedY) << "the group of one stays";
}

TEST_F(StaffPanelTest, AClickOnAWorkerSelectsItAndPansAtSixty) {
    Stage(0, 0, kSkillCooking, 2)->SetPos(1600, 2200);
    THighlights::Show(0);
    const int32_t x = HeaderX(kSkillCooking), y = 50;
    Frame(x, y);
    Frame(x, y, 1);
    Frame(x, y, 0, 1);
    EXPECT_EQ(TSelection::GetSelected(), 0);
    EXPECT_TRUE(TCamera::IsPanning());
    EXPECT_EQ(TCamera::GetPanTargetX(), 1600);
    EXPECT_EQ(TCamera::GetPanTargetY(), 2200);
    EXPECT_EQ(TCamera::GetPanSpeed(), 60.0f);
    EXPECT_FALSE(THighlights::IsOn(0));
}

TEST_F(StaffPanelTest, AGroupListsAtMostTwentyMembers) {
    for (int32_t slot = 0; slot < 25; ++slot) Stage(slot, slot, kSkillSurveying, slot % 11);
    Frame(0, 400);
    const TStaffGroup* g = TStaffPanel::GetGroup(kSkillSurveying);
    EXPECT_EQ(g->count, kMaxStaffMembers);
    EXPECT_EQ(g->listHeight, (kMaxStaffMembers - 1) * kStaffRowHeight);
}

}  // namespace
