// The HUD: the log's toggle and slide, the rows it shows, the collection rows and their tooltip,
// the minimap with and without an open zone, the buttons' requests, what its hit test covers,
// and its save section.
#include <gtest/gtest.h>

#include <vector>

#include "core/ProcessFlags.h"
#include "engine/RenderList.h"
#include "sim/CampState.h"
#include "sim/Collections.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Avatars.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/Hud.h"
#include "ui/Notices.h"
#include "ui/Selection.h"

namespace {

using campui::CampUiTest;

// Sets up the camp, camera, avatars and highlights the HUD works with, then shows the HUD. The
// speed is global, so it goes back to normal both before and after each test. Draws are collected
// in one list and recognised by their animation ids.
class HudTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        SetFastSpeed(0);
        campui::ResetCameraAndSelection();
        TAvatars::Init();
        THighlights::Init();
        THud::Init();
        THud::Show();
    }
    void TearDown() override {
        SetFastSpeed(0);
        THighlights::Release();
        TAvatars::Clear();
        CampUiTest::TearDown();
    }
    static void Notices(int32_t n) {
        static const int32_t kText[2] = {20, 0};
        for (int32_t i = 0; i < n; ++i) {
            TNotices::Offer(0, i, 1, 0, kNone, kText, kNoNoticeIcon);
            TNotices::Update();
        }
    }
    static void Updates(int32_t n) {
        for (int32_t i = 0; i < n; ++i) THud::Update();
    }
    // A click on a HUD button: hover, press, release, then frames until its picture ends.
    void ClickButton(int32_t which) {
        TButton* b = THud::GetButton(which);
        // The position is read on each click because the log's toggle moves. The order matters: a
        // press counts only after a hover, and the request comes only once the picture has ended,
        // which the last five frames allow for.
        const int32_t x = b->GetX() + 10, y = b->GetY() + 10;
        THud::HandleMouse(Mouse(x, y));
        THud::HandleMouse(Mouse(x, y, 1, 0, 1));
        THud::HandleMouse(Mouse(x, y, 0, 1));
        for (int32_t i = 0; i < 5; ++i) THud::HandleMouse(Mouse(x, y));
    }
    // Pictures are told apart by animation id, so a test can ask whether a tooltip or the minimap
    // was drawn without knowing its place in the list.
    int32_t CountOf(int32_t animation) const {
        int32_t n = 0;
        for (int32_t i = 0; i < list_.GetCount(); ++i) n += list_.GetEntry(i).animationId == animation ? 1 : 0;
        return n;
    }
    void Draw() {
        list_.Clear();
        THud::Draw(&list_);
    }
    TRenderList list_;
};

TEST_F(HudTest, TheLogToggleWorksFromTwoNotices) {
    TButton* toggle = THud::GetButton(kHudLogToggle);
    Notices(1);
    THud::Update();
    EXPECT_TRUE(toggle->IsDisabled()) << "one notice: nothing to unfold";
    EXPECT_EQ(THud::GetVisibleLogRows(), 1);
    Notices(1);
    THud::Update();
    EXPECT_FALSE(toggle->IsDisabled());
    EXPECT_EQ(THud::GetVisibleLogRows(), 1) << "folded";
}

TEST_F(HudTest, UnfoldingFourNoticesSlidesTheToggleOnePixelShortInTenFrames) {
    Notices(4);
    THud::Update();
    ClickButton(kHudLogToggle);
    EXPECT_EQ(THud::GetLogState(), 1);
    // With a target of 90 the steps are 30, 20, 13, 9, 6, 4, 3, 2, 1 and 1. At 89 the next would
    // be 1 / 3 + 0.5 = 0.83, cut to 0, so the slide rests there.
    std::vector<int32_t> offsets;
    for (int32_t i = 0; i < 12; ++i) {
        THud::Update();
        offsets.push_back(THud::GetLogOffset());
    }
    // (target - offset) / 3 in floating point, plus a half, truncated: it settles at 89, not 90.
    EXPECT_EQ(offsets, std::vector<int32_t>({30, 50, 63, 72, 78, 82, 85, 87, 88, 89, 89, 89}));
    // The toggle's own position is 65 when folded, and the offset is added to it.
    EXPECT_EQ(THud::GetButton(kHudLogToggle)->GetY(), 65 + 89);
    EXPECT_EQ(THud::GetVisibleLogRows(), 4);

    // At fast speed (two passes a frame) it moves on every other pass.
    ClickButton(kHudLogToggle);
    SetFastSpeed(1);
    std::vector<int32_t> fast;
    for (int32_t i = 0; i < 4; ++i) {
        THud::Update();
        fast.push_back(THud::GetLogOffset());
    }
    // Which pass of the pair moves is not fixed by the test. If the first left the offset at 89,
    // the second moved it and the third must hold that value; otherwise the first moved it and the
    // second must hold.
    EXPECT_EQ(fast[0] == 89 ? fast[1] : fast[0], fast[0] == 89 ? fast[2] : fast[1]) << "one pass of two moves it";

    // Down to one notice the log folds.
    SetFastSpeed(0);
    // Three of the four notices go, and the single one left is too few for the toggle, which is
    // disabled again.
    for (int32_t i = 0; i < 3; ++i) TNotices::Expire(i);
    TNotices::Update();
    THud::Update();
    EXPECT_EQ(THud::GetLogState(), 0);
    EXPECT_TRUE(THud::GetButton(kHudLogToggle)->IsDisabled());
}

