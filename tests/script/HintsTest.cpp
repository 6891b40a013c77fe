// The hint notices on the real camp: each text function's words from the placeholder texts, the
// character icons, the expire tests, the switch that clears the panel, the expiry pass of a frame
// and the enabled flag's save section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Localization.h"
#include "script/Hints.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "tests/script/CampSceneFixture.h"
#include "ui/Notices.h"
#include "tests/script/SaveInts.h"
#include "tests/support/TestSupport.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/ItemViews.h"

namespace {

using scene_test::CampSceneTest;

// The glyphs back into a text (the placeholder texts hold no surrogate pairs).
std::u16string Words(const int32_t* glyphs) {
    std::u16string out;
    for (int i = 0; glyphs[i] != kGlyphEnd && i < kHintTextUnits; ++i)
        out += static_cast<char16_t>(TLocalization::GetSymbol(glyphs[i]));
    return out;
}
std::u16string Text(int32_t id) { return TLocalization::GetWideText(id); }
std::u16string Num(int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}
std::string Utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A notice list that records what the hints do to it.
struct TRecorded {
    int32_t kind, target;
};
std::vector<TRecorded> g_shown;
std::vector<int32_t> g_expired;
int32_t Any() { return g_shown.empty() ? 0 : 1; }
int32_t Count() { return static_cast<int32_t>(g_shown.size()); }
int32_t KindOf(int32_t i) { return g_shown[static_cast<size_t>(i)].kind; }
int32_t TargetOf(int32_t i) { return g_shown[static_cast<size_t>(i)].target; }
// Expiring takes the notice off the list at once, as the harder case for the pass.
void Expire(int32_t i) {
    g_expired.push_back(g_shown[static_cast<size_t>(i)].kind);
    g_shown.erase(g_shown.begin() + i);
}
struct TOffer {
    int32_t click, kind, priority, countsDown, target, icon;
    std::u16string text;
};
std::vector<TOffer> g_offers;
void Offer(int32_t click, int32_t kind, int32_t priority, int32_t countsDown, int32_t target, const int32_t* glyphs,
           int32_t icon);
const THintNotices kRecorder = {Offer, Any, Count, KindOf, TargetOf, Expire};

std::u16string WordsOf(const int32_t* glyphs);
void Offer(int32_t click, int32_t kind, int32_t priority, int32_t countsDown, int32_t target, const int32_t* glyphs,
           int32_t icon) {
    g_offers.push_back({click, kind, priority, countsDown, target, icon, WordsOf(glyphs)});
}
std::u16string WordsOf(const int32_t* glyphs) { return Words(glyphs); }

class Hints : public CampSceneTest {
protected:
    void SetUp() override {
        CampSceneTest::SetUp();
        g_shown.clear();
        g_expired.clear();
        g_offers.clear();
        THints::UseNotices(&kRecorder);
    }
    void TearDown() override {
        THints::UseNotices(nullptr);
        CampSceneTest::TearDown();
    }
    static int32_t FirstBuildingOf(int32_t type) {
        for (int32_t i = 0; i < TBuildings::Count(); ++i)
            if (TBuildings::Get(i)->GetType() == type) return i;
        return kNone;
    }
};

TEST_F(Hints, EachTextFunctionFormatsItsTextFromTheCamp) {
    const int32_t worker = Hire(3, 83), partner = Hire(7, 84);
    TCharacter* c = TCharacters::Get(worker);
    c->SetRelation(partner, 2);
    c->secondSkill.level = 4;
    c->firstSkill.level = 2;
    const int32_t dog = Dog(107);
    TWalkers::Get(dog)->SetName(u"Rex");

    // An item of a puzzle building, one of a started collection, one of neither.
    int32_t puzzleItem = kNone, grantItem = kNone, plainItem = kNone;
    for (int32_t i = 0; i < TItems::Count(); ++i) {
        const TItem* item = TItems::Get(i);
        TCollection* owner = TCollections::FindByItem(i);
        if (item->HasOwnerBuilding()) {
            if (puzzleItem == kNone) puzzleItem = i;
        } else if (owner && grantItem == kNone) {
            owner->SetStarted(1);
            grantItem = i;
        } else if (!owner || !owner->IsStarted()) {
            plainItem = i;
        }
    }
    ASSERT_NE(puzzleItem, kNone);
    ASSERT_NE(grantItem, kNone);
    ASSERT_NE(plainItem, kNone);
    const TItem* pi = TItems::Get(puzzleItem);
    const int32_t building = pi->GetOwnerBuilding();
    const TCollection* grant = TCollections::FindByItem(grantItem);
    const TCollection* first = TCollections::Get(0);

    const std::u16string type3 = Text(GetCharacterTypeNameTextId(3)), type7 = Text(GetCharacterTypeNameTextId(7));
    const std::u16string ruin = Text(GetBuildingNameTextId(building));
    struct Case {
        const char* name;
        int32_t event, param;
        std::u16string expected;
    };
    const Case kCases[] = {
        {"plain", 14, worker, u"A character is hungry."},
        {"collection reward", 1, 0,
         u"Collection " + Text(GetCollectionNameTextId(first->GetId())) + u" is complete!\nThe grant pays $" +
             Num(first->GetReward()) + u"."},
        {"item of a puzzle building", 10, puzzleItem,
         Text(GetItemNameTextId(pi->GetId())) + u" belongs to the " + ruin + u".\nPieces placed: 0 of 4."},
        {"item of a started collection", 10, grantItem,
         Text(GetItemNameTextId(TItems::Get(grantItem)->GetId())) + u" belongs to the collection " +
             Text(GetCollectionNameTextId(grant->GetId())) + u".\nFound: 0 of " +
             Num(grant->GetSize()) + u"."},
        {"item of neither", 10, plainItem, Text(GetItemNameTextId(TItems::Get(plainItem)->GetId())) + u" has been identified."},
        {"building", 20, building, u"The " + ruin + u" has been restored!"},
        {"goal", 24, 3, u"New goal: " + Text(TTutorial::GetTextId(3))},
        {"hired", 16, worker, type3 + u" has been hired as a " + Text(GetSkillNameTextId(1)) + u" expert."},
        {"couple", 38, worker, type3 + u" is in love with " + type7 + u"."},
        {"dog name", 5, dog, u"Rex wants some attention."},
        {"level: neither skill levelled", 44, worker, type3 + u" reached brushing level 0."},
        {"character", 51, worker, type3 + u" discovered a talent for cooking."},
        {"an event no row has", 17, worker, u""},
    };
    for (const Case& k : kCases) {
        EXPECT_EQ(Utf8(Words(GetHintText(k.event, k.param))), Utf8(k.expected)) << k.name;
    }

    // The building's items placed are counted: one of the gate's others stored.
    for (int32_t i = 0; i < TItems::Count(); ++i) {
        if (i != puzzleItem && TItems::Get(i)->GetOwnerBuilding() == building) {
            TItems::Get(i)->MoveTo(kItemStored, 0);
            break;
        }
    }
    EXPECT_EQ(Utf8(Words(GetHintText(10, puzzleItem))),
              Utf8(Text(GetItemNameTextId(pi->GetId())) + u" belongs to the " + ruin + u".\nPieces placed: 1 of 4."));

    // The second skill's level is told before the first's when both levelled up this tick.
    struct Level {
        const char* name;
        int32_t first, second;
        const char16_t* level;
    };
    const Level kLevels[] = {{"first only", 1, 0, u"2"}, {"second only", 0, 1, u"4"}, {"both", 1, 1, u"4"}};
    for (const Level& l : kLevels) {
        c->firstLevelledUp = l.first;
        c->secondLevelledUp = l.second;
        EXPECT_EQ(Utf8(Words(GetHintText(44, worker))), Utf8(type3 + u" reached brushing level " + l.level + u"."))
            << l.name;
    }
}

TEST_F(Hints, CharacterIconsComeFromTheHiredOrTheNotHiredTable) {
    struct Case {
        const char* name;
        int32_t type, hired, icon;
    };
    const Case kCases[] = {
        {"type 0 not hired", 0, 0, 12}, {"type 0 hired", 0, 1, 26},   {"type 12 not hired", 12, 0, 3},
        {"type 12 hired", 12, 1, 4},    {"type 19 hired", 19, 1, 39}, {"type 4 not hired", 4, 0, 53},
        {"a scene type", 20, 1, kNone}, {"negative", -1, 0, kNone},
    };
    for (const Case& k : kCases) EXPECT_EQ(GetCharacterNoticeIcon(k.type, k.hired), k.icon) << k.name;

    // Rows 12 and 16 take the character's icon; a scene character or an empty slot keeps the
    // row's; other rows always keep theirs.
    const int32_t hired = Hire(4, 83), scene = Hire(21, 84);
    EXPECT_EQ(GetHintIcon(16, hired), 52);
    EXPECT_EQ(GetHintIcon(12, hired), 52);
    EXPECT_EQ(GetHintIcon(12, scene), 3);
    EXPECT_EQ(GetHintIcon(16, 24), 4);
    EXPECT_EQ(GetHintIcon(14, hired), 1);
    EXPECT_EQ(GetHintIcon(18, hired), kNone);
}

// Each expire test follows its thing: a hunger notice goes as soon as the character is no longer
// starving, a dog's once it left the state, a blossom's once the spot left state 2.
TEST_F(Hints, TheExpireTestsFollowTheirThings) {
    const int32_t worker = Hire(3, 83);
    TCharacter* c = TCharacters::Get(worker);
    c->SetActive(0);
    c->SetHunger(kMeterFull);
    c->SetEnergy(0);
    const int32_t dog = Dog(107);
    int32_t spot = kNone;
    for (int32_t i = 0; i < TMapObjects::Count() && spot == kNone; ++i)
        if (TMapObjects::Get(i)->GetType() == kObjectPickupSpot) spot = i;
    ASSERT_NE(spot, kNone);

    EXPECT_EQ(IsHintExpired(14, worker), 0) << "starving";
    EXPECT_EQ(IsHintExpired(13, worker), 0) << "exhausted";
    c->SetHunger(kMeterFull - 1);
    c->SetEnergy(1);
    EXPECT_EQ(IsHintExpired(14, worker), 1) << "no longer starving";
    EXPECT_EQ(IsHintExpired(13, worker), 1) << "rested a little";
    EXPECT_EQ(IsHintExpired(14, 24), 1) << "an empty slot";
    EXPECT_EQ(IsHintExpired(15, worker), 1) << "frustration goes at once";
    EXPECT_EQ(IsHintExpired(16, worker), 0) << "a hiring stays";
    EXPECT_EQ(IsHintExpired(4, dog), TWalkers::Get(dog)->GetState() != kWalkerFound);
    EXPECT_EQ(IsHintExpired(5, dog), TWalkers::Get(dog)->GetState() != kWalkerNeedsAttention);
    EXPECT_EQ(IsHintExpired(5, 7), 1) << "no walker there";
    EXPECT_EQ(IsHintExpired(2, spot), TMapObjects::Get(spot)->GetState() != 2);
    EXPECT_EQ(IsHintExpired(2, -1), 1);
}

TEST_F(Hints, SwitchingOffClearsThePanelAndTheFramesPassExpiresThePointless) {
    const int32_t starving = Hire(3, 83), fed = Hire(7, 84);
    TCharacters::Get(starving)->SetActive(0);
    TCharacters::Get(fed)->SetActive(0);
    TCharacters::Get(starving)->SetHunger(kMeterFull);
    TCharacters::Get(fed)->SetHunger(0);

    // Off: nothing is looked at, not even the expiries.
    THints::SetEnabled(0);
    g_shown = {{14, starving}, {14, fed}};
    THints::SetEnabled(0);
    EXPECT_TRUE(g_shown.empty()) << "switching off expires every notice on screen";
    EXPECT_EQ(g_expired.size(), 2u);
    g_shown = {{14, fed}};
    g_expired.clear();
    THints::Update();
    EXPECT_EQ(g_shown.size(), 1u) << "off, the pass does nothing";

    // On: every pointless notice goes in one pass, those in neighbouring places too; a notice
    // whose kind has no row, and one still to the point, stay.
    THints::SetEnabled(1);
    g_shown = {{14, starving}, {14, fed}, {15, fed}, {18, fed}, {16, fed}};
    THints::Update();
    ASSERT_EQ(g_shown.size(), 3u);
    EXPECT_EQ(g_shown[0].kind, 14);
    EXPECT_EQ(g_shown[0].target, starving);
    EXPECT_EQ(g_shown[1].kind, 18);
    EXPECT_EQ(g_shown[2].kind, 16);
    EXPECT_EQ(THints::IsEnabled(), 1);
}

TEST_F(Hints, TheEnabledFlagsSectionAndARefusedLoad) {
    THints::Enable();
    EXPECT_EQ(test::SavedInts(THints::SaveEnabled), (test::Ints{kHintsSaveVersion, 1}));
    THints::SetEnabled(0);
    EXPECT_EQ(test::SavedInts(THints::SaveEnabled), (test::Ints{kHintsSaveVersion, 0}));

    struct Case {
        const char* name;
        test::Ints words;
        bool refused;
        int32_t after;
    };
    const Case kCases[] = {
        {"on", {1, 1}, false, 1},
        {"off", {1, 0}, false, 0},
        {"a flag of 2", {1, 2}, true, 1},
        {"a negative flag", {1, -1}, true, 1},
        {"cut short", {1}, true, 1},
    };
    for (const Case& k : kCases) {
        THints::Enable();
        std::unique_ptr<TSaveArchive> a = test::ArchiveOf(k.words);
        THints::LoadEnabled(a.get());
        EXPECT_EQ(a->IsDamaged(), k.refused) << k.name;
        EXPECT_EQ(THints::IsEnabled(), k.after) << k.name;
    }
}

// A fired event becomes an offer with its row's click, priority, counting, the event's parameter,
// its text and icon, once; while the hints are off the event passes unoffered and is not offered
// later.
TEST_F(Hints, AFiredEventIsOfferedOnceWithItsRow) {
    THints::Init();
    THints::Enable();
    const int32_t hungry = Hire(3, 83), later = Hire(7, 84);
    TCharacters::Get(hungry)->SetActive(0);
    TCharacters::Get(later)->SetActive(0);
    // The events of a camp just made (arrivals, buildings found) pass first.
    for (int i = 0; i < 3; ++i) {
        THints::EvaluateEvents(&g_application);
        THints::Update();
    }
    g_offers.clear();

    TCharacters::Get(hungry)->SetHunger(kMeterFull);
    THints::EvaluateEvents(&g_application);
    THints::Update();
    ASSERT_EQ(g_offers.size(), 1u);
    const TOffer& o = g_offers[0];
    EXPECT_EQ(o.click, kHintClickCharacter);
    EXPECT_EQ(o.kind, 14);
    EXPECT_EQ(o.priority, 0);
    EXPECT_EQ(o.countsDown, 1);
    EXPECT_EQ(o.target, hungry);
    EXPECT_EQ(o.icon, 1);
    EXPECT_EQ(Utf8(o.text), "A character is hungry.");
    THints::EvaluateEvents(&g_application);
    THints::Update();
    EXPECT_EQ(g_offers.size(), 1u) << "the event fired once";

    // Off while the next one fires: it is never offered, not even once the hints are on again.
    TCharacters::Get(hungry)->SetHunger(0);
    THints::EvaluateEvents(&g_application);
    THints::Update();
    THints::SetEnabled(0);
    TCharacters::Get(later)->SetHunger(kMeterFull);
    THints::EvaluateEvents(&g_application);
    ASSERT_EQ(THints::Fired(14), 1);
    EXPECT_EQ(THints::GetParam(14), later);
    THints::Update();
    THints::SetEnabled(1);
    THints::EvaluateEvents(&g_application);
    THints::Update();
    EXPECT_EQ(g_offers.size(), 1u);
}

// The update offers what the detectors' section says fired, also when the section was loaded
// rather than evaluated: a loaded firing is offered, and a section with nothing fired loaded over
// a firing offers nothing.
TEST_F(Hints, TheUpdateOffersWhatALoadedSectionSaysFired) {
    THints::Init();
    THints::Enable();
    const int32_t hungry = Hire(3, 83);
    TCharacters::Get(hungry)->SetActive(0);
    for (int i = 0; i < 3; ++i) THints::EvaluateEvents(&g_application);
    const test::Ints quiet = test::SavedInts(THints::SaveDetectors);
    TCharacters::Get(hungry)->SetHunger(kMeterFull);
    THints::EvaluateEvents(&g_application);
    ASSERT_EQ(THints::Fired(14), 1);
    const test::Ints fired = test::SavedInts(THints::SaveDetectors);

    std::unique_ptr<TSaveArchive> a = test::ArchiveOf(quiet);
    THints::LoadDetectors(a.get());
    ASSERT_FALSE(a->IsDamaged());
    g_offers.clear();
    THints::Update();
    EXPECT_TRUE(g_offers.empty()) << "nothing fired in the loaded section";

    THints::Init();
    a = test::ArchiveOf(fired);
    THints::LoadDetectors(a.get());
    ASSERT_FALSE(a->IsDamaged());
    THints::Update();
    ASSERT_EQ(g_offers.size(), 1u);
    EXPECT_EQ(g_offers[0].kind, 14);
    EXPECT_EQ(g_offers[0].target, hungry);
}

// On the camp's own notices, as the player sees it: the hungry character's notice with its text
// (its frame written where QUORVEL_FRAME_DIR is set).
TEST_F(Hints, AFiredEventBecomesANoticeWithItsText) {
    THints::UseNotices(nullptr);
    THints::Init();
    THints::Enable();
    const int32_t hungry = Hire(3, 83);
    TCharacters::Get(hungry)->SetActive(0);
    Step(5);
    const int32_t before = TNotices::Count();
    TCharacters::Get(hungry)->SetHunger(kMeterFull);
    int32_t row = kNone;
    for (int f = 0; f < 200 && row == kNone; ++f) {
        Step();
        for (int32_t r = 0; r < TNotices::Count(); ++r)
            if (TNotices::GetKind(r) == 14) row = r;
    }
    ASSERT_NE(row, kNone) << "notices before: " << before;
    EXPECT_EQ(TNotices::GetTarget(row), hungry);
    EXPECT_EQ(Utf8(Words(TNotices::GetText(row))), "A character is hungry.");
    Step(30);
    SaveFrame("hint_notice");
}

// A text from the data whose conversions do not fit the notice's values is reported once with
// its key and still formatted, bounded, by the typed rules.
TEST_F(Hints, AMismatchedTextIsReportedOnceAndStillFormatted) {
    const int32_t dog = Dog(107);
    TWalkers::Get(dog)->SetName(u"Rex");
    std::string xml = test::ReadFile("GameData/localization.xml");
    const std::string good = "%s wants some attention.";
    const size_t at = xml.find(good);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, good.size(), "%d wants %s and %s.");
    TLocalization::Reset();
    ASSERT_EQ(TLocalization::LoadFromMemory(xml.data(), xml.size()), 0) << TLocalization::GetLastError();
    EXPECT_EQ(Utf8(Words(GetHintText(5, dog))), "Rex wants  and .");
    EXPECT_EQ(Utf8(Words(GetHintText(5, dog))), "Rex wants  and .");
    const std::string log = LogText();
    const std::string line = "Hint text EventDogNeedAttention: its conversion 0 does not fit";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "reported once";
    LoadLocalization();
    EXPECT_EQ(Utf8(Words(GetHintText(5, dog))), "Rex wants some attention.");
}

}  // namespace
