// The highlights: which indicators the camp draws by their conditions, the journal's own, the
// fades' switch, indices out of range, and their save section.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderList.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/CharPanel.h"
#include "ui/Highlights.h"
#include "ui/Selection.h"

namespace {

using campui::CampUiTest;

// Combines highlights, selection and character panel, since some indicators depend on the panel
// being open and the panel follows the selection. All three are set up afresh for each test.
class HighlightsTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        TSelection::Reset();
        TCharPanel::Init();
        THighlights::Init();
    }
    void TearDown() override {
        THighlights::Release();
        TSelection::Reset();
        CampUiTest::TearDown();
    }
    // The points drawn by DrawAll.
    std::vector<std::pair<int32_t, int32_t>> Drawn() {
        // Clearing the list keeps earlier draws out of the result, and Tick runs before DrawAll as
        // one frame's step. Points come back in drawing order, so comparisons check the order too.
        list_.Clear();
        THighlights::Tick();
        THighlights::DrawAll(&list_);
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < list_.GetCount(); ++i) out.push_back({list_.GetEntry(i).x, list_.GetEntry(i).y});
        return out;
    }
    // The panel's slide advances by being drawn, so n draws stand for n frames; the lists are
    // thrown away.
    void SlidePanel(int32_t frames) {
        TRenderList panel, world;
        for (int32_t i = 0; i < frames; ++i) {
            panel.Clear();
            TCharPanel::Draw(&panel, &world);
        }
    }
    TRenderList list_;
};

TEST_F(HighlightsTest, PanelIndicatorsShowOnlyWhileThePanelIsOpen) {
    // Indicator 3 belongs to the panel and 1 does not. Although 3 is switched on first, 1 comes
    // first in the drawn list: the order follows the index, not the calls to Show.
    THighlights::Show(3);
    THighlights::Show(1);
    EXPECT_EQ(Drawn(), (std::vector<std::pair<int32_t, int32_t>>{{787, 633}})) << "the panel is hidden";
    Stage(0, 0, 0, 1);
    TSelection::SetSelected(0);
    // Eighteen frames bring the panel fully in. Later a single frame of closing is enough to hide
    // its indicator, and a single frame of opening to bring it back.
    SlidePanel(18);
    EXPECT_EQ(Drawn(), (std::vector<std::pair<int32_t, int32_t>>{{787, 633}, {245, 697}}));
    TSelection::SetSelected(kNone);
    SlidePanel(1);
    EXPECT_EQ(Drawn().size(), 1u) << "the panel closing";
    TSelection::SetSelected(0);
    SlidePanel(1);
    EXPECT_EQ(Drawn().size(), 2u) << "and back when it opens again";
}

TEST_F(HighlightsTest, TheJournalsIndicatorsNeverShowOnTheCamp) {
    // DrawAll passes over 14 to 17 even when they are on; DrawOne still draws one of them when
    // asked by index.
    for (int32_t i = 14; i <= 17; ++i) THighlights::Show(i);
    EXPECT_TRUE(Drawn().empty());
    list_.Clear();
    THighlights::DrawOne(&list_, 15);
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetEntry(0).x, 588);
    EXPECT_EQ(list_.GetEntry(0).y, 103);
    EXPECT_EQ(list_.GetEntry(0).animationId, 2058);
}

TEST_F(HighlightsTest, AFadeHidesThemAndTheirFlagsStay) {
    THighlights::Show(0);
    THighlights::Show(11);
    // The switch is separate from the flags and stops DrawOne as well as DrawAll. Enabling again
    // brings back both indicators without another Show.
    THighlights::DisableAll();
    EXPECT_TRUE(Drawn().empty());
    list_.Clear();
    THighlights::DrawOne(&list_, 0);
    EXPECT_EQ(list_.GetCount(), 0);
    THighlights::EnableAll();
    EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(HighlightsTest, IndicesOutsideTheTableDoNothing) {
    THighlights::Hide(5);
    EXPECT_FALSE(THighlights::IsOn(5)) << "hiding one that is off changes nothing";
    // The table has 20 entries, so 19 is the last valid index; -1 and 20 are the nearest values
    // outside it.
    for (int32_t i : {-1, 20, kNone}) {
        THighlights::Show(i);
        EXPECT_FALSE(THighlights::IsOn(i)) << i;
        THighlights::Hide(i);
        list_.Clear();
        THighlights::DrawOne(&list_, i);
        EXPECT_EQ(list_.GetCount(), 0) << i;
    }
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(HighlightsTest, SaveLoadSaveAndABadCount) {
    // The last index is among those saved, so a loop ending one entry early would lose it.
    THighlights::Show(2);
    THighlights::Show(19);
    THighlights::DisableAll();
    const std::vector<uint8_t> first = campui::SavedBytes(THighlights::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(THighlights::Save);
    THighlights::Init();
    THighlights::Load(a.get());
    EXPECT_EQ(campui::SavedBytes(THighlights::Save), first);
    EXPECT_TRUE(THighlights::IsOn(19));
    EXPECT_FALSE(THighlights::IsEnabled());

    // The third number is the count, one more than the table holds. All 21 flags follow it, so the
    // section is refused for its count and not for being short, and any flag taken would turn
    // indicator 0 on.
    std::vector<int32_t> bad = {1, 1, 21};
    for (int32_t i = 0; i < 21; ++i) bad.push_back(1);
    std::unique_ptr<TSaveArchive> b = campui::ArchiveOf(bad);
    THighlights::Load(b.get());
    EXPECT_TRUE(b->IsDamaged());
    EXPECT_FALSE(THighlights::IsOn(0)) << "nothing taken from a refused section";
}

}  // namespace
