// The tip balloon: one tip at a time on its own screen, replaced tips remembered, the dog's name
// in the text, presses that close it, the countdown that runs only while its screen draws, and
// its save section.
#include <gtest/gtest.h>

#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "tests/ui/CampUiFixture.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/TipBalloon.h"

namespace {

using campui::CampUiTest;

class TipBalloonTest : public CampUiTest {
protected:
    // The balloon is set up after the base fixture and released before it in TearDown, so it
    // exists only while the base's set-up stands. The camera is reset on both sides because one
    // test moves it, and an anchored tip's hit test depends on it.
    void SetUp() override {
        CampUiTest::SetUp();
        TCamera::Reset();
        TTipBalloon::Init();
    }
    void TearDown() override {
        TTipBalloon::Release();
        TCamera::Reset();
        CampUiTest::TearDown();
    }
    // Counts how many of n draws put something in the list. The list is emptied before each draw,
    // so an earlier draw's entries can't be counted twice. Each call also moves the countdown when
    // the tip's screen is the current one, which makes this the clock of the tests below.
    int32_t Draws(int32_t n) {
        int32_t drawn = 0;
        for (int32_t i = 0; i < n; ++i) {
            list_.Clear();
            TTipBalloon::Draw(&list_, &app_);
            if (list_.GetCount() > 0) ++drawn;
        }
        return drawn;
    }
    TRenderList list_;
};

TEST_F(TipBalloonTest, TipsMapToTheirTexts) {
    struct Case {
        int32_t tip, text;
    };
    // The text ids run in four blocks, and each block is checked at both ends: tips 0 to 6 add
    // 220, 7 to 11 add 300, 12 to 17 add 215, and 18 to 73 add 294. So tip 11 gives 311 but tip 12
    // drops back to 227. Outside 0 to 73 there is no text.
    const Case kCases[] = {{0, 220}, {6, 226}, {7, 307}, {11, 311}, {12, 227}, {17, 232}, {18, 312}, {73, 367},
                           {74, kNone}, {-1, kNone}};
    for (const Case& c : kCases) EXPECT_EQ(GetTipTextId(c.tip), c.text) << "tip " << c.tip;
}

TEST_F(TipBalloonTest, ANewTipMarksTheOldOneAndStartsAtTheDefaultPlace) {
    TTipBalloon::ShowAt(3, kTipOnCamp, 1, 0, TPackedPosition(1500, 2000).ToWord(), 1);
    EXPECT_TRUE(TTipBalloon::IsAnchored());
    // A tip counts as shown once it is replaced or hidden, not while it is still up.
    EXPECT_FALSE(TTipBalloon::WasShown(3));

    TTipBalloon::Show(9, kTipOnJournal, 0, 1);
    EXPECT_TRUE(TTipBalloon::WasShown(3)) << "replaced";
    EXPECT_FALSE(TTipBalloon::WasShown(9));
    EXPECT_EQ(TTipBalloon::GetCurrent(), 9);
    EXPECT_EQ(TTipBalloon::GetScreen(), kTipOnJournal);
    EXPECT_FALSE(TTipBalloon::IsAnchored());
    // Show goes back to the default place and drops the anchor, so nothing of the earlier ShowAt
    // carries over to the next tip.
    EXPECT_EQ(TTipBalloon::GetPosition(), TPackedPosition(kTipDefaultX, kTipDefaultY));
    EXPECT_EQ(TTipBalloon::GetCountdown(), kTipLifeDraws);

    TTipBalloon::Hide();
    EXPECT_TRUE(TTipBalloon::WasShown(9)) << "hidden";
    EXPECT_FALSE(TTipBalloon::IsShown());
    EXPECT_EQ(TTipBalloon::GetCountdown(), -1);
    TTipBalloon::Hide();  // nothing current: nothing more to mark
    EXPECT_FALSE(TTipBalloon::WasShown(0));
}

TEST_F(TipBalloonTest, ShowAtCentresTheBalloonOnThePoint) {
    TSprite* balloon = TTipBalloon::GetSprite();
    // The size is read from the sprite, so the expected corner follows the picture. An empty
    // picture would make centring untestable, hence the check on the width. The halves are integer
    // divisions: a width of 101 would move the corner 50 to the left.
    const int32_t w = CurrentFrameWidth(balloon), h = CurrentFrameHeight(balloon);
    ASSERT_GT(w, 0);
    TTipBalloon::ShowAt(1, kTipOnCamp, 0, 0, TPackedPosition(500, 400).ToWord(), 0);
    EXPECT_EQ(TTipBalloon::GetPosition(), TPackedPosition(static_cast<int16_t>(500 - w / 2), static_cast<int16_t>(400 - h / 2)));
    EXPECT_FALSE(TTipBalloon::IsAnchored());
}

TEST_F(TipBalloonTest, TheTextNamesTheDogAndNothingElse) {
    struct Case {
        const char* name;
        const char16_t* dog;   // null: no walker
        int32_t tip;
        const char16_t* text;
    };
    const Case kCases[] = {
        {"two conversions, both the name", u"Rex", 28, u"Rex wants your attention. Click on Rex to\npet the dog."},
        {"no dog: nothing in its place", nullptr, 28, u" wants your attention. Click on  to\npet the dog."},
        {"a tip without conversions", u"Rex", 19, u"More hands dig faster. You can hire\nworkers in the journal."},
    };
    for (const Case& c : kCases) {
        // Without this the dog of the previous case would still be there, and the case with no
        // walker would find its name.
        TWalkers::ResetAll();
        if (c.dog) SpawnDog(c.dog);
        TTipBalloon::Show(c.tip, kTipOnCamp, 0, 0);
        // Glyphs are compared, not strings, since the balloon keeps its text laid out. With no dog
        // the spaces around each name stay, so the text starts with a space and has two in a row
        // after "Click on".
        EXPECT_EQ(campui::GlyphsOf(TTipBalloon::GetGlyphs()), campui::Glyphs(c.text)) << c.name;
    }
}

TEST_F(TipBalloonTest, ATipShowsAndCountsDownOnlyOnItsScreen) {
    TTipBalloon::Show(2, kTipOnCamp, 0, 1);
    EnterState(StateJournal);
    EXPECT_EQ(Draws(10), 0) << "the camp's tip is not drawn over the journal";
    EXPECT_EQ(TTipBalloon::GetCountdown(), kTipLifeDraws) << "and does not count down there";
    const TSurface* frame = TTipBalloon::GetSprite()->GetSurface();
    ASSERT_NE(frame, nullptr);
    // A point five pixels inside the picture's top-left corner, which lies at the balloon's
    // position plus the frame's hot offset. The same point misses on the journal and hits on the
    // camp, so the screen alone decides.
    const int32_t x = kTipDefaultX + frame->hotX + 5, y = kTipDefaultY + frame->hotY + 5;
    EXPECT_FALSE(TTipBalloon::HitTest(x, y, &app_));

    EnterState(StateGame);
    EXPECT_TRUE(TTipBalloon::HitTest(x, y, &app_));
    // Each draw on the tip's screen takes one from the countdown. It starts at 1,500, so this many
    // draws bring it to 0 with the tip still up, and one more draw shows it a last time before
    // ending it.
    EXPECT_EQ(Draws(kTipLifeDraws), kTipLifeDraws);
    EXPECT_TRUE(TTipBalloon::IsShown()) << "still there after 1,500 draws";
    EXPECT_EQ(Draws(1), 1) << "the 1,501st draw still shows it";
    EXPECT_FALSE(TTipBalloon::IsShown()) << "and ends it";
    EXPECT_TRUE(TTipBalloon::WasShown(2));
    EXPECT_EQ(Draws(5), 0);
}

TEST_F(TipBalloonTest, TheDrawHoldsTheBalloonTheTextAndTheCloseLine) {
    TTipBalloon::Show(5, kTipOnCamp, 0, 0);
    list_.Clear();
    TTipBalloon::Draw(&list_, &app_);
    // Kept as a base for comparison, so the test needn't know how many entries the text takes.
    const int32_t plain = list_.GetCount();
    ASSERT_GT(plain, 1);
    EXPECT_EQ(list_.GetEntry(0).x, kTipDefaultX);
    EXPECT_EQ(list_.GetEntry(0).y, kTipDefaultY);
    EXPECT_EQ(list_.GetEntry(0).animationId, kTipBalloonAnimation);

    // The same tip again, so the text is identical and any extra entries come from its being
    // closable.
    TTipBalloon::Show(5, kTipOnCamp, 1, 0);
    list_.Clear();
    TTipBalloon::Draw(&list_, &app_);
    EXPECT_GT(list_.GetCount(), plain) << "a closable tip adds its close line";
}

TEST_F(TipBalloonTest, TheHitTestTakesBothEdgesAndTheCameraWhenAnchored) {
    const TSurface* frame = TTipBalloon::GetSprite()->GetSurface();
    ASSERT_NE(frame, nullptr);
    // The hit box starts at the position plus the hot offset and includes its far edges: x may run
    // from left to left + width, which is one column more than the picture has.
    const int32_t left = kTipDefaultX + frame->hotX, top = kTipDefaultY + frame->hotY;
    TTipBalloon::Show(4, kTipOnCamp, 1, 0);
    struct Case {
        const char* name;
        int32_t x, y, hit;
    };
    const Case kCases[] = {
        {"top-left corner", left, top, 1},
        {"bottom-right corner, included", left + frame->width, top + frame->height, 1},
        {"one left of it", left - 1, top, 0},
        {"one below it", left, top + frame->height + 1, 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(TTipBalloon::HitTest(c.x, c.y, &app_), c.hit) << c.name;

    // Anchored at a map point: the screen point plus the camera must land on the balloon.
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    TCamera::SetX(1000);
    TCamera::SetY(900);
    // The balloon is centred on map point (1400, 1200). With the camera at (1000, 900) that is
    // (400, 300) on the screen, so the first check below takes the camera off. The second leaves
    // it in, and the camera is then added twice, landing 1000 too far right and 900 too low.
    TTipBalloon::ShowAt(4, kTipOnCamp, 1, 0, TPackedPosition(1400, 1200).ToWord(), 1);
    const TPackedPosition p = TTipBalloon::GetPosition();
    EXPECT_TRUE(TTipBalloon::HitTest(p.x + frame->hotX - 1000 + 3, p.y + frame->hotY - 900 + 3, &app_));
    EXPECT_FALSE(TTipBalloon::HitTest(p.x + frame->hotX + 3, p.y + frame->hotY + 3, &app_)) << "the map point itself is elsewhere on screen";
}

TEST_F(TipBalloonTest, APressClosesOnlyAClosableTip) {
    struct Case {
        const char* name;
        int32_t closable, pressed;
        bool closed;
    };
    const Case kCases[] = {
        {"closable, pressed", 1, 1, true},
        {"closable, held only", 1, 0, false},
        {"not closable, pressed", 0, 1, false},
    };
    for (const Case& c : kCases) {
        TTipBalloon::Show(7, kTipOnCamp, c.closable, 0);
        TTipBalloon::OnClick(Mouse(kTipDefaultX + 5, kTipDefaultY + 5, 1, 0, c.pressed));
        EXPECT_EQ(!TTipBalloon::IsShown(), c.closed) << c.name;
        EXPECT_EQ(TTipBalloon::WasShown(7) == 1, c.closed) << c.name;
        // Clears the shown flags as well as the tip. Otherwise tip 7, marked by the first case,
        // would still read as shown in the cases that must not close it.
        TTipBalloon::Init();
    }
}

TEST_F(TipBalloonTest, SaveLoadSaveGivesTheSameBytesAndTheTipReturnsToTheCamp) {
    SpawnDog(u"Rex");
    TTipBalloon::Show(10, kTipOnMap, 0, 0);
    // Replaces tip 10, which puts one set flag into the saved section.
    TTipBalloon::ShowAt(18, kTipOnJournal, 1, 1, TPackedPosition(700, 300).ToWord(), 1);
    // This draw is made before the journal opens, so it doesn't count; only the three after it do,
    // hence the countdown of kTipLifeDraws - 3 below.
    Draws(1);
    EnterState(StateJournal);
    Draws(3);
    const std::vector<uint8_t> first = campui::SavedBytes(TTipBalloon::Save);
    const std::vector<int32_t> glyphs = campui::GlyphsOf(TTipBalloon::GetGlyphs());

    std::unique_ptr<TSaveArchive> a = campui::Saved(TTipBalloon::Save);
    // Wipes the state first, so whatever the checks find afterwards came from the archive.
    TTipBalloon::Init();
    TTipBalloon::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    // The bytes match although the tip has moved from the journal to the camp, so the screen is
    // not part of the section.
    EXPECT_EQ(campui::SavedBytes(TTipBalloon::Save), first);
    EXPECT_EQ(TTipBalloon::GetCurrent(), 18);
    EXPECT_TRUE(TTipBalloon::WasShown(10));
    EXPECT_EQ(TTipBalloon::GetCountdown(), kTipLifeDraws - 3);
    EXPECT_EQ(TTipBalloon::GetScreen(), kTipOnCamp) << "the journal's tip shows on the camp after loading";
    EXPECT_EQ(campui::GlyphsOf(TTipBalloon::GetGlyphs()), glyphs) << "its text made again with the dog's name";

    // On the camp it can be closed.
    EnterState(StateGame);
    // The pointer is at (0, 0), far from the point (700, 300) the balloon was centred on, and the
    // tip still closes: OnClick looks at the press and not at the place, which is left to HitTest.
    TTipBalloon::OnClick(Mouse(0, 0, 1, 0, 1));
    EXPECT_FALSE(TTipBalloon::IsShown());
}

TEST_F(TipBalloonTest, ALoadWithAValueOutOfRangeIsRefused) {
    const int32_t place = static_cast<int32_t>(TPackedPosition(630, 110).ToWord());
    struct Case {
        const char* name;
        std::vector<int32_t> section;
        bool damaged;
    };
    std::vector<int32_t> flags(kTipCount, 0);
    // Builds a section from its leading words, then the flag count and that many zero flags. In
    // the head, the first word is the version, the second the packed place, the fourth the tip and
    // the sixth the countdown.
    auto with = [&](std::vector<int32_t> head, int32_t count) {
        head.push_back(count);
        for (int32_t i = 0; i < count; ++i) head.push_back(0);
        return head;
    };
    // Each bad section changes one value of the good one. The countdown may be -1, for none
    // running, up to kTipLifeDraws, so -2 and kTipLifeDraws + 1 lie just outside.
    const Case kCases[] = {
        {"a good section", with({2, place, 0, 5, 0, -1}, kTipCount), false},
        {"version 1 has no flags", {1, place, 0, 5, 0, -1}, false},
        {"tip 74", with({2, place, 0, 74, 0, -1}, kTipCount), true},
        {"tip -1", with({2, place, 0, -1, 0, -1}, kTipCount), true},
        {"countdown -2", with({2, place, 0, 5, 0, -2}, kTipCount), true},
        {"countdown above a tip's life", with({2, place, 0, 5, 0, kTipLifeDraws + 1}, kTipCount), true},
        {"75 flags", with({2, place, 0, 5, 0, -1}, kTipCount + 1), true},
        {"a negative flag count", {2, place, 0, 5, 0, -1, -1}, true},
    };
    for (const Case& c : kCases) {
        TTipBalloon::Init();
        TTipBalloon::Show(40, kTipOnCamp, 0, 0);
        std::unique_ptr<TSaveArchive> a = campui::ArchiveOf(c.section);
        TTipBalloon::Load(a.get());
        EXPECT_EQ(a->IsDamaged(), c.damaged) << c.name;
        // Tip 40 was up before the load. A refused section must leave it current, so values can't
        // be taken over until they have been checked.
        EXPECT_EQ(TTipBalloon::GetCurrent(), c.damaged ? 40 : 5) << c.name;
    }
}

}  // namespace