TEST_F(HudTest, CollectionRowsListTheOpenOnesAndTheFeaturedOne) {
    // A row needs a collection that is started and not completed: of 0, 2, 5 and 7, number 2 drops
    // out and the rest keep their table order.
    for (int32_t i : {0, 2, 5, 7}) TCollections::Get(i)->started = 1;
    TCollections::Get(2)->completed = 1;
    THud::Update();
    ASSERT_EQ(THud::GetCollectionRowCount(), 3);
    EXPECT_EQ(THud::GetCollectionRow(0)->GetId(), TCollections::Get(0)->GetId());
    EXPECT_EQ(THud::GetCollectionRow(1)->GetId(), TCollections::Get(5)->GetId());
    EXPECT_EQ(THud::GetCollectionRow(2)->GetId(), TCollections::Get(7)->GetId());

    // Featuring lists collection 2 in spite of its completion, at its place in table order between
    // 0 and 5. There are only three rows, so one of the open ones has to give way.
    THud::SetFeaturedCollection(TCollections::Get(2)->GetId());
    THud::Update();
    EXPECT_EQ(THud::GetCollectionRow(1)->GetId(), TCollections::Get(2)->GetId()) << "completed, featured: listed";
    EXPECT_EQ(THud::GetCollectionRowCount(), 3) << "a fourth open collection is not";
}

TEST_F(HudTest, TheCollectionTooltipShowsAfterTwelveFramesAndAtOnceOnReturn) {
    TCollections::Get(0)->started = 1;
    TCollections::Get(1)->started = 1;
    THud::Update();
    EXPECT_FALSE(THud::HasHoveredCollection());
    // The counter starts at -12 on the first frame over a row and rises by one per frame: the
    // twelfth leaves -1 and the thirteenth reaches 0, where the tooltip shows.
    for (int32_t i = 0; i < 12; ++i) THud::HandleMouse(Mouse(760, 25));
    EXPECT_EQ(THud::GetCollectionHoverCounter(), -1);
    THud::HandleMouse(Mouse(760, 25));
    EXPECT_EQ(THud::GetCollectionHoverCounter(), 0) << "shown after twelve frames";
    Draw();
    EXPECT_EQ(CountOf(2051), 1);
    EXPECT_TRUE(THud::HasHoveredCollection());

    // Leaving the rows parks the counter at -1, one step from showing, and the row is remembered.
    // Coming back to it therefore gives 0 on the first frame, while a different row starts at -12.
    THud::HandleMouse(Mouse(500, 300));
    EXPECT_EQ(THud::GetCollectionHoverCounter(), -1) << "off the rows";
    THud::HandleMouse(Mouse(760, 26));
    EXPECT_EQ(THud::GetCollectionHoverCounter(), 0) << "back on the same row: at once";
    THud::HandleMouse(Mouse(760, 50));
    EXPECT_EQ(THud::GetCollectionHoverCounter(), -12) << "another row starts again";
    THud::HandleMouse(Mouse(500, 300));
    EXPECT_TRUE(THud::HasHoveredCollection()) << "and stays 1";
}

