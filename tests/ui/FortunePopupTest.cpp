// The fortune popup: a message box for the latest fortune whenever the fortune teller's count
// changes, held back by the scripts' flag and by a box already up, and its save section.
#include <gtest/gtest.h>

#include "screens/MessageBox.h"
#include "sim/Buildings.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/FortunePopup.h"

namespace {

using campui::CampUiTest;

// Drives the popup through a real fortune teller from the camp fixture. Tests change the teller's
// count and index directly, run a frame, and look at the message box and the state the application
// was asked for.
class FortunePopupTest : public CampUiTest {
protected:
    void SetUp() override {
        CampUiTest::SetUp();
        TMessageBox::Reset();
        TFortunePopup::Reset();
        // The popup looks up the teller itself, so this pointer must lead to the same building, or
        // Draw would change a count that the popup does not watch.
        TBuilding* building = TBuildings::FindFirstOfType(kBuildingFortuneTeller);
        ASSERT_NE(building, nullptr);
        teller_ = building->As<TFortuneTeller>();
    }
    void TearDown() override {
        TMessageBox::Reset();
        CampUiTest::TearDown();
    }
    // The popup reacts to the count and takes its text from the index, so both change together;
    // the same index drawn twice is still a new fortune.
    void Draw(int32_t index) {
        ++teller_->fortunesDrawn;
        teller_->fortuneIndex = index;
    }
    // One game frame: the popup, then the box's state request performed and closed at once.
    int32_t FrameShows() {
        // Starting from StateGame means that a StateMessageBox seen afterwards was requested by
        // this very frame. The text is read before Reset, which closes the box so that it cannot
        // hold back the next frame.
        app_.SetNextState(StateGame);
        TFortunePopup::Frame(&app_);
        const bool shown = app_.GetNextState() == StateMessageBox;
        int32_t text = shown ? TMessageBox::GetCurrent().text : kNone;
        TMessageBox::Reset();
        return text;
    }
    TFortuneTeller* teller_ = nullptr;
};

TEST_F(FortunePopupTest, FortunesMapToTheirTexts) {
    struct Case {
        int32_t index, text;
    };
    // Twenty fortunes map to consecutive texts, 393 + index: 6 gives 399 and 19 gives 412. The
    // first index past either end gives kNone.
    const Case kCases[] = {{0, 393}, {6, 399}, {7, 400}, {19, 412}, {20, kNone}, {-1, kNone}};
    for (const Case& c : kCases) EXPECT_EQ(GetFortuneTextId(c.index), c.text) << "fortune " << c.index;
}

TEST_F(FortunePopupTest, ANewFortuneOpensOneBoxWithTheLatestText) {
    EXPECT_EQ(FrameShows(), kNone) << "nothing drawn yet";
    EXPECT_EQ(TFortunePopup::GetFortuneTeller(), 3);
    Draw(0);
    Draw(4);  // two between checks
    EXPECT_EQ(FrameShows(), GetFortuneTextId(4));
    EXPECT_EQ(TFortunePopup::GetLastCount(), 2);
    EXPECT_EQ(FrameShows(), kNone) << "shown once";

    // The box's layout: the text beside the fortune teller's portrait, one button.
    Draw(9);
    // The frame is run by hand here because FrameShows resets the box before its layout could be
    // read.
    app_.SetNextState(StateGame);
    TFortunePopup::Frame(&app_);
    const TMessageInfo& info = TMessageBox::GetCurrent();
    EXPECT_EQ(info.portrait, kFortunePortrait);
    EXPECT_EQ(info.textX, 340);
    EXPECT_EQ(info.textY, 270);
    EXPECT_EQ(info.portraitX, 630);
    EXPECT_EQ(info.portraitY, 182);
    EXPECT_EQ(info.buttons, kMessageOk);
}

TEST_F(FortunePopupTest, HeldBackFortunesShowOnceTheHoldEnds) {
    // While held back the popup leaves its last count at 0 as the teller's goes to 2. That
    // difference survives the hold, so lifting it opens one box with the latest text, and the
    // first fortune is never shown.
    TFortunePopup::SetSuppressed(1);
    Draw(1);
    Draw(2);
    EXPECT_EQ(FrameShows(), kNone);
    EXPECT_EQ(TFortunePopup::GetLastCount(), 0);
    TFortunePopup::SetSuppressed(0);
    EXPECT_EQ(FrameShows(), GetFortuneTextId(2));
    EXPECT_EQ(FrameShows(), kNone);
}

TEST_F(FortunePopupTest, ABoxAlreadyUpMakesTheFortuneWait) {
    TMessageInfo other;
    other.SetText(100);
    app_.SetNextState(StateGame);
    // The box must really be up, otherwise the wait checked below would prove nothing.
    ASSERT_NE(TMessageBox::Show(other, &app_), kNoMessage);
    Draw(3);
    TFortunePopup::Frame(&app_);
    EXPECT_EQ(TMessageBox::GetCurrent().text, 100) << "the box up is not replaced";
    EXPECT_EQ(TFortunePopup::GetLastCount(), 0) << "the count waits";

    // A box requested this frame (not yet up) holds it back too.
    TMessageBox::Reset();
    // No box exists now, only the request for its state, so this checks the second condition apart
    // from the first.
    app_.SetNextState(StateMessageBox);
    TFortunePopup::Frame(&app_);
    EXPECT_EQ(TFortunePopup::GetLastCount(), 0);

    TMessageBox::Reset();
    EXPECT_EQ(FrameShows(), GetFortuneTextId(3)) << "a later frame shows it";
}

TEST_F(FortunePopupTest, ACampWithoutAFortuneTellerShowsNothing) {
    TBuildings::Get(3)->Destroy();
    Draw(0);
    EXPECT_EQ(FrameShows(), kNone);
    EXPECT_EQ(TFortunePopup::GetFortuneTeller(), kNone);
}

TEST_F(FortunePopupTest, LoadingKeepsShownFortunesShown) {
    Draw(0);
    // A held frame, then a free one that shows the fortune and brings the last count to 1. The
    // hold is set again before saving so that both saved values differ from those after Reset.
    TFortunePopup::SetSuppressed(1);
    EXPECT_EQ(FrameShows(), kNone);
    TFortunePopup::SetSuppressed(0);
    FrameShows();
    TFortunePopup::SetSuppressed(1);
    const std::vector<uint8_t> first = campui::SavedBytes(TFortunePopup::Save);
    std::unique_ptr<TSaveArchive> a = campui::Saved(TFortunePopup::Save);
    TFortunePopup::Reset();
    TFortunePopup::Load(a.get());
    // Saving again after the load must give the same bytes, which catches a value written but not
    // read back.
    EXPECT_EQ(campui::SavedBytes(TFortunePopup::Save), first);
    EXPECT_EQ(TFortunePopup::GetLastCount(), 1);
    EXPECT_EQ(TFortunePopup::IsSuppressed(), 1);
    TFortunePopup::SetSuppressed(0);
    EXPECT_EQ(FrameShows(), kNone) << "the fortune shown before the save is not shown again";

    struct Case {
        const char* name;
        std::vector<int32_t> section;
        bool damaged;
        int32_t count, suppressed;
    };
    // A section holds the version, the last count and, from version 2, the hold flag.
    const Case kCases[] = {
        {"version 2", {2, 5, 1}, false, 5, 1},
        {"version 1: no hold", {1, 4}, false, 4, 0},
        {"a negative count", {2, -1, 0}, true, 7, 1},
    };
    for (const Case& c : kCases) {
        TFortunePopup::Reset();
        // Each case starts from a count of 7 and a hold of 1. A refused section must leave both as
        // they are, while version 1 must set the hold to 0 and not keep the old 1.
        std::unique_ptr<TSaveArchive> b = campui::ArchiveOf({2, 7, 1});
        TFortunePopup::Load(b.get());
        std::unique_ptr<TSaveArchive> s = campui::ArchiveOf(c.section);
        TFortunePopup::Load(s.get());
        EXPECT_EQ(s->IsDamaged(), c.damaged) << c.name;
        EXPECT_EQ(TFortunePopup::GetLastCount(), c.count) << c.name;
        EXPECT_EQ(TFortunePopup::IsSuppressed(), c.suppressed) << c.name;
    }
}

}  // namespace
