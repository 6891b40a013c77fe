// The interface block of the game save over a game played a little: saved, loaded into a fresh
// game and saved again it gives the same bytes, section by section in the block's order; older
// block versions leave out the map spots, the journal and the character panel and the sections
// after them still read right; a section's older version loads as it says; a count above a
// section's capacity loads without overrun.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SaveGame.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Music.h"
#include "screens/GameScreen.h"
#include "sim/Characters.h"
#include "tests/screens/CampScreenFixture.h"
#include "ui/Balloons.h"
#include "ui/Camera.h"
#include "ui/Journal.h"
#include "ui/MapSpots.h"
#include "ui/Selection.h"

namespace {

using screens_test::CampScreenTest;
using TBytes = std::vector<uint8_t>;

TBytes BytesOf(const TSaveArchive& a) { return TBytes(a.GetData(), a.GetData() + a.GetSize()); }

// What a section's save writes now.
TBytes SectionBytes(int section) {
    auto a = std::make_unique<TSaveArchive>();
    if (TSaveGame::GetSections()[section].save) TSaveGame::GetSections()[section].save(a.get());
    return BytesOf(*a);
}

std::vector<TBytes> AllSectionBytes() {
    std::vector<TBytes> out;
    for (int i = kFirstWorldSection; i < kSaveSectionCount; ++i) out.push_back(SectionBytes(i));
    return out;
}

TBytes Words(std::initializer_list<int32_t> words) {
    TBytes out;
    for (int32_t w : words) {
        uint8_t b[4];
        memcpy(b, &w, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

// A block of the given version from section bytes, leaving out the sections an older block lacks.
std::unique_ptr<TSaveArchive> Block(int32_t version, const std::vector<TBytes>& sections) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(version);
    for (int i = kFirstWorldSection; i < kSaveSectionCount; ++i) {
        if (version < TSaveGame::GetSections()[i].minWorldVersion) continue;
        const TBytes& b = sections[i - kFirstWorldSection];
        if (!b.empty()) a->Write(b.data(), static_cast<int32_t>(b.size()));
    }
    return a;
}

// Each section's mark of the game played, and whether a fresh game lacks it.
struct TSectionRow {
    int section;
    const char* name;
    std::function<bool()> played;   // null: the section holds nothing of the play (yet)
};

constexpr int32_t kCameraX = 1234, kCameraY = 2100;
constexpr int32_t kBalloonX = 1500, kBalloonY = 2500;
int32_t g_selected = kNone;   // the slot of the character selected in the play

const std::vector<TSectionRow>& Rows() {
    static const std::vector<TSectionRow> rows = {
        {kWorldAvatars, "avatars and selection", [] { return TSelection::GetSelected() == g_selected; }},
        {kWorldMapSpots, "map spots", [] { return TMapSpots::Count() == 2 && TMapSpots::Get(1).x == 905; }},
        {kWorldEventDetectors, "event detectors", nullptr},
        {kWorldFortunePopup, "fortune popup", nullptr},
        {kWorldGameScreen, "game screen", nullptr},
        {kWorldScreenFade, "screen fade", nullptr},
        {kWorldTutorial, "tutorial goals", nullptr},
        {kWorldJournal, "journal",
         [] { return TJournal::IsStoryPageUnlocked(5) == 1 && TJournal::GetClickedFlag() == 1; }},
        {kWorldHighlights, "highlights", nullptr},
        {kWorldNotices, "notices", nullptr},
        {kWorldMarkers, "markers", nullptr},
        {kWorldHud, "hud", nullptr},
        {kWorldCharPanel, "character panel", nullptr},
        {kWorldTipBalloon, "tip balloon", nullptr},
        {kWorldHintsEnabled, "hint switch", nullptr},
        {kWorldCamera, "camera", [] { return TCamera::GetX() == kCameraX && TCamera::GetY() == kCameraY; }},
        {kWorldMusic, "music", nullptr},
        {kWorldScriptStore, "scripts", nullptr},
        {kWorldBalloons, "balloons",
         [] { return TBalloons::Find(kBalloonAtPoint, -1, kBalloonX, kBalloonY) != kNone; }},
        {kWorldFastSpeed, "fast speed", [] { return GetFastSpeed() == 1; }},
    };
    return rows;
}

class InterfaceBlockTest : public CampScreenTest {
protected:
    void SetUp() override {
        CampScreenTest::SetUp();
        // A game played a little.
        TCamera::SetX(kCameraX);
        TCamera::SetY(kCameraY);
        TMapSpots::Add(640, 2800);
        TMapSpots::Add(905, 2710);
        g_selected = MakeCrew();
        TSelection::SetSelected(g_selected);
        TBalloons::ShowAtPoint(kBalloonX, kBalloonY, kNotHiredText, kNone);
        TJournal::UnlockStoryPage(0);
        TJournal::UnlockStoryPage(5);
        OpenOverCamp(StateJournal);
        PressAt(700, 400);   // a press in the journal
        Key(0x01);
        ASSERT_TRUE(StepUntil(StateGame));
        SetFastSpeed(1);
        played_ = AllSectionBytes();
    }
    void TearDown() override {
        SetFastSpeed(0);
        CampScreenTest::TearDown();
    }
    // The crew of the play: one hired character. Its record is the camp simulation's, which a
    // load restores before the interface block.
    static int32_t MakeCrew() { return TCharacters::Create([] {
            TCharacterSpec spec;
            spec.id = 8;
            spec.startNode = 107;
            spec.hired = 1;
            return spec;
        }());
    }
    // A fresh game in its camp, as New game makes it after the main menu, with the play's crew.
    void FreshGame() {
        SetFastSpeed(0);
        g_application.SetNextState(StateMainMenu);
        ASSERT_TRUE(StepUntil(StateMainMenu));
        StartNewGame();
        ASSERT_EQ(MakeCrew(), g_selected);
        ASSERT_EQ(TJournal::IsStoryPageUnlocked(5), 0);
        ASSERT_EQ(TMapSpots::Count(), 0);
    }

    std::vector<TBytes> played_;
};

TEST_F(InterfaceBlockTest, SavedLoadedIntoAFreshGameAndSavedAgainGivesTheSameBytes) {
    auto block = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(block.get());
    FreshGame();
    for (const TSectionRow& row : Rows())
        if (row.played) {
            EXPECT_FALSE(row.played()) << row.name << ": a fresh game does not hold the play";
        }
    TSaveGame::LoadWorld(block.get());
    ASSERT_FALSE(block->IsDamaged());
    ASSERT_FALSE(block->IsOverrun());
    EXPECT_EQ(block->GetReadPos(), block->GetSize());
    const std::vector<TBytes> again = AllSectionBytes();
    ASSERT_EQ(Rows().size(), again.size()) << "one row per section";
    for (size_t k = 0; k < Rows().size(); ++k) {
        const TSectionRow& row = Rows()[k];
        ASSERT_EQ(row.section, kFirstWorldSection + static_cast<int>(k)) << row.name << " in the block's order";
        EXPECT_EQ(again[k], played_[k]) << row.name;
        if (row.played) {
            EXPECT_TRUE(row.played()) << row.name;
        }
    }
    auto resaved = std::make_unique<TSaveArchive>();
    TSaveGame::SaveWorld(resaved.get());
    EXPECT_TRUE(BytesOf(*resaved) == BytesOf(*block));
}

TEST_F(InterfaceBlockTest, OlderBlocksLeaveOutTheirMissingSectionsAndReadTheRestRight) {
    struct Case {
        int32_t version;
        std::vector<int> absent;
    };
    const Case kCases[] = {
        {4, {}},
        {3, {kWorldJournal}},
        {2, {kWorldJournal, kWorldMapSpots}},
        {1, {kWorldJournal, kWorldMapSpots, kWorldCharPanel}},
    };
    for (const Case& c : kCases) {
        FreshGame();
        auto block = Block(c.version, played_);
        TSaveGame::LoadWorld(block.get());
        EXPECT_FALSE(block->IsDamaged()) << "version " << c.version;
        EXPECT_EQ(block->GetReadPos(), block->GetSize()) << "version " << c.version;
        for (const TSectionRow& row : Rows()) {
            if (!row.played) continue;
            bool absent = false;
            for (int a : c.absent) absent = absent || a == row.section;
            EXPECT_EQ(row.played(), !absent) << "version " << c.version << ": " << row.name;
        }
    }
}

TEST_F(InterfaceBlockTest, OlderSectionVersionsLoadAsTheySay) {
    struct Case {
        const char* name;
        int section;
        TBytes older;
        std::function<bool()> loaded;
    };
    TBytes journalV1 = Words({1, 1, kStoryPageCount});
    for (int32_t page = 0; page < kStoryPageCount; ++page) {
        const TBytes flag = Words({page == 7 ? 1 : 0});
        journalV1.insert(journalV1.end(), flag.begin(), flag.end());
    }
    const Case kCases[] = {
        {"a journal without the clicked flag", kWorldJournal, journalV1,
         [] { return TJournal::IsStoryPageUnlocked(7) == 1 && TJournal::GetClickedFlag() == 0; }},
        {"a game screen without the fast-speed flag", kWorldGameScreen, Words({1, 1, 0}),
         [] { return TGameScreen::GetProfileSavePending() == 0; }},
    };
    for (const Case& c : kCases) {
        FreshGame();
        std::vector<TBytes> sections = played_;
        sections[c.section - kFirstWorldSection] = c.older;
        auto block = Block(kWorldSectionVersion, sections);
        TSaveGame::LoadWorld(block.get());
        EXPECT_FALSE(block->IsDamaged()) << c.name;
        EXPECT_EQ(block->GetReadPos(), block->GetSize()) << c.name;
        EXPECT_TRUE(c.loaded()) << c.name;
        EXPECT_EQ(TCamera::GetX(), kCameraX) << c.name << ": the sections after it read right";
    }
}

TEST_F(InterfaceBlockTest, ACountAboveASectionsCapacityLoadsWithoutOverrun) {
    struct Case {
        const char* name;
        int section;
        TBytes bytes;
        std::function<bool()> kept;   // the fresh game's value stays
    };
    const Case kCases[] = {
        {"more map spots than the list holds", kWorldMapSpots, Words({1, kMaxMapSpots + 1}),
         [] { return TMapSpots::Count() == 0; }},
        {"more story pages than the journal holds", kWorldJournal, Words({2, 1, kStoryPageCount + 1}),
         [] { return TJournal::IsStoryPageUnlocked(5) == 0; }},
    };
    for (const Case& c : kCases) {
        FreshGame();
        std::vector<TBytes> sections = played_;
        sections[c.section - kFirstWorldSection] = c.bytes;
        auto block = Block(kWorldSectionVersion, sections);
        TSaveGame::LoadWorld(block.get());
        EXPECT_TRUE(block->IsDamaged()) << c.name;
        EXPECT_FALSE(block->IsOverrun()) << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
    }
}

}  // namespace