TEST_F(HudTest, TheMinimapPansOnlyWithAnOpenZone) {
    TCampState::ClearZone();
    Draw();
    EXPECT_EQ(CountOf(2048), 0) << "no zone: no picture";
    EXPECT_EQ(THud::GetMinimapMarkerX(), kNone);
    THud::HandleMouse(Mouse(900, 650, 1, 0, 1));
    EXPECT_FALSE(TCamera::IsPanning()) << "no zone: the press pans nowhere (the panel under it takes it)";

    TCampState::OpenZone(0);
    // A minimum other than 0 makes the check notice if the pan forgot to add the lower limit.
    TCamera::SetMinY(2400);
    const THudMinimapRow row = GetHudMinimapRow(0);
    // The minimap's corner is at 855, 606, so this presses the point 67, 73 inside the picture.
    EXPECT_EQ(THud::HandleMouse(Mouse(855 + 67, 606 + 73, 1, 0, 1)), 1);
    EXPECT_TRUE(TCamera::IsPanning());
    // Integer arithmetic: the product is taken before the division, giving 67 * 3263 / 135 = 1619,
    // where 67 / 135 alone would be 0. Vertically only the part between the row's y0 and y1 stands
    // for the camera's range.
    const int32_t tx = 0 + 67 * 3263 / 135, ty = 2400 + (73 - row.y0) * (3720 - 2400) / (row.y1 - row.y0);
    EXPECT_EQ(TCamera::GetPanTargetX(), tx);
    // The target is the middle of the view, so it stays half a screen height, 384, inside both
    // limits: between 2784 and 3336.
    EXPECT_EQ(TCamera::GetPanTargetY(), std::min(std::max(ty, 2400 + 384), 3720 - 384));
    EXPECT_EQ(TCamera::GetPanSpeed(), 300.0f);

    // Held, off the minimap and back: it pans again only on it.
    TCamera::Reset();
    // Reset ends the pan started above, so the checks below see only a new one; the map size and
    // upper limits are then set again.
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCamera::SetMaxX(3263);
    TCamera::SetMaxY(3720);
    // The button is held with no new press. Off the minimap nothing pans, but the drag begun by
    // the earlier press is not forgotten, so the next call over the picture pans without pressing
    // again.
    THud::HandleMouse(Mouse(600, 650, 1));
    EXPECT_FALSE(TCamera::IsPanning()) << "off the minimap";
    THud::HandleMouse(Mouse(900, 650, 1));
    EXPECT_TRUE(TCamera::IsPanning()) << "the drag survived while held";

    // The marker follows the camera; equal limits put it at the row's corner.
    TCamera::Reset();
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCamera::SetMaxX(3263);
    TCamera::SetMaxY(3720);
    TCamera::SetX(1000);
    // The lowest position the view can take: the map's height less one screen of 768.
    TCamera::SetY(3720 - 768);
    Draw();
    EXPECT_EQ(CountOf(2048), 1);
    // For x = 1000 this is 135 * 0.3065 = 41.37, cut to 41, and the marker stands at 896.
    EXPECT_EQ(THud::GetMinimapMarkerX(), static_cast<int32_t>(135 * (1000.0f / 3263)) + 855);
    // Equal limits leave a range of zero, which cannot serve as a divisor for the marker or the
    // pan target. The marker then takes the row's corner.
    TCamera::SetMinX(400);
    TCamera::SetMaxX(400);
    TCamera::SetMinY(900);
    TCamera::SetMaxY(900);
    Draw();
    EXPECT_EQ(THud::GetMinimapMarkerX(), row.x0 + 855);
    EXPECT_EQ(THud::GetMinimapMarkerY(), row.y0 + 606);
    THud::HandleMouse(Mouse(950, 700, 1, 0, 1));
    // 512 is half the screen's width, so the target is the middle of a view whose left edge is at
    // 400.
    EXPECT_EQ(TCamera::GetPanTargetX(), 400 + 512) << "a press pans to the limits' minimum";
}

TEST_F(HudTest, TheButtonsAskForTheirStates) {
    // The highlight is the indicator that a click on the button should switch off; kNone marks a
    // button without one.
    struct Case {
        const char* name;
        int32_t button, state, highlight;
    };
    const Case kCases[] = {
        {"menu", kHudMenu, StateInGameMenu, kNone},
        {"journal", kHudJournal, StateJournal, 1},
        {"map", kHudMap, StateMap, 13},
    };
    for (const Case& c : kCases) {
        // Both the current and the requested state go back to the game for each case, so a request
        // left over from the case before cannot pass for this one.
        EnterState(StateGame);
        app_.SetNextState(StateGame);
        if (c.highlight != kNone) THighlights::Show(c.highlight);
        ClickButton(c.button);
        EXPECT_EQ(app_.GetNextState(), c.state) << c.name;
        if (c.highlight != kNone) {
            EXPECT_FALSE(THighlights::IsOn(c.highlight)) << c.name;
        }
    }
    // The two speed buttons change the global speed and ask for no state.
    ClickButton(kHudPlayFast);
    EXPECT_EQ(GetFastSpeed(), 1);
    ClickButton(kHudPlay);
    EXPECT_EQ(GetFastSpeed(), 0);

    // A disabled journal button asks for nothing.
    THud::SetJournalButtonEnabled(0);
    app_.SetNextState(StateGame);
    ClickButton(kHudJournal);
    EXPECT_EQ(app_.GetNextState(), StateGame);
    // Only the value 1 enables the button, so 7 leaves it disabled as the 0 before it did.
    THud::SetJournalButtonEnabled(7);
    EXPECT_TRUE(THud::GetButton(kHudJournal)->IsDisabled()) << "only 1 enables";
}

TEST_F(HudTest, TheHitTestCoversThePanelsButtonsAndStaffButNotTheLog) {
    Stage(0, 0, kSkillBrushing, 3);
    THud::HandleMouse(Mouse(500, 400));
    struct Case {
        const char* name;
        int32_t x, y, hit;
    };
    // The play button is hidden at normal speed, yet its area still counts as covered. The log
    // does not, so a point over it belongs to the camp behind.
    const Case kCases[] = {
        {"the goal line", 500, 30, 1},         {"the money", 870, 60, 1},
        {"the minimap", 900, 700, 1},          {"the menu button", 20, 710, 1},
        {"the hidden play button", 20, 610, 1}, {"the brushers' header", 63 + 112 + 30, 60, 1},
        {"the log under the goal line", 400, 80, 0}, {"the open camp", 500, 400, 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(THud::HitTest(c.x, c.y), c.hit) << c.name;
    // A button held without a fresh press is also taken, which the caller learns from the returned
    // 1.
    EXPECT_EQ(THud::HandleMouse(Mouse(500, 30, 1, 0, 0)), 1) << "held over the panel: taken";
}

TEST_F(HudTest, TheGrantsTooltipWaitsWhileACollectionsShows) {
    TCollections::Get(0)->started = 1;
    THud::Update();
    // Thirty frames are more than the twelve a collection's tooltip waits, so the grants tooltip
    // is missing because it is held back and not because its time has not come. The second point
    // is off the collection rows, and there it appears.
    for (int32_t i = 0; i < 30; ++i) THud::HandleMouse(Mouse(760, 25));
    Draw();
    EXPECT_EQ(CountOf(2051), 1);
    EXPECT_EQ(CountOf(2056), 0) << "the grants zone's tooltip is held back";
    for (int32_t i = 0; i < 30; ++i) THud::HandleMouse(Mouse(818, 100));
    Draw();
    EXPECT_EQ(CountOf(2051), 0);
    EXPECT_EQ(CountOf(2056), 1);
}

TEST_F(HudTest, SaveLoadSaveAndBadValues) {
    // The three values are set away from what Init and Show give, so a load that skipped one of
    // them would leave a visible difference.
    THud::SetMapButtonEnabled(0);
    THud::SetFeaturedCollection(4);
    THud::Hide();
    const std::vector<uint8_t> first = campui::SavedBytes(THud::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(THud::Save);
    // Puts the defaults back between saving and loading, so what is checked afterwards can only
    // come from the archive.
    THud::Init();
    THud::Show();
    THud::Load(a.get());
    EXPECT_EQ(campui::SavedBytes(THud::Save), first);
    EXPECT_TRUE(THud::GetButton(kHudMap)->IsDisabled());
    EXPECT_FALSE(THud::GetButton(kHudJournal)->IsDisabled());
    EXPECT_FALSE(THud::IsShown());

    struct Case {
        const char* name;
        std::vector<int32_t> section;
        bool damaged;
    };
    // Version 2 adds the featured collection as the last number. The three damaged sections each
    // have one value out of range and are otherwise complete.
    const Case kCases[] = {
        {"version 1: no featured collection", {1, 1, 0, 0, 0, 0}, false},
        {"a shown flag of 2", {2, 2, 0, 0, 0, 0, kNone}, true},
        {"a disabled flag of 5", {2, 1, 0, 0, 5, 0, kNone}, true},
        {"featured collection 13", {2, 1, 0, 0, 0, 0, 13}, true},
    };
    for (const Case& c : kCases) {
        std::unique_ptr<TSaveArchive> b = campui::ArchiveOf(c.section);
        THud::Load(b.get());
        EXPECT_EQ(b->IsDamaged(), c.damaged) << c.name;
    }
    // The load of the saved HUD had left it hidden, so being shown here must come from the first
    // case; the refused sections after it did not undo that.
    EXPECT_TRUE(THud::IsShown()) << "the version-1 section was taken";
}

}  // namespace
